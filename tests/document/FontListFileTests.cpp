/*
 * Pins the font list file down to the byte and checks what CDesignDoc does with lists it can and
 * cannot use. A list is a 14-byte header, made of a 12-character signature and a 16-bit count,
 * followed by entries of 20 fixed bytes and two strings without terminators. Images built by hand
 * with ByteImage are compared with what the document writes, or put on disk for it to read. The
 * start-up tests go through onNewDocument, which works on default.tfl in the current directory.
 */
#include "DocumentFixture.h"
#include "tests/formats/ByteImage.h"

namespace {

using FontListFileTest = DocumentTest;

// Within an entry the face name length is at +0, the id length at +2, the weight code at +4, the
// point size at +6, the rotation at +10, the italic, underline and strike-out flags at +14, +16
// and +18, and the strings from +20. This entry starts at 14, so the face name is at 34, the id at
// 34 + 5 = 39, and the image ends at 51.
ByteImage defaultEntryImage() {
    ByteImage image;
    image.putText(0, "TSRAVer:1.00").put16(12, 1);
    image.put16(14, 5).put16(16, 12).put16(18, 50).putFloat(20, 12.0f).putFloat(24, 0.0f);
    image.put16(28, 0).put16(30, 0).put16(32, 0).putText(34, "Arial").putText(39, "Default Font");
    return image;
}

TEST_F(FontListFileTest, WritesEveryOffsetOfAnEntry) {
    CDesignDoc doc;
    doc.setFontListPath("list.tfl");
    CFontEntry& entry = doc.addDefaultFont();
    entry.m_faceName = "Courier New";
    entry.m_id = "Body";
    entry.m_weightCode = 3;
    entry.m_pointSize = 10.5f;
    entry.m_rotation = 90.0f;
    entry.m_italic = 1;
    entry.m_strikeOut = 1;
    ASSERT_TRUE(doc.writeFontList());

    ByteImage expected;
    expected.putText(0, "TSRAVer:1.00").put16(12, 1);
    expected.put16(14, 11).put16(16, 4).put16(18, 3).putFloat(20, 10.5f).putFloat(24, 90.0f);
    // Underline stays 0 between two flags set to 1, so a flag written one place off shows up. The
    // id follows the face name directly, at 34 + 11 = 45.
    expected.put16(28, 1).put16(30, 0).put16(32, 1).putText(34, "Courier New").putText(45, "Body");
    EXPECT_EQ(readBytes(file("list.tfl")), expected.bytes);

    CDesignDoc back;
    back.setFontListPath("list.tfl");
    ASSERT_TRUE(back.readFontList());
    ASSERT_EQ(back.fontCount(), 1);
    const CFontEntry& read = back.fontAt(0);
    EXPECT_EQ(read.m_faceName, "Courier New");
    EXPECT_EQ(read.m_id, "Body");
    EXPECT_EQ(read.fontWeight(), 700);
    EXPECT_FLOAT_EQ(read.m_pointSize, 10.5f);
    EXPECT_FLOAT_EQ(read.m_rotation, 90.0f);
    EXPECT_EQ(read.m_italic, 1);
    EXPECT_EQ(read.m_underline, 0);
    EXPECT_EQ(read.m_strikeOut, 1);
}

TEST_F(FontListFileTest, EmptyStringsReadBackAsTheBuiltInDefault) {
    ByteImage image;
    image.putText(0, "TSRAVer:1.00").put16(12, 2);
    image.put16(14, 0).put16(16, 0).put16(18, 1).putFloat(20, 8.0f).putFloat(24, 0.0f);
    // The first entry has no string bytes, so this one begins at 14 + 20 = 34 and its face name at
    // 54.
    image.put16(34, 5).put16(36, 0).put16(38, 2).putFloat(40, 9.0f).putFloat(44, 180.0f).putText(54, "Arial");
    writeBytes(file("blank.tfl"), image.bytes);

    CDesignDoc doc;
    doc.setFontListPath("blank.tfl");
    ASSERT_TRUE(doc.readFontList());
    ASSERT_EQ(doc.fontCount(), 2);
    EXPECT_EQ(doc.fontAt(0).m_faceName, "Arial");
    EXPECT_EQ(doc.fontAt(0).m_id, "Default Font");
    EXPECT_FLOAT_EQ(doc.fontAt(0).m_pointSize, 8.0f);
    EXPECT_EQ(doc.fontAt(1).m_id, "Default Font");
    EXPECT_FLOAT_EQ(doc.fontAt(1).m_rotation, 180.0f);

    // Written back, an empty I.D. is stored with no bytes.
    CDesignDoc writer;
    writer.setFontListPath("written.tfl");
    writer.addDefaultFont().m_id.clear();
    ASSERT_TRUE(writer.writeFontList());
    const std::vector<std::uint8_t> bytes = readBytes(file("written.tfl"));
    // Filling in the default id on writing would add 12 bytes to these 39.
    ASSERT_EQ(bytes.size(), 14u + 20u + 5u);
    EXPECT_EQ(bytes[16], 0);
}

TEST_F(FontListFileTest, AnotherVersionIsRefusedAndTheListStays) {
    ByteImage image = defaultEntryImage();
    // Changes only the last four characters of the signature, so the version alone causes the
    // refusal.
    image.putText(8, "1.01");
    writeBytes(file("other.tfl"), image.bytes);

    CDesignDoc doc;
    doc.addDefaultFont().m_id = "Mine";
    doc.setFontListPath("other.tfl");
    EXPECT_FALSE(doc.readFontList());
    ASSERT_EQ(doc.fontCount(), 1);
    EXPECT_EQ(doc.fontAt(0).m_id, "Mine");
    EXPECT_FALSE(doc.isFontListLoaded());
}

TEST_F(FontListFileTest, StartUpCreatesDefaultListWhenMissingOrUnreadable) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> existing; // empty: no file
    };
    ByteImage otherSignature = defaultEntryImage();
    otherSignature.putText(0, "XXXXXXXX");
    for (const Case& c : {Case{"missing", {}}, Case{"other signature", otherSignature.bytes}}) {
        SCOPED_TRACE(c.name);
        // The case before this one leaves a default.tfl behind.
        std::filesystem::remove(file("default.tfl"));
        if (!c.existing.empty())
            writeBytes(file("default.tfl"), c.existing);
        CDesignDoc doc;
        ASSERT_TRUE(doc.onNewDocument());
        EXPECT_EQ(readBytes(file("default.tfl")), defaultEntryImage().bytes);
        ASSERT_EQ(doc.fontCount(), 1);
        EXPECT_EQ(doc.fontAt(0).m_id, "Default Font");
        EXPECT_TRUE(doc.isFontListLoaded());
        EXPECT_EQ(doc.fontListPath(), "default.tfl");
    }
}

TEST_F(FontListFileTest, StartUpReadsAGoodDefaultListWithoutRewritingIt) {
    ByteImage two = defaultEntryImage();
    two.put16(12, 2);
    // The first entry ends at 51, so this one has its strings at 71 and 76 and the file is 80
    // bytes long. A list recreated at start-up would have 51.
    two.put16(51, 5).put16(53, 4).put16(55, 3).putFloat(57, 14.0f).putText(71, "Arial").putText(76, "Bold");
    writeBytes(file("default.tfl"), two.bytes);
    CDesignDoc doc;
    ASSERT_TRUE(doc.onNewDocument());
    ASSERT_EQ(doc.fontCount(), 2);
    EXPECT_EQ(doc.fontAt(1).m_id, "Bold");
    EXPECT_EQ(readBytes(file("default.tfl")), two.bytes);
}

} // namespace
