// Raster operations of the painting back end: feedback drawn by
// exclusive-or and NOT, PatBlt, and bitmaps combined with the page.
#include "Canvas.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObjects.h"

#include <gtest/gtest.h>

using namespace gdi;
using testsupport::Canvas;

namespace {

// Draws on small pages with known colours and checks single pixels, so each expected value can be
// worked out bit by bit from page, pen, brush or source. The first half covers pens and brushes
// mixed with the page through SetROP2 and PatBlt. The second half copies from memory contexts,
// which must have a bitmap selected before they are drawn on or read, and from DIBs. Where a test
// looks into a bitmap directly instead of through a canvas, it flushes the context first.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
// Pixels are compared as 0xRRGGBB without alpha. RGB() builds a COLORREF with red in the low byte,
// so the two forms must not be mixed.
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kYellow = 0xFFFF00;

// A page with some colour in every pixel, so that mixes are visible.
void paintGradient(QImage& image) {
    // Pixel (10, 20), for example, is (40, 80, 60).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4 % 256, y * 4 % 256, (x + y) * 2 % 256));
}

// Has to touch the same pixels on each call, or a second drawing could not undo the first. It
// therefore sets the current position itself and gives back each brush and pen at the end of its
// scope. Shapes may overlap: a pixel mixed twice in one pass is mixed four times in two.
void drawFeedback(DeviceContext& dc) {
    dc.MoveTo(3, 3);
    dc.LineTo(60, 40);
    const Point zigzag[] = {{5, 50}, {20, 30}, {35, 50}, {50, 30}};
    dc.Polyline(zigzag);
    {
        SelectedObject brush(dc, CreateHatchBrush(HS_DIAGCROSS, RGB(255, 0, 0)));
        dc.Rectangle(8, 8, 40, 30);
    }
    {
        SelectedObject pen(dc, CreatePen(PS_SOLID, 4, RGB(0, 128, 255)));
        dc.Ellipse(20, 20, 60, 60);
        dc.Pie(0, 0, 30, 30, 30, 15, 15, 0);
    }
}

// The first pixel where two images differ, for readable failures.
std::string firstDifference(const QImage& a, const QImage& b) {
    // Walks the size of the first image, so the second must be at least as large. Alpha is masked
    // out of the comparison.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return std::to_string(x) + "," + std::to_string(y);
    return "none";
}

class FeedbackTest : public ::testing::TestWithParam<int> {};

// Each mode undoes itself: (D ^ P) ^ P = D, and NOT applied twice gives D again. With NOT-XOR the
// two inversions cancel as well.
TEST_P(FeedbackTest, DrawingTwiceRestoresThePage) {
    Canvas canvas;
    paintGradient(canvas.mutableImage());
    // A deep copy, since later drawing changes the canvas's own image.
    const QImage before = canvas.image().copy();
    canvas.dc().SetROP2(GetParam());
    drawFeedback(canvas.dc());
    // Without this check, a mode that drew nothing at all would pass.
    EXPECT_NE(firstDifference(canvas.image(), before), "none") << "the first drawing shows";
    drawFeedback(canvas.dc());
    EXPECT_EQ(firstDifference(canvas.image(), before), "none");
}

// A mode that loses bits cannot be listed here: after R2_MASKPEN, an AND, the page's cleared bits
// are gone.
INSTANTIATE_TEST_SUITE_P(Mixes, FeedbackTest, ::testing::Values(R2_XORPEN, R2_NOT, R2_NOTXORPEN));

TEST(PainterRop2, MixesEachPixelWithThePen) {
    struct Case {
        int rop;
        QRgb expected; // yellow page, red pen
    } cases[] = {
        {R2_COPYPEN, kRed}, {R2_XORPEN, 0x00FF00},  {R2_NOT, 0x0000FF},
        {R2_MASKPEN, kRed}, {R2_MERGEPEN, kYellow}, {R2_BLACK, kBlack},
        {R2_WHITE, kWhite}, {R2_NOP, kYellow},      {R2_NOTCOPYPEN, 0x00FFFF},
    };
    // The page is 0xFFFF00 and the pen 0xFF0000, so XOR gives 0x00FF00, AND gives 0xFF0000 and OR
    // gives 0xFFFF00. NOT ignores the pen and inverts the page to 0x0000FF; NOTCOPYPEN ignores the
    // page and inverts the pen to 0x00FFFF.
    for (const Case& c : cases) {
        Canvas canvas(16, 16, qRgb(255, 255, 0));
        SelectedObject pen(canvas.dc(), CreatePen(PS_SOLID, 0, RGB(255, 0, 0)));
        canvas.dc().SetROP2(c.rop);
        canvas.dc().MoveTo(2, 5);
        canvas.dc().LineTo(12, 5);
        EXPECT_EQ(canvas.pixel(6, 5), c.expected) << "ROP2 " << c.rop;
        // LineTo leaves out its end point, so x = 12 keeps the page colour in each mode.
        EXPECT_EQ(canvas.pixel(12, 5), kYellow) << "ROP2 " << c.rop;
    }
}

TEST(PainterRop2, HatchUnderXorKeepsTheDeviceAlignedPattern) {
    // The same hatch drawn by copy and by XOR (white on white) must land on
    // the same pixels, wherever the shape starts.
    Canvas copied(40, 40), mixed(40, 40);
    for (Canvas* canvas : {&copied, &mixed}) {
        auto& dc = canvas->dc();
        // The gaps must stay undrawn: an opaque white background would be XORed too and turn the
        // whole shape black.
        dc.SetBkMode(TRANSPARENT);
        if (canvas == &mixed)
            dc.SetROP2(R2_XORPEN);
        SelectedObject brush(dc, CreateHatchBrush(HS_BDIAGONAL, RGB(255, 255, 255)));
        // No outline, so the loop can check the shape right up to its edges.
        SelectedObject pen(dc, GetStockObject(NULL_PEN), false);
        dc.Rectangle(3, 5, 35, 37);
    }
    for (int y = 5; y < 37; ++y)
        for (int x = 3; x < 35; ++x) {
            // Uses page coordinates, not offsets from the shape's corner: (5, 10) is on a line
            // because 5 + 2 = 7. XOR turns white to black there, while the copied hatch is white
            // on white and cannot be seen.
            const bool onLine = (x % 8) + (y % 8) == 7;
            ASSERT_EQ(mixed.pixel(x, y), onLine ? kBlack : kWhite) << x << "," << y;
            ASSERT_EQ(copied.pixel(x, y), kWhite);
        }
}

TEST(PainterRop2, SelectionBarUnderXorShowsOnlyThePatternsRedBits) {
    // A frame brush whose 0 bits are red over a black background: under XOR
    // the black bits leave the page as it was, and so does the black pen.
    const std::uint8_t rows[8] = {0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB, 0xDD, 0xEE};
    QImage bits(8, 8, QImage::Format_Mono);
    bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Eight monochrome pixels fit in one byte, so a single assignment fills a row.
    for (int y = 0; y < 8; ++y)
        *bits.scanLine(y) = rows[y];
    auto pattern = std::make_shared<const Dib>(Dib::FromImage(bits));

    Canvas canvas(32, 32);
    auto& dc = canvas.dc();
    dc.SetROP2(R2_XORPEN);
    // The pattern's 0 bits take the text colour and its 1 bits the background colour.
    dc.SetTextColor(RGB(255, 0, 0));
    dc.SetBkColor(RGB(0, 0, 0));
    SelectedObject brush(dc, CreatePatternBrush(pattern));
    dc.Rectangle(0, 0, 24, 24);
    // Starts and stops one pixel inside the rectangle to keep clear of the pen's outline.
    for (int y = 1; y < 23; ++y)
        for (int x = 1; x < 23; ++x) {
            // The highest bit is the leftmost pixel, so x = 0 reads bit 7. Where the bit is 0, red
            // XOR white gives 0x00FFFF.
            const bool zeroBit = !((rows[y % 8] >> (7 - x % 8)) & 1);
            ASSERT_EQ(canvas.pixel(x, y), zeroBit ? 0x00FFFF : kWhite) << x << "," << y;
        }
    EXPECT_EQ(canvas.pixel(0, 10), kWhite) << "black pen under XOR changes nothing";
}

TEST(PainterPatBlt, RasterOperations) {
    struct Case {
        std::uint32_t rop;
        const char* name;
        QRgb expected; // yellow page, solid red brush
    } cases[] = {
        {WHITENESS, "WHITENESS", kWhite},   {BLACKNESS, "BLACKNESS", kBlack},   {PATCOPY, "PATCOPY", kRed},
        {PATINVERT, "PATINVERT", 0x00FF00}, {DSTINVERT, "DSTINVERT", 0x0000FF},
    };
    for (const Case& c : cases) {
        Canvas canvas(16, 16, qRgb(255, 255, 0));
        SelectedObject brush(canvas.dc(), CreateSolidBrush(RGB(255, 0, 0)));
        // Covers x from 2 to 9 and y from 3 to 6; the checks take two opposite corners and the
        // first pixel beyond each far edge.
        EXPECT_TRUE(canvas.dc().PatBlt(2, 3, 8, 4, c.rop));
        EXPECT_EQ(canvas.pixel(2, 3), c.expected) << c.name;
        EXPECT_EQ(canvas.pixel(9, 6), c.expected) << c.name;
        EXPECT_EQ(canvas.pixel(10, 6), kYellow) << c.name << ": right edge excluded";
        EXPECT_EQ(canvas.pixel(9, 7), kYellow) << c.name << ": bottom edge excluded";
    }
}

TEST(PainterPatBlt, HatchedPatternFillsItsGapsWithTheBackground) {
    Canvas canvas(16, 16);
    canvas.dc().SetBkColor(RGB(0, 0, 255));
    canvas.dc().SetBkMode(TRANSPARENT); // PatBlt always fills the whole area
    SelectedObject brush(canvas.dc(), CreateHatchBrush(HS_HORIZONTAL, RGB(255, 0, 0)));
    canvas.dc().PatBlt(0, 0, 16, 16, PATCOPY);
    // Row 8 carries a hatch line and row 9 is a gap, filled with blue in spite of the transparent
    // mode.
    EXPECT_EQ(canvas.pixel(3, 8), kRed);
    EXPECT_EQ(canvas.pixel(3, 9), 0x0000FF);
}

// --- Blits from memory contexts and DIBs --------------------------------------------

// A memory context holding a monochrome 8 x 4 bitmap: left half black (0 bits), right half white.
std::unique_ptr<PainterDevice> halfBlackMonochrome(const DeviceContext& reference) {
    // The bitmap has to be selected before the fills, which otherwise have nothing to draw on. The
    // whole area is made white first, then the left half black, so no bit depends on what a new
    // bitmap contains.
    auto memory = PainterDevice::CreateCompatible(&reference);
    memory->SelectObject(CreateBitmap(8, 4, true));
    memory->PatBlt(0, 0, 8, 4, WHITENESS);
    memory->PatBlt(0, 0, 4, 4, BLACKNESS);
    return memory;
}

TEST(PainterBlit, MonochromeAndLeavesWhiteAndTakesTextColourForBlack) {
    Canvas canvas(16, 16, qRgb(255, 255, 0));
    auto& dc = canvas.dc();
    dc.SetTextColor(RGB(255, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    auto memory = halfBlackMonochrome(dc);
    // Black bits become red: 0xFF0000 AND 0xFFFF00 is 0xFF0000. White bits become the white
    // background, and AND with white changes nothing. The background colour must therefore be
    // white for this kind of masking.
    EXPECT_TRUE(dc.BitBlt(2, 2, 8, 4, *memory, 0, 0, SRCAND));
    EXPECT_EQ(canvas.pixel(3, 3), kRed);
    EXPECT_EQ(canvas.pixel(8, 3), kYellow) << "white bits leave the page";
    EXPECT_EQ(canvas.pixel(3, 6), kYellow);
}

TEST(PainterBlit, MonochromeCopyTakesTextAndBackgroundColours) {
    Canvas canvas(16, 16);
    auto& dc = canvas.dc();
    dc.SetTextColor(RGB(0, 0, 255));
    dc.SetBkColor(RGB(0, 255, 0));
    auto memory = halfBlackMonochrome(dc);
    dc.BitBlt(0, 0, 8, 4, *memory, 0, 0, SRCCOPY);
    // Source (1, 1) is in the black half and source (6, 1) in the white half.
    EXPECT_EQ(canvas.pixel(1, 1), 0x0000FF);
    EXPECT_EQ(canvas.pixel(6, 1), 0x00FF00);
}

TEST(PainterBlit, ColourSourceOperations) {
    struct Case {
        std::uint32_t rop;
        const char* name;
        QRgb expected; // source 0x30C0F0 onto page 0xF0F000
    } cases[] = {
        {SRCCOPY, "SRCCOPY", 0x30C0F0},       {SRCAND, "SRCAND", 0x30C000},
        {SRCPAINT, "SRCPAINT", 0xF0F0F0},     {SRCINVERT, "SRCINVERT", 0xC030F0},
        {NOTSRCCOPY, "NOTSRCCOPY", 0xCF3F0F},
    };
    // Worked by byte for SRCINVERT: 0x30 ^ 0xF0 = 0xC0, 0xC0 ^ 0xF0 = 0x30 and 0xF0 ^ 0x00 = 0xF0.
    // The copy covers 1 to 4 on both axes, so (5, 5) is the first pixel past its corner.
    for (const Case& c : cases) {
        Canvas canvas(8, 8, qRgb(0xF0, 0xF0, 0x00));
        auto memory = PainterDevice::CreateCompatible(&canvas.dc());
        memory->SelectObject(CreateBitmap(4, 4, false));
        {
            SelectedObject brush(*memory, CreateSolidBrush(RGB(0x30, 0xC0, 0xF0)));
            memory->PatBlt(0, 0, 4, 4, PATCOPY);
        }
        canvas.dc().BitBlt(1, 1, 4, 4, *memory, 0, 0, c.rop);
        EXPECT_EQ(canvas.pixel(2, 2), c.expected) << c.name;
        EXPECT_EQ(canvas.pixel(5, 5), 0xF0F000) << c.name;
    }
}

TEST(PainterBlit, StretchBltScalesAndMirrors) {
    Canvas canvas(16, 16);
    auto memory = PainterDevice::CreateCompatible(&canvas.dc());
    memory->SelectObject(CreateBitmap(2, 1, false));
    memory->SetPixel(0, 0, RGB(255, 0, 0));
    memory->SetPixel(1, 0, RGB(0, 0, 255));
    // Each source pixel becomes four columns: red in 0 to 3, blue in 4 to 7.
    canvas.dc().StretchBlt(0, 0, 8, 4, *memory, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(canvas.pixel(3, 3), kRed);
    EXPECT_EQ(canvas.pixel(4, 0), 0x0000FF);
    EXPECT_EQ(canvas.pixel(8, 0), kWhite);
    // A negative width mirrors: the blue pixel comes first.
    canvas.dc().StretchBlt(8, 8, -8, 4, *memory, 0, 0, 2, 1, SRCCOPY);
    // From x = 8 with width -8 the target is still columns 0 to 7, but source column 0 now lands
    // at the right end.
    EXPECT_EQ(canvas.pixel(1, 9), 0x0000FF);
    EXPECT_EQ(canvas.pixel(6, 9), kRed);
}

TEST(PainterBlit, ColourIntoMonochromeMakesTheBackgroundColourWhite) {
    Canvas canvas(8, 8);
    auto colour = PainterDevice::CreateCompatible(&canvas.dc());
    colour->SelectObject(CreateBitmap(2, 1, false));
    colour->SetPixel(0, 0, RGB(10, 20, 30));
    colour->SetPixel(1, 0, RGB(250, 250, 250));
    // Set on the source context, not on the monochrome target: it decides which source colour
    // becomes white.
    colour->SetBkColor(RGB(10, 20, 30));
    auto mono = PainterDevice::CreateCompatible(&canvas.dc());
    auto bitmap = CreateBitmap(2, 1, true);
    mono->SelectObject(bitmap);
    mono->BitBlt(0, 0, 2, 1, *colour, 0, 0, SRCCOPY);
    // The bits are read straight from the bitmap below, so pending drawing has to reach it first.
    mono->flush();
    const QImage& bits = bitmap->bitmap()->image;
    EXPECT_EQ(bits.pixelIndex(0, 0), 1) << "the background colour is white";
    EXPECT_EQ(bits.pixelIndex(1, 0), 0) << "every other colour is black, even a light one";
}

TEST(PainterBlit, MemoryContextPaintsIntoItsBitmap) {
    auto memory = PainterDevice::CreateCompatible(nullptr);
    auto bitmap = CreateBitmap(10, 10, false);
    memory->SelectObject(bitmap);
    memory->PatBlt(0, 0, 10, 10, WHITENESS);
    memory->MoveTo(0, 5);
    // The end point is left out, so 10 is needed to reach the last column, 9.
    memory->LineTo(10, 5);
    memory->flush();
    EXPECT_EQ(bitmap->bitmap()->image.pixel(4, 5) & 0xFFFFFF, kBlack);
    EXPECT_EQ(bitmap->bitmap()->image.pixel(4, 4) & 0xFFFFFF, kWhite);
}

TEST(PainterBlit, StretchDIBitsReadsBottomUpRowsAndUsesTheColourTable) {
    // 2 x 2, 24 bits, bottom-up: the first stored row is the bottom one.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 255));
    picture.setPixel(1, 1, qRgb(255, 255, 0));
    const Dib dib = Dib::FromImage(picture);
    // The source row check further down depends on this order of rows.
    ASSERT_FALSE(dib.topDown());

    Canvas canvas(16, 16);
    // Each source pixel covers 2 x 2, and the picture comes out upright although its rows are
    // stored from the bottom.
    canvas.dc().StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, dib, SRCCOPY);
    EXPECT_EQ(canvas.pixel(0, 0), kRed);
    EXPECT_EQ(canvas.pixel(3, 0), 0x00FF00);
    EXPECT_EQ(canvas.pixel(0, 3), 0x0000FF);
    EXPECT_EQ(canvas.pixel(3, 3), kYellow);
    // Source y counts from the bottom of a bottom-up DIB: row 0 is the lower row.
    canvas.dc().StretchDIBits(8, 8, 2, 1, 0, 0, 2, 1, dib, SRCCOPY);
    EXPECT_EQ(canvas.pixel(8, 8), 0x0000FF);

    QImage bits(2, 1, QImage::Format_Mono);
    bits.setColorTable({qRgb(0, 0, 128), qRgb(255, 255, 255)});
    bits.fill(0);
    // Red must not appear: a monochrome bitmap in a memory context would take the text colour for
    // its 0 bits, but index 0 of this DIB stays 0x000080.
    canvas.dc().SetTextColor(RGB(255, 0, 0));
    canvas.dc().StretchDIBits(12, 12, 2, 1, 0, 0, 2, 1, Dib::FromImage(bits), SRCCOPY);
    EXPECT_EQ(canvas.pixel(12, 12), 0x000080) << "a DIB's colours are its own";
}

} // namespace
