// rvdll.hpp: the instance and the file contexts end with their objects,
// failures throw with the engine's message, callbacks are C++ callables.
#include "engine/include/rvdll.hpp"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>

namespace {

using rvdll::Document;
using rvdll::Error;

// The inner block sets the lifetime: the first document has to be destroyed before the C call and
// the second document below can show that the instance is free again.
TEST(RvdllHpp, OneDocumentAtATimeEndingWithItsObject) {
    {
        Document doc("First");
        EXPECT_THROW(Document("Second"), Error);
        // The refused second document must not have harmed the first, which still adds a page.
        EXPECT_NE(doc.AddPage().hdc(), 0);
    }
    // The C function is called directly because it reports a missing instance by returning 0,
    // where the wrapper would throw.
    EXPECT_EQ(RVADDPAGE("", "", 8.5f, 11.0f, 300, 0), 0) << "the destructor ended the instance";
    Document next("Next");
    EXPECT_EQ(next.AddPage().number(), 1);
}

TEST(RvdllHpp, PagesDrawWhereTheyAreToldAndSaveInEveryFormat) {
    testsupport::ScratchDir dir;
    Document doc("Formats");
    // 2 by 1 inches at 100 dots per inch gives the 200 by 100 pixels expected of the PNG.
    rvdll::Page page = doc.AddPage({.width = 2.0f, .height = 1.0f, .dpi = 100});
    page.FaceColor(rvdll::Rgb(255, 0, 0)).EdgeColor(rvdll::Rgb(255, 0, 0)).Fill(rvdll::Pattern::Solid);
    // In pixels this covers x 50 to 150 and y 25 to 75, so (100, 50) lies inside and is red, while
    // (20, 20) lies outside and stays white. The mask drops the alpha byte.
    page.FillRectangle(0.5f, 0.25f, 1.5f, 0.75f);
    const rvdll::Point cursor = page.Font(12.0f, "Liberation Sans").Text(0.1f, 0.9f, "x");
    EXPECT_GT(cursor.x, 0.1f);
    doc.SavePng((dir / "page.png").string());
    const QImage image(QString::fromStdString((dir / "page.png").string()));
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(image.pixel(100, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
    doc.SaveSvg((dir / "page.svg").string(), 1, 72);
    doc.SavePdf((dir / "doc.pdf").string());
    EXPECT_TRUE(std::filesystem::file_size(dir / "page.svg") > 0 &&
                std::filesystem::file_size(dir / "doc.pdf") > 0);
    EXPECT_THROW(page.Line(0, 0, 1, 1), Error) << "saving closed the page";
    // A metafile needs an open page: the same call succeeds below once a new page has been added.
    EXPECT_THROW(doc.SaveWmf((dir / "page.wmf").string()), Error);
    doc.AddPage().Line(0, 0, 1, 1);
    doc.SaveWmf((dir / "page.wmf").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "page.wmf"));
}

TEST(RvdllHpp, FailuresCarryTheEnginesMessage) {
    testsupport::ScratchDir dir;
    Document doc("Errors");
    rvdll::Page page = doc.AddPage();
    try {
        page.Bitmap(1, 1, 1, 1, (dir / "nowhere.bmp").string());
        FAIL() << "no exception";
    } catch (const Error& error) {
        EXPECT_EQ(error.function(), "RVDRAWBITMAP");
        // The file was given in lower case, but the engine's message names it in capitals.
        EXPECT_NE(error.message().find("NOWHERE.BMP"), std::string::npos) << error.message();
    }
    EXPECT_THROW(page.MergeForm((dir / "nowhere.wmf").string()), Error);
    // EAN-13 encodes digits only, so letters are refused. The QR code that follows is outside a
    // throw check: it must succeed, which shows the page still works after the failures.
    EXPECT_THROW(page.Barcode(1, 1, 2, 1, rvdll::Symbology::Ean13, "letters"), Error);
    page.Barcode(1, 1, 2, 2, rvdll::Symbology::QrCode, "fine", RV_BARCODE_ECC(2));
    EXPECT_THROW(doc.SavePng((dir / "missing" / "page.png").string()), Error);
}

TEST(RvdllHpp, AFileContextIsWrittenWhenItGoes) {
    testsupport::ScratchDir dir;
    {
        rvdll::FileContext png = rvdll::FileContext::Png((dir / "blank.png").string(), 30, 20, 96);
        EXPECT_EQ(png.Size(), std::make_pair(30, 20));
    }
    // Read only after the block, because the context's destructor is what writes the file.
    EXPECT_EQ(QImage(QString::fromStdString((dir / "blank.png").string())).size(), QSize(30, 20));
    rvdll::FileContext closed = rvdll::FileContext::Png((dir / "closed.png").string(), 10, 10, 96);
    closed.Close();
    EXPECT_THROW(closed.Close(), Error);

    // Left by an exception: nothing written, the previous file kept.
    const std::filesystem::path previous = dir / "previous.pdf";
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the context is made.
    std::ofstream(previous) << "previous";
    try {
        rvdll::FileContext pdf = rvdll::FileContext::Pdf(previous.string(), 4.0f, 3.0f, 96);
        // Unwinding destroys the context before the handler is entered, so the file can be checked
        // right after it.
        throw std::runtime_error("a page could not be drawn");
    } catch (const std::runtime_error&) {
    }
    std::ifstream in(previous);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous");
}

TEST(RvdllHpp, CallbacksAreCallablesAndTheirExceptionsComeBack) {
    // Declared before the document so that it outlives the callbacks, which hold it by reference.
    std::vector<std::string> calls;
    Document doc("Callbacks");
    doc.AddPage();
    doc.OnPrint([&] { calls.push_back("print"); }, true);
    doc.OnPreviewClosing([&] {
        calls.push_back("closing");
        throw std::runtime_error("from the handler");
    });
    EXPECT_FALSE(doc.Preview()) << "offscreen nothing is shown";
    doc.PressButton(rvdll::ViewerButton::Print);
    EXPECT_EQ(calls, std::vector<std::string>{"print"});
    // The handler's exception comes out of PressButton with its own type, not as an Error. The
    // document is ended all the same, as the checks below show.
    EXPECT_THROW(doc.PressButton(rvdll::ViewerButton::Close), std::runtime_error);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(doc.IsOpen()) << "closing the viewer ended the document";
    EXPECT_THROW(doc.AddPage(), Error);
}

} // namespace
