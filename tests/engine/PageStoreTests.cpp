// The page store: opening pages, the calls that close them, saving a page,
// the form and merged layers, and playing a page into a rectangle.
#include "EngineTestSupport.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/WmfRecords.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>

using enginetest::CountColor;
using enginetest::EngineTest;
using enginetest::Params;
using enginetest::RecordPage;
using enginetest::RecordsOf;
using enginetest::RenderPage;

namespace {

// Pure colours, so that rendered pixels can be counted by exact match.
constexpr gdi::COLORREF kRed = gdi::RGB(255, 0, 0);
constexpr gdi::COLORREF kBlue = gdi::RGB(0, 0, 255);

// A metafile whose whole 100 x 100 window is one colour.
gdi::Metafile SolidSquare(gdi::COLORREF color) {
    // The square fills its whole window, so wherever it is played every pixel of the target
    // rectangle takes the colour. That lets the layer tests compare exact areas.
    gdi::MetafileRecorder recorder;
    recorder.SetWindowOrg(0, 0);
    recorder.SetWindowExt(100, 100);
    // PATCOPY paints with the brush selected at that moment, so the selection has to come before
    // PatBlt.
    gdi::SelectedObject brush(recorder, gdi::CreateSolidBrush(color));
    recorder.PatBlt(0, 0, 100, 100, gdi::PATCOPY);
    return recorder.Close();
}

// An empty list still creates a file, of length zero.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class PageStore : public EngineTest {
protected:
    testsupport::ScratchDir m_scratch;
    // Returns a string by value. Calling c_str() on it directly in an argument is fine, as the
    // temporary lives until that call ends, but the pointer must not be kept.
    std::string file(const std::string& name) { return (m_scratch / name).string(); }
};

// The page measures 8.5 x 300 = 2550 by 11 x 300 = 3300 dots, and the records hold the height
// before the width. The two words of the raster operation make 0x00FF0062, WHITENESS, which needs
// no brush.
TEST_F(PageStore, AddPageRecordsTheWindowAndAWhitePage) {
    const gdi::Metafile page = RecordPage([] {});
    ASSERT_EQ(RecordsOf(page, gdi::META_SETWINDOWORG).size(), 1u);
    EXPECT_EQ(Params(RecordsOf(page, gdi::META_SETWINDOWORG)[0]), (std::vector<int>{0, 0}));
    ASSERT_EQ(RecordsOf(page, gdi::META_SETWINDOWEXT).size(), 1u);
    EXPECT_EQ(Params(RecordsOf(page, gdi::META_SETWINDOWEXT)[0]), (std::vector<int>{3300, 2550}));
    const auto patBlt = RecordsOf(page, gdi::META_PATBLT);
    ASSERT_EQ(patBlt.size(), 1u);
    // rop (two words), height, width, y, x
    EXPECT_EQ(Params(patBlt[0]), (std::vector<int>{0x0062, 0x00FF, 3300, 2550, 0, 0}));

    const CDocPage& stored = *frame().currentPage();
    EXPECT_EQ(stored.m_title, "Page");
    EXPECT_EQ(stored.m_resolution, 300);
    EXPECT_FLOAT_EQ(stored.m_width, 8.5f);
    EXPECT_EQ(frame().m_pageStore.m_curPage, 1);
}

// Each closer runs on a new document with one open page. Afterwards the first page must own its
// recording and the data fields must be gone.
TEST_F(PageStore, EachPageClosingCallEndsTheRecording) {
    const RV_RECT rect{0, 0, 10, 10};
    const std::string saved = file("saved.wmf");
    const std::vector<std::pair<const char*, std::function<void()>>> closers = {
        {"RVADDPAGE", [] { RVADDPAGE("", "Next", 8.5f, 11.0f, 300, 0); }},
        {"RVSAVEPAGE", [&] { RVSAVEPAGE(saved.c_str()); }},
        {"RVDRAWPAGE", [&] { RVDRAWPAGE(0, &rect, 1); }},
        {"RVPREVIEWWINDOW", [] { RVPREVIEWWINDOW(); }},
        {"RVPRINTONLY", [] { RVPRINTONLY(); }},
    };
    for (const auto& [name, close] : closers) {
        RVINITINSTANCE(0, "Doc");
        RVADDPAGE("", "First", 8.5f, 11.0f, 300, 0);
        // Put in by hand so that there is something for the closing call to empty.
        frame().m_dataFields = {{"value", "id"}};
        close();
        EXPECT_TRUE(frame().m_pageStore.m_pages[0].m_recording) << name;
        EXPECT_TRUE(frame().m_dataFields.empty()) << name;
        // RVADDPAGE closes the first page but opens another, so it is the one closer after which a
        // line can still be drawn.
        const bool reopened = std::string(name) == "RVADDPAGE";
        EXPECT_EQ(RVDRAWLINE(1, 1, 2, 2) != 0, reopened) << name;
    }
}

