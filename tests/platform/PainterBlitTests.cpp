// Stretching bitmaps far beyond the target: only the visible part is built,
// and it samples the source as the whole stretch would.
#include "Canvas.h"
#include "platform/gdi/Dib.h"

#include <gtest/gtest.h>

namespace {

QRgb rgb(int r, int g, int b) {
    return qRgb(r, g, b) & 0x00FFFFFF;
}

// A 2 x 2 picture: red, green on top; blue, black below.
gdi::Dib quadrants() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(0, 0, 0));
    return gdi::Dib::FromImage(image);
}

TEST(PainterBlit, AHugeStretchShowsTheSourcePixelUnderTheTarget) {
    testsupport::Canvas canvas(16, 16);
    gdi::Dib dib = quadrants();
    // 30000 x 30000 device pixels: the 16 x 16 target sees only the red corner.
    ASSERT_TRUE(canvas.dc().StretchDIBits(0, 0, 30000, 30000, 0, 0, 2, 2, dib, gdi::SRCCOPY));
    EXPECT_EQ(canvas.pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(15, 15), rgb(255, 0, 0));
}

TEST(PainterBlit, APartlyVisibleStretchKeepsItsSampling) {
    testsupport::Canvas canvas(16, 16);
    gdi::Dib dib = quadrants();
    // The stretch starts left of and above the target; its centre is at (8, 8).
    ASSERT_TRUE(canvas.dc().StretchDIBits(-8, -8, 32, 32, 0, 0, 2, 2, dib, gdi::SRCCOPY));
    EXPECT_EQ(canvas.pixel(7, 7), rgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(8, 7), rgb(0, 255, 0));
    EXPECT_EQ(canvas.pixel(7, 8), rgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(8, 8), rgb(0, 0, 0));
}

TEST(PainterBlit, AMirroredStretchIsMirroredInTheVisiblePart) {
    testsupport::Canvas canvas(16, 16);
    gdi::Dib dib = quadrants();
    // A negative width mirrors left and right.
    ASSERT_TRUE(canvas.dc().StretchDIBits(16, 0, -16, 16, 0, 0, 2, 2, dib, gdi::SRCCOPY));
    EXPECT_EQ(canvas.pixel(0, 0), rgb(0, 255, 0));
    EXPECT_EQ(canvas.pixel(15, 0), rgb(255, 0, 0));
}

} // namespace
