/*
 * Prints to PDF files in place of a real printer and checks names, page sizes and drawn pixels. An
 * environment variable holds the file pattern; the default printer then becomes a PDF device, from
 * which createJob makes a job. A job goes through StartDoc, StartPage, drawing, EndPage and EndDoc
 * in that order, and its file is expected once EndDoc succeeds. The variable belongs to the whole
 * process, so the fixture sets it before each test and removes it afterwards.
 */
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/QtPrintJob.h"
#include "platform/ui/QtServices.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace ui;

namespace {

// Points the default printer at PDF files in a scratch directory.
class PrintToPdf : public ::testing::Test {
protected:
    // The last argument overwrites an existing value, so a setting from the caller's environment
    // cannot redirect the output.
    void SetUp() override { setenv(kPrintToPdfVariable, (m_dir / "job-%d.pdf").c_str(), 1); }
    void TearDown() override { unsetenv(kPrintToPdfVariable); }

    std::unique_ptr<QtPrintJob> createJob(bool landscape) {
        std::optional<PrinterSettings> printer = m_services.GetDefaultPrinter();
        EXPECT_TRUE(printer);
        printer->landscape = landscape;
        return QtPrintJob::Create(*printer);
    }

    testsupport::ScratchDir m_dir;
    QtServices m_services;
};

// Returns fewer than count bytes for a short file and an empty string for one that cannot be
// opened, so a comparison fails cleanly in both cases.
std::string fileStart(const std::string& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string start(count, '\0');
    in.read(start.data(), static_cast<std::streamsize>(count));
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start;
}

} // namespace

TEST(PdfJobFileName, ReplacesOnlyTheJobNumber) {
    EXPECT_EQ(PdfJobFileName("/tmp/out-%d.pdf", 3), "/tmp/out-3.pdf");
    // The first %d is replaced and everything else is copied as plain text; the pattern must not
    // be used as a printf format, where %s and %n would look for arguments.
    EXPECT_EQ(PdfJobFileName("/tmp/%s%n-%d-%d.pdf", 12), "/tmp/%s%n-12-%d.pdf");
    // Without a number every job would write the same file.
    EXPECT_EQ(PdfJobFileName("/tmp/out.pdf", 4), "/tmp/out-4.pdf");
    // The last dot belongs to the directory v1.0, so it does not start an extension and the number
    // goes at the very end.
    EXPECT_EQ(PdfJobFileName("/tmp/v1.0/out", 5), "/tmp/v1.0/out-5");
}

TEST_F(PrintToPdf, TheDefaultPrinterIsAPdfDeviceWithLetterPaper) {
    const std::optional<PrinterSettings> printer = m_services.GetDefaultPrinter();
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->device, "PDF");

    auto portrait = createJob(false);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->dc().GetDeviceCaps(gdi::LOGPIXELSX), 300);
    EXPECT_EQ(portrait->dc().GetDeviceCaps(gdi::LOGPIXELSY), 300);
    // Letter paper is 8.5 by 11 inches: at 300 dpi that makes 2550 by 3300 pixels, and landscape
    // swaps the two.
    EXPECT_EQ(portrait->dc().GetDeviceCaps(gdi::HORZRES), 2550);
    EXPECT_EQ(portrait->dc().GetDeviceCaps(gdi::VERTRES), 3300);
    auto landscape = createJob(true);
    EXPECT_EQ(landscape->dc().GetDeviceCaps(gdi::HORZRES), 3300);
    EXPECT_EQ(landscape->dc().GetDeviceCaps(gdi::VERTRES), 2550);
}

TEST_F(PrintToPdf, APrintedRectangleLandsInANumberedPdf) {
    auto job = createJob(false);
    ASSERT_TRUE(job);
    // The path is copied because the job is destroyed before the file is examined.
    const std::string output = job->outputFile();
    gdi::DeviceContext& dc = job->dc();
    ASSERT_TRUE(job->StartDoc("Invoice"));
    ASSERT_TRUE(job->StartPage());
    {
        gdi::SelectedObject brush(dc, gdi::CreateSolidBrush(gdi::RGB(0, 0, 0)));
        gdi::SelectedObject pen(dc, gdi::CreatePen(gdi::PS_SOLID, 1, gdi::RGB(0, 0, 0)));
        dc.Rectangle(300, 300, 900, 600); // one inch from the corner, two by one inches
    }
    ASSERT_TRUE(job->EndPage());
    ASSERT_TRUE(job->EndDoc());
    job.reset();

    EXPECT_EQ(fileStart(output, 5), "%PDF-");
    EXPECT_GT(std::filesystem::file_size(output), 500u);

    // 30 dpi: the rectangle covers (30, 30) .. (90, 60).
    const std::string prefix = (m_dir / "page").string();
    QProcess render;
    // With -singlefile no page number is added to the name, and -gray makes the output a .pgm, so
    // the result is exactly prefix + ".pgm".
    render.start("pdftoppm", {"-r", "30", "-gray", "-singlefile", QString::fromStdString(output),
                              QString::fromStdString(prefix)});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page(QString::fromStdString(prefix + ".pgm"));
    // 8.5 * 30 = 255 and 11 * 30 = 330.
    ASSERT_EQ(page.size(), QSize(255, 330));
    // The first sample is the centre of the rectangle; the others lie beyond its corner, its right
    // side and its bottom. The wide limits, 64 and 192 of 255, allow for small differences in
    // rendering.
    EXPECT_LT(qGray(page.pixel(60, 45)), 64);
    EXPECT_GT(qGray(page.pixel(15, 15)), 192);
    EXPECT_GT(qGray(page.pixel(100, 45)), 192);
    EXPECT_GT(qGray(page.pixel(60, 70)), 192);
}

