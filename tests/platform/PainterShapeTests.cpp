// Geometry of the painting back end on an image: which pixels each GDI
// primitive covers.
#include "Canvas.h"
#include "platform/gdi/GdiObjects.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace gdi;
using testsupport::Canvas;

namespace {

// The colours carry no alpha byte, so comparisons with them hold only for pixel values whose top
// byte is zero.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kRed = 0xFF0000;

struct LineCase {
    Point from, to;
    Point lastDrawn; // the pixel before the end point
    // One pixel is drawn per step along the longer axis, so this is max(|dx|, |dy|): 8 for
    // (2,5)-(10,5), and 10 for the diagonal from (3,3) to (13,13).
    int pixels;
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

// The three probes fix where the line starts and stops, and the total count rules out stray or
// missing pixels in between. The current position must still move to the undrawn end point,
// because the next LineTo starts there and draws it.
TEST_P(LineTest, CoversStartButNotEndPoint) {
    const LineCase& c = GetParam();
    Canvas canvas;
    canvas.dc().MoveTo(c.from.x, c.from.y);
    EXPECT_TRUE(canvas.dc().LineTo(c.to.x, c.to.y));
    EXPECT_EQ(canvas.pixel(c.from.x, c.from.y), kBlack);
    EXPECT_EQ(canvas.pixel(c.lastDrawn.x, c.lastDrawn.y), kBlack);
    EXPECT_EQ(canvas.pixel(c.to.x, c.to.y), kWhite) << canvas.ascii(QRect(0, 0, 24, 24));
    EXPECT_EQ(canvas.count(kBlack), c.pixels) << canvas.ascii(QRect(0, 0, 24, 24));
    EXPECT_EQ(canvas.dc().GetCurrentPosition(), c.to);
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as LineCase. Otherwise failures print the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.from.x << "," << c.from.y << ")-(" << c.to.x << "," << c.to.y << ")";
}

// Each direction also appears reversed, because the excluded end then changes sides: the row from
// 2 to 10 covers columns 2 to 9, while the row from 10 to 2 covers columns 10 down to 3.
INSTANTIATE_TEST_SUITE_P(Directions, LineTest,
                         ::testing::Values(LineCase{{2, 5}, {10, 5}, {9, 5}, 8},     // right
                                           LineCase{{10, 5}, {2, 5}, {3, 5}, 8},     // left
                                           LineCase{{4, 1}, {4, 12}, {4, 11}, 11},   // down
                                           LineCase{{4, 12}, {4, 1}, {4, 2}, 11},    // up
                                           LineCase{{3, 3}, {13, 13}, {12, 12}, 10}, // diagonal
                                           LineCase{{13, 13}, {3, 3}, {4, 4}, 10},   // diagonal back
                                           LineCase{{5, 5}, {6, 5}, {5, 5}, 1}));    // one pixel

// Start and end are the same pixel, and the end is excluded, so a single dot would already be
// wrong.
TEST(PainterLines, ZeroLengthLineDrawsNothing) {
    Canvas canvas;
    canvas.dc().MoveTo(7, 7);
    canvas.dc().LineTo(7, 7);
    EXPECT_EQ(canvas.count(kBlack), 0);
}

TEST(PainterLines, WidePenScalesWithMappingAndIsCentred) {
    Canvas canvas;
    auto& dc = canvas.dc();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(50, 50); // half size: a 6-unit pen is 3 pixels wide
    SelectedObject pen(dc, CreatePen(PS_SOLID, 6, RGB(0, 0, 0)));
    dc.MoveTo(20, 40);
    dc.LineTo(80, 40);
    for (int y = 17; y <= 23; ++y) {
        // Logical y 40 maps to row 20, and a 3-pixel pen centred there covers rows 19 to 21. The
        // loop also visits two rows on either side, so a pen that is too wide or shifted by one
        // fails as well.
        const bool inside = y >= 19 && y <= 21;
        EXPECT_EQ(canvas.pixel(25, y) == kBlack, inside) << "row " << y << canvas.ascii(QRect(5, 15, 40, 10));
    }
}

// The first segment leaves out its end (10,2), but the second one starts there, so the corner is
// inked exactly once. Only the last point of the whole polyline stays white.
TEST(PainterLines, PolylineSharesItsJoints) {
    Canvas canvas;
    const Point points[] = {{2, 2}, {10, 2}, {10, 10}};
    EXPECT_TRUE(canvas.dc().Polyline(points));
    EXPECT_EQ(canvas.pixel(10, 2), kBlack);
    EXPECT_EQ(canvas.pixel(10, 10), kWhite);
    // Eight pixels from the horizontal segment plus eight from the vertical one.
    EXPECT_EQ(canvas.count(kBlack), 16);
}

TEST(PainterRectangles, ExcludeRightAndBottomEdges) {
    Canvas canvas;
    auto& dc = canvas.dc();
    SelectedObject brush(dc, CreateSolidBrush(RGB(255, 0, 0)));
    dc.Rectangle(2, 3, 12, 9);
    // Frame on columns 2 and 11, rows 3 and 8; nothing at 12 or 9.
    EXPECT_EQ(canvas.pixel(2, 5), kBlack);
    // Column 11 is the last one inside the box, since the right edge 12 is exclusive; likewise row
    // 8 is the last before the bottom edge 9.
    EXPECT_EQ(canvas.pixel(11, 5), kBlack);
    EXPECT_EQ(canvas.pixel(6, 3), kBlack);
    EXPECT_EQ(canvas.pixel(6, 8), kBlack);
    EXPECT_EQ(canvas.pixel(12, 5), kWhite);
    EXPECT_EQ(canvas.pixel(6, 9), kWhite);
    // The fill is what remains within the one-pixel frame: columns 3 to 10 and rows 4 to 7.
    EXPECT_EQ(canvas.count(kRed), 8 * 4);
    // The top and bottom rows are 10 pixels long and own the corners, so the two side columns add
    // only 4 pixels each.
    EXPECT_EQ(canvas.count(kBlack), 2 * 10 + 2 * 4);
}

// Without an outline the fill takes over the pixels the frame would have covered, so the same box
// gives 10 columns by 6 rows of red instead of 8 by 4.
TEST(PainterRectangles, NullPenFillsTheWholeBox) {
    Canvas canvas;
    auto& dc = canvas.dc();
    SelectedObject brush(dc, CreateSolidBrush(RGB(255, 0, 0)));
    SelectedObject pen(dc, GetStockObject(NULL_PEN), false);
    dc.Rectangle(2, 3, 12, 9);
    EXPECT_EQ(canvas.count(kRed), 10 * 6);
    // A QRect built from two points includes both corners, so (11,8) is the last inked pixel. The
    // four-number form used elsewhere takes a width and height instead.
    EXPECT_EQ(canvas.inkBounds(), QRect(QPoint(2, 3), QPoint(11, 8)));
}

// Unlike Rectangle, where the far coordinates are exclusive, a polygon inks its vertices at 10.
// Each edge starts on its own vertex, and the outline closes itself from (2,10) back to (2,2).
TEST(PainterRectangles, PolygonOutlineIncludesItsVertices) {
    Canvas canvas;
    const Point square[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}};
    canvas.dc().Polygon(square);
    EXPECT_EQ(canvas.inkBounds(), QRect(QPoint(2, 2), QPoint(10, 10)));
}

TEST(PainterEllipses, StayInsideTheirBox) {
    Canvas canvas;
    SelectedObject brush(canvas.dc(), CreateSolidBrush(RGB(255, 0, 0)));
    canvas.dc().Ellipse(4, 6, 44, 26);
    // The right and bottom edges 44 and 26 are exclusive, so the ink ends at column 43 and row 25.
    // Equality also requires the curve to touch all four sides of the box, not merely to stay
    // within it.
    EXPECT_EQ(canvas.inkBounds(), QRect(QPoint(4, 6), QPoint(43, 25))) << canvas.ascii(QRect(0, 0, 48, 30));
    EXPECT_EQ(canvas.pixel(24, 16), kRed);
    EXPECT_EQ(canvas.pixel(5, 7), kWhite); // the corner of the box is outside
}

// --- Hatches ---------------------------------------------------------------------

struct HatchCase {
    int style;
    const char* name;
    // The coordinates arrive already reduced modulo 8, so each predicate describes a single 8 by 8
    // cell.
    std::function<bool(int x, int y)> line; // device pixel on a hatch line
};

// Failure messages name the hatch rather than dumping its bytes.
void PrintTo(const HatchCase& hatch, std::ostream* os) {
    *os << hatch.name;
}

class HatchTest : public ::testing::TestWithParam<std::tuple<HatchCase, int>> {};

TEST_P(HatchTest, RepeatsEveryEightDevicePixelsWithGapsByBackgroundMode) {
    const auto& [hatch, bkMode] = GetParam();
    constexpr QRgb kGreen = 0x00FF00, kBlue = 0x0000FF;
    // The canvas starts green so that three outcomes can be told apart: red for a hatch line, blue
    // for a gap filled in opaque mode, and green for a gap left untouched.
    Canvas canvas(40, 40, qRgb(0, 255, 0));
    auto& dc = canvas.dc();
    dc.SetBkMode(bkMode);
    // The background colour is set in both modes; in transparent mode any blue pixel would show
    // that the mode was ignored.
    dc.SetBkColor(RGB(0, 0, 255));
    SelectedObject brush(dc, CreateHatchBrush(hatch.style, RGB(255, 0, 0)));
    SelectedObject pen(dc, GetStockObject(NULL_PEN), false);
    // Starting off the 8-pixel grid shows that the pattern is anchored at the device origin.
    dc.Rectangle(3, 5, 35, 37);
    for (int y = 5; y < 37; ++y)
        for (int x = 3; x < 35; ++x) {
            // The coordinates are taken from the canvas origin, not from the box. For the vertical
            // hatch the first line inside the box is therefore column 8, not the box's own left
            // edge at 3.
            const QRgb expected = hatch.line(x % 8, y % 8) ? kRed : bkMode == OPAQUE ? kBlue : kGreen;
            // An assertion that stops at the first mismatch keeps a shifted pattern from reporting
            // up to 1024 separate failures.
            ASSERT_EQ(canvas.pixel(x, y), expected) << hatch.name << " at " << x << "," << y;
        }
    // Column 35 and row 37 are the exclusive edges of the box and must keep the canvas colour in
    // both modes.
    EXPECT_EQ(canvas.pixel(35, 20), kGreen);
    EXPECT_EQ(canvas.pixel(20, 37), kGreen);
}

const HatchCase kHatches[] = {
    {HS_HORIZONTAL, "horizontal", [](int, int y) { return y == 0; }},
    {HS_VERTICAL, "vertical", [](int x, int) { return x == 0; }},
    {HS_FDIAGONAL, "forward diagonal", [](int x, int y) { return x == y; }},
    {HS_BDIAGONAL, "backward diagonal", [](int x, int y) { return x + y == 7; }},
    {HS_CROSS, "cross", [](int x, int y) { return x == 0 || y == 0; }},
    {HS_DIAGCROSS, "diagonal cross", [](int x, int y) { return x == y || x + y == 7; }},
};

INSTANTIATE_TEST_SUITE_P(AllStyles, HatchTest,
                         ::testing::Combine(::testing::ValuesIn(kHatches),
                                            ::testing::Values(OPAQUE, TRANSPARENT)),
                         [](const auto& info) {
                             // Parameterised test names may not contain spaces, so "forward
                             // diagonal" becomes "forward_diagonal_opaque" or
                             // "forward_diagonal_transparent". The names must also be unique,
                             // which the mode suffix ensures.
                             std::string name = std::get<0>(info.param).name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name + (std::get<1>(info.param) == OPAQUE ? "_opaque" : "_transparent");
                         });

TEST(PainterHatches, ForwardDiagonalRunsDownToTheRight) {
    // HS_FDIAGONAL is the "\" hatch: going right one pixel goes down one.
    Canvas canvas(16, 16);
    SelectedObject brush(canvas.dc(), CreateHatchBrush(HS_FDIAGONAL, RGB(0, 0, 0)));
    SelectedObject pen(canvas.dc(), GetStockObject(NULL_PEN), false);
    canvas.dc().Rectangle(0, 0, 16, 16);
    EXPECT_EQ(canvas.pixel(3, 3), kBlack);
    EXPECT_EQ(canvas.pixel(4, 4), kBlack);
    EXPECT_EQ(canvas.pixel(4, 2), kWhite);
}

// --- Arcs and pies -----------------------------------------------------------------

// A point at a direction (degrees counter-clockwise, y down) and a fraction of
// the way from the centre to the edge of the ellipse in that direction.
QPoint polar(QPointF centre, double rx, double ry, double degrees, double fraction) {
    const double t = degrees * std::numbers::pi / 180.0;
    // This is the polar equation of an ellipse about its centre, so the angle is a true direction.
    // With radii 40 and 20, 45 degrees gives a distance of about 25.3.
    const double r = 1.0 / std::sqrt(std::pow(std::cos(t) / rx, 2) + std::pow(std::sin(t) / ry, 2));
    // The sine term is subtracted because y grows downwards on the image while angles grow
    // counter-clockwise.
    return QPoint(static_cast<int>(std::lround(centre.x() + fraction * r * std::cos(t))),
                  static_cast<int>(std::lround(centre.y() - fraction * r * std::sin(t))));
}

TEST(PainterArcs, PieRunsCounterClockwiseFromStartToEndRadial) {
    Canvas canvas;
    SelectedObject brush(canvas.dc(), CreateSolidBrush(RGB(255, 0, 0)));
    SelectedObject pen(canvas.dc(), GetStockObject(NULL_PEN), false);
    // From three o'clock to twelve o'clock: the upper right quarter only.
    canvas.dc().Pie(0, 0, 41, 41, 40, 20, 20, 0);
    // The four probes lie one in each quarter around the centre near (20,20), so a pie that is
    // mirrored or runs clockwise turns the wrong ones red.
    EXPECT_EQ(canvas.pixel(30, 10), kRed);
    EXPECT_EQ(canvas.pixel(10, 10), kWhite);
    EXPECT_EQ(canvas.pixel(10, 30), kWhite);
    EXPECT_EQ(canvas.pixel(30, 30), kWhite);

    // A fresh canvas is needed, since the quarter already filled on the first one would hide a
    // wrong result at (30,10).
    Canvas other;
    SelectedObject brush2(other.dc(), CreateSolidBrush(RGB(255, 0, 0)));
    SelectedObject pen2(other.dc(), GetStockObject(NULL_PEN), false);
    // Swapping the start and end points selects the complementary sweep.
    other.dc().Pie(0, 0, 41, 41, 20, 0, 40, 20); // the other three quarters
    EXPECT_EQ(other.pixel(30, 10), kWhite);
    EXPECT_EQ(other.pixel(10, 10), kRed);
    EXPECT_EQ(other.pixel(10, 30), kRed);
    EXPECT_EQ(other.pixel(30, 30), kRed);
}

TEST(PainterArcs, RadialsAreDirectionsEvenOnAFlatEllipse) {
    // On a 2:1 ellipse the radial at 45 degrees is not the parametric
    // angle 45: a pie from 45 to 90 degrees must not reach 35 degrees.
    Canvas canvas(90, 50);
    SelectedObject brush(canvas.dc(), CreateSolidBrush(RGB(255, 0, 0)));
    SelectedObject pen(canvas.dc(), GetStockObject(NULL_PEN), false);
    const QPointF c(40.5, 20.5);
    // The radial points only give directions and need not lie on the ellipse, or even in its box.
    // From the centre, (60,0) lies at about 46 degrees and (40,-10) at about 91 degrees.
    canvas.dc().Pie(0, 0, 81, 41, 60, 0, 40, -10);
    EXPECT_EQ(canvas.pixel(polar(c, 40, 20, 55, 0.8).x(), polar(c, 40, 20, 55, 0.8).y()), kRed);
    EXPECT_EQ(canvas.pixel(polar(c, 40, 20, 80, 0.8).x(), polar(c, 40, 20, 80, 0.8).y()), kRed);
    // This probe tells the two readings apart. Taken as a parametric angle, 45 degrees would put
    // the edge at atan(20/40), about 27 degrees, and the pie would cover 35.
    EXPECT_EQ(canvas.pixel(polar(c, 40, 20, 35, 0.8).x(), polar(c, 40, 20, 35, 0.8).y()), kWhite)
        << canvas.ascii(QRect(0, 0, 82, 42));
    // Ten degrees past the end radial, so a sweep that overshoots twelve o'clock is caught too.
    EXPECT_EQ(canvas.pixel(polar(c, 40, 20, 100, 0.8).x(), polar(c, 40, 20, 100, 0.8).y()), kWhite);
}

TEST(PainterArcs, ArcIsOnlyTheCurveAndChordClosesIt) {
    Canvas arc;
    arc.dc().Arc(0, 0, 41, 41, 40, 20, 20, 0);
    EXPECT_EQ(arc.count(kBlack, QRect(0, 22, 41, 19)), 0) << "nothing below the start radial";
    EXPECT_EQ(arc.count(kBlack, QRect(0, 0, 18, 41)), 0) << "nothing left of the end radial";
    EXPECT_GT(arc.count(kBlack, QRect(21, 0, 20, 21)), 20);
    // This pixel lies on the straight line from (40,20) to (20,0), so it also shows that Arc draws
    // no closing chord.
    EXPECT_EQ(arc.pixel(30, 10), kWhite);

    Canvas chord;
    SelectedObject brush(chord.dc(), CreateSolidBrush(RGB(255, 0, 0)));
    chord.dc().Chord(0, 0, 41, 41, 40, 20, 20, 0);
    // The chord is the line where x - y is 20. Here x - y is 25, and the point is about 17.7
    // pixels from the centre, still inside the circle of radius 20.
    EXPECT_EQ(chord.pixel(33, 8), kRed);    // between the curve and the chord
    // Here x - y is 12, on the inner side of the chord, which Pie would have filled.
    EXPECT_EQ(chord.pixel(26, 14), kWhite); // the centre side of the chord
}

// Identical radials leave a sweep of zero degrees, which has to be read as a full turn rather than
// as nothing.
TEST(PainterArcs, EqualRadialsMakeAWholeEllipse) {
    Canvas canvas;
    SelectedObject brush(canvas.dc(), CreateSolidBrush(RGB(255, 0, 0)));
    canvas.dc().Pie(0, 0, 41, 41, 40, 20, 40, 20);
    EXPECT_EQ(canvas.pixel(10, 20), kRed);
    EXPECT_EQ(canvas.pixel(30, 10), kRed);
    EXPECT_EQ(canvas.pixel(30, 30), kRed);
}

// --- Mapping and clipping -----------------------------------------------------------

TEST(PainterMapping, PageInTenthsOfADotOnASmallImage) {
    Canvas canvas(255, 330);
    auto& dc = canvas.dc();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2550, 3300);
    dc.SetViewportExt(255, 330);
    SelectedObject brush(dc, CreateSolidBrush(RGB(255, 0, 0)));
    SelectedObject pen(dc, GetStockObject(NULL_PEN), false);
    dc.Rectangle(100, 200, 1100, 700);
    // Ten logical units make one pixel, so the box maps to columns 10 to 110 and rows 20 to 70,
    // both with exclusive ends.
    EXPECT_EQ(canvas.inkBounds(), QRect(QPoint(10, 20), QPoint(109, 69)));

