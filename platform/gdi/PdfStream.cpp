/*
 * Turns what a QPainter draws into a PDF that goes to a sink as it grows. Qt hands the engine
 * state changes and drawing calls, and the drawing ends in Impl's fillAndStroke, drawImage or
 * drawRun. These append operators to the open page's content in memory, while images, patterns and
 * graphics states go to the sink at once as finished objects. Fonts, the shared resource
 * dictionary, the page list and the cross-reference depend on the whole document, so they wait for
 * Finish. The cross-reference relies on put counting bytes and on beginObject noting where an
 * object starts.
 */
#include "platform/gdi/PdfStream.h"

#include "platform/gdi/PdfFontProgram.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextItem>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace gdi {

namespace {

// Numbers as PDF content writes them: at most three decimals, no exponent.
void appendNumber(std::string& out, double value) {
    // PDF has no notation for infinity or NaN, so they become 0.
    if (!std::isfinite(value))
        value = 0;
    const double rounded = std::round(value * 1000.0) / 1000.0;
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
    if (ec != std::errc()) {
        out += '0';
        return;
    }
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // "12.500" shrinks to "12.5" and "3.000" to "3". The loop stops at the decimal point at the
    // latest, so 100 keeps its zeros. A value such as -0.0004 rounds to minus zero and loses its
    // sign below.
    while (text.back() == '0')
        text.remove_suffix(1);
    if (text.back() == '.')
        text.remove_suffix(1);
    if (text == "-0")
        text = "0";
    out += text;
}

// Writes operands to a string held by reference. A number gets a space after it; text goes in as
// it is, so operators bring their own separators.
struct Numbers {
    std::string& out;
    Numbers& operator<<(double value) {
        appendNumber(out, value);
        out += ' ';
        return *this;
    }
    Numbers& operator<<(std::string_view text) {
        out += text;
        return *this;
    }
};

// Qt and PDF both multiply a row vector by the matrix, so the six numbers go out in Qt's order
// without transposing.
void appendMatrix(std::string& out, const QTransform& t) {
    Numbers{out} << t.m11() << t.m12() << t.m21() << t.m22() << t.dx() << t.dy();
}

void appendPath(std::string& out, const QPainterPath& path) {
    Numbers n{out};
    QPointF start;
    int sinceMove = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            n << e.x << e.y << "m\n";
            start = e;
            sinceMove = 0;
            break;
        case QPainterPath::LineToElement:
            n << e.x << e.y << "l\n";
            ++sinceMove;
            break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= path.elementCount())
                return;
            // Qt stores a curve as three elements: the first control point here, then the second
            // control point and the end point. They go out as one operator, and i skips the extra
            // two.
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            n << e.x << e.y << c2.x << c2.y << end.x << end.y << "c\n";
            i += 2;
            ++sinceMove;
            break;
        }
        default:
            break;
        }
        // A figure that ends where it began is closed, so a stroke joins
        // its ends instead of capping them.
        const bool last = i + 1 >= path.elementCount() || path.elementAt(i + 1).isMoveTo();
        // After a curve i already stands on its end point, so elementAt(i) is where the figure
        // ends. Asking for more than one segment keeps a single line from being closed onto
        // itself.
        if (last && sinceMove > 1 && QPointF(path.elementAt(i)) == start)
            out += "h\n";
    }
}

// A glyph number as the two bytes of an Identity-H string, in hex.
void appendGlyph(std::string& out, std::uint32_t glyph) {
    // The low 16 bits are what gets written: glyph 0x2A becomes 002A.
    static constexpr char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(glyph >> shift) & 0xF];
}

std::size_t contentHash(const void* data, std::size_t size) {
    return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
}

QByteArray deflated(std::string_view data) {
    // qCompress is zlib's stream behind a four-byte length.
    QByteArray packed =
        qCompress(reinterpret_cast<const uchar*>(data.data()), static_cast<qsizetype>(data.size()), 6);
    return packed.mid(4);
}

} // namespace

// Holds the document being written and the painter's state. out points at one of its own members,
// so an Impl has to stay where it was made; the engine keeps it behind a pointer.
struct PdfStreamEngine::Impl {
    PdfStreamDevice::Sink sink;
    bool failed = false;
    std::uint64_t written = 0;
    std::vector<std::uint64_t> offsets{0}; // by object number; 0 is the free head
    int dpi = 300;
    float widthInches = 8.5f, heightInches = 11.0f;
    // The dictionaries below also spell this number out as "3 0 R", so the two have to change
    // together.
    static constexpr int RESOURCES = 3;
    std::vector<int> pages;
    bool pageOpen = false;
    std::string page; // the open page's content
    std::string form; // the shared picture being painted
    // Where drawing goes: page, or form while a shared picture is open. An open text object lives
    // in the same string, so closeText must run before this is switched.
    std::string* out = &page;
    std::string formKey;
    std::map<std::string, int> forms;    // key -> form object
    std::map<std::string, int> images;   // content -> image object
    std::map<std::string, int> patterns; // tile and placement -> pattern object
    std::map<std::string, int> states;   // blend and opacity -> graphics state object

    struct Face {
        int object = 0;
        QRawFont raw;
        static constexpr int UNKNOWN = -1;
        std::vector<int> widths; // by glyph, thousandths of the em; UNKNOWN for glyphs not used
        std::map<std::uint32_t, std::u32string> characters;
    };
    std::map<QString, Face> faces;                       // entries stay where they are
    std::vector<std::pair<QRawFont, Face*>> recentFaces; // the fonts of the last runs

