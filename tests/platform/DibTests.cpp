// Device-independent bitmaps: parsing every supported layout, refusing
// what does not fit its bytes, and writing packed DIBs back.
#include "platform/gdi/Dib.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace gdi;

namespace {

// Builds a packed DIB or .bmp file byte by byte.
struct DibBuilder {
    // The defaults describe an uncompressed 2 x 2 picture of 24 bits per pixel. Its rows are 6
    // bytes of pixels padded to 8, so bits needs 16 bytes. A negative height marks rows stored
    // from the top down.
    int width = 2, height = 2, bitCount = 24, compression = 0;
    // Written as it stands, not derived from palette, so a test can declare a table that is not
    // there. Zero stands for the full table of the bit depth: 16 entries at 4 bits.
    std::uint32_t colorsUsed = 0;
    bool core = false;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB
    std::vector<std::uint8_t> bits;

    static void u16(std::vector<std::uint8_t>& o, unsigned v) {
        o.push_back(static_cast<std::uint8_t>(v));
        o.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // Low word first, and u16 puts the low byte first, so 0x12345678 becomes 78 56 34 12.
    static void u32(std::vector<std::uint8_t>& o, std::uint32_t v) {
        u16(o, v & 0xFFFF);
        u16(o, v >> 16);
    }
    // Writes the information header and the colour table behind it, checking nothing: the refusal
    // tests depend on impossible values getting through.
    std::vector<std::uint8_t> header() const {
        std::vector<std::uint8_t> o;
        if (core) {
            // The size field counts itself: 4 bytes plus four 16-bit fields make 12.
            u32(o, 12);
            u16(o, static_cast<unsigned>(width));
            u16(o, static_cast<unsigned>(height));
            u16(o, 1);
            u16(o, static_cast<unsigned>(bitCount));
        } else {
            u32(o, 40);
            u32(o, static_cast<std::uint32_t>(width));
            // The cast keeps the two's complement pattern, so -2 is stored as 0xFFFFFFFE and reads
            // back as a negative height.
            u32(o, static_cast<std::uint32_t>(height));
            u16(o, 1);
            u16(o, static_cast<unsigned>(bitCount));
            u32(o, static_cast<std::uint32_t>(compression));
            u32(o, static_cast<std::uint32_t>(bits.size()));
            u32(o, 2835);
            u32(o, 2835);
            u32(o, colorsUsed);
            u32(o, 0);
        }
        // Entries are stored blue, green, red. The 40-byte header's table adds a zero byte to
        // each, the core header's table has three bytes per entry.
        for (std::uint32_t c : palette) {
            o.push_back(static_cast<std::uint8_t>(c));
            o.push_back(static_cast<std::uint8_t>(c >> 8));
            o.push_back(static_cast<std::uint8_t>(c >> 16));
            if (!core)
                o.push_back(0);
        }
        return o;
    }
    std::vector<std::uint8_t> packed() const {
        auto o = header();
        o.insert(o.end(), bits.begin(), bits.end());
        return o;
    }
    // A .bmp file with a gap of `gap` bytes between the colour table and the bits.
    std::vector<std::uint8_t> file(std::size_t gap = 0) const {
        const auto h = header();
        std::vector<std::uint8_t> o{'B', 'M'};
        // The file header takes 14 bytes: the two letters, the file size, a reserved dword and
        // this offset. With no palette and no gap the bits start at 14 + 40 = 54.
        const std::size_t offBits = 14 + h.size() + gap;
        u32(o, static_cast<std::uint32_t>(offBits + bits.size()));
        u32(o, 0);
        u32(o, static_cast<std::uint32_t>(offBits));
        o.insert(o.end(), h.begin(), h.end());
        // The filler is not zero, so bits read from right behind the colour table instead of from
        // the stored offset would give wrong colours.
        o.insert(o.end(), gap, 0xEE);
        o.insert(o.end(), bits.begin(), bits.end());
        return o;
    }
};

// Drops the alpha byte, which QImage::pixel() sets to 0xFF for opaque pixels, so results compare
// with plain 0xRRGGBB numbers.
QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// 2 x 2 images whose top row is red, green and bottom row blue, white.
struct LayoutCase {
    const char* name;
    DibBuilder dib;
};

std::vector<LayoutCase> layouts() {
    std::vector<LayoutCase> cases;
    // Each case starts from a default DibBuilder, so a setup states just what differs from the
    // 24-bit layout.
    auto add = [&](const char* name, auto&& setup) {
        LayoutCase c{name, {}};
        setup(c.dib);
        cases.push_back(c);
    };
    // Bottom-up rows: the first stored row is the bottom one (blue, white).
    add("24 bits",
        [](DibBuilder& d) { d.bits = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0}; });
    // The same pixels with the top row first: red, green and two bytes of padding, then blue,
    // white and padding.
    add("24 bits top-down", [](DibBuilder& d) {
        d.height = -2;
        d.bits = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0};
    });
    add("32 bits", [](DibBuilder& d) {
        d.bitCount = 32;
        d.bits = {0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0};
    });
    // Five bits per channel, low byte first: 0x001F is blue, 0x7FFF white, 0x7C00 red and 0x03E0
    // green. Two pixels fill the 4-byte row, so there is no padding.
    add("16 bits", [](DibBuilder& d) {
        d.bitCount = 16;
        d.bits = {0x1F, 0x00, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03};
    });
    // colorsUsed cuts the table to four entries; without it 256 would be expected and the bits
    // would be looked for too far on.
    add("8 bits", [](DibBuilder& d) {
        d.bitCount = 8;
        d.colorsUsed = 4;
        d.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
        d.bits = {2, 3, 0, 0, 0, 1, 0, 0};
    });
    // The high nibble is the left pixel: 0x7F gives entries 7 and 15, blue and white, and 0x56
    // gives red and green.
    add("4 bits", [](DibBuilder& d) {
        d.bitCount = 4;
        d.palette.assign(16, 0);
        d.palette[5] = 0xFF0000;
        d.palette[6] = 0x00FF00;
        d.palette[7] = 0x0000FF;
        d.palette[15] = 0xFFFFFF;
        d.bits = {0x7F, 0, 0, 0, 0x56, 0, 0, 0};
    });
    // A core header has no field for the number of colours, so the table must hold all 256
    // entries.
    add("core header, 8 bits", [](DibBuilder& d) {
        d.core = true;
        d.bitCount = 8;
        d.palette.assign(256, 0);
        d.palette[0] = 0xFF0000;
        d.palette[1] = 0x00FF00;
        d.palette[2] = 0x0000FF;
        d.palette[3] = 0xFFFFFF;
        d.bits = {2, 3, 0, 0, 0, 1, 0, 0};
    });
    return cases;
}

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
// raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class DibLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DibLayoutTest, DecodesToTheSamePicture) {
    const auto& c = GetParam();
    for (const auto& source : {c.dib.packed(), c.dib.file(6)}) {
        // A packed DIB starts with its header size, 40 or 12 here, so a first byte of 'B' (66) can
        // only come from file().
        const bool isFile = source[0] == 'B';
        auto dib = isFile ? Dib::FromFile(source) : Dib::FromPacked(source);
        ASSERT_TRUE(dib) << c.name;
        EXPECT_EQ(dib->width(), 2);
        EXPECT_EQ(dib->height(), 2);
        const QImage image = dib->toImage();
        EXPECT_EQ(at(image, 0, 0), 0xFF0000u) << c.name;
        EXPECT_EQ(at(image, 1, 0), 0x00FF00u) << c.name;
        EXPECT_EQ(at(image, 0, 1), 0x0000FFu) << c.name;
        EXPECT_EQ(at(image, 1, 1), 0xFFFFFFu) << c.name;

        // What packed() writes reads back as the same picture.
        auto again = Dib::FromPacked(dib->packed());
        ASSERT_TRUE(again) << c.name;
        EXPECT_EQ(again->toImage(), image) << c.name;
    }
}