TEST_F(PrintToPdf, EachJobWritesTheNextFileAndAnAbortedJobLeavesNone) {
    auto first = createJob(false);
    // Both jobs exist before either has written a file, so looking at the directory alone would
    // not be enough to tell their numbers apart.
    auto second = createJob(false);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->outputFile(), second->outputFile());

    ASSERT_TRUE(first->StartDoc(""));
    ASSERT_TRUE(first->StartPage());
    ASSERT_TRUE(first->EndPage());
    ASSERT_TRUE(first->EndDoc());
    EXPECT_TRUE(std::filesystem::exists(first->outputFile()));
    EXPECT_FALSE(first->StartPage()) << "no page after the document ended";

    ASSERT_TRUE(second->StartDoc(""));
    ASSERT_TRUE(second->StartPage());
    second->AbortDoc();
    EXPECT_FALSE(second->EndDoc());
    EXPECT_FALSE(std::filesystem::exists(second->outputFile()));

    // The temporary job is destroyed at the end of this statement; just its path is kept.
    const std::string dropped = createJob(false)->outputFile(); // never ended: not printed
    EXPECT_FALSE(std::filesystem::exists(dropped));
}

TEST_F(PrintToPdf, AJobForAnUnknownPrinterIsNotCreated) {
    EXPECT_FALSE(QtPrintJob::Create(PrinterSettings{"CUPS", "no-such-queue-here", {}, false}));
}

TEST_F(PrintToPdf, NumbersContinueAfterTheHighestAndNoJobReplacesAFile) {
    // Only job-5.pdf fits the pattern: job-x.pdf has no number and other-9.pdf another prefix. The
    // next number is therefore 6, not 10.
    for (const char* name : {"job-5.pdf", "job-x.pdf", "other-9.pdf"})
        std::ofstream(m_dir / name) << "earlier";
    auto job = createJob(false);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->outputFile(), (m_dir / "job-6.pdf").string());
    // Another run takes the number while the job is being drawn.
    std::ofstream(m_dir / "job-6.pdf") << "another run's";
    ASSERT_TRUE(job->StartDoc(""));
    ASSERT_TRUE(job->StartPage());
    ASSERT_TRUE(job->EndPage());
    ASSERT_TRUE(job->EndDoc());
    // The name may change until the document ends, so it is asked for again: with 6 taken, the job
    // moves on to 7.
    EXPECT_EQ(job->outputFile(), (m_dir / "job-7.pdf").string());
    EXPECT_EQ(fileStart(job->outputFile(), 5), "%PDF-");
    std::ifstream taken(m_dir / "job-6.pdf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(taken), {}), "another run's");
}

TEST_F(PrintToPdf, AJobThatCannotBeWrittenFails) {
    // The first pattern names a directory that does not exist, the second uses a regular file as
    // its directory.
    for (const std::filesystem::path& pattern :
         {m_dir / "missing" / "job-%d.pdf", m_dir / "job.pdf" / "x-%d"}) {
        if (pattern.parent_path().filename() == "job.pdf")
            std::ofstream(m_dir / "job.pdf") << "a file, not a directory";
        setenv(kPrintToPdfVariable, pattern.c_str(), 1);
        auto job = createJob(false);
        ASSERT_TRUE(job) << pattern;
        ASSERT_TRUE(job->StartDoc(""));
        ASSERT_TRUE(job->StartPage());
        ASSERT_TRUE(job->EndPage());
        // Creating the job and drawing succeed even with an unusable path; the failure shows in
        // the result of EndDoc, which callers therefore have to check.
        EXPECT_FALSE(job->EndDoc()) << pattern;
    }
}