    // The painter's state as the engine last heard it.
    QTransform transform;
    QPen pen;
    QBrush brush;
    QPointF brushOrigin;
    std::optional<QPainterPath> clip; // in device pixels
    // Moves on when the clip changes, so drawRun can tell whether open text still has the current
    // clip without comparing paths.
    int clipVersion = 0;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    qreal opacity = 1.0;

    // An open text object: consecutive glyph runs share it.
    bool textOpen = false;
    int textClipVersion = -1;
    std::string textState; // graphics state the text object was opened with
    int textFont = 0;
    double textSize = 0;
    QColor textColor;

    // Set by SetNextGlyphRun and used up by the next drawTextItem.
    std::optional<QGlyphRun> nextRun;
    std::vector<char32_t> nextCharacters;

    // --- Bytes and objects ---------------------------------------------------

    void put(std::string_view bytes) {
        // Once the sink has refused, nothing more is sent. Drawing carries on without effect, and
        // the failure shows in what NewPage and Finish return.
        if (failed || bytes.empty())
            return;
        if (!sink(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())))
            failed = true;
        written += bytes.size();
    }
    // Hands out the next object number so that others can refer to it before it is written. Its
    // offset stays 0 until beginObject, so a reserved number has to be written before the document
    // ends.
    int reserve() {
        offsets.push_back(0);
        return static_cast<int>(offsets.size() - 1);
    }
    void beginObject(int number) {
        // Taken before the first byte goes out, because the cross-reference points at the object's
        // number. Objects do not nest: a writer finishes those it needs before it begins its own.
        offsets[static_cast<std::size_t>(number)] = written;
        put(std::to_string(number) + " 0 obj\n");
    }
    void writeObject(int number, std::string_view body) {
        beginObject(number);
        put(body);
        put("\nendobj\n");
    }
    // A stream object: dictionary entries (without << >>), then the data.
    void writeStream(int number, std::string dictionary, std::string_view data, bool compress = true) {
        // Declared outside the block because data goes on pointing into it. The length written
        // below is that of the packed bytes.
        QByteArray packed;
        if (compress) {
            packed = deflated(data);
            data = std::string_view(packed.constData(), static_cast<std::size_t>(packed.size()));
            dictionary += " /Filter /FlateDecode";
        }
        beginObject(number);
        put("<<" + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n");
        put(data);
        put("\nendstream\nendobj\n");
    }

    // Pages measure whole points, as the platform's PDF writer has always
    // made them: an A4 page is 595 x 842.
    static double pagePoints(float inches) { return std::round(inches * 72.0); }

    QTransform pageMatrix() const {
        // Device pixels, y downwards, onto PDF points, y upwards.
        const double scale = 72.0 / dpi;
        return QTransform(scale, 0, 0, -scale, 0, pagePoints(heightInches));
    }

    void startPage() {
        pageOpen = true;
        page.clear();
        // This comes first and outside any q, so the drawing operators that follow on the page can
        // use device pixels.
        appendMatrix(page, pageMatrix());
        page += "cm\n";
    }
    void endPage() {
        if (!pageOpen)
            return;
        // Text and shared pictures come first, as closing them still adds to the content written
        // next. The page object follows its content and names object 2, the page list that
        // WritePdfEnd writes, as its parent.
        closeText();
        if (!form.empty() || out != &page)
            EndSharedPicture(); // a picture left open ends with its page
        const int contents = reserve();
        writeStream(contents, "", page);
        const int number = reserve();
        std::string body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        appendNumber(body, pagePoints(widthInches));
        body += ' ';
        appendNumber(body, pagePoints(heightInches));
        body += "] /Resources 3 0 R /Contents " + std::to_string(contents) + " 0 R >>";
        writeObject(number, body);
        pages.push_back(number);
        page.clear(); // its room stays for the next page
        pageOpen = false;
    }

    // --- Shared pictures -----------------------------------------------------

    bool BeginSharedPicture(const std::string& key) {
        // True asks the caller to paint the picture and then call EndSharedPicture; false means an
        // earlier recording has been placed. A recording has its transform and clip worked in, so
        // the key must stand for position and state as well as for what is drawn.
        closeText();
        if (out != &page)
            return true; // one inside another is painted as part of the outer
        if (auto it = forms.find(key); it != forms.end()) {
            page += "/X" + std::to_string(it->second) + " Do\n";
            return false;
        }
        form.clear();
        formKey = key;
        out = &form;
        return true;
    }
    void EndSharedPicture() {
        if (out == &page)
            return;
        // This has to happen while out still points at form, or the closing ET and Q would land on
        // the page.
        closeText();
        const int number = reserve();
        std::string dictionary = " /Type /XObject /Subtype /Form /BBox [0 0 ";
        appendNumber(dictionary, widthInches * dpi);
        dictionary += ' ';
        appendNumber(dictionary, heightInches * dpi);
        dictionary += "] /Resources 3 0 R";
        writeStream(number, dictionary, form);
        forms[formKey] = number;
        form.clear();
        form.shrink_to_fit();
        out = &page;
        page += "/X" + std::to_string(number) + " Do\n";
    }

    // --- Resources -----------------------------------------------------------

    // /Gn gs for a blend mode or opacity other than the default, else empty.
    std::string graphicsState(double fillAlpha, double strokeAlpha) {
        const char* blend = nullptr;
        switch (mode) {
        case QPainter::CompositionMode_Multiply:
            blend = "Multiply";
            break;
        case QPainter::CompositionMode_Screen:
            blend = "Screen";
            break;
        case QPainter::CompositionMode_Difference:
            blend = "Difference";
            break;
        case QPainter::CompositionMode_Exclusion:
            blend = "Exclusion";
            break;
        default:
            break;
        }
        // Alphas multiply: a half-transparent colour at painter opacity 0.5 gives 0.25.
        fillAlpha *= opacity;
        strokeAlpha *= opacity;
        // Nothing needs to be written for the default state, because drawings are wrapped in q and
        // Q and leave no state behind for the next one.
        if (!blend && fillAlpha >= 1.0 && strokeAlpha >= 1.0)
            return {};
        std::string body = "<< /Type /ExtGState /BM /" + std::string(blend ? blend : "Normal") + " /ca ";
        appendNumber(body, fillAlpha);
        body += " /CA ";
        appendNumber(body, strokeAlpha);
        body += " >>";
        // The dictionary's text is the key, so equal states share one object. It can go to the
        // sink in the middle of a drawing because the page's content is still in memory.
        auto [it, added] = states.try_emplace(body, 0);
        if (added) {
            it->second = reserve();
            writeObject(it->second, body);
        }
        return "/G" + std::to_string(it->second) + " gs\n";
    }

    int image(const QImage& source) {
        const bool alpha = source.hasAlphaChannel();
        // RGBA8888 is not premultiplied, as PDF expects of colours that come with a separate mask.
        const QImage rgb = source.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        const int w = rgb.width(), h = rgb.height();
        std::string colours, alphas;
        colours.reserve(static_cast<std::size_t>(w) * h * 3);
        bool translucent = false;
        for (int y = 0; y < h; ++y) {
            // Scan lines are padded to a multiple of four bytes, so rows are copied by width: 3
            // pixels take 9 of an RGB888 line's 12 bytes.
            const auto* line = reinterpret_cast<const char*>(rgb.constScanLine(y));
            if (!alpha) {
                colours.append(line, static_cast<std::size_t>(w) * 3);
                continue;
            }
            for (int x = 0; x < w; ++x) {
                colours.append(line + 4 * x, 3);
                alphas += line[4 * x + 3];
                // An alpha channel that is opaque throughout counts as none. The image then gets
                // no mask and shares its key with the same picture without alpha.
                translucent = translucent || static_cast<std::uint8_t>(line[4 * x + 3]) != 0xFF;
            }
        }
        // The size belongs in the key because images of 2 x 8 and 4 x 4 pixels can hold the same
        // bytes in the same order.
        std::string key = std::to_string(w) + "x" + std::to_string(h) + ":" +
                          std::to_string(contentHash(colours.data(), colours.size())) + ":" +
                          (translucent ? std::to_string(contentHash(alphas.data(), alphas.size())) : "");
        auto [it, added] = images.try_emplace(std::move(key), 0);
        if (!added)
            return it->second;
        const std::string size = " /Width " + std::to_string(w) + " /Height " + std::to_string(h);
        std::string dictionary =
            " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
        if (translucent) {
            // The mask is an object of its own and goes out complete before the image that names
            // it.
            const int mask = reserve();
            writeStream(mask,
                        " /Type /XObject /Subtype /Image" + size +
                            " /ColorSpace /DeviceGray /BitsPerComponent 8",
                        alphas);
            dictionary += " /SMask " + std::to_string(mask) + " 0 R";
        }
        it->second = reserve();
        writeStream(it->second, dictionary, colours);
        return it->second;
    }

    // A tiling pattern repeating brush's tile from its origin.
    int pattern(const QBrush& fill) {
        QImage tile = fill.textureImage();
        if (fill.style() != Qt::TexturePattern || tile.isNull()) {
            // Qt's own hatch and dot brushes: their 8 x 8 tile.
            tile = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
            tile.fill(Qt::transparent);
            QPainter painter(&tile);
            painter.fillRect(tile.rect(), QBrush(fill.color(), fill.style()));
        }
        const int picture = image(tile);
        // Pattern space is the page's default space, or inside a form the
        // form's space, which is device pixels already.
        QTransform placement =
            fill.transform() * QTransform::fromTranslate(brushOrigin.x(), brushOrigin.y()) * transform;
        if (out == &page)
            placement *= pageMatrix();
        std::string matrix;
        appendMatrix(matrix, placement);
        // A pattern object carries its own placement, so the same tile under another transform
        // becomes a second pattern over the same image.
        auto [it, added] = patterns.try_emplace(std::to_string(picture) + ":" + matrix, 0);
        if (!added)
            return it->second;
        const int w = tile.width(), h = tile.height();
        // PDF draws an image into the unit square with its top row at y = 1. For an 8 x 8 tile the
        // matrix 8 0 0 -8 0 8 takes that row to y = 0, which is the top when y runs downwards.
        const std::string content = "q " + std::to_string(w) + " 0 0 -" + std::to_string(h) + " 0 " +
                                    std::to_string(h) + " cm /I" + std::to_string(picture) + " Do Q\n";
        std::string dictionary = " /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 " +
                                 std::to_string(w) + " " + std::to_string(h) + "] /XStep " +
                                 std::to_string(w) + " /YStep " + std::to_string(h) + " /Matrix [" + matrix +
                                 "] /Resources 3 0 R";
        it->second = reserve();
        writeStream(it->second, dictionary, content, false);
        return it->second;
    }

    // Finds or makes the entry for a font. Its object number is reserved here and written by
    // writeFonts, so pages can name the font before its set of glyphs is known. The first QRawFont
    // met is kept and serves for other sizes too, since widths are held in thousandths of the em.
    Face& face(const QRawFont& raw) {
        // Most runs are in a font met just before: known without reading its
        // tables again.
        for (const auto& [font, entry] : recentFaces)
            if (font == raw)
                return *entry;
        // One face however many sizes and weights it is asked for: the font
        // file decides, known by its header and its outlines' index.
        const QByteArray head = raw.fontTable("head"), loca = raw.fontTable("loca");
        const QString key =
            raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|') +
            QString::number(contentHash(head.constData(), static_cast<std::size_t>(head.size())) ^
                            contentHash(loca.constData(), static_cast<std::size_t>(loca.size())));
        Face& entry = faces[key];
        if (!entry.object) {
            entry.object = reserve();
            entry.raw = raw;
        }
        constexpr std::size_t RECENT = 8;
        // The entry added first goes first. This drops a pointer and no font data: the Face stays
        // in faces, where std::map leaves entries in place as others are added.
        if (recentFaces.size() == RECENT)
            recentFaces.erase(recentFaces.begin());
        recentFaces.emplace_back(raw, &entry);
        return entry;
    }

    // Runs after the last page, when the glyphs in use are settled. For each face it writes the
    // character map, the font file if there is one, the descriptor, the descendant font with its
    // widths, and last the object the pages refer to.
    void writeFonts() {
        int index = 0;
        for (auto& [key, entry] : faces) {
            std::set<std::uint32_t> used;
            for (std::uint32_t glyph = 0; glyph < entry.widths.size(); ++glyph)
                if (entry.widths[glyph] != Face::UNKNOWN)
                    used.insert(glyph);
            const std::optional<FontProgram> program = SubsetFontProgram(entry.raw, used);
            // The subset's tag: six capitals that tell this document's subsets apart.
            std::string name(6, 'A');
            // The face's index in base 26, filled in from the last letter: 0 gives AAAAAA, 1 gives
            // AAAAAB and 27 gives AAAABB.
            for (int i = 0, n = index++; i < 6; ++i, n /= 26)
                name[static_cast<std::size_t>(5 - i)] = static_cast<char>('A' + n % 26);
            name += "+" + PdfFontName(entry.raw);
            const int descendant = reserve(), descriptor = reserve(), toUnicode = reserve();
            writeStream(toUnicode, "", ToUnicodeMap(entry.characters));
            std::string desc = "<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
                               std::string(program && program->fixedPitch ? "5" : "4");
            if (program) {
                // PDF takes these metrics in thousandths of the em: an ascent of 1900 in a
                // 2048-unit face becomes 927.734. As the box's top is its lowest y, left, top,
                // right, bottom is the lower-left, upper-right order FontBBox needs.
                const double em = 1000.0 / program->unitsPerEm;
                Numbers n{desc};
                desc += " /FontBBox [";
                n << program->box.left() * em << program->box.top() * em << program->box.right() * em
                  << program->box.bottom() * em;
                desc += "] /ItalicAngle " + std::to_string(program->italicAngle) + " /Ascent ";
                n << program->ascent * em << "/Descent " << program->descent * em << "/CapHeight "
                  << program->capHeight * em;
                desc += "/StemV 80";
                const int file = reserve();
                writeStream(file,
                            program->cffOutlines ? " /Subtype /OpenType"
                                                 : " /Length1 " + std::to_string(program->file.size()),
                            std::string_view(program->file.constData(),
                                             static_cast<std::size_t>(program->file.size())));
                desc +=
                    (program->cffOutlines ? " /FontFile3 " : " /FontFile2 ") + std::to_string(file) + " 0 R";
            } else {
                // Without a font program there is no file to embed, and these fixed figures stand
                // in for the face's own.
                desc += " /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 "
                        "/StemV 80";
            }
            desc += " >>";
            writeObject(descriptor, desc);
            std::string widths = "[";
            // Each glyph forms its own group in the array: glyph 36 with width 667 is written as
            // 36 [667].
            for (std::uint32_t glyph : used)
                widths += std::to_string(glyph) + " [" + std::to_string(entry.widths[glyph]) + "] ";
            widths += "]";
            const bool cff = program && program->cffOutlines;
            writeObject(descendant,
                        "<< /Type /Font /Subtype /" + std::string(cff ? "CIDFontType0" : "CIDFontType2") +
                            " /BaseFont /" + name +
                            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                            " /FontDescriptor " +
                            std::to_string(descriptor) + " 0 R /W " + widths +
                            (cff ? "" : " /CIDToGIDMap /Identity") + " >>");
            writeObject(entry.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                                          " /Encoding /Identity-H /DescendantFonts [" +
                                          std::to_string(descendant) + " 0 R] /ToUnicode " +
                                          std::to_string(toUnicode) + " 0 R >>");
        }
    }

    // The one resource dictionary of every page, form and pattern.
    void writeResources() {
        // Each resource is named by its kind's letter and its object number,
        // as the content streams refer to it.
        using Named = std::vector<std::pair<char, int>>;
        auto named = [](char letter, const auto& objects) {
            Named names;
            for (const auto& entry : objects)
                names.emplace_back(letter, entry.second);
            return names;
        };
        Named xobjects = named('X', forms), fonts;
        for (const auto& entry : named('I', images))
            xobjects.push_back(entry);
        // Faces hold a Face rather than a bare object number, so named() does not fit them.
        for (const auto& entry : faces)
            fonts.emplace_back('F', entry.second.object);
        std::string body = "<< /ProcSet [/PDF /Text /ImageB /ImageC]";
        for (const auto& [kind, names] : {std::pair<const char*, Named>{"XObject", xobjects},
                                          {"Font", fonts},
                                          {"Pattern", named('P', patterns)},
                                          {"ExtGState", named('G', states)}}) {
            if (names.empty())
                continue;
            body += std::string(" /") + kind + " <<";
            for (const auto& [letter, object] : names) {
                const std::string number = std::to_string(object);
                body += " /" + std::string(1, letter) + number + " " + number + " 0 R";
            }
            body += " >>";
        }
        body += " >>";
        // This has to come after the last drawing, as a picture, image, pattern or state added
        // later would not be listed.
        writeObject(RESOURCES, body);
    }

    // The order matters: ending the page can still add a shared picture, fonts need the final
    // glyph sets, the resources need the final maps, and the cross-reference needs the offsets of
    // all the objects before it.
    bool finish() {
        endPage();
        if (pages.empty()) {
            startPage(); // a document has at least one page
            endPage();
        }
        writeFonts();
        writeResources();
        WritePdfEnd([this](std::string_view bytes) { put(bytes); }, written, offsets, pages);
        return !failed;
    }

    // --- Painting ------------------------------------------------------------

    void closeText() {
        // The Q pairs with the q of openGraphics and so drops the text's clip, font and colour.
        // Paths and q are not allowed inside a text object, which is why the other kinds of
        // drawing call this first.
        if (!textOpen)
            return;
        *out += "ET\nQ\n";
        textOpen = false;
    }

    // q, the clip and the graphics state of a drawing.
    void openGraphics(const std::string& state) {
        *out += "q\n";
        // The clip is in device pixels, so it has to be written before a caller changes the
        // matrix. The n ends the path without painting it. The matching Q is left to the caller.
        if (clip) {
            appendPath(*out, *clip);
            *out += clip->fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
        }
        *out += state;
    }

    void appendColor(const QColor& color, const char* op) {
        // The colour's alpha is not written here; it goes through graphicsState.
        Numbers{*out} << color.redF() << color.greenF() << color.blueF() << op;
        *out += '\n';
    }

    void fillAndStroke(const QPainterPath& logical, bool fill, bool stroke) {
        fill = fill && brush.style() != Qt::NoBrush;
        stroke = stroke && pen.style() != Qt::NoPen && pen.brush().style() != Qt::NoBrush;
        if ((!fill && !stroke) || logical.isEmpty())
            return;
        closeText();
        // The points are mapped here instead of by a cm, so the path goes out in device pixels and
        // the pen's width has to be scaled separately below.
        const QPainterPath path = transform.map(logical);
        openGraphics(graphicsState(fill ? brush.color().alphaF() : 1.0, stroke ? pen.color().alphaF() : 1.0));
        if (fill) {
            // Gradients take their brush's colour.
            const bool tiled = brush.style() == Qt::TexturePattern ||
                               (brush.style() >= Qt::Dense1Pattern && brush.style() <= Qt::DiagCrossPattern);
            // pattern() may write objects to the sink while this content is being put together.
            // The two do not mix, because the content is in memory.
            if (!tiled)
                appendColor(brush.color(), "rg");
            else
                *out += "/Pattern cs /P" + std::to_string(pattern(brush)) + " scn\n";
        }
        if (stroke) {
            appendColor(pen.color(), "RG");
            // A cosmetic pen is as wide on the device whatever the transform.
            const double scale = pen.isCosmetic() ? 1.0 : std::sqrt(std::abs(transform.determinant()));
            const double width = pen.widthF() > 0 ? pen.widthF() * scale : 1.0;
            Numbers n{*out};
            n << width << "w ";
            *out += pen.capStyle() == Qt::RoundCap    ? "1 J "
                    : pen.capStyle() == Qt::SquareCap ? "2 J "
                                                      : "0 J ";
            *out += pen.joinStyle() == Qt::RoundJoin   ? "1 j"
                    : pen.joinStyle() == Qt::BevelJoin ? "2 j"
                                                       : "0 j";
            if (pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin) {
                *out += ' ';
                // PDF takes no miter limit below 1.
                n << std::max(1.0, pen.miterLimit()) << "M";
            }
            *out += '\n';
            // Qt measures dashes in pen widths and PDF in units of length, so a pattern of 4 and 2
            // with a width of 3 goes out as 12 and 6.
            if (pen.style() != Qt::SolidLine) {
                const double unit = pen.widthF() > 0 ? width : 1.0;
                *out += '[';
                for (qreal dash : pen.dashPattern())
                    n << dash * unit;
                *out += "] ";
                n << pen.dashOffset() * unit << "d\n";
            }
        }
        appendPath(*out, path);
        // An asterisk selects the even-odd rule. B fills and strokes the one path, f fills it and
        // S strokes it.
        const bool evenOdd = path.fillRule() == Qt::OddEvenFill;
        *out += fill && stroke ? (evenOdd ? "B*\n" : "B\n") : fill ? (evenOdd ? "f*\n" : "f\n") : "S\n";
        *out += "Q\n";
    }

    void drawImage(const QRectF& target, const QImage& source, const QRectF& part) {
        if (source.isNull() || target.isEmpty())
            return;
        // A part with fractions grows outwards to whole pixels. One that covers the whole image
        // saves the copy.
        const QImage cut = part.toAlignedRect() == source.rect() ? source : source.copy(part.toAlignedRect());
        closeText();
        const int picture = image(cut);
        openGraphics(graphicsState(1.0, 1.0));
        appendMatrix(*out, transform);
        *out += "cm\n";
        // The image's top row is at y = 1 of the unit square. For a target at 10, 20 of 100 x 50
        // the matrix is 100 0 0 -50 10 70, which takes y = 1 to 20 and y = 0 to 70.
        Numbers{*out} << target.width() << 0 << 0 << -target.height() << target.left() << target.bottom()
                      << "cm /I";
        *out += std::to_string(picture) + " Do\nQ\n";
    }

    // Writes a glyph run as text that can be searched and copied. characters runs parallel to the
    // glyphs; where it is shorter or holds 0, no entry is added to the character map.
    void drawRun(const QPointF& origin, const QGlyphRun& run, const std::vector<char32_t>& characters) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (glyphs.isEmpty() || positions.size() != glyphs.size())
            return;
        Face& entry = face(raw);
        const double size = raw.pixelSize();
        // The size is a divisor below. Written this way, the test turns NaN away as well.
        if (!(size > 0))
            return;
        // A glyph's width and character are taken the first time it is used.
        QList<QPointF> advances;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // Cut to 16 bits as appendGlyph does, so the width is filed under the number the text
            // will name.
            const std::uint32_t glyph = glyphs[i] & 0xFFFF;
            if (glyph < entry.widths.size() && entry.widths[glyph] != Face::UNKNOWN)
                continue;
            if (advances.isEmpty())
                advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
            if (glyph >= entry.widths.size())
                entry.widths.resize(glyph + 1, Face::UNKNOWN);
            // Design metrics leave out hinting, so the width holds for other sizes too: an advance
            // of 6.5 at size 13 gives 500.
            entry.widths[glyph] = static_cast<int>(std::lround(advances.value(i).x() / size * 1000.0));
            if (static_cast<std::size_t>(i) < characters.size() && characters[static_cast<std::size_t>(i)])
                entry.characters[glyph] = std::u32string(1, characters[static_cast<std::size_t>(i)]);
        }

        const std::string state = graphicsState(pen.color().alphaF(), 1.0);
        // Clip and state are written before BT, so a change in either needs a new text object. The
        // transform is not compared, because each Tm below carries it in full.
        if (!textOpen || textClipVersion != clipVersion || textState != state) {
            closeText();
            openGraphics(state);
            *out += "BT\n";
            textOpen = true;
            textClipVersion = clipVersion;
            textState = state;
            // The new text object starts without the font and colour of the last one. Object
            // number 0 belongs to no font and an invalid colour equals no valid one, so both are
            // written again below.
            textFont = 0;
            textColor = QColor();
        }
        Numbers n{*out};
        if (textFont != entry.object || textSize != size) {
            *out += "/F" + std::to_string(entry.object) + " ";
            n << size << "Tf\n";
            textFont = entry.object;
            textSize = size;
        }
        if (textColor != pen.color()) {
            appendColor(pen.color(), "rg");
            textColor = pen.color();
        }
        // Glyphs on one baseline go in one string, each placed by the
        // difference between where it is and where its advance would put it.
        qsizetype i = 0;
        while (i < glyphs.size()) {
            const QPointF at = transform.map(origin + positions[i]);
            // The second row is negated because glyph outlines have y upwards while this space has
            // it downwards; without that the letters would stand on their heads.
            Numbers{*out} << transform.m11() << transform.m12() << -transform.m21() << -transform.m22()
                          << at.x() << at.y() << "Tm [";
            *out += '<';
            appendGlyph(*out, glyphs[i]);
            qsizetype j = i + 1;
            for (; j < glyphs.size() && positions[j].y() == positions[i].y(); ++j) {
                // A viewer advances by the rounded width in the font's list, so that is what the
                // gap is compared with. Width 500 at size 12 advances 6; if the next glyph is 5.4
                // away, the adjustment is 0.6 * 1000 / 12 = 50, which TJ subtracts.
                const double expected = entry.widths[glyphs[j - 1] & 0xFFFF] * size / 1000.0;
                const double gap = positions[j].x() - positions[j - 1].x();
                const double adjust = (expected - gap) * 1000.0 / size;
                if (std::abs(adjust) >= 0.001) {
                    *out += "> ";
                    appendNumber(*out, adjust);
                    *out += " <";
                }
                appendGlyph(*out, glyphs[j]);
            }
            *out += ">] TJ\n";
            i = j;
        }
    }
};

