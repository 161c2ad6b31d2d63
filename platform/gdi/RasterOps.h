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

std::uint32_t apply(TernaryCode code, std::uint32_t pattern, std::uint32_t source, std::uint32_t destination);

// Where this gives pixels to combine with a destination pixel: a tile
// repeated from the device origin (an 8 x 8 brush) or a single colour.
class PatternSource {
public:
    PatternSource() = default;
    explicit PatternSource(std::uint32_t color) : m_color(color) {}
    explicit PatternSource(QImage tile);
    std::uint32_t at(int x, int y) const;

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
// an image of area's size, already scaled.
void combineBlit(QImage& target, QRect area, const QImage* source, const PatternSource& pattern,
                 TernaryCode code, QRect clip);

} // namespace gdi::raster
