// Printing through the scripted printer: placement on the printable area,
// the job order of pages and copies, the Print Options dialog and its
// persistence, and the failures.
#include "EngineFiles.h"
#include "engine/EngineInstance.h"
#include "engine/ViewerFrame.h"
#include "engine/include/rvdll.h"
#include "engine/preview/PreviewWindow.h"
#include "engine/print/PrintOptionsDlg.h"
#include "engine/print/Printing.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/WmfRecords.h"
#include "platform/ui/ScriptedServices.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

using testing::ElementsAre;

namespace {

// The fourth comparison values follow from one rule: half the difference between printable area
// and page, plus the adjustment in printer pixels. At 300 dots per inch the page is 8.5 * 300 =
// 2550 by 11 * 300 = 3300.
TEST(PrintPlacementTest, CentresThePageAndAppliesTheAdjustments) {
    CDocPage page; // 8.5 x 11 inches
    const PrinterMetrics printer{300, 300, 2400, 3150};
    // The page is larger than the 2400 x 3150 area, so centring gives a negative origin: (2400 -
    // 2550) / 2 = -75 across and (3150 - 3300) / 2 = -75 down. The origin must therefore stay
    // signed.
    PrintPlacement centred = PlaceOnPrinter(page, 0.0f, 0.0f, printer);
    EXPECT_EQ(centred.origin, (gdi::Point{-75, -75}));
    EXPECT_EQ(centred.extent, (gdi::Size{2550, 3300}));
    // A page without a merged metafile leaves the merged origin empty, which tells it apart from a
    // merge placed at 0, 0.
    EXPECT_FALSE(centred.mergedOrigin);

    // An empty metafile is enough here, because the expected placement depends on the pointer
    // being set and on the merge fields, not on any records.
    page.m_mergedMetafile = std::make_shared<gdi::Metafile>();
    page.m_mergeX = 1.0f;
    page.m_mergeY = 2.0f;
    page.m_mergeWidth = 2.0f;
    page.m_mergeHeight = 1.0f;
    const PrintPlacement moved = PlaceOnPrinter(page, 0.5f, 0.5f, printer);
    // Half an inch is 150 pixels, so each coordinate moves from -75 to 75.
    EXPECT_EQ(moved.origin, (gdi::Point{75, 75}));
    // The merge position is measured from the adjusted page origin: 75 + 1 * 300 = 375 and 75 + 2
    // * 300 = 675.
    EXPECT_EQ(moved.mergedOrigin, (gdi::Point{375, 675}));
    // The merged extent is one pixel more than the scaled size, 2 * 300 + 1 = 601 by 1 * 300 + 1 =
    // 301, while the page extent has no such extra pixel.
    EXPECT_EQ(moved.mergedExtent, (gdi::Size{601, 301}));

    // A printer of another resolution scales the page to its physical size.
    const PrintPlacement fine = PlaceOnPrinter(page, 0.0f, 0.0f, PrinterMetrics{600, 600, 4800, 6300});
    // 8.5 * 600 = 5100 and 11 * 600 = 6600: twice the pixels for the same inches.
    EXPECT_EQ(fine.extent, (gdi::Size{5100, 6600}));
}

// A page's viewport as the printer got it: origin and extent records.
struct Viewport {
    gdi::Point origin;
    gdi::Size extent;
    friend bool operator==(const Viewport&, const Viewport&) = default;
};
// Pairs each origin record with the extent that follows it. An origin opens a new entry with a
// zero extent, and a later extent overwrites the one in the last entry, so an extent before the
// first origin is dropped.
std::vector<Viewport> ViewportsOf(const gdi::Metafile& metafile) {
    std::vector<Viewport> viewports;
    gdi::EnumMetaFile(metafile, [&](const gdi::MetaRecord& record) {
        // Metafile records hold their parameters in reverse order, so y is parameter 0 and x is
        // parameter 1, for origins and extents alike.
        if (record.function == gdi::META_SETVIEWPORTORG)
            viewports.push_back({{record.sparam(1), record.sparam(0)}, {}});
        else if (record.function == gdi::META_SETVIEWPORTEXT && !viewports.empty())
            viewports.back().extent = {record.sparam(1), record.sparam(0)};
        // Returning true keeps the enumeration going to the last record.
        return true;
    });
    return viewports;
}

// The engine takes a plain function pointer as its print callback, which can't capture the
// fixture, so the count lives at namespace scope and SetUp resets it for each test.
int s_printCallbacks = 0;
void OnPrint() {
    ++s_printCallbacks;
}

// Runs each test against a fresh engine instance and scripted services. Tests queue dialog answers
// before they print, then read the recorded jobs, messages and cursor changes back through
// m_services.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<ui::ScriptedServices>();
        // Ownership passes to the services registry on the next line, so the raw pointer has to be
        // taken first.
        m_services = scripted.get();
        m_previous = ui::setServices(std::move(scripted));
        s_printCallbacks = 0;
        // The instance starts after the scripted services are in place, so that whatever it asks
        // of them reaches the script rather than the previous services.
        RVINITINSTANCE(0, "Printing");
    }
    void TearDown() override {
        // The instance ends while the scripted services are still installed. Restoring the old
        // ones first would destroy the scripted object under a live engine.
        RVEXITINSTANCE();
        // Objects released with deleteLater normally wait for an event loop, which these tests
        // don't run. Sending the deferred deletes here destroys them before the services they may
        // use are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The call returns the scripted services as an unowned temporary, which is destroyed at
        // once, so m_services must not be used after this line.
        ui::setServices(std::move(m_previous));
    }
    // Pages whose only text is their number.
    void AddPages(int count, int landscapeEvery = 0) {
        for (int i = 1; i <= count; ++i) {
            // Zero means no landscape pages, and testing it first also avoids a division by zero.
            // With landscapeEvery 2, pages 2, 4 and so on are landscape.
            const int landscape = landscapeEvery && i % landscapeEvery == 0;
            RVADDPAGE("", "", 8.5f, 11.0f, 300, static_cast<int16_t>(landscape));
            RVSELECTFONT(12.0f, "Liberation Sans", 4, 0, 0, 0.0f);
            RVDRAWTEXT(1.0f, 1.0f, std::to_string(i).c_str(), 5.0f, 0.0f, 0.2f, 0);
        }
    }
    // The page number each job printed, in job order ("-" for none).
    std::vector<std::string> JobPages() const {
        // Texts within one job are joined without a separator, so a job that wrongly held pages 1
        // and 2 would read "12" and fail the comparison with "1", "2".
        std::vector<std::string> pages;
        for (const ui::PrintJobRecord& job : m_services->printJobs()) {
            std::string texts;
            for (const gdi::Metafile& page : job.pages)
                for (const std::string& text : enginefiles::TextsOf(page))
                    texts += text;
            pages.push_back(texts.empty() ? "-" : texts);
        }
        return pages;
    }
    // Queues a Print Options answer: the range (or all pages) and copies.
    void QueueOptions(std::optional<std::pair<int, int>> range, int copies, int button = ui::IDOK) {
        // The lambda copies its values because it runs later, when the print call opens the dialog
        // and this function has already returned.
        m_services->queueDialog([=](ui::ModalDialog& dialog) {
            // Without a range the page choice in the dialog is left as it opened, which is all
            // pages unless something stored another choice.
            if (range) {
                dialog.PressButton(CPrintOptionsDlg::IDC_PRINTRANGE);
                dialog.control(CPrintOptionsDlg::IDC_FROMPAGE).setText(std::to_string(range->first));
                dialog.control(CPrintOptionsDlg::IDC_TOPAGE).setText(std::to_string(range->second));
            }
            dialog.control(CPrintOptionsDlg::IDC_COPIES).setText(std::to_string(copies));
            dialog.PressButton(button);
            // Refused choices keep the dialog open: the user gives up.
            if (button == ui::IDOK && dialog.result() != ui::IDOK)
                dialog.PressButton(ui::IDCANCEL);
        });
    }
    CViewerFrame& Frame() { return *CurrentInstance(); }

    // Not owned; valid from SetUp until TearDown puts the previous services back.
    ui::ScriptedServices* m_services = nullptr;
    std::unique_ptr<ui::Services> m_previous;
};