// --- Device ------------------------------------------------------------------

PdfStreamDevice::PdfStreamDevice(Sink sink, float widthInches, float heightInches, int dpi)
    : m_engine(new PdfStreamEngine(std::move(sink), widthInches, heightInches, dpi)) {}

PdfStreamDevice::~PdfStreamDevice() = default;

QPaintEngine* PdfStreamDevice::paintEngine() const {
    return m_engine.get();
}

bool PdfStreamDevice::NewPage(float widthInches, float heightInches) {
    PdfStreamEngine::Impl& d = *m_engine->m_impl;
    // Written so that NaN is refused along with zero and negative sizes. The open page then stays
    // open.
    if (!(widthInches > 0.0f) || !(heightInches > 0.0f))
        return false;
    // The old page has to end before the size changes, as its MediaBox is written from these
    // fields. The new one starts afterwards, as its matrix uses the new height.
    d.endPage();
    d.widthInches = widthInches;
    d.heightInches = heightInches;
    d.startPage();
    return !d.failed;
}

bool PdfStreamDevice::Finish() {
    return m_engine->m_impl->finish();
}

int PdfStreamDevice::pageCount() const {
    const PdfStreamEngine::Impl& d = *m_engine->m_impl;
    // The open page counts too, so the result is 1 right after construction.
    return static_cast<int>(d.pages.size()) + (d.pageOpen ? 1 : 0);
}

