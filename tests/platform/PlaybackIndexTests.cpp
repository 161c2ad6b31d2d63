// Playing only the records that meet the target: a repaint of part of the
// page has the pixels of a whole playback there, at every mapping, and a
// window onto a large page plays few of its drawing records.
#include "platform/gdi/Dib.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PlaybackIndex.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

constexpr int TargetWidth = 400;
constexpr int TargetHeight = 300;
constexpr QRgb Background = 0xFF808080;

GdiObjectPtr font(int height, int escapement = 0, bool italic = false) {
    LogFont lf;
    lf.height = height;
    lf.escapement = escapement;
    lf.italic = italic ? 1 : 0;
    lf.faceName = "Liberation Serif";
    return CreateFontIndirect(lf);
}

// What spills past its own coordinates: wide mitred pens, dashes chained by
// LineTo, hatches on an opaque background, italic, rotated and aligned text,
// text at the current position, an opaque text box, a stretched bitmap and
// an inverting blit, spread over and beyond the target; and a flood fill,
// which a clip may stop short, when asked.
void drawScene(DeviceContext& dc, bool floodFill) {
    {
        SelectedObject pen(dc, CreatePen(PS_DASH, 0, RGB(0, 0, 200)));
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(255, 255, 0));
        dc.MoveTo(-40, 20);
        for (int x = 0; x <= 640; x += 80)
            dc.LineTo(x, x % 160 == 0 ? 20 : 140);
    }
    {
        SelectedObject pen(dc, CreatePen(PS_SOLID, 14, RGB(200, 0, 0)));
        const Point sharp[] = {{30, 250}, {150, 262}, {30, 274}};
        dc.Polyline(sharp);
        dc.MoveTo(230, 60);
        dc.LineTo(390, 60);
    }
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        const int left = 10 + hatch * 70;
        SelectedObject pen(dc, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
        SelectedObject brush(dc, CreateHatchBrush(hatch, RGB(0, 128, 0)));
        dc.Rectangle(left, 150, left + 60, 200);
    }
    {
        SelectedObject pen(dc, CreatePen(PS_SOLID, 2, RGB(0, 0, 0)));
        SelectedObject brush(dc, CreateSolidBrush(RGB(0, 255, 255)));
        dc.Ellipse(300, 200, 380, 280);
        dc.Pie(320, 90, 420, 190, 420, 140, 370, 90);
        dc.RoundRect(180, 210, 280, 290, 30, 30);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(128, 0, 128));
    {
        SelectedObject big(dc, font(-60, 0, true));
        dc.TextOut(140, 80, "fjW");
        dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
        dc.TextOut(300, 295, "Total");
        dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
        dc.TextOut(200, 0, "Head");
        dc.SetTextAlign(TA_TOP | TA_LEFT);
    }
    {
        SelectedObject turned(dc, font(-30, 450));
        dc.TextOut(60, 140, "Rotated text");
    }
    {
        SelectedObject small(dc, font(-16));
        dc.SetTextAlign(TA_UPDATECP);
        dc.MoveTo(250, 120);
        dc.TextOut(0, 0, "one ");
        dc.TextOut(0, 0, "two");
        dc.SetTextAlign(TA_TOP | TA_LEFT);
        dc.SetTextJustification(100, 1);
        dc.TextOut(230, 85, "x y");
        dc.SetTextJustification(0, 0);
        dc.SetBkColor(RGB(255, 200, 200));
        const Rect box{20, 205, 160, 235};
        dc.ExtTextOut(25, 210, ETO_OPAQUE, &box, "Boxed", {});
    }
    QImage tile(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            tile.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    dc.StretchDIBits(360, -10, 60, 50, 0, 0, 4, 4, Dib::FromImage(tile), SRCCOPY);
    dc.PatBlt(90, 30, 40, 260, DSTINVERT);
    dc.SetPixel(399, 299, RGB(255, 0, 0));
    if (floodFill) {
        SelectedObject brush(dc, CreateSolidBrush(RGB(255, 128, 0)));
        dc.ExtFloodFill(100, 170, RGB(0, 0, 0), FLOODFILLBORDER);
    }
}

