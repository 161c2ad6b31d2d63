/*
 * Turns Windows bitmap data into a Dib that holds uncompressed pixel rows and a colour table, and
 * converts a Dib to and from QImage. FromFile strips the file header and hands the rest to
 * FromPacked, which checks the header, colour table and pixel range in that order before it copies
 * or decodes anything. Run-length pictures are expanded to 8 bits a pixel and bit-field pictures
 * to 32, so packed and toImage only deal with plain rows. Rows are padded to 4 bytes by one shared
 * stride rule, and m_topDown tells which end of the picture comes first in m_bits. A refused input
 * gives an empty optional and, when the caller asked for it, a short reason.
 */
#include "platform/gdi/Dib.h"

#include "formats/ByteStream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace gdi {

namespace {

// A header starts with its own size, and that size picks the layout: 12 means unsigned 16-bit
// dimensions and 3-byte colour entries, 40 or more means signed 32-bit dimensions and 4-byte
// entries.
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;
// JPEG and PNG payloads are not decoded; they have names here so that the refusal can say what was
// found.
constexpr std::uint32_t BI_JPEG = 4;
constexpr std::uint32_t BI_PNG = 5;
// Larger than any page bitmap at printer resolution, small enough that
// width x height x 4 never overflows.
constexpr std::int64_t kMaxDimension = 32767;
// A run-length stream can declare its whole picture in a few bytes (an early
// end of bitmap leaves the rest blank), so unlike plain bits the file's size
// does not bound the decoding work. Pictures whose 32-bit image would pass
// Qt's own allocation limit for image files are refused.
constexpr std::int64_t kMaxRunLengthImageBytes = std::int64_t{256} << 20;

// Low byte first, whatever the byte order of the machine, because the bitmap format is
// little-endian.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The low half goes first, so 0x12345678 is stored as 78 56 34 12.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    putU16(out, static_cast<std::uint16_t>(v));
    putU16(out, static_cast<std::uint16_t>(v >> 16));
}

// Bytes in one stored row, rounded up to a multiple of 4. Three pixels at 24 bits are 72 bits: (72
// + 31) / 32 = 3 words, so 12 bytes, of which 9 hold pixels. Readers and writers must all use this
// stride, or rows after the first shift sideways. The 64-bit width keeps the product from
// overflowing.
std::int64_t rowStride(std::int64_t width, int bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

// FromPacked calls this after its compression checks and before it shifts by the depth to size the
// colour table.
bool supportedBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// One colour channel of a BI_BITFIELDS pixel: a run of contiguous bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    // Finds where the mask starts and how long its run of ones is. 0x07E0 gives shift 5 and 6
    // bits; 0x0505 is refused, because ones remain above its first run.
    static std::optional<Channel> From(std::uint32_t mask) {
        Channel c{mask, 0, 0};
        if (mask == 0)
            return c; // the channel is always 0
        // Ends only because a zero mask has already returned; with no bit set the shift would run
        // past 31.
        while (!((mask >> c.shift) & 1))
            ++c.shift;
        const std::uint32_t run = mask >> c.shift;
        // A mask of all ones reaches 32 bits, and shifting a 32-bit value by 32 is undefined, so
        // both this loop and the test below check the count first.
        while (c.bits < 32 && ((run >> c.bits) & 1))
            ++c.bits;
        if (c.bits < 32 && (run >> c.bits) != 0)
            return std::nullopt; // holes in the mask
        return c;
    }
    // The value widened (or narrowed) to 8 bits by repeating its bits, so
    // that a full channel is 255 at any width.
    int value(std::uint32_t pixel) const {
        // A zero mask has no bits; without this return the loop below would never advance and the
        // last line would divide by zero.
        if (bits == 0)
            return 0;
        const std::uint32_t v = (pixel & mask) >> shift;
        // Wide channels keep their top 8 bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
        if (bits >= 8)
            return static_cast<int>(v >> (bits - 8));
        std::uint32_t out = 0;
        // Copies of v are appended until at least 8 bits are filled, then the surplus low bits are
        // dropped. For 5 bits and v = 22, two copies make 22 * 32 + 22 = 726; the surplus is 2 * 5
        // - 8 = 2 bits, and 726 >> 2 = 181.
        for (int filled = 0; filled < 8; filled += bits)
            out = (out << bits) | v;
        return static_cast<int>(out >> (((8 + bits - 1) / bits) * bits - 8));
    }
};

