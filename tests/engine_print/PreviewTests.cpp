// The Document Viewer: its geometry and scrolling arithmetic, and the window
// driven through its buttons on the offscreen platform.
#include "engine/EngineInstance.h"
#include "engine/ViewerFrame.h"
#include "engine/include/rvdll.h"
#include "engine/preview/PreviewLayout.h"
#include "engine/preview/PreviewWindow.h"
#include "engine/preview/ShowPreview.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/HandleRegistry.h"
#include "platform/ui/ScriptedServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// --- Layout arithmetic ------------------------------------------------------

PreviewLayout LetterLayout(int clientWidth = 800, int clientHeight = 600) {
    // The top bar takes 26 pixels and the bottom bar 20. A Letter page at 100 % is 2550 x 3300
    // pixels, 300 per inch, which the expected values below build on.
    PreviewLayout layout;
    layout.SetClientSize(clientWidth, clientHeight);
    layout.SetBarHeights(26, 20);
    layout.SetPageSize(8.5f, 11.0f);
    return layout;
}

TEST(PreviewLayoutTest, FullPageFitsTheLimitingSide) {
    PreviewLayout layout = LetterLayout();
    // ch = 600 - 26 - 20 - 2 = 552; the height limits: scale 0.97 x 552 / 3300.
    EXPECT_EQ(layout.FullPageRect(), (gdi::Rect{193, 34, 607, 571}));
    EXPECT_NEAR(layout.fitScale(), 0.97 * 552 / 3300, 1e-6);

    for (float percent : {1.0f, 0.5f}) {
        layout.SetPercentScreen(percent);
        const gdi::Rect page = layout.FullPageRect();
        // The page should fill the given share of the 552 usable rows, about 552 at 1.0 and 276 at
        // 0.5; rounding to pixels may cost one.
        EXPECT_NEAR(page.height() - 2, 552 * percent, 1.0) << percent;
    }
    // A wide page in a tall client is limited by the width.
    PreviewLayout wide = LetterLayout(600, 800);
    // Across, 600 / 3300 gives a scale of about 0.18, while the height would allow 752 / 2550,
    // about 0.29, so the smaller one, the width's, decides.
    wide.SetPageSize(11.0f, 8.5f);
    wide.SetPercentScreen(1.0f);
    EXPECT_NEAR(wide.FullPageRect().width() - 1, 600, 1.0);
}

// The frame lies one pixel outside the page. A shadow of 5 is shifted 5 down and right from it:
// the right strip starts at 49 + 5 = 54, the bottom strip at 99 + 5 = 104, and both end at the
// corner (306, 356). A depth of 0 yields no shadow rectangle.
TEST(PreviewLayoutTest, FrameAndShadow) {
    const gdi::Rect page{100, 50, 300, 350};
    const PageFrame plain = PreviewLayout::FrameAround(page, 0);
    EXPECT_EQ(plain.frame, (gdi::Rect{99, 49, 301, 351}));
    EXPECT_FALSE(plain.rightShadow);
    const PageFrame shadowed = PreviewLayout::FrameAround(page, 5);
    EXPECT_EQ(shadowed.rightShadow, (gdi::Rect{301, 54, 306, 356}));
    EXPECT_EQ(shadowed.bottomShadow, (gdi::Rect{104, 351, 306, 356}));
}

