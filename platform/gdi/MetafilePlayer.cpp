/*
 * Decodes metafile records and turns them into calls on a DeviceContext. PlayMetaFileRecords
 * checks the metafile, builds a Player that saves the target's state, and hands it the records in
 * file order; the Player reads their words through Params. Creation records fill a table of slots
 * and later records name objects by slot number, so a creation takes a slot even when its object
 * could not be made. finish must follow the last record, to restore the target and release what is
 * left in the table.
 */
#include "platform/gdi/MetafilePlayer.h"

#include "platform/gdi/CharacterSets.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/WmfRecords.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace gdi {

namespace {

// Records name objects with 16-bit words, so the table stops growing at 65535 slots, numbered 0 to
// 65534.
constexpr std::size_t MaxObjects = std::numeric_limits<std::uint16_t>::max();

// Bounds-checked view of one record's parameter words.
class Params {
public:
    // Only a reference is kept, so the record must outlive this view.
    explicit Params(const MetaRecord& record) : m_record(record) {}
    std::size_t words() const { return m_record.params.size() / 2; }
    // Callers ask this before they read, with the number of words they need and not the highest
    // index: reading word 3 needs has(4).
    bool has(std::size_t count) const { return words() >= count; }
    int s(std::size_t i) const { return m_record.sparam(i); }
    unsigned u(std::size_t i) const { return m_record.param(i); }
    // The low word comes first: SRCCOPY, 0x00CC0020, is stored as 0x0020 and then 0x00CC. Two
    // words are read, so the caller needs has(i + 2).
    std::uint32_t dword(std::size_t i) const { return u(i) | (static_cast<std::uint32_t>(u(i + 1)) << 16); }
    // The top byte is no part of the colour; in a palette entry it holds the flags.
    COLORREF color(std::size_t i) const { return dword(i) & 0x00FFFFFF; }
    // The bytes from word i to the end of the record.
    std::span<const std::uint8_t> bytesFrom(std::size_t i) const {
        // A start past the end would be undefined for subspan, so it gives an empty span instead;
        // a start exactly at the end is allowed and is empty too.
        return i * 2 <= m_record.params.size() ? m_record.params.subspan(i * 2)
                                               : std::span<const std::uint8_t>{};
    }
    // A record written without its bitmap has exactly the fixed words the
    // function number announces.
    bool withoutBitmap() const {
        // The high byte of the function number counts the fixed parameter words, while sizeWords
        // includes the header: META_DIBBITBLT is 0x0940, so it has no bitmap when its size is 9
        // words plus the header.
        return m_record.sizeWords == (m_record.function >> 8) + wmf::RecordHeaderWords;
    }

private:
    const MetaRecord& m_record;
};

// The caller must have checked that the record holds first + 2 * count words. Points are stored x
// before y, unlike the coordinates of most other records.
std::vector<Point> readPoints(const Params& p, std::size_t first, std::size_t count) {
    std::vector<Point> points(count);
    for (std::size_t i = 0; i < count; ++i)
        points[i] = {p.s(first + 2 * i), p.s(first + 2 * i + 1)};
    return points;
}

// Needs at least 9 words: five numbers, then eight single-byte fields. With fewer, the reads from
// b would run past its end and b.size() - 8 would wrap around.
LogFont readLogFont(const Params& p) {
    LogFont f;
    f.height = p.s(0);
    f.width = p.s(1);
    f.escapement = p.s(2);
    f.orientation = p.s(3);
    f.weight = p.s(4);
    std::span<const std::uint8_t> b = p.bytesFrom(5);
    f.italic = b[0];
    f.underline = b[1];
    f.strikeOut = b[2];
    f.charSet = b[3];
    f.outPrecision = b[4];
    f.clipPrecision = b[5];
    f.quality = b[6];
    f.pitchAndFamily = b[7];
    std::span<const std::uint8_t> face = b.subspan(8, std::min(b.size() - 8, wmf::FaceNameBytes));
    // The name ends at the first zero byte, or at the end of the field when it fills it completely
    // or the record is cut short.
    auto end = std::find(face.begin(), face.end(), std::uint8_t{0});
    f.faceName.assign(face.begin(), end);
    return f;
}

// A device-dependent monochrome bitmap as old pattern brushes carry it:
// BITMAP16 (type, width, height, widthBytes, planes, bitsPixel, a bits
// pointer), 18 reserved bytes, then the rows top-down.
std::optional<Dib> readMonoBitmap16(std::span<const std::uint8_t> b) {
    constexpr std::size_t BitsOffset = 32;
    if (b.size() < BitsOffset)
        return std::nullopt;
    int width = wmf::readWord(b.data() + 2);
    int height = wmf::readWord(b.data() + 4);
    std::size_t widthBytes = wmf::readWord(b.data() + 6);
    // The order of these tests matters: a positive width that fits in widthBytes * 8 bits means
    // widthBytes is at least 1, so the division after it cannot be by zero. Dividing the bytes
    // left, and not multiplying the height, also checks that every row is present.
    if (b[8] != 1 || b[9] != 1 || width <= 0 || height <= 0 ||
        widthBytes * 8 < static_cast<std::size_t>(width) ||
        (b.size() - BitsOffset) / widthBytes < static_cast<std::size_t>(height))
        return std::nullopt;
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Source rows are widthBytes apart but QImage pads its own rows differently, so rows are
    // copied one at a time and only for the bytes that carry pixels: a width of 10 copies 2 bytes.
    std::size_t rowBytes = static_cast<std::size_t>((width + 7) / 8);
    for (int y = 0; y < height; ++y)
        std::copy_n(b.data() + BitsOffset + static_cast<std::size_t>(y) * widthBytes, rowBytes,
                    image.scanLine(y));
    return Dib::FromImage(image);
}

// A region record's rectangles (logical units): the scans of a Region
// object, each a band [top, bottom) with pairs of left and right edges.
std::vector<Rect> readRegion(const Params& p) {
    std::vector<Rect> rects;
    if (!p.has(11))
        return rects;
    // The scans start after 11 fixed words, of which word 5 is the number of scans. Each scan is
    // an edge count, top, bottom, the edges and a closing word, so one with 2 edges takes 6 words.
    std::size_t at = 11;
    for (unsigned scan = 0; scan < p.u(5); ++scan) {
        if (!p.has(at + 3))
            break;
        const std::size_t edges = p.u(at);
        // A scan that runs past the record ends the reading, and the rectangles found so far are
        // kept.
        if (!p.has(at + 3 + edges + 1))
            break;
        const int top = p.s(at + 1), bottom = p.s(at + 2);
        // Edges are taken in pairs, left then right: 10, 20, 30, 40 gives the spans 10 to 20 and
        // 30 to 40. An odd edge at the end has no partner and is dropped.
        for (std::size_t pair = 0; pair + 1 < edges; pair += 2) {
            const Rect r{p.s(at + 3 + pair), top, p.s(at + 4 + pair), bottom};
            if (!r.isEmpty())
                rects.push_back(r);
        }
        at += 3 + edges + 1;
    }
    return rects;
}

// A packed DIB whose colour table holds 16-bit indices into the selected
// palette (DIB_PAL_COLORS), rewritten with the palette's colours.
std::optional<Dib> dibFromPalette(std::span<const std::uint8_t> packed,
                                  const std::vector<COLORREF>& palette) {
    if (packed.size() < 12)
        return std::nullopt;
    const std::uint32_t headerSize = wmf::readDword(packed.data());
    // A 12-byte header is the old core form, which keeps its bit count at offset 10 and has no
    // count of colours used; the longer forms have at least 40 bytes, so offsets 14 and 32 can be
    // read.
    const bool core = headerSize == 12;
    if (!core && (headerSize < 40 || packed.size() < headerSize))
        return std::nullopt;
    const unsigned bitCount = wmf::readWord(packed.data() + (core ? 10 : 14));
    // Up to 8 bits per pixel the table is full size unless the header states a count: 4 bits give
    // 16 entries, but a stated 10 gives 10. The cap of 256 keeps a huge stated count from
    // upsetting the size arithmetic below.
    std::size_t colours = bitCount <= 8 ? std::size_t{1} << bitCount : 0;
    if (!core && wmf::readDword(packed.data() + 32) != 0)
        colours = std::min<std::size_t>(wmf::readDword(packed.data() + 32), 256);
    if (packed.size() < headerSize + colours * 2)
        return std::nullopt;
    std::vector<std::uint8_t> rgb(packed.begin(), packed.begin() + headerSize);
    for (std::size_t i = 0; i < colours; ++i) {
        const unsigned index = wmf::readWord(packed.data() + headerSize + i * 2);
        // An index outside the palette becomes black, so with no palette selected the whole table
        // is black.
        const COLORREF c = index < palette.size() ? palette[index] : RGB(0, 0, 0);
        // A DIB table stores blue, green, red, with a fourth byte except after a core header. The
        // table therefore grows: 16 indices take 32 bytes and become 64, or 48 after a core
        // header.
        rgb.push_back(static_cast<std::uint8_t>(GetBValue(c)));
        rgb.push_back(static_cast<std::uint8_t>(GetGValue(c)));
        rgb.push_back(static_cast<std::uint8_t>(GetRValue(c)));
        if (!core)
            rgb.push_back(0);
    }
    // The pixels follow unchanged, since they index the colour table by position and each entry
    // has kept its place.
    rgb.insert(rgb.end(), packed.begin() + static_cast<std::ptrdiff_t>(headerSize + colours * 2),
               packed.end());
    return Dib::FromPacked(rgb);
}

class Player {
public:
    Player(DeviceContext& dc, const MetaHeader& header) : m_dc(dc) {
        // The header's object count is only the starting size; addSlot grows the table when a
        // metafile creates more than it announced.
        m_table.resize(std::min<std::size_t>(header.numObjects, MaxObjects));
        // This save comes before any record is played and is not counted in m_saveDepth, so the
        // metafile's own restores cannot reach it.
        m_baseLevel = m_dc.SaveDC();
    }

