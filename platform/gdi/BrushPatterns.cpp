/*
 * Turns GDI pens, brushes and colours into their Qt forms. A pen is scaled to device pixels and
 * becomes either a cosmetic or a wide geometric one. A brush goes through two steps: brushTile
 * makes an image of one repeat, from a colour, the hatch rows or a pattern bitmap, and tileBrush
 * wraps that image as a QBrush. A null image stands for "no brush" between the two.
 */
#include "platform/gdi/BrushPatterns.h"

#include "platform/gdi/Dib.h"

#include <cmath>

namespace gdi {

QRgb toQRgb(COLORREF color) {
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

QColor toQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

DevicePen toDevicePen(const LogPen* pen, double scale) {
    DevicePen result;
    if (!pen || pen->style == PS_NULL)
        return result;
    // The choice between thin and wide is made after rounding: a pen of width 1 stays cosmetic at
    // scale 1.4, but at 1.5 it rounds to 2 and becomes wide.
    const int width = static_cast<int>(std::lround(pen->width * scale));
    result.wide = width > 1;
    QPen q(toQColor(pen->color));
    if (result.wide) {
        q.setWidth(width);
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    } else {
        // Width 0 is Qt's cosmetic one-pixel pen; flat caps leave out a
        // line's last pixel, as GDI does.
        q.setWidth(0);
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        // GDI styles only one-pixel pens; wider ones are always solid.
        switch (pen->style) {
        case PS_DASH:
            // Qt counts dash lengths in pen widths and takes a cosmetic pen as one wide, so these
            // are pixels: 18 drawn, 6 left out.
            q.setDashPattern({18, 6});
            break;
        case PS_DOT:
            q.setDashPattern({3, 3});
            break;
        case PS_DASHDOT:
            q.setDashPattern({9, 6, 3, 6});
            break;
        case PS_DASHDOTDOT:
            q.setDashPattern({9, 3, 3, 3, 3, 3});
            break;
        default:
            break;
        }
    }
    result.pen = q;
    return result;
}

std::array<std::uint8_t, 8> hatchRows(int hatch) {
    switch (hatch) {
    case HS_HORIZONTAL:
        return {0xFF, 0, 0, 0, 0, 0, 0, 0};
    case HS_VERTICAL:
        return {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    case HS_FDIAGONAL:
        return {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    case HS_BDIAGONAL:
        return {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    case HS_CROSS:
        return {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    case HS_DIAGCROSS:
        return {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    default:
        // All rows are zero, so an unknown hatch shows nothing but its gap colour.
        return {};
    }
}

namespace {

QImage tileFromRows(const std::array<std::uint8_t, 8>& rows, QRgb set, QRgb clear) {
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 8; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        // Bit 7 is the leftmost pixel: row value 0x40 sets x = 1, since 0x40 >> 6 is 1.
        for (int x = 0; x < 8; ++x)
            line[x] = (rows[y] >> (7 - x)) & 1 ? set : clear;
    }
    return tile;
}

QImage patternTile(const Dib& pattern, COLORREF textColor, COLORREF bkColor) {
    QImage image = pattern.toImage();
    if (image.isNull())
        return {};
    // The colour table must be replaced before the conversion below, which resolves the indices
    // into pixels and leaves no table to change.
    if (pattern.isMonochrome()) {
        // Device-dependent meaning of a monochrome pattern: the colours of
        // the context, not the bitmap's colour table.
        image.setColorTable({toQRgb(textColor), toQRgb(bkColor)});
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage brushTile(const LogBrush& brush, COLORREF textColor, COLORREF bkColor,
                 std::optional<COLORREF> gapColor) {
    switch (brush.style) {
    case BS_SOLID: {
        QImage tile(1, 1, QImage::Format_ARGB32_Premultiplied);
        tile.setPixel(0, 0, toQRgb(brush.color));
        return tile;
    }
    case BS_HATCHED:
        // 0u is a fully transparent pixel; toQRgb gives alpha 255, so both values are already
        // valid premultiplied pixels.
        return tileFromRows(hatchRows(brush.hatch), toQRgb(brush.color), gapColor ? toQRgb(*gapColor) : 0u);
    case BS_PATTERN:
    case BS_DIBPATTERN:
        if (brush.pattern)
            return patternTile(*brush.pattern, textColor, bkColor);
        return {};
    default:
        return {};
    }
}

QBrush tileBrush(const QImage& tile) {
    if (tile.isNull())
        return Qt::NoBrush;
    // One pixel needs no texture; fromRgba keeps its alpha, which the plain QRgb constructor of
    // QColor would drop.
    if (tile.width() == 1 && tile.height() == 1)
        return QBrush(QColor::fromRgba(tile.pixel(0, 0)));
    return QBrush(tile);
}

} // namespace gdi