Metafile recordScene(bool floodFill = false) {
    MetafileRecorder recorder;
    recorder.SetWindowOrg(0, 0);
    recorder.SetWindowExt(TargetWidth, TargetHeight);
    drawScene(recorder, floodFill);
    return recorder.Close();
}

struct Mapping {
    const char* name;
    std::function<void(DeviceContext&)> apply;
};

const Mapping Mappings[] = {
    {"one to one, scrolled", [](DeviceContext& dc) { dc.SetViewportOrg(-37, -23); }},
    {"enlarged",
     [](DeviceContext& dc) {
         dc.SetMapMode(MM_ANISOTROPIC);
         dc.SetViewportExt(3 * TargetWidth / 2, 3 * TargetHeight / 2);
         dc.SetViewportOrg(-100, -40);
     }},
    {"reduced, flipped",
     [](DeviceContext& dc) {
         dc.SetMapMode(MM_ANISOTROPIC);
         dc.SetViewportExt(-TargetWidth / 2, TargetHeight / 2);
         dc.SetViewportOrg(300, 20);
     }},
};

// The scene played on a fresh target, clipped to clip (in the scene's units)
// when given.
QImage played(const Metafile& metafile, const PlaybackIndex* index, const Mapping& mapping,
              const std::optional<Rect>& clip) {
    QImage image(TargetWidth, TargetHeight, QImage::Format_RGB32);
    image.fill(Background);
    PainterDevice dc(&image);
    mapping.apply(dc);
    if (clip)
        dc.IntersectClipRect(clip->left, clip->top, clip->right, clip->bottom);
    EXPECT_TRUE(index ? PlayMetaFile(dc, metafile, *index) : PlayMetaFile(dc, metafile));
    dc.flush();
    return image;
}

// Update rectangles in the scene's units: some across the target, some only
// where pixels spill past the coordinates that drew them.
const Rect Rectangles[] = {
    {0, 0, TargetWidth, TargetHeight}, // the whole page
    {0, 0, 2, 2},
    {10, 10, 60, 40},
    {150, 0, 152, TargetHeight}, // a column
    {0, 137, TargetWidth, 140},  // a band
    {-50, -50, 20, 20},          // partly off the page
    {200, 0, TargetWidth, TargetHeight},
    {95, 45, 175, 125},
    {250, 52, 300, 57},       // the top half of a wide line
    {152, 256, 175, 268},     // past the point of a sharp wide join
    {118, 90, 141, 150},      // left of an italic cell
    {100, 60, 170, 128},      // beside a rotated line of text
    {130, 35, 200, 66},       // above it, past its cell and two cell heights
    {300, 240, 330, 262},     // right of a right-aligned italic cell
    {320, 85, 360, 105},      // where justification widens a line past its cell
    {1000, 1000, 1100, 1100}, // wholly off the target
};

} // namespace

