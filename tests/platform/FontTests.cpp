// Fonts: LOGFONT to Qt, widths of the metric-compatible faces, the family
// list, and the code page 1252 text they are measured for.
#include "platform/gdi/Ansi.h"
#include "platform/gdi/FontMapper.h"
#include "platform/gdi/PainterDevice.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

// Checks how a logical font turns into a Qt font and into pixel measurements, then how code page
// 1252 text converts to and from Unicode. The font tests build their request here and hand the
// height over a second time, as the pixel height to measure at. They expect exact widths and
// Liberation family names, so they depend on the fonts that are installed.
LogFont face(const char* name, int height, int weight = FW_NORMAL) {
    LogFont font;
    font.faceName = name;
    font.height = height;
    font.weight = weight;
    return font;
}

TEST(FontWidths, ArialAtAnEmOf100PixelsHasItsPublishedWidths) {
    // Advance widths in 1/2048 em of the face, scaled to 100 pixels and rounded.
    const FontMetrics metrics(face("Arial", -100), -100);
    // 'A' advances 1366 units, and 1366 / 2048 * 100 = 66.7 gives 67.
    struct Case {
        char c;
        int width;
    } cases[] = {{' ', 28}, {'A', 67}, {'W', 94}, {'i', 22}, {'m', 83}, {'0', 56}, {'9', 56}, {'.', 28}};
    for (const Case& c : cases)
        EXPECT_EQ(metrics.charWidth(static_cast<unsigned char>(c.c)), c.width) << "'" << c.c << "'";
    // A plain sum of 272, so neither kerning between A and W nor fractions carried from one
    // character to the next may change a text's width.
    EXPECT_EQ(metrics.textWidth("AW m"), 67 + 94 + 28 + 83);
}

TEST(FontWidths, StableAcrossMeasurementsAndDevices) {
    const LogFont font = face("Arial", -40);
    const FontMetrics first(font, -40);
    QImage page(100, 100, QImage::Format_RGB32);
    PainterDevice dc(&page, 300, 300);
    SelectedObject selected(dc, CreateFontIndirect(font));
    // One slot for each code from 0 to 255, both ends included.
    std::vector<int> widths(256);
    ASSERT_TRUE(dc.GetCharWidth(0, 255, widths));
    for (int c = 0; c < 256; ++c)
        ASSERT_EQ(widths[c], first.charWidth(static_cast<unsigned char>(c))) << c;
    // A second object made from the same font must agree with the first, so widths may not depend
    // on what was measured before.
    EXPECT_EQ(FontMetrics(font, -40).textWidth("Stable widths"), first.textWidth("Stable widths"));
}

TEST(FontWidths, BoldIsWiderThanRegular) {
    const FontMetrics regular(face("Arial", -100), -100);
    const FontMetrics bold(face("Arial", -100, FW_BOLD), -100);
    EXPECT_GT(bold.charWidth('A'), regular.charWidth('A'));
}

TEST(FontHeights, NegativeAsksForTheEmPositiveForTheCell) {
    const FontMetrics em(face("Arial", -100), -100);
    const TextMetrics e = em.textMetrics();
    EXPECT_EQ(e.height, e.ascent + e.descent);
    // For a negative height the em is exactly 100, and the leading is what the cell has beyond it.
    EXPECT_EQ(e.internalLeading, e.height - 100);
    EXPECT_GT(e.internalLeading, 10); // Arial's cell is about 1.15 em

    const FontMetrics cell(face("Arial", 100), 100);
    // The em that gives a cell of 100 need not be a whole number of pixels, hence the tolerance of
    // one.
    EXPECT_NEAR(cell.textMetrics().height, 100, 1);
    // A cell of 100 leaves an em of about 100 / 1.15 = 87 pixels, so the letters come out narrower
    // than at an em of 100.
    EXPECT_LT(cell.charWidth('A'), em.charWidth('A'));
}

