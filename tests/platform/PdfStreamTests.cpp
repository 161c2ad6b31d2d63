// The streaming PDF writer: pages go out as they are made, and what pages
// share (a picture, a pattern, a font) is in the document once.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PdfStream.h"
#include "tests/platform/PdfRowPages.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <fstream>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

// The search resumes one character after each match, so overlapping matches would count as well.
std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Three row pages into one string.
std::string threePages(int& picturesPainted, std::size_t& bytesAfterFirstPage) {
    std::string document;
    const pdftest::RowPages written = pdftest::WriteRowPages(
        [&document](std::span<const std::uint8_t> bytes) {
            document.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return true;
        },
        1, 3,
        [&](int row) {
            // The callback runs once page 2 has started, so the size is what the first page alone
            // sent out. Row 3 must not overwrite it.
            if (row == 2)
                bytesAfterFirstPage = document.size();
        });
    EXPECT_EQ(written.pages, 3);
    picturesPainted = written.picturesPainted;
    return document;
}

TEST(PdfStream, WritesWhatPagesShareOnceAndTheirTextReadsBack) {
    int picturesPainted = 0;
    std::size_t bytesAfterFirstPage = 0;
    const std::string document = threePages(picturesPainted, bytesAfterFirstPage);
    // BeginSharedPicture lets the caller paint on the first page only; the other two pages place
    // the stored form.
    EXPECT_EQ(picturesPainted, 1);
    EXPECT_EQ(occurrences(document, "/Subtype /Form"), 1u);
    EXPECT_EQ(occurrences(document, "/Type /Pattern"), 1u);
    EXPECT_EQ(occurrences(document, "/Subtype /Type0"), 1u);
    // The blank after Page keeps the page tree's "/Type /Pages" out of the count.
    EXPECT_EQ(occurrences(document, "/Type /Page "), 3u);
    // The first page was on its way before the second was painted.
    EXPECT_GT(bytesAfterFirstPage, 0u);
    // If no page object were found, find would give npos, the largest value, and this would fail
    // too.
    EXPECT_LT(document.find("/Type /Page "), bytesAfterFirstPage);

    testsupport::ScratchDir dir;
    const std::string path = (dir / "pages.pdf").string();
    std::ofstream(path, std::ios::binary) << document;
    for (int page = 1; page <= 3; ++page) {
        const std::string text = pdftest::PageText(path, page);
        EXPECT_NE(text.find("Fixed heading"), std::string::npos) << page << ": " << text;
        EXPECT_NE(text.find("Row " + std::to_string(page)), std::string::npos) << page << ": " << text;
    }
    QProcess pdffonts;
    pdffonts.start("pdffonts", {QString::fromStdString(path)});
    ASSERT_TRUE(pdffonts.waitForFinished(30000));
    const QString fonts = QString::fromUtf8(pdffonts.readAllStandardOutput());
    // name, type, encoding, then embedded, subset and ToUnicode: yes yes yes
    EXPECT_TRUE(fonts.contains(QRegularExpression("CID TrueType +Identity-H +yes +yes +yes")))
        << fonts.toStdString();
}

// The sink takes the first call and refuses the second, which NewPage makes when it sends page
// one. Drawing may go on after that, but neither it nor Finish may call the sink again, so the
// count stays at 2.
TEST(PdfStream, AFailedWriteStopsTheDocument) {
    int calls = 0;
    PdfStreamDevice device(
        [&calls](std::span<const std::uint8_t>) {
            ++calls;
            return calls < 2; // the header goes, the first page does not
        },
        4.0f, 3.0f, 300);
    {
        // The inner block ends the painting before Finish is called, the same order as in
        // WriteRowPages.
        PainterDevice dc(&device, 300, 300, 1200, 900, false);
        dc.Rectangle(10, 10, 100, 100);
        EXPECT_FALSE(device.NewPage(4.0f, 3.0f));
        dc.Rectangle(10, 10, 100, 100);
    }
    EXPECT_FALSE(device.Finish());
    EXPECT_EQ(calls, 2);
}

