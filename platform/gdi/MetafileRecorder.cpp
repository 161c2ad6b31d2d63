/*
 * Turns drawing calls on a device context into the bytes of a Windows metafile. Overridden calls
 * append records through Impl::write, and those that change state also run the DeviceContext
 * version, so that later calls can read the current colours, position and selected objects. Params
 * builds a record's parameters, createRecord describes pens, brushes and fonts, and the object
 * table supplies the numbers that select and delete records use. Close must come last: it ends the
 * record list, fills in the header and leaves the recorder empty for another recording.
 */
#include "platform/gdi/MetafileRecorder.h"

#include "platform/gdi/BrushPatterns.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/WmfRecords.h"

#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace gdi {

namespace {

// The parameter words of one record, appended in file order. Windows writes
// a call's arguments last to first, so callers list them that way.
class Params {
public:
    Params() = default;
    // Not explicit, so that callers can hand a braced list such as {y, x} straight to write.
    Params(std::initializer_list<int> words) {
        for (int w : words)
            word(w);
    }
    // Logical coordinates and counts are 16-bit; larger values are cut, as a
    // 16-bit program would have passed them.
    Params& word(int value) {
        // Only the low 16 bits survive: -1 is stored as 0xFFFF and 70000 as 4464.
        wmf::appendWord(m_bytes, static_cast<std::uint16_t>(value));
        return *this;
    }
    Params& dword(std::uint32_t value) {
        wmf::appendDword(m_bytes, value);
        return *this;
    }
    // A single byte leaves the buffer at an odd length. Callers add bytes in pairs, because write
    // counts whole words and a record must end on a word boundary.
    Params& byte(std::uint8_t value) {
        m_bytes.push_back(value);
        return *this;
    }
    // Bytes followed by a zero pad to the next word.
    Params& bytes(std::span<const std::uint8_t> data) {
        // The pad depends on the length of the whole buffer, not of data alone. Five bytes after
        // one word make seven, so one zero is added; the count word written by the caller still
        // says five.
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
        if (m_bytes.size() % 2)
            m_bytes.push_back(0);
        return *this;
    }
    // Point arrays keep their memory order, x before y, unlike single coordinates, which go in
    // reversed.
    Params& points(std::span<const Point> pts) {
        for (const Point& pt : pts)
            word(pt.x).word(pt.y);
        return *this;
    }
    Params& text(std::string_view s) {
        return bytes({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
    }
    const std::vector<std::uint8_t>& data() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// The top byte of a COLORREF can hold palette flags, so it is cleared and a plain colour is
// stored: 0x02112233 becomes 0x00112233.
Params colorParams(COLORREF color) {
    return Params().dword(color & 0x00FFFFFF);
}

// A pen width is stored as a point of which only x counts, hence the zero after it. The parameters
// take five words: style, two for the width and two for the colour.
Params createPenParams(const LogPen& pen) {
    return Params({pen.style, pen.width, 0}).dword(pen.color & 0x00FFFFFF);
}

Params createFontParams(const LogFont& font) {
    Params p({font.height, font.width, font.escapement, font.orientation, font.weight});
    // These eight single bytes fill four whole words, so the face name after them starts on a word
    // boundary.
    p.byte(font.italic).byte(font.underline).byte(font.strikeOut).byte(font.charSet);
    p.byte(font.outPrecision).byte(font.clipPrecision).byte(font.quality).byte(font.pitchAndFamily);
    // The face name field is always LF_FACESIZE bytes, zero terminated.
    std::uint8_t face[wmf::FaceNameBytes] = {};
    // At most FaceNameBytes - 1 characters are copied into the zeroed array. A longer name is cut
    // and the last byte stays zero.
    std::copy_n(font.faceName.begin(), std::min(font.faceName.size(), wmf::FaceNameBytes - 1), face);
    return p.bytes(face);
}

// The records that create an object, or no record for objects a metafile does
// not hold (bitmaps).
std::optional<std::pair<std::uint16_t, Params>> createRecord(const GdiObject& object) {
    if (const LogPen* pen = object.pen())
        return std::pair{std::uint16_t{META_CREATEPENINDIRECT}, createPenParams(*pen)};
    if (const LogFont* font = object.font())
        return std::pair{std::uint16_t{META_CREATEFONTINDIRECT}, createFontParams(*font)};
    if (const LogBrush* brush = object.brush()) {
        bool patterned = brush->style == BS_PATTERN || brush->style == BS_DIBPATTERN;
        if (patterned && brush->pattern) {
            // A monochrome pattern stays BS_PATTERN so that it keeps taking the
            // text and background colours where it is played.
            int style =
                brush->style == BS_PATTERN && brush->pattern->isMonochrome() ? BS_PATTERN : BS_DIBPATTERN;
            Params p({style, wmf::DIB_RGB_COLORS});
            p.bytes(brush->pattern->packed());
            return std::pair{std::uint16_t{META_DIBCREATEPATTERNBRUSH}, p};
        }
        // A pattern brush without a pattern bitmap gets here and is written as a solid brush of
        // its colour, as this record has no room for a bitmap.
        int style = patterned ? BS_SOLID : brush->style;
        Params p({style});
        p.dword(brush->color & 0x00FFFFFF).word(brush->hatch);
        return std::pair{std::uint16_t{META_CREATEBRUSHINDIRECT}, p};
    }
    return std::nullopt;
}

// Whether a ternary raster operation reads the source.
bool ropUsesSource(std::uint32_t rop) {
    // Bits 16 to 23 are a truth table indexed by pattern, source and destination, where entries
    // two apart differ only in the source. If any such pair differs, the source matters. SRCCOPY
    // (0x00CC0020) leaves 0x00330000, so true; PATCOPY (0x00F00021) leaves 0, so false.
    return (((rop >> 2) ^ rop) & 0x00330000) != 0;
}

// Counts are stored in one word, so a larger one would wrap: 65536 would be written as 0.
constexpr std::size_t MaxCount = std::numeric_limits<std::uint16_t>::max();

} // namespace

struct MetafileRecorder::Impl {
    // Starts with a zeroed header, so that records can be appended behind it while Close fills in
    // the header later, when the sizes are known.
    std::vector<std::uint8_t> bits = std::vector<std::uint8_t>(wmf::MetaHeaderBytes, 0);
    // An object's position here is its number in select and delete records. Slots are cleared but
    // not erased, since erasing would shift the numbers of the objects behind.
    std::vector<GdiObjectPtr> table; // null = free slot
    // The most slots in use at once, which the header gives to readers so that they can size their
    // own table.
    std::size_t tableHigh = 0;
    std::uint32_t maxRecordWords = wmf::RecordHeaderWords;
    // Base-class helpers that call other virtual setters (OffsetWindowOrg
    // calls SetWindowOrg) must not write a second record.
    int quiet = 0;

    void write(std::uint16_t function, const Params& params = {}) {
        if (quiet)
            return;
        // The size counts words and includes the header itself, a double word for the size and a
        // word for the function. A LineTo with two parameter words is therefore 3 + 2 = 5 words
        // long.
        std::uint32_t words = wmf::RecordHeaderWords + static_cast<std::uint32_t>(params.data().size() / 2);
        wmf::appendDword(bits, words);
        wmf::appendWord(bits, function);
        bits.insert(bits.end(), params.data().begin(), params.data().end());
        maxRecordWords = std::max(maxRecordWords, words);
    }

    // Finds an object by identity, not by equal contents. Free slots are null, so a null object
    // would match one; callers must pass a real object.
    std::optional<std::size_t> slotOf(const GdiObjectPtr& object) const {
        auto it = std::find(table.begin(), table.end(), object);
        if (it == table.end())
            return std::nullopt;
        return static_cast<std::size_t>(it - table.begin());
    }

    // Creation records carry no number: a reader puts each new object in its lowest free slot, so
    // the recorder must choose the same way and in the same order as the records. With slots 0 to
    // 2 taken and 1 deleted, the next object gets 1, not 3.
    std::size_t takeLowestFreeSlot(const GdiObjectPtr& object) {
        auto it = std::find(table.begin(), table.end(), nullptr);
        std::size_t slot = static_cast<std::size_t>(it - table.begin());
        if (it == table.end())
            table.push_back(object);
        else
            *it = object;
        tableHigh = std::max(tableHigh, table.size());
        return slot;
    }
};

namespace {

// Runs a base-class operation without recording what it does internally.
template <typename F> auto quietly(int& quiet, F&& f) {
    // A counter rather than a flag, so that a nested use does not switch recording back on when it
    // ends.
    ++quiet;
    auto result = f();
    --quiet;
    return result;
}

} // namespace

MetafileRecorder::MetafileRecorder() : m_impl(std::make_unique<Impl>()) {}
MetafileRecorder::~MetafileRecorder() = default;

Metafile MetafileRecorder::Close() {
    // Written before the header is filled in, so that the end record counts in both the file size
    // and the largest record size.
    m_impl->write(META_EOF);
    std::vector<std::uint8_t>& bits = m_impl->bits;
    // Taken only after the last append, which may move the buffer.
    std::uint8_t* h = bits.data();
    wmf::writeWord(h, wmf::MemoryMetafile);
    wmf::writeWord(h + 2, 9);
    wmf::writeWord(h + 4, wmf::MetafileVersion);
    // The size is in words and covers header and records. An empty recording has 18 header bytes
    // and a 6-byte end record, 24 bytes in all, so 12 is stored.
    wmf::writeDword(h + 6, static_cast<std::uint32_t>(bits.size() / 2));
    wmf::writeWord(h + 10, static_cast<std::uint16_t>(std::min(m_impl->tableHigh, MaxCount)));
    wmf::writeDword(h + 12, m_impl->maxRecordWords);
    wmf::writeWord(h + 16, 0);
    std::optional<Metafile> metafile = Metafile::FromBits(bits);
    // Ends the life of the buffer that bits and h point into, so the metafile has to be built
    // before this. The base class RestoreDC is named below because the recorder's own would write
    // a record into the new recording.
    m_impl = std::make_unique<Impl>();
    DeviceContext::RestoreDC(1); // drops any levels the recording left saved
    mutableState() = GdiState{};
    // If the bytes are not accepted as a metafile, the caller gets an empty one.
    return metafile ? std::move(*metafile) : Metafile{};
}

// --- Mapping -------------------------------------------------------------------

int MetafileRecorder::SetMapMode(int mode) {
    m_impl->write(META_SETMAPMODE, {mode});
    return DeviceContext::SetMapMode(mode);
}

Point MetafileRecorder::SetWindowOrg(int x, int y) {
    m_impl->write(META_SETWINDOWORG, {y, x});
    return DeviceContext::SetWindowOrg(x, y);
}

Size MetafileRecorder::SetWindowExt(int cx, int cy) {
    m_impl->write(META_SETWINDOWEXT, {cy, cx});
    return DeviceContext::SetWindowExt(cx, cy);
}

Point MetafileRecorder::SetViewportOrg(int x, int y) {
    m_impl->write(META_SETVIEWPORTORG, {y, x});
    return DeviceContext::SetViewportOrg(x, y);
}

Size MetafileRecorder::SetViewportExt(int cx, int cy) {
    m_impl->write(META_SETVIEWPORTEXT, {cy, cx});
    return DeviceContext::SetViewportExt(cx, cy);
}

Point MetafileRecorder::OffsetWindowOrg(int dx, int dy) {
    // Written before quietly raises the counter, as write drops everything while it is raised. The
    // offset itself is recorded, not the resulting origin, so it applies to whatever origin the
    // target has at playback.
    m_impl->write(META_OFFSETWINDOWORG, {dy, dx});
    return quietly(m_impl->quiet, [&] { return DeviceContext::OffsetWindowOrg(dx, dy); });
}

Point MetafileRecorder::OffsetViewportOrg(int dx, int dy) {
    m_impl->write(META_OFFSETVIEWPORTORG, {dy, dx});
    return quietly(m_impl->quiet, [&] { return DeviceContext::OffsetViewportOrg(dx, dy); });
}

Size MetafileRecorder::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    // The ratios are recorded rather than the resulting extents, so playback scales the extents
    // the target has at that moment.
    m_impl->write(META_SCALEWINDOWEXT, {yDenom, yNum, xDenom, xNum});
    return quietly(m_impl->quiet, [&] { return DeviceContext::ScaleWindowExt(xNum, xDenom, yNum, yDenom); });
}

Size MetafileRecorder::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    m_impl->write(META_SCALEVIEWPORTEXT, {yDenom, yNum, xDenom, xNum});
    return quietly(m_impl->quiet,
                   [&] { return DeviceContext::ScaleViewportExt(xNum, xDenom, yNum, yDenom); });
}

// --- Attributes ----------------------------------------------------------------

COLORREF MetafileRecorder::SetTextColor(COLORREF color) {
    m_impl->write(META_SETTEXTCOLOR, colorParams(color));
    return DeviceContext::SetTextColor(color);
}

COLORREF MetafileRecorder::SetBkColor(COLORREF color) {
    m_impl->write(META_SETBKCOLOR, colorParams(color));
    return DeviceContext::SetBkColor(color);
}

int MetafileRecorder::SetBkMode(int mode) {
    m_impl->write(META_SETBKMODE, {mode});
    return DeviceContext::SetBkMode(mode);
}

int MetafileRecorder::SetROP2(int rop) {
    m_impl->write(META_SETROP2, {rop});
    return DeviceContext::SetROP2(rop);
}

int MetafileRecorder::SetStretchBltMode(int mode) {
    m_impl->write(META_SETSTRETCHBLTMODE, {mode});
    return DeviceContext::SetStretchBltMode(mode);
}

int MetafileRecorder::SetPolyFillMode(int mode) {
    m_impl->write(META_SETPOLYFILLMODE, {mode});
    return DeviceContext::SetPolyFillMode(mode);
}

int MetafileRecorder::SetTextAlign(int flags) {
    m_impl->write(META_SETTEXTALIGN, {flags});
    return DeviceContext::SetTextAlign(flags);
}

int MetafileRecorder::SetTextCharacterExtra(int extra) {
    m_impl->write(META_SETTEXTCHAREXTRA, {extra});
    return DeviceContext::SetTextCharacterExtra(extra);
}

bool MetafileRecorder::SetTextJustification(int breakExtra, int breakCount) {
    m_impl->write(META_SETTEXTJUSTIFICATION, {breakCount, breakExtra});
    return DeviceContext::SetTextJustification(breakExtra, breakCount);
}

// --- Objects -------------------------------------------------------------------

GdiObjectPtr MetafileRecorder::SelectObject(const GdiObjectPtr& object) {
    if (!object)
        return nullptr;
    std::optional<std::size_t> slot = m_impl->slotOf(object);
    if (!slot) {
        auto create = createRecord(*object);
        if (create) {
            m_impl->write(create->first, create->second);
            slot = m_impl->takeLowestFreeSlot(object);
        }
    }
    if (slot)
        m_impl->write(META_SELECTOBJECT, {static_cast<int>(*slot)});
    return DeviceContext::SelectObject(object);
}

bool MetafileRecorder::DeleteObject(const GdiObjectPtr& object) {
    // The base class decides first. If it refuses, no record is written and the object keeps its
    // slot.
    bool deletable = DeviceContext::DeleteObject(object);
    if (!deletable)
        return false;
    // An object that was never selected has no slot, and the metafile need not hear of its
    // deletion.
    if (std::optional<std::size_t> slot = m_impl->slotOf(object)) {
        m_impl->write(META_DELETEOBJECT, {static_cast<int>(*slot)});
        m_impl->table[*slot] = nullptr;
    }
    // A recording has no default objects to fall back on: once deleted, the
    // object is no longer "previously selected", or the next guard would
    // select it again and write it back into the table.
    for (GdiObjectPtr* selected : {&mutableState().pen, &mutableState().brush, &mutableState().font})
        if (*selected == object)
            selected->reset();
    return true;
}

// --- State stack -----------------------------------------------------------------

int MetafileRecorder::SaveDC() {
    m_impl->write(META_SAVEDC);
    return DeviceContext::SaveDC();
}

bool MetafileRecorder::RestoreDC(int saved) {
    // The level is stored as given. A relative -1 becomes 0xFFFF, which reads back as -1 from a
    // signed word.
    m_impl->write(META_RESTOREDC, {saved});
    return DeviceContext::RestoreDC(saved);
}

int MetafileRecorder::IntersectClipRect(int left, int top, int right, int bottom) {
    m_impl->write(META_INTERSECTCLIPRECT, {bottom, right, top, left});
    return DeviceContext::IntersectClipRect(left, top, right, bottom);
}

int MetafileRecorder::ExcludeClipRect(int left, int top, int right, int bottom) {
    m_impl->write(META_EXCLUDECLIPRECT, {bottom, right, top, left});
    return DeviceContext::ExcludeClipRect(left, top, right, bottom);
}

// --- Drawing -------------------------------------------------------------------

Point MetafileRecorder::MoveTo(int x, int y) {
    m_impl->write(META_MOVETO, {y, x});
    return DeviceContext::MoveTo(x, y);
}

bool MetafileRecorder::LineTo(int x, int y) {
    m_impl->write(META_LINETO, {y, x});
    // Moves the current position to the end of the line, as a real LineTo would. Calling the base
    // class directly avoids an extra META_MOVETO record.
    DeviceContext::MoveTo(x, y);
    return true;
}

bool MetafileRecorder::Polyline(std::span<const Point> points) {
    // Checked before writing, so a refused call leaves the recording unchanged.
    if (points.empty() || points.size() > MaxCount)
        return false;
    m_impl->write(META_POLYLINE, Params({static_cast<int>(points.size())}).points(points));
    return true;
}

bool MetafileRecorder::Polygon(std::span<const Point> points) {
    if (points.empty() || points.size() > MaxCount)
        return false;
    m_impl->write(META_POLYGON, Params({static_cast<int>(points.size())}).points(points));
    return true;
}

bool MetafileRecorder::PolyPolygon(std::span<const std::vector<Point>> polygons) {
    if (polygons.empty() || polygons.size() > MaxCount)
        return false;
    // The layout is the number of polygons, then every point count, then every point, which is why
    // there are two loops. A triangle and a square give 2, 3, 4 and then seven points, 17 words in
    // all. Nothing is written until all counts have passed, so a refusal leaves no partial record.
    Params p({static_cast<int>(polygons.size())});
    for (const std::vector<Point>& polygon : polygons) {
        if (polygon.size() > MaxCount)
            return false;
        p.word(static_cast<int>(polygon.size()));
    }
    for (const std::vector<Point>& polygon : polygons)
        p.points(polygon);
    m_impl->write(META_POLYPOLYGON, p);
    return true;
}

// There is no surface here, so the shape calls only write their record and report success.
bool MetafileRecorder::Rectangle(int left, int top, int right, int bottom) {
    m_impl->write(META_RECTANGLE, {bottom, right, top, left});
    return true;
}

bool MetafileRecorder::RoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH) {
    m_impl->write(META_ROUNDRECT, {cornerH, cornerW, bottom, right, top, left});
    return true;
}