std::uint64_t PdfStreamDevice::size() const {
    // The open page's content is still in memory and is not part of this count.
    return m_engine->m_impl->written;
}

int PdfStreamDevice::metric(PaintDeviceMetric metric) const {
    const PdfStreamEngine::Impl& d = *m_engine->m_impl;
    // Fractions are cut off: 8.5 inches gives 2550 pixels at 300 dpi, and 215 mm.
    switch (metric) {
    case PdmWidth:
        return static_cast<int>(d.widthInches * d.dpi);
    case PdmHeight:
        return static_cast<int>(d.heightInches * d.dpi);
    case PdmWidthMM:
        return static_cast<int>(d.widthInches * 25.4);
    case PdmHeightMM:
        return static_cast<int>(d.heightInches * 25.4);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return d.dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

// --- Engine ------------------------------------------------------------------

void WritePdfEnd(const std::function<void(std::string_view)>& put, const std::uint64_t& written,
                 std::vector<std::uint64_t>& offsets, std::span<const int> pages) {
    // The page list and the cross-reference go out in pieces: at a hundred
    // thousand pages they would be megabytes in one string.
    constexpr std::size_t PIECE = 64 * 1024;
    // written is a reference to the counter that put moves on, so reading it again between puts
    // gives the current position. A copy would leave the offsets below wrong.
    offsets[PDF_PAGE_TREE] = written;
    put(std::to_string(PDF_PAGE_TREE) + " 0 obj\n<< /Type /Pages /Count " + std::to_string(pages.size()) +
        " /Kids [");
    std::string piece;
    for (int number : pages) {
        piece += std::to_string(number) + " 0 R ";
        // std::exchange hands over the full piece and leaves an empty one to go on with.
        if (piece.size() >= PIECE)
            put(std::exchange(piece, std::string()));
    }
    put(piece + "] >>\nendobj\n");
    offsets[PDF_CATALOG] = written;
    put(std::to_string(PDF_CATALOG) + " 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    // Taken before the table goes out, since startxref has to give the position of its first byte.
    const std::uint64_t xref = written;
    piece = "xref\n0 " + std::to_string(offsets.size()) + "\n0000000000 65535 f \n";
    char entry[24];
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        // Entries must be exactly 20 bytes, since readers find an object's entry by multiplying:
        // ten digits, five digits, a letter and a two-byte line end, with the spaces between.
        // Offset 1234 becomes 0000001234.
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets[i]));
        piece += entry;
        if (piece.size() >= PIECE)
            put(std::exchange(piece, std::string()));
    }
    // "1 0 R" here and "2 0 R" in the catalog spell out PDF_CATALOG and PDF_PAGE_TREE, so they
    // have to change with them.
    put(piece + "trailer\n<< /Size " + std::to_string(offsets.size()) + " /Root 1 0 R >>\nstartxref\n" +
        std::to_string(xref) + "\n%%EOF\n");
}