TEST(PreviewLayoutTest, EnlargedViewChoosesItsScrollBars) {
    PreviewLayout layout = LetterLayout();
    layout.EnterEnlargedView();
    EXPECT_EQ(layout.zoomedWidth(), 2550);
    EXPECT_EQ(layout.zoomedHeight(), 3300);
    EXPECT_TRUE(layout.hasScrollBar(ScrollOrientation::Horizontal));
    EXPECT_TRUE(layout.hasScrollBar(ScrollOrientation::Vertical));
    // The horizontal bar costs 16 rows, leaving 538; the vertical one costs 17 columns and one
    // more pixel, leaving 782.
    EXPECT_EQ(layout.visibleHeight(), 600 - 26 - 20 - 16);
    EXPECT_EQ(layout.visibleWidth(), 800 - 17 - 1);
    EXPECT_EQ(layout.ViewRect(), (gdi::Rect{0, 27, 800 - 17, 600 - 19 - 16}));
    EXPECT_EQ(layout.ScrollCorner(), (gdi::Rect{783, 563, 800, 580}));
    // At offset 0 the page starts at 25, one pixel above the lower edge of the 26-pixel top bar.
    EXPECT_EQ(layout.EnlargedPageRect(), (gdi::Rect{0, 25, 2550, 25 + 3300}));

    // A page that fits across needs only the vertical bar.
    PreviewLayout narrow = LetterLayout(3000, 600);
    // 3000 columns hold the 2550 of the page, so the 16 rows of the horizontal bar come back, and
    // without two bars there is no corner to fill.
    narrow.EnterEnlargedView();
    EXPECT_FALSE(narrow.hasScrollBar(ScrollOrientation::Horizontal));
    EXPECT_TRUE(narrow.hasScrollBar(ScrollOrientation::Vertical));
    EXPECT_EQ(narrow.visibleHeight(), 600 - 26 - 20);
    EXPECT_FALSE(narrow.ScrollCorner());
}

// The steps run in order on one layout, so each starts from the offset the previous one left;
// moving or removing a row changes the expectations after it.
TEST(PreviewLayoutTest, ScrollSteps) {
    PreviewLayout layout = LetterLayout();
    layout.EnterEnlargedView();
    const int V = layout.visibleHeight(); // 538
    // The largest offset, 3300 - 538 = 2762, puts the last row of the page at the bottom of the
    // view.
    const int maxY = 3300 - V;
    struct Step {
        ScrollAction action;
        int position;
        int expectedOffset;
        int expectedBar;
    };
    // A line is a hundredth of the view, 538 / 100 = 5, and a page 65 % of it, 349. After both the
    // offset is 354 and the bar shows 354 * 100 / 2762 = 12. A thumb position is a percentage of
    // the range: 50 gives 1381.
    const Step steps[] = {
        {ScrollAction::LineUp, 0, 0, 0}, // already at the top
        {ScrollAction::LineDown, 0, V / 100, V / 100 * 100 / maxY},
        {ScrollAction::PageDown, 0, V / 100 + int(V * 0.65f), (V / 100 + int(V * 0.65f)) * 100 / maxY},
        {ScrollAction::PageUp, 0, V / 100, 0},
        {ScrollAction::ThumbReleased, 50, int(double(maxY) / 100 * 50), 50},
        {ScrollAction::ThumbReleased, 100, maxY, 100},
        {ScrollAction::PageDown, 0, maxY, 100}, // not beyond P - V
        {ScrollAction::LineDown, 0, maxY, 100},
    };
    for (const Step& step : steps) {
        const std::optional<int> bar = layout.Scroll(ScrollOrientation::Vertical, step.action, step.position);
        ASSERT_TRUE(bar);
        EXPECT_EQ(layout.scrollY(), step.expectedOffset) << int(step.action);
        EXPECT_EQ(*bar, step.expectedBar) << int(step.action);
    }
    // An action that moves nothing returns no bar position, unlike a move stopped at an end, which
    // still returns one.
    EXPECT_FALSE(layout.Scroll(ScrollOrientation::Vertical, ScrollAction::Other));
    // Scrolling moves the page rectangle up by the offset: 25 - 2762 = -2737.
    EXPECT_EQ(layout.EnlargedPageRect().top, 26 - 1 - maxY);
}