TEST_F(PrintTest, WithoutTheDialogPrintsAllPagesOnceEachItsOwnJob) {
    AddPages(3);
    // With the dialog off, the print takes its choices from the stored settings, so no answer is
    // queued.
    RVSETPRINTDIALOG(0);
    RVSETXOFFSET(0.5f);
    RVSETYOFFSET(0.5f);
    RVPRINTONLY();
    EXPECT_THAT(JobPages(), ElementsAre("1", "2", "3"));
    for (const ui::PrintJobRecord& job : m_services->printJobs()) {
        EXPECT_TRUE(job.ended);
        // A fatal check, since the next line indexes the first page.
        ASSERT_EQ(job.pages.size(), 1u);
        const std::vector<Viewport> viewports = ViewportsOf(job.pages[0]);
        ASSERT_FALSE(viewports.empty());
        // The same sum as in the placement test: centred at -75, plus 150 pixels for the half
        // inch, gives 75 on both axes.
        EXPECT_EQ(viewports[0], (Viewport{{75, 75}, {2550, 3300}}));
    }
    // One Wait and one Arrow for three jobs: the cursor changes around the whole print, not around
    // each job.
    EXPECT_THAT(m_services->cursorChanges(), ElementsAre(ui::CursorShape::Wait, ui::CursorShape::Arrow));
    EXPECT_TRUE(m_services->messages().empty());
}

