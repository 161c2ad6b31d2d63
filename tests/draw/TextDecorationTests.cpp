// Underline and strike-out on raster pages: drawn once with the decoration and
// once without, the difference must be a thin bar along the text, below the
// baseline for an underline and through the letters for a strike-out, at
// every rotation and justification (character-by-character lines included).
#include "DrawSupport.h"
#include "engine/draw/DrawContext.h"
#include "platform/ui/ScriptedServices.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using drawtest::NotWhite;
using drawtest::Play;

namespace {

enum class Decoration { Underline, StrikeOut };

struct Extent {
    double along[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    double up[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    int pixels = 0;
};

// Extent of the pixels selected by `take`, in the text's own axes: along the
// baseline and towards the tops of the letters.
template <typename Take> Extent Measure(const QImage& image, double degrees, Take take) {
    const double radians = qDegreesToRadians(degrees);
    const double ax = std::cos(radians), ay = -std::sin(radians);
    const double ux = -std::sin(radians), uy = -std::cos(radians);
    Extent e;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!take(x, y))
                continue;
            const double a = x * ax + y * ay, u = x * ux + y * uy;
            e.along[0] = std::min(e.along[0], a);
            e.along[1] = std::max(e.along[1], a);
            e.up[0] = std::min(e.up[0], u);
            e.up[1] = std::max(e.up[1], u);
            ++e.pixels;
        }
    return e;
}

QImage DrawLine(float rotation, int justify, const std::string& text, int underline, int strikeOut) {
    CDrawContext dc;
    dc.StartRecording(8.5f, 11.0f, 100);
    dc.SelectFontWithWeight(36.0f, "Arial", 400, 0, underline, strikeOut, rotation);
    // The turned page puts (3, 3) well inside for every right angle.
    dc.DrawText(3.0f, 3.0f, text, 3.0f, 0.0f, 0.5f, justify);
    return Play(dc.EndRecording(), 850, 1100);
}

class TextDecorationTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = ui::setServices(std::make_unique<ui::ScriptedServices>()); }
    void TearDown() override { ui::setServices(std::move(m_previous)); }
    std::unique_ptr<ui::Services> m_previous;
};

TEST_F(TextDecorationTest, BarsSitWhereTheFontPutsThemAtEveryRotationAndJustification) {
    struct Case {
        float rotation;
        int justify; // 0 left in one call, 1 centred, 2 right and 3 full character by character
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "HHHH"},        {0, 1, "HHHH"},       {0, 2, "HHHH"},   {0, 3, "HH HHH HH"}, {90, 0, "HHHH"},
        {90, 2, "HHHH"},       {90, 3, "HH HHH HH"}, {180, 0, "HHHH"}, {180, 2, "HHHH"},    {270, 0, "HHHH"},
        {270, 3, "HH HHH HH"}, {30, 0, "HHHH"},      {30, 2, "HHHH"},  {315, 1, "HHHH"},
    };
    for (const Case& c : cases)
        for (Decoration decoration : {Decoration::Underline, Decoration::StrikeOut}) {
            const bool under = decoration == Decoration::Underline;
            const std::string label = std::to_string(c.rotation) + "/" + std::to_string(c.justify) +
                                      (under ? " underline" : " strike-out");
            const QImage plain = DrawLine(c.rotation, c.justify, c.text, 0, 0);
            const QImage decorated = DrawLine(c.rotation, c.justify, c.text, under, !under);
            const Extent text =
                Measure(plain, c.rotation, [&](int x, int y) { return NotWhite(plain.pixel(x, y)); });
            const Extent bar = Measure(decorated, c.rotation, [&](int x, int y) {
                return decorated.pixel(x, y) != plain.pixel(x, y);
            });
            ASSERT_GT(text.pixels, 0) << label;
            ASSERT_GT(bar.pixels, 0) << label << ": no decoration drawn";

            // The capitals stand on the baseline: their lowest point is it.
            const double baseline = text.up[0];
            const double height = text.up[1] - text.up[0]; // cap height, about 36 pixels
            constexpr double slack = 1.5;                  // rasterising a turned bar
            EXPECT_LT(bar.up[1] - bar.up[0], 6 + 2 * slack) << label << ": thin";
            if (under) {
                EXPECT_LT(bar.up[1], baseline + slack) << label << ": below the baseline";
                EXPECT_GT(bar.up[0], baseline - 10 - slack) << label << ": close under the text";
            } else {
                EXPECT_GT(bar.up[0], baseline + 0.2 * height) << label << ": through the letters";
                EXPECT_LT(bar.up[1], baseline + 0.55 * height) << label << ": through the letters";
            }
            // Along the text from its first letter to its last, side bearings
            // aside: the bar starts and ends with the advances.
            EXPECT_NEAR(bar.along[0], text.along[0], 6) << label << ": start";
            EXPECT_NEAR(bar.along[1], text.along[1], 6) << label << ": end";
        }
}

TEST_F(TextDecorationTest, AnUnderlineIsUnbrokenUnderLettersDrawnOneByOne) {
    // Right justification draws every character by itself.
    const QImage plain = DrawLine(0, 2, "HHHHHH", 0, 0);
    const QImage decorated = DrawLine(0, 2, "HHHHHH", 1, 0);
    const Extent bar =
        Measure(decorated, 0, [&](int x, int y) { return decorated.pixel(x, y) != plain.pixel(x, y); });
    ASSERT_GT(bar.pixels, 0);
    const int row = static_cast<int>(-bar.up[0]); // up is -y at rotation 0
    int covered = 0;
    for (int x = static_cast<int>(bar.along[0]); x <= static_cast<int>(bar.along[1]); ++x)
        covered += NotWhite(decorated.pixel(x, row)) ? 1 : 0;
    EXPECT_EQ(covered, static_cast<int>(bar.along[1]) - static_cast<int>(bar.along[0]) + 1);
}

} // namespace
