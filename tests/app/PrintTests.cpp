// Print and Print Setup: where the page lands on the printer, the job on the
// scripted printer, and the view's state around it.
#include "AppFixture.h"
#include "designer/app/CommandIds.h"
#include "designer/app/FormPrinting.h"
#include "platform/ui/DialogSupport.h"

namespace {

// Both lists hold (x, y) pairs in the order the records occur, so front() is the first setting
// made on the page.
struct ViewportCalls {
    std::vector<std::pair<int, int>> origins;
    std::vector<std::pair<int, int>> extents;
};

// The records store y before x, so the parameters are swapped here to let the tests compare in x,
// y order.
ViewportCalls viewportCalls(const gdi::Metafile& page) {
    ViewportCalls calls;
    for (const gdi::MetaRecord& record : page.records()) {
        if (record.function == 0x020D) // SETVIEWPORTORG: y, x
            calls.origins.push_back({record.sparam(1), record.sparam(0)});
        if (record.function == 0x020E) // SETVIEWPORTEXT: y, x
            calls.extents.push_back({record.sparam(1), record.sparam(0)});
    }
    return calls;
}

} // namespace

TEST(PrintPlacement, CentresThePrintableAreaOnThePage) {
    struct Case {
        float width, height;
        int resolution, logPixels, horzRes, vertRes;
        PrintPlacement expected;
    };
    // The extent is the page in printer pixels and the offset is half of what the printable area
    // leaves over. For the first case 8.5 x 300 = 2550, and (2550 - 2400) / 2 = 75; down the page
    // (3300 - 3150) / 2 = 75. At 600 pixels per inch each figure doubles. The centimetre form
    // gives (2478 - 2400) / 2 = 39 and (3504 - 3150) / 2 = 177.
    const Case cases[] = {
        {8.5f, 11.0f, 300, 300, 2400, 3150, {75, 75, 2550, 3300}},
        {8.5f, 11.0f, 300, 600, 4800, 6300, {150, 150, 5100, 6600}},
        // A centimetre form: a form unit still counts as 1/300 inch.
        {21.0f, 29.7f, 118, 300, 2400, 3150, {39, 177, 2478, 3504}},
    };
    for (const Case& c : cases) {
        const PrintPlacement placement = ComputePrintPlacement(c.width, c.height, c.resolution, c.logPixels,
                                                               c.logPixels, c.horzRes, c.vertRes);
        EXPECT_EQ(placement.offsetX, c.expected.offsetX) << c.resolution << " " << c.logPixels;
        EXPECT_EQ(placement.offsetY, c.expected.offsetY) << c.resolution << " " << c.logPixels;
        EXPECT_EQ(placement.extentX, c.expected.extentX) << c.resolution << " " << c.logPixels;
        EXPECT_EQ(placement.extentY, c.expected.extentY) << c.resolution << " " << c.logPixels;
    }
}

TEST_F(DesignerTest, PrintSendsOnePageAtItsPhysicalSizeAndRestoresTheView) {
    start();
    addSelected(KIND_RECTANGLE, {300, 300, 900, 600});
    view().selection().SelectOnly(0);
    // Zooming out first shows that the printed size does not depend on the screen scale: the
    // extent below is still the full 2550 by 3300.
    view().OnZoomOut();
    ASSERT_TRUE(frame().OnCommand(ID_FILE_PRINT));
    const std::vector<ui::PrintJobRecord> jobs = services().printJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].started);
    EXPECT_TRUE(jobs[0].ended);
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    EXPECT_EQ(services().dialogCaptions(), std::vector<std::string>{"Print"});
    const ViewportCalls calls = viewportCalls(jobs[0].pages[0]);
    ASSERT_FALSE(calls.origins.empty());
    // The origin is negative because device coordinates start at the corner of the printable area,
    // 75 pixels in from the paper's edge. Moving back by that margin lines the form up with the
    // sheet.
    EXPECT_EQ(calls.origins.front(), (std::pair{-75, -75}));
    ASSERT_FALSE(calls.extents.empty());
    EXPECT_EQ(calls.extents.front(), (std::pair{2550, 3300}));
    // Grid, selection and printing flag are checked after the job, since they belong to the view
    // and must not stay changed by printing.
    EXPECT_TRUE(view().isGridOn());
    EXPECT_EQ(view().currentObject(), 0);
    EXPECT_FALSE(view().isPrinting());
}

TEST_F(DesignerTest, CancelledPrintDialogStartsNoJob) {
    start();
    // Cancel is scripted here; in the test above nothing is queued and the job goes ahead.
    services().queueDialog([](ui::ModalDialog& dialog) { dialog.PressButton(ui::IDCANCEL); });
    frame().OnCommand(ID_FILE_PRINT);
    EXPECT_TRUE(services().printJobs().empty());
    EXPECT_TRUE(view().isGridOn());
}

TEST_F(DesignerTest, JobThatCannotStartIsReported) {
    // The two rounds fail at different steps: first the device context cannot be created, then the
    // document cannot be started. Each round sets one flag and clears the other, and both must end
    // in the same message.
    for (const bool failDC : {true, false}) {
        start();
        // Clearing the log leaves just this round's message to compare.
        services().clearLog();
        services().printer().failCreateDC = failDC;
        services().printer().failStartDoc = !failDC;
        EXPECT_FALSE(PrintForm(view(), frame().printer()));
        EXPECT_EQ(services().messageTexts(), std::vector<std::string>{PRINT_START_FAILED_MESSAGE});
        EXPECT_FALSE(view().isPrinting());
        EXPECT_TRUE(view().isGridOn());
    }
}

TEST_F(DesignerTest, PrintSetupChoosesThePrinterForLaterJobs) {
    start();
    ui::PrinterSettings chosen;
    chosen.device = "Second Printer";
    chosen.landscape = true;
    // The settings are queued before the command that asks for them. The print that follows is
    // given none of its own, so finding them in its job shows that the choice was kept between the
    // commands.
    services().queuePrintSetup(true, chosen);
    frame().OnCommand(ID_FILE_PRINT_SETUP);
    frame().OnCommand(ID_FILE_PRINT);
    const std::vector<ui::PrintJobRecord> jobs = services().printJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].settings.device, "Second Printer");
    EXPECT_TRUE(jobs[0].settings.landscape);
}