    // Puts the target back as it was and releases what the metafile left in
    // its table.
    void finish() {
        // Restoring to the level saved at the start also drops any saves the metafile left open.
        // It comes before the deletions so that the target has its own objects selected again when
        // those of the metafile go.
        m_dc.RestoreDC(m_baseLevel);
        for (Slot& slot : m_table)
            if (slot.object)
                m_dc.DeleteObject(slot.object);
        m_table.clear();
    }

    // Plays one record; false when it had no effect it should have had
    // (a kind we do not play, or one the target cannot do).
    bool play(const MetaRecord& record);
    // Leaves a drawing record out, keeping the position it leaves behind.
    void leaveOut(const MetaRecord& record) {
        m_characters.reset(); // they stood for this record's text
        if (const Params p(record); record.function == META_LINETO && p.has(2))
            m_dc.MoveTo(p.s(1), p.s(0));
    }

private:
    struct Slot {
        // A slot can be used and still have no object here: regions, palettes and objects that
        // could not be made are kept that way, which is why used is a separate flag.
        GdiObjectPtr object; // null for placeholders
        bool used = false;
        std::optional<std::vector<Rect>> region;      // CREATEREGION
        std::optional<std::vector<COLORREF>> palette; // CREATEPALETTE
    };

    void addObject(GdiObjectPtr object) { addSlot(Slot{std::move(object), true, {}, {}}); }
    void addSlot(Slot made) {
        // A new object takes the lowest free slot, as GDI does, because the file's later indices
        // count on it: with slots 0, 1 and 2 in use and 1 deleted, the next creation becomes 1 and
        // not 3.
        auto it = std::find_if(m_table.begin(), m_table.end(), [](const Slot& s) { return !s.used; });
        if (it == m_table.end()) {
            if (m_table.size() >= MaxObjects)
                return;
            it = m_table.insert(m_table.end(), Slot{});
        }
        *it = std::move(made);
    }
    // Null for a free slot, an index out of range or an object of another kind, so callers can use
    // it to ask what a slot holds.
    const std::vector<Rect>* region(unsigned index) const {
        const Slot* s = slot(index);
        return s && s->region ? &*s->region : nullptr;
    }
    GdiObjectPtr brush(unsigned index) const {
        const Slot* s = slot(index);
        return s && s->object && s->object->brush() ? s->object : nullptr;
    }
    const std::vector<COLORREF>& palette() const {
        static const std::vector<COLORREF> none;
        // The slot is looked up at each use, so once the selected palette is deleted the empty
        // list is returned, until a new palette takes the same slot.
        const Slot* s = slot(m_palette);
        return s && s->palette ? *s->palette : none;
    }
    // A DIB of a record by its colour usage.
    std::optional<Dib> dibOf(std::span<const std::uint8_t> packed, unsigned usage) const {
        if (usage == wmf::DIB_RGB_COLORS)
            return Dib::FromPacked(packed);
        if (usage == wmf::DIB_PAL_COLORS)
            return dibFromPalette(packed, palette());
        return std::nullopt;
    }
    // Paints a region's rectangles with a raster operation, with brush (or
    // the selected brush when null).
    bool paintRegion(const std::vector<Rect>& rects, const GdiObjectPtr& withBrush, std::uint32_t rop) {
        // A given brush is selected only for these fills and the earlier one is put back, so that
        // the records that follow still draw with the brush the metafile selected.
        GdiObjectPtr previous = withBrush ? m_dc.SelectObject(withBrush) : nullptr;
        for (const Rect& r : rects)
            m_dc.PatBlt(r.left, r.top, r.width(), r.height(), rop);
        if (previous)
            m_dc.SelectObject(previous);
        return true;
    }
    bool fillRegion(const Params& p);
    bool frameRegion(const Params& p);

