#include "platform/gdi/PngWriter.h"

#include "formats/AtomicFile.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>
#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gdi {

namespace {

// No filter and zlib's level 1: on rendered pages (long runs of one colour)
// the file is about as small as Qt's default, all filters at level 6, in a
// fraction of the time.
constexpr int CompressionLevel = 1;
constexpr int MaxPaletteColors = 256;

constexpr std::uint32_t ColorMask = 0x00FFFFFFu;
// Palettes of up to this many colours (every one packed below 8 bits)
// look pixels up a block at a time.
constexpr std::size_t SmallPalette = 16;

// Whether the N pixels at line are all `pixel`: rendered rows are mostly
// long runs of one colour, compared four pixels at a time.
template <int N> inline bool allAre(const std::uint32_t* line, std::uint32_t pixel) {
#if defined(__SSE2__)
    if constexpr (N % 4 == 0) {
        const __m128i wanted = _mm_set1_epi32(static_cast<int>(pixel));
        __m128i same = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line)), wanted);
        for (int i = 4; i < N; i += 4)
            same = _mm_and_si128(
                same, _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i)), wanted));
        return _mm_movemask_epi8(same) == 0xFFFF;
    }
#endif
    bool same = true;
    for (int i = 0; i < N; ++i)
        same &= line[i] == pixel;
    return same;
}

// Pixels compared at once where a run is likely to go on: a cache line.
constexpr int Block = 16;

// Where the run of `pixel` that reaches x ends.
inline int runEnd(const std::uint32_t* line, int x, int width, std::uint32_t pixel) {
    while (x + Block <= width && allAre<Block>(line + x, pixel))
        x += Block;
    while (x + 4 <= width && allAre<4>(line + x, pixel))
        x += 4;
    while (x < width && line[x] == pixel)
        ++x;
    return x;
}

int bitDepthFor(std::size_t colors) {
    if (colors <= 2)
        return 1;
    if (colors <= 4)
        return 2;
    if (colors <= 16)
        return 4;
    return 8;
}

// Runs work(i) for each i below count: the first here, the others on
// threads of their own, or here too when no thread can be had.
template <typename Work> void runSideBySide(int count, const Work& work) {
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i < count; ++i) {
        try {
            helpers.emplace_back([&work, i] { work(i); });
        } catch (const std::exception&) {
            work(i);
        }
    }
    work(0);
    for (std::thread& helper : helpers)
        helper.join();
}

// Large pages are read and compressed in this many bands side by side
// (zlib's level 1 on four threads takes a third of the time of the quickest
// single-threaded compression of a dense page); small images stay on the
// calling thread.
constexpr int MaxBands = 4;
constexpr std::size_t MinBandBytes = std::size_t(1) << 18;

int bandsFor(std::size_t bytes, int rows) {
    return static_cast<int>(std::clamp<std::size_t>(
        bytes / MinBandBytes, 1, std::min<std::size_t>(MaxBands, static_cast<std::size_t>(rows))));
}

// Band i of count over rows: its first row and the one past its last.
std::pair<int, int> bandRows(int rows, int i, int count) {
    return {static_cast<int>(static_cast<long long>(rows) * i / count),
            static_cast<int>(static_cast<long long>(rows) * (i + 1) / count)};
}