// GoogleTest allows only letters, digits and underscores here, so "24 bits" becomes "24_bits".
// Layout names must still differ after this replacement, as duplicate test names are rejected.
INSTANTIATE_TEST_SUITE_P(Layouts, DibLayoutTest, ::testing::ValuesIn(layouts()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(DibMonochrome, KeepsItsTableAndBitOrder) {
    DibBuilder d;
    d.width = 10;
    d.height = 1;
    d.bitCount = 1;
    d.palette = {0x000080, 0xFFFF00};
    // The highest bit is the leftmost pixel: 0xA0 is 1010 0000, and 0x40 in the second byte is
    // pixel 8 + 1. Ten bits take two bytes, padded to four.
    d.bits = {0xA0, 0x40, 0, 0}; // pixels 0, 2 and 9 set
    auto dib = Dib::FromPacked(d.packed());
    ASSERT_TRUE(dib);
    EXPECT_TRUE(dib->isMonochrome());
    const QImage image = dib->toImage();
    EXPECT_EQ(image.format(), QImage::Format_Mono);
    EXPECT_EQ(at(image, 0, 0), 0xFFFF00u);
    EXPECT_EQ(at(image, 1, 0), 0x000080u);
    EXPECT_EQ(at(image, 9, 0), 0xFFFF00u);

    // Changes the table and not the bits: pixel 0 still has index 1 but now shows red instead of
    // yellow.
    dib->setColorTableEntry(1, RGB(255, 0, 0));
    EXPECT_EQ(at(dib->toImage(), 0, 0), 0xFF0000u);
    dib->setColorTableEntry(2, RGB(1, 2, 3)); // beyond a two-colour table: ignored
    EXPECT_EQ(dib->colorTable().size(), 2u);
}

TEST(DibFromImage, MonochromeAndColourRoundTrip) {
    // Nine pixels need a second byte in each row, so pixels 7 and 8 lie on either side of a byte
    // boundary.
    QImage mono(9, 3, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    mono.setPixel(8, 2, 1);
    const Dib monoDib = Dib::FromImage(mono);
    EXPECT_EQ(monoDib.bitCount(), 1);
    EXPECT_EQ(at(monoDib.toImage(), 8, 2), 0xFFFFFFu);
    EXPECT_EQ(at(monoDib.toImage(), 7, 2), 0u);

    QImage colour(3, 2, QImage::Format_RGB32);
    colour.fill(qRgb(10, 20, 30));
    colour.setPixel(2, 1, qRgb(200, 100, 50));
    const Dib colourDib = Dib::FromImage(colour);
    EXPECT_EQ(colourDib.bitCount(), 24);
    // QImage equality covers size and format as well as pixels, so toImage() has to return
    // Format_RGB32 here.
    EXPECT_EQ(colourDib.toImage(), colour);
    auto reparsed = Dib::FromPacked(colourDib.packed());
    ASSERT_TRUE(reparsed);
    EXPECT_EQ(reparsed->toImage(), colour);
}

TEST(DibRefusal, EveryTruncationOfAFileIsRefused) {
    DibBuilder d;
    d.width = 5;
    d.height = 3;
    d.bitCount = 8;
    d.palette.assign(256, 0x123456);
    // Five one-byte pixels are padded to 8 bytes a row. The whole file is 14 + 40 + 1024 + 24 =
    // 1102 bytes.
    d.bits.assign(8 * 3, 1);
    const auto file = d.file();
    // The uncut file must be accepted first, or the refusals below would prove nothing about
    // truncation.
    ASSERT_TRUE(Dib::FromFile(file));
    for (std::size_t n = 0; n < file.size(); ++n) {
        std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_FALSE(Dib::FromFile(cut)) << "accepted " << n << " of " << file.size() << " bytes";
    }
}

TEST(DibRefusal, BadHeaders) {
    // Takes the builder by value, so changes do not pile up on base. The unchanged base is
    // accepted further down, which ties each refusal to its one change.
    auto refused = [](DibBuilder d, auto&& change) {
        change(d);
        return !Dib::FromPacked(d.packed());
    };
    DibBuilder base;
    base.bits.assign(16, 0);
    EXPECT_TRUE(refused(base, [](DibBuilder& d) { d.width = 65535, d.height = 65535; }))
        << "a huge picture on a few bytes";
    // The bits would take 30000 rows of 90000 bytes, 2.7 billion in all, which also exceeds a
    // signed 32-bit integer.
    EXPECT_TRUE(refused(base, [](DibBuilder& d) { d.width = 30000, d.height = 30000; }))
        << "within the size limit, but the bits are not there";
    EXPECT_TRUE(refused(base, [](DibBuilder& d) { d.width = 0; }));
    EXPECT_TRUE(refused(base, [](DibBuilder& d) { d.width = -2; }));
    EXPECT_TRUE(refused(base, [](DibBuilder& d) { d.height = 0; }));
    // This height has no positive counterpart in 32 bits, so negating it to get a row count would
    // overflow.
    EXPECT_TRUE(refused(base, [](DibBuilder& d) { d.height = INT32_MIN; }));
    EXPECT_TRUE(refused(base, [](DibBuilder& d) { d.bitCount = 7; }));
    EXPECT_TRUE(refused(base, [](DibBuilder& d) { d.compression = 1; })) << "RLE8";
    EXPECT_TRUE(refused(base, [](DibBuilder& d) {
        d.bitCount = 8;
        d.colorsUsed = 0xFFFFFFFF;
    })) << "a colour table larger than the data";
    EXPECT_FALSE(refused(base, [](DibBuilder&) {}));

    std::vector<std::uint8_t> notBmp = base.file();
    notBmp[0] = 'X';
    EXPECT_FALSE(Dib::FromFile(notBmp));
    EXPECT_FALSE(Dib::FromPacked({}));
    // Declares a 40-byte header but ends after six bytes, in the middle of the width.
    const std::uint8_t tinyHeader[] = {40, 0, 0, 0, 1, 0};
    EXPECT_FALSE(Dib::FromPacked(tinyHeader));
}

TEST(DibRefusal, BitsOffsetPastTheDataIsRefused) {
    DibBuilder d;
    d.bits.assign(16, 0);
    auto file = d.file();
    // The offset is stored low byte first from byte 10, so these two bytes make 0xFFF0, or 65520,
    // in a file of 70 bytes.
    file[10] = 0xF0; // bfOffBits far beyond the end
    file[11] = 0xFF;
    EXPECT_FALSE(Dib::FromFile(file));
    file[10] = 20; // inside the information header
    file[11] = 0;
    EXPECT_FALSE(Dib::FromFile(file));
}

} // namespace

namespace {

// A file that cannot be opened gives an empty vector, which Dib::FromFile refuses, so the calling
// test fails rather than crashes.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// NAME.txt beside NAME.bmp: rows from the top, pixels as RRGGBB.
std::vector<std::vector<QRgb>> expectedPixels(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::vector<QRgb>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<QRgb> row;
        std::string hex;
        // Opaque alpha is added because these values are compared with QImage::pixel() directly,
        // without the masking done by at().
        while (words >> hex)
            row.push_back(0xFF000000u | static_cast<QRgb>(std::stoul(hex, nullptr, 16)));
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(DibEncodings, RunLengthAndBitFieldFilesDecodeToTheirPictures) {
    // Written by tests/data/platform/bitmaps/make_bitmaps.py.
    for (const char* name :
         {"rle8", "rle4", "bitfields565", "bitfields444", "bitfields32bgr", "bitfields32_101010"}) {
        const std::filesystem::path base = testsupport::dataFile(std::string("platform/bitmaps/") + name);
        std::string problem;
        const std::optional<Dib> dib = Dib::FromFile(readBytes(base.string() + ".bmp"), &problem);
        ASSERT_TRUE(dib) << name << ": " << problem;
        const QImage image = dib->toImage().convertToFormat(QImage::Format_RGB32);
        const auto rows = expectedPixels(base.string() + ".txt");
        // The sizes are asserted before the loops index rows, since a short or missing text file
        // would otherwise be read out of bounds.
        ASSERT_EQ(image.height(), static_cast<int>(rows.size())) << name;
        for (int y = 0; y < image.height(); ++y) {
            ASSERT_EQ(image.width(), static_cast<int>(rows[y].size())) << name;
            for (int x = 0; x < image.width(); ++x)
                EXPECT_EQ(image.pixel(x, y), rows[y][x]) << name << " at " << x << ", " << y;
        }
    }
}

TEST(DibEncodings, WhatCannotBeDecodedIsNamed) {
    const std::vector<std::uint8_t> rle8 = readBytes(testsupport::dataFile("platform/bitmaps/rle8.bmp"));
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* problem;
    };
    // Overwrites four bytes in place, low byte first. In these files the width is at 18, the
    // height at 22, the bit count at 28, the compression at 30, and whatever follows the 40-byte
    // header at 54, where bit field masks go.
    auto put32 = [](std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const Case cases[] = {
        {"stream cut before its end", [](auto& f) { f.resize(f.size() - 6); }, "a broken RLE8 stream"},
        // A few bytes declaring 23,825 x 10,756 pixels: a gigabyte of image.
        {"run-length picture past the image limit",
         [&](auto& f) { put32(f, 18, 23825), put32(f, 22, 10756); },
         "a run-length encoded picture too large to decode"},
        {"run-length picture one row past the image limit",
         [&](auto& f) { put32(f, 18, 8192), put32(f, 22, 8193); },
         "a run-length encoded picture too large to decode"},
        {"PNG inside", [&](auto& f) { put32(f, 30, 5); }, "PNG data inside a BMP file"},
        {"JPEG inside", [&](auto& f) { put32(f, 30, 4); }, "JPEG data inside a BMP file"},
        {"2 bits", [&](auto& f) { f[28] = 2, put32(f, 30, 0); }, "2 bits per pixel"},
        {"64 bits", [&](auto& f) { f[28] = 64, put32(f, 30, 0); }, "64 bits per pixel"},
        {"holes in a mask", [&](auto& f) { f[28] = 16, put32(f, 30, 3), put32(f, 54, 0x0505); },
         "bit field masks that are not contiguous"},
    };
    for (const Case& c : cases) {
        // Damage is done to a fresh copy, so no case sees the changes of the one before it.
        std::vector<std::uint8_t> bytes = rle8;
        c.damage(bytes);
        std::string problem;
        EXPECT_FALSE(Dib::FromFile(bytes, &problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
}