// Pixels of a 16- or 32-bit BI_BITFIELDS bitmap as 32-bit BI_RGB rows
// (blue, green, red, 0); alpha masks are ignored, as the bitmap is drawn opaque.
std::vector<std::uint8_t> unpackBitfields(std::span<const std::uint8_t> bits, std::int64_t width,
                                          std::int64_t height, int bitCount, const Channel (&rgb)[3]) {
    // The input must hold inStride * height bytes, which FromPacked checks before calling. Rows
    // keep their stored order, so the caller's m_topDown stays valid for the result.
    const auto inStride = static_cast<std::size_t>(rowStride(width, bitCount));
    const auto outStride = static_cast<std::size_t>(rowStride(width, 32));
    std::vector<std::uint8_t> out(outStride * static_cast<std::size_t>(height), 0);
    for (std::int64_t y = 0; y < height; ++y) {
        const std::uint8_t* in = bits.data() + static_cast<std::size_t>(y) * inStride;
        std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * outStride;
        for (std::int64_t x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            // FromPacked lets only 16 and 32 bits reach this point, so the other branch can read
            // four bytes a pixel.
            if (bitCount == 16)
                pixel = static_cast<std::uint32_t>(in[2 * x] | (in[2 * x + 1] << 8));
            else
                pixel = static_cast<std::uint32_t>(in[4 * x]) |
                        (static_cast<std::uint32_t>(in[4 * x + 1]) << 8) |
                        (static_cast<std::uint32_t>(in[4 * x + 2]) << 16) |
                        (static_cast<std::uint32_t>(in[4 * x + 3]) << 24);
            // The channels arrive in mask order (red, green, blue) but are stored blue first,
            // hence the reversed indexes. The fourth byte keeps the 0 it was created with.
            to[4 * x] = static_cast<std::uint8_t>(rgb[2].value(pixel));
            to[4 * x + 1] = static_cast<std::uint8_t>(rgb[1].value(pixel));
            to[4 * x + 2] = static_cast<std::uint8_t>(rgb[0].value(pixel));
        }
    }
    return out;
}

// A run-length encoded bitmap (RLE8, or RLE4 with two pixels a byte) as 8-bit
// BI_RGB rows, bottom-up. Pixels the stream skips (deltas, early ends of line
// or bitmap) keep index 0. A stream that leaves the bitmap or its bytes is
// broken.
std::optional<std::vector<std::uint8_t>> unpackRle(std::span<const std::uint8_t> in, std::int64_t width,
                                                   std::int64_t height, bool four) {
    const auto stride = static_cast<std::size_t>(rowStride(width, 8));
    // Zero-filled up front, which is what gives skipped pixels index 0.
    std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(height), 0);
    std::int64_t x = 0, y = 0;
    std::size_t at = 0;
    // Pixels past the right edge are dropped while x still advances, so an overlong run cannot
    // spill into the next row. It does not wrap either: only an end-of-line code or a delta moves
    // to another row.
    auto put = [&](std::uint8_t index) {
        if (x < width && y < height)
            out[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] = index;
        ++x;
    };
    // Decoding ends at the end-of-bitmap code or once y reaches the height, so the closing code
    // may be absent after the last end of line. Running out of bytes before either one is a
    // failure.
    while (y < height) {
        if (at + 2 > in.size())
            return std::nullopt;
        const std::uint8_t count = in[at], value = in[at + 1];
        at += 2;
        if (count > 0) {
            // In RLE4 the two halves of the byte alternate, high half first: count 5 with value
            // 0x12 gives 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(four ? static_cast<std::uint8_t>(i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta
            if (at + 2 > in.size())
                return std::nullopt;
            // The two bytes are unsigned, so a delta moves only right and onward in row order. A
            // jump past the last row simply ends the loop.
            x += in[at];
            y += in[at + 1];
            at += 2;
        } else { // an absolute run of `value` pixels, padded to a 16-bit boundary
            // Five RLE4 pixels take (5 + 1) / 2 = 3 bytes, and the odd count is then padded to 4.
            // Only the pixel bytes are checked here; if the padding byte lies past the end, the
            // check at the top of the loop catches it.
            const std::size_t bytes = four ? (value + 1u) / 2u : value;
            if (at + bytes > in.size())
                return std::nullopt;
            for (int i = 0; i < value; ++i)
                put(four ? static_cast<std::uint8_t>(i % 2 ? in[at + i / 2] & 0x0F : in[at + i / 2] >> 4)
                         : in[at + i]);
            at += bytes + (bytes % 2);
        }
    }
    return out;
}