// The order counts. The sink must be in place before the header is put, numbers 1 to 3 set aside
// before the first reserve, which then gives 4, and resolution and size known before startPage
// works out its matrix.
PdfStreamEngine::PdfStreamEngine(PdfStreamDevice::Sink sink, float widthInches, float heightInches, int dpi)
    : QPaintEngine(PaintEngineFeatures(AllFeatures & ~PaintOutsidePaintEvent)),
      m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    d.sink = std::move(sink);
    d.dpi = dpi > 0 ? dpi : 72;
    d.widthInches = widthInches;
    d.heightInches = heightInches;
    d.offsets.resize(4); // catalog, page tree and resources: written at the end
    d.put(PDF_STREAM_HEADER);
    d.startPage();
}

PdfStreamEngine::~PdfStreamEngine() = default;

// The engine's type is checked before the cast, so a painter on another engine, or on none, gives
// null.
PdfStreamEngine* PdfStreamEngine::Of(const QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == STREAM_TYPE ? static_cast<PdfStreamEngine*>(engine) : nullptr;
}

// The run goes to whichever text item comes next, so call this right before the painter call that
// draws the text.
void PdfStreamEngine::SetNextGlyphRun(const QGlyphRun& run, std::vector<char32_t> characters) {
    m_impl->nextRun = run;
    m_impl->nextCharacters = std::move(characters);
}

