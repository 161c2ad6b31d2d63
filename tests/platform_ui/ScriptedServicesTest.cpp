/*
 * Checks that the scripted services hand out prepared answers, log what they were asked and record
 * print jobs as metafile pages. The tests talk to one object from two sides: scripted() queues
 * answers, sets failure switches and reads the logs, while services() makes the calls that
 * application code would make. The fixture installs a new object for each test, so queues, logs
 * and printer settings start afresh. An answer has to be queued before the call that takes it.
 */
#include "ScriptedFixture.h"
#include "platform/gdi/WmfRecords.h"

using namespace ui;

using ScriptedAnswers = ScriptedServicesFixture;

// Message boxes, file dialogs and colours draw on separate queues, so a call takes the next answer
// of its own kind whatever was queued around it. pendingAnswers() adds the queues up, here 1 + 2 +
// 1 = 4.
TEST_F(ScriptedAnswers, QueuesAnswerInOrderThenFallBackToTheHeadlessAnswer) {
    scripted().queueMessageBoxAnswer(IDNO);
    scripted().queueFileName("/tmp/a.tsw");
    scripted().queueFileName(std::nullopt);
    scripted().queueColor(gdi::RGB(255, 0, 0));
    EXPECT_EQ(scripted().pendingAnswers(), 4u);

    EXPECT_EQ(services().MessageBox("Save?", "Tesseras", MB_YESNO, 7), IDNO);
    EXPECT_EQ(services().MessageBox("Again?", "Tesseras", MB_YESNO | MB_DEFBUTTON2), IDNO); // default
    EXPECT_EQ(services().MessageBox("Done.", "Tesseras", MB_OK), IDOK);

    FileDialogRequest open;
    open.title = "Open File";
    open.filter = "Tessera File (*.tsw)|*.TSW|All Files (*.*)|*.*";
    EXPECT_EQ(services().FileDialog(open), std::optional<std::string>("/tmp/a.tsw"));
    // A queued nullopt is an answer in its own right: it uses up an entry and reads as Cancel, the
    // same result the empty queue gives on the next call.
    EXPECT_EQ(services().FileDialog(open), std::nullopt);
    EXPECT_EQ(services().FileDialog(open), std::nullopt); // queue empty: Cancel

    EXPECT_EQ(services().ChooseColor(gdi::RGB(0, 0, 255)), std::optional<gdi::COLORREF>(gdi::RGB(255, 0, 0)));
    EXPECT_EQ(services().ChooseColor(gdi::RGB(0, 0, 255)), std::nullopt);
    EXPECT_EQ(scripted().pendingAnswers(), 0u);

    ASSERT_EQ(scripted().messages().size(), 3u);
    const MessageRecord& first = scripted().messages()[0];
    EXPECT_EQ(first.text, "Save?");
    EXPECT_EQ(first.caption, "Tesseras");
    EXPECT_EQ(first.flags, unsigned(MB_YESNO));
    EXPECT_EQ(first.owner, 7);
    EXPECT_EQ(scripted().messages()[1].answer, IDNO);
    ASSERT_EQ(scripted().fileRequests().size(), 3u);
    EXPECT_EQ(scripted().fileRequests()[0].title, "Open File");
    // The log holds the initial colour passed in, not the colour returned, and includes the call
    // that found the queue empty.
    EXPECT_EQ(scripted().colorRequests(),
              (std::vector<gdi::COLORREF>{gdi::RGB(0, 0, 255), gdi::RGB(0, 0, 255)}));
}