// The two types order their bytes differently: COLORREF has red in the low byte, QRgb has blue
// there. qRgb also sets the alpha to opaque.
QRgb toQRgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

std::optional<Dib> Dib::FromPacked(std::span<const std::uint8_t> data, std::size_t bitsOffset) {
    return FromPacked(data, bitsOffset, nullptr);
}

// bitsOffset counts from the start of the header, not of a file; 0 means the pixels follow the
// colour table. problem may be null and is written only on refusal.
std::optional<Dib> Dib::FromPacked(std::span<const std::uint8_t> data, std::size_t bitsOffset,
                                   std::string* problem) {
    auto refuse = [problem](const char* why) -> std::optional<Dib> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    formats::ByteReader in(data);
    if (!in.has(0, 4))
        return refuse("a damaged header");
    const std::uint32_t headerSize = in.u32At(0);
    const bool core = headerSize == kCoreHeaderSize;
    if (!core && headerSize < kInfoHeaderSize)
        return refuse("a header of unknown size");
    // From here on the fixed field offsets can be read without further checks: they lie within the
    // first 12 bytes of a core header or the first 40 of an info header.
    if (!in.has(0, headerSize))
        return refuse("a damaged header");

    Dib dib;
    std::int64_t width = 0, height = 0;
    std::uint32_t colorsUsed = 0;
    std::size_t tableOffset = headerSize;
    std::uint32_t compression = BI_RGB;
    std::optional<Channel> channels[3];
    if (core) {
        // These are unsigned, so a core bitmap cannot be top-down.
        width = in.u16At(4);
        height = in.u16At(6);
        dib.m_bitCount = in.u16At(10);
    } else {
        width = in.i32At(4);
        height = in.i32At(8);
        dib.m_bitCount = in.u16At(14);
        compression = in.u32At(16);
        colorsUsed = in.u32At(32);
        if (compression == BI_BITFIELDS) {
            // The masks follow a plain info header; later headers carry them inside.
            const std::size_t masksAt = kInfoHeaderSize;
            if (dib.m_bitCount != 16 && dib.m_bitCount != 32)
                return refuse("bit fields at a depth other than 16 or 32 bits");
            if (!in.has(masksAt, 12))
                return refuse("a damaged header");
            for (int i = 0; i < 3; ++i)
                if (!(channels[i] = Channel::From(in.u32At(masksAt + 4 * static_cast<std::size_t>(i)))))
                    return refuse("bit field masks that are not contiguous");
            // With a 40-byte header the three masks sit between header and colour table, so the
            // table starts at 52. A longer header already counts them in its size.
            if (headerSize == kInfoHeaderSize)
                tableOffset += 12;
        } else if (compression == BI_RLE8 || compression == BI_RLE4) {
            if (dib.m_bitCount != (compression == BI_RLE8 ? 8 : 4))
                return refuse("run-length encoding at the wrong depth");
            // unpackRle yields rows in stream order, bottom row first, and cannot represent the
            // other direction.
            if (height < 0)
                return refuse("a top-down run-length encoded bitmap");
        } else if (compression == BI_PNG) {
            return refuse("PNG data inside a BMP file");
        } else if (compression == BI_JPEG) {
            return refuse("JPEG data inside a BMP file");
        } else if (compression != BI_RGB) {
            return refuse("an unknown compression");
        }
    }
    if (!supportedBitCount(dib.m_bitCount))
        return refuse(dib.m_bitCount == 2    ? "2 bits per pixel"
                      : dib.m_bitCount == 64 ? "64 bits per pixel"
                                             : "an unknown number of bits per pixel");
    dib.m_topDown = height < 0;
    // The 64-bit height lets even the lowest 32-bit value be negated; the range check after it
    // then refuses the result.
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        return refuse("a size of no pixels or too many");

    const std::size_t entrySize = core ? 3 : 4;
    const std::int64_t fullTable = dib.m_bitCount <= 8 ? (std::int64_t{1} << dib.m_bitCount) : 0;
    // A declared count replaces the full table: 4 bits with no count means 16 entries. The
    // declared count decides where the pixels start, even when it exceeds what the depth can
    // index.
    const std::int64_t tableEntries = colorsUsed != 0 ? colorsUsed : fullTable;
    if (!in.has(tableOffset, static_cast<std::size_t>(tableEntries) * entrySize))
        return refuse("a colour table beyond the end of the file");
    // Surplus entries are skipped, not stored: a 4-bit bitmap declaring 20 colours keeps 16, yet
    // its pixels are looked for after all 20. Above 8 bits nothing is kept, though a declared
    // table is still stepped over.
    const std::int64_t kept = dib.m_bitCount <= 8 ? std::min(tableEntries, fullTable) : 0;
    dib.m_colors.reserve(static_cast<std::size_t>(kept));
    for (std::int64_t i = 0; i < kept; ++i) {
        const std::size_t at = tableOffset + static_cast<std::size_t>(i) * entrySize;
        // Entries are stored blue, green, red. The range check on the whole table above covers
        // these direct reads.
        dib.m_colors.push_back(RGB(data[at + 2], data[at + 1], data[at]));
    }

    const std::size_t bitsStart =
        bitsOffset != 0 ? bitsOffset : tableOffset + static_cast<std::size_t>(tableEntries) * entrySize;
    // The upper bound also keeps the subspan calls below valid. A start exactly at the end passes
    // here and fails later for want of data.
    if (bitsStart < headerSize || bitsStart > data.size())
        return refuse("pixel bits outside the file"); // bits cannot start inside the header
    dib.m_width = static_cast<int>(width);
    dib.m_height = static_cast<int>(height);
    // Whatever the input used, m_bits ends up uncompressed, so the Dib is marked accordingly.
    dib.m_compression = static_cast<int>(BI_RGB);

    if (compression == BI_RLE8 || compression == BI_RLE4) {
        // The factor 4 is for the 32-bit image toImage makes later, not for the 8-bit decode
        // buffer. 8192 x 8192 gives exactly 256 MiB and still passes.
        if (width * height * 4 > kMaxRunLengthImageBytes)
            return refuse("a run-length encoded picture too large to decode");
        // Decoded to 8 bits per pixel with the same colour table.
        std::optional<std::vector<std::uint8_t>> bits =
            unpackRle(data.subspan(bitsStart), width, height, compression == BI_RLE4);
        if (!bits)
            return refuse(compression == BI_RLE8 ? "a broken RLE8 stream" : "a broken RLE4 stream");
        // RLE4 also becomes 8 bits here, while its colour table keeps at most 16 entries. The
        // depth must change together with m_bits, since toImage derives the row stride from it.
        dib.m_bitCount = 8;
        dib.m_bits = std::move(*bits);
        return dib;
    }
    // The size check comes before any allocation, so a header that claims a
    // huge image on a few bytes of data is refused cheaply.
    const std::int64_t bitsSize = rowStride(width, dib.m_bitCount) * height;
    if (!in.has(bitsStart, static_cast<std::size_t>(bitsSize)))
        return refuse("fewer pixel bits than its size needs");
    const std::span<const std::uint8_t> bits = data.subspan(bitsStart, static_cast<std::size_t>(bitsSize));
    if (compression == BI_BITFIELDS) {
        // All three are set, because the bit-field branch above returns as soon as one mask is
        // refused.
        const Channel rgb[3] = {*channels[0], *channels[1], *channels[2]};
        dib.m_bits = unpackBitfields(bits, width, height, dib.m_bitCount, rgb);
        // Changed only after unpacking, which needs the original depth to read the input.
        dib.m_bitCount = 32;
        return dib;
    }
    dib.m_bits.assign(bits.begin(), bits.end());
    return dib;
}

