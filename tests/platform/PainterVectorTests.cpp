// The painting back end on a PDF: vector output where raster operations
// take their closest look.
#include "Canvas.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/OutputSurface.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSvgRenderer>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

void drawEveryKind(PainterDevice& dc) {
    EXPECT_FALSE(dc.isRaster());
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2550);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    LogFont font;
    font.height = -60;
    font.faceName = "Arial";
    SelectedObject selected(dc, CreateFontIndirect(font));
    dc.TextOut(300, 300, "Invoice total");
    {
        SelectedObject brush(dc, CreateHatchBrush(HS_CROSS, RGB(0, 0, 255)));
        dc.Rectangle(300, 500, 1200, 900);
    }
    dc.SetROP2(R2_XORPEN);
    dc.Ellipse(300, 1000, 900, 1300);
    dc.SetROP2(R2_NOT);
    dc.Pie(300, 1400, 900, 1900, 900, 1650, 600, 1400);
    dc.SetROP2(R2_COPYPEN);
    QImage bits(4, 4, QImage::Format_RGB32);
    bits.fill(qRgb(255, 0, 0));
    dc.StretchDIBits(1300, 500, 400, 400, 0, 0, 4, 4, Dib::FromImage(bits), SRCAND);
    dc.PatBlt(1300, 1000, 200, 200, DSTINVERT);
    dc.IntersectClipRect(300, 2000, 700, 2100);
    dc.TextOut(300, 2000, "Clipped note");
    EXPECT_TRUE(dc.painter()->isActive());
}

// Through Qt's PDF engine (as printers take pages) and through our own PDF
// writer (PDF files): the text reads back and a viewer takes every page.
TEST(PainterPdf, DrawsEveryKindOfOperationAsVectors) {
    testsupport::ScratchDir dir;
    for (const bool ours : {false, true}) {
        const QString path = QString::fromStdString((dir / (ours ? "ours.pdf" : "qt.pdf")).string());
        if (ours) {
            auto pdf = OutputSurface::CreatePdf(path.toStdString(), 8.5f, 11.0f, 300);
            ASSERT_TRUE(pdf);
            drawEveryKind(pdf->dc());
            ASSERT_TRUE(pdf->Finish());
        } else {
            QPdfWriter writer(path);
            writer.setResolution(300);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            PainterDevice dc(&writer, 300, 300, 2550, 3300, false);
            drawEveryKind(dc);
        }
        QProcess pdftotext;
        pdftotext.start("pdftotext", {path, "-"});
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        EXPECT_EQ(pdftotext.exitCode(), 0);
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        EXPECT_TRUE(text.contains("Invoice total")) << ours;
        EXPECT_TRUE(text.contains("Clipped note")) << ours;
        QProcess pdftoppm;
        pdftoppm.start("pdftoppm", {"-r", "20", "-png", path, path});
        ASSERT_TRUE(pdftoppm.waitForFinished(30000));
        EXPECT_EQ(pdftoppm.exitCode(), 0) << ours;
        EXPECT_EQ(pdftoppm.readAllStandardError(), QByteArray()) << ours << ": the viewer found faults";
    }
}

} // namespace

namespace {

// Every hatch style, opaque and transparent, and a pattern brush, in boxes
// and an ellipse: what SVG cannot tile must still look like the image.
void drawFills(DeviceContext& dc) {
    SelectedObject pen(dc, CreatePen(PS_NULL, 0, 0));
    // The hatch constants run consecutively from 0 to 5, so the value also serves as the column
    // number, with one box and one ellipse every 50 pixels.
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        SelectedObject brush(dc, CreateHatchBrush(hatch, RGB(0, 0, 255)));
        dc.SetBkColor(RGB(255, 255, 0));
        // Odd styles are opaque and even ones transparent, so both modes are covered in a single
        // pass.
        dc.SetBkMode(hatch % 2 ? OPAQUE : TRANSPARENT);
        dc.Rectangle(10 + hatch * 50, 10, 50 + hatch * 50, 50);
        dc.Ellipse(10 + hatch * 50, 60, 50 + hatch * 50, 100);
    }
    QImage bits(8, 8, QImage::Format_Mono);
    bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    bits.fill(1);
    // The pattern has its zero bits along the top row and left column plus one at (4,4), so it is
    // a grid with a dot in each cell.
    for (int i = 0; i < 8; ++i)
        bits.setPixel(i, 0, 0), bits.setPixel(0, i, 0), bits.setPixel(4, 4, 0);
    dc.SetTextColor(RGB(255, 0, 0));
    dc.SetBkColor(RGB(0, 255, 0));
    SelectedObject brush(dc, CreatePatternBrush(std::make_shared<const Dib>(Dib::FromImage(bits))));
    dc.Rectangle(10, 110, 90, 150);
    dc.PatBlt(100, 110, 40, 40, PATCOPY);
}