TEST_F(PrintTest, CopiesComeInCopyMajorOrder) {
    AddPages(3);
    // Two copies of three pages become six separate jobs, with the whole set finished before the
    // second copy starts.
    QueueOptions(std::nullopt, 2);
    RVPRINTONLY();
    EXPECT_THAT(JobPages(), ElementsAre("1", "2", "3", "1", "2", "3"));
}

// The dialog refuses what would print nothing, saying what it takes; only a
// print that reached the printer returns 1.
TEST_F(PrintTest, RangesAndCopiesTheDialogTakesOrRefuses) {
    AddPages(3);
    // Each case sets both ends of the range and the copies, so choices remembered from an earlier
    // case can't affect it.
    struct Case {
        std::pair<int, int> range;
        int copies;
        std::vector<std::string> jobs;
        const char* refusal; // null: taken
    };
    const Case cases[] = {
        {{2, 3}, 1, {"2", "3"}, nullptr},
        {{0, 9}, 1, {"1", "2", "3"}, nullptr},                        // only the pages that exist
        {{3, 1}, 1, {}, "Please enter an integer between 3 and 3."},  // From after To
        {{4, 9}, 1, {}, "Please enter an integer between 1 and 3."},  // past the end
        {{-5, 0}, 1, {}, "Please enter an integer between 1 and 3."}, // before the start
        {{1, 3}, 0, {}, "Please enter an integer between 1 and 32767."},
        {{1, 3}, 70000, {}, "Please enter an integer between 1 and 32767."},
    };
    for (const Case& c : cases) {
        // The log holds jobs and messages of earlier prints; clearing it makes the comparisons
        // below about this case alone.
        m_services->clearLog();
        QueueOptions(c.range, c.copies);
        const int16_t result = RVPRINTONLY();
        const std::string what = std::to_string(c.range.first) + ".." + std::to_string(c.range.second) +
                                 " x" + std::to_string(c.copies);
        EXPECT_EQ(JobPages(), c.jobs) << what;
        EXPECT_EQ(result, c.refusal ? 0 : 1) << what;
        if (c.refusal)
            EXPECT_THAT(m_services->messageTexts(), ElementsAre(c.refusal)) << what;
        else
            EXPECT_TRUE(m_services->messages().empty()) << what;
    }
}

