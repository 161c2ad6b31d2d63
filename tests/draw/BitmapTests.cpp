// Bitmap files on a page: sizes, raster operations, monochrome colours, the
// designer's rules, and files whose headers lie.
#include "DrawSupport.h"
#include "engine/draw/Dib.h"
#include "engine/draw/DrawContext.h"
#include "platform/gdi/WmfRecords.h"
#include "platform/ui/ScriptedServices.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

using drawtest::InkBox;
using drawtest::Play;

namespace {

// Stores the low byte first, as BMP files do. It overwrites in place and never grows the vector,
// so at + 1 must already lie inside it.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Low word first, so 0x7FFFFFFF ends up as the bytes FF FF FF 7F.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, static_cast<std::uint16_t>(v));
    Put16(out, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// A bottom-up BMP with a BITMAPINFOHEADER. pixel(x, y) gives a palette index
// for 1 to 8 bits, else a COLORREF (16 bits keep 5 bits a channel).
std::vector<std::uint8_t> MakeBmp(int width, int height, int bitCount,
                                  const std::vector<gdi::COLORREF>& palette,
                                  const std::function<std::uint32_t(int, int)>& pixel) {
    // BMP rows are padded to a multiple of 4 bytes. A row of 100 pixels at 1 bit needs 13 bytes
    // and takes (100 + 31) / 32 * 4 = 16.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    // The file header takes 14 bytes, the info header 40 and each palette entry 4, so a two-colour
    // file has its pixels at 62.
    const std::size_t bitsAt = 14 + 40 + 4 * palette.size();
    // The zero fill matters twice: header fields not set below, such as compression at 30 and
    // colours used at 46, stay 0, and the 1 and 4 bit cases OR their pixels into empty bytes.
    std::vector<std::uint8_t> file(bitsAt + stride * static_cast<std::size_t>(height), 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, static_cast<std::uint32_t>(file.size()));
    Put32(file, 10, static_cast<std::uint32_t>(bitsAt));
    Put32(file, 14, 40);
    Put32(file, 18, static_cast<std::uint32_t>(width));
    Put32(file, 22, static_cast<std::uint32_t>(height));
    Put16(file, 26, 1);
    Put16(file, 28, static_cast<std::uint16_t>(bitCount));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // A table entry is blue, green, red and a fourth byte that stays 0, the reverse of a
        // COLORREF, which keeps red in its lowest byte.
        file[54 + 4 * i] = static_cast<std::uint8_t>(gdi::GetBValue(palette[i]));
        file[55 + 4 * i] = static_cast<std::uint8_t>(gdi::GetGValue(palette[i]));
        file[56 + 4 * i] = static_cast<std::uint8_t>(gdi::GetRValue(palette[i]));
    }
    for (int y = 0; y < height; ++y) {
        // The top row goes last in the file: with a height of 50, y = 0 is stored as row 49.
        std::uint8_t* row = &file[bitsAt + stride * static_cast<std::size_t>(height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = pixel(x, y);
            switch (bitCount) {
            case 1:
                // The leftmost pixel is the highest bit of its byte, so x = 50 lands in byte 6 at
                // bit 5.
                row[x / 8] |= static_cast<std::uint8_t>((v & 1) << (7 - x % 8));
                break;
            case 4:
                // Two pixels share a byte, with the even x in the upper half.
                row[x / 2] |= static_cast<std::uint8_t>((v & 15) << (x % 2 ? 0 : 4));
                break;
            case 8:
                row[x] = static_cast<std::uint8_t>(v);
                break;
            case 16: {
                // Dropping the low 3 bits turns 0..255 into 0..31. Pure red becomes 31 << 10 =
                // 0x7C00, stored as 00 7C.
                const auto five = [](int c) { return static_cast<unsigned>(c >> 3); };
                const unsigned w = (five(gdi::GetRValue(v)) << 10) | (five(gdi::GetGValue(v)) << 5) |
                                   five(gdi::GetBValue(v));
                row[2 * x] = static_cast<std::uint8_t>(w);
                row[2 * x + 1] = static_cast<std::uint8_t>(w >> 8);
                break;
            }
            default:
                row[3 * x] = static_cast<std::uint8_t>(gdi::GetBValue(v));
                row[3 * x + 1] = static_cast<std::uint8_t>(gdi::GetGValue(v));
                row[3 * x + 2] = static_cast<std::uint8_t>(gdi::GetRValue(v));
            }
        }
    }
    return file;
}

constexpr gdi::COLORREF kBlack = gdi::RGB(0, 0, 0);
constexpr gdi::COLORREF kWhite = gdi::RGB(255, 255, 255);
constexpr gdi::COLORREF kRed = gdi::RGB(255, 0, 0);
constexpr gdi::COLORREF kBlue = gdi::RGB(0, 0, 255);

// 100 x 50, left half index 0, right half index 1.
std::vector<std::uint8_t> HalfAndHalfMono(gdi::COLORREF zero = kBlack, gdi::COLORREF one = kWhite) {
    return MakeBmp(100, 50, 1, {zero, one}, [](int x, int) { return x < 50 ? 0u : 1u; });
}

// The palette is empty, so bitCount has to be 16 or more: at 8 bits or fewer the colour would be
// taken as a palette index.
std::vector<std::uint8_t> SolidColour(int width, int height, int bitCount, gdi::COLORREF colour) {
    return MakeBmp(width, height, bitCount, {}, [colour](int, int) { return colour; });
}

// qRgb sets the alpha to 255, as QImage::pixel also reports for the RGB32 images that Play
// returns, so the two compare equal.
QRgb Qt(gdi::COLORREF c) {
    return qRgb(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c));
}

// Both kinds of blit record start with the 32 bit raster operation, split into two 16 bit
// parameters with the low word first.
std::uint32_t RopOf(const gdi::MetaRecord& blit) {
    return blit.param(0) | (static_cast<std::uint32_t>(blit.param(1)) << 16);
}

// Swaps in scripted UI services for the length of each test, so that messages are collected and
// can be compared. A test writes its bitmap with Write, records a page with Page, then looks at
// the records through Blits or at the pixels through Play.
class BitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto services = std::make_unique<ui::ScriptedServices>();
        // The raw pointer has to be taken before the move, which leaves the local unique_ptr
        // empty.
        m_services = services.get();
        m_previous = ui::setServices(std::move(services));
    }
    void TearDown() override { ui::setServices(std::move(m_previous)); }

    // Binary mode keeps bytes that look like line ends unchanged. The stream closes on return, so
    // the file is complete when the caller gets its path. A name used again replaces the earlier
    // file, which the loops over cases rely on.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = m_dir / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // A 3 x 3 inch page; returns it after draw ran on the context.
    gdi::Metafile Page(int resolution, const std::function<void(CDrawContext&)>& draw,
                       DrawVariant variant = DrawVariant::Engine, float zoom = 1.0f) {
        CDrawContext dc(variant);
        dc.SetZoom(zoom);
        // The resolution fixes the size to pass to Play: 3 inches are 300 dots at 100 dots per
        // inch and 900 at 300. Something drawn at 1 inch therefore starts at dot 100 or 300.
        dc.StartRecording(3.0f, 3.0f, resolution);
        draw(dc);
        return dc.EndRecording();
    }
    // Picks out the bitmap records of either kind. An empty result is how the tests tell that no
    // bitmap reached the page.
    static std::vector<gdi::MetaRecord> Blits(const gdi::Metafile& page) {
        std::vector<gdi::MetaRecord> blits;
        for (const gdi::MetaRecord& r : page.records())
            if (r.function == gdi::META_DIBSTRETCHBLT || r.function == gdi::META_STRETCHDIB)
                blits.push_back(r);
        return blits;
    }

    testsupport::ScratchDir m_dir;
    // Not an owner: the services belong to the ui module while installed, so this is valid only
    // until TearDown swaps them out.
    ui::ScriptedServices* m_services = nullptr;
    std::unique_ptr<ui::Services> m_previous;
};

