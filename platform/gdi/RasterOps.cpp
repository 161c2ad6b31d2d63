/*
 * Combines 32-bit pixels bitwise under Windows raster operation codes: pattern, source and
 * destination go in, and an opaque pixel comes out. The blit routines first clip the destination
 * area to the target image, then work a scan line at a time, with a PatternSource supplying a
 * solid colour or a tile repeated from the target's origin. The fast row paths and the per-pixel
 * path are meant to agree, so the operations in apply and the row lambdas have to change together.
 * Scan lines are read as 32-bit words without a format check, except in fillWithTile, so callers
 * have to pass 32-bit images.
 */
#include "platform/gdi/RasterOps.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gdi::raster {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// The remainder in 0 to divisor - 1 for a positive divisor. In C++ -1 % 8 is -1, which this turns
// into 7, so coordinates left of or above the origin still index inside a tile.
int positiveModulo(int value, int divisor) {
    const int m = value % divisor;
    return m < 0 ? m + divisor : m;
}

// out[0 .. period) is written; the rest up to count repeats it, copied from
// what is already written, twice as much each time.
void repeatPeriod(std::uint32_t* out, int period, int count) {
    // Each copy is no longer than what is already written, so memcpy's ranges never overlap. With
    // period 3 and count 10 the copies are 3, then 4 pixels. The period must be positive, or the
    // loop would not advance.
    for (int done = period; done < count;) {
        const int length = std::min(done, count - done);
        std::memcpy(out + done, out, static_cast<std::size_t>(length) * sizeof(std::uint32_t));
        done += length;
    }
}

