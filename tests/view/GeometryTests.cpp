// The view's arithmetic: conversions, page layout and zoom steps, pane
// texts and the grid's plan.
#include "designer/view/Grid.h"
#include "designer/view/ViewGeometry.h"

#include <gtest/gtest.h>

namespace {

// Going to the client, the value is scaled, truncated and then reduced by the scroll; going back,
// the scroll is added before the division. At scale 2 and scroll 100, 301 gives 602 - 100 = 502
// one way and 401 / 2 = 200 the other. The -3 row tells truncation toward zero from rounding down:
// -1.5 becomes -1.
TEST(ViewGeometry, ConversionsTruncateAndApplyTheScrollPosition) {
    struct Case {
        int v;
        float scale;
        int scroll;
        int toClient;
        int toForm;
    } cases[] = {
        {300, 1.0f, 0, 300, 300},   {300, 0.5f, 0, 150, 600}, {301, 0.5f, 0, 150, 602},
        {301, 2.0f, 100, 502, 200}, {7, 0.25f, 0, 1, 28},     {-3, 0.5f, 0, -1, -6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormToClientPx(c.v, c.scale, c.scroll), c.toClient) << c.v << " at " << c.scale;
        EXPECT_EQ(ClientToFormUnits(c.v, c.scale, c.scroll), c.toForm) << c.v << " at " << c.scale;
    }
}

TEST(ViewGeometry, LayoutKeepsTheZoomUnlessThePageIsSmallerThanTheWindow) {
    // 8.5 x 11 in at 300: 2550 x 3300 pixels at full scale.
    PageLayout full = LayoutPage(8.5f, 11.0f, 300, 1.0f, 800, 600);
    // At scale 1 the page exceeds the 800 x 600 window both ways, so the requested zoom stands.
    EXPECT_FALSE(full.pageFit);
    EXPECT_EQ(full.pageWidthPx, 2550);
    EXPECT_EQ(full.pageHeightPx, 3300);

    // Zoom 0 (the Page command) always fits; the height limits in a wide window.
    PageLayout fitTall = LayoutPage(8.5f, 11.0f, 300, 0.0f, 800, 600);
    // The smaller ratio wins: 600 / 3300 = 0.182 against 800 / 2550 = 0.314.
    EXPECT_TRUE(fitTall.pageFit);
    EXPECT_EQ(fitTall.pageHeightPx, 600);
    EXPECT_FLOAT_EQ(fitTall.scale, 600.0f / 3300.0f);
    // The side that does not limit is rounded to the nearest pixel: 463.6 becomes 464.
    EXPECT_EQ(fitTall.pageWidthPx, static_cast<int>(2550 * (600.0f / 3300.0f) + 0.5f));

    // In a narrow window the width limits.
    PageLayout fitWide = LayoutPage(8.5f, 11.0f, 300, 0.0f, 200, 600);
    EXPECT_TRUE(fitWide.pageFit);
    EXPECT_EQ(fitWide.pageWidthPx, 200);
    EXPECT_EQ(fitWide.pageHeightPx, static_cast<int>(3300 * (200.0f / 2550.0f) + 0.5f));

    // A page exactly as wide as the window is not smaller than it.
    EXPECT_FALSE(LayoutPage(1.0f, 1.0f, 300, 1.0f, 300, 1000).pageFit);
}

TEST(ViewGeometry, ZoomStepsGoByTwoAndReturnFromAFittedPage) {
    ZoomState z{1.0f, 1.0f, false};
    z = ZoomInStep(z, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(z.scale, 2.0f);
    z = ZoomInStep(z, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(z.scale, 2.0f) << "never above the largest zoom";
    z = ZoomOutStep(z, 2.0f);
    EXPECT_FLOAT_EQ(z.scale, 1.0f);
    // The step went from 2 to 1, and savedScale holds the 2 it left.
    EXPECT_FLOAT_EQ(z.savedScale, 2.0f);

    // Zooming in from a fitted page resumes the saved 0.5; it does not double the fitted 0.18.
    ZoomState fitted{0.18f, 0.5f, true};
    fitted = ZoomInStep(fitted, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(fitted.scale, 0.5f);
    EXPECT_FALSE(fitted.pageFit);
}

TEST(ViewGeometry, PaneTexts) {
    EXPECT_EQ(ZoomPaneText(1.0f), "100%");
    EXPECT_EQ(ZoomPaneText(0.25f), "25%");
    // 600 / 3300 is 18.18 percent and shows without decimals.
    EXPECT_EQ(ZoomPaneText(600.0f / 3300.0f), "18%");
    EXPECT_EQ(PositionPaneText(675, 300, 8.5f), "2.250");
    EXPECT_EQ(PositionPaneText(75, 300, 8.5f), "0.250");
    // 2700 / 300 would be 9 inches, beyond the 8.5 inch page.
    EXPECT_EQ(PositionPaneText(2700, 300, 8.5f), "8.500") << "limited to the page";
    EXPECT_EQ(FormatMeasure(FormToMeasure(50, 300)), "0.167");
}

// The fine pitch is the 0.1 inch step in pixels, truncated: 7.5 becomes 7 at a quarter zoom and
// 11.8 becomes 11 at 118. At 0.125 the step would be 3.75 pixels, and the plan has neither fine
// lines nor labels.
TEST(GridPlan, FinePitchCoarsePenAndLabelHeightFollowTheZoom) {
    struct Case {
        float scale;
        int resolution;
        int finePitch; // 0: no fine grid
        int coarsePen;
        int labelHeight; // 0: no labels
    } cases[] = {
        {1.0f, 300, 30, 3, 30}, // 42 capped at 30
        {0.5f, 300, 15, 3, 21}, {0.25f, 300, 7, 2, 11}, {0.125f, 300, 0, 1, 0}, {1.0f, 118, 11, 2, 17},
    };
    for (const Case& c : cases) {
        const GridPlan plan = PlanGrid(c.scale, c.resolution, 8.5f, 11.0f, 0.1f);
        EXPECT_EQ(plan.coarsePenWidth, c.coarsePen) << c.scale << "/" << c.resolution;
        EXPECT_EQ(plan.labelHeight, c.labelHeight) << c.scale << "/" << c.resolution;
        if (c.finePitch == 0) {
            EXPECT_TRUE(plan.fineX.empty());
            continue;
        }
        // The next line indexes the first two entries, so a short plan must end the test here.
        ASSERT_GT(plan.fineX.size(), 2u);
        EXPECT_EQ(plan.fineX[1] - plan.fineX[0], c.finePitch) << c.scale << "/" << c.resolution;
        EXPECT_EQ(static_cast<int>(plan.fineX.size()), plan.pageWidthPx / c.finePitch);
    }
}

TEST(GridPlan, QuarterZoomAccumulatesTheFineStepAndCountsWholeUnits) {
    const GridPlan plan = PlanGrid(0.25f, 300, 8.5f, 11.0f, 0.1f);
    // 637 / 7 = 91 lines at trunc(k x 7.5).
    ASSERT_EQ(plan.fineX.size(), 91u);
    // The gaps are 7, 8 and 7 because each position is truncated from the exact product; adding a
    // truncated 7 each time would drift.
    EXPECT_EQ(plan.fineX[1], 7);
    EXPECT_EQ(plan.fineX[2], 15);
    EXPECT_EQ(plan.fineX[3], 22);
    // Coarse lines at 0 to 8 across and 0 to 10 down.
    ASSERT_EQ(plan.coarseX.size(), 9u);
    ASSERT_EQ(plan.coarseY.size(), 11u);
    EXPECT_EQ(plan.coarseX.back(), 600);
}

TEST(GridPlan, LabelsNameTheLinesTheyStandBeside) {
    const GridPlan plan = PlanGrid(1.0f, 300, 8.5f, 11.0f, 0.1f);
    // (ny - 1) x (nx - 1) horizontal and (nx - 1) x (ny - 1) vertical labels.
    ASSERT_EQ(plan.labels.size(), 2u * 10u * 8u);
    const GridLabel& first = plan.labels.front();
    EXPECT_EQ(first.text, " y = 1.0 ");
    EXPECT_FALSE(first.vertical);
    EXPECT_EQ(first.x, 20); // 0 x 300 + 2 x 30 / 3
    EXPECT_EQ(first.y, 280);
    // The 10 x 8 horizontal labels come first, which makes index 80 the first vertical one. Both
    // labels stand 20 pixels before their line at 300.
    const GridLabel& vertical = plan.labels[80];
    EXPECT_EQ(vertical.text, " x = 1.0 ");
    EXPECT_TRUE(vertical.vertical);
    EXPECT_EQ(vertical.x, 280);
}

} // namespace