TEST_F(BitmapTest, MonochromeTakesFaceAndBackColoursAndAndsWithThePage) {
    const std::string file = Write("half.bmp", HalfAndHalfMono());
    // Reversing the file's table changes nothing: 0 pixels always take the face colour.
    const std::string reversed = Write("reversed.bmp", HalfAndHalfMono(kWhite, kBlack));
    for (const std::string& name : {file, reversed}) {
        for (int bkMode : {gdi::TRANSPARENT, gdi::OPAQUE}) {
            const gdi::Metafile page = Page(100, [&](CDrawContext& dc) {
                // A blue patch under the right (white) half of the bitmap.
                dc.SetFaceColor(kBlue);
                dc.SetEdgeColor(kBlue);
                // The patch starts at 1.5 inches, dot 150, which is where the index 1 pixels of
                // the 100 pixel wide bitmap begin.
                dc.FillRectangle(1.5f, 1.0f, 2.0f, 1.5f);
                dc.SetFaceColor(kRed);
                dc.SetBackColor(kWhite);
                dc.SetBkMode(bkMode);
                dc.DrawBitmap(1.0f, 1.0f, 0.0f, 0.0f, name, 0);
            });
            const QImage image = Play(page, 300, 300);
            // This point is in the index 0 half, over bare page. It is red in both modes, since
            // red AND white is still red.
            EXPECT_EQ(image.pixel(120, 120), Qt(kRed)) << name << " mode " << bkMode;
            // This point is in the index 1 half, over the patch. ANDing white with blue leaves
            // blue, while a plain copy covers the patch with white.
            EXPECT_EQ(image.pixel(175, 125), Qt(bkMode == gdi::TRANSPARENT ? kBlue : kWhite))
                << name << " mode " << bkMode;
            const auto blits = Blits(page);
            ASSERT_EQ(blits.size(), 1u);
            EXPECT_EQ(RopOf(blits[0]), bkMode == gdi::TRANSPARENT ? gdi::SRCAND : gdi::SRCCOPY);
        }
    }
}

