// The designer's variant of the drawing context: form units times the zoom,
// one colour, and shapes that move the text cursor.
#include "EngineTestSupport.h"
#include "engine/draw/DrawContext.h"
#include "platform/gdi/WmfRecords.h"

#include <gtest/gtest.h>

namespace {

// At zoom 0.5 and 300 dpi the 8.5 x 11 inch page becomes 1275 x 1650. Metafile records store their
// parameters in reverse order, so the extent's word 0 is the height and the lines' word 0 is y.
TEST(DesignerVariant, RecordingExtentAndShapesAreScaledByTheZoom) {
    CDrawContext dc(DrawVariant::Designer);
    dc.SetZoom(0.5f);
    ASSERT_TRUE(dc.StartRecording(8.5f, 11.0f, 300));
    dc.SetColor(gdi::RGB(255, 0, 0));
    dc.SetFormLineWeight(5);
    EXPECT_EQ(dc.DrawFormLine(100, 200, 301, 400), 1);
    // A line leaves the cursor at its end point, with each coordinate truncated: 301 x 0.5 = 150.5
    // gives 150. A box leaves it at its first corner instead, so (10, 20) becomes (5, 10).
    EXPECT_EQ(dc.cursorX(), 150);
    EXPECT_EQ(dc.cursorY(), 200);
    EXPECT_EQ(dc.DrawFormBox(10, 20, 30, 40), 1);
    EXPECT_EQ(dc.cursorX(), 5);
    EXPECT_EQ(dc.cursorY(), 10);
    EXPECT_EQ(dc.DrawCircle(1.0f, 1.0f, 0.5f, 1.0f, 0.0f, 90.0f), 1);
    EXPECT_EQ(dc.cursorX(), 150) << "an arc moves the cursor to its centre";
    const gdi::Metafile mf = dc.EndRecording();
    EXPECT_FALSE(dc.hasTarget());

    const auto ext = enginetest::RecordsOf(mf, gdi::META_SETWINDOWEXT);
    ASSERT_EQ(ext.size(), 1u);
    EXPECT_EQ(ext[0].sparam(0), 1650);
    EXPECT_EQ(ext[0].sparam(1), 1275);
    const auto pens = enginetest::RecordsOf(mf, gdi::META_CREATEPENINDIRECT);
    ASSERT_FALSE(pens.empty());
    EXPECT_EQ(pens[0].sparam(1), 2) << "5 form units at zoom 0.5, truncated";
    const auto lines = enginetest::RecordsOf(mf, gdi::META_LINETO);
    // One record for the line plus four for the sides of the box. The circle adds none, since its
    // quarter turn is an arc record.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].sparam(0), 200);
    EXPECT_EQ(lines[0].sparam(1), 150);
    const auto arcs = enginetest::RecordsOf(mf, gdi::META_ARC);
    ASSERT_EQ(arcs.size(), 1u);
    // Word 7 of an arc is its left edge: the centre at 1.0 x 0.5 x 300 = 150 less the radius 0.5 x
    // 0.5 x 300 = 75.
    EXPECT_EQ(arcs[0].sparam(7), 75) << "circle inches times zoom times resolution";
}

// At zoom 2 the corners (10, 20) and (30, 40) become (20, 40) and (60, 80). The far corner is
// recorded one further, at (61, 81).
TEST(DesignerVariant, FilledRectangleReachesOnePixelBeyondItsCornerWithAnOpaqueBackground) {
    CDrawContext dc(DrawVariant::Designer);
    dc.SetZoom(2.0f);
    ASSERT_TRUE(dc.StartRecording(1.0f, 1.0f, 300));
    dc.SetColor(gdi::RGB(0, 128, 0));
    EXPECT_EQ(dc.FillFormRectangle(10, 20, 30, 40, gdi::HS_CROSS), 1);
    const gdi::Metafile mf = dc.EndRecording();
    const auto rects = enginetest::RecordsOf(mf, gdi::META_RECTANGLE);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].sparam(0), 81); // bottom
    EXPECT_EQ(rects[0].sparam(1), 61); // right
    EXPECT_EQ(rects[0].sparam(2), 40); // top
    EXPECT_EQ(rects[0].sparam(3), 20); // left
    const auto brushes = enginetest::RecordsOf(mf, gdi::META_CREATEBRUSHINDIRECT);
    ASSERT_EQ(brushes.size(), 1u);
    EXPECT_EQ(brushes[0].sparam(0), gdi::BS_HATCHED);
    EXPECT_EQ(brushes[0].sparam(3), gdi::HS_CROSS);
    // Words 1 and 2 of a brush hold its colour, low word first. Green 128 sits in bits 8 to 15,
    // which makes 0x8000.
    EXPECT_EQ(brushes[0].param(1), 0x8000) << "the one colour";
    const auto modes = enginetest::RecordsOf(mf, gdi::META_SETBKMODE);
    // The fill switches the background to opaque and the recording ends with it transparent again.
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[1].param(0), gdi::OPAQUE);
    EXPECT_EQ(modes[2].param(0), gdi::TRANSPARENT);
}

TEST(DesignerVariant, EngineShapesLeaveTheTextCursorAlone) {
    CDrawContext dc(DrawVariant::Engine);
    ASSERT_TRUE(dc.StartRecording(8.5f, 11.0f, 300));
    dc.DrawCircle(1.0f, 1.0f, 0.5f, 1.0f, 0.0f, 90.0f);
    dc.DrawFormLine(10, 10, 20, 20);
    EXPECT_EQ(dc.cursorX(), 0);
    EXPECT_EQ(dc.cursorY(), 0);
}

// Only the second recording reaches EndRecording, so a line from the first would show up as a
// LINETO record here.
TEST(DesignerVariant, StartingARecordingDiscardsTheOneStillOpen) {
    CDrawContext dc(DrawVariant::Designer);
    ASSERT_TRUE(dc.StartRecording(1.0f, 1.0f, 300));
    dc.DrawFormLine(0, 0, 10, 10);
    ASSERT_TRUE(dc.StartRecording(1.0f, 1.0f, 300));
    EXPECT_TRUE(enginetest::RecordsOf(dc.EndRecording(), gdi::META_LINETO).empty());
}

} // namespace