TEST_F(PrintTest, NothingPrintedReturnsZero) {
    // This print has no queued answer, unlike the cancelled one below.
    EXPECT_EQ(RVPRINTONLY(), 0) << "no pages";
    AddPages(2);
    QueueOptions(std::nullopt, 1, ui::IDCANCEL);
    EXPECT_EQ(RVPRINTONLY(), 0) << "cancelled";
    RVSETPRINTDIALOG(0);
    RVSETPRINTALL(0);
    // Pages 5 to 6 of a two-page document leave nothing to print, and with the dialog off no one
    // is asked to correct the range.
    RVSETFIRSTPRINTPAGE(5);
    RVSETLASTPRINTPAGE(6);
    EXPECT_EQ(RVPRINTONLY(), 0) << "a stored range past the end";
    RVSETPRINTALL(1);
    m_services->printer().hasDefaultPrinter = false;
    EXPECT_EQ(RVPRINTONLY(), 0) << "no default printer";
    m_services->printer().hasDefaultPrinter = true;
    EXPECT_EQ(RVPRINTONLY(), 1);
    // The log is never cleared in this test, so two jobs in total also show that the four failed
    // attempts recorded none.
    EXPECT_EQ(m_services->printJobs().size(), 2u);
}

// Sizes, offsets and rotations no document can have still print and
// preview with defined results: nothing overflows on the way to pixels.
TEST_F(PrintTest, ImpossibleSizesOffsetsAndRotationsPrint) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    // The finite values lie near the largest float, so multiplying them by a resolution of 300
    // goes beyond float range. NaN is the other trap, because every ordered comparison with it is
    // false and a simple range check can let it through.
    for (const float v : {inf, -inf, nan, 3.4e38f, -3.4e38f}) {
        m_services->clearLog();
        // Pages accumulate over the passes, so later passes print the earlier impossible pages
        // again with the new offsets.
        RVADDPAGE("", "", v, v, 300, 0);
        RVSELECTFONT(v, "Liberation Sans", 4, 0, 0, v);
        RVDRAWTEXT(1.0f, 1.0f, "x", 5.0f, 0.0f, 0.2f, 0);
        RVMERGEMETAFILE("", v, v, v, v);
        RVSETPRINTDIALOG(0);
        RVSETXOFFSET(v);
        RVSETYOFFSET(v);
        RVPRINTONLY();
        EXPECT_FALSE(m_services->printJobs().empty()) << v;
    }
}

TEST_F(PrintTest, LandscapePagesAreJobsInLandscape) {
    // Page 2 is the landscape one. Orientation is a setting of the job, so mixed documents work
    // because each page has its own job.
    AddPages(2, 2);
    RVSETPRINTDIALOG(0);
    RVPRINTONLY();
    ASSERT_EQ(m_services->printJobs().size(), 2u);
    EXPECT_FALSE(m_services->printJobs()[0].settings.landscape);
    EXPECT_TRUE(m_services->printJobs()[1].settings.landscape);
}

