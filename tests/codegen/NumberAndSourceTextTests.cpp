#include "designer/codegen/NumberText.h"
#include "designer/codegen/Placeholders.h"
#include "designer/codegen/SourceText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace codegen;

namespace {

struct NumberCase {
    double value;
    int decimals;
    const char* expected;
};

TEST(NumberText, WritesFixedDecimalsRoundedHalfAwayFromZero) {
    // The quotients are form units divided by 300: 2 / 300 is 0.00666..., which four decimals
    // round to 0.0067. The halves are values that binary stores exactly, so they test the rounding
    // rule and not a representation error: 0.0625 is 62.5 thousandths and becomes 0.063.
    const NumberCase cases[] = {
        {-75.0 / 300.0, 3, "-0.250"},
        {0.5, 3, "0.500"},
        {8.5, 3, "8.500"},
        {300.0, 3, "300.000"},
        {255.0, 0, "255"},
        {-2.0, 0, "-2"},
        {2.0 / 300.0, 4, "0.0067"},
        {12.0, 2, "12.00"},
        // Exact halves go away from zero, in both directions.
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.0625, 3, "0.063"},
        {-0.0625, 3, "-0.063"},
        // Carry into a new leading digit.
        {9.9996, 3, "10.000"},
        {-0.9999, 2, "-1.00"},
        // Nothing below the last decimal makes a "-0".
        {-0.0001, 3, "0.000"},
        {-0.0, 0, "0"},
        // Large values keep every digit, with no exponent.
        {1e20, 0, "100000000000000000000"},
        {123456789.0, 3, "123456789.000"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(NumberText(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
    }
}

// The number of decimals still applies, so the result remains a valid number in the generated
// source where "nan" or "inf" would not be.
TEST(NumberText, NonFiniteValuesAreWrittenAsZero) {
    EXPECT_EQ(NumberText(std::numeric_limits<double>::quiet_NaN(), 3), "0.000");
    EXPECT_EQ(NumberText(std::numeric_limits<double>::infinity(), 0), "0");
    EXPECT_EQ(NumberText(-std::numeric_limits<double>::infinity(), 2), "0.00");
}

TEST(Quote, EscapesSoThatTheLiteralHoldsTheText) {
    struct Case {
        const char* text;
        SourceLanguage style;
        const char* expected;
    };
    const Case cases[] = {
        {"Page Title", SourceLanguage::VisualCpp, "\"Page Title\""},
        {"", SourceLanguage::VisualBasic, "\"\""},
        {"say \"hi\"", SourceLanguage::VisualBasic, "\"say \"\"hi\"\"\""},
        {"say \"hi\"", SourceLanguage::VisualCpp, "\"say \\\"hi\\\"\""},
        {"C:\\forms\\logo.bmp", SourceLanguage::VisualBasic, "\"C:\\forms\\logo.bmp\""},
        {"C:\\forms\\logo.bmp", SourceLanguage::VisualCpp, "\"C:\\\\forms\\\\logo.bmp\""},
        {"ends in \\", SourceLanguage::VisualCpp, "\"ends in \\\\\""},
        // Line breaks and other control characters: an octal escape that a
        // digit after it cannot lengthen, or Chr$() joined on; the tab stays.
        {"A\r\n1", SourceLanguage::VisualCpp, "\"A\\015\\0121\""},
        {"\x1d"
         "01\t",
         SourceLanguage::VisualCpp, "\"\\03501\t\""},
        {"A\r\nB", SourceLanguage::VisualBasic, "\"A\" & Chr$(13) & Chr$(10) & \"B\""},
        {"\r\"\n", SourceLanguage::VisualBasic, "Chr$(13) & \"\"\"\" & Chr$(10)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Quote(c.text, c.style), c.expected) << c.text;
    }
}

TEST(SingleLineText, RunsLinesTogetherAndKeepsTheFirst150Characters) {
    EXPECT_EQ(SingleLineText("Line one\r\nLine two"), "Line oneLine two");
    EXPECT_EQ(SingleLineText("unix\nand\rmac"), "unixandmac");
    const std::string longText(200, 'x');
    // Character 150 here is the carriage return. The cut keeps it and drops the rest, then the
    // line break is removed, which leaves 149 characters and none of the b's.
    EXPECT_EQ(SingleLineText(longText).size(), 150u);
    // The cut counts the characters of the text as stored, line breaks included.
    EXPECT_EQ(SingleLineText(std::string(149, 'a') + "\r\nbbb"), std::string(149, 'a'));
}

TEST(ColorText, WritesTheThreeBytesRedFirst) {
    EXPECT_EQ(ColorText(gdi::RGB(255, 0, 0)), "RGB(255, 0, 0)");
    // A COLORREF keeps red in its lowest byte: 0x56 is 86, 0x34 is 52 and 0x12 is 18. The highest
    // byte is not part of the colour, as the next case shows.
    EXPECT_EQ(ColorText(0x00123456), "RGB(86, 52, 18)");
    EXPECT_EQ(ColorText(0xFF000000), "RGB(0, 0, 0)");
}

TEST(SubstitutePlaceholders, ReplacesEachNameUpToItsCommaOrBracket) {
    // Knows two names and answers the others with an empty string, which stands for a property the
    // object lacks.
    const auto valueOf = [](std::string_view name) -> std::string {
        if (name == "XPos") {
            return "1.000f";
        }
        if (name == "Y2") {
            return "2.000f";
        }
        return "";
    };
    EXPECT_EQ(SubstitutePlaceholders("rvDrawLine(?XPos, ?Y2);", valueOf), "rvDrawLine(1.000f, 2.000f);");
    // A name the object has no value for leaves nothing behind.
    EXPECT_EQ(SubstitutePlaceholders("f(?Other, ?XPos)", valueOf), "f(, 1.000f)");
    // A name with neither end is copied with the rest of the template.
    EXPECT_EQ(SubstitutePlaceholders("f(?XPos, ?Open", valueOf), "f(1.000f, ?Open");
    EXPECT_EQ(SubstitutePlaceholders("no names here", valueOf), "no names here");
    EXPECT_EQ(SubstitutePlaceholders("", valueOf), "");
}

} // namespace