bool PdfStreamEngine::BeginSharedPicture(const std::string& key) {
    return m_impl->BeginSharedPicture(key);
}

void PdfStreamEngine::EndSharedPicture() {
    m_impl->EndSharedPicture();
}

bool PdfStreamEngine::begin(QPaintDevice*) {
    setActive(true);
    return true;
}

// Ends the painting and not the page: another painter can go on with the same page until NewPage
// or Finish closes it.
bool PdfStreamEngine::end() {
    m_impl->closeText();
    setActive(false);
    return true;
}

void PdfStreamEngine::updateState(const QPaintEngineState& state) {
    Impl& d = *m_impl;
    // The flags name what has changed; fields whose flag is not set keep the value they had.
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform)
        d.transform = state.transform();
    if (flags & DirtyPen)
        d.pen = state.pen();
    if (flags & DirtyBrush)
        d.brush = state.brush();
    if (flags & DirtyBrushOrigin)
        d.brushOrigin = state.brushOrigin();
    if (flags & DirtyCompositionMode)
        d.mode = state.compositionMode();
    if (flags & DirtyOpacity)
        d.opacity = state.opacity();
    if (flags & (DirtyClipPath | DirtyClipRegion)) {
        QPainterPath shape;
        // The shape is mapped by the transform in force now, so later transforms do not move the
        // clip.
        if (flags & DirtyClipPath) {
            shape = state.transform().map(state.clipPath());
        } else {
            QPainterPath region;
            region.addRegion(state.clipRegion());
            shape = state.transform().map(region);
        }
        switch (state.clipOperation()) {
        case Qt::NoClip:
            d.clip.reset();
            break;
        case Qt::ReplaceClip:
            d.clip = shape;
            break;
        case Qt::IntersectClip:
            // With no clip so far the area is unlimited, and the intersection is the new shape
            // itself.
            d.clip = d.clip ? d.clip->intersected(shape) : shape;
            break;
        }
        // This moves on even when the clip is dropped, because open text still has the old clip
        // inside its q.
        ++d.clipVersion;
    }
    if ((flags & DirtyClipEnabled) && !state.isClipEnabled()) {
        d.clip.reset();
        ++d.clipVersion;
    }
}

