#include "platform/gdi/VectorFills.h"

#include "platform/gdi/GdiTypes.h"

#include <QPaintEngine>
#include <QPolygonF>
#include <cmath>
#include <map>

namespace gdi {

namespace {

// The shape's bounds widened to whole tiles of the device grid.
QRect tileAlignedBounds(const QPainterPath& shape, int tile) {
    const QRect box = shape.boundingRect().toAlignedRect();
    auto down = [tile](int v) { return static_cast<int>(std::floor(static_cast<double>(v) / tile)) * tile; };
    const int left = down(box.left()), top = down(box.top());
    const int right = down(box.right()) + tile, bottom = down(box.bottom()) + tile;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void fillCut(QPainter& painter, const QPainterPath& shape, QPainterPath geometry, const QColor& color) {
    if (geometry.isEmpty())
        return;
    geometry.setFillRule(Qt::WindingFill);
    const QPainterPath cut = shape.intersected(geometry);
    if (!cut.isEmpty())
        painter.fillPath(cut, color);
}

// A band one pixel wide through the centres of the pixels x = slope * y + offset.
void addDiagonal(QPainterPath& path, const QRect& box, double slope, double offset) {
    const double top = box.top(), bottom = box.bottom() + 1.0;
    auto x = [&](double y) { return slope * y + offset; };
    path.addPolygon(
        QPolygonF({QPointF(x(top) - 0.5, top), QPointF(x(top) + 0.5, top), QPointF(x(bottom) + 0.5, bottom),
                   QPointF(x(bottom) - 0.5, bottom), QPointF(x(top) - 0.5, top)}));
    path.closeSubpath();
}

} // namespace

bool paintsTiles(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return !engine || engine->type() != QPaintEngine::SVG;
}

void fillHatchAsLines(QPainter& painter, const QPainterPath& shape, const HatchFill& hatch) {
    if (shape.isEmpty())
        return;
    if (hatch.gap)
        painter.fillPath(shape, *hatch.gap);
    const QRect box = tileAlignedBounds(shape, 8);
    const bool horizontal = hatch.style == HS_HORIZONTAL || hatch.style == HS_CROSS;
    const bool vertical = hatch.style == HS_VERTICAL || hatch.style == HS_CROSS;
    const bool forward = hatch.style == HS_FDIAGONAL || hatch.style == HS_DIAGCROSS;
    const bool backward = hatch.style == HS_BDIAGONAL || hatch.style == HS_DIAGCROSS;
    QPainterPath lines;
    // Image tiles put the lines on rows and columns that are multiples of 8,
    // the forward diagonal where x - y and the backward one where x + y + 1
    // is a multiple of 8; the bands below cover those pixels.
    if (horizontal)
        for (int y = box.top(); y <= box.bottom(); y += 8)
            lines.addRect(QRectF(box.left(), y, box.width(), 1));
    if (vertical)
        for (int x = box.left(); x <= box.right(); x += 8)
            lines.addRect(QRectF(x, box.top(), 1, box.height()));
    // Centre lines x = y + c and x = c - y, c a multiple of 8 (the corners of
    // the bounds are multiples of 8 and one less).
    if (forward)
        for (int c = box.left() - box.bottom() - 9; c <= box.right() - box.top() + 9; c += 8)
            addDiagonal(lines, box, 1.0, c);
    if (backward)
        for (int c = box.left() + box.top() - 8; c <= box.right() + box.bottom() + 17; c += 8)
            addDiagonal(lines, box, -1.0, c);
    fillCut(painter, shape, lines, hatch.color);
}

void fillTileAsGeometry(QPainter& painter, const QPainterPath& shape, const QImage& texture) {
    if (shape.isEmpty() || texture.isNull())
        return;
    const QImage tile = texture.convertToFormat(QImage::Format_ARGB32);
    const int tw = tile.width(), th = tile.height();
    const QRect box = tileAlignedBounds(shape, std::max(tw, th));
    // Runs of one colour within each tile row, repeated over the bounds; a
    // run that fills the whole tile row becomes one run across the bounds.
    std::map<QRgb, QPainterPath> byColour;
    for (int ty = 0; ty < th; ++ty) {
        const auto* row = reinterpret_cast<const QRgb*>(tile.constScanLine(ty));
        for (int start = 0; start < tw;) {
            int end = start + 1;
            while (end < tw && row[end] == row[start])
                ++end;
            const QRgb colour = row[start];
            if (qAlpha(colour) != 0) {
                QPainterPath& path = byColour[colour];
                for (int y = box.top() + ty; y <= box.bottom(); y += th) {
                    if (start == 0 && end == tw)
                        path.addRect(QRectF(box.left(), y, box.width(), 1));
                    else
                        for (int x = box.left() + start; x <= box.right(); x += tw)
                            path.addRect(QRectF(x, y, end - start, 1));
                }
            }
            start = end;
        }
    }
    for (auto& [colour, path] : byColour)
        fillCut(painter, shape, path, QColor::fromRgba(colour));
}

} // namespace gdi
