// Printing for real: a private CUPS scheduler with a PDF queue as the default
// printer, the engine printing through Qt's print support to it, and the jobs
// read back from the scheduler's spool.
#include "engine/include/rvdll.h"
#include "engine/print/PrintOptionsDlg.h"
#include "engine/print/Printing.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/ScriptedServices.h"
#include "tests/engine_print/EngineFiles.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Drives the engine's printing against a private scheduler and checks what reaches the spool. The
// fixture starts that scheduler with a script and points CUPS_SERVER at it, so Qt in this process
// and the tools it spawns both talk to that instance. A scripted services object answers the print
// dialog and keeps message texts. Jobs are finished by another process, so the queue has to be
// idle before the log, spool and output are read.
constexpr const char* kQueue = "TesseraPDF";
// Limits the polling in WaitForIdleQueue. The limit is tested between lpstat calls, so a slow last
// call can carry the wait past it.
constexpr std::chrono::seconds kJobTimeout{60};

struct ProcessResult {
    // Stays -1 when the program did not start, timed out or crashed, so it matches neither 0 nor
    // the skip code 77.
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProcessResult RunProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ProcessResult result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        // The second wait reaps the killed child before the QProcess goes out of scope.
        process.waitForFinished();
        result.err = "timed out: " + program.toStdString();
        return result;
    }
    // exitCode() means something only after a normal exit; a crash is mapped to -1 so that it
    // cannot pass for success.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

QString Script(const char* name) {
    return QString::fromStdString((fs::path(CUPS_SCRIPTS_DIR) / name).string());
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of a PDF that may sit behind a printer job language header.
std::string PrintedText(const fs::path& file, const fs::path& scratch) {
    const std::string bytes = ReadAll(file);
    // Everything before the PDF signature is dropped. Without a signature the result is empty
    // text, which fails the caller's search for the expected words.
    const std::size_t start = bytes.find("%PDF");
    if (start == std::string::npos)
        return {};
    const fs::path pdf = scratch / (file.filename().string() + ".pdf");
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // PdfText opens it by path.
    std::ofstream(pdf, std::ios::binary) << bytes.substr(start);
    return enginefiles::PdfText(pdf);
}

// The Qt services with their real printers; the Print Options dialog is
// answered by a script instead of a user, and message boxes are kept.
class QtServicesWithDialogScript : public ui::QtServices {
public:
    explicit QtServicesWithDialogScript(ui::DialogScript script) : m_script(std::move(script)) {}

    int RunModalDialog(ui::ModalDialog& dialog) override {
        ++m_dialogsRun;
        // Starts from neither button, so a script that presses nothing ends as a cancel below.
        dialog.setResult(0);
        m_script(dialog);
        return dialog.result() == ui::IDOK ? ui::IDOK : ui::IDCANCEL;
    }
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                   std::uint16_t owner) override {
        // The text is kept first, then the base class handles the box and supplies the answer.
        m_messages.push_back(text);
        return QtServices::MessageBox(text, caption, flags, owner);
    }

    int m_dialogsRun = 0;
    std::vector<std::string> m_messages;

private:
    ui::DialogScript m_script;
};

// The same services, but each job made on its own by Qt's printer device, as
// every job was before print runs shared their printer's set-up.
class QtServicesWithSeparateJobs : public QtServicesWithDialogScript {
public:
    QtServicesWithSeparateJobs() : QtServicesWithDialogScript([](ui::ModalDialog&) {}) {}
    std::unique_ptr<ui::PrintRun> StartPrintRun(const ui::PrinterSettings& settings) override {
        return ui::Services::StartPrintRun(settings);
    }
};

class CupsPrintTest : public ::testing::Test {
protected:
    // The start script's options before its directory: none for the PDF
    // queue.
    virtual QStringList QueueOptions() const { return {}; }

