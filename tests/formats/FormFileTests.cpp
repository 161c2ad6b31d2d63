// The form and font list layouts byte for byte, and the reasons their
// readers give under each policy.
#include "formats/FontListFile.h"
#include "formats/FormFile.h"
#include "tests/formats/ByteImage.h"

#include <gtest/gtest.h>

namespace {

using namespace formats;

// Compares the encoders' output with images built by hand, then decodes those images, whole and
// damaged, under different read policies. The sample record and the sample image describe the same
// one-object form and have to be changed together. The damaged variants are derived from that
// image, so their offsets depend on its layout. Refusals are checked through the error message,
// and tolerated faults through the damage kept beside the contents.
FormRecord sampleText() {
    FormRecord o;
    o.m_kind = KIND_TEXT;
    o.m_style = 250;
    // Two facts share this field: the image holds 0x11, and decoding gives back justification 1
    // and a data field.
    o.m_flags = 1 | TEXT_DATA_FIELD;
    o.m_weight = 2;
    o.m_repeats = 1;
    // The four bytes all differ, so a wrong byte order shows in the image.
    o.m_color = 0x00112233;
    o.m_repeatOffsetX = 100;
    // A negative offset shows that the field is signed: it is stored as FB FF and has to come back
    // as -5.
    o.m_repeatOffsetY = -5;
    o.m_rect = {10, 20, 300, 400};
    o.m_text = "Text";
    o.m_id = "ID1";
    return o;
}

ByteImage sampleFormImage() {
    ByteImage expected;
    // The 9 is the length of "fonts.tfl". The test sets only that path in its header, so the 300
    // and the two sizes after it are the header's defaults.
    expected.putText(0, "TSRAVer:1.00").put16(12, 1).put16(14, 9).put16(16, 300);
    expected.putFloat(18, 8.5f).putFloat(22, 11.0f).putText(26, "fonts.tfl");
    // The first record follows the 26 fixed header bytes and the nine of the path, at 35.
    const std::size_t r = 26 + 9;
    // The 4 and the 3 are the lengths of "Text" and "ID1"; the reader needs them to find where
    // each string ends.
    expected.put16(r + 0, KIND_TEXT).put16(r + 2, 250).put16(r + 4, 0x11).put16(r + 6, 4).put16(r + 8, 3);
    expected.put16(r + 10, 2).put16(r + 12, 1).put32(r + 14, 0x00112233).put16(r + 18, 100).put16(r + 20, -5);
    expected.put16(r + 22, 10).put16(r + 24, 20).put16(r + 26, 300).put16(r + 28, 400);
    // The strings follow the 30 fixed bytes without terminators, so the image ends at 35 + 30 + 4
    // + 3 = 72.
    expected.putText(r + 30, "Text").putText(r + 34, "ID1");
    return expected;
}

TEST(FormFileLayout, EveryOffsetOfHeaderAndRecordAndBack) {
    FormFileHeader header;
    header.fontListPath = "fonts.tfl";
    FormRecord record = sampleText();
    FormRecord* records[] = {&record};
    EXPECT_EQ(EncodeFormFile(header, records), sampleFormImage().bytes);
    // The lengths are stored into the record as it is written.
    EXPECT_EQ(record.m_textLength, 4);
    // The sample never sets this length, so the value can only come from the encoder.
    EXPECT_EQ(record.m_idLength, 3);

    const Decoded<FormFileContents> read =
        DecodeFormFile(sampleFormImage().bytes, "f.tsw", ReadPolicy::Whole());
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(read->declaredRecords, 1);
    ASSERT_EQ(read->records.size(), 1u);
    EXPECT_EQ(read->records[0].m_rect, record.m_rect);
    EXPECT_EQ(read->records[0].m_text, "Text");
    EXPECT_TRUE(read->records[0].isDataField());
    EXPECT_EQ(read->records[0].justification(), 1);
    EXPECT_EQ(DataFieldsOf(read->records).size(), 1u);
}

TEST(FormFileLayout, ReasonsNameTheFileTheRecordAndTheFault) {
    const std::vector<std::uint8_t> good = sampleFormImage().bytes;
    ByteImage unsigned_ = sampleFormImage();
    // Overwrites only the eight characters of "TSRAVer:"; the version and the rest of the form
    // stay valid.
    unsigned_.putText(0, "XXXXXXXX");
    ByteImage negative = sampleFormImage();
    // The text length of the only record, which starts at 35.
    negative.put16(35 + 6, -1);
    std::vector<std::uint8_t> longer = good;
    // One byte more than the declared record needs: the Whole policy refuses it, the Designer
    // policy ignores it.
    longer.push_back(0);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        ReadPolicy policy;
        // Counted from 1; 0 stands for a fault outside the records.
        int record;
        std::string fault; // empty: read, with the damage (if any) in contents.damage
        std::string damage;
    };
    // The same bytes recur under different policies. Cutting two bytes leaves 70 of 72 and ends
    // inside the I.D.: the Designer policy reports damage and keeps what came before, while Whole
    // refuses the file.
    const Case cases[] = {
        {"short header",
         {good.begin(), good.begin() + 20},
         ReadPolicy::Designer(),
         0,
         "f.tsw: truncated: a form file's header takes 26 bytes, the file has 20",
         ""},
        {"no signature", unsigned_.bytes, ReadPolicy::Designer(), 0,
         "f.tsw: not a form file (no \"TSRAVer:\" signature)", ""},
        {"the engine skips the signature", unsigned_.bytes, ReadPolicy::Engine(), 0, "", ""},
        {"path cut",
         {good.begin(), good.begin() + 30},
         ReadPolicy::Designer(),
         0,
         "f.tsw: truncated or damaged: the font list path runs past the end of the file",
         ""},
        {"record cut, kept before",
         {good.begin(), good.end() - 2},
         ReadPolicy::Designer(),
         1,
         "",
         "f.tsw: truncated or damaged: the file ends inside object record 1 of 1"},
        {"record cut, refused",
         {good.begin(), good.end() - 2},
         ReadPolicy::Whole(),
         1,
         "f.tsw: truncated or damaged: the file ends inside object record 1 of 1",
         ""},
        {"negative length", negative.bytes, ReadPolicy::Engine(), 1, "",
         "f.tsw: damaged: object record 1 of 1 has a negative string length"},
        {"trailing byte ignored", longer, ReadPolicy::Designer(), 0, "", ""},
        {"trailing byte refused", longer, ReadPolicy::Whole(), 0,
         "f.tsw: damaged: 1 bytes follow the last of its 1 object records", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded<FormFileContents> read = DecodeFormFile(c.bytes, "f.tsw", c.policy);
        if (!c.fault.empty()) {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error().message(), c.fault);
            EXPECT_EQ(read.error().record, c.record);
            continue;
        }
        ASSERT_TRUE(read) << read.error().message();
        // No damage compares as an empty string, so a case with both texts empty demands a clean
        // read.
        EXPECT_EQ(read->damage ? read->damage->message() : "", c.damage);
        if (read->damage) {
            EXPECT_EQ(read->damage->record, c.record);
        }
    }
}

