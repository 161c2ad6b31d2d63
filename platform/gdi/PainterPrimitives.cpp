// Lines and filled shapes of the painting back end, in GDI's geometry.
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PainterDeviceImpl.h"

#include <QtMath>
#include <cmath>

namespace gdi {

namespace {

// Device points are whole pixels, so the conversion adds no half-pixel offset; the box rectangles
// below rely on the same convention.
QPointF toQ(Point p) {
    return QPointF(p.x, p.y);
}

// A GDI bounding box in device pixels, normalised; right and bottom exclusive.
struct DeviceBox {
    int left, top, right, bottom;
    // For left 10 and right 20 this is 10 wide and covers columns 10 to 19, while outlineRect is 9
    // wide, so that a one-pixel pen on its right side lands in column 19 and not in 20.
    QRectF fillRect() const { return QRectF(left, top, right - left, bottom - top); }
    // The rectangle whose pixel centres the outline passes through.
    QRectF outlineRect() const { return QRectF(left, top, right - left - 1, bottom - top - 1); }
    QPointF centre() const { return QPointF((left + right) / 2.0, (top + bottom) / 2.0); }
};

enum class ArcFigure { Arc, Chord, Pie };

// The angles Qt's arcTo wants for GDI's radials: Qt measures an ellipse by
// its parametric angle, GDI by the direction of a ray from the centre.
struct ArcAngles {
    double start = 0;
    double sweep = 360;
};

// Scaling dy by rx and dx by ry equals dividing each by its own radius, which turns the ray's
// direction into the ellipse's parametric angle. In a 200 by 100 box a ray 50 right and 50 up of
// the centre gives atan2(5000, 2500), about 63.4 degrees instead of 45. A point on the centre
// itself gives 0.
double parametricAngle(const DeviceBox& box, QPointF through) {
    const QPointF c = box.centre();
    const double rx = std::max(0.5, (box.right - box.left) / 2.0);
    const double ry = std::max(0.5, (box.bottom - box.top) / 2.0);
    const double dx = through.x() - c.x();
    const double dy = c.y() - through.y(); // y grows downwards on the device
    return qRadiansToDegrees(std::atan2(rx * dy, ry * dx));
}

ArcAngles arcAngles(const DeviceBox& box, QPointF start, QPointF end) {
    ArcAngles a;
    a.start = parametricAngle(box, start);
    double sweep = parametricAngle(box, end) - a.start;
    // Both angles lie within -180 to 180, so the difference can be negative. A start at 90 and an
    // end at 0 give -90, which becomes 270: the long way round, counter-clockwise.
    while (sweep <= 0)
        sweep += 360; // counter-clockwise; equal radials make a whole ellipse
    a.sweep = sweep;
    return a;
}

QPainterPath arcPath(const QRectF& rect, const ArcAngles& a, ArcFigure figure, QPointF centre) {
    QPainterPath path;
    if (figure == ArcFigure::Pie) {
        // arcTo joins the current point to the start of the arc, so starting at the centre yields
        // the first radius, and closing the subpath yields the second.
        path.moveTo(centre);
        path.arcTo(rect, a.start, a.sweep);
        path.closeSubpath();
    } else {
        // Moving to the start of the arc first keeps arcTo from adding a line from the path's
        // origin. An Arc then stays open, while a Chord is closed by the straight line between its
        // ends.
        path.arcMoveTo(rect, a.start);
        path.arcTo(rect, a.start, a.sweep);
        if (figure == ArcFigure::Chord)
            path.closeSubpath();
    }
    return path;
}

// Small helpers that need the device's transform and state.
class PainterDeviceShapes {
public:
    explicit PainterDeviceShapes(PainterDevice& dc) : m_dc(dc) {}