TEST(PreviewLayoutTest, HorizontalBarOverAWidthThatFitsNeverScrollsNegative) {
    // The bar is decided on the width less 16; a page 10 pixels narrower
    // than the client (and no vertical bar) gets a bar but nothing to scroll.
    PreviewLayout layout = LetterLayout(2560, 4000);
    // 2560 - 16 = 2544 is less than the page's 2550, hence the horizontal bar; 4000 rows are ample
    // for 3300, hence no vertical one.
    layout.EnterEnlargedView();
    ASSERT_TRUE(layout.hasScrollBar(ScrollOrientation::Horizontal));
    ASSERT_FALSE(layout.hasScrollBar(ScrollOrientation::Vertical));
    for (ScrollAction action : {ScrollAction::PageDown, ScrollAction::LineDown}) {
        EXPECT_EQ(layout.Scroll(ScrollOrientation::Horizontal, action), 0);
        EXPECT_EQ(layout.scrollX(), 0);
    }
    // A thumb position is turned into an offset by another calculation than a step, so it needs
    // its own check that a missing range gives 0.
    layout.Scroll(ScrollOrientation::Horizontal, ScrollAction::ThumbReleased, 70);
    EXPECT_EQ(layout.scrollX(), 0);
}

TEST(PreviewLayoutTest, ZoomButtonsAndToggle) {
    PreviewLayout layout = LetterLayout();
    layout.FullPageRect();
    layout.SetZoomText("50");
    // The pair holds the enabled states of "Zoom In" and "Full Page", in that order: in the
    // enlarged view only the way back is offered.
    EXPECT_EQ(layout.PressZoomIn(), (ViewButtons{false, true}));
    // 50 % of 300 is 150 pixels per inch, times 8.5 inches is 1275.
    EXPECT_EQ(layout.zoomedWidth(), 150 * 85 / 10);
    EXPECT_EQ(layout.PressFullPage(), (ViewButtons{true, false}));
    EXPECT_FALSE(layout.isEnlarged());

    layout.SetZoomText("150");
    layout.PressZoomIn();
    // Zoom is capped at 100 %, so 150 gives the same 2550 pixels as 100.
    EXPECT_FLOAT_EQ(layout.zoom(), 1.0f);
    EXPECT_EQ(layout.zoomedWidth(), 2550);

    // Text that is not a number is zoom 0: back to 100 % and the full page.
    layout.SetZoomText("lots");
    EXPECT_EQ(layout.PressZoomIn(), (ViewButtons{true, false}));
    EXPECT_FLOAT_EQ(layout.zoom(), 1.0f);
    EXPECT_FALSE(layout.isEnlarged());

    EXPECT_EQ(layout.Toggle(), (ViewButtons{false, true}));
    EXPECT_EQ(layout.Toggle(), (ViewButtons{true, false}));
    layout.SetZoom(0.1f); // below the fit scale: the click keeps the full page
    EXPECT_EQ(layout.Toggle(), (ViewButtons{true, false}));
    // The refused toggle does not change the zoom: 0.1 lies below the fit scale of about 0.16, yet
    // it is still reported as 10 %.
    EXPECT_EQ(layout.ZoomPercent(), 10);
}

TEST(PreviewLayoutTest, PagingWraps) {
    EXPECT_EQ(PreviewLayout::NextPage(3, 3), 1);
    EXPECT_EQ(PreviewLayout::NextPage(1, 3), 2);
    EXPECT_EQ(PreviewLayout::PreviousPage(1, 3), 3);
    EXPECT_EQ(PreviewLayout::PreviousPage(2, 3), 1);
    // With no pages the result stays 0 rather than wrapping to a page 1 that does not exist.
    EXPECT_EQ(PreviewLayout::NextPage(0, 0), 0);
}

// --- The window ---------------------------------------------------------------

int s_closingCalls = 0;
// Starts as true so that a check for false can pass only after the callback has really run and
// found the parent disabled.
bool s_parentEnabledAtClosing = true;
// The callback takes no arguments, so it reaches the fixture's parent through this borrowed
// pointer, which SetUp sets anew for each test.
QWidget* s_parent = nullptr;

void OnClosing() {
    ++s_closingCalls;
    s_parentEnabledAtClosing = s_parent->isEnabled();
}

