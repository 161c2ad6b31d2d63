// What each shape primitive writes into the page's metafile: coordinates in
// dots, the pens and brushes it creates, the pattern and background rules,
// line weights and the per-page resets.
#include "EngineTestSupport.h"
#include "platform/gdi/WmfRecords.h"

using enginetest::BrushesOf;
using enginetest::EngineTest;
using enginetest::Params;
using enginetest::PensOf;
using enginetest::RecordPage;
using enginetest::RecordsOf;

namespace {

using Primitives = EngineTest;

// Line colour expected on a page where no line colour has been set.
constexpr gdi::COLORREF kBlack = gdi::RGB(0, 0, 0);
// These tests set no face or edge colour before comparing with kFace and kEdge, so both are the
// values the drawing context has to start with.
constexpr gdi::COLORREF kFace = gdi::RGB(0, 255, 255);
constexpr gdi::COLORREF kEdge = gdi::RGB(0, 0, 255);

// (x, y) pairs of a META_POLYGON record.
std::vector<gdi::Point> PolygonPoints(const gdi::MetaRecord& record) {
    // Word 0 holds the number of points and the pairs follow, so point 1 sits in words 3 and 4. x
    // comes before y here, unlike in META_MOVETO and META_LINETO.
    std::vector<gdi::Point> points;
    for (int i = 0; i < record.sparam(0); ++i)
        points.push_back({record.sparam(1 + 2 * i), record.sparam(2 + 2 * i)});
    return points;
}

// Inches become dots at 300 per inch with the fraction cut off: 2.999 x 300 = 899.7 gives 899, not
// 900.
TEST_F(Primitives, LineAndBoxUseTheLinePenAtTruncatedDots) {
    const gdi::Metafile page = RecordPage([] {
        RVSETLINECOLOR(gdi::RGB(255, 0, 0));
        RVSETLINEWEIGHT(3);
        EXPECT_NE(RVDRAWLINE(1.0f, 1.5f, 2.999f, 0.1f), 0);
        EXPECT_NE(RVDRAWBOX(1.0f, 2.0f, 3.0f, 4.0f), 0);
    });
    // Each of the two calls creates its own pen, so both must show the colour and width set once
    // before them.
    const auto pens = PensOf(page);
    ASSERT_EQ(pens.size(), 2u);
    for (const auto& pen : pens) {
        EXPECT_EQ(pen.width, 3);
        EXPECT_EQ(pen.color, gdi::RGB(255, 0, 0));
    }
    const auto moves = RecordsOf(page, gdi::META_MOVETO);
    const auto lines = RecordsOf(page, gdi::META_LINETO);
    ASSERT_EQ(moves.size(), 2u);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Params(moves[0]), (std::vector<int>{450, 300})); // y, x
    EXPECT_EQ(Params(lines[0]), (std::vector<int>{30, 899}));
    EXPECT_EQ(Params(moves[1]), (std::vector<int>{600, 300}));
    // Corners as (y, x), clockwise from the top right. The box starts with a move to its top left
    // corner and its fourth line returns there, which makes one move and four lines; the fifth
    // line on the page belongs to RVDRAWLINE.
    const std::vector<std::vector<int>> box = {{600, 900}, {1200, 900}, {1200, 300}, {600, 300}};
    for (std::size_t i = 0; i < box.size(); ++i)
        EXPECT_EQ(Params(lines[1 + i]), box[i]);
    EXPECT_TRUE(BrushesOf(page).empty()) << "a box is not filled";
}

