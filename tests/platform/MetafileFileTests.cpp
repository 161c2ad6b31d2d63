// Metafile bits and files: round trips, the placeable header, and input that
// is short, inconsistent or hostile.
#include "MetafileTestSupport.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/MetafileRecorder.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace gdi;
using metafiletest::allRecordWords;
using metafiletest::RawMetafile;
using metafiletest::words;

namespace {

// Records nine drawing records, EOF not counted: window origin, window extent, PATBLT, pen
// creation, selection, MOVETO, LINETO, DELETEOBJECT and TEXTOUT. Later tests rely on that count
// and on the last two kinds, so a change to this page must be carried into them.
Metafile samplePage() {
    MetafileRecorder rec;
    rec.SetWindowOrg(0, 0);
    rec.SetWindowExt(2550, 3300);
    rec.PatBlt(0, 0, 2550, 3300, WHITENESS);
    {
        // The pen's scope closes before the text is written, which puts the META_DELETEOBJECT
        // record directly ahead of the final META_TEXTOUT.
        SelectedObject pen(rec, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
        rec.MoveTo(100, 100);
        rec.LineTo(2450, 100);
    }
    rec.TextOut(300, 300, "Invoice");
    return rec.Close();
}

// Binary mode keeps the bytes exact on every platform. A file that cannot be opened gives an empty
// vector, not an error, so callers compare sizes or contents.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the bytes are flushed before a
// test opens the file again.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// 2550 / 300 by 3300 / 300 is 8.5 by 11 inches. Left and top keep their defaults, which the header
// test below expects to be 0.
PlaceableHeader letterAt300() {
    PlaceableHeader h;
    h.right = 2550;
    h.bottom = 3300;
    h.inch = 300;
    return h;
}

} // namespace

// FromBits repairs size fields and the EOF of broken input, so a complete recording has to come
// through it byte for byte the same.
TEST(MetafileFiles, BitsRoundTripUnchanged) {
    Metafile page = samplePage();
    std::optional<Metafile> again = Metafile::FromBits(page.bits());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->bits(), page.bits());
}

TEST(MetafileFiles, CopyToWritesATypeOneMetafileThatLoadsBack) {
    testsupport::ScratchDir dir;
    Metafile page = samplePage();
    ASSERT_TRUE(page.CopyTo(dir / "page.wmf"));
    std::vector<std::uint8_t> file = readFile(dir / "page.wmf");
    ASSERT_EQ(file.size(), page.bits().size());
    // Type 1, as other readers expect of a file; the rest is the recording.
    EXPECT_EQ(file, page.bits());

    std::optional<Metafile> loaded = Metafile::Load(dir / "page.wmf");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(allRecordWords(*loaded), allRecordWords(page));
    EXPECT_EQ(loaded->header().type, 1);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(MetafileFiles, PlaceableHeaderOfALetterPageAt300Dpi) {
    Metafile page = samplePage();
    std::vector<std::uint8_t> bits = page.placeableBits(letterAt300());
    const std::vector<std::uint16_t> all = words(bits);
    // The placeable header is 11 words, 22 bytes, and the ordinary metafile follows it directly.
    const std::vector<std::uint16_t> header(all.begin(), all.begin() + 11);
    // The first two words are the 32-bit key, low word first. The last is the XOR of the ten
    // before it: 0xCDD7 ^ 0x9AC6 = 0x5711, ^ 2550 (0x09F6) = 0x5EE7, ^ 3300 (0x0CE4) = 0x5203, ^
    // 300 (0x012C) = 0x532F. Changing the page size or the resolution changes this checksum too.
    EXPECT_EQ(header, (std::vector<std::uint16_t>{0xCDD7, 0x9AC6, 0, 0, 0, 2550, 3300, 300, 0, 0, 0x532F}));
    EXPECT_TRUE(std::equal(bits.begin() + 22, bits.end(), page.bits().begin(), page.bits().end()));
}

TEST(MetafileFiles, PlaceableFileLoadsOnlyThroughLoadAny) {
    testsupport::ScratchDir dir;
    Metafile page = samplePage();
    ASSERT_TRUE(page.SavePlaceable(dir / "placeable.wmf", letterAt300()));
    ASSERT_TRUE(page.CopyTo(dir / "standard.wmf"));

    // Load takes only a bare metafile and refuses the 22-byte prefix. LoadAny accepts both forms,
    // strips the prefix from the returned bits and hands it out through the optional second
    // argument.
    EXPECT_FALSE(Metafile::Load(dir / "placeable.wmf"));
    PlaceableHeader read;
    std::optional<Metafile> body = Metafile::LoadAny(dir / "placeable.wmf", &read);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->bits(), page.bits());
    EXPECT_EQ(read.right, 2550);
    EXPECT_EQ(read.bottom, 3300);
    EXPECT_EQ(read.inch, 300);

    std::optional<Metafile> standard = Metafile::LoadAny(dir / "standard.wmf");
    ASSERT_TRUE(standard);
    EXPECT_EQ(allRecordWords(*standard), allRecordWords(page));
}