// A page's colours (0xRRGGBB) in the order they first appear, and which of
// its rows repeat the row above (most of a form's rows do), so that the
// encoder maps and packs each distinct row once and never holds an indexed
// copy of the page.
class Palette {
public:
    // False when the image has more colours than a palette holds.
    // Large pages are read in bands side by side, each with a palette of
    // its own; their colours joined in band order are in the order of the
    // page.
    bool collect(const QImage& rgb) {
        const int height = rgb.height();
        const int count = bandsFor(static_cast<std::size_t>(rgb.width()) * 4 * height, height);
        m_repeats.assign(static_cast<std::size_t>(height), 0);
        if (count == 1) {
            m_fits = collectColors(rgb, 0, height);
            return m_fits;
        }
        std::vector<Palette> bands(static_cast<std::size_t>(count));
        runSideBySide(count, [&](int i) {
            const auto [first, last] = bandRows(height, i, count);
            Palette& band = bands[static_cast<std::size_t>(i)];
            band.m_repeats.assign(static_cast<std::size_t>(height), 0);
            band.m_fits = band.collectColors(rgb, first, last);
        });
        m_fits = true;
        for (int i = 0; i < count && m_fits; ++i) {
            const Palette& band = bands[static_cast<std::size_t>(i)];
            const auto [first, last] = bandRows(height, i, count);
            std::copy(band.m_repeats.begin() + first, band.m_repeats.begin() + last,
                      m_repeats.begin() + first);
            m_fits = band.m_fits;
            for (std::size_t c = 0; c < band.m_colors.size() && m_fits; ++c)
                if (std::find(m_colors.begin(), m_colors.end(), band.m_colors[c]) == m_colors.end())
                    m_fits = add(band.m_colors[c]);
        }
        m_lastIndex = -1;
        return m_fits;
    }

    bool fits() const { return m_fits; }
    // Bits a pixel: the fewest PNG allows for the palette's colours.
    int depth() const { return bitDepthFor(m_colors.size()); }

    std::size_t size() const { return m_colors.size(); }
    std::uint32_t color(std::size_t i) const { return m_colors[i]; }
    bool repeatsRowAbove(int y) const { return m_repeats[static_cast<std::size_t>(y)] != 0; }

    // Whether the palette is small enough for blockIndexes.
    bool small() const { return m_colors.size() <= SmallPalette; }

    // The indexes of the Block pixels at line into out, false when one of
    // them is not in the palette. Only while small(): each colour is
    // compared with a block's pixels side by side.
    bool blockIndexes(const std::uint32_t* line, std::uint8_t* out) const {
#if defined(__SSE2__)
        static_assert(Block == 16, "four vectors of pixels");
        const __m128i mask = _mm_set1_epi32(static_cast<int>(ColorMask));
        const auto* at = reinterpret_cast<const __m128i*>(line);
        const __m128i p0 = _mm_and_si128(_mm_loadu_si128(at), mask);
        const __m128i p1 = _mm_and_si128(_mm_loadu_si128(at + 1), mask);
        const __m128i p2 = _mm_and_si128(_mm_loadu_si128(at + 2), mask);
        const __m128i p3 = _mm_and_si128(_mm_loadu_si128(at + 3), mask);
        __m128i i0 = _mm_setzero_si128(), i1 = i0, i2 = i0, i3 = i0;
        __m128i k0 = i0, k1 = i0, k2 = i0, k3 = i0;
        for (std::size_t i = 0; i < m_colors.size(); ++i) {
            const __m128i color = _mm_set1_epi32(static_cast<int>(m_colors[i]));
            const __m128i index = _mm_set1_epi32(static_cast<int>(i));
            const __m128i s0 = _mm_cmpeq_epi32(p0, color), s1 = _mm_cmpeq_epi32(p1, color);
            const __m128i s2 = _mm_cmpeq_epi32(p2, color), s3 = _mm_cmpeq_epi32(p3, color);
            k0 = _mm_or_si128(k0, s0);
            k1 = _mm_or_si128(k1, s1);
            k2 = _mm_or_si128(k2, s2);
            k3 = _mm_or_si128(k3, s3);
            i0 = _mm_or_si128(i0, _mm_and_si128(s0, index));
            i1 = _mm_or_si128(i1, _mm_and_si128(s1, index));
            i2 = _mm_or_si128(i2, _mm_and_si128(s2, index));
            i3 = _mm_or_si128(i3, _mm_and_si128(s3, index));
        }
        if (_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(k0, k1), _mm_and_si128(k2, k3))) != 0xFFFF)
            return false;
        // Indexes below 16 narrow to bytes unchanged.
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(i0, i1), _mm_packs_epi32(i2, i3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        return true;
#else
        for (int i = 0; i < Block; ++i) {
            const auto found = std::find(m_colors.begin(), m_colors.end(), line[i] & ColorMask);
            if (found == m_colors.end())
                return false;
            out[i] = static_cast<std::uint8_t>(found - m_colors.begin());
        }
        return true;
#endif
    }

    // The index of a pixel's colour, -1 when it is not in the palette.
    inline int indexOf(std::uint32_t pixel) const {
        const std::uint32_t color = pixel & ColorMask;
        if (m_lastIndex >= 0 && m_colors[static_cast<std::size_t>(m_lastIndex)] == color)
            return m_lastIndex;
        const auto found = std::find(m_colors.begin(), m_colors.end(), color);
        if (found == m_colors.end())
            return -1;
        m_lastIndex = static_cast<int>(found - m_colors.begin());
        return m_lastIndex;
    }