TEST_F(PrintTest, TheDialogStartsFromTheStoredChoicesAndKeepsTheNewOnes) {
    AddPages(3);
    RVSETXOFFSET(0.25f);
    // These checks run inside the print call, while the dialog is open. The dialog fills its range
    // from the document, 1 to 3, and its offset from the stored setting.
    m_services->queueDialog([](ui::ModalDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Print Options");
        EXPECT_EQ(dialog.control(CPrintOptionsDlg::IDC_FROMPAGE).text(), "1");
        EXPECT_EQ(dialog.control(CPrintOptionsDlg::IDC_TOPAGE).text(), "3");
        EXPECT_EQ(dialog.control(CPrintOptionsDlg::IDC_COPIES).text(), "1");
        EXPECT_EQ(dialog.control(CPrintOptionsDlg::IDC_HORIZONTAL).text(), "0.25");
        EXPECT_EQ(dialog.control(CPrintOptionsDlg::IDC_HORZUNITS).text(), "inches");
        EXPECT_EQ(dialog.control(CPrintOptionsDlg::IDC_VERTUNITS).text(), "inches");
        EXPECT_TRUE(dialog.control(CPrintOptionsDlg::IDC_ALLPAGES).checked());
        EXPECT_FALSE(dialog.control(CPrintOptionsDlg::IDC_PRINTRANGE).checked());
        dialog.PressButton(CPrintOptionsDlg::IDC_PRINTRANGE);
        dialog.control(CPrintOptionsDlg::IDC_FROMPAGE).setText("1");
        dialog.control(CPrintOptionsDlg::IDC_TOPAGE).setText("2");
        dialog.control(CPrintOptionsDlg::IDC_VERTICAL).setText("0.5");
        dialog.PressButton(ui::IDOK);
    });
    RVPRINTONLY();
    // The choices form a set of flags, so choosing a range has to clear the all-pages flag as well
    // as set its own.
    EXPECT_EQ(Frame().m_print.m_printAll, 0);
    EXPECT_EQ(Frame().m_print.m_printRange, 1);
    EXPECT_EQ(Frame().m_print.m_firstPrintPage, 1);
    EXPECT_EQ(Frame().m_print.m_lastPrintPage, 2);
    EXPECT_FLOAT_EQ(Frame().m_print.m_vertAdjust, 0.5f);

    // The next print opens on the range just chosen; Cancel prints nothing
    // and changes nothing.
    m_services->clearLog();
    m_services->queueDialog([](ui::ModalDialog& dialog) {
        EXPECT_FALSE(dialog.control(CPrintOptionsDlg::IDC_ALLPAGES).checked());
        EXPECT_EQ(dialog.control(CPrintOptionsDlg::IDC_TOPAGE).text(), "2");
        dialog.control(CPrintOptionsDlg::IDC_VERTICAL).setText("3");
        dialog.PressButton(ui::IDCANCEL);
    });
    RVPRINTONLY();
    EXPECT_TRUE(m_services->printJobs().empty());
    // The 3 typed before Cancel is dropped, and the 0.5 accepted by the first print remains.
    EXPECT_FLOAT_EQ(Frame().m_print.m_vertAdjust, 0.5f);
}

TEST_F(PrintTest, TheDialogRefusesTextThatIsNotANumber) {
    AddPages(1);
    // This answer is written out instead of using QueueOptions, which can only enter numbers.
    // Cancel is pressed afterwards because the refused OK doesn't end the dialog.
    m_services->queueDialog([](ui::ModalDialog& dialog) {
        dialog.control(CPrintOptionsDlg::IDC_COPIES).setText("two");
        dialog.PressButton(ui::IDOK);
        EXPECT_TRUE(dialog.isVisible() || dialog.result() != ui::IDOK);
        dialog.PressButton(ui::IDCANCEL);
    });
    RVPRINTONLY();
    EXPECT_TRUE(m_services->printJobs().empty());
    EXPECT_THAT(m_services->messageTexts(), ElementsAre("Please enter an integer."));
}

TEST_F(PrintTest, ASingleShownPageIsTheCurrentPageChoice) {
    AddPages(3);
    RVPREVIEWWINDOW();
    CPreviewWindow* window = Frame().m_previewWindow.get();
    struct Case {
        int shownPage;
        int printCurrent;
        int printRange;
    };
    // Both passes ask for the range 2 to 2. With page 2 shown it is stored as the current page,
    // and with page 1 shown it stays a range.
    for (const Case c : {Case{2, 1, 0}, Case{1, 0, 1}}) {
        // The second pass has to get from page 2 to page 1 with the same button; if PAGEDOWN
        // couldn't reach the wanted page, this loop would not end.
        while (window->shownPage() != c.shownPage)
            window->PressButton(CPreviewWindow::IDC_PAGEDOWN);
        QueueOptions(std::pair{2, 2}, 1);
        window->PressButton(CPreviewWindow::IDC_PRINT);
        EXPECT_EQ(Frame().m_print.m_printCurrent, c.printCurrent) << c.shownPage;
        EXPECT_EQ(Frame().m_print.m_printRange, c.printRange) << c.shownPage;
    }
    // Page 2 is printed both times, so the two forms differ in what is stored and not in the
    // output.
    EXPECT_THAT(JobPages(), ElementsAre("2", "2"));
}