TEST_F(Primitives, FillsUseEdgePenAndFaceBrushAndLeaveTheBackgroundColour) {
    const gdi::Metafile page = RecordPage([] {
        RVSETBACKCOLOR(gdi::RGB(9, 9, 9));
        RVSETLINEWEIGHT(2);
        RVFILLRECTANGLE(1, 1, 2, 2);
        // Flat x, y pairs. The count passed with them is in points, so six floats go with a count
        // of 3.
        const float triangle[] = {1, 1, 2, 1, 1.5f, 2};
        RVFILLPOLYGON(triangle, 3);
    });
    const auto polygons = RecordsOf(page, gdi::META_POLYGON);
    ASSERT_EQ(polygons.size(), 2u);
    // The rectangle is recorded as a polygon of four corners. The first corner is not repeated at
    // the end, because a GDI polygon closes itself.
    EXPECT_EQ(PolygonPoints(polygons[0]),
              (std::vector<gdi::Point>{{300, 300}, {600, 300}, {600, 600}, {300, 600}}));
    EXPECT_EQ(PolygonPoints(polygons[1]), (std::vector<gdi::Point>{{300, 300}, {600, 300}, {450, 600}}));
    for (const auto& pen : PensOf(page)) {
        EXPECT_EQ(pen.color, kEdge);
        EXPECT_EQ(pen.width, 2);
    }
    for (const auto& brush : BrushesOf(page)) {
        EXPECT_EQ(brush.style, gdi::BS_SOLID);
        EXPECT_EQ(brush.color, kFace);
    }
    // A colour is stored low word first: RGB(9, 9, 9) is 0x00090909, hence 0x0909 and then 0x0009.
    // Looking at the last record also shows that neither fill wrote another background colour
    // after the call.
    const auto backColors = RecordsOf(page, gdi::META_SETBKCOLOR);
    ASSERT_FALSE(backColors.empty());
    EXPECT_EQ(Params(backColors.back()), (std::vector<int>{0x0909, 0x0009}));
}

TEST_F(Primitives,
       PatternHatchesRectanglesButFilledCirclesAlwaysHatchForwardDiagonallyAndUnknownPatternsFillSolid) {
    // Expected brushes for one pattern number. A hatch of -1 goes with a solid brush, whose hatch
    // field is not compared.
    struct Case {
        int pattern;
        int rectangleStyle, rectangleHatch, circleStyle, circleHatch;
    };
    const Case cases[] = {
        {-1, gdi::BS_SOLID, -1, gdi::BS_SOLID, -1},
        {4, gdi::BS_HATCHED, gdi::HS_CROSS, gdi::BS_HATCHED, gdi::HS_FDIAGONAL},
        {0, gdi::BS_HATCHED, gdi::HS_HORIZONTAL, gdi::BS_HATCHED, gdi::HS_FDIAGONAL},
        // No hatch style: solid, never the brush that happened to be current.
        {6, gdi::BS_SOLID, -1, gdi::BS_SOLID, -1},
        {100, gdi::BS_SOLID, -1, gdi::BS_SOLID, -1},
    };
    // Brushes are listed in drawing order, so index 0 belongs to the rectangle and index 1 to the
    // circle. Having exactly two shows that a solid fill creates a brush of its own as well.
    for (const Case& c : cases) {
        const gdi::Metafile page = RecordPage([&] {
            RVSETPATTERN(static_cast<int16_t>(c.pattern));
            RVFILLRECTANGLE(1, 1, 2, 2);
            RVFILLCIRCLE(4, 4, 1, 1, 0, 360);
        });
        const auto brushes = BrushesOf(page);
        ASSERT_EQ(brushes.size(), 2u);
        EXPECT_EQ(brushes[0].style, c.rectangleStyle) << c.pattern;
        EXPECT_EQ(brushes[1].style, c.circleStyle) << c.pattern;
        if (c.rectangleHatch >= 0) {
            EXPECT_EQ(brushes[0].hatch, c.rectangleHatch) << c.pattern;
            EXPECT_EQ(brushes[1].hatch, c.circleHatch) << c.pattern;
        }
    }
}

// Angles run counter-clockwise from the right while y grows downwards. With the centre at (600,
// 900) and reaches of 300 and 150 dots, 90 degrees is (600, 750) and 180 degrees is (300, 900).
// The box's right and bottom are one dot past 900 and 1050, as GDI leaves those edges out.
TEST_F(Primitives, CircleGeometryBoundingBoxAndRadialsWithNegativeAnglesMirrored) {
    const gdi::Metafile page = RecordPage([] {
        RVDRAWCIRCLE(2.0f, 3.0f, 1.0f, 0.5f, 90.0f, 180.0f);
        RVDRAWCIRCLE(2.0f, 3.0f, 1.0f, 0.5f, -90.0f, -180.0f);
    });
    const auto arcs = RecordsOf(page, gdi::META_ARC);
    ASSERT_EQ(arcs.size(), 2u);
    // yEnd, xEnd, yStart, xStart, bottom, right, top, left
    EXPECT_EQ(Params(arcs[0]), (std::vector<int>{900, 300, 750, 600, 1051, 901, 750, 300}));
    EXPECT_EQ(Params(arcs[1]), Params(arcs[0]));
}

