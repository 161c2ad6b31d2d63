// The primitives as they come out on a page played at 300 dots per inch:
// one image pixel per page dot.
#include "EngineTestSupport.h"

using enginetest::CountColor;
using enginetest::EngineTest;
using enginetest::RecordPage;
using enginetest::RenderPage;

namespace {

constexpr gdi::COLORREF kFace = gdi::RGB(0, 255, 255);
constexpr gdi::COLORREF kEdge = gdi::RGB(0, 0, 255);
constexpr gdi::COLORREF kBlack = gdi::RGB(0, 0, 0);
constexpr int kPage = 600; // a 2 x 2 inch page

class PrimitivePixels : public EngineTest {
protected:
    // Draws on a fresh 2 x 2 inch page and renders it.
    QImage Draw(const std::function<void()>& draw) {
        RecordPage(draw, 2.0f, 2.0f, 300);
        return RenderPage(frame().m_pageStore.m_curPage, kPage, kPage);
    }
};

// Rows of [left, right) at which every pixel has the colour.
int FullRows(const QImage& image, gdi::COLORREF color, int left, int top, int right, int bottom) {
    int rows = 0;
    for (int y = top; y < bottom; ++y)
        rows += CountColor(image, color, left, y, right, y + 1) == right - left ? 1 : 0;
    return rows;
}

TEST_F(PrimitivePixels, PatternFourCrossHatchesARectangleButHatchesAFilledCircleDiagonally) {
    const QImage image = Draw([] {
        RVSETPATTERN(4);
        RVFILLRECTANGLE(0.1f, 0.1f, 0.9f, 0.9f);
        RVFILLCIRCLE(1.5f, 0.5f, 0.4f, 1.0f, 0.0f, 360.0f);
    });
    // Inside the rectangle: the horizontal strokes of the cross hatch span it.
    EXPECT_GT(FullRows(image, kFace, 60, 60, 240, 240), 10);
    EXPECT_GT(CountColor(image, gdi::RGB(255, 255, 255), 60, 60, 240, 240), 0) << "transparent gaps";
    // Inside the circle's inscribed square no row is one colour: diagonal strokes.
    EXPECT_EQ(FullRows(image, kFace, 400, 100, 500, 200), 0);
    EXPECT_GT(CountColor(image, kFace, 400, 100, 500, 200), 500);
}

TEST_F(PrimitivePixels, NegativeStartAngleDrawsTheSameArcAsItsAbsoluteValue) {
    const QImage negative = Draw([] { RVDRAWCIRCLE(1, 1, 0.5f, 1, -90, 0); });
    const QImage positive = Draw([] { RVDRAWCIRCLE(1, 1, 0.5f, 1, 90, 0); });
    EXPECT_GT(CountColor(positive, kBlack, 0, 0, kPage, kPage), 100);
    EXPECT_EQ(negative, positive);
}

TEST_F(PrimitivePixels, ThreeDBarDepthGoesRightAtZeroAndStraightUpAtNinety) {
    // Front face from (0.5, 1.0) to (1.0, 1.5) inches, depth 0.2 inch.
    struct Case {
        float angle;
        int rightOfFront, aboveFront;
    };
    for (const Case& c : {Case{0.0f, 1, 0}, Case{90.0f, 0, 1}}) {
        const QImage image = Draw([&] { RVDRAWTHREEDBAR(0.5f, 1.5f, 0.5f, 0.5f, c.angle); });
        EXPECT_GT(CountColor(image, kFace, 160, 310, 290, 440), 120 * 120) << "front face, " << c.angle;
        const int right = CountColor(image, kEdge, 310, 320, 350, 440);
        const int above = CountColor(image, kEdge, 160, 250, 290, 290);
        EXPECT_EQ(right > 1000, c.rightOfFront == 1) << c.angle;
        EXPECT_EQ(above > 1000, c.aboveFront == 1) << c.angle;
    }
}

TEST_F(PrimitivePixels, ThreeDPieShowsTheWallAtAnExtremeItSpans) {
    // Centre (1, 0.8), radius 0.6, flattened; walls hang 0.2 inch below the rim.
    struct Case {
        float start, end;
        bool leftWall, rightWall;
    };
    for (const Case& c : {Case{350, 10, false, true}, Case{100, 200, true, false}}) {
        const QImage image = Draw([&] { RVDRAWTHREEDPIE(1.0f, 0.8f, 0.6f, 0.5f, c.start, c.end); });
        // just below the rim at 180 (x = 0.4 in) and at 0 (x = 1.6 in)
        const int left = CountColor(image, kEdge, 122, 250, 135, 290);
        const int right = CountColor(image, kEdge, 465, 250, 478, 290);
        EXPECT_EQ(left > 50, c.leftWall) << c.start << ".." << c.end;
        EXPECT_EQ(right > 50, c.rightWall) << c.start << ".." << c.end;
    }
}

TEST_F(PrimitivePixels, LineWeightOfOneHundredthInchIsTwoDotsThick) {
    const QImage image = Draw([] {
        RVSETLINEWEIGHTR(0.01f);
        RVDRAWLINE(0.2f, 1.0f, 1.8f, 1.0f);
    });
    int thickness = 0;
    for (int y = 280; y < 320; ++y)
        thickness += image.pixel(300, y) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(thickness, 2);
}

TEST_F(PrimitivePixels, LineColourIsBlackAgainOnTheNextPage) {
    const QImage first = Draw([] {
        RVSETLINECOLOR(gdi::RGB(255, 0, 255));
        RVSETLINEWEIGHT(5);
        RVDRAWLINE(0.2f, 1.0f, 1.8f, 1.0f);
    });
    EXPECT_GT(CountColor(first, gdi::RGB(255, 0, 255), 0, 0, kPage, kPage), 400 * 4);
    const QImage second = Draw([] { RVDRAWLINE(0.2f, 1.0f, 1.8f, 1.0f); });
    EXPECT_EQ(CountColor(second, gdi::RGB(255, 0, 255), 0, 0, kPage, kPage), 0);
    EXPECT_GE(CountColor(second, kBlack, 0, 300, kPage, 301), 400);
}

} // namespace
