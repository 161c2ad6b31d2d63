// Playing metafiles into images: a recording plays to the same pixels as the
// drawing it recorded, at any scale; files of other programs play too; our
// files open in an independent reader.
#include "MetafileTestSupport.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/PainterDevice.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

constexpr int PageWidth = 400;
constexpr int PageHeight = 300;

// A page with what forms are made of: lines of several widths, boxes, every
// hatch style opaque and transparent, circles and pies, a polygon, text, a
// monochrome bitmap ANDed in.
void drawScene(DeviceContext& dc) {
    dc.PatBlt(0, 0, PageWidth, PageHeight, WHITENESS);
    {
        SelectedObject pen(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)));
        dc.MoveTo(10, 10);
        dc.LineTo(390, 10);
        dc.LineTo(390, 290);
    }
    {
        SelectedObject pen(dc, CreatePen(PS_SOLID, 5, RGB(200, 0, 0)));
        dc.MoveTo(10, 30);
        dc.LineTo(380, 60);
    }
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        int left = 20 + hatch * 60;
        SelectedObject pen(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
        SelectedObject brush(dc, CreateHatchBrush(hatch, RGB(0, 128, 0)));
        dc.SetBkColor(RGB(255, 255, 0));
        dc.SetBkMode(OPAQUE);
        dc.Rectangle(left, 80, left + 50, 130);
        dc.SetBkMode(TRANSPARENT);
        dc.Rectangle(left, 140, left + 50, 190);
    }
    {
        SelectedObject pen(dc, CreatePen(PS_SOLID, 2, RGB(0, 0, 0)));
        SelectedObject brush(dc, CreateSolidBrush(RGB(0, 255, 255)));
        dc.Ellipse(20, 200, 80, 260);
        dc.Pie(100, 200, 160, 260, 160, 230, 130, 200);
        dc.Arc(180, 200, 240, 260, 240, 230, 180, 230);
        const Point triangle[] = {{260, 260}, {300, 200}, {340, 260}};
        dc.Polygon(triangle);
    }
    LogFont lf;
    lf.height = -20;
    lf.faceName = "Liberation Sans";
    SelectedObject font(dc, CreateFontIndirect(lf));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(20, 265, "Invoice 42");

    QImage mono(16, 16, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(1);
    for (int i = 0; i < 16; ++i)
        mono.setPixel(i, i, 0);
    auto memory = PainterDevice::CreateCompatible(&dc);
    GdiObjectPtr bitmap = std::make_shared<GdiObject>(Bitmap{mono});
    memory->SelectObject(bitmap);
    dc.SetTextColor(RGB(255, 0, 255));
    dc.SetBkColor(RGB(255, 255, 255));
    dc.BitBlt(360, 260, 16, 16, *memory, 0, 0, SRCAND);
}

Metafile recordScene(bool withWindow) {
    MetafileRecorder rec;
    if (withWindow) {
        rec.SetWindowOrg(0, 0);
        rec.SetWindowExt(PageWidth, PageHeight);
    }
    drawScene(rec);
    return rec.Close();
}

QImage blankImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    return image;
}

