// Records of other writers' metafiles that a page recording never makes:
// each fixture (written by tests/data/platform/records/make_records.py)
// plays with the pixels its generator describes, and what is not played is
// reported by kind.
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileBounds.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/WmfRecords.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QSvgGenerator>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

// Goes through LoadAny because fixtures may be placeable or bare. A file that does not load gives
// an empty optional, which callers assert on before playing.
std::optional<Metafile> fixture(const std::string& name) {
    return Metafile::LoadAny(testsupport::dataFile("platform/records/" + name).string());
}

// Plays a fixture's 100 x 100 window into a 200 x 200 white image.
QImage played(const Metafile& mf, PlaybackReport* report = nullptr) {
    // The fixture supplies the window and this function the viewport, so one window unit becomes 2
    // pixels. Anisotropic mode has to be set first, since the fixed mapping modes ignore viewport
    // extents.
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    PainterDevice dc(&image);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(200, 200);
    PlayMetaFile(dc, mf, report);
    return image;
}

// An expected colour at one window position; the loop that checks it converts to image pixels.
struct Pixel {
    int x, y; // in the 100 x 100 window
    QRgb color;
    const char* what;
};

constexpr QRgb Red = qRgb(255, 0, 0), Green = qRgb(0, 255, 0), Blue = qRgb(0, 0, 255),
               Yellow = qRgb(255, 255, 0), Magenta = qRgb(255, 0, 255), Cyan = qRgb(0, 255, 255),
               White = qRgb(255, 255, 255), Black = qRgb(0, 0, 0);

TEST(MetafileRecordKinds, EachFixturePlaysAsItsGeneratorSays) {
    struct Case {
        const char* file;
        std::vector<Pixel> pixels;
    };
    // The last two pixels of regions.wmf depend on the painting before them: inverting Blue (0, 0,
    // 255) gives Yellow (255, 255, 0), and inverting the Red frame gives Cyan. A failure there may
    // therefore come from an earlier record.
    const Case cases[] = {
        {"exclude_clip.wmf",
         {{20, 20, Red, "outside the hole"},
          {50, 50, White, "the excluded rectangle"},
          {61, 50, Red, "just right of the hole"}}},
        {"regions.wmf",
         {{20, 20, Green, "filled region, first band"},
          {50, 20, White, "between its two rectangles"},
          {50, 40, Green, "second band spans the gap"},
          {20, 70, Blue, "painted region"},
          {11, 70, Red, "its frame, left edge"},
          {50, 98, Red, "its frame, bottom edge"},
          {50, 70, White, "the painted region's gap"},
          {50, 86, Yellow, "inverted blue"},
          {50, 81, Cyan, "inverted frame"}}},
        {"floodfill.wmf",
         {{50, 50, Blue, "inside the frame, filled"},
          {10, 10, White, "outside the frame"},
          {20, 50, Black, "the frame itself"},
          {90, 90, Magenta, "the yellow surface refilled"}}},
        {"palette_dib.wmf",
         {{25, 25, Red, "palette entry 0"},
          {75, 25, Green, "entry 1"},
          {25, 75, Blue, "entry 2"},
          {75, 75, Yellow, "entry 3"}}},
        {"mono_dib.wmf",
         {{25, 50, Blue, "0 bits: the table's first colour"}, {75, 50, Green, "1 bits: its second"}}},
    };
    for (const Case& c : cases) {
        std::optional<Metafile> mf = fixture(c.file);
        ASSERT_TRUE(mf) << c.file;
        PlaybackReport report;
        const QImage image = played(*mf, &report);
        // Window unit x covers image pixels 2x and 2x + 1, and the second is sampled: (61, 50) is
        // read at (123, 101).
        for (const Pixel& p : c.pixels)
            EXPECT_EQ(image.pixel(2 * p.x + 1, 2 * p.y + 1), p.color) << c.file << ": " << p.what;
        // Matching pixels are not enough, as a record could be skipped without changing any
        // sampled point.
        EXPECT_TRUE(report.empty()) << c.file << ": " << report.describe();
    }
}

TEST(MetafileRecordKinds, RecordsThatAreNotPlayedAreReportedByKind) {
    std::optional<Metafile> mf = fixture("skipped.wmf");
    ASSERT_TRUE(mf);
    PlaybackReport report;
    const QImage image = played(*mf, &report);
    EXPECT_EQ(image.pixel(100, 100), Red); // the rest still plays
    // The map counts skipped records by function code. The description lists the kinds in the same
    // ascending order, with the hex name for a code that has none.
    EXPECT_EQ(report.skipped, (std::map<std::uint16_t, int>{{META_SELECTCLIPREGION, 1}, {0x0999, 1}}));
    EXPECT_EQ(report.describe(), "META_SELECTCLIPREGION, META_UNKNOWN_0999");

    // A flood fill needs pixels to read: a vector target reports it.
    std::optional<Metafile> fills = fixture("floodfill.wmf");
    ASSERT_TRUE(fills);
    QSvgGenerator svg;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(100, 100));
    PlaybackReport vector;
    {
        // The inner scope ends painting while the generator and its buffer still exist. The SVG
        // output is not examined, only the report.
        PainterDevice dc(&svg, 96, 96, 100, 100, false);
        PlayMetaFile(dc, *fills, &vector);
    }
    EXPECT_EQ(vector.describe(), "META_FLOODFILL, META_EXTFLOODFILL");
}

TEST(MetafileRecordKinds, AFileWithoutWindowRecordsIsAsLargeAsItsDrawing) {
    std::optional<Metafile> mf = fixture("no_window.wmf");
    ASSERT_TRUE(mf);
    // With no window records to give a size, the bounds come from the drawing records themselves.
    // A metafile that draws nothing has no bounds, so the result is empty and not a zero
    // rectangle.
    EXPECT_EQ(MetafileDrawingBounds(*mf), (Rect{100, 200, 400, 500}));
    EXPECT_FALSE(MetafileDrawingBounds(Metafile{}));
}

TEST(MetafileRecordKinds, APlaceableBodyDeclaredLongerThanItsFilePlaysToItsEnd) {
    PlaceableHeader header;
    // The declared length must not make the load fail: the body is limited to the bytes the file
    // holds, and the header is still returned.
    std::optional<Metafile> mf =
        Metafile::LoadAny(testsupport::dataFile("platform/records/placeable_long.wmf").string(), &header);
    ASSERT_TRUE(mf);
    EXPECT_EQ(header.right, 100);
    // Image pixel (100, 100) is the middle of the fixture's window, so Red there shows that the
    // drawing was played.
    EXPECT_EQ(played(*mf).pixel(100, 100), Red);
}

} // namespace
