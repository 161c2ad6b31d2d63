// The engine instance: creation with its defaults, a second RVINITINSTANCE,
// RVEXITINSTANCE and the settings the exports store.
#include "EngineTestSupport.h"
#include "platform/ui/HandleRegistry.h"
#include "tests/support/TestSupport.h"

#include <QWidget>
#include <filesystem>

using enginetest::EngineTest;

namespace {

// A plain TEST rather than the fixture, because the result of RVINITINSTANCE and the state after
// RVEXITINSTANCE are themselves under test.
TEST(Lifecycle, InitCreatesTheInstanceWithItsDefaults) {
    ASSERT_EQ(RVINITINSTANCE(0, "Invoices"), 1);
    const CViewerFrame& f = *CurrentInstance();
    EXPECT_EQ(f.m_preview.m_title, "Invoices");
    EXPECT_TRUE(f.m_pageStore.m_pages.empty());
    EXPECT_EQ(f.m_pageStore.m_curPage, 0);
    EXPECT_EQ(f.m_print.m_firstPrintPage, 1);
    EXPECT_EQ(f.m_print.m_lastPrintPage, 1);
    EXPECT_EQ(f.m_print.m_printAll, 1);
    EXPECT_EQ(f.m_print.m_printDialog, 1);
    // These switches and the shadow width all start at 0, and are read as one sum. A failure shows
    // the total, not which member differs.
    EXPECT_EQ(f.m_print.m_printRange + f.m_print.m_printCurrent + f.m_callbacks.m_firePrintEvent +
                  f.m_callbacks.m_printEventOnly + f.m_preview.m_zoomedIn + f.m_callbacks.m_fireClosingEvent +
                  f.m_preview.m_shadowWidth,
              0);
    EXPECT_FLOAT_EQ(f.m_preview.m_percentScreen, 0.97f);
    EXPECT_EQ(f.m_callbacks.m_printCallback, nullptr);
    EXPECT_EQ(f.m_callbacks.m_closingCallback, nullptr);
    const CDrawContext& dc = f.m_drawContext;
    EXPECT_EQ(dc.faceColor(), gdi::RGB(0, 255, 255));
    EXPECT_EQ(dc.edgeColor(), gdi::RGB(0, 0, 255));
    EXPECT_EQ(dc.backColor(), gdi::RGB(255, 255, 255));
    EXPECT_EQ(dc.pattern(), -1);
    EXPECT_EQ(dc.multiLine(), 1);
    EXPECT_FLOAT_EQ(dc.threeDThickness(), 0.2f);
    // The references f and dc point into the instance, so every check through them has to come
    // before this call.
    RVEXITINSTANCE();
    EXPECT_EQ(CurrentInstance(), nullptr);
}

// The first document gets a page, a colour and a print setting that differ from the defaults.
// Anything carried over into the second document would then be visible.
TEST(Lifecycle, SecondInitDiscardsTheFirstDocumentAndReenablesItsCaller) {
    QWidget first, second;
    // The engine is given a window as a registered handle, not as a widget pointer.
    const ui::Handle firstWnd = ui::HandleRegistry::instance().RegisterWindow(&first);
    const ui::Handle secondWnd = ui::HandleRegistry::instance().RegisterWindow(&second);

    RVINITINSTANCE(firstWnd, "First");
    RVADDPAGE("", "Page", 8.5f, 11.0f, 300, 0);
    RVSETFACECOLOR(gdi::RGB(1, 2, 3));
    RVSETPRINTALL(0);
    first.setEnabled(false); // as while its preview is shown

    RVINITINSTANCE(secondWnd, "Second");
    EXPECT_TRUE(first.isEnabled());
    // Taken after the second init, since a reference to the first instance would no longer be
    // valid.
    const CViewerFrame& f = *CurrentInstance();
    EXPECT_EQ(f.m_preview.m_title, "Second");
    EXPECT_TRUE(f.m_pageStore.m_pages.empty());
    EXPECT_EQ(f.m_print.m_printAll, 1);
    EXPECT_EQ(f.m_drawContext.faceColor(), gdi::RGB(0, 255, 255));
    EXPECT_FALSE(f.isPageOpen());
    EXPECT_EQ(RVDRAWLINE(1, 1, 2, 2), 0) << "the first document's page is gone";

    second.setEnabled(false);
    // Exit treats the second caller as the second init treated the first. The page call after it
    // returns 0 because no instance is left.
    EXPECT_EQ(RVEXITINSTANCE(), 1);
    EXPECT_TRUE(second.isEnabled());
    EXPECT_EQ(RVADDPAGE("", "Page", 8.5f, 11.0f, 300, 0), 0);
}

// Each value differs from the default checked above where that test names one, so a setter that
// did nothing would be noticed.
TEST_F(EngineTest, SettersStoreTheirValues) {
    RVSETTITLE("Renamed");
    RVSETDESKCOLOR(gdi::RGB(10, 20, 30));
    RVSETZOOMEDIN(1);
    RVSETSHADOW(6);
    RVSETPRINTDIALOG(0);
    RVSETPRINTALL(0);
    RVSETFIRSTPRINTPAGE(2);
    RVSETLASTPRINTPAGE(5);
    RVSETXOFFSET(0.25f);
    RVSETYOFFSET(-0.125f);
    RVSETPRINTEVENTONLY(1);
    const CViewerFrame& f = frame();
    EXPECT_EQ(f.m_preview.m_title, "Renamed");
    EXPECT_EQ(f.m_preview.m_deskColor, gdi::RGB(10, 20, 30));
    EXPECT_EQ(f.m_preview.m_zoomedIn, 1);
    EXPECT_EQ(f.m_preview.m_shadowWidth, 6);
    EXPECT_EQ(f.m_print.m_printDialog, 0);
    EXPECT_EQ(f.m_print.m_printAll, 0);
    EXPECT_EQ(f.m_print.m_firstPrintPage, 2);
    EXPECT_EQ(f.m_print.m_lastPrintPage, 5);
    EXPECT_FLOAT_EQ(f.m_print.m_horzAdjust, 0.25f);
    EXPECT_FLOAT_EQ(f.m_print.m_vertAdjust, -0.125f);
    EXPECT_EQ(f.m_callbacks.m_printEventOnly, 1);

    // The percentage is stored as a fraction, 50 as 0.5. Both ends of the range are kept exactly,
    // including 0.
    for (auto [percent, stored] : {std::pair{50, 0.5f}, {0, 0.0f}, {100, 1.0f}}) {
        RVPERCENTSCREEN(static_cast<int16_t>(percent));
        EXPECT_FLOAT_EQ(frame().m_preview.m_percentScreen, stored) << percent;
    }
}

// Registered and compared by address; nothing in these tests makes the engine call it.
void Callback() {}

// Registering stores the pointer and sets the flag in one step. RVFIREPRINTEVENT changes the flag
// alone, so the pointer is still there after switching off.
TEST_F(EngineTest, CallbacksAreEnabledByRegistrationAndSwitchedWithoutBeingForgotten) {
    RVINITPRINTEVENT(&Callback);
    EXPECT_EQ(frame().m_callbacks.m_firePrintEvent, 1);
    RVFIREPRINTEVENT(0);
    EXPECT_EQ(frame().m_callbacks.m_firePrintEvent, 0);
    EXPECT_EQ(frame().m_callbacks.m_printCallback, &Callback);

    RVINITPREVIEWCLOSINGEVENT(&Callback);
    EXPECT_EQ(frame().m_callbacks.m_fireClosingEvent, 1);
    EXPECT_EQ(frame().m_callbacks.m_closingCallback, &Callback);
}

// Both answers are 0 on a new instance, before any page has been added.
TEST_F(EngineTest, CursorQueriesAnswerInInches) {
    EXPECT_FLOAT_EQ(RVGETXCURSOR(), 0.0f);
    EXPECT_FLOAT_EQ(RVGETYCURSOR(), 0.0f);
}

TEST_F(EngineTest, DataFieldsAreFilledByNumberAndByExactId) {
    RVADDPAGE("", "Page", 8.5f, 11.0f, 300, 0);
    // The list is filled by hand after the page is open. Each entry is its value followed by its
    // id, and two entries share the id "Name".
    frame().m_dataFields = {{"one", "Name"}, {"two", "name"}, {"three", "Name"}};
    // Ids are compared with case and in full: "name" reaches the second field, "Name" the first,
    // and the prefix "Nam" none.
    RVFILLFIELDID("name", "lower");
    RVFILLFIELDID("Name", "first");
    RVFILLFIELDID("Nam", "none");
    // Field numbers count from 1, so 3 is the entry at index 2. Numbers 0 and 4 lie just outside
    // the three fields and change nothing.
    RVFILLFIELDNUMBER(3, "third");
    RVFILLFIELDNUMBER(0, "none");
    RVFILLFIELDNUMBER(4, "none");
    ASSERT_EQ(frame().m_dataFields.size(), 3u);
    EXPECT_EQ(frame().m_dataFields[0].m_value, "first");
    EXPECT_EQ(frame().m_dataFields[1].m_value, "lower");
    EXPECT_EQ(frame().m_dataFields[2].m_value, "third");
    // Clearing empties the values but keeps the fields, so they can be filled again for the next
    // record.
    RVCLEARDATAFIELDS();
    for (const CDataField& field : frame().m_dataFields)
        EXPECT_TRUE(field.m_value.empty());
    EXPECT_EQ(frame().m_dataFields.size(), 3u);
}

} // namespace

