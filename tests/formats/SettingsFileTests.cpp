// The byte layouts of the settings file and the code options file.
#include "formats/CodeOptionsFile.h"
#include "formats/SettingsFile.h"
#include "tests/formats/ByteImage.h"
#include "tests/formats/SettingsImage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace formats;
using formatstest::distinctSettings;
using formatstest::distinctSettingsImage;

// Encodes settings with known values, compares the result with an image written by hand, and
// decodes the same image back into the values. The settings tests work on bytes in memory, while
// the code options test goes through a file in a scratch directory: first at full length, then
// three bytes long, then removed.
TEST(SettingsFileLayout, EveryFieldAtItsOffsetAndBack) {
    const std::string path = "/forms/invoice.tsw";
    const ByteImage image = distinctSettingsImage(path);
    EXPECT_EQ(EncodeSettingsFile(distinctSettings(), path), image.bytes);

    const Decoded<SettingsFileContents> read = DecodeSettingsFile(image.bytes);
    ASSERT_TRUE(read);
    DesignSettings expected = distinctSettings();
    // The length comes from the path given to the encoder, not from the settings, so the expected
    // value is filled in here: 18 for this path.
    expected.m_pathLength = static_cast<std::int16_t>(path.size());
    EXPECT_EQ(read->settings, expected);
    EXPECT_EQ(read->lastFormPath, path);
}

TEST(SettingsFileLayout, InitialBlockHasTheBuiltInValues) {
    // The path text starts at offset 106, so an empty path leaves just the fixed block.
    ByteImage initial(106);
    initial.put16(0, 300).put16(8, 8).put16(16, 50).put16(20, 1).put16(22, 1).put16(30, 100);
    initial.putFloat(68, 8.5f).putFloat(72, 11.0f).putFloat(80, 1.0f);
    initial.putFloat(88, 6.0f).putFloat(92, 0.5f).putFloat(96, 2.0f).put16(100, 1).put16(102, 1);
    EXPECT_EQ(EncodeSettingsFile(DesignSettings(), ""), initial.bytes);
}

TEST(CodeOptionsLayout, DefaultRecordBytes) {
    // Words are stored low byte first: 0x2C, 1 is 0x012C, or 300.
    const std::array<std::uint8_t, 16> expected = {0x36, 0, 5, 0, 10, 0, 0x2C, 1, 1, 0, 1, 0, 1, 0, 0, 0};
    EXPECT_EQ(CodeOptions().toBytes(), expected);
}

TEST(CodeOptionsFile, RoundTripShortFileAndMissingFile) {
    testsupport::ScratchDir dir;
    const std::string path = (dir / "codeopts.ini").string();
    CodeOptions options;
    options.m_optionBits = CODE_VISUAL_BASIC | CODE_VBX_INTERFACE | CODE_LINE_WEIGHT_INCHES;
    options.m_tab1 = 3;
    options.m_selectedObjects = 1;
    ASSERT_TRUE(WriteCodeOptionsFile(options, path));
    EXPECT_EQ(readBytes(path).size(), 16u);
    CodeOptions back;
    ASSERT_TRUE(ReadCodeOptionsFile(back, path));
    EXPECT_EQ(back, options);

    // Three bytes replace word 0 and the low byte of word 1 only.
    writeBytes(path, {0x41, 0x00, 0x07});
    CodeOptions partial;
    // A non-zero high byte tells a patched low byte from a replaced word: 0x0105 becomes 0x0107,
    // where padding with zeros would give 0x0007.
    partial.m_tab1 = 0x0105;
    ASSERT_TRUE(ReadCodeOptionsFile(partial, path));
    EXPECT_EQ(partial.m_optionBits, 0x0041);
    EXPECT_EQ(partial.m_tab1, 0x0107);
    EXPECT_EQ(partial.m_tab2, 10);

    std::filesystem::remove(path);
    CodeOptions untouched;
    EXPECT_FALSE(ReadCodeOptionsFile(untouched, path));
    EXPECT_EQ(untouched, CodeOptions());
}

} // namespace
