// Every reader against cut, overlong and random input: it refuses, or keeps
// only whole records, and never reads past what the file holds (run under
// the sanitizer build to see the latter).
#include "formats/FontListFile.h"
#include "formats/FormFile.h"
#include "formats/SettingsFile.h"
#include "tests/formats/ByteImage.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using namespace formats;

// Two records: "ab"/"X" then ""/"IDENT"; font list path "p.tfl".
ByteImage twoRecordForm() {
    ByteImage image;
    // The record count is at 12 and the path length at 14. The fixed header takes 26 bytes, so the
    // five-byte path ends at 31, where the first record starts.
    image.putText(0, "TSRAVer:1.00").put16(12, 2).put16(14, 5).put16(16, 300);
    image.putFloat(18, 8.5f).putFloat(22, 11.0f).putText(26, "p.tfl");
    // A record has 30 fixed bytes, with its text length at +6 and I.D. length at +8, followed by
    // both strings: 31 + 30 + 2 + 1 = 64.
    image.put16(31 + 6, 2).put16(31 + 8, 1).putText(31 + 30, "abX");
    // The empty text puts the I.D. directly after the fixed part: 64 + 30 + 0 + 5 = 99, the end of
    // the form.
    image.put16(64 + 6, 0).put16(64 + 8, 5).putText(64 + 30, "IDENT");
    return image;
}
constexpr std::size_t FORM_PATH_END = 31, FIRST_RECORD_END = 64, FORM_END = 99;

ByteImage twoEntryFontList() {
    ByteImage image;
    image.putText(0, "TSRAVer:1.00").put16(12, 2);
    // An entry has 20 fixed bytes that begin with the two string lengths. The first ends at 14 +
    // 20 + 1 + 1 = 36, the second at 36 + 20 + 0 + 3 = 59.
    image.put16(14, 1).put16(16, 1).putText(34, "AB");
    image.put16(36, 0).put16(38, 3).putText(56, "CDE");
    return image;
}

// The length must not exceed the number of bytes, as the end iterator is not checked.
std::vector<std::uint8_t> prefix(const std::vector<std::uint8_t>& bytes, std::size_t length) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)};
}

// The designer's policies: forms keep the whole records before damage, font
// lists are taken whole or not at all, a bad settings path is dropped.
Decoded<FormFileContents> decodeForm(const std::vector<std::uint8_t>& bytes) {
    return DecodeFormFile(bytes, "f.tsw");
}

std::optional<std::vector<CFontEntry>> decodeFonts(const std::vector<std::uint8_t>& bytes) {
    // The reason for a refusal is dropped here; these tests ask only whether the list was taken.
    Decoded<FontListContents> list = DecodeFontListFile(bytes, "f.tfl", &NEW_FILE_SIGNATURE,
                                                        {ReadPolicy::DamagedRecord::RefuseFile, true, false});
    if (!list)
        return std::nullopt;
    return list->entries;
}

Decoded<SettingsFileContents> decodeSettings(const std::vector<std::uint8_t>& bytes) {
    return DecodeSettingsFile(bytes, "TESSA.INI");
}

TEST(CorruptForm, EveryCutKeepsTheWholeRecordsBeforeIt) {
    const std::vector<std::uint8_t> full = twoRecordForm().bytes;
    ASSERT_EQ(full.size(), FORM_END);
    // Runs from the empty file to the uncut one, so each boundary is tried from both sides.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE(length);
        const Decoded<FormFileContents> read = decodeForm(prefix(full, length));
        // Without its whole path the header is unusable, so the form is refused instead of read
        // with no records.
        if (length < FORM_PATH_END) {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(read->complete(), length == full.size());
        // Lengths 31 to 63 hold no whole record, 64 to 98 hold one, and 99 holds both.
        const std::size_t whole = length < FIRST_RECORD_END ? 0 : length < FORM_END ? 1 : 2;
        EXPECT_EQ(read->records.size(), whole);
    }
}

