// The row forms of the raster operations and of box fills give the same
// pixels as the per-pixel mix and as Qt's own fill.
#include "Canvas.h"
#include "platform/gdi/BrushPatterns.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RasterOps.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using namespace gdi;

namespace {

// Sets the alpha byte of each pixel to 0xFF and takes the other 24 bits from the caller's
// generator. Width times height values are drawn, so another call or another size shifts what
// later calls on the same generator produce.
QImage noise(int width, int height, std::mt19937& random) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xFF000000u | (random() & 0x00FFFFFFu);
    }
    return image;
}

// Draws two corners and sorts them. QRect built from two points includes both, so the result is at
// least 1x1 and never empty: corners (5, 9) and (2, 12) give left 2, top 9, width 4, height 4. It
// may hang over the image's edge or miss it altogether.
QRect randomRect(std::mt19937& random, int extent) {
    std::uniform_int_distribution<int> corner(-20, extent + 20);
    // Declarators are evaluated from left to right, which fixes the order of the four draws; as
    // arguments of one call their order would be unspecified.
    const int x0 = corner(random), y0 = corner(random), x1 = corner(random), y1 = corner(random);
    return QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)));
}

} // namespace

// Each of the 256 codes runs with a plain colour and with an 8x8 tile. Area, clip and source are
// drawn afresh for both, and the per-pixel mix serves as the reference.
TEST(RasterRows, EveryTernaryCodeMatchesThePerPixelMix) {
    std::mt19937 random(17);
    const QImage tile = noise(8, 8, random).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const raster::PatternSource patterns[] = {raster::PatternSource(0xFF336699u),
                                              raster::PatternSource(tile)};
    const QImage page = noise(97, 83, random);
    for (int code = 0; code < 256; ++code) {
        for (const raster::PatternSource& pattern : patterns) {
            const QRect area = randomRect(random, 90);
            // Codes divisible by three get the whole page as clip; the others get a random one
            // that may miss the area, where both results must stay equal to the page.
            const QRect clip = code % 3 ? randomRect(random, 90) : page.rect();
            const QImage source = noise(std::max(1, area.width()), std::max(1, area.height()), random);
            // Both start from the same background, since an operation may mix in the pixels
            // already there.
            QImage rows = page.copy(), perPixel = page.copy();
            const auto c = static_cast<raster::TernaryCode>(code);
            raster::combineBlit(rows, area, &source, pattern, c, clip);
            raster::combineBlitPerPixel(perPixel, area, &source, pattern, c, clip);
            ASSERT_EQ(rows, perPixel) << "code " << code << " area " << area.x() << "," << area.y() << " "
                                      << area.width() << "x" << area.height();
        }
    }
}

TEST(RasterRows, TileFillMatchesQtsFill) {
    std::mt19937 random(5);
    struct Case {
        const char* name;
        LogBrush brush;
        // No value leaves the space between hatch lines transparent; a colour makes it opaque.
        std::optional<COLORREF> gaps;
    };
    LogBrush solid;
    solid.color = RGB(10, 200, 30);
    LogBrush hatch;
    hatch.style = BS_HATCHED;
    hatch.color = RGB(0, 128, 0);
    hatch.hatch = HS_DIAGCROSS;
    const Case cases[] = {{"solid", solid, std::nullopt},
                          {"transparent hatch", hatch, std::nullopt},
                          {"opaque hatch", hatch, RGB(255, 255, 224)}};
    for (const Case& c : cases) {
        const QImage tile = brushTile(c.brush, RGB(0, 0, 0), RGB(255, 255, 224), c.gaps);
        for (int i = 0; i < 40; ++i) {
            const QImage page = noise(70, 60, random);
            const QRect area = randomRect(random, 64);
            QImage rows = page.copy(), qt = page.copy();
            // The result says whether the row fill took the tile. On false the page would be left
            // unpainted and the comparison below would mean nothing.
            ASSERT_TRUE(raster::fillWithTile(rows, area, tile)) << c.name;
            QPainter painter(&qt);
            QPainterPath path;
            path.addRect(QRectF(area));
            painter.fillPath(path, tileBrush(tile));
            painter.end();
            ASSERT_EQ(rows, qt) << c.name << " area " << area.x() << "," << area.y() << " " << area.width()
                                << "x" << area.height();
        }
    }
}