TEST_F(ScriptedAnswers, PrintSetupClipboardHelpAndCursorAreLogged) {
    PrinterSettings settings{"Scripted", "Scripted Printer", "LPT1:", false};
    scripted().queuePrintSetup(false);
    scripted().queuePrintSetup(true, PrinterSettings{"Scripted", "Other", "LPT2:", true});
    // A refused setup leaves the caller's settings alone, and an accepted one overwrites them with
    // the queued settings. The same variable goes through the three calls, so the last one shows
    // that an OK with nothing queued keeps "Other".
    EXPECT_FALSE(services().PrintSetup(settings));
    EXPECT_EQ(settings.device, "Scripted Printer");
    EXPECT_TRUE(services().PrintSetup(settings));
    EXPECT_EQ(settings.device, "Other");
    EXPECT_TRUE(settings.landscape);
    EXPECT_TRUE(services().PrintSetup(settings)); // empty queue: OK, unchanged
    EXPECT_EQ(settings.device, "Other");
    EXPECT_EQ(scripted().printSetupRequests().size(), 3u);

    EXPECT_TRUE(services().SetClipboardText("first"));
    // While the clipboard is busy the call returns false and logs nothing, which is why "refused"
    // is absent from the list below.
    scripted().setClipboardBusy(true);
    EXPECT_FALSE(services().SetClipboardText("refused"));
    scripted().setClipboardBusy(false);
    EXPECT_TRUE(services().SetClipboardText("second"));
    EXPECT_EQ(scripted().clipboardTexts(), (std::vector<std::string>{"first", "second"}));

    services().Help("design.hlp", HelpCommand::Index);
    services().Help("zenta.hlp", HelpCommand::Context, 42);
    ASSERT_EQ(scripted().helpCalls().size(), 2u);
    EXPECT_EQ(scripted().helpCalls()[1].helpFile, "zenta.hlp");
    EXPECT_EQ(scripted().helpCalls()[1].command, HelpCommand::Context);
    EXPECT_EQ(scripted().helpCalls()[1].context, 42u);

    services().SetCursor(CursorShape::Wait);
    services().SetCursor(CursorShape::Arrow);
    EXPECT_EQ(scripted().cursorChanges(), (std::vector<CursorShape>{CursorShape::Wait, CursorShape::Arrow}));

    scripted().clearLog();
    EXPECT_TRUE(scripted().helpCalls().empty());
    EXPECT_TRUE(scripted().clipboardTexts().empty());
}

using ScriptedPrinterTest = ScriptedServicesFixture;

TEST_F(ScriptedPrinterTest, ReportsTheConfiguredCapsSwappedForLandscape) {
    std::optional<PrinterSettings> settings = services().GetDefaultPrinter();
    ASSERT_TRUE(settings);
    auto portrait = services().CreatePrinterDC(*settings);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->dc().GetDeviceCaps(gdi::LOGPIXELSX), 300);
    EXPECT_EQ(portrait->dc().GetDeviceCaps(gdi::HORZRES), 2400);
    EXPECT_EQ(portrait->dc().GetDeviceCaps(gdi::VERTRES), 3150);

    // Unequal resolutions make the landscape swap visible: the 600 set for X comes back as
    // LOGPIXELSY, and LOGPIXELSX gives the 300 of the other axis, just as 2400 x 3150 becomes 3150
    // x 2400.
    scripted().printer().logPixelsX = 600;
    settings->landscape = true;
    auto landscape = services().CreatePrinterDC(*settings);
    EXPECT_EQ(landscape->dc().GetDeviceCaps(gdi::HORZRES), 3150);
    EXPECT_EQ(landscape->dc().GetDeviceCaps(gdi::VERTRES), 2400);
    EXPECT_EQ(landscape->dc().GetDeviceCaps(gdi::LOGPIXELSX), 300);
    EXPECT_EQ(landscape->dc().GetDeviceCaps(gdi::LOGPIXELSY), 600);

    scripted().printer().hasDefaultPrinter = false;
    EXPECT_FALSE(services().GetDefaultPrinter());
    scripted().printer().failCreateDC = true;
    EXPECT_FALSE(services().CreatePrinterDC(*settings));
}