TEST_F(PrintTest, ThePrintButtonCallsTheCallbackAndMayOnlyDoThat) {
    AddPages(1);
    RVSETPRINTDIALOG(0);
    RVINITPRINTEVENT(&OnPrint);
    RVSETPRINTEVENTONLY(1);
    RVPREVIEWWINDOW();
    CPreviewWindow* window = Frame().m_previewWindow.get();
    window->PressButton(CPreviewWindow::IDC_PRINT);
    // In event-only mode the callback runs in place of the print, leaving the printing to the host
    // program.
    EXPECT_EQ(s_printCallbacks, 1);
    EXPECT_TRUE(m_services->printJobs().empty());

    RVSETPRINTEVENTONLY(0);
    window->PressButton(CPreviewWindow::IDC_PRINT);
    // With that mode off, one press does both: the callback count reaches 2 and the first job
    // appears.
    EXPECT_EQ(s_printCallbacks, 2);
    EXPECT_EQ(m_services->printJobs().size(), 1u);

    RVFIREPRINTEVENT(0);
    window->PressButton(CPreviewWindow::IDC_PRINT);
    // With the event disabled, the callback stays registered but isn't called, and the press still
    // prints.
    EXPECT_EQ(s_printCallbacks, 2);
    EXPECT_EQ(m_services->printJobs().size(), 2u);
}

TEST_F(PrintTest, NoDefaultPrinterIsReportedAndChangesNothing) {
    AddPages(2);
    m_services->printer().hasDefaultPrinter = false;
    // The stored range differs from the defaults, so the checks at the end would notice settings
    // being reset by the failed print.
    RVSETPRINTALL(0);
    RVSETFIRSTPRINTPAGE(2);
    RVSETLASTPRINTPAGE(2);
    RVPRINTONLY();
    EXPECT_TRUE(m_services->printJobs().empty());
    EXPECT_THAT(m_services->messageTexts(), ElementsAre(kNoPrinterMessage));
    EXPECT_EQ(Frame().m_print.m_printAll, 0);
    EXPECT_EQ(Frame().m_print.m_firstPrintPage, 2);
    EXPECT_EQ(m_services->pendingAnswers(), 0u);
}

// A broken printer is reported once and ends the whole print (two copies of
// two pages here), not once per page.
TEST_F(PrintTest, APrinterErrorIsShownOnceAndEndsThePrint) {
    AddPages(2);
    // Pointers to members let one loop switch on one fault at a time, covering each stage from
    // creating the device context to ending the document.
    for (bool ui::ScriptedPrinter::*failure :
         {&ui::ScriptedPrinter::failStartDoc, &ui::ScriptedPrinter::failStartPage,
          &ui::ScriptedPrinter::failEndPage, &ui::ScriptedPrinter::failEndDoc,
          &ui::ScriptedPrinter::failCreateDC}) {
        m_services->clearLog();
        // A new printer clears the fault of the previous pass, which would otherwise still be set.
        m_services->printer() = ui::ScriptedPrinter{};
        m_services->printer().*failure = true;
        QueueOptions(std::nullopt, 2);
        EXPECT_EQ(RVPRINTONLY(), 0);
        EXPECT_THAT(m_services->messageTexts(), ElementsAre(kPrinterErrorMessage));
        // Two copies of two pages would be four jobs. The bound is at most one rather than exactly
        // one because a failure can come before any job is recorded.
        EXPECT_LE(m_services->printJobs().size(), 1u);
        for (const ui::PrintJobRecord& job : m_services->printJobs())
            EXPECT_TRUE(job.aborted);
        EXPECT_EQ(m_services->messages().back().flags, ui::MB_OK | ui::MB_ICONEXCLAMATION);
    }
}

} // namespace