bool MetafileRecorder::Ellipse(int left, int top, int right, int bottom) {
    m_impl->write(META_ELLIPSE, {bottom, right, top, left});
    return true;
}

bool MetafileRecorder::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                           int yEnd) {
    m_impl->write(META_ARC, {yEnd, xEnd, yStart, xStart, bottom, right, top, left});
    return true;
}

bool MetafileRecorder::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                           int yEnd) {
    m_impl->write(META_PIE, {yEnd, xEnd, yStart, xStart, bottom, right, top, left});
    return true;
}

bool MetafileRecorder::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                             int yEnd) {
    m_impl->write(META_CHORD, {yEnd, xEnd, yStart, xStart, bottom, right, top, left});
    return true;
}

bool MetafileRecorder::SetPixel(int x, int y, COLORREF color) {
    // The colour comes first because it is the last argument. The temporary from colorParams lives
    // until write returns, so more words can be chained onto it.
    m_impl->write(META_SETPIXEL, colorParams(color).word(y).word(x));
    return true;
}

bool MetafileRecorder::PatBlt(int x, int y, int width, int height, std::uint32_t rop) {
    m_impl->write(META_PATBLT, Params().dword(rop).word(height).word(width).word(y).word(x));
    return true;
}

bool MetafileRecorder::ExtFloodFill(int x, int y, COLORREF color, int type) {
    m_impl->write(META_EXTFLOODFILL, Params({type}).dword(color).word(y).word(x));
    return true;
}

