// Tiled fills for vector formats that cannot repeat a tile (SVG): the hatch
// lines and pattern pixels become plain filled geometry, cut to the shape,
// so the page shows the same fill as on an image.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <optional>

namespace gdi {

struct HatchFill {
    int style = 0; // HS_HORIZONTAL .. HS_DIAGCROSS
    QColor color;
    std::optional<QColor> gap; // opaque background between the lines
};

// Whether the painter's target repeats tiles itself.
bool paintsTiles(const QPainter& painter);

// The hatch's lines, one pixel wide on the device grid that image tiles use.
void fillHatchAsLines(QPainter& painter, const QPainterPath& shape, const HatchFill& hatch);

// An 8 x 8 (or any) tile repeated from the device origin, as runs of pixels
// per colour; transparent pixels stay unpainted.
void fillTileAsGeometry(QPainter& painter, const QPainterPath& shape, const QImage& tile);

} // namespace gdi