TEST(MetafileFiles, PlaceableBodyIsBoundedByTheFile) {
    testsupport::ScratchDir dir;
    Metafile page = samplePage();
    std::vector<std::uint8_t> bits = page.placeableBits(letterAt300());
    // Cut the file inside its last drawing record; the header still claims the whole size.
    bits.resize(bits.size() - 8);
    writeFile(dir / "cut.wmf", bits);
    std::optional<Metafile> body = Metafile::LoadAny(dir / "cut.wmf");
    ASSERT_TRUE(body);
    std::vector<MetaRecord> records = body->records();
    // EOF takes 6 bytes, so cutting 8 also removes the last 2 bytes of the TEXTOUT record. That
    // record is dropped whole, and the eight before it survive.
    ASSERT_EQ(records.size(), page.records().size() - 1);
    EXPECT_EQ(records.back().function, META_DELETEOBJECT);
}

TEST(MetafileFiles, ShortFilesAreRefused) {
    testsupport::ScratchDir dir;
    std::vector<std::uint8_t> placeable = samplePage().placeableBits(letterAt300());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Each length falls short of a boundary: 21 bytes is one less than the placeable header, 30
    // leaves 8 bytes of the 18-byte metafile header, and 17 is one less than that header.
    const Case cases[] = {
        {"empty", {}},
        {"shorter than a placeable header", {placeable.begin(), placeable.begin() + 21}},
        {"placeable header without a metafile header", {placeable.begin(), placeable.begin() + 30}},
        {"standard header cut", {placeable.begin() + 22, placeable.begin() + 22 + 17}},
    };
    for (const Case& c : cases) {
        writeFile(dir / "short.wmf", c.bytes);
        EXPECT_FALSE(Metafile::LoadAny(dir / "short.wmf")) << c.name;
        EXPECT_FALSE(Metafile::Load(dir / "short.wmf")) << c.name;
    }
    EXPECT_FALSE(Metafile::Load(dir / "missing.wmf"));
    EXPECT_FALSE(Metafile::LoadAny(dir / "missing.wmf"));
}

TEST(MetafileFiles, WhatIsNotARegularFileIsRefusedWithoutReadingIt) {
    // A directory once made the reader trust tellg (2^63 - 1) and ask for
    // that much memory; a FIFO blocked and /dev/zero never ended.
    testsupport::ScratchDir dir;
    const std::filesystem::path fifo = dir / "pipe.wmf";
    // Mode 0600 lets the test's own user open the pipe, so a refusal cannot be put down to
    // permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {dir.path().string(), fifo.string(), std::string("/dev/zero")}) {
        EXPECT_FALSE(Metafile::LoadAny(path)) << path;
        EXPECT_FALSE(Metafile::Load(path)) << path;
    }
}

TEST(MetafileFiles, FromBitsKeepsTheValidPartOfABrokenChain) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t validRecords; // drawing records kept
    };
    // The lambda returns by value, so each case extends its own copy of the two records.
    auto twoLines = [] { return RawMetafile().record(META_MOVETO, {1, 1}).record(META_LINETO, {9, 9}); };
    // A record is at least 3 words, which rules out sizes 0 and 2. The huge sizes probe the
    // conversion to bytes: 0x80000000 words doubled is 2^32, which wraps to 0 in 32 bits and would
    // then look as if it fitted. The chain ends at the first bad record, so the good LINETO after
    // the size 0 record is not picked up either.
    const Case cases[] = {
        {"intact", twoLines().eof().bytes(), 2},
        {"no EOF", twoLines().bytes(), 2},
        {"record size 0",
         twoLines().recordWithSize(0, META_LINETO, {5, 5}).record(META_LINETO, {6, 6}).bytes(), 2},
        {"record size 2", twoLines().recordWithSize(2, META_LINETO, {5, 5}).bytes(), 2},
        {"record size 2^31 words", twoLines().recordWithSize(0x80000000u, META_LINETO, {5, 5}).bytes(), 2},
        {"record size 0xFFFFFFFF", twoLines().recordWithSize(0xFFFFFFFFu, META_LINETO, {}).bytes(), 2},
        {"record past the end", twoLines().recordWithSize(50, META_POLYLINE, {3, 0, 0}).bytes(), 2},
        {"half a record header", twoLines().rawBytes({0x05, 0x00, 0x00}).bytes(), 2},
        {"records after EOF ignored", twoLines().eof().record(META_LINETO, {7, 7}).bytes(), 2},
        {"disk type", twoLines().eof().bytes(2), 2},
    };
    for (const Case& c : cases) {
        std::optional<Metafile> mf = Metafile::FromBits(c.bytes);
        ASSERT_TRUE(mf) << c.name;
        EXPECT_EQ(mf->records().size(), c.validRecords) << c.name;
        // The result is consistent: EOF at the end, size fields that match.
        const std::vector<std::uint16_t> w = words(mf->bits());
        // The smallest consistent metafile is a 9-word header plus a 3-word EOF.
        ASSERT_GE(w.size(), 12u) << c.name;
        EXPECT_EQ((std::vector<std::uint16_t>(w.end() - 3, w.end())), (std::vector<std::uint16_t>{3, 0, 0}))
            << c.name;
        EXPECT_EQ(mf->header().sizeWords, w.size()) << c.name;
        // Words 3 and 4 hold the total size in words, low half first. Two 5-word records give 9 +
        // 5 + 5 + 3 = 22, whatever the damaged input claimed.
        EXPECT_EQ(w[3] | (w[4] << 16), static_cast<int>(w.size())) << c.name;
        // MOVETO and LINETO are 3 header words plus 2 parameters. A rejected record's claimed
        // size, such as 50, must not leak into this maximum.
        EXPECT_EQ(mf->header().maxRecordWords, 5u) << c.name;
    }
}

