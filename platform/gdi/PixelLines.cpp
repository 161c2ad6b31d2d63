#include "platform/gdi/PixelLines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace gdi {

namespace {

// The pixels of one Bresenham segment in closed form. The major axis moves
// one pixel a step; after i steps the minor axis has moved
// floor((2 * minor * i + major) / (2 * major)) pixels, which is exactly what
// the incremental error term gives (ties step the minor axis). Products are
// taken in 128 bits so that any pair of int coordinates is exact.
class LineSteps {
public:
    LineSteps(QPoint from, QPoint to) : m_from(from) {
        const long long dx = static_cast<long long>(to.x()) - from.x();
        const long long dy = static_cast<long long>(to.y()) - from.y();
        m_xMajor = std::llabs(dx) >= std::llabs(dy);
        m_major = m_xMajor ? std::llabs(dx) : std::llabs(dy);
        m_minor = m_xMajor ? std::llabs(dy) : std::llabs(dx);
        m_majorSign = (m_xMajor ? dx : dy) < 0 ? -1 : 1;
        m_minorSign = (m_xMajor ? dy : dx) < 0 ? -1 : 1;
    }

    long long count() const { return m_major; }

    // The walk from one step to the next: the closed form once, where it
    // starts, then the error term, which gives the same pixels one
    // addition a step.
    class Cursor {
    public:
        int x() const { return static_cast<int>(m_xMajor ? m_majorAt : m_minorAt); }
        int y() const { return static_cast<int>(m_xMajor ? m_minorAt : m_majorAt); }

        void advance() {
            m_majorAt += m_majorSign;
            // Below 2 * major before, and minor <= major: one carry at most.
            m_remainder += m_twiceMinor;
            if (m_remainder >= m_twiceMajor) {
                m_remainder -= m_twiceMajor;
                m_minorAt += m_minorSign;
            }
        }

    private:
        friend class LineSteps;
        bool m_xMajor = true;
        long long m_majorAt = 0, m_minorAt = 0;
        long long m_remainder = 0, m_twiceMinor = 0, m_twiceMajor = 0;
        int m_majorSign = 1, m_minorSign = 1;
    };

    // The cursor at step i (0 <= i < count()).
    Cursor cursorAt(long long i) const {
        Cursor cursor;
        cursor.m_xMajor = m_xMajor;
        cursor.m_majorSign = m_majorSign;
        cursor.m_minorSign = m_minorSign;
        cursor.m_twiceMinor = 2 * m_minor;
        cursor.m_twiceMajor = 2 * m_major;
        const __int128 numerator = static_cast<__int128>(2) * m_minor * i + m_major;
        cursor.m_majorAt = majorStart() + m_majorSign * i;
        cursor.m_minorAt =
            minorStart() + m_minorSign * static_cast<long long>(numerator / cursor.m_twiceMajor);
        cursor.m_remainder = static_cast<long long>(numerator % cursor.m_twiceMajor);
        return cursor;
    }

    // The steps [first, last) whose pixels can lie in clip.
    std::pair<long long, long long> visibleSteps(const QRect& clip) const {
        if (clip.isEmpty() || m_major == 0)
            return {0, 0};
        const long long majorLow = m_xMajor ? clip.left() : clip.top();
        const long long majorHigh = m_xMajor ? clip.right() : clip.bottom();
        const long long minorLow = m_xMajor ? clip.top() : clip.left();
        const long long minorHigh = m_xMajor ? clip.bottom() : clip.right();
        auto [first, last] = stepsWithin(majorStart(), m_majorSign, majorLow, majorHigh);
        // The minor offset grows with the step, so the steps whose minor
        // coordinate is inside the clip form one run: find its ends.
        const long long offsetLow = m_minorSign > 0 ? minorLow - minorStart() : minorStart() - minorHigh;
        const long long offsetHigh = m_minorSign > 0 ? minorHigh - minorStart() : minorStart() - minorLow;
        first = std::max(first, firstStepWithOffsetAtLeast(offsetLow));
        last = std::min(last, firstStepWithOffsetAtLeast(offsetHigh + 1));
        return {first, std::max(first, last)};
    }

private:
    long long majorStart() const { return m_xMajor ? m_from.x() : m_from.y(); }
    long long minorStart() const { return m_xMajor ? m_from.y() : m_from.x(); }

    long long minorOffset(long long i) const {
        const __int128 numerator = static_cast<__int128>(2) * m_minor * i + m_major;
        return static_cast<long long>(numerator / (static_cast<__int128>(2) * m_major));
    }

    // Steps in [0, count) whose coordinate start + sign * i lies in [low, high].
    std::pair<long long, long long> stepsWithin(long long start, int sign, long long low,
                                                long long high) const {
        long long first = sign > 0 ? low - start : start - high;
        long long last = (sign > 0 ? high - start : start - low) + 1;
        first = std::clamp(first, 0LL, m_major);
        last = std::clamp(last, 0LL, m_major);
        return {first, std::max(first, last)};
    }

    // The smallest step in [0, count] whose minor offset is at least offset.
    long long firstStepWithOffsetAtLeast(long long offset) const {
        long long low = 0, high = m_major;
        while (low < high) {
            const long long middle = low + (high - low) / 2;
            if (minorOffset(middle) >= offset)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }

    QPoint m_from;
    bool m_xMajor = true;
    long long m_major = 0, m_minor = 0;
    int m_majorSign = 1, m_minorSign = 1;
};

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

    // Bresenham from start towards end, leaving out the end point. The
    // steps are counted from the line's start so that dashes stay in phase,
    // but only the steps whose pixels fall in the clip are walked: the cost
    // is bounded by the target, however far the ends lie outside it.
    void segment(QPoint from, QPoint to) {
        const LineSteps line(from, to);
        const auto [first, last] = line.visibleSteps(m_clip);
        if (first < last) {
            LineSteps::Cursor cursor = line.cursorAt(first);
            for (long long i = first; i < last; ++i, cursor.advance())
                plot(cursor.x(), cursor.y(), m_step + i);
        }
        m_step += line.count();
    }

private:
    void plot(int x, int y, long long step) {
        const std::optional<QRgb> color =
            m_period == 0 ? std::optional<QRgb>(m_style.color) : colorAtStep(step);
        if (!color || x < m_clip.left() || x > m_clip.right() || y < m_clip.top() || y > m_clip.bottom())
            return;
        if (!m_bits) { // detached once, and only when a pixel is drawn
            m_bits = m_target.bits();
            m_stride = m_target.bytesPerLine();
        }
        reinterpret_cast<QRgb*>(m_bits + static_cast<qsizetype>(y - m_origin.y()) *
                                             m_stride)[x - m_origin.x()] = *color;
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
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
};

// Device coordinates beyond what an int holds (or not numbers at all) are
// pinned inside its range before rounding.
int pixelCoordinate(qreal v) {
    constexpr qreal limit = 1 << 30;
    if (!(v == v))
        return 0;
    return static_cast<int>(std::lround(std::clamp(v, -limit, limit)));
}

QPoint pixelOf(const QPainterPath::Element& e) {
    return QPoint(pixelCoordinate(e.x), pixelCoordinate(e.y));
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