TEST_F(BitmapTest, AOneEntryColourTableLeavesThePixelsAlone) {
    // All 1 bits behind a table of one entry: the second entry the conversion
    // needs must not be written over the first pixels.
    std::vector<std::uint8_t> bytes = MakeBmp(32, 4, 1, {kBlack}, [](int, int) { return 1u; });
    // MakeBmp leaves this count at 0, which stands for the full two entries at 1 bit. Setting it
    // to 1 makes the header agree with the short table. The pixels then start at byte 58, exactly
    // where a second entry would go, and its 4 bytes would cover the whole bottom row of 32
    // pixels.
    Put32(bytes, 46, 1);
    const std::string file = Write("one-entry.bmp", bytes);
    const gdi::Metafile page = Page(100, [&](CDrawContext& dc) {
        // With a red face colour, a 1 bit that got overwritten with 0 stands out against the
        // expected white.
        dc.SetFaceColor(kRed);
        dc.SetBackColor(kWhite);
        dc.SetBkMode(gdi::OPAQUE);
        dc.DrawBitmap(1.0f, 1.0f, 0.0f, 0.0f, file, 0);
    });
    const QImage image = Play(page, 300, 300);
    for (int y = 100; y < 104; ++y)
        for (int x = 100; x < 132; ++x)
            ASSERT_EQ(image.pixel(x, y), Qt(kWhite)) << x << ", " << y;
}

TEST_F(BitmapTest, RunLengthAndBitFieldFilesDrawExactly) {
    // Fixtures of tests/data/platform/bitmaps/make_bitmaps.py with their pictures.
    for (const char* name : {"rle8", "rle4", "bitfields565"}) {
        const std::string base = testsupport::dataFile(std::string("platform/bitmaps/") + name).string();
        std::ifstream expected(base + ".txt");
        const gdi::Metafile page = Page(100, [&](CDrawContext& dc) {
            dc.SetBkMode(gdi::OPAQUE);
            EXPECT_EQ(dc.DrawBitmap(1.0f, 1.0f, 0.0f, 0.0f, base + ".bmp", 0), 1) << name;
        });
        const QImage image = Play(page, 300, 300);
        std::string line;
        // The text file holds one line per pixel row, with a hex colour for each pixel. Its length
        // alone sets how many rows and columns are compared.
        for (int y = 0; std::getline(expected, line); ++y) {
            std::istringstream pixels(line);
            std::string hex;
            for (int x = 0; pixels >> hex; ++x)
                EXPECT_EQ(image.pixel(100 + x, 100 + y), 0xFF000000u | std::stoul(hex, nullptr, 16))
                    << name << " at " << x << ", " << y;
        }
    }
    // These encodings count as ordinary files, so drawing them must not put up a message.
    EXPECT_TRUE(m_services->messages().empty());
}