private:
    // Rows [first, last); m_repeats already covers the page.
    bool collectColors(const QImage& rgb, int first, int last) {
        const int width = rgb.width();
        const auto rowBytes = static_cast<std::size_t>(width) * 4;
        for (int y = first; y < last; ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
            if (y > 0 && std::memcmp(line, rgb.constScanLine(y - 1), rowBytes) == 0) {
                m_repeats[static_cast<std::size_t>(y)] = 1;
                continue;
            }
            std::array<std::uint8_t, Block> scratch;
            for (int x = 0; x < width;) {
                if (x + Block <= width && ((x > 0 && allAre<Block>(line + x, line[x - 1])) ||
                                           (small() && blockIndexes(line + x, scratch.data())))) {
                    x += Block;
                    continue;
                }
                // A new colour in this block, or a palette too large to
                // compare side by side: run by run, past the block if the
                // run goes on.
                const int end = std::min(width, x + Block);
                while (x < end) {
                    if (indexOf(line[x]) < 0 && !add(line[x]))
                        return false;
                    x = runEnd(line, x + 1, width, line[x]);
                }
            }
        }
        return true;
    }

    bool add(std::uint32_t pixel) {
        if (static_cast<int>(m_colors.size()) == MaxPaletteColors)
            return false;
        m_colors.push_back(pixel & ColorMask);
        m_lastIndex = static_cast<int>(m_colors.size()) - 1;
        return true;
    }

    std::vector<std::uint32_t> m_colors;
    std::vector<std::uint8_t> m_repeats;
    mutable int m_lastIndex = -1; // where the last look-up found its colour
    bool m_fits = false;
};

#if defined(__SSE2__)
// The bits of a byte in reverse order: a mask has the first pixel in its
// lowest bit, PNG in its highest.
constexpr std::array<std::uint8_t, 256> reversedBits() {
    std::array<std::uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned r = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
            r |= ((i >> bit) & 1u) << (7 - bit);
        table[i] = static_cast<std::uint8_t>(r);
    }
    return table;
}
constexpr std::array<std::uint8_t, 256> ReversedBits = reversedBits();

// A block's Block indexes (each below 2^Depth) packed into Block * Depth / 8
// bytes, the first pixel in the highest bits, side by side.
template <int Depth> void packBlock(const std::uint8_t* indexes, std::uint8_t* out) {
    static_assert(Block == 16, "one vector of indexes");
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indexes));
    if constexpr (Depth == 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    } else if constexpr (Depth == 4) {
        // Pairs of bytes a, b become a << 4 | b.
        const __m128i pairs =
            _mm_and_si128(_mm_or_si128(_mm_slli_epi16(v, 4), _mm_srli_epi16(v, 8)), _mm_set1_epi16(0xFF));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(pairs, pairs));
    } else if constexpr (Depth == 2) {
        // Fours of bytes a, b, c, d become a << 6 | b << 4 | c << 2 | d.
        const __m128i fours =
            _mm_and_si128(_mm_or_si128(_mm_or_si128(_mm_slli_epi32(v, 6), _mm_srli_epi32(v, 4)),
                                       _mm_or_si128(_mm_srli_epi32(v, 14), _mm_srli_epi32(v, 24))),
                          _mm_set1_epi32(0xFF));
        const __m128i narrowed = _mm_packus_epi16(_mm_packs_epi32(fours, fours), fours);
        const auto bytes = static_cast<std::uint32_t>(_mm_cvtsi128_si32(narrowed));
        std::memcpy(out, &bytes, sizeof bytes);
    } else {
        // Each index's one bit, to the top of its byte, gathered.
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(v, 7)));
        out[0] = ReversedBits[mask & 0xFFu];
        out[1] = ReversedBits[mask >> 8];
    }
}
#endif