// The outline consists of an arc and two separate lines, whereas the filled circle is a single
// META_PIE. The counts of one arc and two lines therefore also show that the fill adds neither.
TEST_F(Primitives, PieOutlineAddsBothRadiiAndFilledCircleIsAPie) {
    const gdi::Metafile page = RecordPage([] {
        RVDRAWPIEOUTLINE(2, 2, 1, 1, 0, 90);
        RVSETLINEWEIGHT(4);
        RVFILLCIRCLE(2, 2, 1, 1, 0, 90);
    });
    ASSERT_EQ(RecordsOf(page, gdi::META_ARC).size(), 1u);
    const auto lines = RecordsOf(page, gdi::META_LINETO);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Params(lines[0]), (std::vector<int>{600, 900})); // centre to the start point at 0 degrees
    EXPECT_EQ(Params(lines[1]), (std::vector<int>{300, 600})); // and to the end point at 90
    ASSERT_EQ(RecordsOf(page, gdi::META_PIE).size(), 1u);
    // The filled circle is drawn last, so the last pen is its own: edge colour, with the weight
    // set just before it.
    const auto pens = PensOf(page);
    EXPECT_EQ(pens.back().color, kEdge);
    EXPECT_EQ(pens.back().width, 4);
}

TEST_F(Primitives, ThreeDBarPutsTheDepthAlongItsAngle) {
    // The six points of the side and top faces for one depth angle: the front's top left, top
    // right and bottom right corners moved by the depth, then the unmoved bottom right, top right
    // and top left.
    struct Case {
        float angle;
        std::vector<gdi::Point> depth;
    };
    // Bar at (1, 3), 1 wide, 1 high; depth 0.2 in = 60 dots.
    const Case cases[] = {
        {0.0f, {{360, 600}, {660, 600}, {660, 900}, {600, 900}, {600, 600}, {300, 600}}},
        // 2 - 0.2f is just below 1.8 in single precision, hence 539 and 839.
        {90.0f, {{300, 539}, {600, 539}, {600, 839}, {600, 900}, {600, 600}, {300, 600}}},
    };
    for (const Case& c : cases) {
        const gdi::Metafile page = RecordPage([&] { EXPECT_NE(RVDRAWTHREEDBAR(1, 3, 1, 1, c.angle), 0); });
        // The y argument is the foot of the bar: y = 3 with height 1 covers dots 600 to 900. The
        // record runs bottom, right, top, left, and its 901 and 601 again lie one dot past the
        // shape. The front stays the same for both angles.
        const auto rectangles = RecordsOf(page, gdi::META_RECTANGLE);
        ASSERT_EQ(rectangles.size(), 1u);
        EXPECT_EQ(Params(rectangles[0]), (std::vector<int>{901, 601, 600, 300})) << c.angle;
        const auto polygons = RecordsOf(page, gdi::META_POLYGON);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(PolygonPoints(polygons[0]), c.depth) << c.angle;
        const auto pens = PensOf(page);
        ASSERT_EQ(pens.size(), 2u);
        EXPECT_EQ(pens[0].color, kFace);
        EXPECT_EQ(pens[0].width, 1);
        EXPECT_EQ(pens[1].color, kEdge);
        // The front is drawn opaque; the page's own mode comes back after.
        const auto modes = RecordsOf(page, gdi::META_SETBKMODE);
        // At least the page's own mode, the switch to opaque and the switch back. Counting from
        // the end keeps the check independent of what was recorded earlier.
        ASSERT_GE(modes.size(), 3u);
        EXPECT_EQ(modes[modes.size() - 2].param(0), gdi::OPAQUE);
        EXPECT_EQ(modes.back().param(0), gdi::TRANSPARENT);
    }
}

