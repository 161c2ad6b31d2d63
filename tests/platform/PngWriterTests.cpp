// The PNG writer: what it encodes decodes to the same pixels, whether the
// page fits a palette or not, and failures of the device are reported.
#include "platform/gdi/PngWriter.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>
#include <random>

using namespace gdi;

namespace {

QImage roundTrip(const QImage& image, QByteArray* bytes = nullptr) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_TRUE(writePng(image, buffer, &error)) << error.toStdString();
    if (bytes)
        *bytes = data;
    return QImage::fromData(data, "PNG");
}

// A page of `colors` colours in stripes and dots.
QImage page(int colors, int width = 123, int height = 77) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(colors);
    std::vector<QRgb> palette;
    for (int i = 0; i < colors; ++i)
        palette.push_back(qRgb(random() & 0xFF, random() & 0xFF, random() & 0xFF));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, palette[(x / 3 + y * 7 + (random() % 5 == 0 ? random() : 0)) % colors]);
    return image;
}

QImage asRgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(PngWriter, DecodesToTheSamePixels) {
    // 1, 2, 4 and 8 bits of palette, then too many colours for one.
    for (int colors : {1, 2, 3, 4, 5, 16, 17, 200, 256, 257, 5000}) {
        const QImage image = page(colors);
        const QImage decoded = roundTrip(image);
        ASSERT_FALSE(decoded.isNull()) << colors;
        EXPECT_EQ(asRgb(decoded), image) << colors << " colours";
    }
}

TEST(PngWriter, KeepsAlphaAndResolution) {
    QImage image(20, 10, QImage::Format_ARGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgba(x * 12, y * 25, 7, x * 13));
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(5906);
    const QImage decoded = roundTrip(image);
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), image);
    EXPECT_EQ(decoded.dotsPerMeterX(), 11811);
    EXPECT_EQ(decoded.dotsPerMeterY(), 5906);
}

TEST(PngWriter, FewColoursMakeASmallFile) {
    QByteArray bytes;
    roundTrip(page(4, 1000, 1000), &bytes);
    // 2 bits a pixel before compression: well under a quarter of RGB's 3 MB.
    EXPECT_LT(bytes.size(), 1000 * 1000 / 4 + 2000);
}

TEST(PngWriter, ReportsADeviceThatRefusesToWrite) {
    QBuffer closed;
    QString error;
    EXPECT_FALSE(writePng(page(3), closed, &error));
    QImage none;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(writePng(none, buffer, &error));
    EXPECT_FALSE(error.isEmpty());
}