// Gives each test an engine instance with a visible parent window and scripted user-interface
// services. Tests add pages, open the viewer through the exported functions and then drive its
// widgets directly.
class PreviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the first engine call, so that messages are recorded for the test
        // instead of waiting for a user. The earlier services are kept for TearDown.
        m_previous = ui::setServices(std::make_unique<ui::ScriptedServices>());
        m_parent = std::make_unique<QWidget>();
        m_parent->show();
        s_parent = m_parent.get();
        s_closingCalls = 0;
        // The engine receives its parent as a handle, so the widget has to be registered before
        // the instance is initialized with it.
        m_parentHandle = ui::HandleRegistry::instance().RegisterWindow(m_parent.get());
        RVINITINSTANCE(m_parentHandle, "Viewer test");
    }
    void TearDown() override {
        // Also runs after tests that have closed the viewer or ended the instance themselves, when
        // no instance is left.
        RVEXITINSTANCE();
        // No event loop runs here, so widgets marked for deferred deletion go only when these
        // events are sent by hand. This comes before the services are put back and the parent is
        // destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setServices(std::move(m_previous));
    }
    void AddPages(int count) {
        // The names start again at "Page 1" with each call, so a second batch repeats them.
        for (int i = 1; i <= count; ++i)
            RVADDPAGE("", ("Page " + std::to_string(i)).c_str(), 8.5f, 11.0f, 300, 0);
    }
    CPreviewWindow* Open() {
        // The result is ignored because it is 0 on the offscreen platform even when the window has
        // been made. The returned pointer belongs to the frame and must not be used once the
        // viewer has closed.
        RVPREVIEWWINDOW();
        CViewerFrame* frame = CurrentInstance();
        return frame ? frame->m_previewWindow.get() : nullptr;
    }
    static QPushButton* Button(CPreviewWindow* window, int id) {
        return qobject_cast<QPushButton*>(ui::findControl(window, id));
    }
    static void Click(CPreviewWindow* window, int id) {
        // Sends a real mouse click, which a disabled button ignores, so this also depends on the
        // button being enabled.
        QTest::mouseClick(Button(window, id), Qt::LeftButton);
    }
    static QString StatusText(CPreviewWindow* window) {
        return window->findChild<QStatusBar*>()->findChild<QLabel*>()->text();
    }
    static void TypeZoom(CPreviewWindow* window, const char* text) {
        auto* field = qobject_cast<QLineEdit*>(ui::findControl(window, CPreviewWindow::IDC_ZOOM));
        // Selects the old value so that typing replaces it; otherwise the digits would be added to
        // what is there.
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    std::unique_ptr<ui::Services> m_previous;
    std::unique_ptr<QWidget> m_parent;
    ui::Handle m_parentHandle = 0;
};

// Offscreen nobody sees the viewer: the call says so and returns 0, yet the
// window exists for a host that drives it. Its frame, not its client area,
// covers the desktop's available area, so that the caption stays on screen.
TEST_F(PreviewWindowTest, WithoutADisplayThePreviewSaysSoAndReturnsZero) {
    auto& services = static_cast<ui::ScriptedServices&>(ui::services());
    AddPages(1);
    // Called directly rather than through Open, which drops the return value tested here.
    EXPECT_EQ(RVPREVIEWWINDOW(), 0);
    EXPECT_THAT(services.messageTexts(), ::testing::ElementsAre(kNoDisplayMessage));
    CPreviewWindow* window = CurrentInstance()->m_previewWindow.get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry());
}

TEST_F(PreviewWindowTest, OnePageDisablesPaging) {
    AddPages(1);
    CPreviewWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Viewer test");
    // The caller's window is disabled while the viewer is up, much like the owner of a modal
    // dialog.
    EXPECT_FALSE(m_parent->isEnabled());
    EXPECT_FALSE(Button(window, CPreviewWindow::IDC_PAGEUP)->isEnabled());
    EXPECT_FALSE(Button(window, CPreviewWindow::IDC_PAGEDOWN)->isEnabled());
    EXPECT_TRUE(Button(window, CPreviewWindow::IDC_ZOOMIN)->isEnabled());
    EXPECT_FALSE(Button(window, CPreviewWindow::IDC_FULLPAGE)->isEnabled());
    EXPECT_EQ(StatusText(window), "Page 1");
}

