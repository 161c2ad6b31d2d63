#include "platform/gdi/RasterOps.h"

namespace gdi::raster {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

int positiveModulo(int value, int divisor) {
    const int m = value % divisor;
    return m < 0 ? m + divisor : m;
}

} // namespace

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
        for (int i = 0; i < 8; ++i)
            if ((code >> i) & 1)
                r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        break;
    }
    return (r & 0x00FFFFFFu) | kOpaque;
}

PatternSource::PatternSource(QImage tile) {
    if (!tile.isNull())
        m_tile = tile.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::uint32_t PatternSource::at(int x, int y) const {
    if (m_tile.isNull())
        return m_color;
    const auto* line =
        reinterpret_cast<const std::uint32_t*>(m_tile.constScanLine(positiveModulo(y, m_tile.height())));
    return line[positiveModulo(x, m_tile.width())];
}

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

void combineCoverage(QImage& target, QPoint origin, const QImage& coverage, TernaryCode code, QRect clip) {
    const QRect area = QRect(origin, coverage.size()) & target.rect() & clip;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(y));
        const auto* in = reinterpret_cast<const std::uint32_t*>(coverage.constScanLine(y - origin.y()));
        for (int x = area.left(); x <= area.right(); ++x) {
            const std::uint32_t pen = in[x - origin.x()];
            if (pen >> 24)
                out[x] = apply(code, pen, 0, out[x]);
        }
    }
}

void combineBlit(QImage& target, QRect area, const QImage* source, const PatternSource& pattern,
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

} // namespace gdi::raster