TEST_F(BitmapTest, DeviceBitmapCreationLeavesTheFilesColoursAsTheyWere) {
    const std::vector<std::uint8_t> bytes = HalfAndHalfMono(kRed, kBlue);
    CDib dib;
    ASSERT_TRUE(dib.Read(bytes));
    EXPECT_EQ(dib.bitCount(), 1);
    auto memory = gdi::PainterDevice::CreateCompatible(nullptr);
    EXPECT_EQ(dib.CreateDeviceBitmap(*memory), (gdi::Size{100, 50}));
    // Asked only after the device bitmap exists, because the point is that making it leaves the
    // file's own two colours in the table.
    EXPECT_EQ(dib.MonochromeColors(), std::make_pair(kRed, kBlue));
}

TEST_F(BitmapTest, StretchChoosesNaturalSizeOrThePlusOneRectangle) {
    // Solid black, so the box of non-white pixels is the whole rectangle the bitmap was drawn
    // into.
    const std::string file = Write("black.bmp", SolidColour(100, 50, 24, kBlack));
    struct Case {
        int stretch;
        QRect ink;
    } cases[] = {
        {0, QRect(300, 300, 100, 50)},  // whatever the rectangle says
        {1, QRect(300, 300, 301, 301)}, // 1 x 1 inch takes both edges' dots
    };
    // At 300 dots per inch the rectangle runs from dot 300 to dot 600. Counting both ends gives
    // 301, while the natural size stays 100 x 50 whatever the resolution.
    for (const Case& c : cases) {
        const gdi::Metafile page = Page(300, [&](CDrawContext& dc) {
            dc.SetBkMode(gdi::OPAQUE);
            dc.DrawBitmap(1.0f, 1.0f, 1.0f, 1.0f, file, c.stretch);
        });
        EXPECT_EQ(InkBox(Play(page, 900, 900)), c.ink) << "stretch " << c.stretch;
    }
}

TEST_F(BitmapTest, MissingFileIsReportedAndDrawsNothing) {
    const std::string missing = (m_dir / "Logo.bmp").string();
    // DrawBitmap returns 1 for a file that is not there, unlike the 0 it returns for one it can
    // open but not decode.
    const gdi::Metafile page =
        Page(100, [&](CDrawContext& dc) { EXPECT_EQ(dc.DrawBitmap(1, 1, 1, 1, missing, 0), 1); });
    EXPECT_TRUE(Blits(page).empty());
    // The message shows the whole path in capitals, directories included, so the expected text is
    // built the same way.
    std::string upper = missing;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(m_services->messageTexts(),
              std::vector<std::string>{"ERROR: The File:\n\n" + upper + "\n\ncould not be found."});
}

TEST_F(BitmapTest, TooLargeAFileIsAnAllocationFailure) {
    const auto path = m_dir / "huge.bmp";
    // resize_file needs an existing file. The temporary stream creates it and closes it at the end
    // of this statement, before the resize.
    std::ofstream(path).put('B');
    std::filesystem::resize_file(path, (std::uintmax_t{1} << 30) + 1); // sparse: nothing is written
    const gdi::Metafile page =
        Page(100, [&](CDrawContext& dc) { dc.DrawBitmap(1, 1, 1, 1, path.string(), 0); });
    EXPECT_TRUE(Blits(page).empty());
    EXPECT_EQ(m_services->messageTexts(), std::vector<std::string>{"Unable to allocate DIB memory"});
}