// Handles the 14-byte file header and leaves the remaining checks to FromPacked.
std::optional<Dib> Dib::FromFile(std::span<const std::uint8_t> file, std::string* problem) {
    constexpr std::size_t kFileHeaderSize = 14;
    formats::ByteReader in(file);
    if (!in.has(0, kFileHeaderSize) || in.u16At(0) != 0x4D42 /* "BM" */) {
        if (problem)
            *problem = "no bitmap file header";
        return std::nullopt;
    }
    const std::uint32_t offBits = in.u32At(10);
    // Some writers leave bfOffBits at 0; then the bits follow the colour table.
    const std::size_t bitsOffset = offBits > kFileHeaderSize ? offBits - kFileHeaderSize : 0;
    return FromPacked(file.subspan(kFileHeaderSize), bitsOffset, problem);
}

// Picks the smallest matching depth: 1 bit for mono, 8 for indexed, 24 for the rest, with alpha
// dropped. Rows are written bottom-up, so image row y lands at height - 1 - y. A null image gives
// a default Dib.
Dib Dib::FromImage(const QImage& image) {
    Dib dib;
    if (image.isNull())
        return dib;
    dib.m_width = image.width();
    dib.m_height = image.height();
    dib.m_compression = static_cast<int>(BI_RGB);
    const bool mono = image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
    if (mono) {
        // Format_Mono puts the leftmost pixel in the highest bit, as a DIB does; this turns the
        // bits round for Format_MonoLSB.
        const QImage src = image.convertToFormat(QImage::Format_Mono);
        dib.m_bitCount = 1;
        const QList<QRgb> table = src.colorTable();
        for (int i = 0; i < 2; ++i) {
            // A 1-bit DIB gets two entries even if the image has a shorter table: black for 0 and
            // white for 1.
            QRgb c = i < table.size() ? table[i] : (i == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            dib.m_colors.push_back(RGB(qRed(c), qGreen(c), qBlue(c)));
        }
        const auto stride = static_cast<std::size_t>(rowStride(dib.m_width, 1));
        dib.m_bits.assign(stride * static_cast<std::size_t>(dib.m_height), 0);
        for (int y = 0; y < dib.m_height; ++y)
            std::memcpy(&dib.m_bits[static_cast<std::size_t>(dib.m_height - 1 - y) * stride],
                        src.constScanLine(y),
                        std::min<std::size_t>(stride, static_cast<std::size_t>(src.bytesPerLine())));
        return dib;
    }
    if (image.format() == QImage::Format_Indexed8) {
        dib.m_bitCount = 8;
        for (QRgb c : image.colorTable())
            dib.m_colors.push_back(RGB(qRed(c), qGreen(c), qBlue(c)));
        const auto stride = static_cast<std::size_t>(rowStride(dib.m_width, 8));
        // Only width bytes are copied into each row, so this fill is what makes the padding 0.
        dib.m_bits.assign(stride * static_cast<std::size_t>(dib.m_height), 0);
        for (int y = 0; y < dib.m_height; ++y)
            std::memcpy(&dib.m_bits[static_cast<std::size_t>(dib.m_height - 1 - y) * stride],
                        image.constScanLine(y), static_cast<std::size_t>(dib.m_width));
        return dib;
    }
    // Brings the remaining formats to one 32-bit QRgb a pixel, which the cast in the loop relies
    // on.
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    dib.m_bitCount = 24;
    const auto stride = static_cast<std::size_t>(rowStride(dib.m_width, 24));
    dib.m_bits.assign(stride * static_cast<std::size_t>(dib.m_height), 0);
    for (int y = 0; y < dib.m_height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        std::uint8_t* out = &dib.m_bits[static_cast<std::size_t>(dib.m_height - 1 - y) * stride];
        for (int x = 0; x < dib.m_width; ++x) {
            *out++ = static_cast<std::uint8_t>(qBlue(line[x]));
            *out++ = static_cast<std::uint8_t>(qGreen(line[x]));
            *out++ = static_cast<std::uint8_t>(qRed(line[x]));
        }
    }
    return dib;
}

// Ignores an index the depth cannot address. Setting an entry past the current end grows the
// table, with black in the gap: index 5 in a table of 2 adds entries 2 to 4 as black.
void Dib::setColorTableEntry(int index, COLORREF color) {
    // The depth is tested before the shift, so the shift count stays at 8 or less.
    if (index < 0 || m_bitCount > 8 || index >= (1 << m_bitCount))
        return;
    if (static_cast<std::size_t>(index) >= m_colors.size())
        m_colors.resize(static_cast<std::size_t>(index) + 1, RGB(0, 0, 0));
    // Keeps the three colour bytes and clears the top byte of the COLORREF.
    m_colors[static_cast<std::size_t>(index)] = color & 0x00FFFFFF;
}

// Writes a 40-byte header, the colour table and the pixel rows back to back, with no file header.
// This is the layout FromPacked reads when bitsOffset is 0.
std::vector<std::uint8_t> Dib::packed() const {
    std::vector<std::uint8_t> out;
    out.reserve(kInfoHeaderSize + m_colors.size() * 4 + m_bits.size());
    putU32(out, kInfoHeaderSize);
    putU32(out, static_cast<std::uint32_t>(m_width));
    // A negative height marks top-down rows; a height of 2 is written as 0xFFFFFFFE, which
    // FromPacked reads back as -2.
    putU32(out, static_cast<std::uint32_t>(m_topDown ? -m_height : m_height));
    putU16(out, 1);
    putU16(out, static_cast<std::uint16_t>(m_bitCount));
    putU32(out, BI_RGB);
    putU32(out, static_cast<std::uint32_t>(m_bits.size()));
    putU32(out, 0);
    putU32(out, 0);
    // A count of 0 stands for the full table. A shorter one must be declared, or a reader would
    // take pixel bytes for colours: 10 colours at 4 bits put the pixels at 40 + 10 * 4 = 80.
    const bool fullTable = m_bitCount > 8 || m_colors.size() == (std::size_t{1} << m_bitCount);
    putU32(out, fullTable ? 0 : static_cast<std::uint32_t>(m_colors.size()));
    putU32(out, 0);
    for (COLORREF c : m_colors) {
        out.push_back(static_cast<std::uint8_t>(GetBValue(c)));
        out.push_back(static_cast<std::uint8_t>(GetGValue(c)));
        out.push_back(static_cast<std::uint8_t>(GetRValue(c)));
        out.push_back(0);
    }
    out.insert(out.end(), m_bits.begin(), m_bits.end());
    return out;
}

// Gives a Format_Mono image for 1 bit and Format_RGB32 for other depths, top row first. An empty
// Dib or a failed allocation gives a null image.
QImage Dib::toImage() const {
    if (m_width <= 0 || m_height <= 0)
        return {};
    const auto stride = static_cast<std::size_t>(rowStride(m_width, m_bitCount));
    auto storedRow = [&](int y) {
        // Undoes the stored direction: in a bottom-up bitmap of height 10, image row 0 is stored
        // row 9.
        const int row = m_topDown ? y : m_height - 1 - y;
        return &m_bits[static_cast<std::size_t>(row) * stride];
    };
    auto tableColor = [&](std::size_t index) {
        // Pixels may hold an index beyond a short table; those come out black.
        return index < m_colors.size() ? toQRgb(m_colors[index]) : qRgb(0, 0, 0);
    };

    if (m_bitCount == 1) {
        QImage image(m_width, m_height, QImage::Format_Mono);
        if (image.isNull())
            return {};
        // The second entry falls back to white rather than tableColor's black, so that a table of
        // one colour does not hide the set pixels when that colour is black.
        image.setColorTable({tableColor(0), m_colors.size() > 1 ? tableColor(1) : qRgb(255, 255, 255)});
        for (int y = 0; y < m_height; ++y)
            std::memcpy(image.scanLine(y), storedRow(y), std::min<std::size_t>(stride, image.bytesPerLine()));
        return image;
    }

    if (m_bitCount == 8) {
        // Qt's own conversion looks each index up: the same pixels as a loop
        // of ours, at the speed of a copy (run-length pictures can be large).
        QImage indexed(m_width, m_height, QImage::Format_Indexed8);
        if (indexed.isNull())
            return {};
        // All 256 entries are filled, so any byte value in the rows has a colour to look up, even
        // with a short table.
        QList<QRgb> palette(256);
        for (qsizetype i = 0; i < palette.size(); ++i)
            palette[i] = tableColor(static_cast<std::size_t>(i));
        indexed.setColorTable(palette);
        for (int y = 0; y < m_height; ++y)
            std::memcpy(indexed.scanLine(y), storedRow(y), static_cast<std::size_t>(m_width));
        return indexed.convertToFormat(QImage::Format_RGB32);
    }

    QImage image(m_width, m_height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    if (m_bitCount == 4) {
        std::array<QRgb, 16> palette;
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = tableColor(i);
        for (int y = 0; y < m_height; ++y) {
            const std::uint8_t* in = storedRow(y);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            // The left pixel of a pair is in the high half: byte 0x2A gives index 2 for even x and
            // 10 for odd x.
            for (int x = 0; x < m_width; ++x)
                out[x] = palette[(in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
        }
        return image;
    }
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t* in = storedRow(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            switch (m_bitCount) {
            case 16: {
                const unsigned v = formats::LoadU16(&in[2 * x]);
                // Plain 16-bit pixels hold 5 bits a channel, red highest. Repeating the top 3 bits
                // at the bottom makes 31 become 248 + 7 = 255, not 248. Bit-field bitmaps do not
                // come this way, as FromPacked has already made them 32-bit.
                auto expand = [](unsigned five) { return static_cast<int>((five << 3) | (five >> 2)); };
                out[x] = qRgb(expand((v >> 10) & 0x1F), expand((v >> 5) & 0x1F), expand(v & 0x1F));
                break;
            }
            case 24:
                out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                break;
            case 32:
                // The fourth byte is ignored and the pixel drawn opaque.
                out[x] = qRgb(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
                break;
            default:
                out[x] = qRgb(0, 0, 0);
                break;
            }
        }
    }
    return image;
}

} // namespace gdi