    // The mapping can flip an axis, so the corners are ordered only after conversion. Device
    // corners (10, 80) and (60, 30) become left 10, top 30, right 60, bottom 80. Callers still
    // have to test for an empty box.
    DeviceBox box(int left, int top, int right, int bottom) const {
        const Point a = m_dc.LPtoDP({left, top});
        const Point b = m_dc.LPtoDP({right, bottom});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    // Builds the pen and brush from the state as it is at the time of the call. With nothing
    // selected, the stock black pen and white brush stand in. Open figures pass false and leave
    // the brush at its default.
    ShapeStyle style(bool filled) const {
        const GdiState& s = m_dc.state();
        ShapeStyle style;
        style.pen = toDevicePen(s.pen ? s.pen->pen() : GetStockObject(BLACK_PEN)->pen(), m_dc.scaleX());
        if (filled) {
            const LogBrush* brush = s.brush ? s.brush->brush() : GetStockObject(WHITE_BRUSH)->brush();
            // Stays empty unless the background mode is opaque, so the tile and the hatch agree on
            // whether the gaps are painted.
            std::optional<COLORREF> gaps;
            if (s.bkMode == OPAQUE)
                gaps = s.bkColor;
            style.brush = tileBrush(brushTile(*brush, s.textColor, s.bkColor, gaps));
            // The hatch is recorded in addition to the tile brush, and only for a hatch index in
            // the known range.
            if (brush->style == BS_HATCHED && brush->hatch >= HS_HORIZONTAL && brush->hatch <= HS_DIAGCROSS)
                style.hatch = HatchFill{brush->hatch, toQColor(brush->color),
                                        gaps ? std::optional<QColor>(toQColor(*gaps)) : std::nullopt};
        }
        return style;
    }

    QPainterPath polyline(std::span<const Point> points, bool closed) const {
        QPainterPath path;
        // The first point is read unconditionally below, so an empty span has to leave here.
        if (points.empty())
            return path;
        path.moveTo(toQ(m_dc.LPtoDP(points[0])));
        for (std::size_t i = 1; i < points.size(); ++i)
            path.lineTo(toQ(m_dc.LPtoDP(points[i])));
        if (closed)
            path.closeSubpath();
        return path;
    }

    // Every mode other than WINDING counts as alternate. The middle of a five-pointed star drawn
    // in one stroke stays empty under odd-even and is filled under winding.
    Qt::FillRule fillRule() const {
        return m_dc.state().polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    }

private:
    PainterDevice& m_dc;
};

} // namespace

bool PainterDevice::LineTo(int x, int y) {
    // Has to be read before the current position is overwritten below, or the line would have no
    // length.
    const Point from = LPtoDP(state().currentPosition);
    const Point to = LPtoDP({x, y});
    // The position is kept in logical units and moves even when no pixel is drawn.
    mutableState().currentPosition = {x, y};
    // The comparison is in device pixels, so different logical points that map to one pixel also
    // end here.
    if (from == to)
        return true; // GDI leaves out the last point, so nothing remains
    DeviceShape shape;
    shape.outline.moveTo(toQ(from));
    shape.outline.lineTo(toQ(to));
    m_impl->paintShape(state(), shape, PainterDeviceShapes(*this).style(false));
    return true;
}

bool PainterDevice::Polyline(std::span<const Point> points) {
    if (points.size() < 2)
        return false;
    PainterDeviceShapes shapes(*this);
    DeviceShape shape;
    shape.outline = shapes.polyline(points, false);
    m_impl->paintShape(state(), shape, shapes.style(false));
    return true;
}

bool PainterDevice::Polygon(std::span<const Point> points) {
    if (points.size() < 2)
        return false;
    PainterDeviceShapes shapes(*this);
    DeviceShape shape;
    shape.outline = shapes.polyline(points, true);
    // The fill is a copy of the closed outline, and the fill rule is set on that copy alone.
    shape.fill = shape.outline;
    shape.fill.setFillRule(shapes.fillRule());
    m_impl->paintShape(state(), shape, shapes.style(true));
    return true;
}

bool PainterDevice::PolyPolygon(std::span<const std::vector<Point>> polygons) {
    PainterDeviceShapes shapes(*this);
    DeviceShape shape;
    // All polygons go into one path so that the fill rule sees them together: a square inside
    // another leaves a hole under odd-even, which separate painting would fill. Polygons of fewer
    // than two points are skipped, and the call fails only if none remains.
    for (const auto& polygon : polygons)
        if (polygon.size() >= 2)
            shape.outline.addPath(shapes.polyline(polygon, true));
    if (shape.outline.isEmpty())
        return false;
    shape.fill = shape.outline;
    shape.fill.setFillRule(shapes.fillRule());
    m_impl->paintShape(state(), shape, shapes.style(true));
    return true;
}

bool PainterDevice::Rectangle(int left, int top, int right, int bottom) {
    PainterDeviceShapes shapes(*this);
    const DeviceBox b = shapes.box(left, top, right, bottom);
    // An empty box succeeds without drawing.
    if (b.right <= b.left || b.bottom <= b.top)
        return true;
    DeviceShape shape;
    shape.fill.addRect(b.fillRect());
    // The same area as the fill path, in whole pixels.
    shape.fillBox = QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
    // The frame lies inside the box: its right and bottom edge are excluded.
    const int r = std::max(b.left, b.right - 1), bt = std::max(b.top, b.bottom - 1);
    shape.outline.moveTo(b.left, b.top);
    shape.outline.lineTo(r, b.top);
    shape.outline.lineTo(r, bt);
    shape.outline.lineTo(b.left, bt);
    shape.outline.closeSubpath();
    m_impl->paintShape(state(), shape, shapes.style(true));
    return true;
}

bool PainterDevice::RoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH) {
    PainterDeviceShapes shapes(*this);
    const DeviceBox b = shapes.box(left, top, right, bottom);
    if (b.right <= b.left || b.bottom <= b.top)
        return true;
    // The corner arguments are the full width and height of the corner ellipse, hence the halving:
    // a width of 20 at scale 1.5 gives a radius of 15. The sign is ignored.
    const double rx = std::abs(cornerW) * scaleX() / 2.0, ry = std::abs(cornerH) * scaleY() / 2.0;
    DeviceShape shape;
    shape.fill.addRoundedRect(b.fillRect(), rx, ry);
    shape.outline.addRoundedRect(b.outlineRect(), rx, ry);
    m_impl->paintShape(state(), shape, shapes.style(true));
    return true;
}

bool PainterDevice::Ellipse(int left, int top, int right, int bottom) {
    PainterDeviceShapes shapes(*this);
    const DeviceBox b = shapes.box(left, top, right, bottom);
    if (b.right <= b.left || b.bottom <= b.top)
        return true;
    DeviceShape shape;
    shape.fill.addEllipse(b.fillRect());
    shape.outline.addEllipse(b.outlineRect());
    m_impl->paintShape(state(), shape, shapes.style(true));
    return true;
}

namespace {

// The shape of an arc, chord or pie; nothing for an empty box.
std::optional<DeviceShape> arcFigureShape(const PainterDevice& dc, ArcFigure figure, const DeviceBox& b,
                                          Point start, Point end) {
    if (b.right <= b.left || b.bottom <= b.top)
        return std::nullopt;
    // The angles come from the full box and serve both outline and fill, so the two begin and end
    // at the same parametric angles although their rectangles differ by a pixel.
    const ArcAngles angles = arcAngles(b, toQ(dc.LPtoDP(start)), toQ(dc.LPtoDP(end)));
    DeviceShape shape;
    const QRectF outlineRect = b.outlineRect();
    // The tip of a pie's outline uses the smaller rectangle's own centre: 4.5 for a box from 0 to
    // 10, where the fill uses 5.
    shape.outline = arcPath(outlineRect, angles, figure, outlineRect.center());
    // An Arc keeps an empty fill; its caller also asks for a style without a brush.
    if (figure != ArcFigure::Arc)
        shape.fill = arcPath(b.fillRect(), angles, figure, b.centre());
    return shape;
}

} // namespace

bool PainterDevice::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                        int yEnd) {
    PainterDeviceShapes shapes(*this);
    if (auto shape = arcFigureShape(*this, ArcFigure::Arc, shapes.box(left, top, right, bottom),
                                    {xStart, yStart}, {xEnd, yEnd}))
        m_impl->paintShape(state(), *shape, shapes.style(false));
    return true;
}