TEST_F(Primitives, ThreeDPieDrawsWallsAtItsEdgesAndTheExtremesItSpans) {
    // Walls in the order they are recorded: start edge, end edge, then 180 and 0 degrees where the
    // slice passes them. Those two are the left and right ends of the rim. A slice from 200 to 100
    // runs through 360, so it passes 0 but not 180.
    struct Case {
        float start, end;
        std::vector<float> walls;
    };
    const Case cases[] = {
        {350, 10, {350, 10, 0}},   {100, 200, {100, 200, 180}}, {30, 60, {30, 60}},
        {200, 100, {200, 100, 0}}, {90, 200, {90, 200, 180}},   {300, 200, {300, 200, 180, 0}},
    };
    for (const Case& c : cases) {
        const gdi::Metafile page =
            RecordPage([&] { EXPECT_NE(RVDRAWTHREEDPIE(3, 3, 1, 1, c.start, c.end), 0); });
        const auto polygons = RecordsOf(page, gdi::META_POLYGON);
        ASSERT_EQ(polygons.size(), c.walls.size()) << c.start << ".." << c.end;
        for (std::size_t i = 0; i < c.walls.size(); ++i) {
            // The sine is subtracted below because y grows downwards. For 350 degrees the rim is
            // near (1195.4, 952.1), below the centre at (900, 900).
            const double t = c.walls[i] * 3.14159265358979 / 180.0;
            // The rim point goes to inches and back, so it may lose a dot to each truncation.
            const gdi::Point rim = PolygonPoints(polygons[i])[0];
            EXPECT_NEAR(rim.x, 900 + 300 * std::cos(t), 2.5) << c.start << ".." << c.end << " wall " << i;
            EXPECT_NEAR(rim.y, 900 - 300 * std::sin(t), 2.5) << c.start << ".." << c.end << " wall " << i;
            EXPECT_EQ(PolygonPoints(polygons[i])[2], (gdi::Point{900, 960})) << "down by the thickness";
        }
        // The underside is recorded before the top, so the top covers it when the page is played.
        // Word 6 is the top of the bounding box: 600 for the upper pie, and 660 for one lowered by
        // 0.2 inch.
        const auto pies = RecordsOf(page, gdi::META_PIE);
        ASSERT_EQ(pies.size(), 2u);
        EXPECT_EQ(Params(pies[0])[6], 660) << "the underside sits the thickness lower"; // top
        EXPECT_EQ(Params(pies[1])[6], 600);
    }
}

// 0.01f is slightly less than 0.01, so its product with 300 is about 2.9999999 in double precision
// and truncates to 2. Single precision would round the product to 3 first. 0.001f gives 0.3 and so
// a width of 0.
TEST_F(Primitives, LineWeightInInchesTruncatesTheDoublePrecisionProduct) {
    const std::pair<float, int> cases[] = {{0.5f, 150}, {0.01f, 2}, {0.001f, 0}, {0.1f, 30}};
    for (auto [inches, dots] : cases) {
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        const gdi::Metafile page = RecordPage([inches = inches] {
            RVSETLINEWEIGHTR(inches);
            RVDRAWLINE(1, 1, 2, 2);
        });
        ASSERT_EQ(PensOf(page).size(), 1u);
        EXPECT_EQ(PensOf(page)[0].width, dots) << inches;
    }
}

// The context holds the mode after it has been reduced to 1 or 2, not the raw argument: 7 is both
// recorded and stored as 1.
TEST_F(Primitives, BackgroundModeTwoIsOpaqueAndEveryOtherValueTransparent) {
    for (auto [mode, recorded] : {std::pair{0, 1}, {1, 1}, {2, 2}, {7, 1}, {-2, 1}}) {
        const gdi::Metafile page = RecordPage([mode = mode] { RVSETBKMODE(static_cast<int16_t>(mode)); });
        const auto modes = RecordsOf(page, gdi::META_SETBKMODE);
        ASSERT_EQ(modes.size(), 2u) << "the page's own transparent mode, then the call";
        EXPECT_EQ(modes[0].param(0), gdi::TRANSPARENT);
        EXPECT_EQ(modes[1].param(0), recorded) << mode;
        EXPECT_EQ(frame().m_drawContext.bkMode(), recorded) << mode;
    }
}