TEST_F(PreviewWindowTest, ThreePagesWrapAround) {
    AddPages(3);
    CPreviewWindow* window = Open();
    EXPECT_EQ(window->shownPage(), 1);
    // Back from page 1 wraps to 3, forward from 3 wraps to 1, and one more step gives 2, which the
    // page store must also record as current.
    Click(window, CPreviewWindow::IDC_PAGEUP);
    EXPECT_EQ(window->shownPage(), 3);
    EXPECT_EQ(StatusText(window), "Page 3");
    Click(window, CPreviewWindow::IDC_PAGEDOWN);
    EXPECT_EQ(window->shownPage(), 1);
    Click(window, CPreviewWindow::IDC_PAGEDOWN);
    EXPECT_EQ(CurrentInstance()->m_pageStore.m_curPage, 2);
}

TEST_F(PreviewWindowTest, ZoomFieldAndButtons) {
    AddPages(1);
    CPreviewWindow* window = Open();
    TypeZoom(window, "50");
    Click(window, CPreviewWindow::IDC_ZOOMIN);
    EXPECT_EQ(window->layout().zoomedWidth(), 1275); // 150 pixels per inch
    EXPECT_TRUE(window->scrollBar(ScrollOrientation::Vertical)->isVisible());
    EXPECT_FALSE(Button(window, CPreviewWindow::IDC_ZOOMIN)->isEnabled());
    EXPECT_TRUE(Button(window, CPreviewWindow::IDC_FULLPAGE)->isEnabled());

    Click(window, CPreviewWindow::IDC_FULLPAGE);
    EXPECT_FALSE(window->scrollBar(ScrollOrientation::Vertical)->isVisible());
    TypeZoom(window, "150");
    Click(window, CPreviewWindow::IDC_ZOOMIN);
    EXPECT_EQ(window->layout().zoomedWidth(), 2550); // 100 %
    auto* field = qobject_cast<QLineEdit*>(ui::findControl(window, CPreviewWindow::IDC_ZOOM));
    // The capped value is written back, so the field shows the zoom in use and not the 150 that
    // was typed.
    EXPECT_EQ(field->text(), "100");

    // A click in the page area returns to the full page and back.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_FALSE(window->layout().isEnlarged());
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(window->layout().isEnlarged());
}

TEST_F(PreviewWindowTest, ShadowAndFrameArePainted) {
    AddPages(1);
    RVSETSHADOW(5);
    RVSETDESKCOLOR(RV_RGB(0, 128, 0));
    CPreviewWindow* window = Open();
    const QImage image = window->RenderClient();
    // Works on a copy, leaving the window's own layout untouched by the calculation.
    PreviewLayout layout = window->layout();
    const gdi::Rect f = PreviewLayout::FrameAround(layout.FullPageRect(), 5).frame;
    // Masks out the alpha byte so that only the colour is compared.
    auto at = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(f.left, f.top), 0x000000u) << "frame";
    EXPECT_EQ(at(f.left + 10, f.top + 10), 0xFFFFFFu) << "page";
    // The points are chosen around a shadow of 5: 7 rows below the frame's top is inside it, 2
    // rows is still desk, and 6 pixels past the edge is beyond it.
    EXPECT_EQ(at(f.right + 2, f.top + 7), 0x808080u) << "right shadow";
    EXPECT_EQ(at(f.left + 7, f.bottom + 2), 0x808080u) << "bottom shadow";
    EXPECT_EQ(at(f.right + 2, f.top + 2), 0x008000u) << "desk above the shadow";
    EXPECT_EQ(at(f.left + 2, f.bottom + 2), 0x008000u) << "desk left of the shadow";
    EXPECT_EQ(at(f.right + 6, f.bottom + 6), 0x008000u) << "desk beyond the shadow";
}