    void SetUp() override {
        m_instance = m_scratch / "cupsd";
        const ProcessResult started =
            RunProcess(Script("start_cupsd.sh"), QueueOptions() << QString::fromStdString(m_instance.string())
                                                                << QString::number(getpid()));
        if (started.exitCode == 77)
            GTEST_SKIP() << started.out;
        ASSERT_EQ(started.exitCode, 0) << started.err;
        m_started = true;
        // Qt's print support asks libcups, which takes its server from here;
        // the other variables would name another default printer.
        std::string socket = started.out;
        socket.erase(socket.find_last_not_of("\n") + 1);
        setenv("CUPS_SERVER", socket.c_str(), 1);
        setenv("CUPS_SERVERROOT", (m_instance / "conf").c_str(), 1);
        unsetenv("PRINTER");
        unsetenv("LPDEST");
    }
    void TearDown() override {
        if (m_started)
            RunProcess(Script("stop_cupsd.sh"), {QString::fromStdString(m_instance.string())});
        unsetenv("CUPS_SERVER");
        unsetenv("CUPS_SERVERROOT");
    }

    // The CUPS tools ask the private scheduler too: they inherit CUPS_SERVER.
    static ProcessResult Lpstat(const QStringList& arguments) { return RunProcess("lpstat", arguments); }
    // Waits until the queue holds no job that is still to finish.
    bool WaitForIdleQueue() {
        // A steady clock keeps the time limit independent of changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + kJobTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const ProcessResult pending = Lpstat({"-o", kQueue});
            // Idle takes both a zero exit code and empty output; a failed lpstat also prints
            // nothing to standard output and is tried again. A queue that has had no job yet looks
            // idle too, so call this after printing.
            if (pending.exitCode == 0 && pending.out.empty())
                return true;
            QThread::msleep(100);
        }
        return false;
    }
    // The documents the jobs submitted, in job order.
    std::vector<fs::path> SpooledDocuments() const {
        std::vector<fs::path> documents;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_instance / "spool")) {
            const std::string name = entry.path().filename().string();
            // Spool files starting with 'd' hold document data, and "-001" picks the first
            // document of a job. Control files start with 'c' and are passed over.
            if (name.size() > 1 && name[0] == 'd' && name.ends_with("-001"))
                documents.push_back(entry.path());
        }
        // Directory iteration has no defined order; the zero-padded numbers make name order the
        // job order.
        std::sort(documents.begin(), documents.end()); // d00001-001, d00002-001 ...
        return documents;
    }

    testsupport::ScratchDir m_scratch;
    fs::path m_instance;
    bool m_started = false;
};

// A raw queue on /dev/null: the spool keeps each job's document as the
// program sent it, and no filter runs.
class CupsRawQueueTest : public CupsPrintTest {
protected:
    QStringList QueueOptions() const override { return {"--raw", "file:/dev/null"}; }

    // Prints pages of text (landscape where the flag says so) with a line
    // and a hatched box under each, through the services given; the result
    // of RVPRINTONLY.
    static int PrintTextPages(std::unique_ptr<ui::Services> services, const std::vector<std::string>& texts,
                              const std::vector<bool>& landscape = {}) {
        std::unique_ptr<ui::Services> previous = ui::setServices(std::move(services));
        RVINITINSTANCE(0, "CUPS printing");
        for (std::size_t page = 0; page < texts.size(); ++page) {
            const bool wide = page < landscape.size() && landscape[page];
            RVADDPAGE("", "", wide ? 11.0f : 8.5f, wide ? 8.5f : 11.0f, 300, wide ? 1 : 0);
            RVSELECTFONT(18.0f, "Liberation Sans", 4, 0, 0, 0.0f);
            RVDRAWTEXT(1.0f, 1.0f, texts[page].c_str(), 6.0f, 0.0f, 0.4f, 0);
            RVDRAWLINE(1.0f, 2.0f, 6.0f, 2.0f);
            RVSETPATTERN(2);
            RVDRAWBOX(1.0f, 2.5f, 4.0f, 4.0f);
        }
        RVSETPRINTDIALOG(0);
        RVSETPRINTALL(1);
        const int result = RVPRINTONLY();
        RVEXITINSTANCE();
        ui::setServices(std::move(previous));
        return result;
    }
    static std::string PdfInfo(const fs::path& pdf) { return RunProcess("pdfinfo", {pdf.c_str()}).out; }
    // The page as pdftoppm draws it at 100 dpi, in PPM bytes.
    static std::string PdfPixels(const fs::path& pdf) {
        return RunProcess("pdftoppm", {"-r", "100", pdf.c_str()}).out;
    }
};