TEST_F(ScriptedPrinterTest, RecordsEachPageAsTheCallsItReceived) {
    auto job = services().CreatePrinterDC(*services().GetDefaultPrinter());
    gdi::DeviceContext& dc = job->dc();
    ASSERT_TRUE(job->StartDoc("Invoice"));
    ASSERT_TRUE(job->StartPage());
    dc.SetMapMode(gdi::MM_ANISOTROPIC);
    dc.SetViewportOrg(-75, 12);
    dc.SetViewportExt(2550, 3300);
    dc.Rectangle(0, 0, 100, 100);
    ASSERT_TRUE(job->EndPage());
    ASSERT_TRUE(job->StartPage());
    dc.MoveTo(1, 1);
    ASSERT_TRUE(job->EndPage());
    ASSERT_TRUE(job->EndDoc());
    job.reset();

    // The job object is already destroyed here, so its record has to live in the services and not
    // in the job.
    const std::vector<PrintJobRecord> jobs = scripted().printJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].documentName, "Invoice");
    EXPECT_TRUE(jobs[0].started);
    EXPECT_TRUE(jobs[0].ended);
    EXPECT_FALSE(jobs[0].aborted);
    ASSERT_EQ(jobs[0].pages.size(), 2u);

    std::vector<std::uint16_t> functions;
    gdi::Point origin, extent;
    for (const gdi::MetaRecord& record : jobs[0].pages[0].records()) {
        functions.push_back(record.function);
        // These records store y before x, so parameter 1 is x and parameter 0 is y. The origin
        // needs a signed read: -75 taken as an unsigned 16-bit word would be 65461.
        if (record.function == gdi::META_SETVIEWPORTORG)
            origin = {record.sparam(1), record.sparam(0)};
        if (record.function == gdi::META_SETVIEWPORTEXT)
            extent = {record.sparam(1), record.sparam(0)};
    }
    EXPECT_EQ(functions, (std::vector<std::uint16_t>{gdi::META_SETMAPMODE, gdi::META_SETVIEWPORTORG,
                                                     gdi::META_SETVIEWPORTEXT, gdi::META_RECTANGLE}));
    EXPECT_EQ(origin, (gdi::Point{-75, 12}));
    EXPECT_EQ(extent, (gdi::Point{2550, 3300}));
    EXPECT_EQ(jobs[0].pages[1].records().size(), 1u); // the second page starts clean
}

// Each row gives the results of the four steps with one switch on. A failure carries over to the
// steps that depend on it: without a document there is no page and no end, and without a page
// EndPage fails although its own switch is off. A failed page still lets EndDoc succeed.
TEST_F(ScriptedPrinterTest, FailureSwitchesFailTheirStepOnly) {
    const struct {
        bool ScriptedPrinter::*failure;
        bool startDoc, startPage, endPage, endDoc;
    } cases[] = {
        {&ScriptedPrinter::failStartDoc, false, false, false, false},
        {&ScriptedPrinter::failStartPage, true, false, false, true},
        {&ScriptedPrinter::failEndPage, true, true, false, true},
        {&ScriptedPrinter::failEndDoc, true, true, true, false},
    };
    for (const auto& c : cases) {
        // The reset keeps one switch on at a time and brings back the default printer, which the
        // dereference below relies on.
        scripted().printer() = ScriptedPrinter{};
        scripted().printer().*c.failure = true;
        auto job = services().CreatePrinterDC(*services().GetDefaultPrinter());
        EXPECT_EQ(job->StartDoc(""), c.startDoc);
        EXPECT_EQ(job->StartPage(), c.startPage);
        EXPECT_EQ(job->EndPage(), c.endPage);
        EXPECT_EQ(job->EndDoc(), c.endDoc);
    }

    scripted().printer() = ScriptedPrinter{};
    auto aborted = services().CreatePrinterDC(*services().GetDefaultPrinter());
    aborted->StartDoc("");
    aborted->StartPage();
    aborted->AbortDoc();
    // An aborted job can no longer be ended, and the page that was started but not ended is absent
    // from its record.
    EXPECT_FALSE(aborted->EndDoc());
    EXPECT_TRUE(scripted().printJobs().back().aborted);
    EXPECT_TRUE(scripted().printJobs().back().pages.empty());
}
