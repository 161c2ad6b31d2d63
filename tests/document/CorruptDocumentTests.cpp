// The document's own handling of files its readers refuse or keep in part.
#include "DocumentFixture.h"
#include "tests/formats/ByteImage.h"

namespace {

using CorruptInputTest = DocumentTest;

// Two records: "ab"/"X" then ""/"IDENT"; font list path "p.tfl".
ByteImage twoRecordForm() {
    // The header takes 26 bytes and the 5-byte path follows it, so the first record starts at 31.
    // A record is 30 fixed bytes, with the text length at +6 and the id length at +8, then text
    // and id without a gap: 31 + 30 + 3 puts the second at 64.
    ByteImage image;
    image.putText(0, "TSRAVer:1.00").put16(12, 2).put16(14, 5).put16(16, 300);
    image.putFloat(18, 8.5f).putFloat(22, 11.0f).putText(26, "p.tfl");
    image.put16(31 + 6, 2).put16(31 + 8, 1).putText(31 + 30, "abX");
    image.put16(64 + 6, 0).put16(64 + 8, 5).putText(64 + 30, "IDENT");
    return image;
}
constexpr std::size_t FORM_END = 99;

// The length must not exceed the size of the bytes, or the end iterator runs past the vector.
std::vector<std::uint8_t> prefix(const std::vector<std::uint8_t>& bytes, std::size_t length) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)};
}

TEST_F(CorruptInputTest, DocumentKeepsWholeRecordsOfACutFormAndReportsFailure) {
    // 97 bytes end inside "IDENT", so the second record is incomplete while the first is whole.
    writeBytes(file("cut.tsw"), prefix(twoRecordForm().bytes, FORM_END - 2));
    CDesignDoc doc;
    doc.addObject(KIND_TEXT, {}, "before", "B");
    doc.setModified(true);
    doc.setPathName("cut.tsw");
    EXPECT_FALSE(doc.readForm());
    ASSERT_EQ(doc.objectCount(), 1);
    EXPECT_EQ(doc.objectAt(0).m_text, "ab");
    EXPECT_EQ(doc.fontListPath(), "p.tfl");
    EXPECT_FALSE(doc.isModified());
}

TEST_F(CorruptInputTest, DocumentIsUntouchedByAFileItRefuses) {
    ByteImage wrongMagic = twoRecordForm();
    wrongMagic.putText(0, "TSRAVeR:");
    // An empty file, a header one byte short of 26, a magic with one letter in the wrong case, and
    // a path one byte short of its stated 5.
    const std::vector<std::uint8_t> refused[] = {
        {}, prefix(twoRecordForm().bytes, 25), wrongMagic.bytes, prefix(twoRecordForm().bytes, 30)};
    for (const std::vector<std::uint8_t>& bytes : refused) {
        writeBytes(file("bad.tsw"), bytes);
        CDesignDoc doc;
        doc.addObject(KIND_TEXT, {}, "mine", "M");
        doc.setFontListPath("mine.tfl");
        doc.setModified(true);
        doc.setPathName("bad.tsw");
        EXPECT_FALSE(doc.readForm()) << bytes.size();
        EXPECT_EQ(doc.objectCount(), 1);
        EXPECT_EQ(doc.fontListPath(), "mine.tfl");
        EXPECT_EQ(doc.resolution(), 300);
        EXPECT_TRUE(doc.isModified());
    }
}

TEST_F(CorruptInputTest, ShortSettingsFileKeepsTheBuiltInDefaults) {
    ByteImage shortBlock(50);
    // A non-zero value inside the short block would show up below if part of it were taken over.
    shortBlock.put16(20, 9);
    writeBytes(file("TESSA.INI"), shortBlock.bytes);
    CDesignDoc doc;
    ASSERT_TRUE(doc.onNewDocument());
    EXPECT_EQ(doc.defaults(), DesignSettings());
    EXPECT_EQ(doc.title(), "Untitled");
}

} // namespace