// One row as palette indexes packed at Depth bits, leftmost pixel in the
// high bits as PNG stores them, a block of pixels at a time: a block that
// continues the run before it takes its bytes without a look-up.
template <int Depth>
void packRowAt(const std::uint32_t* line, int width, const Palette& palette, std::uint8_t* packed) {
    constexpr int PerByte = 8 / Depth;
    static_assert(Block % PerByte == 0, "a block fills whole bytes");
    constexpr unsigned Replicate = Depth == 8 ? 1u : 0xFFu / ((1u << Depth) - 1);
    std::array<std::uint8_t, Block> indexes;
    const auto pack = [&](int count) {
        for (int i = 0; i < count; i += PerByte) {
            unsigned byte = 0;
            for (int j = 0; j < PerByte; ++j)
                byte = (byte << Depth) | indexes[static_cast<std::size_t>(i + j)];
            *packed++ = static_cast<std::uint8_t>(byte);
        }
    };
    const auto lookUp = [&](const std::uint32_t* pixels, int count) {
        for (int i = 0; i < count; ++i)
            indexes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(palette.indexOf(pixels[i]));
    };
    std::uint32_t runPixel = ~line[0];
    std::uint8_t runByte = 0;
    int x = 0;
    for (; x + Block <= width; x += Block) {
        if (allAre<Block>(line + x, runPixel)) {
            std::memset(packed, runByte, Block / PerByte);
            packed += Block / PerByte;
            continue;
        }
        if (!palette.small() || !palette.blockIndexes(line + x, indexes.data()))
            lookUp(line + x, Block);
#if defined(__SSE2__)
        packBlock<Depth>(indexes.data(), packed);
        packed += Block / PerByte;
#else
        pack(Block);
#endif
        runPixel = line[x + Block - 1];
        runByte = static_cast<std::uint8_t>(indexes[Block - 1] * Replicate);
    }
    // The row's last pixels, the byte they end in padded with index 0.
    const int rest = width - x;
    lookUp(line + x, rest);
    std::fill(indexes.begin() + rest, indexes.end(), std::uint8_t(0));
    pack((rest + PerByte - 1) / PerByte * PerByte);
}

void packRow(const std::uint32_t* line, int width, int depth, const Palette& palette, std::uint8_t* packed) {
    switch (depth) {
    case 1:
        return packRowAt<1>(line, width, palette, packed);
    case 2:
        return packRowAt<2>(line, width, palette, packed);
    case 4:
        return packRowAt<4>(line, width, palette, packed);
    default:
        return packRowAt<8>(line, width, palette, packed);
    }
}

// PNG's chunk layout: length, type, data, and the CRC of type and data,
// numbers big-endian.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value >> 24),
                                   static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    out.insert(out.end(), bytes, bytes + 4);
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
              std::size_t size) {
    putU32(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size)
        out.insert(out.end(), data, data + size);
    putU32(out, static_cast<std::uint32_t>(crc32_z(0, out.data() + typeAt, size + 4)));
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    putChunk(out, type, data.data(), data.size());
}

// Chunk lengths are below 2^31; a page's compressed data leaves in a few.
constexpr std::size_t MaxChunk = std::size_t(1) << 30;