bool MetafileRecorder::TextOut(int x, int y, std::string_view text) {
    if (text.size() > MaxCount)
        return false;
    // The count is the true length in bytes, and the position follows the padded text. For "abc"
    // that is the word 3, four bytes of text, y and x: five words.
    m_impl->write(META_TEXTOUT, Params({static_cast<int>(text.size())}).text(text).word(y).word(x));
    return true;
}

bool MetafileRecorder::TextOutCharacters(int x, int y, std::string_view utf8, std::string_view bytes) {
    // The characters go into a comment escape directly before the text record they belong to. If
    // the comment would be too long, the text is recorded without it; if the text itself is too
    // long, the comment is left out too, so that it never stands without its text.
    const std::size_t size = sizeof wmf::TextCharactersSignature + utf8.size();
    if (size <= MaxCount && bytes.size() <= MaxCount) {
        // The length is passed explicitly because the signature is copied as raw bytes, whatever
        // zeros it may hold.
        std::string comment(wmf::TextCharactersSignature, sizeof wmf::TextCharactersSignature);
        comment += utf8;
        m_impl->write(META_ESCAPE, Params({wmf::MfComment, static_cast<int>(comment.size())}).text(comment));
    }
    return TextOut(x, y, bytes);
}

bool MetafileRecorder::ExtTextOut(int x, int y, int options, const Rect* rect, std::string_view text,
                                  std::span<const int> dx) {
    if (text.size() > MaxCount)
        return false;
    // The rectangle is in the record exactly when the options say it is used.
    if (!rect)
        options &= ~(ETO_OPAQUE | ETO_CLIPPED);
    // With no rectangle both flags are already cleared, so the test below also guards the use of
    // rect. The rectangle goes in left to right, top to bottom, not reversed like the arguments
    // before it.
    Params p({y, x, static_cast<int>(text.size()), options});
    if (options & (ETO_OPAQUE | ETO_CLIPPED))
        p.word(rect->left).word(rect->top).word(rect->right).word(rect->bottom);
    // The text is padded to a word, so the advances after it stay aligned. Too short a dx is
    // dropped altogether and surplus entries are ignored: for five bytes of text, three advances
    // write none and eight write the first five.
    p.text(text);
    // Readers expect one advance per character or none at all.
    if (!text.empty() && dx.size() >= text.size())
        for (std::size_t i = 0; i < text.size(); ++i)
            p.word(dx[i]);
    m_impl->write(META_EXTTEXTOUT, p);
    return true;
}