TEST(RasterRows, TilesWithPartialAlphaAreLeftToQt) {
    QImage tile(2, 2, QImage::Format_ARGB32_Premultiplied);
    // In a premultiplied format no channel may exceed alpha; 40 against 128 is a valid
    // half-transparent pixel.
    tile.fill(qRgba(40, 40, 40, 128));
    QImage page(10, 10, QImage::Format_RGB32);
    page.fill(Qt::white);
    const QImage before = page.copy();
    EXPECT_FALSE(raster::fillWithTile(page, page.rect(), tile));
    EXPECT_EQ(page, before);
}

// Rectangles through the device take the row fill; under every brush kind
// and clip they must leave the pixels Qt's path fill leaves.
TEST(RasterRows, RectanglesUnderClipsMatchAPathFill) {
    std::mt19937 random(11);
    for (int i = 0; i < 60; ++i) {
        const QRect box = randomRect(random, 60);
        const QRect clip = randomRect(random, 60);
        // Kind 0 is a solid brush, 1 a transparent hatch, 2 an opaque one. The hatch style follows
        // i as well: i = 7 gives style 1 transparent, i = 8 gives style 2 opaque.
        const int kind = i % 3;
        auto brushFor = [&] {
            if (kind == 0)
                return CreateSolidBrush(RGB(200, 20, 90));
            return CreateHatchBrush(i % 6, RGB(0, 0, 255));
        };
        auto paint = [&](testsupport::Canvas& canvas, bool viaPath) {
            DeviceContext& dc = canvas.dc();
            dc.SetBkMode(kind == 2 ? OPAQUE : TRANSPARENT);
            dc.SetBkColor(RGB(255, 255, 200));
            // QRect's right and bottom are the last pixels inside, while the device takes
            // exclusive edges: a clip covering columns 3 to 7 is passed as 3 and 8.
            dc.IntersectClipRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
            SelectedObject brush(dc, brushFor());
            if (!viaPath) {
                dc.Rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
                return;
            }
            // Four vertices: a polygon, which goes through Qt's path fill.
            const Point corners[] = {{box.left(), box.top()},
                                     {box.right() + 1, box.top()},
                                     {box.right() + 1, box.bottom() + 1},
                                     {box.left(), box.bottom() + 1}};
            SelectedObject pen(dc, GetStockObject(NULL_PEN));
            dc.Polygon(corners);
        };
        testsupport::Canvas rows, path;
        {
            // The rectangle branch of paint selects no pen itself, so the null pen must be held
            // here around the call; otherwise an outline would be compared with a polygon that has
            // none.
            SelectedObject pen(rows.dc(), GetStockObject(NULL_PEN));
            paint(rows, false);
        }
        paint(path, true);
        ASSERT_EQ(rows.image(), path.image()) << "case " << i;
    }
}

// A pattern's row is built from whole periods copied at once (a solid one
// by a byte fill when its bytes are alike): every colour, tile width, start
// and length must give the pixels the tile has at each point.
TEST(RasterRows, PatternRowsRepeatTheTile) {
    for (std::uint32_t color : {0xFFFFFFFFu, 0xFF000000u, 0xFF336699u})
        for (int count : {1, 2, 3, 100}) {
            // One element more than requested keeps its marker value, which shows a write past the
            // end.
            std::vector<std::uint32_t> row(static_cast<std::size_t>(count) + 1, 0x12345678u);
            raster::PatternSource(color).row(3, 0, count, row.data());
            EXPECT_EQ(std::count(row.begin(), row.end() - 1, color), count) << std::hex << color;
            EXPECT_EQ(row.back(), 0x12345678u) << "written past the row";
        }
    std::mt19937 random(23);
    for (int width : {1, 2, 3, 8, 13}) {
        const QImage tile = noise(width, 3, random).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const raster::PatternSource pattern(tile);
        // Negative starts check the phase left of the origin: with a tile 8 wide, x = -17 must
        // read column 7, where a plain remainder would give -1. Row 4 lies below the tile's three
        // rows, so it has to wrap too.
        for (int x0 : {-17, -8, -1, 0, 1, 5, 12, 40})
            for (int count : {1, 2, 7, 8, 9, 16, 33, 100}) {
                std::vector<std::uint32_t> row(static_cast<std::size_t>(count));
                pattern.row(x0, 4, count, row.data());
                for (int i = 0; i < count; ++i)
                    ASSERT_EQ(row[static_cast<std::size_t>(i)], pattern.at(x0 + i, 4))
                        << "tile " << width << " from " << x0 << ", " << count << " pixels, at " << i;
            }
    }
}