TEST(FontListLayout, EveryOffsetOfAnEntryAndThePolicies) {
    CFontEntry entry;
    entry.m_faceName = "Courier New";
    entry.m_id = "Body";
    entry.m_weightCode = 3;
    entry.m_pointSize = 10.5f;
    entry.m_rotation = 90.0f;
    entry.m_italic = 1;
    entry.m_strikeOut = 1;
    // Writing one entry twice shows that the second starts right after the first one's strings.
    CFontEntry* entries[] = {&entry, &entry};
    ByteImage expected;
    expected.putText(0, "TSRAVer:1.00").put16(12, 2);
    // An entry takes 20 fixed bytes plus its 11 and 4 characters, so the second starts at 14 + 35
    // = 49.
    for (std::size_t at : {std::size_t{14}, std::size_t{49}}) {
        expected.put16(at, 11)
            .put16(at + 2, 4)
            .put16(at + 4, 3)
            .putFloat(at + 6, 10.5f)
            .putFloat(at + 10, 90.0f);
        // The flag between italic and strike-out stays 0, so a shift or swap with a neighbour
        // would show.
        expected.put16(at + 14, 1).put16(at + 16, 0).put16(at + 18, 1).putText(at + 20, "Courier New");
        expected.putText(at + 31, "Body");
    }
    ASSERT_EQ(EncodeFontListFile(NEW_FILE_SIGNATURE, entries), expected.bytes);

    // Loses the last character of the second I.D.; the first entry remains whole.
    const std::vector<std::uint8_t> cut(expected.bytes.begin(), expected.bytes.end() - 1);
    const ReadPolicy whole{ReadPolicy::DamagedRecord::RefuseFile, true, false};
    const Decoded<FontListContents> refused = DecodeFontListFile(cut, "f.tfl", &NEW_FILE_SIGNATURE, whole);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(),
              "f.tfl: truncated or damaged: the file ends inside its 2 font entries (entry 2)");
    // The same cut bytes under the Engine policy keep the first entry and record the damage.
    const Decoded<FontListContents> kept = DecodeFontListFile(cut, "f.tfl", nullptr, ReadPolicy::Engine());
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->entries.size(), 1u);
    // The stored weight code 3 is translated to 700.
    EXPECT_EQ(kept->entries[0].fontWeight(), 700);
    EXPECT_TRUE(kept->damage);

    FileSignature other = NEW_FILE_SIGNATURE;
    // Index 11 is the last character of the signature, which turns 1.00 into 1.01. The prefix
    // still matches, so the refusal shows that the version is compared too.
    other[11] = '1';
    const Decoded<FontListContents> version = DecodeFontListFile(expected.bytes, "f.tfl", &other, whole);
    ASSERT_FALSE(version);
    EXPECT_EQ(version.error().message(),
              "f.tfl: not a font list of version 1.01 (its signature is \"TSRAVer:1.00\")");
}

} // namespace