// Face colour and pattern carry over to the second page. Line colour, line weight and also the
// background mode go back to black, 1 and transparent.
TEST_F(Primitives, ANewPageResetsLineColourAndWeightButKeepsTheOtherSettings) {
    RecordPage([] {
        RVSETLINECOLOR(gdi::RGB(255, 0, 0));
        RVSETLINEWEIGHT(9);
        RVSETBKMODE(2);
        RVSETFACECOLOR(gdi::RGB(1, 2, 3));
        RVSETPATTERN(3);
    });
    const gdi::Metafile second = RecordPage([] {
        RVDRAWLINE(1, 1, 2, 2);
        RVFILLRECTANGLE(1, 1, 2, 2);
    });
    // The first pen is the line's and shows the reset. The fill's pen is the second, and its brush
    // carries the settings kept from page one.
    const auto pens = PensOf(second);
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(pens[0].color, kBlack);
    EXPECT_EQ(pens[0].width, 1);
    const auto brushes = BrushesOf(second);
    ASSERT_EQ(brushes.size(), 1u);
    EXPECT_EQ(brushes[0].color, gdi::RGB(1, 2, 3));
    EXPECT_EQ(brushes[0].hatch, gdi::HS_BDIAGONAL);
    EXPECT_EQ(frame().m_drawContext.bkMode(), gdi::TRANSPARENT);
}

// The return value tells whether something was drawn, so 0 is expected both before a page exists
// and after one has been closed.
TEST_F(Primitives, EveryPrimitiveDrawsNothingWithoutAnOpenPage) {
    const float triangle[] = {1, 1, 2, 1, 1.5f, 2};
    const std::vector<std::pair<const char*, std::function<int()>>> primitives = {
        {"line", [] { return RVDRAWLINE(1, 1, 2, 2); }},
        {"box", [] { return RVDRAWBOX(1, 1, 2, 2); }},
        {"rectangle", [] { return RVFILLRECTANGLE(1, 1, 2, 2); }},
        {"polygon", [&] { return RVFILLPOLYGON(triangle, 3); }},
        {"circle", [] { return RVDRAWCIRCLE(2, 2, 1, 1, 0, 90); }},
        {"pie outline", [] { return RVDRAWPIEOUTLINE(2, 2, 1, 1, 0, 90); }},
        {"filled circle", [] { return RVFILLCIRCLE(2, 2, 1, 1, 0, 90); }},
        {"3-D bar", [] { return RVDRAWTHREEDBAR(2, 2, 1, 1, 45); }},
        {"3-D pie", [] { return RVDRAWTHREEDPIE(2, 2, 1, 1, 0, 90); }},
    };
    for (const auto& [name, draw] : primitives)
        EXPECT_EQ(draw(), 0) << name << " before the first page";
    // An empty page is opened and closed, which leaves a finished page in the store but none open
    // to draw on.
    RecordPage([] {});
    for (const auto& [name, draw] : primitives)
        EXPECT_EQ(draw(), 0) << name << " after the page was closed";
    RVSETBACKCOLOR(gdi::RGB(1, 1, 1)); // setters still store without a page
    EXPECT_EQ(frame().m_drawContext.backColor(), gdi::RGB(1, 1, 1));
}

TEST_F(Primitives, PolygonWithoutPointsAndCoordinatesBeyondSixteenBits) {
    const gdi::Metafile page = RecordPage([] {
        // The array is valid, so counts 0 and -1 are refused for the count alone, while the null
        // pointer is refused despite a usable count.
        const float none[] = {0, 0};
        EXPECT_EQ(RVFILLPOLYGON(none, 0), 0);
        EXPECT_EQ(RVFILLPOLYGON(nullptr, 3), 0);
        EXPECT_EQ(RVFILLPOLYGON(none, -1), 0);
        // Record coordinates are 16-bit. -200 inches is -60000 dots, which would wrap to 5536 and
        // land on the page; it has to stop at -32768 instead. 1e30 does not even fit an int.
        RVDRAWLINE(-200.0f, 0.0f, 200.0f, 1e30f);
    });
    EXPECT_TRUE(RecordsOf(page, gdi::META_POLYGON).empty());
    const auto moves = RecordsOf(page, gdi::META_MOVETO);
    const auto lines = RecordsOf(page, gdi::META_LINETO);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Params(moves[0]), (std::vector<int>{0, -32768}));
    EXPECT_EQ(Params(lines[0]), (std::vector<int>{32767, 32767})) << "clamped, not wrapped";
}

} // namespace