// Every one of these draws nothing and shows nothing. Field offsets are those
// of the file: 10 bits offset, 14 header size, 18 width, 22 height, 26
// planes, 28 bit count, 30 compression, 46 colours used.
struct LyingHeader {
    const char* name;
    // Edits a valid file in place, and may also shorten or empty it.
    std::function<void(std::vector<std::uint8_t>&)> lie;
};

TEST_F(BitmapTest, FilesWithLyingHeadersDrawNothingAndTheEngineSaysWhy) {
    const LyingHeader cases[] = {
        {"not BM", [](auto& f) { f[0] = 'M'; }},
        {"empty", [](auto& f) { f.clear(); }},
        {"only the signature", [](auto& f) { f.resize(2); }},
        {"file header only", [](auto& f) { f.resize(14); }},
        {"header cut short", [](auto& f) { f.resize(30); }},
        {"bits cut short", [](auto& f) { f.resize(f.size() - 1); }},
        {"bits offset past the end",
         [](auto& f) { Put32(f, 10, static_cast<std::uint32_t>(f.size() + 100)); }},
        {"bits offset near 4 GB", [](auto& f) { Put32(f, 10, 0xFFFFFFF0u); }},
        {"bits offset inside the header", [](auto& f) { Put32(f, 10, 20); }},
        {"header size huge", [](auto& f) { Put32(f, 14, 0xFFFFFFFFu); }},
        {"header size tiny", [](auto& f) { Put32(f, 14, 8); }},
        {"huge width", [](auto& f) { Put32(f, 18, 0x7FFFFFFFu); }},
        {"huge height", [](auto& f) { Put32(f, 22, 1000000u); }},
        {"negative width", [](auto& f) { Put32(f, 18, static_cast<std::uint32_t>(-4)); }},
        {"zero width", [](auto& f) { Put32(f, 18, 0); }},
        {"zero planes", [](auto& f) { Put16(f, 26, 0); }},
        {"two planes", [](auto& f) { Put16(f, 26, 2); }},
        {"zero bits", [](auto& f) { Put16(f, 28, 0); }},
        {"two bits", [](auto& f) { Put16(f, 28, 2); }},
        {"33 bits", [](auto& f) { Put16(f, 28, 33); }},
        {"8 bits without a table", [](auto& f) { Put16(f, 28, 8); }},
        {"colours used huge",
         [](auto& f) {
             // The colour count is tested along with 8 bits, a depth that needs a table. At 4
             // bytes an entry this one would take about 8 GB, and its size cut to 32 bits would be
             // 0xFFFFFFFC.
             Put16(f, 28, 8);
             Put32(f, 46, 0x7FFFFFFFu);
         }},
        {"run-length encoded", [](auto& f) { Put32(f, 30, 1); }},
        {"PNG inside", [](auto& f) { Put32(f, 30, 5); }},
    };
    for (const LyingHeader& c : cases) {
        // Each case starts from a fresh, valid file of 54 + 16 * 48 = 822 bytes, so only one lie
        // is tested at a time. Being 24 bit, it also makes compression 1 a contradiction, since
        // that run-length coding belongs to 8 bit pixels.
        std::vector<std::uint8_t> bytes = SolidColour(16, 16, 24, kBlack);
        c.lie(bytes);
        const std::string file = Write("lie.bmp", bytes);
        // Messages pile up over the cases, so each case counts from here.
        const std::size_t before = m_services->messages().size();
        for (DrawVariant variant : {DrawVariant::Engine, DrawVariant::Designer}) {
            const gdi::Metafile page = Page(
                100,
                [&](CDrawContext& dc) {
                    // The engine's return value of 0 marks a file it could not decode. Both
                    // variants have to leave the page without a blit.
                    if (variant == DrawVariant::Engine)
                        EXPECT_EQ(dc.DrawBitmap(1, 1, 1, 1, file, 1), 0) << c.name;
                    else
                        EXPECT_EQ(dc.DrawDesignerBitmap(100, 100, 200, 200, file, true, true, kBlack), 0);
                },
                variant);
            EXPECT_TRUE(Blits(page).empty()) << c.name;
        }
        // The engine names the file and what it cannot decode, once; the
        // designer's page shows the object empty.
        ASSERT_EQ(m_services->messages().size(), before + 1) << c.name;
        // Reading the last message is valid because the assertion above ends the test unless one
        // was added. The file name appears in capitals here too.
        const std::string& message = m_services->messages().back().text;
        EXPECT_NE(message.find("LIE.BMP"), std::string::npos) << message;
        EXPECT_NE(message.find("could not be drawn: it has "), std::string::npos) << message;
    }
}

