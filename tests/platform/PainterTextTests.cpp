// Text output of the painting back end: alignment, rotation, backgrounds
// and character placement.
#include "Canvas.h"
#include "platform/gdi/FontMapper.h"
#include "platform/gdi/GdiObjects.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace gdi;
using testsupport::Canvas;

namespace {

constexpr QRgb kWhite = 0xFFFFFF;

// A negative height asks for the character height, a positive one for the cell height. The
// escapement is in tenths of a degree.
LogFont arial(int height, int escapement = 0) {
    LogFont font;
    font.height = height;
    font.escapement = escapement;
    font.faceName = "Arial";
    return font;
}

// The Canvas base is constructed before the font is selected into its device context, and m_font
// is destroyed before that base, so the selection never outlives the context.
struct TextCanvas : Canvas {
    explicit TextCanvas(int size = 200, const LogFont& font = arial(-30)) : Canvas(size, size) {
        m_font = std::make_unique<SelectedObject>(dc(), CreateFontIndirect(font));
        // Without background cells, the ink bounds describe the glyphs alone.
        dc().SetBkMode(TRANSPARENT);
    }
    std::unique_ptr<SelectedObject> m_font;
};

// Heights no font has (INT_MIN cannot even be negated) are bounded to the
// largest device font, whatever the mapping multiplies them by.
TEST(PainterText, ExtremeFontHeightsAreBounded) {
    for (const int height : {INT_MIN, INT_MIN + 1, INT_MAX, -1000000}) {
        TextCanvas canvas(40, arial(height));
        auto& dc = canvas.dc();
        const gdi::LogFont font = arial(height);
        // The value is widened before taking the absolute value, because std::abs of INT_MIN
        // overflows an int.
        EXPECT_LE(std::abs(static_cast<long long>(dc.DeviceFontHeight(font))), kMaxFontPixels) << height;
        // The sign must survive the bounding, since it decides whether the height means the
        // character or the cell.
        EXPECT_EQ(dc.DeviceFontHeight(font) < 0, height < 0) << height;
        EXPECT_TRUE(dc.TextOut(0, 0, "M")) << height;
        EXPECT_GE(dc.GetTextExtent("M").cy, 0) << height;
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1, 1);
        // One logical unit becomes 32767 pixels, so a height of 30 would be 983,010 pixels if the
        // limit were applied before the mapping instead of after it.
        dc.SetViewportExt(32767, 32767);
        EXPECT_LE(std::abs(static_cast<long long>(dc.DeviceFontHeight(arial(-30)))), kMaxFontPixels);
    }
}

TEST(PainterText, AlignmentPlacesTheReferencePoint) {
    struct Case {
        int align;
        const char* name;
    } cases[] = {{TA_LEFT | TA_TOP, "left top"},
                 {TA_RIGHT | TA_TOP, "right top"},
                 {TA_CENTER | TA_TOP, "centre top"},
                 {TA_LEFT | TA_BASELINE, "left baseline"},
                 {TA_LEFT | TA_BOTTOM, "left bottom"}};
    for (const Case& c : cases) {
        TextCanvas canvas;
        auto& dc = canvas.dc();
        const TextMetrics tm = dc.GetTextMetrics();
        const int width = dc.GetTextExtent("HHH").cx;
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 100, "HHH");
        const QRect ink = canvas.inkBounds();
        ASSERT_FALSE(ink.isEmpty()) << c.name;
        // The bit of TA_RIGHT is contained in TA_CENTER, so the masked value has to be compared
        // for equality; testing the TA_RIGHT bit alone would match centred text too. The vertical
        // flags below overlap in the same way.
        const int h = c.align & TA_CENTER;
        const int left = h == TA_CENTER ? 100 - width / 2 : h == TA_RIGHT ? 100 - width : 100;
        // The tolerance covers the blank space a font leaves on either side of an "H", which
        // belongs to the extent but has no ink.
        EXPECT_NEAR(ink.left(), left, 4) << c.name;
        EXPECT_NEAR(ink.right(), left + width, 5) << c.name;
        // "H" stands on the baseline and reaches nearly to the ascent.
        const int v = c.align & TA_BASELINE;
        // The expected baseline is derived from whichever reference applies: bottom alignment puts
        // it one descent above y 100, and top alignment one ascent below.
        const int baseline = v == TA_BASELINE ? 100 : v == TA_BOTTOM ? 100 - tm.descent : 100 + tm.ascent;
        // The last row of the letter sits directly above the baseline, hence the minus one.
        EXPECT_NEAR(ink.bottom(), baseline - 1, 1) << c.name;
        EXPECT_LT(ink.top(), baseline - tm.ascent / 2) << c.name;
    }
}

TEST(PainterText, EscapementOf900RunsUpwardsFromTheReferencePoint) {
    TextCanvas canvas(200, arial(-30, 900));
    canvas.dc().TextOut(100, 150, "HHHH");
    const QRect ink = canvas.inkBounds();
    ASSERT_FALSE(ink.isEmpty());
    // An escapement of 900 is 90 degrees, so the advance of the four letters becomes the height of
    // the ink.
    EXPECT_GT(ink.height(), ink.width() * 2) << "text runs along y";
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_GT(ink.bottom(), 140);
    EXPECT_GE(ink.left(), 100) << "the cell hangs to the right of the reference, below the rotated baseline";
}