    // The one check of indices taken from records: out of range and free both give null. The
    // pointer is into m_table, so it must not be kept across addSlot, which may move the slots.
    const Slot* slot(unsigned index) const {
        return index < m_table.size() && m_table[index].used ? &m_table[index] : nullptr;
    }

    void selectObject(unsigned index) {
        // Selecting a placeholder changes nothing, and the object selected before stays in use.
        if (const Slot* s = slot(index); s && s->object)
            m_dc.SelectObject(s->object);
    }

    void deleteObject(unsigned index) {
        if (!slot(index))
            return;
        if (m_table[index].object)
            m_dc.DeleteObject(m_table[index].object);
        // Clearing the whole slot drops its region or palette as well and marks it free, so the
        // next creation can take this number.
        m_table[index] = {};
    }

    void restoreDC(int saved) {
        // Levels are counted inside the metafile; a restore past the
        // metafile's own saves would unwind the caller's state and is ignored.
        int pops = saved < 0 ? -saved : m_saveDepth - saved + 1;
        if (saved == 0 || pops < 1 || pops > m_saveDepth)
            return;
        // The depth changes only when the target did restore, so that the two counts stay in step.
        // The call is relative because absolute levels of the target include saves made before
        // playback.
        if (m_dc.RestoreDC(-pops))
            m_saveDepth -= pops;
    }

