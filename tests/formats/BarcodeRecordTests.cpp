// Barcode objects in form files: their records byte for byte, every
// symbology kept as written, numbered among the data fields, and the one rule
// that gives the engine's options for their flags.
#include "engine/include/rvdll.h"
#include "formats/BarcodeSymbology.h"
#include "formats/FormFile.h"
#include "tests/formats/ByteImage.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace formats;

// A text data field, then one barcode of every symbology: every other one a
// data field with an I.D., the options varied among them.
std::vector<FormRecord> barcodeForm() {
    std::vector<FormRecord> records;
    FormRecord name;
    name.m_flags = TEXT_DATA_FIELD;
    name.m_rect = {0, 0, 900, 60};
    name.m_text = "Name";
    name.m_id = "NAME";
    records.push_back(name);
    // Counts the barcodes from 0 in table order; the flags, weight, colour, position and text are
    // all derived from it, so neighbouring records differ.
    int n = 0;
    for (const BarcodeSymbologyInfo& symbology : BarcodeSymbologies()) {
        FormRecord barcode;
        barcode.m_kind = KIND_BARCODE;
        barcode.m_style = symbology.code;
        // The low two bits run through 0 to 3 and the error correction level through 0 to 4. For n
        // = 7 that is 3 | 2 << BARCODE_ECC_SHIFT.
        barcode.m_flags = static_cast<std::int16_t>((n % 4) | ((n % 5) << BARCODE_ECC_SHIFT));
        // Odd n makes a data field, so the first barcode is fixed and the second is the first with
        // an I.D.
        if (n % 2) {
            barcode.m_flags |= BARCODE_DATA_FIELD;
            barcode.m_id = "CODE" + std::to_string(symbology.code);
        }
        barcode.m_weight = static_cast<std::int16_t>(n % 3);
        barcode.m_color = 0x00102030u + static_cast<std::uint32_t>(n);
        barcode.m_rect = {static_cast<std::int16_t>(100 * n), 300, static_cast<std::int16_t>(100 * n + 600),
                          600};
        barcode.m_text = "DATA" + std::to_string(n);
        records.push_back(barcode);
        ++n;
    }
    return records;
}

// The encoder takes pointers, which here point into the caller's vector; that is why records isn't
// const and must not be resized during the call.
std::vector<std::uint8_t> encode(std::vector<FormRecord>& records, const FormFileHeader& header = {}) {
    std::vector<FormRecord*> pointers;
    for (FormRecord& record : records)
        pointers.push_back(&record);
    return EncodeFormFile(header, pointers);
}

TEST(BarcodeRecords, EverySymbologyIsWrittenAndReadBackByteForByte) {
    std::vector<FormRecord> records = barcodeForm();
    const std::vector<std::uint8_t> bytes = encode(records);

    // The first barcode (Code 128, no options, a fixed object) after the
    // 26-byte header and the text field's 30 + 4 + 4 bytes.
    ByteImage first;
    // The barcode starts at 64. The image is filled only from there on, so the comparison below
    // skips the header and the text field.
    const std::size_t r = 26 + 38;
    // The 5 at offset 6 is the length of "DATA0", whose characters follow the 30 fixed bytes.
    first.put16(r + 0, KIND_BARCODE).put16(r + 2, RV_BARCODE_CODE128).put16(r + 4, 0).put16(r + 6, 5);
    first.put16(r + 8, 0).put16(r + 10, 0).put16(r + 12, 0).put32(r + 14, 0x00102030u);
    first.put16(r + 22, 0).put16(r + 24, 300).put16(r + 26, 600).put16(r + 28, 600).putText(r + 30, "DATA0");
    // Keeps std::equal from reading past the end of bytes if the encoder wrote too little.
    ASSERT_GE(bytes.size(), first.bytes.size());
    EXPECT_TRUE(std::equal(first.bytes.begin() + r, first.bytes.end(), bytes.begin() + r));

    const Decoded<FormFileContents> read = DecodeFormFile(bytes, "codes.tsw", ReadPolicy::Whole());
    ASSERT_TRUE(read) << read.error().message();
    ASSERT_EQ(read->records.size(), records.size());
    // A copy, because encode needs records it can take non-const pointers to.
    std::vector<FormRecord> back = read->records;
    // Encoding again also covers what the loop below doesn't compare, such as the weight, colour
    // and rectangle.
    EXPECT_EQ(encode(back), bytes);
    // Starts at 1 to pass over the text field.
    for (std::size_t i = 1; i < back.size(); ++i) {
        EXPECT_EQ(back[i].m_kind, KIND_BARCODE);
        EXPECT_EQ(back[i].m_style, records[i].m_style);
        EXPECT_EQ(back[i].m_flags, records[i].m_flags);
        EXPECT_EQ(back[i].m_text, records[i].m_text);
        EXPECT_EQ(back[i].m_id, records[i].m_id);
    }

    // Barcode data fields are numbered with the text fields, in record order.
    const std::vector<const FormRecord*> fields = DataFieldsOf(read->records);
    // The text field plus the odd-numbered half of the twelve barcodes, 1 + 12 / 2 = 7.
    ASSERT_EQ(fields.size(), 1 + BarcodeSymbologies().size() / 2);
    EXPECT_EQ(fields[0]->m_id, "NAME");
    // From n = 1, the second symbology; the last field comes from n = 11, the twelfth.
    EXPECT_EQ(fields[1]->m_id, "CODE2");
    EXPECT_EQ(fields.back()->m_id, "CODE12");
}

