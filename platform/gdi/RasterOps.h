// Raster operations applied exactly to 32-bit pixels.
//
// Both kinds of GDI mix are handled as ternary codes: the truth-table byte
// of a blit ROP (bits 16..23 of SRCCOPY and friends), where bit
// (P << 2 | S << 1 | D) gives the result for pattern, source and destination
// bits, and the sixteen SetROP2 mixes, which are ternary codes that ignore
// the source. Pixels are 0xAARRGGBB; only the colour bits are combined and
// the result is always opaque.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

namespace gdi::raster {

using TernaryCode = std::uint8_t;

constexpr TernaryCode ternaryCode(std::uint32_t rop) {
    return static_cast<TernaryCode>((rop >> 16) & 0xFF);
}
// The ternary code that does what SetROP2(mix) does with the pen as pattern.
TernaryCode ternaryFromRop2(int rop2);

constexpr bool usesPattern(TernaryCode c) {
    return ((c >> 4) ^ c) & 0x0F;
}
constexpr bool usesSource(TernaryCode c) {
    return ((c >> 2) ^ c) & 0x33;
}
constexpr bool usesDestination(TernaryCode c) {
    return ((c >> 1) ^ c) & 0x55;
}

std::uint32_t apply(TernaryCode code, std::uint32_t pattern, std::uint32_t source, std::uint32_t destination);

// Where this gives pixels to combine with a destination pixel: a tile
// repeated from the device origin (an 8 x 8 brush) or a single colour.
class PatternSource {
public:
    PatternSource() = default;
    explicit PatternSource(std::uint32_t color) : m_color(color) {}
    explicit PatternSource(QImage tile);
    std::uint32_t at(int x, int y) const;
    bool solid() const { return m_tile.isNull(); }
    std::uint32_t color() const { return m_color; }
    // The pattern's pixels x0 .. x0 + count - 1 of row y.
    void row(int x0, int y, int count, std::uint32_t* out) const;

private:
    std::uint32_t m_color = 0xFF000000;
    QImage m_tile; // Format_ARGB32_Premultiplied, repeated; null = m_color
};

// True when the image's pixels can be combined here (32 bits per pixel).
bool isExactTarget(const QImage& image);

// Combines every covered pixel of coverage (alpha != 0), placed at origin on
// target, as the pattern operand: the per-pixel form of a drawing under ROP2.
void combineCoverage(QImage& target, QPoint origin, const QImage& coverage, TernaryCode code, QRect clip);

// target(area) = code(pattern, source, target) where source (if not null) is
// an image of area's size, already scaled. Works a row at a time: a mix
// that ignores the destination (a page fill, BLACKNESS, PATCOPY, SRCCOPY)
// writes whole rows, the common mixes have loops of their own.
void combineBlit(QImage& target, QRect area, const QImage* source, const PatternSource& pattern,
                 TernaryCode code, QRect clip);

// The same, applying the mix pixel by pixel: what the row form must match.
void combineBlitPerPixel(QImage& target, QRect area, const QImage* source, const PatternSource& pattern,
                         TernaryCode code, QRect clip);

// Paints a tile (alpha 0 or 255 in every pixel, repeated from the device
// origin) over the area, as Qt's source-over fill would: opaque pixels
// replace the destination, transparent ones leave it. False, with nothing
// painted, when the tile has other alphas or the target is not exact.
bool fillWithTile(QImage& target, QRect area, const QImage& tile);

} // namespace gdi::raster