TEST_F(PreviewWindowTest, ClosingCallsTheCallbackOnceBeforeTheCallerIsEnabled) {
    AddPages(2);
    RVINITPREVIEWCLOSINGEVENT(&OnClosing);
    CPreviewWindow* window = Open();
    Click(window, CPreviewWindow::IDC_CLOSE);
    // Carries out the window's deletion before counting, so a second callback from its destruction
    // would be noticed. The window pointer is not used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s_closingCalls, 1);
    EXPECT_FALSE(s_parentEnabledAtClosing);
    EXPECT_TRUE(m_parent->isEnabled());
    EXPECT_EQ(CurrentInstance(), nullptr);
    // Closing ends the instance too, so a page added afterwards is refused with 0.
    EXPECT_EQ(RVADDPAGE("", "after", 8.5f, 11.0f, 300, 0), 0);
}

TEST_F(PreviewWindowTest, TheWindowsCloseCommandClosesLikeTheButton) {
    AddPages(1);
    RVINITPREVIEWCLOSINGEVENT(&OnClosing);
    // Takes the window's close event instead of the button, and must end in the same state with a
    // single callback.
    Open()->close();
    EXPECT_EQ(s_closingCalls, 1);
    EXPECT_EQ(CurrentInstance(), nullptr);
    EXPECT_TRUE(m_parent->isEnabled());
}

TEST_F(PreviewWindowTest, AProgramPressesTheButtonsThroughTheExport) {
    EXPECT_EQ(RVPRESSVIEWERBUTTON(RV_VIEWER_CLOSE), 0) << "no viewer is shown yet";
    AddPages(2);
    RVINITPREVIEWCLOSINGEVENT(&OnClosing);
    CPreviewWindow* window = Open();
    // The export returns 1 for a press that was carried out and 0 when there is no viewer or the
    // number is not a button's.
    EXPECT_EQ(RVPRESSVIEWERBUTTON(RV_VIEWER_PAGEDOWN), 1);
    EXPECT_EQ(window->shownPage(), 2);
    EXPECT_EQ(RVPRESSVIEWERBUTTON(1071), 0) << "the zoom field is no button";
    EXPECT_EQ(RVPRESSVIEWERBUTTON(RV_VIEWER_CLOSE), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s_closingCalls, 1);
    EXPECT_EQ(CurrentInstance(), nullptr);
}

TEST_F(PreviewWindowTest, ExitInstanceTakesTheWindowDown) {
    AddPages(1);
    RVINITPREVIEWCLOSINGEVENT(&OnClosing);
    // A QPointer becomes null when its widget is destroyed, which lets the test prove the deletion
    // without touching freed memory.
    QPointer<CPreviewWindow> window = Open();
    RVEXITINSTANCE();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // Ending the instance from the program is not a close by the user: the callback stays silent,
    // but the parent is enabled again.
    EXPECT_EQ(s_closingCalls, 0);
    EXPECT_TRUE(m_parent->isEnabled());
}

TEST_F(PreviewWindowTest, ASecondPreviewReusesTheWindowAndShowsNewPages) {
    AddPages(1);
    CPreviewWindow* first = Open();
    // Added while the viewer is still open, so the same window must now offer paging, with two
    // pages in place of one.
    AddPages(1);
    EXPECT_EQ(Open(), first);
    int viewers = 0;
    // Counts visible viewers among all top-level widgets, as comparing pointers alone would not
    // reveal an additional window.
    for (QWidget* widget : QApplication::topLevelWidgets())
        viewers += widget->objectName() == "DocumentViewer" && widget->isVisible();
    EXPECT_EQ(viewers, 1);
    EXPECT_TRUE(Button(first, CPreviewWindow::IDC_PAGEDOWN)->isEnabled());
    EXPECT_FALSE(CurrentInstance()->isPageOpen());
}