namespace {

TEST(Sample, RvTestBuildsTheTwoPageSampleFromTheShippedFiles) {
    // The directory changes first because RVTEST takes no path to the sample's files.
    testsupport::CurrentDirectory here(testsupport::sourceFile("data"));
    // RVTEST creates its own instance, which is why this test needs no init call but ends with
    // RVEXITINSTANCE.
    RVTEST(0);
    CViewerFrame* f = CurrentInstance();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_preview.m_title, "Sample");
    ASSERT_EQ(f->m_pageStore.m_pages.size(), 2u);
    EXPECT_TRUE(f->m_pageStore.m_pages[0].m_formMetafile) << "test2.wmf merged on page 1";
    EXPECT_FALSE(f->isPageOpen());
    // 850 x 1100 pixels show the page at 100 to the inch. The pixel counts below are lower limits,
    // not exact areas.
    const QImage second = enginetest::RenderPage(2, 850, 1100);
    EXPECT_GT(enginetest::CountColor(second, gdi::RGB(255, 0, 255), 0, 0, 850, 1100), 300)
        << "the magenta line";
    const QImage first = enginetest::RenderPage(1, 850, 1100);
    EXPECT_GT(enginetest::CountColor(first, gdi::RGB(0, 0, 0), 0, 0, 850, 1100), 1000) << "the form's frame";
    RVEXITINSTANCE();
}

} // namespace