void PdfStreamEngine::drawPath(const QPainterPath& path) {
    m_impl->fillAndStroke(path, true, true);
}

void PdfStreamEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) {
    if (pointCount <= 0)
        return;
    QPainterPath path;
    path.moveTo(points[0]);
    for (int i = 1; i < pointCount; ++i)
        path.lineTo(points[i]);
    // A polyline is neither closed nor filled; the other modes are both.
    if (mode != PolylineMode)
        path.closeSubpath();
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    m_impl->fillAndStroke(path, mode != PolylineMode, true);
}

void PdfStreamEngine::drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) {
    // A negative count becomes an empty range here, and the overload called below returns early on
    // it.
    std::vector<QPointF> converted(points, points + std::max(0, pointCount));
    drawPolygon(converted.data(), pointCount, mode);
}

void PdfStreamEngine::drawRects(const QRectF* rects, int rectCount) {
    QPainterPath path;
    for (int i = 0; i < rectCount; ++i)
        path.addRect(rects[i]);
    m_impl->fillAndStroke(path, true, true);
}

void PdfStreamEngine::drawRects(const QRect* rects, int rectCount) {
    QPainterPath path;
    for (int i = 0; i < rectCount; ++i)
        path.addRect(QRectF(rects[i]));
    m_impl->fillAndStroke(path, true, true);
}