TEST(PlaybackIndex, PartialRepaintHasTheFullPlaybacksPixels) {
    const Metafile metafile = recordScene();
    const PlaybackIndex index(metafile);
    for (const Mapping& mapping : Mappings) {
        const QImage whole = played(metafile, nullptr, mapping, std::nullopt);
        EXPECT_EQ(played(metafile, &index, mapping, std::nullopt), whole) << mapping.name;
        for (const Rect& r : Rectangles) {
            SCOPED_TRACE(testing::Message() << mapping.name << ", rectangle " << r.left << "," << r.top << " "
                                            << r.right << "," << r.bottom);
            const QImage partial = played(metafile, &index, mapping, r);
            EXPECT_EQ(partial, played(metafile, nullptr, mapping, r));
            QImage scratch(1, 1, QImage::Format_RGB32);
            PainterDevice mapped(&scratch);
            mapping.apply(mapped);
            mapped.IntersectClipRect(r.left, r.top, r.right, r.bottom);
            const Rect c = mapped.state().clipRect.value_or(Rect{});
            const QRect area(c.left, c.top, c.width(), c.height());
            int differing = 0;
            for (int y = 0; y < TargetHeight; ++y)
                for (int x = 0; x < TargetWidth; ++x) {
                    const bool inside = area.contains(x, y);
                    differing += partial.pixel(x, y) != (inside ? whole.pixel(x, y) : Background);
                }
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST(PlaybackIndex, FloodFillIsAlwaysPlayed) {
    const Metafile metafile = recordScene(true);
    const PlaybackIndex index(metafile);
    for (const Mapping& mapping : Mappings)
        for (const Rect& r : Rectangles)
            EXPECT_EQ(played(metafile, &index, mapping, r), played(metafile, nullptr, mapping, r))
                << mapping.name << ", rectangle " << r.left << "," << r.top;
}

namespace {

// Counts the lines a playback draws.
class CountingDevice : public PainterDevice {
public:
    using PainterDevice::PainterDevice;
    bool LineTo(int x, int y) override {
        ++lines;
        return PainterDevice::LineTo(x, y);
    }
    int lines = 0;
};

} // namespace

TEST(PlaybackIndex, WindowOntoALargePagePlaysOnlyTheLinesThatMeetIt) {
    MetafileRecorder recorder;
    {
        SelectedObject pen(recorder, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
        for (int row = 0; row < 1000; ++row) {
            recorder.MoveTo(10, 10 * row);
            recorder.LineTo(300, 10 * row);
        }
    }
    const Metafile metafile = recorder.Close();
    const PlaybackIndex index(metafile);

    QImage window(320, 100, QImage::Format_RGB32);
    window.fill(Background);
    QImage reference = window;
    CountingDevice dc(&window);
    dc.SetViewportOrg(0, -5000); // showing rows 500 to 509
    ASSERT_TRUE(PlayMetaFile(dc, metafile, index));
    EXPECT_LE(dc.lines, 12);
    EXPECT_GE(dc.lines, 10);
    dc.flush();
    {
        PainterDevice whole(&reference);
        whole.SetViewportOrg(0, -5000);
        PlayMetaFile(whole, metafile);
    }
    EXPECT_EQ(window, reference);
}

// A pen's width maps by the x scale alone: where a mapping shrinks y more
// than x, the stroke reaches further across its line than its logical width
// says there, and a pen wider than any spill the index keeps reaches anywhere.
TEST(PlaybackIndex, WidePensAreNotLeftOutWhereTheirStrokeReaches) {
    const struct {
        const char* name;
        Size window, viewport;
        int penWidth;
        Point from, to;
        Rect clip; // device pixels, beside the line but within its stroke
    } cases[] = {
        {"y shrunk ten times", {100, 1000}, {100, 100}, 60, {10, 2000}, {90, 2000}, {0, 222, 128, 230}},
        {"a pen past the spill kept",
         {10000, 30000},
         {100, 1},
         30000,
         {0, 0},
         {10000, 0},
         {0, 100, 128, 110}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MetafileRecorder recorder;
        {
            SelectedObject pen(recorder, CreatePen(PS_SOLID, c.penWidth, RGB(0, 0, 0)));
            recorder.MoveTo(c.from.x, c.from.y);
            recorder.LineTo(c.to.x, c.to.y);
        }
        const Metafile metafile = recorder.Close();
        const PlaybackIndex index(metafile);
        const auto play = [&](const PlaybackIndex* with) {
            QImage image(128, 256, QImage::Format_RGB32);
            image.fill(Background);
            PainterDevice dc(&image);
            dc.IntersectClipRect(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(c.window.cx, c.window.cy);
            dc.SetViewportExt(c.viewport.cx, c.viewport.cy);
            EXPECT_TRUE(with ? PlayMetaFile(dc, metafile, *with) : PlayMetaFile(dc, metafile));
            dc.flush();
            return image;
        };
        const QImage whole = play(nullptr);
        EXPECT_NE(whole.pixel(c.clip.left + 1, c.clip.top + 1), Background) << "the stroke reaches the clip";
        EXPECT_EQ(play(&index), whole);
    }
}
