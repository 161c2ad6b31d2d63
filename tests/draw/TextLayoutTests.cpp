// The paragraph algorithm over an injected width table: breaking, the five
// justifications, offsets, rotations, the cursor and the designer's rules.
#include "engine/draw/TextLayout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <string>
#include <vector>

using draw::LineInfo;
using draw::Paragraph;
using draw::TextFont;
using draw::TextLayout;
using draw::TextPage;
using draw::TextVariant;
using gdi::Point;

namespace {

// Letters and digits 10 dots wide, "." 4, "-" 6, space 10, control codes 0;
// characters outside 1252 12 dots, East Asian ones 20; font height 100. At 100 dots per inch an inch is 100
// dots.
std::array<std::int16_t, 256> MakeWidths(int spaceWidth) {
    std::array<std::int16_t, 256> widths{};
    for (int code = 32; code < 256; ++code)
        widths[code] = 10;
    widths['.'] = 4;
    widths['-'] = 6;
    widths[' '] = static_cast<std::int16_t>(spaceWidth);
    return widths;
}

class FakeMeasure : public draw::TextMeasure {
public:
    explicit FakeMeasure(const std::array<std::int16_t, 256>& widths) : m_widths(widths) {}
    gdi::AbcWidth abcWidth(unsigned char code) const override {
        ++m_abcQueries;
        const auto found = m_bearings.find(code);
        return found == m_bearings.end() ? gdi::AbcWidth{} : found->second;
    }
    int textExtent(std::string_view text) const override {
        int sum = 0;
        for (char c : text)
            sum += m_widths[static_cast<unsigned char>(c)];
        return sum;
    }
    // Characters outside 1252, as fallback faces draw them: East Asian ones
    // 20 dots wide, the others (Cyrillic, Greek, ...) 12.
    int wideCharWidth(char32_t c) const override { return c >= 0x2E80 ? 20 : 12; }
    void setBearings(char code, int a, int c) { m_bearings[static_cast<unsigned char>(code)] = {a, 0, c}; }
    int abcQueries() const { return m_abcQueries; }

private:
    const std::array<std::int16_t, 256>& m_widths;
    std::map<unsigned char, gdi::AbcWidth> m_bearings;
    mutable int m_abcQueries = 0;
};

// Writes every drawing call as a short line: "S 10,20 ab" (string),
// "C 10,20 a" (character), "J 10,20 ab cd +15/1" (justified string).
class RecordingSink : public draw::TextSink {
public:
    void setTextColor(gdi::COLORREF color) override { colors.push_back(color); }
    bool drawString(Point at, std::string_view text) override {
        ops.push_back("S " + Where(at) + std::string(text));
        return true;
    }
    bool drawChar(Point at, std::string_view character) override {
        ops.push_back("C " + Where(at) + std::string(character));
        return --charsUntilFailure != 0;
    }
    bool drawJustifiedString(Point at, std::string_view text, int breakExtra, int breakCount) override {
        ops.push_back("J " + Where(at) + std::string(text) + " +" + std::to_string(breakExtra) + "/" +
                      std::to_string(breakCount));
        return true;
    }
    static std::string Where(Point at) { return std::to_string(at.x) + "," + std::to_string(at.y) + " "; }

    std::vector<std::string> ops;
    std::vector<gdi::COLORREF> colors;
    int charsUntilFailure = -1; // a drawChar call that fails when this reaches 0
};

// A page of 8.5 x 11 inches at 100 dots per inch with the test font.
class LayoutTest : public ::testing::Test {
protected:
    explicit LayoutTest(int spaceWidth = 10) : m_widths(MakeWidths(spaceWidth)), m_measure(m_widths) {
        m_font.charWidths = &m_widths;
        m_font.spaceWidth = spaceWidth;
        m_font.fontHeight = 100;
        m_page.dotsPerInch = 100.0;
        m_page.widthDots = 850;
        m_page.heightDots = 1100;
    }

