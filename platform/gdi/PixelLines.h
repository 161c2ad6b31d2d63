// One-pixel lines drawn pixel by pixel on 32-bit images, by GDI's rules:
// a segment covers its start point but not its end point, in the direction
// it is drawn, and a styled pen's dashes run on from one segment to the
// next, with gaps in the background colour when the mode is opaque.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <optional>

namespace gdi {

struct PixelLineStyle {
    QRgb color = 0xFF000000;
    QList<qreal> dashes;          // pen widths on, off, on, ...; empty = solid
    std::optional<QRgb> gapColor; // none: gaps leave the target untouched
};

// True when the path has only straight segments (no curves).
bool isStraightPath(const QPainterPath& path);

// Plots the path's segments; origin is the device point that the target's
// pixel (0, 0) stands for, clip is in device pixels.
void plotStraightPath(QImage& target, QPoint origin, const QPainterPath& path, const PixelLineStyle& style,
                      QRect clip);

} // namespace gdi