// count pixels of one colour: a byte fill when the colour's bytes are all
// alike (white, and black without alpha), else whole copies.
void fillRow(std::uint32_t* out, int count, std::uint32_t value) {
    if (count <= 0)
        return;
    // Multiplying the low byte by 0x01010101 repeats it in all four bytes: 0xFFFFFFFF passes,
    // while opaque black, 0xFF000000, does not and takes the copying path.
    if (value == (value & 0xFFu) * 0x01010101u) {
        std::memset(out, static_cast<int>(value & 0xFFu),
                    static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    out[0] = value;
    repeatPeriod(out, 1, count);
}

} // namespace

// Widens a two-operand code to the eight-entry table indexed by (P << 2 | S << 1 | D). S is left
// out of the lookup, so both of its values get the same bit and the result doesn't depend on the
// source. For example, rop2 7 gives table 0110, which sets bits 1, 3, 4 and 6: 0x5A, P ^ D.
TernaryCode ternaryFromRop2(int rop2) {
    // A ROP2 code minus one is a 4-bit truth table indexed by (P << 1 | D).
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0x0F;
    TernaryCode code = 0;
    for (int i = 0; i < 8; ++i) {
        const int p = (i >> 2) & 1, d = i & 1;
        if ((table >> (p * 2 + d)) & 1)
            code = static_cast<TernaryCode>(code | (1 << i));
    }
    return code;
}

// Evaluates the code on 32 bit positions at once. The named cases are shortcuts for what the
// default loop would compute.
std::uint32_t apply(TernaryCode code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t r;
    switch (code) {
    case 0x00:
        r = 0;
        break; // BLACKNESS
    case 0xFF:
        r = ~0u;
        break; // WHITENESS
    case 0xCC:
        r = s;
        break; // SRCCOPY
    case 0x88:
        r = s & d;
        break; // SRCAND
    case 0xEE:
        r = s | d;
        break; // SRCPAINT
    case 0x66:
        r = s ^ d;
        break; // SRCINVERT
    case 0x33:
        r = ~s;
        break; // NOTSRCCOPY
    case 0xF0:
        r = p;
        break; // PATCOPY
    case 0x5A:
        r = p ^ d;
        break; // PATINVERT
    case 0x55:
        r = ~d;
        break; // DSTINVERT
    case 0xAA:
        r = d;
        break;
    default:
        r = 0;
        // Each set bit of the code adds the positions where P, S and D spell its index. For 0x88,
        // bits 3 and 7 give (~p & s & d) | (p & s & d), which is s & d.
        for (int i = 0; i < 8; ++i)
            if ((code >> i) & 1)
                r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        break;
    }
    // The bitwise result's alpha has no meaning as opacity (BLACKNESS would leave 0), so it is
    // replaced with full opacity.
    return (r & 0x00FFFFFFu) | kOpaque;
}

// A null tile leaves m_tile null, and at and row then use m_color. Converting once here lets them
// read scan lines as 32-bit words.
PatternSource::PatternSource(QImage tile) {
    if (!tile.isNull())
        m_tile = tile.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// x and y are target coordinates, so the tile's phase is fixed to the target's origin and
// adjoining fills line up.
std::uint32_t PatternSource::at(int x, int y) const {
    if (m_tile.isNull())
        return m_color;
    const auto* line =
        reinterpret_cast<const std::uint32_t*>(m_tile.constScanLine(positiveModulo(y, m_tile.height())));
    return line[positiveModulo(x, m_tile.width())];
}

// Accepts the formats whose pixels are 32-bit ARGB words. An opaque pixel has the same bits in
// each of them, premultiplied or not.
bool isExactTarget(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

// The coverage image's pixels act as the pattern operand, with the source taken as 0.
void combineCoverage(QImage& target, QPoint origin, const QImage& coverage, TernaryCode code, QRect clip) {
    const QRect area = QRect(origin, coverage.size()) & target.rect() & clip;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(y));
        const auto* in = reinterpret_cast<const std::uint32_t*>(coverage.constScanLine(y - origin.y()));
        for (int x = area.left(); x <= area.right(); ++x) {
            const std::uint32_t pen = in[x - origin.x()];
            // Alpha only selects pixels: any nonzero value applies the pen colour in full, without
            // blending.
            if (pen >> 24)
                out[x] = apply(code, pen, 0, out[x]);
        }
    }
}

// Must give the same pixels as calling at for x0, x0 + 1 and so on. With a tile 4 wide, x0 -1 and
// count 10, column is 3: one pixel finishes the tile's row, four start the next period, and
// repeatPeriod adds the last five.
void PatternSource::row(int x0, int y, int count, std::uint32_t* out) const {
    if (m_tile.isNull()) {
        fillRow(out, count, m_color);
        return;
    }
    const auto* line =
        reinterpret_cast<const std::uint32_t*>(m_tile.constScanLine(positiveModulo(y, m_tile.height())));
    const int width = m_tile.width();
    const int column = positiveModulo(x0, width);
    // The rest of the tile's row, then whole periods copied from what is
    // already written, twice as much each time.
    const int first = std::min(count, width - column);
    std::copy_n(line + column, first, out);
    if (first == count)
        return;
    // This run starts at tile column 0, so repeating it from out + first keeps the phase.
    std::copy_n(line, std::min(width, count - first), out + first);
    repeatPeriod(out + first, width, count - first);
}

namespace {

// Applies op(pattern, source, destination) to every visible pixel, a row at
// a time, with the pattern's row fetched once per row.
template <class Op>
void combineRows(QImage& target, QRect visible, QRect area, const QImage* source,
                 const PatternSource& pattern, Op op) {
    const int count = visible.width();
    // Stays empty for a solid pattern, which is also how the loop below knows to use the one
    // colour. visible must not be empty.
    std::vector<std::uint32_t> patternRow(pattern.solid() ? 0 : count);
    const std::uint32_t solid = pattern.color();
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(y)) + visible.left();
        // Source pixel (0, 0) belongs at area's top left corner, so offsets count from area and
        // not from visible. Clipping then drops source pixels instead of shifting the picture.
        const auto* in = source
                             ? reinterpret_cast<const std::uint32_t*>(source->constScanLine(y - area.top())) +
                                   (visible.left() - area.left())
                             : nullptr;
        if (!patternRow.empty())
            pattern.row(visible.left(), y, count, patternRow.data());
        const std::uint32_t* p = patternRow.empty() ? nullptr : patternRow.data();
        for (int i = 0; i < count; ++i)
            out[i] = (op(p ? p[i] : solid, in ? in[i] : 0u, out[i]) & 0x00FFFFFFu) | kOpaque;
    }
}

} // namespace