    void textOut(const Params& p);
    void extTextOut(const Params& p);
    void polyPolygon(const Params& p);
    // A blit whose source is a DIB: the rectangle (xSrc, ySrc, wSrc, hSrc)
    // is top-down, as in the bitmap of a memory context.
    void dibBlit(std::span<const std::uint8_t> packed, int x, int y, int w, int h, int xSrc, int ySrc,
                 int wSrc, int hSrc, std::uint32_t rop);

    // The characters our comment gave for the text output that follows it.
    void textCharacters(const Params& p);
    // Set by textCharacters and used up by the next textOut. Other records except escapes clear
    // it, so it cannot reach a text output further on.
    std::optional<std::string> m_characters;

    DeviceContext& m_dc;
    std::vector<Slot> m_table;
    int m_baseLevel = 0;
    int m_saveDepth = 0;
    // The starting value lies beyond any possible slot, so palette() finds nothing until
    // META_SELECTPALETTE has been played.
    unsigned m_palette = std::numeric_limits<unsigned>::max(); // slot of the selected palette
};

// Writers disagree on the order of the two indices; the objects themselves
// say which is the region and which the brush.
bool Player::fillRegion(const Params& p) {
    if (!p.has(2))
        return false;
    // Tries the region in word 1 with the brush in word 0, then the reverse. Both must fit before
    // anything is painted; if neither order does, the record counts as not played.
    for (auto [r, b] : {std::pair{1u, 0u}, std::pair{0u, 1u}})
        if (const std::vector<Rect>* rects = region(p.u(r)); rects && brush(p.u(b)))
            return paintRegion(*rects, brush(p.u(b)), PATCOPY);
    return false;
}

// The band along the inside of the region's edge, width by height thick.
bool Player::frameRegion(const Params& p) {
    if (!p.has(4))
        return false;
    const std::vector<Rect>* rects = nullptr;
    GdiObjectPtr frameBrush;
    int width = 0, height = 0;
    // The indices may come last or first, and the thickness is read from the other two words,
    // height before width in both cases.
    if (rects = region(p.u(3)), frameBrush = brush(p.u(2)); rects && frameBrush) {
        width = p.s(1), height = p.s(0);
    } else if (rects = region(p.u(0)), frameBrush = brush(p.u(1)); rects && frameBrush) {
        width = p.s(3), height = p.s(2);
    } else {
        return false;
    }
    QRegion whole;
    for (const Rect& r : *rects)
        whole += QRect(r.left, r.top, r.width(), r.height());
    // A negative thickness means the same as a positive one, and the shifts below go both ways in
    // any case.
    width = std::abs(width), height = std::abs(height);
    // A point is inside when it stays in the region after a shift by the thickness to each of the
    // four sides; the rest is the frame. For a 10 by 10 square with width 2 and height 1, inner
    // runs from 2 to 8 across and from 1 to 9 down.
    const QRegion inner = whole & whole.translated(width, 0) & whole.translated(-width, 0) &
                          whole.translated(0, height) & whole.translated(0, -height);
    std::vector<Rect> frame;
    // QRect's right and bottom are the last pixels included, while Rect ends one past them, hence
    // the + 1.
    for (const QRect& r : whole - inner)
        frame.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    return paintRegion(frame, frameBrush, PATCOPY);
}

void Player::textOut(const Params& p) {
    if (!p.has(1))
        return;
    std::size_t count = p.u(0);
    // The string is padded to whole words and y and x come after it: 5 bytes take words 1 to 3, so
    // y is word 4 and x is word 5.
    std::size_t stringWords = (count + 1) / 2;
    if (!p.has(1 + stringWords + 2))
        return;
    std::span<const std::uint8_t> s = p.bytesFrom(1).first(count);
    const std::string_view bytes(reinterpret_cast<const char*>(s.data()), s.size());
    const int x = p.s(1 + stringWords + 1);
    const int y = p.s(1 + stringWords);
    // The characters stand in only for the bytes they were recorded with.
    const std::optional<std::string> characters = std::exchange(m_characters, std::nullopt);
    // The characters are converted to the current text charset and must give exactly the recorded
    // bytes; if the text or the charset was changed since, the bytes alone are drawn.
    if (characters && NearestFormOf(*characters, m_dc.GetTextCharset()) == bytes)
        m_dc.TextOutCharacters(x, y, *characters, bytes);
    else
        m_dc.TextOut(x, y, bytes);
}

void Player::textCharacters(const Params& p) {
    const std::size_t signature = sizeof wmf::TextCharactersSignature;
    if (!p.has(2) || p.u(0) != wmf::MfComment)
        return;
    const std::size_t count = p.u(1);
    const std::span<const std::uint8_t> data = p.bytesFrom(2);
    // Testing count against the signature length first keeps both the comparison and the
    // subtraction below within bounds. Comments of other programs fail here and leave m_characters
    // as it was.
    if (count < signature || count > data.size() ||
        !std::equal(data.begin(), data.begin() + signature, wmf::TextCharactersSignature))
        return;
    m_characters = std::string(reinterpret_cast<const char*>(data.data()) + signature, count - signature);
}

void Player::extTextOut(const Params& p) {
    if (!p.has(4))
        return;
    int y = p.s(0), x = p.s(1);
    std::size_t count = p.u(2);
    int options = static_cast<int>(p.u(3));
    std::size_t stringWords = (count + 1) / 2;
    // The rectangle is present when the options use it; some writers store it
    // anyway, which only the record's length reveals.
    bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    if (!hasRect) {
        // For 5 bytes, 3 words of text, a record with a rectangle has 11 words, or 16 with
        // spacing, and one without has 7 or 12. For 4 bytes, 10 words fit both a rectangle without
        // spacing and spacing without a rectangle; the last test decides for the spacing.
        std::size_t withRect = 8 + stringWords, withoutRect = 4 + stringWords;
        hasRect =
            (p.words() == withRect || p.words() == withRect + count) && p.words() != withoutRect + count;
    }
    std::size_t textAt = hasRect ? 8 : 4;
    if (!p.has(textAt + stringWords))
        return;
    Rect rect;
    if (hasRect)
        rect = {p.s(4), p.s(5), p.s(6), p.s(7)};
    std::span<const std::uint8_t> s = p.bytesFrom(textAt).first(count);
    std::vector<int> dx;
    std::size_t dxAt = textAt + stringWords;
    // Spacing is optional, one word per byte of text. If the record does not hold all of it, dx
    // stays empty and none of it is used.
    if (count > 0 && p.has(dxAt + count))
        for (std::size_t i = 0; i < count; ++i)
            dx.push_back(p.s(dxAt + i));
    m_dc.ExtTextOut(x, y, options, hasRect ? &rect : nullptr,
                    std::string_view(reinterpret_cast<const char*>(s.data()), s.size()), dx);
}

void Player::polyPolygon(const Params& p) {
    if (!p.has(1))
        return;
    std::size_t n = p.u(0);
    if (n == 0 || !p.has(1 + n))
        return;
    // The counts of all polygons come first and then all their points, so the sum is checked
    // against the record once, before any point is read. One count too large drops the whole
    // record.
    std::size_t total = 0;
    for (std::size_t i = 0; i < n; ++i)
        total += p.u(1 + i);
    if (!p.has(1 + n + 2 * total))
        return;
    std::vector<std::vector<Point>> polygons(n);
    std::size_t at = 1 + n;
    for (std::size_t i = 0; i < n; ++i) {
        polygons[i] = readPoints(p, at, p.u(1 + i));
        // Each point takes two words, so at moves on to the first point of the next polygon.
        at += 2 * polygons[i].size();
    }
    m_dc.PolyPolygon(polygons);
}

void Player::dibBlit(std::span<const std::uint8_t> packed, int x, int y, int w, int h, int xSrc, int ySrc,
                     int wSrc, int hSrc, std::uint32_t rop) {
    std::optional<Dib> dib = Dib::FromPacked(packed);
    if (!dib || wSrc <= 0 || hSrc <= 0)
        return;
    // A source that is only part of the bitmap is cut out first, so that the call below can use
    // the whole of what is left from 0, 0. QImage's copy keeps the requested size even where it
    // reaches past the edge, so the scale does not change.
    if (xSrc != 0 || ySrc != 0 || wSrc != dib->width() || hSrc != dib->height()) {
        QImage part = dib->toImage().copy(QRect(xSrc, ySrc, wSrc, hSrc));
        if (part.isNull())
            return;
        dib = Dib::FromImage(part);
    }
    // A DIB carries its colours, a 1-bit one too: its table is what shows.
    m_dc.StretchDIBits(x, y, w, h, 0, 0, wSrc, hSrc, *dib, rop);
}

bool Player::play(const MetaRecord& record) {
    Params p(record);
    bool played = true;
    // Text characters belong to the text output right after their comment. Escapes are let through
    // as well, so another comment in between does not lose them.
    if (record.function != META_TEXTOUT && record.function != META_ESCAPE)
        m_characters.reset();
    switch (record.function) {
    // Mapping
    case META_SETMAPMODE:
        if (p.has(1))
            m_dc.SetMapMode(p.s(0));
        break;
    case META_SETWINDOWORG:
        // Parameters are stored last argument first, so y is word 0 and x is word 1. The cases
        // below follow the same order: a rectangle's left, top, right and bottom are words 3, 2, 1
        // and 0.
        if (p.has(2))
            m_dc.SetWindowOrg(p.s(1), p.s(0));
        break;
    case META_SETWINDOWEXT:
        if (p.has(2))
            m_dc.SetWindowExt(p.s(1), p.s(0));
        break;
    case META_SETVIEWPORTORG:
        if (p.has(2))
            m_dc.SetViewportOrg(p.s(1), p.s(0));
        break;
    case META_SETVIEWPORTEXT:
        if (p.has(2))
            m_dc.SetViewportExt(p.s(1), p.s(0));
        break;
    case META_OFFSETWINDOWORG:
        if (p.has(2))
            m_dc.OffsetWindowOrg(p.s(1), p.s(0));
        break;
    case META_OFFSETVIEWPORTORG:
        if (p.has(2))
            m_dc.OffsetViewportOrg(p.s(1), p.s(0));
        break;
    case META_SCALEWINDOWEXT:
        if (p.has(4))
            m_dc.ScaleWindowExt(p.s(3), p.s(2), p.s(1), p.s(0));
        break;
    case META_SCALEVIEWPORTEXT:
        if (p.has(4))
            m_dc.ScaleViewportExt(p.s(3), p.s(2), p.s(1), p.s(0));
        break;

    // Attributes
    case META_SETTEXTCOLOR:
        if (p.has(2))
            m_dc.SetTextColor(p.color(0));
        break;
    case META_SETBKCOLOR:
        if (p.has(2))
            m_dc.SetBkColor(p.color(0));
        break;
    case META_SETBKMODE:
        if (p.has(1))
            m_dc.SetBkMode(p.s(0));
        break;
    case META_SETROP2:
        if (p.has(1))
            m_dc.SetROP2(p.s(0));
        break;
    case META_SETSTRETCHBLTMODE:
        if (p.has(1))
            m_dc.SetStretchBltMode(p.s(0));
        break;
    case META_SETPOLYFILLMODE:
        if (p.has(1))
            m_dc.SetPolyFillMode(p.s(0));
        break;
    case META_SETTEXTALIGN:
        if (p.has(1))
            m_dc.SetTextAlign(static_cast<int>(p.u(0)));
        break;
    case META_SETTEXTCHAREXTRA:
        if (p.has(1))
            m_dc.SetTextCharacterExtra(p.s(0));
        break;
    case META_SETTEXTJUSTIFICATION:
        if (p.has(2))
            m_dc.SetTextJustification(p.s(1), p.s(0));
        break;

    // State
    case META_SAVEDC:
        m_dc.SaveDC();
        // Counts the metafile's own saves, which restoreDC uses as its limit.
        ++m_saveDepth;
        break;
    case META_RESTOREDC:
        if (p.has(1))
            restoreDC(p.s(0));
        break;
    case META_INTERSECTCLIPRECT:
        if (p.has(4))
            m_dc.IntersectClipRect(p.s(3), p.s(2), p.s(1), p.s(0));
        break;
    case META_EXCLUDECLIPRECT:
        if (p.has(4))
            m_dc.ExcludeClipRect(p.s(3), p.s(2), p.s(1), p.s(0));
        break;

    // Objects
    case META_CREATEPENINDIRECT:
        // The width takes two words, x and y, of which only x is used; that is why the colour
        // starts at word 3. A short record still takes a slot.
        if (p.has(5))
            addObject(CreatePen(p.s(0), p.s(1), p.color(3)));
        else
            addObject(nullptr);
        break;
    case META_CREATEBRUSHINDIRECT:
        if (!p.has(4)) {
            addObject(nullptr);
        } else if (int style = p.s(0); style == BS_HATCHED) {
            addObject(CreateHatchBrush(p.s(3), p.color(1)));
        } else {
            // Pattern styles need a bitmap this record cannot carry.
            LogBrush brush{style == BS_NULL ? BS_NULL : BS_SOLID, p.color(1), HS_HORIZONTAL, nullptr};
            addObject(CreateBrushIndirect(brush));
        }
        break;
    case META_DIBCREATEPATTERNBRUSH: {
        // Word 0 is the style and word 1 the colour usage; the packed DIB starts at word 2.
        // Palette indices are turned into colours now, with the palette selected at this point, so
        // a later change does not affect the brush.
        std::optional<Dib> dib = p.has(2) ? dibOf(p.bytesFrom(2), p.u(1)) : std::nullopt;
        if (!dib) {
            addObject(nullptr);
            played = false;
            break;
        }
        LogBrush brush{p.s(0) == BS_PATTERN ? BS_PATTERN : BS_DIBPATTERN, RGB(0, 0, 0), HS_HORIZONTAL,
                       std::make_shared<const Dib>(std::move(*dib))};
        addObject(CreateBrushIndirect(brush));
        break;
    }
    case META_CREATEPATTERNBRUSH: {
        std::optional<Dib> dib = readMonoBitmap16(p.bytesFrom(0));
        addObject(dib ? CreatePatternBrush(std::make_shared<const Dib>(std::move(*dib))) : nullptr);
        break;
    }
    case META_CREATEFONTINDIRECT:
        addObject(p.has(9) ? CreateFontIndirect(readLogFont(p)) : nullptr);
        break;
    case META_CREATEPALETTE: {
        // Version, count, then PALETTEENTRY red, green, blue, flags.
        Slot made{nullptr, true, {}, std::vector<COLORREF>{}};
        // The count is not relied on alone: entries are read only while the record holds both of
        // their words, so a cut record gives a shorter palette.
        for (std::size_t i = 0; p.has(2) && i < p.u(1) && p.has(2 + 2 * i + 2); ++i)
            made.palette->push_back(p.color(2 + 2 * i));
        addSlot(std::move(made));
        break;
    }
    case META_CREATEREGION:
        addSlot(Slot{nullptr, true, readRegion(p), {}});
        break;
    // Objects we do not use still take their slot, so later indices stay right.
    case META_CREATEBRUSH:
    case META_CREATEBITMAP:
    case META_CREATEBITMAPINDIRECT:
        addObject(nullptr);
        played = false;
        break;
    case META_SELECTOBJECT:
        // Selecting a region would make it the clip, which is not played.
        if (p.has(1) && region(p.u(0)))
            played = false;
        else if (p.has(1))
            selectObject(p.u(0));
        break;
    case META_SELECTPALETTE:
        if (p.has(1))
            m_palette = p.u(0);
        break;
    // Palette realisation and font mapping have no effect on our targets.
    case META_REALIZEPALETTE:
    case META_SETMAPPERFLAGS:
    case META_SETRELABS:
        break;
    case META_ESCAPE:
        // A comment is played by reading it (ours may carry the characters of
        // the text output that follows); other escapes talk to drivers.
        played = p.has(1) && p.u(0) == wmf::MfComment;
        textCharacters(p);
        break;

    // Regions
    case META_FILLREGION:
        played = fillRegion(p);
        break;
    case META_PAINTREGION:
    case META_INVERTREGION:
        // The null brush makes paintRegion fill with the selected one; inverting uses no brush at
        // all.
        if (const std::vector<Rect>* rects = p.has(1) ? region(p.u(0)) : nullptr)
            paintRegion(*rects, nullptr, record.function == META_PAINTREGION ? PATCOPY : DSTINVERT);
        else
            played = false;
        break;
    case META_FRAMEREGION:
        played = frameRegion(p);
        break;
    case META_FLOODFILL:
        // The target's answer counts here: one that cannot flood fill returns false, and the
        // record is listed as skipped.
        played = p.has(4) && m_dc.ExtFloodFill(p.s(3), p.s(2), p.color(0), FLOODFILLBORDER);
        break;
    case META_EXTFLOODFILL:
        played = p.has(5) && m_dc.ExtFloodFill(p.s(4), p.s(3), p.color(1), p.s(0));
        break;
    case META_DELETEOBJECT:
        if (p.has(1))
            deleteObject(p.u(0));
        break;

    // Drawing
    case META_MOVETO:
        if (p.has(2))
            m_dc.MoveTo(p.s(1), p.s(0));
        break;
    case META_LINETO:
        if (p.has(2))
            m_dc.LineTo(p.s(1), p.s(0));
        break;
    case META_POLYLINE:
    case META_POLYGON:
        // The point count is checked against the record's length before readPoints allocates or
        // reads anything, so a count that is too large draws nothing.
        if (p.has(1) && p.has(1 + 2 * std::size_t{p.u(0)})) {
            std::vector<Point> points = readPoints(p, 1, p.u(0));
            if (record.function == META_POLYLINE)
                m_dc.Polyline(points);
            else
                m_dc.Polygon(points);
        }
        break;
    case META_POLYPOLYGON:
        polyPolygon(p);
        break;
    case META_RECTANGLE:
        if (p.has(4))
            m_dc.Rectangle(p.s(3), p.s(2), p.s(1), p.s(0));
        break;
    case META_ELLIPSE:
        if (p.has(4))
            m_dc.Ellipse(p.s(3), p.s(2), p.s(1), p.s(0));
        break;
    case META_ROUNDRECT:
        if (p.has(6))
            m_dc.RoundRect(p.s(5), p.s(4), p.s(3), p.s(2), p.s(1), p.s(0));
        break;
    case META_ARC:
    case META_PIE:
    case META_CHORD:
        if (p.has(8)) {
            // The three calls take the same eight coordinates, so only the member function to call
            // is chosen.
            auto draw = record.function == META_ARC   ? &DeviceContext::Arc
                        : record.function == META_PIE ? &DeviceContext::Pie
                                                      : &DeviceContext::Chord;
            (m_dc.*draw)(p.s(7), p.s(6), p.s(5), p.s(4), p.s(3), p.s(2), p.s(1), p.s(0));
        }
        break;
    case META_SETPIXEL:
        if (p.has(4))
            m_dc.SetPixel(p.s(3), p.s(2), p.color(0));
        break;
    case META_PATBLT:
        if (p.has(6))
            m_dc.PatBlt(p.s(5), p.s(4), p.s(3), p.s(2), p.dword(0));
        break;
    case META_TEXTOUT:
        textOut(p);
        break;
    case META_EXTTEXTOUT:
        extTextOut(p);
        break;

    // Bitmaps
    case META_BITBLT:
    case META_DIBBITBLT:
        // Without a bitmap the record is a pattern operation with a reserved word.
        if (p.withoutBitmap() && p.has(9))
            m_dc.PatBlt(p.s(8), p.s(7), p.s(6), p.s(5), p.dword(0));
        else if (record.function == META_DIBBITBLT && p.has(8))
            dibBlit(p.bytesFrom(8), p.s(7), p.s(6), p.s(5), p.s(4), p.s(3), p.s(2), p.s(5), p.s(4),
                    p.dword(0));
        break;
    case META_STRETCHBLT:
    case META_DIBSTRETCHBLT:
        if (p.withoutBitmap() && p.has(11))
            m_dc.PatBlt(p.s(10), p.s(9), p.s(8), p.s(7), p.dword(0));
        else if (record.function == META_DIBSTRETCHBLT && p.has(10))
            dibBlit(p.bytesFrom(10), p.s(9), p.s(8), p.s(7), p.s(6), p.s(5), p.s(4), p.s(3), p.s(2),
                    p.dword(0));
        break;
    case META_STRETCHDIB:
        // Word 2 is the colour usage. A DIB that cannot be read, or a usage that is not known,
        // counts as not played.
        if (std::optional<Dib> dib = p.has(11) ? dibOf(p.bytesFrom(11), p.u(2)) : std::nullopt)
            m_dc.StretchDIBits(p.s(10), p.s(9), p.s(8), p.s(7), p.s(6), p.s(5), p.s(4), p.s(3), *dib,
                               p.dword(0));
        else
            played = false;
        break;
    case META_SETDIBTODEV:
        if (std::optional<Dib> dib = p.has(9) ? dibOf(p.bytesFrom(9), p.u(0)) : std::nullopt)
            m_dc.StretchDIBits(p.s(8), p.s(7), p.s(6), p.s(5), p.s(4), p.s(3), p.s(6), p.s(5), *dib, SRCCOPY);
        else
            played = false;
        break;

    // Clip regions, palette animation and the rest are not played.
    default:
        played = false;
        break;
    }
    return played;
}

} // namespace