TEST(MetafileFiles, FromBitsRefusesWhatIsNotAMetafile) {
    std::vector<std::uint8_t> good = RawMetafile().eof().bytes();
    std::vector<std::uint8_t> badType = RawMetafile().eof().bytes(3);
    std::vector<std::uint8_t> badHeaderSize = good;
    // Byte 2 is the low byte of the header size field, which must be 9 words.
    badHeaderSize[2] = 8;
    EXPECT_TRUE(Metafile::FromBits(good));
    EXPECT_FALSE(Metafile::FromBits(badType));
    EXPECT_FALSE(Metafile::FromBits(badHeaderSize));
    EXPECT_FALSE(Metafile::FromBits(std::vector<std::uint8_t>(good.begin(), good.begin() + 17)));
    // A default-constructed metafile is invalid, yet its records can still be asked for and come
    // back empty.
    EXPECT_FALSE(Metafile().isValid());
    EXPECT_TRUE(Metafile().records().empty());
}

TEST(MetafileFiles, FailedWriteLeavesTheOldFileAndNoTemporary) {
    testsupport::ScratchDir dir;
    std::vector<std::uint8_t> old = {1, 2, 3};
    writeFile(dir / "keep.wmf", old);
    // A directory of that name cannot be replaced by a file.
    std::filesystem::create_directory(dir / "taken.wmf");
    EXPECT_FALSE(samplePage().CopyTo(dir / "taken.wmf"));
    EXPECT_FALSE(samplePage().CopyTo(dir / "no-such-dir" / "x.wmf"));
    // An invalid metafile must fail before the target is touched. The successful copy to the same
    // name further down shows that the path itself was writable.
    EXPECT_FALSE(Metafile().CopyTo(dir / "keep.wmf"));
    EXPECT_EQ(readFile(dir / "keep.wmf"), old);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    // A leftover temporary file would appear as an extra name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"keep.wmf", "taken.wmf"}));

    EXPECT_TRUE(samplePage().CopyTo(dir / "keep.wmf"));
    EXPECT_NE(readFile(dir / "keep.wmf"), old);
}

TEST(MetafileFiles, EnumerationVisitsRecordsInOrderAndCanStop) {
    Metafile page = samplePage();
    std::vector<std::string> names;
    EXPECT_TRUE(EnumMetaFile(page, [&](const MetaRecord& r) {
        names.push_back(MetaFunctionName(r.function));
        return true;
    }));
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names[0], "META_SETWINDOWORG");
    EXPECT_EQ(names[2], "META_PATBLT");
    EXPECT_EQ(names.back(), "META_TEXTOUT");
    int visited = 0;
    // The callback returns true for records 1 and 2 and false for the third, which ends the walk.
    // EnumMetaFile passes that on by returning false, and it returns true only after a full pass.
    EXPECT_FALSE(EnumMetaFile(page, [&](const MetaRecord&) { return ++visited < 3; }));
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(MetaFunctionName(0x0B41), "META_DIBSTRETCHBLT");
    // A function code without a name is shown as four hex digits, zero-padded, so reports can
    // still tell unknown kinds apart.
    EXPECT_EQ(MetaFunctionName(0x0A99), "META_UNKNOWN_0A99");
}