// The share of pixels near colour in box.
double share(const QImage& picture, QRect box, QRgb colour) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            count += std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                                 std::abs(qBlue(p) - qBlue(colour)) <
                             200
                         ? 1
                         : 0;
        }
    return static_cast<double>(count) / (box.width() * box.height());
}

constexpr int FILLS_WIDTH = 320, FILLS_HEIGHT = 160;

// Antialiased edges aside, a vector document shows the fills in the same
// colours in the same places as an image: the share of each colour in every
// shape's box.
void expectFillsAsOnAnImage(const QImage& rendered) {
    QImage image(FILLS_WIDTH, FILLS_HEIGHT, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PainterDevice dc(&image);
        drawFills(dc);
    }
    std::vector<QRect> boxes;
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        boxes.push_back(QRect(12 + hatch * 50, 12, 36, 36));
        boxes.push_back(QRect(16 + hatch * 50, 66, 28, 28));
    }
    boxes.push_back(QRect(12, 112, 76, 36));
    boxes.push_back(QRect(102, 112, 36, 36));
    for (const QRect& box : boxes)
        for (QRgb colour : {qRgb(0, 0, 255), qRgb(255, 255, 0), qRgb(255, 0, 0), qRgb(0, 255, 0)}) {
            const double expected = share(image, box, colour);
            EXPECT_NEAR(share(rendered, box, colour), expected, 0.06 + expected * 0.25)
                << box.x() << "," << box.y() << " colour " << std::hex << colour;
        }
}

} // namespace

TEST(PainterSvg, HatchAndPatternFillsLookAsOnAnImage) {
    testsupport::ScratchDir dir;
    const std::string path = (dir / "fills.svg").string();
    constexpr int W = FILLS_WIDTH, H = FILLS_HEIGHT;
    {
        auto svg = OutputSurface::CreateSvg(path, W, H, 96);
        ASSERT_TRUE(svg);
        drawFills(svg->dc());
        ASSERT_TRUE(svg->Finish());
    }
    QImage fromSvg(W, H, QImage::Format_RGB32);
    fromSvg.fill(Qt::white);
    {
        QSvgRenderer renderer(QString::fromStdString(path));
        ASSERT_TRUE(renderer.isValid());
        QPainter painter(&fromSvg);
        renderer.render(&painter, QRectF(0, 0, W, H));
    }
    expectFillsAsOnAnImage(fromSvg);
    // The page is all vectors: no tile went in as an embedded picture.
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("<image"));
}

TEST(PainterPdf, HatchAndPatternFillsLookAsOnAnImage) {
    testsupport::ScratchDir dir;
    const std::string path = (dir / "fills.pdf").string();
    {
        auto pdf = OutputSurface::CreatePdf(path, FILLS_WIDTH / 96.0f, FILLS_HEIGHT / 96.0f, 96);
        ASSERT_TRUE(pdf);
        drawFills(pdf->dc());
        ASSERT_TRUE(pdf->Finish());
    }
    const QString prefix = QString::fromStdString((dir / "fills").string());
    QProcess pdftoppm;
    // Four times as fine, then the middle of every pixel: viewers smooth an
    // image enlarged less than four times, and would blur the tiles' lines.
    pdftoppm.start("pdftoppm", {"-r", "384", "-png", "-singlefile", QString::fromStdString(path), prefix});
    ASSERT_TRUE(pdftoppm.waitForFinished(30000));
    ASSERT_EQ(pdftoppm.exitCode(), 0);
    QImage rendered(prefix + ".png");
    ASSERT_EQ(rendered.size(), QSize(FILLS_WIDTH * 4, FILLS_HEIGHT * 4));
    QImage sampled(FILLS_WIDTH, FILLS_HEIGHT, QImage::Format_RGB32);
    for (int y = 0; y < FILLS_HEIGHT; ++y)
        for (int x = 0; x < FILLS_WIDTH; ++x)
            sampled.setPixel(x, y, rendered.pixel(4 * x + 2, 4 * y + 2));
    expectFillsAsOnAnImage(sampled);
}