std::string PageText(int page) {
    char text[32];
    std::snprintf(text, sizeof text, "SHEET-%03d-END", page);
    return text;
}

TEST_F(CupsRawQueueTest, ARunOfManyPagesIsStillOneJobPerPageInOrderWithEachPagesOrientation) {
    // More pages than one batch of the run holds, and a change of
    // orientation in the middle of one.
    constexpr int kPages = 230;
    std::vector<std::string> texts;
    std::vector<bool> landscape;
    for (int page = 1; page <= kPages; ++page) {
        texts.push_back(PageText(page));
        landscape.push_back(page >= 95 && page <= 105);
    }
    EXPECT_EQ(PrintTextPages(std::make_unique<QtServicesWithDialogScript>([](ui::ModalDialog&) {}), texts,
                             landscape),
              1);
    ASSERT_TRUE(WaitForIdleQueue()) << Lpstat({"-o"}).out;

    const std::vector<fs::path> documents = SpooledDocuments();
    ASSERT_EQ(documents.size(), static_cast<std::size_t>(kPages));
    for (int page = 1; page <= kPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const fs::path& document = documents[static_cast<std::size_t>(page) - 1];
        const std::string text = enginefiles::PdfText(document);
        EXPECT_NE(text.find(PageText(page)), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "one page per job";
        // Qt writes a landscape page with its width the longer side.
        const std::string info = PdfInfo(document);
        const std::size_t size = info.find("Page size:");
        ASSERT_NE(size, std::string::npos) << info;
        double width = 0;
        double height = 0;
        ASSERT_EQ(std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height), 2) << info;
        EXPECT_EQ(width > height, static_cast<bool>(landscape[static_cast<std::size_t>(page) - 1])) << info;
    }
}

TEST_F(CupsRawQueueTest, JobsShowWhatJobsMadeOneByOneByQtsPrinterShow) {
    // The first two share a batch and its context; the landscape one starts
    // another.
    const std::vector<std::string> texts = {PageText(1), PageText(2), PageText(3), PageText(4)};
    const std::vector<bool> landscape = {false, false, true, false};
    EXPECT_EQ(PrintTextPages(std::make_unique<QtServicesWithSeparateJobs>(), texts, landscape), 1);
    EXPECT_EQ(PrintTextPages(std::make_unique<QtServicesWithDialogScript>([](ui::ModalDialog&) {}), texts,
                             landscape),
              1);
    ASSERT_TRUE(WaitForIdleQueue()) << Lpstat({"-o"}).out;

    const std::vector<fs::path> documents = SpooledDocuments();
    ASSERT_EQ(documents.size(), 2 * texts.size());
    for (std::size_t page = 0; page < texts.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const fs::path& separate = documents[page];
        const fs::path& inRun = documents[page + texts.size()];
        EXPECT_EQ(enginefiles::PdfText(inRun), enginefiles::PdfText(separate));
        const std::string pixels = PdfPixels(inRun);
        EXPECT_FALSE(pixels.empty());
        EXPECT_TRUE(pixels == PdfPixels(separate)) << "the pages differ in their pixels";
    }
}

TEST_F(CupsRawQueueTest, AJobTheSchedulerRefusesIsAPrinterError) {
    // Qt's own printer device said nothing of a refused job.
    ASSERT_EQ(RunProcess("cupsreject", {kQueue}).exitCode, 0);
    auto services = std::make_unique<QtServicesWithDialogScript>([](ui::ModalDialog&) {});
    QtServicesWithDialogScript& qtServices = *services;
    std::unique_ptr<ui::Services> previous = ui::setServices(std::move(services));
    RVINITINSTANCE(0, "CUPS printing");
    for (int page = 1; page <= 3; ++page) {
        RVADDPAGE("", "", 8.5f, 11.0f, 300, 0);
        RVSELECTFONT(18.0f, "Liberation Sans", 4, 0, 0, 0.0f);
        RVDRAWTEXT(1.0f, 1.0f, PageText(page).c_str(), 6.0f, 0.0f, 0.4f, 0);
    }
    RVSETPRINTDIALOG(0);
    const int result = RVPRINTONLY();
    RVEXITINSTANCE();
    const std::vector<std::string> messages = qtServices.m_messages;
    ui::setServices(std::move(previous));

    EXPECT_EQ(result, 0);
    EXPECT_EQ(messages, std::vector<std::string>{kPrinterErrorMessage});
    EXPECT_TRUE(SpooledDocuments().empty());
}