bool PlayMetaFile(DeviceContext& dc, const Metafile& metafile, PlaybackReport* report) {
    return PlayMetaFileRecords(dc, metafile, nullptr, report);
}

bool PlayMetaFileRecords(DeviceContext& dc, const Metafile& metafile,
                         const std::function<bool(std::size_t)>& keep, PlaybackReport* report) {
    // Checked before the Player is made, so the target is untouched when false is returned.
    if (!metafile.isValid())
        return false;
    Player player(dc, metafile.header());
    const std::vector<MetaRecord> records = metafile.records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const MetaRecord& record = records[i];
        // Without keep every record is played. A record left out on request is not counted in the
        // report, which lists only those that were tried and failed.
        if (keep && !keep(i))
            player.leaveOut(record);
        else if (!player.play(record) && report)
            ++report->skipped[record.function];
    }
    player.finish();
    return true;
}

std::string PlaybackReport::describe() const {
    std::string text;
    // The map is ordered by function number, so the names come in that order and not in the order
    // of the file.
    for (const auto& [function, count] : skipped) {
        if (!text.empty())
            text += ", ";
        text += MetaFunctionName(function);
        if (count > 1)
            text += " x" + std::to_string(count);
    }
    return text;
}

// False means either that the metafile is invalid or that visit stopped early; the caller cannot
// tell which from the result.
bool EnumMetaFile(const Metafile& metafile, const std::function<bool(const MetaRecord&)>& visit) {
    if (!metafile.isValid())
        return false;
    for (const MetaRecord& record : metafile.records())
        if (!visit(record))
            return false;
    return true;
}

std::string MetaFunctionName(std::uint16_t function) {
    switch (function) {
// Turns each entry of the function list into a case that returns its name as text, so a function
// added to the list is named here without further work.
#define TESSERA_WMF_NAME_CASE(name, value)                                                                   \
    case value:                                                                                              \
        return #name;
        TESSERA_WMF_FUNCTIONS(TESSERA_WMF_NAME_CASE)
#undef TESSERA_WMF_NAME_CASE
    }
    char buffer[24];
    // Four hexadecimal digits hold any 16-bit number, so the text is 17 characters and its end
    // mark and fits the buffer: 0x0ABC gives META_UNKNOWN_0ABC.
    std::snprintf(buffer, sizeof buffer, "META_UNKNOWN_%04X", function);
    return buffer;
}

} // namespace gdi