TEST_F(PageStore, CallsBeforeTheFirstPageTouchNothing) {
    const std::string form = file("form.wmf");
    // The form really exists, so the merge below fails for want of a page and not for want of a
    // file.
    ASSERT_TRUE(SolidSquare(kRed).CopyTo(form));
    EXPECT_EQ(RVDRAWLINE(1, 1, 2, 2), 0);
    EXPECT_EQ(RVMERGETSWFORM(form.c_str()), 0);
    RVMERGEMETAFILE(form.c_str(), 0, 0, 1, 1);
    RVSAVEPAGE(file("none.wmf").c_str());
    const RV_RECT rect{0, 0, 10, 10};
    EXPECT_EQ(RVDRAWPAGE(0, &rect, 1), 0);
    EXPECT_TRUE(frame().m_pageStore.m_pages.empty());
    EXPECT_FALSE(std::filesystem::exists(file("none.wmf")));
}

TEST_F(PageStore, DrawPageRejectsPageNumbersOutsideTheDocumentButClosesThePage) {
    // Declared before the device that paints on it, so it is destroyed after it.
    QImage image(10, 10, QImage::Format_RGB32);
    gdi::PainterDevice dc(&image, 300, 300);
    RVADDPAGE("", "Only", 8.5f, 11.0f, 300, 0);
    // Page numbers start at 1. Even the rejected 0 closes the open page, while 2 is one past the
    // only page.
    EXPECT_FALSE(frame().DrawPage(dc, {0, 0, 10, 10}, 0));
    EXPECT_FALSE(frame().isPageOpen());
    EXPECT_FALSE(frame().DrawPage(dc, {0, 0, 10, 10}, 2));
    EXPECT_TRUE(frame().DrawPage(dc, {0, 0, 10, 10}, 1));
}