// Fills rows [first, last) of raw, the image's rows as PNG filters them (a
// filter byte, none, before each), at rowBytes a row. A strip's first row is
// packed even when it repeats the one above, which another strip may still
// be packing.
void filteredRows(const QImage& pixels, const Palette& palette, bool alpha, std::size_t rowBytes, int first,
                  int last, std::uint8_t* raw) {
    const int width = pixels.width();
    const std::size_t stride = rowBytes + 1;
    for (int y = first; y < last; ++y) {
        std::uint8_t* row = raw + static_cast<std::size_t>(y) * stride;
        row[0] = 0; // no filter
        if (palette.fits()) {
            if (y > first && palette.repeatsRowAbove(y))
                std::memcpy(row + 1, row + 1 - stride, rowBytes);
            else
                packRow(reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(y)), width,
                        palette.depth(), palette, row + 1);
            continue;
        }
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        std::uint8_t* out = row + 1;
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<std::uint8_t>(qRed(line[x]));
            *out++ = static_cast<std::uint8_t>(qGreen(line[x]));
            *out++ = static_cast<std::uint8_t>(qBlue(line[x]));
            if (alpha)
                *out++ = static_cast<std::uint8_t>(qAlpha(line[x]));
        }
    }
}

// A band of rows filtered and deflated on its own. Bands but the last end
// in a sync flush (byte-aligned, no final block), so that their streams
// joined in order are one deflate stream.
struct Strip {
    int first = 0, last = 0;
    bool final = false;
    std::unique_ptr<std::uint8_t[]> deflated;
    std::size_t size = 0;
    uLong adler = 0;
    bool ok = false;
};