// The data field flag must add nothing to the options, and a full mask gives level 15. The last
// row sets bits outside the level, 0x7000 and 0x00E0, which must not leak into the 9.
TEST(BarcodeRecords, FlagsGiveTheEnginesOptions) {
    const struct {
        std::int16_t flags;
        int options;
    } cases[] = {
        {0, 0},
        {BARCODE_HUMAN_READABLE, RV_BARCODE_TEXT},
        {BARCODE_QUIET_ZONES | BARCODE_DATA_FIELD, RV_BARCODE_QUIET_ZONES},
        {BARCODE_HUMAN_READABLE | BARCODE_QUIET_ZONES | 3 << BARCODE_ECC_SHIFT,
         RV_BARCODE_TEXT | RV_BARCODE_QUIET_ZONES | RV_BARCODE_ECC(3)},
        {BARCODE_ECC_MASK, RV_BARCODE_ECC(15)},
        {static_cast<std::int16_t>(0x7000 | 0x00E0 | 9 << BARCODE_ECC_SHIFT), RV_BARCODE_ECC(9)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BarcodeDrawOptions(c.flags), c.options) << std::hex << c.flags;
        // The options carry the level in bits 4 to 7, so RV_BARCODE_ECC(3) shifted down by 4 gives
        // 3 again, whatever the text and quiet zone bits below hold.
        EXPECT_EQ(BarcodeErrorCorrection(c.flags), (c.options >> 4) & 0x0F) << std::hex << c.flags;
    }
}

TEST(BarcodeRecords, SymbologiesAreTheEnginesCodesByName) {
    // Pairs each constant's value with its spelling, so a table entry whose code and constant name
    // disagree is caught.
    const struct {
        int code;
        const char* constant;
    } constants[] = {
        {RV_BARCODE_CODE128, "RV_BARCODE_CODE128"},
        {RV_BARCODE_GS1_128, "RV_BARCODE_GS1_128"},
        {RV_BARCODE_EAN13, "RV_BARCODE_EAN13"},
        {RV_BARCODE_EAN8, "RV_BARCODE_EAN8"},
        {RV_BARCODE_UPCA, "RV_BARCODE_UPCA"},
        {RV_BARCODE_CODE39, "RV_BARCODE_CODE39"},
        {RV_BARCODE_INTERLEAVED_2OF5, "RV_BARCODE_INTERLEAVED_2OF5"},
        {RV_BARCODE_ITF14, "RV_BARCODE_ITF14"},
        {RV_BARCODE_QRCODE, "RV_BARCODE_QRCODE"},
        {RV_BARCODE_DATAMATRIX, "RV_BARCODE_DATAMATRIX"},
        {RV_BARCODE_PDF417, "RV_BARCODE_PDF417"},
        {RV_BARCODE_AZTEC, "RV_BARCODE_AZTEC"},
    };
    // With equal sizes, every code found and no name repeated, the table holds exactly these
    // twelve entries and no others.
    ASSERT_EQ(BarcodeSymbologies().size(), std::size(constants));
    std::set<std::string_view> names;
    for (const auto& c : constants) {
        const BarcodeSymbologyInfo* info = FindBarcodeSymbology(c.code);
        ASSERT_NE(info, nullptr) << c.constant;
        EXPECT_EQ(info->constant, c.constant);
        // insert returns false in second when the name is already in the set, so two symbologies
        // can't share a display name.
        EXPECT_TRUE(names.insert(info->name).second) << info->name;
    }
    EXPECT_EQ(BarcodeSymbologyName(RV_BARCODE_EAN13), "EAN-13");
    // 0 and 13 belong to no symbology: asking for the name gives an empty string, while the lookup
    // gives null, which callers must check before using the entry.
    EXPECT_EQ(BarcodeSymbologyName(0), "");
    EXPECT_EQ(FindBarcodeSymbology(13), nullptr);
}

} // namespace