TEST_F(BitmapTest, DesignerAcceptsOnlyItsFourBitCounts) {
    struct Case {
        int bitCount;
        bool designerDraws;
    } cases[] = {{1, true}, {4, true}, {8, true}, {24, true}, {16, false}, {32, false}};
    for (const Case& c : cases) {
        // A table gets one entry for every possible index: 2, 16 or 256. Deeper pixels have none,
        // and pixel value 0 is black either way.
        const std::vector<gdi::COLORREF> palette(c.bitCount <= 8 ? (1u << c.bitCount) : 0u, kBlack);
        const std::string file =
            Write("bits.bmp", MakeBmp(8, 8, c.bitCount, palette, [](int, int) { return 0u; }));
        // Tells whether the variant recorded a blit for the current file. The picture itself is
        // not played or compared.
        const auto drawn = [&](DrawVariant variant) {
            return !Blits(Page(
                              100,
                              [&](CDrawContext& dc) {
                                  if (variant == DrawVariant::Engine)
                                      dc.DrawBitmap(1, 1, 1, 1, file, 0);
                                  else
                                      dc.DrawDesignerBitmap(100, 100, 107, 107, file, false, true, kBlack);
                              },
                              variant))
                        .empty();
        };
        EXPECT_TRUE(drawn(DrawVariant::Engine)) << c.bitCount;
        EXPECT_EQ(drawn(DrawVariant::Designer), c.designerDraws) << c.bitCount;
    }
}

TEST_F(BitmapTest, DesignerStretchesWhenZoomedOrAllowedToResize) {
    const std::string file = Write("mono.bmp", HalfAndHalfMono());
    // The rectangle 100..299 by 100..199 is 200 x 100 form units, and the red half is its left 100
    // x 100. At zoom 0.25 it shrinks to 50 x 25 pixels from (25, 25), leaving a red square of 25,
    // although resizing is not allowed in that case.
    struct Case {
        float zoom;
        bool allowResizing;
        bool opaque;
        QRect ink; // of the red (0) pixels, in view pixels
    } cases[] = {
        {1.0f, false, true, QRect(100, 100, 50, 50)},  // natural size, rectangle ignored
        {1.0f, true, true, QRect(100, 100, 100, 100)}, // (x2 - x1 + 1) form units: twice the size
        {0.25f, false, false, QRect(25, 25, 25, 25)},
    };
    for (const Case& c : cases) {
        const gdi::Metafile page = Page(
            100,
            [&](CDrawContext& dc) {
                // The last argument colours the 0 pixels, in place of the face colour that
                // DrawBitmap takes from the context.
                EXPECT_EQ(dc.DrawDesignerBitmap(100, 100, 299, 199, file, c.allowResizing, c.opaque, kRed),
                          1);
            },
            DrawVariant::Designer, c.zoom);
        // The recorded page shrinks with the zoom: 300 dots at 1.0 and 75 at 0.25.
        const int side = static_cast<int>(300 * c.zoom);
        const QImage image = Play(page, side, side);
        EXPECT_EQ(InkBox(image, [](QRgb p) { return p == qRgb(255, 0, 0); }), c.ink) << c.zoom;
        ASSERT_EQ(Blits(page).size(), 1u);
        // The opaque flag does for the designer what the background mode does for the engine: copy
        // when set, otherwise AND with the page.
        EXPECT_EQ(RopOf(Blits(page)[0]), c.opaque ? gdi::SRCCOPY : gdi::SRCAND);
    }
}

} // namespace