// The palette is the strip's own copy: its look-ups remember where they
// last found a colour.
void makeStrip(const QImage& pixels, Palette palette, bool alpha, std::size_t rowBytes, std::uint8_t* raw,
               Strip& strip) {
    filteredRows(pixels, palette, alpha, rowBytes, strip.first, strip.last, raw);
    const std::size_t stride = rowBytes + 1;
    std::uint8_t* in = raw + static_cast<std::size_t>(strip.first) * stride;
    const std::size_t length = static_cast<std::size_t>(strip.last - strip.first) * stride;
    strip.adler = adler32_z(1, in, length);
    z_stream stream{};
    if (deflateInit2(&stream, CompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    // The bound covers a finished stream; a sync flush adds an empty stored
    // block of a few bytes.
    const std::size_t capacity = deflateBound(&stream, static_cast<uLong>(length)) + 64;
    if (capacity <= std::numeric_limits<uInt>::max())
        strip.deflated.reset(new (std::nothrow) std::uint8_t[capacity]);
    if (strip.deflated) {
        stream.next_in = in;
        stream.avail_in = static_cast<uInt>(length);
        stream.next_out = strip.deflated.get();
        stream.avail_out = static_cast<uInt>(capacity);
        const int result = deflate(&stream, strip.final ? Z_FINISH : Z_SYNC_FLUSH);
        strip.ok = strip.final ? result == Z_STREAM_END
                               : result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
        strip.size = stream.total_out;
    }
    deflateEnd(&stream);
}

// The image's rows as one zlib stream (header, the bands' deflate data,
// the Adler-32 of all rows) in out; false when memory is short.
bool compressRows(const QImage& pixels, const Palette& palette, bool alpha, std::size_t rowBytes,
                  std::vector<std::uint8_t>& zlibStream) {
    const int height = pixels.height();
    const std::size_t rawSize = (rowBytes + 1) * static_cast<std::size_t>(height);
    std::unique_ptr<std::uint8_t[]> raw(new (std::nothrow) std::uint8_t[rawSize]);
    if (!raw)
        return false;
    const int count = bandsFor(rawSize, height);
    std::array<Strip, MaxBands> strips;
    runSideBySide(count, [&](int i) {
        Strip& strip = strips[static_cast<std::size_t>(i)];
        std::tie(strip.first, strip.last) = bandRows(height, i, count);
        strip.final = i == count - 1;
        makeStrip(pixels, palette, alpha, rowBytes, raw.get(), strip);
    });

    std::size_t total = 6;
    for (int i = 0; i < count; ++i) {
        if (!strips[i].ok)
            return false;
        total += strips[i].size;
    }
    zlibStream.clear();
    zlibStream.reserve(total);
    // Deflate with a 32 KB window, the compressor's quickest level.
    zlibStream.insert(zlibStream.end(), {0x78, 0x01});
    uLong adler = strips[0].adler;
    for (int i = 0; i < count; ++i) {
        zlibStream.insert(zlibStream.end(), strips[i].deflated.get(),
                          strips[i].deflated.get() + strips[i].size);
        if (i > 0)
            adler = adler32_combine(
                adler, strips[i].adler,
                static_cast<z_off_t>(static_cast<std::size_t>(strips[i].last - strips[i].first) *
                                     (rowBytes + 1)));
    }
    putU32(zlibStream, static_cast<std::uint32_t>(adler));
    return true;
}

// The whole PNG file of image in out; false with a message in error when
// memory is short.
bool encodePng(const QImage& source, std::vector<std::uint8_t>& out, QString& error) {
    if (source.isNull()) {
        error = QStringLiteral("no image to write");
        return false;
    }
    const bool alpha = source.hasAlphaChannel();
    const QImage pixels = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (pixels.isNull()) {
        error = QStringLiteral("out of memory");
        return false;
    }
    Palette palette;
    if (!alpha)
        palette.collect(pixels);
    const auto width = static_cast<std::size_t>(pixels.width());
    const auto height = static_cast<std::size_t>(pixels.height());
    const int depth = palette.fits() ? palette.depth() : 8;
    const std::size_t channels = palette.fits() ? 1 : alpha ? 4 : 3;
    const std::size_t rowBytes = (width * channels * static_cast<std::size_t>(depth) + 7) / 8;
    std::vector<std::uint8_t> compressed;
    if (!compressRows(pixels, palette, alpha, rowBytes, compressed)) {
        error = QStringLiteral("out of memory");
        return false;
    }
    const std::size_t compressedSize = compressed.size();

    out.clear();
    out.reserve(compressedSize + 1024);
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), Signature, Signature + 8);
    std::vector<std::uint8_t> header;
    putU32(header, static_cast<std::uint32_t>(width));
    putU32(header, static_cast<std::uint32_t>(height));
    const std::uint8_t colorType = palette.fits() ? 3 : alpha ? 6 : 2;
    // Bit depth, colour type, then compression, filter method and no interlace.
    header.insert(header.end(), {static_cast<std::uint8_t>(depth), colorType, 0, 0, 0});
    putChunk(out, "IHDR", header);
    if (palette.fits()) {
        std::vector<std::uint8_t> colors;
        for (std::size_t i = 0; i < palette.size(); ++i)
            colors.insert(colors.end(), {static_cast<std::uint8_t>(palette.color(i) >> 16),
                                         static_cast<std::uint8_t>(palette.color(i) >> 8),
                                         static_cast<std::uint8_t>(palette.color(i))});
        putChunk(out, "PLTE", colors);
    }
    if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0) {
        std::vector<std::uint8_t> resolution;
        putU32(resolution, static_cast<std::uint32_t>(pixels.dotsPerMeterX()));
        putU32(resolution, static_cast<std::uint32_t>(pixels.dotsPerMeterY()));
        resolution.push_back(1); // per metre
        putChunk(out, "pHYs", resolution);
    }
    for (std::size_t at = 0; at < compressedSize; at += MaxChunk)
        putChunk(out, "IDAT", compressed.data() + at, std::min(MaxChunk, compressedSize - at));
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

} // namespace

bool writePng(const QImage& image, QIODevice& out, QString* error) {
    std::vector<std::uint8_t> bytes;
    QString message;
    if (!encodePng(image, bytes, message)) {
        if (error)
            *error = message;
        return false;
    }
    if (out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

bool savePng(const QImage& image, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    QString message;
    if (!encodePng(image, bytes, message)) {
        errno = ENOMEM; // the encoder's only way to fail on memory
        return false;
    }
    return formats::WriteFileAtomically(path, bytes);
}

} // namespace gdi