void PdfStreamEngine::drawLines(const QLineF* lines, int lineCount) {
    QPainterPath path;
    // Each line is a figure of its own, so lines that meet get caps at their ends and no join.
    for (int i = 0; i < lineCount; ++i) {
        path.moveTo(lines[i].p1());
        path.lineTo(lines[i].p2());
    }
    m_impl->fillAndStroke(path, false, true);
}

void PdfStreamEngine::drawLines(const QLine* lines, int lineCount) {
    std::vector<QLineF> converted(lines, lines + std::max(0, lineCount));
    drawLines(converted.data(), lineCount);
}

void PdfStreamEngine::drawPoints(const QPointF* points, int pointCount) {
    // A point is a pixel-sized square of the pen's colour.
    Impl& d = *m_impl;
    // fillAndStroke takes pen and brush from the engine, so they are swapped for the call and put
    // back afterwards. updateState sends changes only and would not restore them.
    const QBrush kept = d.brush;
    const QPen pen = d.pen;
    d.brush = QBrush(pen.color());
    d.pen = QPen(Qt::NoPen);
    QPainterPath path;
    // The square is centred on the point: width 3 at 10, 10 covers 8.5 to 11.5 both ways.
    const double w = pen.widthF() > 0 ? pen.widthF() : 1.0;
    for (int i = 0; i < pointCount; ++i)
        path.addRect(QRectF(points[i].x() - w / 2, points[i].y() - w / 2, w, w));
    d.fillAndStroke(path, true, false);
    d.brush = kept;
    d.pen = pen;
}

void PdfStreamEngine::drawPoints(const QPoint* points, int pointCount) {
    std::vector<QPointF> converted(points, points + std::max(0, pointCount));
    drawPoints(converted.data(), pointCount);
}

void PdfStreamEngine::drawEllipse(const QRectF& rect) {
    QPainterPath path;
    path.addEllipse(rect);
    m_impl->fillAndStroke(path, true, true);
}

void PdfStreamEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) {
    m_impl->drawImage(r, pixmap.toImage(), sr);
}

void PdfStreamEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                                Qt::ImageConversionFlags) {
    m_impl->drawImage(r, image, sr);
}

void PdfStreamEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
    Impl& d = *m_impl;
    // The run is cleared before it is drawn, so it serves one text item and cannot be repeated for
    // the next.
    if (d.nextRun) {
        const QGlyphRun run = *d.nextRun;
        d.nextRun.reset();
        d.drawRun(p, run, d.nextCharacters);
        return;
    }
    // Text that came without its glyphs: its outlines, which still look right.
    QPainterPath outlines;
    outlines.addText(p, textItem.font(), textItem.text());
    const QBrush kept = d.brush;
    const QPen pen = d.pen;
    // Text takes the pen's colour, but its outlines are filled, so the colour is lent to the
    // brush. The pen needs no change, as no stroke is asked for.
    d.brush = QBrush(pen.color());
    d.fillAndStroke(outlines, true, false);
    d.brush = kept;
}

} // namespace gdi