// The picture of paint() on a w x h image whose viewport shows the page.
QImage painted(int w, int h, const std::function<void(DeviceContext&)>& paint) {
    QImage image = blankImage(w, h);
    {
        PainterDevice dc(&image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(PageWidth, PageHeight);
        dc.SetViewportExt(w, h);
        paint(dc);
    }
    return image;
}

int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

TEST(MetafilePlayback, RecordingPlaysToTheSamePixelsAsDirectDrawing) {
    QImage direct = blankImage(PageWidth, PageHeight);
    {
        PainterDevice dc(&direct);
        drawScene(dc);
    }
    Metafile mf = recordScene(false);
    QImage played = blankImage(PageWidth, PageHeight);
    {
        PainterDevice dc(&played);
        ASSERT_TRUE(PlayMetaFile(dc, mf));
    }
    EXPECT_EQ(differingPixels(direct, played), 0);
    // The scene did draw: hatches, text and the ANDed bitmap are all there.
    EXPECT_NE(direct.pixel(45, 105), direct.pixel(45, 165));
    EXPECT_EQ(direct.pixel(365, 265), qRgb(255, 0, 255));
}

TEST(MetafilePlayback, PagePlaysAtTwoScalesLikeDirectDrawingAtThoseScales) {
    Metafile mf = recordScene(true);
    for (int scale : {1, 2}) {
        int w = PageWidth / scale, h = PageHeight / scale;
        QImage direct = painted(w, h, [](DeviceContext& dc) { drawScene(dc); });
        QImage played = painted(w, h, [&](DeviceContext& dc) { PlayMetaFile(dc, mf); });
        EXPECT_EQ(differingPixels(direct, played), 0) << "1/" << scale;
        // The page's own window fills the viewport: white everywhere the scene is empty.
        EXPECT_EQ(played.pixel(w - 2, h / 2 + 10), qRgb(255, 255, 255)) << "1/" << scale;
        EXPECT_EQ(played.pixel(w - 1, h - 1), qRgb(255, 255, 255)) << "1/" << scale;
    }
}

TEST(MetafilePlayback, PlaysIntoASubRectangle) {
    MetafileRecorder rec;
    rec.SetWindowOrg(0, 0);
    rec.SetWindowExt(2550, 3300);
    {
        SelectedObject brush(rec, CreateSolidBrush(RGB(255, 0, 0)));
        SelectedObject pen(rec, GetStockObject(NULL_PEN), false);
        rec.Rectangle(0, 0, 2551, 3301);
    }
    Metafile mf = rec.Close();
    QImage image = blankImage(100, 100);
    {
        PainterDevice dc(&image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetViewportOrg(20, 10);
        dc.SetViewportExt(51, 66);
        PlayMetaFile(dc, mf);
        EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
        EXPECT_EQ(dc.state().viewportOrg, (Point{20, 10}));
    }
    EXPECT_EQ(image.pixel(20, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(70, 75), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(19, 10), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(71, 40), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(40, 76), qRgb(128, 128, 128));
}

TEST(MetafilePlayback, RectangleMappedFarBeyondTheTargetPlaysAtOnce) {
    // Written by tests/data/hostile/make_hostile.py: a 1 x 1 window on a
    // 32767 x 32767 viewport and a rectangle over the whole window, whose
    // edges once were stepped pixel by pixel far outside the image.
    std::optional<Metafile> mf = Metafile::LoadAny(testsupport::dataFile("hostile/line_hang.wmf").string());
    ASSERT_TRUE(mf);
    QImage image = blankImage(64, 64);
    image.fill(qRgb(255, 0, 0));
    {
        PainterDevice dc(&image);
        ASSERT_TRUE(PlayMetaFile(dc, *mf));
    }
    EXPECT_EQ(image.pixel(0, 40), qRgb(0, 0, 0)) << "left edge";
    EXPECT_EQ(image.pixel(40, 0), qRgb(0, 0, 0)) << "top edge";
    EXPECT_EQ(image.pixel(40, 40), qRgb(255, 255, 255)) << "white fill";
    EXPECT_EQ(image.pixel(63, 63), qRgb(255, 255, 255)) << "fill to the far corner";
}

TEST(MetafilePlayback, ForeignMetafilePlaysWithTheExpectedPixels) {
    // Written by tests/data/platform/make_foreign_wmf.py: a placeable file in
    // the style of other programs (anisotropic mapping, a palette, SAVEDC,
    // POLYPOLYGON, ELLIPSE, opaque EXTTEXTOUT, STRETCHDIB, RESTOREDC).
    std::optional<Metafile> mf = Metafile::LoadAny(testsupport::dataFile("platform/foreign.wmf").string());
    ASSERT_TRUE(mf);
    QImage image = blankImage(200, 100);
    image.fill(qRgb(255, 255, 255));
    {
        PainterDevice dc(&image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetViewportExt(200, 100);
        ASSERT_TRUE(PlayMetaFile(dc, *mf));
    }
    struct Expect {
        int x, y;
        QRgb color;
        const char* what;
    };
    const Expect expected[] = {
        {30, 30, qRgb(255, 0, 0), "first square of the polypolygon"},
        {80, 30, qRgb(255, 0, 0), "second square"},
        {55, 30, qRgb(255, 255, 255), "gap between the squares"},
        {5, 5, qRgb(255, 255, 255), "outside everything"},
        {140, 30, qRgb(0, 255, 0), "ellipse centre"},
        {112, 12, qRgb(255, 255, 255), "ellipse box corner, outside the ellipse"},
        {50, 75, qRgb(0, 0, 255), "opaque text box"},
        {120, 67, qRgb(255, 255, 0), "DIB top-left"},
        {140, 67, qRgb(255, 0, 255), "DIB top-right"},
        {120, 82, qRgb(0, 255, 255), "DIB bottom-left"},
        {140, 82, qRgb(0, 0, 0), "DIB bottom-right"},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(image.pixel(e.x, e.y), e.color) << e.what;
}

TEST(MetafilePlayback, AOneBitDibShowsItsOwnColourTable) {
    // Another program's DIBSTRETCHBLT of a 2 x 1 monochrome DIB coloured blue
    // (0 bits) and green (1 bits); the target's text and background colours
    // (red, yellow) are not the bitmap's.
    std::vector<std::uint8_t> dib;
    for (std::uint32_t v : {40u, 2u, 1u})
        gdi::wmf::appendDword(dib, v);
    gdi::wmf::appendWord(dib, 1);
    gdi::wmf::appendWord(dib, 1);
    for (std::uint32_t v : {0u, 4u, 0u, 0u, 2u, 2u})
        gdi::wmf::appendDword(dib, v);
    for (std::uint32_t rgbquad : {0x000000FFu, 0x0000FF00u}) // blue, green (bytes B, G, R, 0)
        gdi::wmf::appendDword(dib, rgbquad);
    gdi::wmf::appendDword(dib, 0x40); // pixel 0 = 0, pixel 1 = 1
    metafiletest::RawMetafile raw;
    raw.record(META_SETTEXTCOLOR, {0x00FF, 0x0000});
    raw.record(META_SETBKCOLOR, {0xFFFF, 0x0000});
    raw.recordWithBytes(META_DIBSTRETCHBLT, {0x0020, 0x00CC, 1, 2, 0, 0, 10, 20, 0, 0}, dib);
    std::optional<Metafile> mf = Metafile::FromBits(raw.eof().bytes());
    ASSERT_TRUE(mf);
    QImage image = blankImage(20, 10);
    {
        PainterDevice dc(&image);
        PlayMetaFile(dc, *mf);
    }
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(15, 5), qRgb(0, 255, 0));
}

TEST(MetafilePlayback, CorruptRecordsNeverStopTheRest) {
    // A drawing, then a record whose size runs past the end of the bits: the
    // drawing still plays.
    MetafileRecorder rec;
    {
        SelectedObject brush(rec, CreateSolidBrush(RGB(0, 0, 255)));
        rec.Rectangle(10, 10, 20, 20);
    }
    std::vector<std::uint8_t> bits = rec.Close().bits();
    bits.resize(bits.size() - 6); // drop EOF
    for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0x7F, 0x18, 0x04, 0x01, 0x00})
        bits.push_back(b);
    std::optional<Metafile> mf = Metafile::FromBits(bits);
    ASSERT_TRUE(mf);
    QImage image = blankImage(30, 30);
    {
        PainterDevice dc(&image);
        PlayMetaFile(dc, *mf);
    }
    EXPECT_EQ(image.pixel(15, 15), qRgb(0, 0, 255));
}

TEST(MetafilePlayback, IndependentReaderAcceptsOurFiles) {
    QString wmf2svg = QStandardPaths::findExecutable("wmf2svg");
    if (wmf2svg.isEmpty())
        GTEST_SKIP() << "wmf2svg (libwmf) is not installed";
    testsupport::ScratchDir dir;
    Metafile page = recordScene(true);
    ASSERT_TRUE(page.CopyTo((dir / "scene.wmf").string()));
    PlaceableHeader placeable;
    placeable.right = PageWidth;
    placeable.bottom = PageHeight;
    placeable.inch = 300;
    ASSERT_TRUE(page.SavePlaceable((dir / "placeable.wmf").string(), placeable));

    for (const char* name : {"scene", "placeable"}) {
        QString in = QString::fromStdString((dir / (std::string(name) + ".wmf")).string());
        QString out = QString::fromStdString((dir / (std::string(name) + ".svg")).string());
        QProcess process;
        // Hatch brushes are a non-fatal gap of that reader.
        process.start(wmf2svg, {"--wmf-ignore-nonfatal", "-o", out, in});
        ASSERT_TRUE(process.waitForFinished(30000)) << name;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(process.exitCode(), 0) << name << ": " << process.readAllStandardError().toStdString();
        QFile svg(out);
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly)) << name;
        QByteArray text = svg.readAll();
        EXPECT_TRUE(text.contains("<svg")) << name;
        EXPECT_TRUE(text.contains("Invoice 42")) << name;
        EXPECT_TRUE(text.contains("ellipse")) << name;
        EXPECT_TRUE(text.contains("polygon")) << name;
    }
}

