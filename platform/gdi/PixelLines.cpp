#include "platform/gdi/PixelLines.h"

#include <cmath>
#include <cstdlib>

namespace gdi {

namespace {

class Plotter {
public:
    Plotter(QImage& target, QPoint origin, const PixelLineStyle& style, QRect clip)
        : m_target(target), m_origin(origin), m_style(style),
          m_clip(clip & target.rect().translated(origin)) {
        for (qreal d : style.dashes)
            m_dashes.push_back(std::max(1, static_cast<int>(std::lround(d))));
        for (int d : m_dashes)
            m_period += d;
    }

    // Bresenham from start towards end, leaving out the end point.
    void segment(QPoint from, QPoint to) {
        int x = from.x(), y = from.y();
        const int dx = std::abs(to.x() - x), sx = x < to.x() ? 1 : -1;
        const int dy = -std::abs(to.y() - y), sy = y < to.y() ? 1 : -1;
        int error = dx + dy;
        while (x != to.x() || y != to.y()) {
            plot(x, y);
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

private:
    void plot(int x, int y) {
        const std::optional<QRgb> color = colorAtStep(m_step++);
        if (!color || !m_clip.contains(x, y))
            return;
        reinterpret_cast<QRgb*>(m_target.scanLine(y - m_origin.y()))[x - m_origin.x()] = *color;
    }

    std::optional<QRgb> colorAtStep(long long step) const {
        if (m_period == 0)
            return m_style.color;
        int within = static_cast<int>(step % m_period);
        for (std::size_t i = 0; i < m_dashes.size(); ++i) {
            if (within < m_dashes[i])
                return i % 2 == 0 ? std::optional<QRgb>(m_style.color) : m_style.gapColor;
            within -= m_dashes[i];
        }
        return m_style.color;
    }

    QImage& m_target;
    QPoint m_origin;
    const PixelLineStyle& m_style;
    QRect m_clip;
    std::vector<int> m_dashes;
    int m_period = 0;
    long long m_step = 0;
};

QPoint pixelOf(const QPainterPath::Element& e) {
    return QPoint(static_cast<int>(std::lround(e.x)), static_cast<int>(std::lround(e.y)));
}

} // namespace

bool isStraightPath(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto type = path.elementAt(i).type;
        if (type != QPainterPath::MoveToElement && type != QPainterPath::LineToElement)
            return false;
    }
    return true;
}

void plotStraightPath(QImage& target, QPoint origin, const QPainterPath& path, const PixelLineStyle& style,
                      QRect clip) {
    Plotter plotter(target, origin, style, clip);
    QPoint current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        const QPoint point = pixelOf(e);
        if (e.type == QPainterPath::LineToElement)
            plotter.segment(current, point);
        current = point;
    }
}

} // namespace gdi