TEST_F(PreviewWindowTest, OpensEnlargedWhenAsked) {
    AddPages(1);
    // Set before the preview opens, since it is the opening view that is being checked.
    RVSETZOOMEDIN(1);
    CPreviewWindow* window = Open();
    EXPECT_TRUE(window->layout().isEnlarged());
    EXPECT_FALSE(Button(window, CPreviewWindow::IDC_ZOOMIN)->isEnabled());
    EXPECT_TRUE(Button(window, CPreviewWindow::IDC_FULLPAGE)->isEnabled());
}

TEST_F(PreviewWindowTest, ReEnlargingStartsTheThumbsAtTheTopLeft) {
    AddPages(2);
    CPreviewWindow* window = Open();
    Click(window, CPreviewWindow::IDC_ZOOMIN);
    QScrollBar* vertical = window->scrollBar(ScrollOrientation::Vertical);
    QScrollBar* horizontal = window->scrollBar(ScrollOrientation::Horizontal);
    window->ScrollView(ScrollOrientation::Vertical, ScrollAction::PageDown);
    window->ScrollView(ScrollOrientation::Horizontal, ScrollAction::ThumbReleased, 60);
    // Both thumbs must first be away from 0, or the later checks for 0 would prove nothing.
    ASSERT_GT(vertical->sliderPosition(), 0);
    ASSERT_EQ(horizontal->sliderPosition(), 60);

    // Paging keeps the view where it is, thumbs and all.
    Click(window, CPreviewWindow::IDC_PAGEDOWN);
    EXPECT_GT(window->layout().scrollY(), 0);
    EXPECT_GT(vertical->sliderPosition(), 0);

    // Every way back into the enlarged view starts at offset 0, and the thumbs must say so.
    const auto expectAtTopLeft = [&](const char* how) {
        // Adds the name of the route to any failure message, since three routes share these
        // checks.
        SCOPED_TRACE(how);
        ASSERT_TRUE(window->layout().isEnlarged());
        EXPECT_EQ(window->layout().scrollX(), 0);
        EXPECT_EQ(window->layout().scrollY(), 0);
        EXPECT_EQ(vertical->sliderPosition(), 0);
        EXPECT_EQ(horizontal->sliderPosition(), 0);
    };
    // The first toggle goes out to the full page, the second comes back enlarged.
    window->ToggleView();
    window->ToggleView();
    expectAtTopLeft("click twice");

    window->ScrollView(ScrollOrientation::Vertical, ScrollAction::PageDown);
    window->ScrollView(ScrollOrientation::Horizontal, ScrollAction::ThumbReleased, 60);
    Click(window, CPreviewWindow::IDC_FULLPAGE);
    Click(window, CPreviewWindow::IDC_ZOOMIN);
    expectAtTopLeft("Full Page, then Zoom In");

    // Focusing the zoom field enables "Zoom In" in the enlarged view too.
    window->ScrollView(ScrollOrientation::Vertical, ScrollAction::PageDown);
    TypeZoom(window, "80");
    window->PressButton(CPreviewWindow::IDC_ZOOMIN);
    expectAtTopLeft("a new zoom while enlarged");
}

TEST_F(PreviewWindowTest, TheEnlargedPageDoesNotShowThroughTheStatusBar) {
    AddPages(1);
    RVSETZOOMEDIN(1);
    CPreviewWindow* window = Open();
    ASSERT_TRUE(window->layout().isEnlarged());
    // Grabs the window together with its child widgets, because the status bar's own painting is
    // what matters here.
    const QImage shot = window->grab().toImage();
    // Right of the status pane, where no text is: the page (white) runs
    // on below the status bar's top, so the bar must paint its own face.
    const QPoint inStatusBar(window->width() - 40, window->height() - 4);
    // The face colour depends on the style in use, so the test only rules out the white of the
    // page.
    EXPECT_NE(shot.pixelColor(inStatusBar), QColor(Qt::white));
}

} // namespace