    std::optional<Point> Draw(const Paragraph& paragraph) {
        sink = RecordingSink{};
        TextLayout layout(m_font, m_page, m_measure, sink);
        return layout.DrawParagraph(paragraph);
    }
    static Paragraph Text(std::string_view text, float x, float y, float width, int justify = 0,
                          float spacing = 0.5f, float indent = 0.0f) {
        return {.x = x,
                .y = y,
                .text = text,
                .fieldWidth = width,
                .indent = indent,
                .lineSpacing = spacing,
                .justify = justify};
    }
    LineInfo Measure(std::string_view text, int fieldDots, int justification,
                     TextVariant variant = TextVariant::Engine) {
        return draw::MeasureLine(text, fieldDots, justification, m_font, m_measure, variant);
    }

    std::array<std::int16_t, 256> m_widths;
    FakeMeasure m_measure;
    TextFont m_font;
    TextPage m_page;
    RecordingSink sink;
};

using Ops = std::vector<std::string>;

// --- Line breaking ---------------------------------------------------------

struct BreakCase {
    const char* text;
    int fieldDots;
    int expectedLength;
    TextVariant variant = TextVariant::Engine;
};

TEST_F(LayoutTest, BreaksAtSpacesAndAfterHyphens) {
    const BreakCase cases[] = {
        {"well-known words", 60, 5},                 // "known" does not fit: the hyphen stays on the line
        {"ab cd", 30, 2},                            // the space at the break leaves the line
        {"ab cd", 50, 5},                            // an exact fit is a fit
        {"ab cd", 49, 2},                            //
        {"abc", 29, 0},                              // a first word wider than the field
        {"abc", -5, 0},                              // an indent wider than the field
        {"", 100, 0},                                //
        {"ab\r\ncd", 100, 6},                        // the engine measures control codes like any character
        {"ab\r\ncd", 100, 2, TextVariant::Designer}, // the designer ends the line there
        {"\r\ncd", 100, 0, TextVariant::Designer},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(Measure(c.text, c.fieldDots, 0, c.variant).length, c.expectedLength)
            << '"' << c.text << "\" in " << c.fieldDots;
}

// --- Justification of one line ----------------------------------------------

struct JustifyCase {
    const char* name;
    const char* text;
    int justification;
    int gapWidth, narrowFrom, start;
};

TEST_F(LayoutTest, JustifiesTheLineInTheField) {
    m_measure.setBearings('a', 2, 0);
    m_measure.setBearings('f', 0, 3);
    const JustifyCase cases[] = {
        {"left", "ab cd ef", 0, 10, 0, 0},          {"centred", "ab cd ef", 1, 10, 0, 10}, // (100 - 80) / 2
        {"right", "ab cd ef", 2, 10, 0, 23}, // C + F - N - 2 spaces = 3 + 100 - 60 - 20
        {"full", "ab cd ef", 3, 23, 1, -2},  // T = 3 + 2 + 100 - 60 = 45: gaps of 23 and 22
        {"full, one word", "abcdef", 3, 10, 0, -2},
    };
    for (const JustifyCase& c : cases) {
        const LineInfo info = Measure(c.text, 100, c.justification);
        EXPECT_EQ(info.gapWidth, c.gapWidth) << c.name;
        EXPECT_EQ(info.narrowFrom, c.narrowFrom) << c.name;
        EXPECT_EQ(info.start, c.start) << c.name;
    }
}

TEST_F(LayoutTest, BearingsAreAskedOnlyForRightAndFullLines) {
    for (int j : {0, 1})
        Measure("ab cd", 100, j);
    EXPECT_EQ(m_measure.abcQueries(), 0);
    Measure("ab cd", 100, 3);
    EXPECT_EQ(m_measure.abcQueries(), 2);
}

TEST(VerticalOffset, BitsChooseTheFractionOfTheFontHeight) {
    struct Case {
        int justify;
        TextVariant variant;
        int expected;
    } cases[] = {
        {0, TextVariant::Engine, 92},      {8, TextVariant::Engine, 17},      {5, TextVariant::Engine, 55},
        {4, TextVariant::Engine, 55},      {12, TextVariant::Engine, 17},     {0x40, TextVariant::Engine, 92},
        {0x40, TextVariant::Designer, 17}, {0x20, TextVariant::Designer, 55}, {8, TextVariant::Designer, 92},
    };
    for (const Case& c : cases)
        EXPECT_EQ(draw::VerticalOffset(c.justify, 100, c.variant), c.expected) << c.justify;
}

TEST(DecimalOffset, PutsTheMiddleOfTheFirstPointAtTheStart) {
    const auto widths = MakeWidths(10);
    EXPECT_EQ(draw::DecimalOffset("12.50", widths), 22);
    EXPECT_EQ(draw::DecimalOffset("1.2.3", widths), 12);
    EXPECT_EQ(draw::DecimalOffset("125", widths), 30); // no point: the whole width
    EXPECT_EQ(draw::DecimalOffset(".50", widths), 0);
    EXPECT_EQ(draw::DecimalOffset("", widths), 0);
}

TEST(RightAngle, TruncatesAndWrapsTheRotation) {
    EXPECT_EQ(draw::RightAngle(0.0f), 0);
    EXPECT_EQ(draw::RightAngle(90.7f), 90);
    EXPECT_EQ(draw::RightAngle(360.0f), 0);
    EXPECT_EQ(draw::RightAngle(-90.0f), 270);
    EXPECT_EQ(draw::RightAngle(450.0f), 90);
    EXPECT_FALSE(draw::RightAngle(45.0f));
    EXPECT_FALSE(draw::RightAngle(-30.0f));
}

// --- Paragraphs --------------------------------------------------------------

TEST_F(LayoutTest, FullLinesSpreadSpareDotsOverTheFirstGaps) {
    // F = 95: "ab cd ef" (60 dots of ink, 2 gaps) leaves 35 dots: gaps of 18 and 17.
    // The last line "gh" has no gap and stays put.
    const auto cursor = Draw(Text("ab cd ef gh", 1.0f, 2.0f, 0.953125f, 3));
    EXPECT_EQ(sink.ops, (Ops{"C 100,108 a", "C 110,108 b", "C 138,108 c", "C 148,108 d", "C 175,108 e",
                             "C 185,108 f", "C 100,158 g", "C 110,158 h"}));
    EXPECT_EQ(cursor, (Point{120, 250}));
}

TEST_F(LayoutTest, FullLineFallsBackToLeftWhenGapsGetTooWide) {
    // "ab c" would need gaps of 66 dots, 6 spaces wide: it is set left, spaces at their width.
    Draw(Text("ab c", 1.0f, 2.0f, 0.953125f, 3));
    EXPECT_EQ(sink.ops, (Ops{"C 100,108 a", "C 110,108 b", "C 130,108 c"}));
}

TEST_F(LayoutTest, RightLinesEndOnTheMargin) {
    m_measure.setBearings('d', 0, 2);
    const auto cursor = Draw(Text("ab cd", 1.0f, 2.0f, 1.0f, 2));
    // start = C + F - N - space = 2 + 100 - 40 - 10; ink ends at 200.
    EXPECT_EQ(sink.ops, (Ops{"C 152,108 a", "C 162,108 b", "C 182,108 c", "C 192,108 d"}));
    EXPECT_EQ(cursor, (Point{202, 200}));
}

TEST_F(LayoutTest, DecimalJustificationCentresThePointOnTheStart) {
    Draw(Text("12.50", 3.0f, 2.0f, 2.0f, 4));
    // V = 0.55 x 100; the "." (4 dots) spans 298..302.
    EXPECT_EQ(sink.ops, (Ops{"C 278,145 1", "C 288,145 2", "C 298,145 .", "C 302,145 5", "C 312,145 0"}));
    Draw(Text("12.50", 3.0f, 2.0f, 2.0f, 4, 0.5f, 0.5f));
    EXPECT_EQ(sink.ops.at(2), "C 348,145 .");
}

TEST_F(LayoutTest, OffsetBitsMoveTheTextAgainstYPos) {
    Draw(Text("ab", 1.0f, 2.0f, 1.0f, 8)); // left, near the top
    EXPECT_EQ(sink.ops, (Ops{"S 100,183 ab"}));
    Draw(Text("ab", 1.0f, 2.0f, 1.0f, 5)); // centred, middle
    EXPECT_EQ(sink.ops, (Ops{"S 140,145 ab"}));
}

struct RotationCase {
    float rotation;
    Ops expected;
    Point cursor;
};

TEST_F(LayoutTest, RightAngleRotationsRunInPageTerms) {
    // (1, 2) with a field 0.25 inch wide: "ab" and "cd" on two lines, 0.5 inch apart.
    const RotationCase cases[] = {
        {0.0f, {"S 100,108 ab", "S 100,158 cd"}, {120, 250}},
        // Page (2, 10): upwards; the next line lies to the right.
        {90.0f, {"S 108,1000 ab", "S 158,1000 cd"}, {250, 980}},
        // Page (7.5, 9): leftwards, the next line above.
        {180.0f, {"S 750,992 ab", "S 750,942 cd"}, {730, 850}},
        // Page (6.5, 1): downwards, the next line to the left.
        {270.0f, {"S 742,100 ab", "S 692,100 cd"}, {600, 120}},
    };
    for (const RotationCase& c : cases) {
        m_font.rotation = c.rotation;
        const auto cursor = Draw(Text("ab cd", 1.0f, 2.0f, 0.25f));
        EXPECT_EQ(sink.ops, c.expected) << c.rotation;
        EXPECT_EQ(cursor, c.cursor) << c.rotation;
    }
}

TEST_F(LayoutTest, IndentRunsAlongTheLineForEveryRotation) {
    const std::pair<float, std::string> cases[] = {
        {0.0f, "S 150,108 ab"}, {90.0f, "S 108,950 ab"}, {180.0f, "S 700,992 ab"}, {270.0f, "S 742,150 ab"}};
    for (const auto& [rotation, expected] : cases) {
        m_font.rotation = rotation;
        Draw(Text("ab", 1.0f, 2.0f, 1.0f, 0, 0.5f, 0.5f));
        EXPECT_EQ(sink.ops, Ops{expected}) << rotation;
    }
}

TEST_F(LayoutTest, LaterLinesDropLeadingSpacesAndTheIndent) {
    Draw(Text("  ab    cd", 1.0f, 2.0f, 0.5f, 0, 0.5f, 0.1f));
    EXPECT_EQ(sink.ops, (Ops{"S 110,108   ab", "S 100,158 cd"}));
}

TEST_F(LayoutTest, MultiLineZeroDrawsOnlyTheFirstLine) {
    m_page.multiLine = false;
    const auto cursor = Draw(Text("ab cd ef", 1.0f, 2.0f, 0.25f));
    EXPECT_EQ(sink.ops, (Ops{"S 100,108 ab"}));
    EXPECT_EQ(cursor, (Point{120, 200}));
}

TEST_F(LayoutTest, FirstWordWiderThanTheFieldDrawsNothing) {
    Draw(Text("abcdef gh", 1.0f, 2.0f, 0.3f));
    EXPECT_TRUE(sink.ops.empty());
}

TEST_F(LayoutTest, EachLineSetsTheColour) {
    Paragraph p = Text("ab cd", 1.0f, 2.0f, 0.25f);
    p.color = gdi::RGB(255, 0, 0);
    Draw(p);
    EXPECT_EQ(sink.colors, (std::vector<gdi::COLORREF>{gdi::RGB(255, 0, 0), gdi::RGB(255, 0, 0)}));
}

TEST_F(LayoutTest, CharacterDrawingStopsAtTheFirstFailure) {
    sink.charsUntilFailure = 2;
    TextLayout layout(m_font, m_page, m_measure, sink);
    layout.DrawParagraph(Text("abcd", 1.0f, 2.0f, 1.0f, 2));
    EXPECT_EQ(sink.ops.size(), 2u);
}

TEST_F(LayoutTest, ObliqueTextIsOneUnbrokenStringSlidAlongItsBaseline) {
    m_font.rotation = 30.0f;
    const auto cursor = Draw(Text("ab cd ef", 1.0f, 2.0f, 0.5f, 2));
    // Up from the baseline by V = 92 dots across the slant, then along the
    // baseline by the spare 0.5 - 0.8 inch.
    const double a = 30.0 * std::numbers::pi / 180.0;
    const double x = 1.0 - std::sin(a) * 0.92 + std::cos(a) * -0.3;
    const double y = 2.0 - std::cos(a) * 0.92 - std::sin(a) * -0.3;
    const Ops expected{"S " + std::to_string(static_cast<int>(x * 100)) + "," +
                       std::to_string(static_cast<int>(y * 100)) + " ab cd ef"};
    EXPECT_EQ(sink.ops, expected);
    EXPECT_FALSE(cursor);
}

class ZeroSpaceLayoutTest : public LayoutTest {
protected:
    ZeroSpaceLayoutTest() : LayoutTest(0) {}
};

TEST_F(ZeroSpaceLayoutTest, FullLineWithoutSpaceWidthIsSetLeft) {
    Draw(Text("ab cd", 1.0f, 2.0f, 1.0f, 3));
    EXPECT_EQ(sink.ops, (Ops{"C 100,108 a", "C 110,108 b", "C 120,108 c", "C 130,108 d"}));
}

// --- The designer's differences ------------------------------------------------

struct VariantCase {
    const char* name;
    const char* text;
    int justify;
    Ops engine;
    Ops designer;
};

TEST_F(LayoutTest, DesignerVariantDiffersWhereItShould) {
    const VariantCase cases[] = {
        {"line breaks", "ab\r\ncd", 0, {"S 100,108 ab\r\ncd"}, {"S 100,108 ab", "S 100,158 cd"}},
        {"blank lines stay", "ab\r\n\r\ncd", 0, {"S 100,108 ab\r\n\r\ncd"}, {"S 100,108 ab", "S 100,208 cd"}},
        {"lone line feeds", "ab\n\ncd", 0, {"S 100,108 ab\n\ncd"}, {"S 100,108 ab", "S 100,208 cd"}},
        {"opening break", "\r\ncd", 0, {"S 100,108 \r\ncd"}, {"S 100,158 cd"}},
        {"offset bit 0x40", "ab", 0x40, {"S 100,108 ab"}, {"S 100,183 ab"}},
        {"offset bit 0x20", "ab", 0x20, {"S 100,108 ab"}, {"S 100,145 ab"}},
        {"offset bit 8", "ab", 8, {"S 100,183 ab"}, {"S 100,108 ab"}},
        {"full",
         "ab cd ef gh",
         3,
         {"C 100,108 a", "C 110,108 b", "C 138,108 c", "C 148,108 d", "C 175,108 e", "C 185,108 f",
          "C 100,158 g", "C 110,158 h"},
         {"J 100,108 ab cd ef +15/2", "S 100,158 gh"}},
        {"right", "ab", 2, {"C 180,108 a", "C 190,108 b"}, {"S 180,108 ab"}},
    };
    for (const VariantCase& c : cases) {
        m_page.variant = TextVariant::Engine;
        Draw(Text(c.text, 1.0f, 2.0f, c.justify == 3 ? 0.953125f : 1.0f, c.justify));
        EXPECT_EQ(sink.ops, c.engine) << c.name << " (engine)";
        m_page.variant = TextVariant::Designer;
        Draw(Text(c.text, 1.0f, 2.0f, c.justify == 3 ? 0.953125f : 1.0f, c.justify));
        EXPECT_EQ(sink.ops, c.designer) << c.name << " (designer)";
    }
}

TEST_F(LayoutTest, DesignerScalesPositionsByTheZoom) {
    m_page.variant = TextVariant::Designer;
    m_page.dotsPerInch = 50.0; // 100 units per inch at zoom 0.5
    m_font.fontHeight = 50;
    for (auto& width : m_widths)
        width = static_cast<std::int16_t>(width / 2);
    m_font.spaceWidth = 5;
    Draw(Text("ab cd", 1.0f, 2.0f, 0.25f));
    EXPECT_EQ(sink.ops, (Ops{"S 50,54 ab", "S 50,79 cd"}));
}

// --- Text beyond 1252 ---------------------------------------------------------

TEST_F(LayoutTest, MixedScriptLinesBreakAndSpreadByCharacters) {
    // "Иван" is 8 bytes and 48 dots: breaking and widths count characters.
    EXPECT_EQ(Measure("Иван Петров", 100, 0).length, 8);
    EXPECT_EQ(Measure("Иван Петров", 200, 0).length, static_cast<int>(std::string("Иван Петров").size()));

    // Full: ink 40 + 48 + 40 = 128 dots in 150, 22 spare dots over 2 gaps.
    const LineInfo full = Measure("José Иван 张伟 x", 150, 3);
    EXPECT_EQ(full.length, static_cast<int>(std::string("José Иван 张伟").size()));
    EXPECT_EQ(full.gaps, 2);
    Draw(Text("José Иван 张伟 x", 1.0f, 2.0f, 1.5f, 3));
    EXPECT_EQ(sink.ops,
              (Ops{"C 100,108 J", "C 110,108 o", "C 120,108 s", "C 130,108 é", "C 151,108 И", "C 163,108 в",
                   "C 175,108 а", "C 187,108 н", "C 210,108 张", "C 230,108 伟", "C 100,158 x"}));
    // The line ends on the margin: 伟 at 230 is 20 wide, the field ends at 250.
}

TEST_F(LayoutTest, DecimalAlignmentCountsCharactersOfFallbackFaces) {
    // "₽" (no 1252 code) 12, "1" and "2" 10 each, half the point 2.
    EXPECT_EQ(draw::DecimalOffset("₽12.50", m_widths, &m_measure), 34);
    Draw(Text("₽12.50", 3.0f, 2.0f, 2.0f, 4));
    EXPECT_EQ(sink.ops, (Ops{"C 266,145 ₽", "C 278,145 1", "C 288,145 2", "C 298,145 .", "C 302,145 5",
                             "C 312,145 0"}));
}

struct EastAsianBreakCase {
    const char* text;
    int fieldDots;
    const char* firstLine;
};

TEST_F(LayoutTest, EastAsianTextBreaksBetweenCharactersWhereTheLanguageAllows) {
    const EastAsianBreakCase cases[] = {
        {"北京市海淀区中关村大街", 100, "北京市海淀"}, // no spaces: between any two characters
        {"東京都。大阪", 60, "東京"},                  // never before the full stop
        {"Kunde 张伟北京市", 100, "Kunde"},            // at a space while the words fit
        {"张伟 北京市海淀区中关村", 60, "张伟"},
        {"北京市海淀区中关村 张伟", 60, "北京市"}, // inside a word too long for the line
        {"김민준 서울특별시", 100, "김민준"},      // Korean keeps its spaces
        {"well-known words", 60, "well-"},         // Latin text is broken as ever
        {"Donaudampfschiff", 60, ""},              // and a long Latin word still draws nothing
    };
    for (const EastAsianBreakCase& c : cases) {
        const std::string text = c.text;
        const int length = Measure(text, c.fieldDots, 0).length;
        EXPECT_EQ(text.substr(0, static_cast<std::size_t>(length)), c.firstLine) << c.text;
    }
    Draw(Text("北京市海淀区中关村大街", 1.0f, 2.0f, 1.0f));
    EXPECT_EQ(sink.ops, (Ops{"S 100,108 北京市海淀", "S 100,158 区中关村大", "S 100,208 街"}));
}

} // namespace