TEST(CorruptForm, ImpossibleCountsAndLengths) {
    struct Case {
        const char* name;
        std::size_t offset;
        int value;
        bool refused;
        std::size_t objects;
    };
    // Offsets 12 and 14 are in the header, 31 + 6 is the first record's text length and 64 + 8 the
    // second's I.D. length. Damage to the path refuses the form; damage in a record keeps those
    // before it, so the last two cases still give one.
    const Case cases[] = {
        {"count beyond the records", 12, 32767, false, 2},
        {"negative count reads nothing", 12, -1, false, 0},
        {"path longer than the file", 14, 32767, true, 0},
        {"negative path length", 14, -5, true, 0},
        {"text longer than the file", 31 + 6, 32767, false, 0},
        {"negative text length", 31 + 6, -2, false, 0},
        {"I.D. longer than the file", 64 + 8, 1000, false, 1},
        {"negative I.D. length", 64 + 8, -32768, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteImage image = twoRecordForm();
        image.put16(c.offset, c.value);
        const Decoded<FormFileContents> read = decodeForm(image.bytes);
        ASSERT_EQ(!read, c.refused);
        if (read) {
            EXPECT_EQ(read->records.size(), c.objects);
            // A negative count declares no records, so nothing is missing and the form counts as
            // complete. In the other accepted cases fewer records are read than were declared.
            EXPECT_EQ(read->complete(), c.value == -1 && c.offset == 12);
        }
    }
}

TEST(CorruptFontList, ListsAreTakenWholeOrNotAtAll) {
    const std::vector<std::uint8_t> full = twoEntryFontList().bytes;
    for (std::size_t length = 0; length < full.size(); ++length)
        EXPECT_FALSE(decodeFonts(prefix(full, length))) << length;
    ASSERT_TRUE(decodeFonts(full));
    EXPECT_EQ(decodeFonts(full)->size(), 2u);

    // One entry more than the file holds, a huge count, a negative and an overlong length in the
    // first entry, and a negative length in the second. Even the last refuses the list, although
    // its first entry is whole.
    const std::pair<std::size_t, int> corruptions[] = {{12, 3}, {12, 32767}, {14, -1}, {16, 30000}, {38, -4}};
    for (const auto& [offset, value] : corruptions) {
        ByteImage image = twoEntryFontList();
        image.put16(offset, value);
        EXPECT_FALSE(decodeFonts(image.bytes)) << offset << " = " << value;
    }
    ByteImage none = twoEntryFontList();
    // A negative count is taken as an empty list, not as damage, although the old entries' bytes
    // still follow.
    none.put16(12, -3);
    ASSERT_TRUE(decodeFonts(none.bytes));
    EXPECT_TRUE(decodeFonts(none.bytes)->empty());
}

TEST(CorruptSettings, ShortBlockRefusedBadPathDropped) {
    const std::vector<std::uint8_t> full = EncodeSettingsFile(DesignSettings(), "/forms/a.tsw");
    for (std::size_t length = 0; length < full.size(); ++length) {
        const Decoded<SettingsFileContents> read = decodeSettings(prefix(full, length));
        // The fixed settings block takes 106 bytes. From there on the settings are accepted, and a
        // path that is cut short is dropped whole, never returned in part.
        ASSERT_EQ(!read, length < 106) << length;
        if (read) {
            EXPECT_EQ(read->lastFormPath, "") << length;
        }
    }
    for (int pathLength : {-1, 32767}) {
        ByteImage image;
        image.bytes = full;
        // The path length is at offset 2. Spoiling it costs only the path; the settings themselves
        // are still read.
        image.put16(2, pathLength);
        const Decoded<SettingsFileContents> read = decodeSettings(image.bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->lastFormPath, "");
    }
}

TEST(CorruptInput, RandomBytesNeverCrashAReader) {
    // The fixed seed repeats the same inputs from run to run, so a failure can be reproduced.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    // Sizes from 0 to 400 fall on both sides of the readers' fixed headers and of the 106-byte
    // settings block.
    std::uniform_int_distribution<int> size(0, 400);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size(random)));
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(byte(random));
        // Half the files get a valid signature so the readers go past it.
        if (round % 2 == 1 && bytes.size() >= 12)
            std::copy(NEW_FILE_SIGNATURE.begin(), NEW_FILE_SIGNATURE.end(), bytes.begin());
        if (const auto form = decodeForm(bytes)) {
            // Rebuilds the signed little-endian count: FE FF gives -2, which allows no records. An
            // accepted form has a full header, so bytes 12 and 13 exist.
            const int count = static_cast<std::int16_t>(bytes[12] | (bytes[13] << 8));
            EXPECT_LE(static_cast<int>(form->records.size()), std::max(count, 0));
        }
        if (const auto fonts = decodeFonts(bytes)) {
            // Each entry takes at least its 20 fixed bytes, so a longer list would have come from
            // beyond the file.
            EXPECT_LE(fonts->size() * 20, bytes.size());
        }
        if (const auto settings = decodeSettings(bytes)) {
            // The path lies after the 106-byte block, so both together must fit in the file.
            EXPECT_LE(settings->lastFormPath.size() + 106, bytes.size());
        }
    }
}

} // namespace