TEST(MetafilePlayback, StretchDibSourceBeyondTheBitmapDrawsOnlyTheBitmapsPixels) {
    // A 4 x 4 bitmap whose record claims a larger source rectangle: only the
    // pixels the bitmap has are drawn, where they fall in the stretch, and a
    // 30000 x 30000 source no longer becomes a gigabyte image.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    const Dib dib = Dib::FromImage(red);
    struct Case {
        int width, ySrc, srcSize;
        QPoint inside, outside;
    } cases[] = {
        {20, 0, 8, {5, 15}, {15, 5}},           // bottom-up: the bitmap is the lower left quarter
        {30000, -29996, 30000, {2, 2}, {6, 6}}, // one to one from the top left
    };
    for (const Case& c : cases) {
        MetafileRecorder rec;
        rec.StretchDIBits(0, 0, c.width, c.width, 0, c.ySrc, c.srcSize, c.srcSize, dib, SRCCOPY);
        std::optional<Metafile> mf = Metafile::FromBits(rec.Close().bits());
        ASSERT_TRUE(mf);
        QImage image = blankImage(30, 30);
        {
            PainterDevice dc(&image);
            PlayMetaFile(dc, *mf);
        }
        EXPECT_EQ(image.pixel(c.inside), qRgb(255, 0, 0)) << c.srcSize;
        EXPECT_EQ(image.pixel(c.outside), qRgb(128, 128, 128)) << c.srcSize; // untouched
    }
}