// Where a page's ink is: the box of its dark pixels.
QRect inkBox(const QImage& page) {
    // A null rectangle united with a pixel becomes that pixel, so the box grows from the first
    // dark one and stays empty on a blank page. The threshold of 128 leaves out the paler part of
    // smoothed edges.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Text placed, turned and aligned: the PDF puts its glyphs where the image
// does, and its text reads back.
TEST(PdfStream, PlacesTextAsAnImageDoes) {
    // Positive escapements turn the line counterclockwise, so 900 runs straight up and 1800 is
    // upside down.
    struct Case {
        int escapement; // tenths of a degree
        int align;
    } cases[] = {{0, TA_LEFT | TA_TOP},
                 {900, TA_LEFT | TA_TOP},
                 {450, TA_LEFT | TA_BASELINE},
                 {0, TA_RIGHT | TA_BOTTOM},
                 {1800, TA_CENTER | TA_TOP}};
    testsupport::ScratchDir dir;
    for (const Case& c : cases) {
        // Both devices get the very same calls, so a difference in the ink comes from the device.
        auto draw = [&c](DeviceContext& dc) {
            LogFont font;
            font.height = -24;
            font.escapement = c.escapement;
            font.faceName = "Arial";
            SelectedObject selected(dc, CreateFontIndirect(font));
            dc.SetTextAlign(c.align);
            // The reference point is the middle of the 400 x 300 page, which leaves at least 150
            // pixels in each direction the text may turn.
            dc.TextOut(200, 150, "Turned 42");
        };
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            PainterDevice dc(&image);
            draw(dc);
        }
        const std::string path = (dir / "text.pdf").string();
        {
            std::string document;
            // The page size is in inches: 400 / 96 by 300 / 96 at 96 units an inch makes one unit
            // of the PDF one pixel of the image.
            PdfStreamDevice device(
                [&document](std::span<const std::uint8_t> bytes) {
                    document.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                    return true;
                },
                400 / 96.0f, 300 / 96.0f, 96);
            {
                PainterDevice dc(&device, 96, 96, 400, 300, false);
                draw(dc);
            }
            // The document is written to disk only after Finish, which sends its last part through
            // the sink.
            ASSERT_TRUE(device.Finish());
            std::ofstream(path, std::ios::binary) << document;
        }
        const QString prefix = QString::fromStdString((dir / "text").string());
        QProcess pdftoppm;
        // At 96 dots an inch the page comes back at 400 x 300. With -singlefile no page number is
        // added to the name, so the picture is found at prefix + ".png", and each case replaces
        // the one before.
        pdftoppm.start("pdftoppm", {"-r", "96", "-png", "-singlefile", QString::fromStdString(path), prefix});
        ASSERT_TRUE(pdftoppm.waitForFinished(30000));
        const QImage rendered(prefix + ".png");
        // A picture that was not made loads as a null image of size 0 x 0 and stops here.
        ASSERT_EQ(rendered.size(), image.size());
        const QRect expected = inkBox(image), got = inkBox(rendered);
        // Two blank pages would have equal boxes and pass, so the image must show some ink.
        ASSERT_FALSE(expected.isEmpty());
        // All four edges are compared, each within 2 pixels, because the two renderers smooth
        // glyphs differently.
        for (auto [a, b] : {std::pair{expected.left(), got.left()},
                            {expected.top(), got.top()},
                            {expected.right(), got.right()},
                            {expected.bottom(), got.bottom()}})
            EXPECT_NEAR(a, b, 2) << c.escapement << " " << c.align;
        // 0, 900 and 1800 are multiples of 900 and get the check; 450 leaves a remainder and is
        // passed over.
        if (c.escapement % 900 == 0) // pdftotext leaves slanting lines out
            EXPECT_NE(pdftest::PageText(path, 1).find("Turned 42"), std::string::npos) << c.escapement;
    }
}

} // namespace