TEST(FontAbcWidths, BearingsAddUpToTheAdvance) {
    const FontMetrics metrics(face("Arial", -100), -100);
    ASSERT_TRUE(metrics.hasAbcWidths());
    for (int c = 32; c < 256; ++c) {
        const AbcWidth abc = metrics.abcWidth(static_cast<unsigned char>(c));
        // The middle width is unsigned. Without the cast a negative bearing would be converted to
        // a huge unsigned number in the sum.
        ASSERT_EQ(abc.a + static_cast<int>(abc.b) + abc.c, metrics.charWidth(static_cast<unsigned char>(c)))
            << c;
    }
    EXPECT_LT(metrics.abcWidth('j').a, 0) << "the hook of j reaches left of its cell";
    EXPECT_GT(metrics.abcWidth('H').a, 0);
    EXPECT_GT(metrics.abcWidth('H').b, 50u);
    // A space has no ink, so its whole advance lies in the bearings.
    EXPECT_EQ(metrics.abcWidth(' ').b, 0u);
}

TEST(FontMapping, LogFontAttributesReachTheQtFont) {
    LogFont font = face("Times New Roman", -50, 900);
    font.italic = 1;
    font.underline = 1;
    font.strikeOut = 1;
    const QFont q = ToQFont(font, -50);
    // The sign only selects em or cell, and Qt gets the size as a positive number.
    EXPECT_EQ(q.pixelSize(), 50);
    EXPECT_EQ(q.weight(), QFont::Black);
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_TRUE(q.strikeOut());
    EXPECT_EQ(q.hintingPreference(), QFont::PreferNoHinting);
    // QFontInfo reports the face that was really matched, while QFont would just repeat the
    // requested name.
    EXPECT_EQ(QFontInfo(q).family(), "Liberation Serif");
}

TEST(FontMapping, MetricAliasesResolveToTheLiberationFaces) {
    EXPECT_EQ(QFontInfo(ToQFont(face("Arial", -20), -20)).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(ToQFont(face("Courier New", -20), -20)).family(), "Liberation Mono");
}

TEST(FontFamilies, ListHasTheAliasesAndFaceLookupIgnoresCase) {
    const auto families = InstalledFontFamilies();
    for (const char* name : {"Arial", "Times New Roman", "Courier New", "Liberation Sans"})
        EXPECT_NE(std::find(families.begin(), families.end(), name), families.end()) << name;
    EXPECT_TRUE(FontFaceExists("arial"));
    EXPECT_TRUE(FontFaceExists("COURIER NEW"));
    EXPECT_FALSE(FontFaceExists("No Such Face"));
    EXPECT_FALSE(FontFaceExists(""));
    // Each family once, by the name a form stores: no foundry tags, nothing
    // the font list's code page cannot hold.
    for (std::size_t i = 0; i < families.size(); ++i) {
        // Qt writes a family that several foundries supply as "Name [Foundry]", so this catches a
        // tag left in place.
        EXPECT_EQ(families[i].find(" ["), std::string::npos) << families[i];
        // A question mark is what the conversion to code page 1252 puts in place of a character it
        // cannot hold.
        EXPECT_EQ(families[i].find('?'), std::string::npos) << families[i];
        // Only neighbours are compared, ignoring case, so this finds duplicates that stand next to
        // each other.
        if (i > 0)
            EXPECT_NE(QString::fromStdString(families[i - 1])
                          .compare(QString::fromStdString(families[i]), Qt::CaseInsensitive),
                      0)
                << families[i];
    }
}

TEST(AnsiText, CodePage1252RoundTripsEveryByte) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    // The undefined codes such as 0x81 must survive as well, which works because they map to the
    // character of the same number and back.
    EXPECT_EQ(QStringToAnsi(AnsiToQString(all)), all);
}

TEST(AnsiText, HighRangeAndUnmappableCharacters) {
    EXPECT_EQ(AnsiToQChar(0x80), QChar(0x20AC)); // euro
    EXPECT_EQ(AnsiToQChar(0x93), QChar(0x201C)); // left double quotation mark
    EXPECT_EQ(AnsiToQChar(0x81), QChar(0x0081)); // undefined: kept as is
    EXPECT_EQ(AnsiToQChar(0xE9), QChar(0x00E9));
    EXPECT_EQ(QStringToAnsi(QString::fromUtf8("\xe2\x82\xac \xc3\xa9")), "\x80 \xE9");
    EXPECT_EQ(QStringToAnsi(QString(QChar(0x4E2D))), "?");
    // Byte 0x80 is the euro sign, so passing U+0080 through as that byte would change its meaning.
    EXPECT_EQ(QStringToAnsi(QString(QChar(0x0080))), "?") << "U+0080 has no place in the code page";
}

} // namespace