void combineBlit(QImage& target, QRect area, const QImage* source, const PatternSource& pattern,
                 TernaryCode code, QRect clip) {
    const QRect visible = area & target.rect() & clip;
    if (visible.isEmpty())
        return;
    // With neither source nor destination in play, the zeros passed to apply can't affect the
    // result, and one evaluation serves the whole rectangle.
    if (!usesSource(code) && !usesDestination(code) && (pattern.solid() || !usesPattern(code))) {
        // One colour for every pixel: the white page, BLACKNESS, a solid PATCOPY.
        const std::uint32_t value = apply(code, pattern.color(), 0, 0);
        for (int y = visible.top(); y <= visible.bottom(); ++y)
            fillRow(reinterpret_cast<std::uint32_t*>(target.scanLine(y)) + visible.left(), visible.width(),
                    value);
        return;
    }
    using U = std::uint32_t;
    // Choosing the operation here, once per blit, keeps the switch out of the pixel loop for the
    // common codes; other codes go through apply for each pixel.
    switch (code) {
    case 0xF0: // PATCOPY
        return combineRows(target, visible, area, source, pattern, [](U p, U, U) { return p; });
    case 0xCC: // SRCCOPY
        return combineRows(target, visible, area, source, pattern, [](U, U s, U) { return s; });
    case 0x88: // SRCAND
        return combineRows(target, visible, area, source, pattern, [](U, U s, U d) { return s & d; });
    case 0xEE: // SRCPAINT
        return combineRows(target, visible, area, source, pattern, [](U, U s, U d) { return s | d; });
    case 0x66: // SRCINVERT
        return combineRows(target, visible, area, source, pattern, [](U, U s, U d) { return s ^ d; });
    case 0x33: // NOTSRCCOPY
        return combineRows(target, visible, area, source, pattern, [](U, U s, U) { return ~s; });
    case 0x5A: // PATINVERT
        return combineRows(target, visible, area, source, pattern, [](U p, U, U d) { return p ^ d; });
    case 0x55: // DSTINVERT
        return combineRows(target, visible, area, source, pattern, [](U, U, U d) { return ~d; });
    case 0xAA: // the destination as it is
        return combineRows(target, visible, area, source, pattern, [](U, U, U d) { return d; });
    default:
        return combineRows(target, visible, area, source, pattern,
                           [code](U p, U s, U d) { return apply(code, p, s, d); });
    }
}

// The plain route to combineBlit's result, calling apply and PatternSource::at for each pixel. An
// empty intersection has its bottom above its top, so the loop doesn't run.
void combineBlitPerPixel(QImage& target, QRect area, const QImage* source, const PatternSource& pattern,
                         TernaryCode code, QRect clip) {
    const QRect visible = area & target.rect() & clip;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(y));
        const auto* in =
            source ? reinterpret_cast<const std::uint32_t*>(source->constScanLine(y - area.top())) : nullptr;
        for (int x = visible.left(); x <= visible.right(); ++x)
            out[x] = apply(code, pattern.at(x, y), in ? in[x - area.left()] : 0, out[x]);
    }
}

// Fills area by copying the tile's opaque pixels and skipping its clear ones. False means the
// caller has to draw it another way; the checks come before the first write, so the target is then
// untouched.
bool fillWithTile(QImage& target, QRect area, const QImage& tile) {
    if (!isExactTarget(target) || tile.isNull() || tile.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    bool anyClear = false;
    for (int y = 0; y < tile.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(tile.constScanLine(y));
        for (int x = 0; x < tile.width(); ++x) {
            const std::uint32_t alpha = line[x] >> 24;
            // Partial alpha would need blending with the target, which a copy can't do.
            if (alpha != 0 && alpha != 0xFF)
                return false;
            anyClear = anyClear || alpha == 0;
        }
    }
    const QRect visible = area & target.rect();
    // Nothing is visible, so the fill counts as done.
    if (visible.isEmpty())
        return true;
    const int width = tile.width(), height = tile.height();
    const int count = visible.width();
    if (width == 1 && height == 1) {
        const std::uint32_t value = *reinterpret_cast<const std::uint32_t*>(tile.constScanLine(0));
        // The tile's only pixel is clear, so there is nothing to draw.
        if (anyClear)
            return true;
        for (int y = visible.top(); y <= visible.bottom(); ++y)
            fillRow(reinterpret_cast<std::uint32_t*>(target.scanLine(y)) + visible.left(), count, value);
        return true;
    }
    const PatternSource pattern{QImage(tile)};
    // An opaque tile is written straight into the target. With clear pixels the row is built here
    // first, since the target's own pixels must survive under them.
    std::vector<std::uint32_t> row(anyClear ? count : 0);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(y)) + visible.left();
        if (!anyClear) {
            pattern.row(visible.left(), y, count, out);
            continue;
        }
        pattern.row(visible.left(), y, count, row.data());
        // A select rather than a branch: the compiler does it a vector at a time.
        for (int i = 0; i < count; ++i)
            out[i] = (row[i] >> 24) != 0 ? row[i] : out[i];
    }
    return true;
}

} // namespace gdi::raster
