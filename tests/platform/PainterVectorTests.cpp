// The painting back end on a PDF: vector output where raster operations
// take their closest look.
#include "Canvas.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/support/TestSupport.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

TEST(PainterPdf, DrawsEveryKindOfOperationAsVectors) {
    testsupport::ScratchDir dir;
    const QString path = QString::fromStdString((dir / "page.pdf").string());
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        PainterDevice dc(&writer, 300, 300, 2550, 3300, false);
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
        EXPECT_TRUE(dc.painter()->isActive());
    }
    QProcess pdftotext;
    pdftotext.start("pdftotext", {path, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    EXPECT_EQ(pdftotext.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains("Invoice total"));
}

} // namespace