TEST(PainterText, OpaqueModeFillsTheTextCell) {
    TextCanvas canvas;
    auto& dc = canvas.dc();
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(0, 255, 0));
    const Size extent = dc.GetTextExtent("Ab c");
    dc.TextOut(20, 30, "Ab c");
    // The background covers the whole cell, including the space and the side gaps, so the bounds
    // must equal the extent exactly, with no tolerance.
    EXPECT_EQ(canvas.inkBounds(), QRect(20, 30, extent.cx, extent.cy));
    // The top right pixel of the cell lies above the low letter "c", so it shows pure background.
    EXPECT_EQ(canvas.pixel(20 + extent.cx - 1, 30), 0x00FF00);
}

TEST(PainterText, ExtTextOutOpaqueRectangleAndClipping) {
    TextCanvas canvas;
    auto& dc = canvas.dc();
    dc.SetBkColor(RGB(0, 0, 255));
    const Rect box{10, 10, 60, 40};
    dc.ExtTextOut(10, 10, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWWWWWWWW", {});
    // Ten wide letters would run far past column 60, so the bounds show the clipping as well as
    // the fill.
    EXPECT_EQ(canvas.inkBounds(), QRect(QPoint(10, 10), QPoint(59, 39)));
    EXPECT_EQ(canvas.pixel(10, 39), 0x0000FF) << "filled in transparent mode too";
}

// Left edge of the ink in columns from x0, for a string drawn at (0, 0).
int inkStartAfter(Canvas& canvas, int x0) {
    const QImage& im = canvas.image();
    for (int x = x0; x < im.width(); ++x)
        for (int y = 0; y < im.height(); ++y)
            if ((im.pixel(x, y) & 0xFFFFFF) != kWhite)
                return x;
    // A result of -1 means that no ink was found from x0 to the right edge.
    return -1;
}

TEST(PainterText, DxArrayPlacesEachCharacter) {
    TextCanvas canvas;
    const int dx[] = {60, 60};
    canvas.dc().ExtTextOut(0, 0, 0, nullptr, "II", dx);
    const int first = inkStartAfter(canvas, 0);
    // The search resumes 20 columns further on, past the narrow stem of the first "I" but well
    // short of the second at 60.
    const int second = inkStartAfter(canvas, first + 20);
    // Both characters are the same glyph with the same side gap, so the distance between their
    // stems is exactly the first dx entry.
    EXPECT_EQ(second - first, 60);
}

TEST(PainterText, JustificationAndCharacterExtraWidenTheLine) {
    // "I I I": the break extra 5 over 2 breaks gives the first space 3
    // pixels and the second 2; the character extra adds to every character.
    auto positions = [](int breakExtra, int charExtra) {
        TextCanvas canvas;
        canvas.dc().SetTextJustification(breakExtra, 2);
        canvas.dc().SetTextCharacterExtra(charExtra);
        canvas.dc().TextOut(0, 0, "I I I");
        std::vector<int> starts{inkStartAfter(canvas, 0)};
        // Six columns are enough to step over the stem just found without reaching the next one.
        for (int i = 0; i < 2; ++i)
            starts.push_back(inkStartAfter(canvas, starts.back() + 6));
        return starts;
    };
    const auto plain = positions(0, 0);
    const auto justified = positions(5, 0);
    EXPECT_EQ(justified[1] - plain[1], 3);
    EXPECT_EQ(justified[2] - plain[2], 5);
    const auto spaced = positions(0, 4);
    // Two characters, the "I" and the space, precede the second stem, so it moves by 2 * 4; four
    // precede the third, which moves by 16.
    EXPECT_EQ(spaced[1] - plain[1], 8);
    EXPECT_EQ(spaced[2] - plain[2], 16);
}

TEST(PainterText, UpdateCpMovesTheCurrentPositionByTheExtent) {
    TextCanvas canvas;
    auto& dc = canvas.dc();
    // In this mode TextOut ignores its coordinates and starts from the current position, so the
    // second call continues where the first ended.
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(10, 20);
    dc.TextOut(0, 0, "abc");
    const int width = dc.GetTextExtent("abc").cx;
    EXPECT_EQ(dc.GetCurrentPosition(), (Point{10 + width, 20}));
    dc.TextOut(0, 0, "def");
    EXPECT_EQ(dc.GetCurrentPosition().x, 10 + width + dc.GetTextExtent("def").cx);
    EXPECT_EQ(canvas.inkBounds().left() < 14, true) << "drawn at the current position, not at (0, 0)";
}

TEST(PainterText, AnsiTextDrawsItsHighCharacters) {
    TextCanvas canvas;
    canvas.dc().TextOut(10, 10, "\x80"); // the euro sign in code page 1252
    EXPECT_FALSE(canvas.inkBounds().isEmpty());
}

TEST(PainterText, TextIsNotAntialiased) {
    TextCanvas canvas;
    canvas.dc().TextOut(10, 10, "Sample text");
    const QImage& im = canvas.image();
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QRgb p = im.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(p == 0 || p == kWhite) << "grey pixel at " << x << "," << y;
        }
}

TEST(ScreenInformationContext, MeasuresAndDrawsNothing) {
    auto ic = CreateScreenIC();
    EXPECT_EQ(ic->GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(ic->GetMapMode(), MM_TEXT);
    SelectedObject font(*ic, CreateFontIndirect(arial(-20)));
    EXPECT_GT(ic->GetTextExtent("Hello").cx, 30);
    // Measuring works without a drawing surface, but output calls must report failure.
    EXPECT_FALSE(ic->TextOut(0, 0, "Hello"));
    EXPECT_FALSE(ic->LineTo(10, 10));
}

} // namespace