// --- Bitmaps -------------------------------------------------------------------

bool MetafileRecorder::BitBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc, int ySrc,
                              std::uint32_t rop) {
    // An unscaled copy is a stretch with equal source and target sizes, so both end up in the same
    // kind of record.
    return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

bool MetafileRecorder::StretchBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc,
                                  int ySrc, int srcWidth, int srcHeight, std::uint32_t rop) {
    // Decided before the source is looked at, so that a pattern-only operation such as PATCOPY
    // works even when no bitmap is selected there.
    if (!ropUsesSource(rop))
        return PatBlt(x, y, width, height, rop);
    const GdiObjectPtr& selected = source.state().bitmap;
    const Bitmap* bitmap = selected ? selected->bitmap() : nullptr;
    if (!bitmap || bitmap->image.isNull())
        return false;
    // Only the source rectangle goes into the record, so the DIB's own origin
    // conventions (bottom-up rows) never enter the source coordinates.
    Point a = source.LPtoDP({xSrc, ySrc});
    Point b = source.LPtoDP({xSrc + srcWidth, ySrc + srcHeight});
    // The source mapping may flip an axis, so the corners can arrive in either order. Corners (10,
    // 40) and (30, 20) give x 10, y 20, width 20 and height 20.
    QRect area(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    if (area.isEmpty())
        return false;
    // Parts of the area outside the image are filled in by QImage::copy, so the pixels always have
    // the size that the record states.
    QImage pixels = bitmap->image.copy(area);
    if (pixels.format() == QImage::Format_Mono || pixels.format() == QImage::Format_MonoLSB) {
        // A monochrome bitmap shows the target's text and background colours;
        // the record's colour table carries them, as every reader plays a
        // DIB's table and none knows what the recording context's were. It
        // goes in as 8 bits a pixel with those two colours: libwmf draws a
        // 1-bit DIB black whatever its table says.
        const QRgb dark = toQRgb(state().textColor), light = toQRgb(state().bkColor);
        QList<QRgb> table = pixels.colorTable();
        // Makes sure there are exactly two entries. A missing one counts as white and so takes the
        // background colour in the loop below.
        table.resize(2, qRgb(255, 255, 255));
        for (QRgb& entry : table)
            entry = qGray(entry) >= 128 ? light : dark;
        // The new colours must be on the image before the conversion, which matches pixels by
        // colour and not by index. Passing the same table keeps each pixel on its own entry.
        pixels.setColorTable(table);
        pixels = pixels.convertToFormat(QImage::Format_Indexed8, table);
    }
    Dib dib = Dib::FromImage(pixels);
    Params p;
    // The source size is that of the copied area in device pixels, not srcWidth and srcHeight,
    // which are logical units. Its origin is 0, 0 because the DIB holds nothing but that area.
    p.dword(rop).word(area.height()).word(area.width()).word(0).word(0);
    p.word(height).word(width).word(y).word(x);
    p.bytes(dib.packed());
    m_impl->write(META_DIBSTRETCHBLT, p);
    return true;
}

// Unlike StretchBlt, this stores the caller's whole DIB and passes the source rectangle on as
// given, without cropping or converting.
bool MetafileRecorder::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                                     int srcHeight, const Dib& dib, std::uint32_t rop) {
    Params p;
    // The word after the operation says that the DIB's colour table holds real colours rather than
    // palette indices. META_DIBSTRETCHBLT has no such word, so here the DIB starts after 11 words
    // instead of 10.
    p.dword(rop).word(wmf::DIB_RGB_COLORS).word(srcHeight).word(srcWidth).word(ySrc).word(xSrc);
    p.word(height).word(width).word(y).word(x);
    p.bytes(dib.packed());
    m_impl->write(META_STRETCHDIB, p);
    return true;
}

} // namespace gdi
