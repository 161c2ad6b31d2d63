/*
 * Checks the settings block in TESSA.INI byte for byte, both as shutDown writes it from a
 * document's defaults and as onNewDocument reads it back into them.
 */
#include "DocumentFixture.h"
#include "tests/formats/ByteImage.h"
#include "tests/formats/SettingsImage.h"

namespace {

using formatstest::distinctSettings;
using formatstest::distinctSettingsImage;

using SettingsFileTest = DocumentTest;

TEST_F(SettingsFileTest, ShutDownWritesCurrentFontZeroAndThePath) {
    CDesignDoc doc;
    doc.defaults() = distinctSettings();
    doc.setPathName("/forms/invoice.tsw");
    doc.addDefaultFont();
    doc.addObject(KIND_TEXT, {}, "x", "y");
    doc.shutDown();
    ByteImage expected = distinctSettingsImage("/forms/invoice.tsw");
    // The 16 bits at offset 18 are the one place where the saved block differs from the image:
    // shutDown stores 0 there.
    expected.put16(18, 0);
    EXPECT_EQ(readBytes(file("TESSA.INI")), expected.bytes);
    EXPECT_EQ(doc.fontCount(), 0);
    EXPECT_EQ(doc.objectCount(), 0);
}

TEST_F(SettingsFileTest, StartUpTakesTheBlockAndReservedFieldsSurvive) {
    // The file has to be there before onNewDocument, which takes the defaults from it.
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

} // namespace