bool PainterDevice::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                        int yEnd) {
    PainterDeviceShapes shapes(*this);
    if (auto shape = arcFigureShape(*this, ArcFigure::Pie, shapes.box(left, top, right, bottom),
                                    {xStart, yStart}, {xEnd, yEnd}))
        m_impl->paintShape(state(), *shape, shapes.style(true));
    return true;
}

bool PainterDevice::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                          int yEnd) {
    PainterDeviceShapes shapes(*this);
    if (auto shape = arcFigureShape(*this, ArcFigure::Chord, shapes.box(left, top, right, bottom),
                                    {xStart, yStart}, {xEnd, yEnd}))
        m_impl->paintShape(state(), *shape, shapes.style(true));
    return true;
}

bool PainterDevice::SetPixel(int x, int y, COLORREF color) {
    const Point p = LPtoDP({x, y});
    // Clip and holes are tested by hand because the direct image write below bypasses the
    // painter's clipping.
    if (!m_impl->painter.isActive() || !m_impl->clipRect(state()).contains(p.x, p.y) ||
        m_impl->inClipHole(state(), QPoint(p.x, p.y)))
        return false;
    if (m_impl->exact()) {
        m_impl->image->setPixel(p.x, p.y, toQRgb(color));
    } else {
        m_impl->applyClip(state());
        m_impl->painter.fillRect(QRect(p.x, p.y, 1, 1), toQColor(color));
    }
    return true;
}

bool PainterDevice::ExtFloodFill(int x, int y, COLORREF color, int type) {
    const Point p = LPtoDP({x, y});
    return m_impl->floodFill(state(), QPoint(p.x, p.y), color, type);
}

bool PainterDevice::PatBlt(int x, int y, int width, int height, std::uint32_t rop) {
    const Point a = LPtoDP({x, y});
    const Point b = LPtoDP({x + width, y + height});
    // This QRect constructor takes an inclusive bottom-right corner, hence the -1: x 10 and width
    // 5 at scale 1 cover columns 10 to 14. Sorting the corners lets a negative width or height
    // extend left or up.
    const QRect area(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                     QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
    // There is no source image, so a null is passed. The result returned below tells only whether
    // the painter is active, not what the blit did.
    m_impl->blit(state(), area, nullptr, rop);
    return m_impl->painter.isActive();
}

} // namespace gdi
