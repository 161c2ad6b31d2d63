// The pixel-by-pixel line plotter: clipping must not move a single pixel or
// a dash, and lines whose ends lie far outside the target cost no more than
// the target's own pixels.
#include "platform/gdi/PixelLines.h"

#include <QImage>
#include <QPainterPath>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

using gdi::PixelLineStyle;

namespace {

// Pixels read from an RGB32 image have a full alpha byte, so these constants include it.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kInk = 0xFF000000;
constexpr QRgb kGap = 0xFF00FF00;

// The incremental walk the plotter replaces, over every pixel of the line.
void referencePlot(QImage& image, QPoint origin, QRect clip, QPoint from, QPoint to,
                   const std::vector<int>& dashes, long long& step) {
    int period = 0;
    for (int d : dashes)
        period += d;
    // Entries alternate between ink and gap. With {3, 2}, steps 0 to 2 are ink, 3 and 4 are gap,
    // and step 5 starts over; an empty list means a solid line.
    auto colorAt = [&](long long s) -> std::optional<QRgb> {
        if (period == 0)
            return kInk;
        int within = static_cast<int>(s % period);
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            if (within < dashes[i])
                return i % 2 == 0 ? std::optional<QRgb>(kInk) : std::optional<QRgb>(kGap);
            within -= dashes[i];
        }
        return kInk;
    };
    // The clip is in device coordinates, where the image's top left pixel sits at origin.
    // Restricting it to the image also keeps setPixel within bounds.
    clip &= image.rect().translated(origin);
    long long x = from.x(), y = from.y();
    const long long dx = std::llabs(to.x() - x), sx = x < to.x() ? 1 : -1;
    // The vertical distance is kept negative so that a single error term can serve both axes.
    const long long dy = -std::llabs(to.y() - y), sy = y < to.y() ? 1 : -1;
    long long error = dx + dy;
    while (x != to.x() || y != to.y()) {
        // The step advances for clipped pixels too, so the dash pattern does not shift where a
        // line enters the clip. It is a reference, which lets the pattern carry on into the next
        // segment.
        const auto color = colorAt(step++);
        if (color && clip.contains(static_cast<int>(x), static_cast<int>(y)))
            image.setPixel(static_cast<int>(x - origin.x()), static_cast<int>(y - origin.y()), *color);
        // The value is computed once, before either branch changes the error, so both can fire in
        // the same round and make a diagonal step.
        const long long twice = 2 * error;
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

QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

TEST(PixelLines, ClippedPlotMatchesTheFullWalk) {
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(14);
    // The range extends beyond the clip on every side, so lines may start, end or pass entirely
    // outside it.
    std::uniform_int_distribution<int> coordinate(-60, 120);
    const QPoint origin(-7, 5);
    const QRect clip(-3, 8, 50, 37);
    const std::vector<std::vector<int>> dashPatterns = {{}, {3, 2}, {1, 1, 4, 2}};
    for (int round = 0; round < 400; ++round) {
        const std::vector<int>& dashes = dashPatterns[round % dashPatterns.size()];
        QPainterPath path;
        std::vector<QPoint> points;
        for (int i = 0; i < 4; ++i)
            points.emplace_back(coordinate(random), coordinate(random));
        path.moveTo(points[0]);
        for (std::size_t i = 1; i < points.size(); ++i)
            path.lineTo(points[i]);

        PixelLineStyle style;
        style.color = kInk;
        style.gapColor = kGap;
        for (int d : dashes)
            style.dashes.push_back(d);
        QImage plotted = blank(64, 48);
        gdi::plotStraightPath(plotted, origin, path, style, clip);

        QImage expected = blank(64, 48);
        // The count starts at zero for each path and runs through all three segments, so the
        // dashes must continue around the corners.
        long long step = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            referencePlot(expected, origin, clip, points[i - 1], points[i], dashes, step);
        ASSERT_EQ(plotted, expected) << "round " << round;
    }
}

// Ends a billion pixels away: the plotter must finish at once and still put
// the line's visible pixels where the full walk would.
TEST(PixelLines, FarEndsAreClippedBeforeStepping) {
    struct Case {
        QPointF from, to;
        QPoint firstVisible, lastVisible;
    };
    const double far = 1 << 30;
    const Case cases[] = {
        {{-far, 5}, {far, 5}, {0, 5}, {31, 5}},   // across a row
        {{3, far}, {3, -far}, {3, 0}, {3, 23}},   // across a column, upwards
        {{0, 0}, {far, far}, {0, 0}, {23, 23}},   // corner to corner
        {{-1e15, 7}, {1e15, 7}, {0, 7}, {31, 7}}, // beyond any int
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {0, 0}, {23, 23}},
    };
    // The first case alone would take 2^31 steps in a full walk, and the ends at 1e15 do not fit
    // an int, so they cannot be converted before clipping. The last case spans 2^32 - 1 pixels,
    // which overflows an int difference.
    for (const Case& c : cases) {
        QImage image = blank(32, 24);
        QPainterPath path;
        path.moveTo(c.from);
        path.lineTo(c.to);
        gdi::plotStraightPath(image, QPoint(0, 0), path, PixelLineStyle{}, image.rect());
        EXPECT_EQ(image.pixel(c.firstVisible), kInk) << c.from.x() << "," << c.from.y();
        EXPECT_EQ(image.pixel(c.lastVisible), kInk) << c.from.x() << "," << c.from.y();
    }
}

// A clip only takes pixels away: every pixel inside it is the one the line
// has when plotted over the whole target, dashes in the same phase.
TEST(PixelLines, ClippedLineHasTheUnclippedLinesPixels) {
    const QLineF lines[] = {
        {-20, 3, 90, 17},              // shallow
        {7, -30, 19, 80},              // steep
        {60, 50, -5, -15},             // diagonal, backwards
        {0, 11, 64, 11},               // a row
        {31, 48, 31, -1},              // a column, upwards
        {-100000, -999, 100000, 1001}, // long, ends far outside
        {2, 47, 63, 0},                // corner to corner
    };
    const QRect clips[] = {
        {0, 0, 64, 48},     {10, 5, 20, 30},    {31, 0, 1, 48}, {0, 11, 64, 1},
        {-10, -10, 15, 15}, {40, 30, 100, 100}, {5, 5, 0, 0}, // empty
    };
    const std::vector<QList<qreal>> dashPatterns = {{}, {3, 2}, {1, 1, 4, 2}};
    for (const QList<qreal>& dashes : dashPatterns)
        for (const QLineF& line : lines) {
            PixelLineStyle style;
            style.dashes = dashes;
            style.gapColor = kGap;
            QPainterPath path;
            path.moveTo(line.p1());
            path.lineTo(line.p2());
            path.lineTo(line.p2() + QPointF(-13, 9)); // a second segment carries the phase on
            QImage whole = blank(64, 48);
            gdi::plotStraightPath(whole, QPoint(0, 0), path, style, whole.rect());
            for (const QRect& clip : clips) {
                QImage clipped = blank(64, 48);
                gdi::plotStraightPath(clipped, QPoint(0, 0), path, style, clip);
                QImage expected = blank(64, 48);
                for (int y = 0; y < 48; ++y)
                    for (int x = 0; x < 64; ++x)
                        if (clip.contains(x, y))
                            expected.setPixel(x, y, whole.pixel(x, y));
                EXPECT_EQ(clipped, expected)
                    << line.x1() << "," << line.y1() << " to " << line.x2() << "," << line.y2() << ", clip "
                    << clip.x() << "," << clip.y() << " " << clip.width() << "x" << clip.height() << ", "
                    << dashes.size() << " dashes";
            }
        }
}

TEST(PixelLines, LineOutsideTheTargetDrawsNothing) {
    QImage image = blank(32, 24);
    QPainterPath path;
    // The first leg passes five rows above the image and the second far to its right. Together
    // their bounding box still covers the whole image, so each segment has to be tested on its
    // own.
    path.moveTo(-1e9, -5);
    path.lineTo(1e9, -5);
    path.lineTo(1e9, 1e9);
    gdi::plotStraightPath(image, QPoint(0, 0), path, PixelLineStyle{}, image.rect());
    EXPECT_EQ(image, blank(32, 24));
}

} // namespace
