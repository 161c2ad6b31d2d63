#include "ByteImage.h"
#include "DocumentFixture.h"
#include "designer/document/CodeOptionsFile.h"
#include "designer/document/SettingsFile.h"

namespace {

using SettingsFileTest = DocumentTest;

// Distinct values in every field, reserved ones included, so a field written
// at the wrong offset shows.
DesignSettings distinctSettings() {
    DesignSettings s;
    s.m_reserved0 = 301;
    s.m_textIndent = 2;
    s.m_lineStyle = 3;
    s.m_rectangleStyle = 4;
    s.m_textFlags = 5;
    s.m_lineFlags = 6;
    s.m_rectangleFlags = 7;
    s.m_reserved16 = 51;
    s.m_currentFont = 9;
    s.m_lineWeight = 10;
    s.m_lineWeightCopy = 11;
    s.m_reserved24 = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
    s.m_reserved30 = 101;
    s.m_repeats = {12, 13, 14, 15};
    s.m_repeatOffsetX = {16, 18, 20, 22};
    s.m_repeatOffsetY = {17, 19, -21, 23};
    s.m_colors = {0x00010203, 0x00040506, 0x00070809};
    s.m_reserved68 = {1.5f, 2.5f, 3.5f};
    s.m_textWidth = 4.5f;
    s.m_reserved84 = {5.5f, 6.5f, 7.5f, 8.5f};
    s.m_drawFieldOutline = 0;
    s.m_shadeFieldArea = 24;
    s.m_textDisplayOption = FIELD_SHOW_NUMBER;
    return s;
}

ByteImage distinctSettingsImage(const std::string& path) {
    ByteImage i;
    i.put16(0, 301).put16(2, static_cast<int>(path.size())).put16(4, 2).put16(6, 3).put16(8, 4);
    i.put16(10, 5).put16(12, 6).put16(14, 7).put16(16, 51).put16(18, 9).put16(20, 10).put16(22, 11);
    i.putText(24, "\xA1\xA2\xA3\xA4\xA5\xA6").put16(30, 101);
    i.put16(32, 12).put16(34, 13).put16(36, 14).put16(38, 15);
    i.put16(40, 16).put16(42, 17).put16(44, 18).put16(46, 19).put16(48, 20).put16(50, -21);
    i.put16(52, 22).put16(54, 23);
    i.put32(56, 0x00010203).put32(60, 0x00040506).put32(64, 0x00070809);
    i.putFloat(68, 1.5f).putFloat(72, 2.5f).putFloat(76, 3.5f).putFloat(80, 4.5f);
    i.putFloat(84, 5.5f).putFloat(88, 6.5f).putFloat(92, 7.5f).putFloat(96, 8.5f);
    i.put16(100, 0).put16(102, 24).put16(104, FIELD_SHOW_NUMBER).putText(106, path);
    return i;
}

TEST(SettingsFileLayout, EveryFieldAtItsOffsetAndBack) {
    const std::string path = "/forms/invoice.tsw";
    const ByteImage image = distinctSettingsImage(path);
    EXPECT_EQ(EncodeSettingsFile(distinctSettings(), path), image.bytes);

    std::istringstream in = streamOf(image.bytes);
    const std::optional<SettingsFileContents> read = DecodeSettingsFile(in);
    ASSERT_TRUE(read);
    DesignSettings expected = distinctSettings();
    expected.m_pathLength = static_cast<std::int16_t>(path.size());
    EXPECT_EQ(read->settings, expected);
    EXPECT_EQ(read->lastFormPath, path);
}

TEST(SettingsFileLayout, InitialBlockHasTheBuiltInValues) {
    ByteImage initial(106);
    initial.put16(0, 300).put16(8, 8).put16(16, 50).put16(20, 1).put16(22, 1).put16(30, 100);
    initial.putFloat(68, 8.5f).putFloat(72, 11.0f).putFloat(80, 1.0f);
    initial.putFloat(88, 6.0f).putFloat(92, 0.5f).putFloat(96, 2.0f).put16(100, 1).put16(102, 1);
    EXPECT_EQ(EncodeSettingsFile(DesignSettings(), ""), initial.bytes);
}

TEST_F(SettingsFileTest, ShutDownWritesCurrentFontZeroAndThePath) {
    CDesignDoc doc;
    doc.defaults() = distinctSettings();
    doc.setPathName("/forms/invoice.tsw");
    doc.addDefaultFont();
    doc.addObject(KIND_TEXT, {}, "x", "y");
    doc.shutDown();
    ByteImage expected = distinctSettingsImage("/forms/invoice.tsw");
    expected.put16(18, 0);
    EXPECT_EQ(readBytes(file("TESSA.INI")), expected.bytes);
    EXPECT_EQ(doc.fontCount(), 0);
    EXPECT_EQ(doc.objectCount(), 0);
}

TEST_F(SettingsFileTest, StartUpTakesTheBlockAndReservedFieldsSurvive) {
    writeBytes(file("TESSA.INI"), distinctSettingsImage("").bytes);
    CDesignDoc doc;
    ASSERT_TRUE(doc.onNewDocument());
    EXPECT_EQ(doc.defaults().m_lineWeight, 10);
    EXPECT_EQ(doc.defaults().m_textDisplayOption, FIELD_SHOW_NUMBER);
    EXPECT_EQ(doc.title(), "Untitled");
    doc.shutDown();
    ByteImage expected = distinctSettingsImage("");
    expected.put16(18, 0);
    EXPECT_EQ(readBytes(file("TESSA.INI")), expected.bytes);
}

TEST(CodeOptionsLayout, DefaultRecordBytes) {
    const std::array<std::uint8_t, 16> expected = {0x36, 0, 5, 0, 10, 0, 0x2C, 1, 1, 0, 1, 0, 1, 0, 0, 0};
    EXPECT_EQ(CodeOptions().toBytes(), expected);
}

TEST_F(SettingsFileTest, CodeOptionsFileRoundTripAndShortFile) {
    CodeOptions options;
    options.m_optionBits = CODE_VISUAL_BASIC | CODE_VBX_INTERFACE | CODE_LINE_WEIGHT_INCHES;
    options.m_tab1 = 3;
    options.m_selectedObjects = 1;
    ASSERT_TRUE(WriteCodeOptionsFile(options));
    EXPECT_EQ(readBytes(file("codeopts.ini")).size(), 16u);
    CodeOptions back;
    ASSERT_TRUE(ReadCodeOptionsFile(back));
    EXPECT_EQ(back, options);

    // Three bytes replace word 0 and the low byte of word 1 only.
    writeBytes(file("codeopts.ini"), {0x41, 0x00, 0x07});
    CodeOptions partial;
    partial.m_tab1 = 0x0105;
    ASSERT_TRUE(ReadCodeOptionsFile(partial));
    EXPECT_EQ(partial.m_optionBits, 0x0041);
    EXPECT_EQ(partial.m_tab1, 0x0107);
    EXPECT_EQ(partial.m_tab2, 10);

    std::filesystem::remove(file("codeopts.ini"));
    CodeOptions untouched;
    EXPECT_FALSE(ReadCodeOptionsFile(untouched));
    EXPECT_EQ(untouched, CodeOptions());
}

} // namespace