// The save closes the page, so a second save finds nothing open and must not create its file.
TEST_F(PageStore, SavePageWritesAStandardMetafileOnlyWhileThePageIsOpen) {
    RVADDPAGE("", "Page", 2.0f, 2.0f, 300, 0);
    RVSETLINECOLOR(kRed);
    RVDRAWLINE(0.5f, 0.5f, 1.5f, 0.5f);
    EXPECT_EQ(RVSAVEPAGE(file("page.wmf").c_str()), 1);
    const std::optional<gdi::Metafile> saved = gdi::Metafile::Load(file("page.wmf"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(RecordsOf(*saved, gdi::META_LINETO).size(), 1u);
    // The bytes are compared whole, so the stored recording and the file must match record for
    // record.
    EXPECT_EQ(frame().currentPage()->m_recording->bits(), saved->bits())
        << "the page now plays the file's copy";

    RVSAVEPAGE(file("again.wmf").c_str());
    EXPECT_FALSE(std::filesystem::exists(file("again.wmf")));
}

// The target directory does not exist, so the file cannot be written. The page's recording must
// survive that with its line intact, or the drawing would be lost.
TEST_F(PageStore, SavePageToAnUnwritablePlaceKeepsTheRecording) {
    RVADDPAGE("", "Page", 2.0f, 2.0f, 300, 0);
    RVDRAWLINE(0.5f, 0.5f, 1.5f, 0.5f);
    RVSAVEPAGE(file("no/such/dir/page.wmf").c_str());
    ASSERT_TRUE(frame().currentPage()->m_recording);
    EXPECT_EQ(RecordsOf(*frame().currentPage()->m_recording, gdi::META_LINETO).size(), 1u);
}

TEST_F(PageStore, APageSavedByTheEngineOpensInAnIndependentReader) {
    if (QProcess::execute("sh", {"-c", "command -v wmf2svg >/dev/null"}) != 0)
        GTEST_SKIP() << "wmf2svg is not installed";
    // The page mixes outlines, a hatched and a plain fill, a partial circle, both raised shapes
    // and a polygon, so that the outside reader meets many kinds of record in one file.
    RVADDPAGE("", "Page", 8.5f, 11.0f, 300, 0);
    RVSETLINEWEIGHT(5);
    RVDRAWBOX(1, 1, 7.5f, 10);
    RVSETPATTERN(5);
    RVFILLRECTANGLE(2, 2, 4, 4);
    RVSETPATTERN(-1);
    RVFILLCIRCLE(6, 3, 1, 1, 0, 270);
    RVDRAWTHREEDBAR(2, 8, 1, 2, 45);
    RVDRAWTHREEDPIE(5.5f, 7, 1, 0.5f, 30, 300);
    // Three corners as x and y pairs in inches; the count passed below is of points, not of
    // floats.
    const float triangle[] = {1, 9, 2, 9.5f, 1, 9.8f};
    RVFILLPOLYGON(triangle, 3);
    RVSAVEPAGE(file("page.wmf").c_str());

    QProcess reader;
    reader.start("wmf2svg",
                 {"-o", QString::fromStdString(file("page.svg")), QString::fromStdString(file("page.wmf"))});
    ASSERT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const std::string svg = [&] {
        std::ifstream in(file("page.svg"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The content is checked as well as the exit code, so a reader that ends normally but writes
    // no picture does not pass.
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("polygon"), std::string::npos);
}

// --- layers -------------------------------------------------------------

TEST_F(PageStore, MergeTswFormLoadsAStandardMetafileOverTheWholePage) {
    ASSERT_TRUE(SolidSquare(kRed).CopyTo(file("form.wmf")));
    RVADDPAGE("", "Page", 2.0f, 2.0f, 300, 0);
    EXPECT_NE(RVMERGETSWFORM(file("form.wmf").c_str()), 0);
    // The first form is already in place here. A load that fails removes it, so the old form does
    // not stay behind under a new name.
    EXPECT_EQ(RVMERGETSWFORM(file("missing.wmf").c_str()), 0);
    EXPECT_FALSE(frame().currentPage()->m_formMetafile) << "a failed load leaves the layer empty";

    EXPECT_NE(RVMERGETSWFORM(file("form.wmf").c_str()), 0);
    const QImage image = RenderPage(1, 100, 100);
    // The red covers the page's own white background everywhere, edges included.
    EXPECT_EQ(CountColor(image, kRed, 0, 0, 100, 100), 100 * 100);
}

TEST_F(PageStore, MergeMetafilePlaysStandardAndPlaceableFilesInTheirRectangle) {
    const gdi::Metafile square = SolidSquare(kRed);
    ASSERT_TRUE(square.CopyTo(file("standard.wmf")));
    // Both files hold the same records and differ only in the placeable header, so they must
    // render alike.
    gdi::PlaceableHeader placeable;
    placeable.right = 5000; // a box and units that the merge rectangle overrides
    placeable.bottom = 70;
    placeable.inch = 96;
    ASSERT_TRUE(square.SavePlaceable(file("placeable.wmf"), placeable));

    for (const char* name : {"standard.wmf", "placeable.wmf"}) {
        RVINITINSTANCE(0, "Doc");
        RVADDPAGE("", "Page", 2.0f, 2.0f, 300, 0);
        RVMERGEMETAFILE(file(name).c_str(), 0.5f, 0.5f, 1.0f, 0.5f);
        // A 2 inch page on 200 pixels gives 100 pixels to the inch. The rectangle therefore runs
        // from 50 to 150 across and from 50 to 100 down.
        const QImage image = RenderPage(1, 200, 200);
        // The rectangle is a quarter of the width in, 100 x 50 pixels.
        EXPECT_EQ(CountColor(image, kRed, 50, 50, 150, 100), 100 * 50) << name;
        // The same count over the whole image shows that no red falls outside the rectangle.
        EXPECT_EQ(CountColor(image, kRed, 0, 0, 200, 200), 100 * 50) << name;
    }
}

// The first merge covers only a quarter of the page and the second all of it. Blue would hide the
// red if both were played, so m_mergeWidth is checked too.
TEST_F(PageStore, ASecondMergeReplacesTheFirstAndTheFullSizeMergeFillsThePage) {
    ASSERT_TRUE(SolidSquare(kRed).CopyTo(file("red.wmf")));
    ASSERT_TRUE(SolidSquare(kBlue).CopyTo(file("blue.wmf")));
    RVADDPAGE("", "Page", 2.0f, 2.0f, 300, 0);
    RVMERGEMETAFILE(file("red.wmf").c_str(), 0.0f, 0.0f, 1.0f, 1.0f);
    RVMERGEMETAFILE(file("blue.wmf").c_str(), 0.0f, 0.0f, 2.0f, 2.0f);
    const QImage image = RenderPage(1, 120, 120);
    EXPECT_EQ(CountColor(image, kRed, 0, 0, 120, 120), 0);
    EXPECT_EQ(CountColor(image, kBlue, 0, 0, 120, 120), 120 * 120);
    const CDocPage& page = *frame().currentPage();
    EXPECT_FLOAT_EQ(page.m_mergeWidth, 2.0f);
}

// Position and size are truncated separately and then added: left is 10 + 117 = 127 and right is
// 127 + 352 = 479. Truncating the far edge as a whole, 4/8.5 x 1000 = 470.6, would give 480
// instead.
TEST_F(PageStore, MergeRectangleIsTheTruncatedShareOfTheTarget) {
    CDocPage page;
    page.m_width = 8.5f;
    page.m_height = 11.0f;
    page.m_mergeX = 1.0f;
    page.m_mergeY = 2.0f;
    page.m_mergeWidth = 3.0f;
    page.m_mergeHeight = 4.0f;
    // 1/8.5 x 1000 = 117.6, 2/11 x 500 = 90.9, 3/8.5 x 1000 = 352.9, 4/11 x 500 = 181.8
    EXPECT_EQ(page.MergeRect({10, 20, 1010, 520}), (gdi::Rect{127, 110, 479, 291}));
    // With no width to divide by, the left edge falls back to that of the target.
    page.m_width = 0.0f;
    EXPECT_EQ(page.MergeRect({10, 20, 1010, 520}).left, 10) << "a zero page width must not divide by zero";
}

TEST_F(PageStore, DamagedMetafileFilesGiveNoMergedLayer) {
    const gdi::Metafile square = SolidSquare(kRed);
    const std::vector<std::uint8_t> placeable = square.placeableBits(gdi::PlaceableHeader{});
    const std::vector<std::uint8_t>& standard = square.bits();
    // A placeable header takes 22 bytes and the standard one 18. The cuts at 21 and 17 each stop
    // one byte short of a header, 30 leaves 8 bytes of the second header, and the last four bytes
    // belong to the closing META_EOF record.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files = {
        {"shorter than the placeable header", {placeable.begin(), placeable.begin() + 21}},
        {"placeable, standard header cut", {placeable.begin(), placeable.begin() + 30}},
        {"placeable, body cut", {placeable.begin(), placeable.end() - 4}},
        {"standard, header cut", {standard.begin(), standard.begin() + 17}},
        {"empty", {}},
    };
    for (const auto& [what, bytes] : files) {
        WriteBytes(m_scratch / "damaged.wmf", bytes);
        // A new instance for each case, so that no layer from the previous one can be mistaken for
        // a result.
        RVINITINSTANCE(0, "Doc");
        RVADDPAGE("", "Page", 2.0f, 2.0f, 300, 0);
        RVMERGEMETAFILE(file("damaged.wmf").c_str(), 0, 0, 2, 2);
        EXPECT_FALSE(frame().currentPage()->m_mergedMetafile) << what;
    }
}

TEST_F(PageStore, APlaceableFileDeclaringMoreThanItHoldsStillMerges) {
    // As some writers make them: the body's size field counts 22 bytes more
    // than the file has, but its records end with META_EOF.
    RVADDPAGE("", "Page", 2.0f, 2.0f, 300, 0);
    // Unlike the shortened body in the test above, this one is complete up to its end record, so
    // the records can be read despite the size field.
    RVMERGEMETAFILE(testsupport::dataFile("platform/records/placeable_long.wmf").c_str(), 0, 0, 2, 2);
    ASSERT_TRUE(frame().currentPage()->m_mergedMetafile);
    EXPECT_FALSE(frame().currentPage()->m_mergedMetafile->records().empty());
}

// Page sizes in points as pdfinfo reports them, page by page.
std::vector<std::string> PdfPageSizes(const std::string& pdf, int pages) {
    QProcess pdfinfo;
    // Given a page range, pdfinfo prints one size line for each page instead of a single line for
    // the document.
    pdfinfo.start("pdfinfo", {"-f", "1", "-l", QString::number(pages), QString::fromStdString(pdf)});
    // A reader that does not finish yields an empty list, which then fails the caller's
    // comparison.
    if (!pdfinfo.waitForFinished(30000))
        return {};
    std::vector<std::string> sizes;
    // Keeps the text between the colon and "pts", with its padding removed, such as "612 x 792".
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Page") && line.contains(" size:"))
            sizes.push_back(line.section(':', 1).section("pts", 0, 0).simplified().toStdString());
    return sizes;
}

TEST_F(PageStore, APdfOfTheDocumentGivesEveryPageItsOwnSize) {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    RVADDPAGE("", "Letter", 8.5f, 11.0f, 300, 0);
    RVADDPAGE("", "A4 across", 11.69f, 8.27f, 300, 1);
    RVADDPAGE("", "Label", 4.0f, 2.0f, 200, 0);
    const std::string pdf = file("document.pdf");
    // The result is the number of pages written.
    EXPECT_EQ(RVSAVEPDF(pdf.c_str(), 300), 3);
    EXPECT_EQ(PdfPageSizes(pdf, 3), (std::vector<std::string>{"612 x 792", "842 x 595", "288 x 144"}));

    // Page by page through a context of its own.
    RV_HDC dc = RVCREATEPDFDC(file("pages.pdf").c_str(), 8.5f, 11.0f, 300);
    RV_RECT letter = {0, 0, 2550, 3300};
    EXPECT_EQ(RVDRAWPAGE(dc, &letter, 1), 1);
    // Starts a page with a size of its own, and RVGETDCSIZE then answers for that page. As 11.69
    // has no exact binary form, 300 times it falls just under 3507 and is cut to 3506.
    EXPECT_EQ(RVNEWSIZEDPDFPAGE(dc, 11.69f, 8.27f), 1);
    int32_t width = 0, height = 0;
    RVGETDCSIZE(dc, &width, &height);
    EXPECT_EQ(width, 3506); // truncated, as every page size in dots
    EXPECT_EQ(height, 2481);
    // A page without width is refused with 0, and the context can still be closed normally.
    EXPECT_EQ(RVNEWSIZEDPDFPAGE(dc, 0.0f, 8.27f), 0);
    // The context is closed before pdfinfo reads the file.
    EXPECT_EQ(RVCLOSEDC(dc), 1);
    EXPECT_EQ(PdfPageSizes(file("pages.pdf"), 2), (std::vector<std::string>{"612 x 792", "842 x 595"}));

    // The fixture's TearDown calls this again, which does nothing once the instance is gone.
    RVEXITINSTANCE();
    EXPECT_EQ(RVSAVEPDF(pdf.c_str(), 300), 0) << "no instance";
}

// Saving closes the second page but leaves it the current one, so a form merged afterwards lands
// on it and not on the first. Merging needs a current page, not an open one.
TEST_F(PageStore, MergesFollowTheCurrentPageEvenAfterItWasSaved) {
    ASSERT_TRUE(SolidSquare(kRed).CopyTo(file("form.wmf")));
    RVADDPAGE("", "One", 2.0f, 2.0f, 300, 0);
    RVADDPAGE("", "Two", 2.0f, 2.0f, 300, 0);
    RVSAVEPAGE(file("two.wmf").c_str());
    RVMERGETSWFORM(file("form.wmf").c_str());
    EXPECT_FALSE(frame().m_pageStore.m_pages[0].m_formMetafile);
    EXPECT_TRUE(frame().m_pageStore.m_pages[1].m_formMetafile);
}

} // namespace