TEST_F(CupsPrintTest, TwoCopiesOfTwoPagesBecomeFourJobsInCopyMajorOrder) {
    const std::vector<std::string> pageTexts = {"ALPHA FIRST SHEET", "BRAVO SECOND SHEET"};
    auto services = std::make_unique<QtServicesWithDialogScript>([](ui::ModalDialog& dialog) {
        dialog.control(CPrintOptionsDlg::IDC_COPIES).setText("2");
        dialog.PressButton(ui::IDOK);
    });
    // Ownership moves to setServices on the next line; this reference stays usable only while the
    // object is installed.
    QtServicesWithDialogScript& qtServices = *services;
    std::unique_ptr<ui::Services> previous = ui::setServices(std::move(services));

    // Checked before printing, so a scheduler Qt cannot see is reported as such and not as missing
    // jobs.
    const std::optional<ui::PrinterSettings> printer = qtServices.GetDefaultPrinter();
    ASSERT_TRUE(printer.has_value()) << "Qt sees no default printer on the private scheduler";
    EXPECT_EQ(printer->device, kQueue);

    RVINITINSTANCE(0, "CUPS printing");
    for (const std::string& text : pageTexts) {
        RVADDPAGE("", "", 8.5f, 11.0f, 300, 0);
        RVSELECTFONT(24.0f, "Liberation Sans", 4, 0, 0, 0.0f);
        RVDRAWTEXT(1.0f, 1.5f, text.c_str(), 6.0f, 0.0f, 0.4f, 0);
    }
    // The dialog has to run, as the script enters the copy count there.
    RVSETPRINTDIALOG(1);
    RVSETPRINTALL(1);
    RVPRINTONLY();
    RVEXITINSTANCE();
    // Both results are copied out before the previous services are put back, because that ends the
    // life of the scripted object.
    const int dialogsRun = qtServices.m_dialogsRun;
    const std::vector<std::string> messages = qtServices.m_messages;
    ui::setServices(std::move(previous));

    EXPECT_EQ(dialogsRun, 1);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(messages.empty()) << messages.front();
    ASSERT_TRUE(WaitForIdleQueue()) << Lpstat({"-o"}).out;

    const std::string log = ReadAll(m_instance / "log" / "error_log");
    const std::vector<fs::path> documents = SpooledDocuments();
    // Two copies of two pages, each page a job of its own: 2 * 2 = 4.
    ASSERT_EQ(documents.size(), 4u) << log;
    for (std::size_t job = 0; job < documents.size(); ++job) {
        SCOPED_TRACE("job " + std::to_string(job + 1));
        // Job numbers start at 1 in the new instance, while the index starts at 0.
        EXPECT_NE(log.find("[Job " + std::to_string(job + 1) + "] Job completed."), std::string::npos) << log;
        const std::string text = PrintedText(documents[job], m_scratch.path());
        // Copy-major order repeats the whole page sequence: jobs 0 to 3 hold pages 0, 1, 0, 1.
        // Page-major order would give 0, 0, 1, 1 and fail at job 1.
        const std::string& expected = pageTexts[job % 2];
        const std::string& other = pageTexts[(job + 1) % 2];
        EXPECT_NE(text.find(expected), std::string::npos) << text;
        // The other page's text must be absent, which shows that a job carries one page and not
        // the whole document.
        EXPECT_EQ(text.find(other), std::string::npos) << text;
    }
    // The queue's own output is the last job's page, behind its PJL header.
    const std::string output = PrintedText(m_instance / "output" / "queue.pdf", m_scratch.path());
    // The last job has index 3, and 3 % 2 selects page 1.
    EXPECT_NE(output.find(pageTexts[1]), std::string::npos) << output;
}

} // namespace