    SelectedObject line(dc, CreatePen(PS_SOLID, 30, RGB(0, 0, 0)));
    dc.MoveTo(1500, 3000);
    dc.LineTo(2500, 3000);
    // The line runs along row 300 from column 150 to 250. The counted window starts and ends 10
    // columns inside it, so the shape of the line's ends cannot affect the result.
    EXPECT_EQ(canvas.count(kBlack, QRect(160, 295, 80, 11)), 80 * 3) << "a 30-unit pen is 3 pixels";
}

TEST(PainterClipping, IntersectClipRectLimitsEveryPrimitive) {
    Canvas canvas;
    auto& dc = canvas.dc();
    dc.IntersectClipRect(10, 10, 30, 30);
    SelectedObject brush(dc, CreateSolidBrush(RGB(255, 0, 0)));
    dc.Rectangle(0, 0, 64, 64);
    dc.MoveTo(0, 20);
    dc.LineTo(64, 20);
    // Both shapes reach well past the clip on every side they touch, so the bounds stop at 29 only
    // if the clip's right and bottom edges are exclusive.
    EXPECT_EQ(canvas.inkBounds(), QRect(QPoint(10, 10), QPoint(29, 29)));

    // Intersecting can only shrink the clip, so the saved state is the way back to the larger
    // region.
    dc.SaveDC();
    dc.IntersectClipRect(40, 40, 50, 50); // disjoint: nothing left
    dc.PatBlt(0, 0, 64, 64, BLACKNESS);
    dc.RestoreDC(-1);
    // The line crosses columns 10 to 29, which makes 20 pixels. The rectangle's black frame falls
    // outside the clip, and the fill under the empty clip must have added nothing.
    EXPECT_EQ(canvas.count(kBlack), 20) << "only the line";
    // The same call now blackens the 20 by 20 clip area, which shows that the empty clip was what
    // stopped it before.
    dc.PatBlt(0, 0, 64, 64, BLACKNESS);
    EXPECT_EQ(canvas.count(kBlack), 400) << "the restored clip is back in force";
}

} // namespace
