// The view on the screen: zoom commands and panes, painting the page with
// its objects, and exclusive-or feedback that leaves no trace.
#include "ViewFixture.h"
#include "designer/view/Grid.h"
#include "designer/view/ViewCodes.h"
#include "platform/gdi/PainterDevice.h"

#include <cmath>
#include <limits>

namespace {

using viewtest::ViewTest;

QRgb Pixel(const QImage& image, int x, int y) {
    // The mask drops the alpha byte, so an opaque red 0xFFFF0000 compares equal to 0xFF0000.
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST_F(ViewTest, NewFormAtFullScaleShowsItsSizeAndZoom) {
    CDesignView& view = openView();
    EXPECT_FLOAT_EQ(view.scale(), 1.0f);
    // At scale 1 a page pixel is a form dot: 8.5 inches at 300 per inch give 2550, and 11 inches
    // give 3300.
    EXPECT_EQ(view.pageWidthPx(), 2550);
    EXPECT_EQ(view.pageHeightPx(), 3300);
    EXPECT_EQ(m_frame.panes[PANE_ZOOM], "100%");
    EXPECT_EQ(m_frame.panes[PANE_FILTER], "All Objects");
    EXPECT_EQ(m_frame.fontIds, (std::vector<std::string>{"Default Font"}));
    EXPECT_EQ(m_frame.lineWeight, 1);
    EXPECT_EQ(view.currentObject(), -1);
}

TEST_F(ViewTest, ZoomOutStepsDownToTheFittingZoomAndZoomInReturns) {
    // At 25% the page is 825 pixels high, still more than the window's 600, while 12.5% would give
    // about 412. The command therefore stops at 600 / 3300, about 0.18, where the width of 464
    // also fits in 800. Zooming in from there lands on 0.25, the next regular step, and not on
    // twice the fitting scale.
    CDesignView& view = openView();
    const float expected[] = {0.5f, 0.25f};
    for (float scale : expected) {
        ASSERT_TRUE(command(ID_VIEW_ZOOM_OUT));
        EXPECT_FLOAT_EQ(view.scale(), scale);
        EXPECT_FALSE(view.isPageFit());
    }
    EXPECT_EQ(m_frame.panes[PANE_ZOOM], "25%");
    // 0.125 would leave the page smaller than the window: the fitting zoom.
    command(ID_VIEW_ZOOM_OUT);
    EXPECT_TRUE(view.isPageFit());
    EXPECT_FLOAT_EQ(view.scale(), 600.0f / 3300.0f);
    EXPECT_EQ(view.pageHeightPx(), 600);
    EXPECT_FALSE(query(ID_VIEW_ZOOM_OUT).enabled);

    command(ID_VIEW_ZOOM_IN);
    EXPECT_FLOAT_EQ(view.scale(), 0.25f);
    command(ID_VIEW_ZOOM_IN);
    command(ID_VIEW_ZOOM_IN);
    command(ID_VIEW_ZOOM_IN);
    EXPECT_FLOAT_EQ(view.scale(), 2.0f);
    EXPECT_FALSE(query(ID_VIEW_ZOOM_IN).enabled);
    EXPECT_EQ(m_frame.panes[PANE_ZOOM], "200%");
}

TEST_F(ViewTest, PageThenFullScaleEnablesZoomOutAgain) {
    CDesignView& view = openView();
    command(ID_VIEW_PAGE);
    EXPECT_TRUE(view.isPageFit());
    EXPECT_FLOAT_EQ(view.savedScale(), 1.0f);
    command(ID_VIEW_FULL_SCALE);
    EXPECT_FLOAT_EQ(view.scale(), 1.0f);
    EXPECT_TRUE(query(ID_VIEW_ZOOM_OUT).enabled);
}

TEST_F(ViewTest, PositionPanesFollowThePointerAndStopAtThePageEdge) {
    openView();
    moveTo({75, 150});
    EXPECT_EQ(m_frame.panes[PANE_X_POSITION], "0.250");
    EXPECT_EQ(m_frame.panes[PANE_Y_POSITION], "0.500");
    command(ID_VIEW_PAGE);
    // The fitted page is about 464 pixels wide, so x = 790 lies beyond its right edge and the pane
    // holds at the page width of 8.5.
    moveTo({790, 300});
    EXPECT_EQ(m_frame.panes[PANE_X_POSITION], "8.500");
}

TEST_F(ViewTest, PaintingShowsObjectsOnWhiteAndGreyBeyondThePage) {
    CFormObject& box = add(KIND_RECTANGLE, {100, 100, 200, 200});
    box.m_style = FILL_SOLID;
    box.m_color = gdi::RGB(255, 0, 0);
    add(KIND_LINE, {300, 50, 300, 250}).m_color = gdi::RGB(0, 0, 255);
    CDesignView& view = openView();
    // The grid starts switched on, so one command turns it off; otherwise its lines could colour a
    // sampled pixel.
    command(ID_VIEW_DISPLAY_GRID);
    EXPECT_FALSE(query(ID_VIEW_DISPLAY_GRID).checked);
    const QImage shot = view.viewport()->grab().toImage();
    EXPECT_EQ(Pixel(shot, 150, 150), 0xFF0000u);
    EXPECT_EQ(Pixel(shot, 300, 150), 0x0000FFu);
    EXPECT_EQ(Pixel(shot, 500, 400), 0xFFFFFFu);

    command(ID_VIEW_PAGE); // the page is 464 pixels wide now
    const QImage fitted = view.viewport()->grab().toImage();
    EXPECT_EQ(Pixel(fitted, 700, 300), 0xC0C0C0u);
    EXPECT_EQ(Pixel(fitted, 400, 300), 0xFFFFFFu);
}

TEST_F(ViewTest, GridIsDrawnBeneathTheObjects) {
    openView();
    const QImage shot = m_view->viewport()->grab().toImage();
    EXPECT_EQ(Pixel(shot, 30, 100), 0xC0C0C0u) << "a fine line at 30 pixels";
    EXPECT_EQ(Pixel(shot, 45, 100), 0xFFFFFFu);
}

TEST_F(ViewTest, GridLeftOutsideTheWindowChangesNoVisiblePixel) {
    // The same plan is drawn twice, once for the whole 900-pixel image and once with the window as
    // the visible part. Inside the window the images must agree. Outside they must differ, or the
    // test would also pass if DrawGrid ignored the rectangle.
    const GridPlan plan = PlanGrid(1.0f, 300, 3.0f, 3.0f, 0.1f);
    ASSERT_FALSE(plan.labels.empty());
    const gdi::Rect window{250, 250, 650, 650};
    QImage whole(900, 900, QImage::Format_RGB32);
    QImage part(900, 900, QImage::Format_RGB32);
    for (auto [image, visible] : {std::pair{&whole, gdi::Rect{0, 0, 900, 900}}, std::pair{&part, window}}) {
        image->fill(Qt::white);
        gdi::PainterDevice dc(image);
        DrawGrid(dc, plan, GridColors{}, visible);
    }
    const QRect shown(window.left, window.top, window.width(), window.height());
    EXPECT_EQ(part.copy(shown), whole.copy(shown));
    EXPECT_NE(part, whole) << "something outside the window was left out";
}

TEST_F(ViewTest, SelectionFramesAndBandsVanishWhenDrawnAgain) {
    add(KIND_RECTANGLE, {100, 100, 200, 200});
    CDesignView& view = openView();
    ASSERT_EQ(view.currentObject(), 0);
    ASSERT_TRUE(view.selection().framesShown());
    // copy() detaches this picture from the view's screen, which the next calls draw on.
    const QImage withFrames = view.screen().copy();
    view.selection().ShowSelectionFrames(false);
    const QImage without = view.screen().copy();
    EXPECT_NE(withFrames, without);
    // (98,150) is just left of the box, where the frame was. It is compared with empty page at the
    // same height, so a horizontal grid line there would colour both pixels alike.
    EXPECT_EQ(Pixel(without, 98, 150), Pixel(without, 500, 150)) << "the frame's bar is gone";
    view.selection().ShowSelectionFrames(true);
    EXPECT_EQ(view.screen(), withFrames);

    // A band over empty space: drawn while the button is held, gone after.
    press({400, 300});
    const QImage pressed = view.screen().copy();
    moveTo({500, 400});
    EXPECT_NE(view.screen(), pressed);
    moveTo({450, 350});
    release({450, 350});
    // Hiding the frames keeps the comparison with the bare picture independent of what the band
    // selected.
    view.selection().ShowSelectionFrames(false);
    EXPECT_EQ(view.screen(), without);
}

TEST_F(ViewTest, DragOutlinesAreRemovedExactly) {
    add(KIND_RECTANGLE, {100, 100, 200, 200});
    add(KIND_LINE, {300, 100, 300, 250});
    CDesignView& view = openView();
    m_doc.objectAt(1).m_selected = 1;
    view.repaint();
    press({150, 150});
    moveTo({180, 170});
    const QImage atFirst = view.screen().copy();
    moveTo({260, 120});
    EXPECT_NE(view.screen(), atFirst);
    // Back at the earlier point, the outlines must match the first picture pixel for pixel; a
    // leftover from (260,120) would show.
    moveTo({180, 170});
    EXPECT_EQ(view.screen(), atFirst);
    release({180, 170});
    // The drag from (150,150) to (180,170) moves the box by 30 and 20, so its corner at 100, 100
    // goes to 130, 120.
    EXPECT_EQ(m_doc.objectAt(0).m_rect, (FormRect{130, 120, 230, 220}));
}

TEST_F(ViewTest, HelpOpensTheIndexAndTheViewClosesBothHelpFiles) {
    openView();
    command(ID_HELP_DESIGN);
    ASSERT_EQ(scripted().helpCalls().size(), 1u);
    EXPECT_EQ(scripted().helpCalls()[0].helpFile, "design.hlp");
    EXPECT_EQ(scripted().helpCalls()[0].command, ui::HelpCommand::Index);
    // Closed here rather than in TearDown so that the scripted services can still be asked about
    // the two calls this adds.
    m_view.reset();
    ASSERT_EQ(scripted().helpCalls().size(), 3u);
    EXPECT_EQ(scripted().helpCalls()[1].command, ui::HelpCommand::Quit);
    EXPECT_EQ(scripted().helpCalls()[2].helpFile, "codeopts.hlp");
}

TEST_F(ViewTest, MissingFontIsReportedOncePerFontUntilTheListIsLoaded) {
    // For a text object m_weight is the number of its font. The document holds the default font
    // alone, so 3 is missing.
    add(KIND_TEXT, {100, 100, 400, 150}).m_weight = 3;
    CDesignView& view = openView();
    const std::string message = "The current Font List does not contain font definitions for all Text "
                                "Objects.  Either add additional "
                                "fonts to the Font List, or edit the Text Objects.";
    EXPECT_EQ(messages(), (std::vector<std::string>{message}));
    EXPECT_EQ(m_frame.panes[PANE_FONT], "Missing Font");
    key(Qt::Key_Right);
    EXPECT_EQ(messages().size(), 1u) << "an edit does not repeat it";
    EXPECT_EQ(m_frame.panes[PANE_FONT], "Missing Font");
    add(KIND_TEXT, {100, 300, 400, 350}).m_weight = 5;
    view.RebuildPicture(true);
    EXPECT_EQ(messages().size(), 2u) << "another missing font is news";
    // Refilling forgets which fonts were reported. Fonts 3 and 5 are both still missing, yet the
    // next rebuild adds one message, not two.
    view.refillFontList(); // a font list was loaded
    view.RebuildPicture(true);
    EXPECT_EQ(messages().size(), 3u);
    view.OnRefreshScreen();
    view.ensureScreen();
    EXPECT_EQ(messages().size(), 3u) << "a repaint plays the picture, it does not record it";
}

TEST_F(ViewTest, FieldDisplayOptionsAreStoredWithoutMarkingTheDocument) {
    add(KIND_TEXT, {100, 100, 400, 150});
    CDesignView& view = openView();
    // The answer is queued before the command because the dialog is run inside it. The function
    // checks the starting state, changes three controls and leaves with OK.
    scripted().queueDialog([](ui::ModalDialog& dialog) {
        EXPECT_TRUE(dialog.control(1071).checked());
        EXPECT_TRUE(dialog.control(1073).checked());
        dialog.control(1071).setChecked(false);
        dialog.control(1073).setChecked(false);
        dialog.control(1077).setChecked(true);
        dialog.PressButton(ui::IDOK);
    });
    command(ID_FILE_FIELD_DISPLAY_OPTIONS);
    EXPECT_EQ(scripted().dialogCaptions().back(), "Data Field Display Options");
    EXPECT_EQ(m_doc.defaults().m_drawFieldOutline, 0);
    EXPECT_EQ(m_doc.defaults().m_shadeFieldArea, 1);
    EXPECT_EQ(m_doc.defaults().m_textDisplayOption, FIELD_SHOW_NUMBER);
    EXPECT_FALSE(m_doc.isModified());
    EXPECT_EQ(view.currentObject(), 0) << "the current object comes back";
    EXPECT_EQ(view.picture(), nullptr) << "rebuilt on the next paint";
}

} // namespace

namespace {

// A document whose resolution or page size no form can have (a damaged
// file): the view, its grid and the selection frames still paint, hit-test
// and zoom with defined results.
TEST_F(ViewTest, ImpossiblePageSizesAndResolutionsStillPaint) {
    struct Case {
        std::int16_t resolution;
        float width, height;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The cases cover a zero and a negative resolution, a width that is not a number, infinite
    // sizes, and a huge width with a negative height at the largest 16-bit resolution. No result
    // is compared: the test passes if the steps below complete.
    for (const Case& c : {Case{0, 8.5f, 11.0f}, Case{-300, 8.5f, 11.0f}, Case{300, std::nanf(""), 11.0f},
                          Case{300, inf, inf}, Case{32767, 1e30f, -1e30f}}) {
        SCOPED_TRACE(std::to_string(c.resolution) + " " + std::to_string(c.width));
        m_view.reset();
        m_doc.deleteAllObjects();
        m_doc.setResolution(c.resolution);
        m_doc.setPageSize(c.width, c.height);
        CFormObject& box = add(KIND_RECTANGLE, {10, 20, 110, 220});
        box.m_weight = 32767;
        box.m_selected = true;
        openView();
        viewport()->grab();
        press({50, 50});
        release({50, 50});
        command(ID_VIEW_ZOOM_OUT);
        command(ID_VIEW_ZOOM_IN);
        viewport()->grab();
    }
}

} // namespace
