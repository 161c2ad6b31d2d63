// The PNG writer: what it encodes decodes to the same pixels, whether the
// page fits a palette or not, and failures of the device are reported.
#include "platform/gdi/PngWriter.h"

#include <QBuffer>
#include <QImage>
#include <cstring>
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

// Rendered pages are long runs of one colour and rows that repeat the row
// above; the encoder takes both as shortcuts, so runs that start and stop at
// every offset within a packed byte, and repeated rows between changed ones,
// must still decode to the same pixels at every bit depth, whether the
// palette is small enough to be looked up a block at a time or not.
TEST(PngWriter, RunsAndRepeatedRowsKeepTheirPixels) {
    for (int colors : {2, 3, 16, 17, 256})
        for (int width : {1, 3, 7, 8, 9, 17, 33, 64, 95, 101}) {
            QImage image(width, 40, QImage::Format_RGB32);
            std::vector<QRgb> palette;
            for (int i = 0; i < colors; ++i)
                palette.push_back(qRgb(i * 7 % 256, 255 - i, i * 13 % 256));
            for (int y = 0; y < image.height(); ++y) {
                if (y % 5 != 0 && y > 0) { // repeat the row above
                    std::memcpy(image.scanLine(y), image.constScanLine(y - 1),
                                static_cast<std::size_t>(width) * 4);
                    continue;
                }
                // Runs of length 1 + (y / 5) so that each band starts them at
                // another offset within a byte.
                const int run = 1 + y / 5;
                for (int x = 0; x < width; ++x)
                    image.setPixel(x, y, palette[static_cast<std::size_t>((x / run + y) % colors)]);
            }
            // An RGB32 pixel's unused top byte is not part of its colour.
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < width; x += 3)
                    line[x] &= 0x00FFFFFFu;
            }
            const QImage decoded = roundTrip(image);
            ASSERT_FALSE(decoded.isNull()) << colors << " colours, width " << width;
            EXPECT_EQ(asRgb(decoded), image) << colors << " colours, width " << width;
        }
}

// A page whose first rows have a few colours and whose later ones have many:
// the early rows are looked up a block at a time, the later ones colour by
// colour, and every row must keep its pixels at the final bit depth.
TEST(PngWriter, APaletteThatGrowsLateKeepsEveryRow) {
    for (int later : {5, 17, 200, 300}) {
        QImage image = page(3, 150, 60);
        const QImage busy = page(later, 150, 20);
        for (int y = 0; y < busy.height(); ++y)
            std::memcpy(image.scanLine(40 + y), busy.constScanLine(y), 150 * 4);
        const QImage decoded = roundTrip(image);
        ASSERT_FALSE(decoded.isNull()) << later;
        EXPECT_EQ(asRgb(decoded), image) << later << " colours below";
    }
}

// A large page is compressed in bands side by side; the bands must join into
// one stream, and a band that starts on a row repeating the one above (in
// the band before) must still carry that row, palette or not.
TEST(PngWriter, LargePagesKeepEveryRowAcrossBands) {
    for (int colors : {2, 40, 5000}) {
        QImage image = page(colors, 4000, 1100);
        for (int y = 0; y < image.height(); ++y)
            if (y % 50 != 0)
                std::memcpy(image.scanLine(y), image.constScanLine(y - 1), 4000 * 4);
        const QImage decoded = roundTrip(image);
        ASSERT_FALSE(decoded.isNull()) << colors;
        EXPECT_EQ(asRgb(decoded), image) << colors << " colours";
    }
}

// A large page's bands are read side by side, each finding its own colours:
// colours that only a later band has, and bands whose colours fit a palette
// each but not together, must give the page's own pixels.
TEST(PngWriter, ColoursFoundInSeparateBandsMakeOnePalette) {
    struct Case {
        int bands;  // bands (of four, from the bottom) that get colours of their own
        int colors; // how many each
    };
    for (const Case& c : {Case{1, 1}, Case{1, 200}, Case{3, 100}, Case{2, 128}}) {
        QImage image = page(2, 4000, 1100);
        for (int band = 0; band < c.bands; ++band) {
            const QImage own = page(c.colors, 4000, 4);
            // Distinct colours in each band: its own green channel.
            for (int y = 0; y < own.height(); ++y) {
                const auto* from = reinterpret_cast<const QRgb*>(own.constScanLine(y));
                auto* to = reinterpret_cast<QRgb*>(image.scanLine(1100 - 1 - band * 275 - y));
                for (int x = 0; x < 4000; ++x)
                    to[x] = qRgb(qRed(from[x]), 10 + band, qBlue(from[x]));
            }
        }
        const QImage decoded = roundTrip(image);
        ASSERT_FALSE(decoded.isNull()) << c.bands << " x " << c.colors;
        EXPECT_EQ(asRgb(decoded), image) << c.bands << " bands of " << c.colors << " colours";
    }
}
