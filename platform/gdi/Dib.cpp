#include "platform/gdi/Dib.h"

#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;
// Larger than any page bitmap at printer resolution, small enough that
// width x height x 4 never overflows.
constexpr std::int64_t kMaxDimension = 32767;

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : m_data(data) {}
    bool has(std::size_t offset, std::size_t count) const {
        return offset <= m_data.size() && count <= m_data.size() - offset;
    }
    std::uint16_t u16(std::size_t offset) const {
        return static_cast<std::uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
    }
    std::uint32_t u32(std::size_t offset) const {
        return static_cast<std::uint32_t>(m_data[offset]) |
               (static_cast<std::uint32_t>(m_data[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(m_data[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(m_data[offset + 3]) << 24);
    }
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

private:
    std::span<const std::uint8_t> m_data;
};

void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    putU16(out, static_cast<std::uint16_t>(v));
    putU16(out, static_cast<std::uint16_t>(v >> 16));
}

std::int64_t rowStride(std::int64_t width, int bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

bool supportedBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// BI_BITFIELDS is accepted when its masks describe the same layout as BI_RGB
// (5-5-5 for 16 bits, 8-8-8 for 32), which is what most writers emit.
bool bitfieldsAreRgb(int bitCount, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    if (bitCount == 16)
        return red == 0x7C00 && green == 0x03E0 && blue == 0x001F;
    if (bitCount == 32)
        return red == 0x00FF0000 && green == 0x0000FF00 && blue == 0x000000FF;
    return false;
}

QRgb toQRgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

std::optional<Dib> Dib::FromPacked(std::span<const std::uint8_t> data, std::size_t bitsOffset) {
    ByteReader in(data);
    if (!in.has(0, 4))
        return std::nullopt;
    const std::uint32_t headerSize = in.u32(0);
    const bool core = headerSize == kCoreHeaderSize;
    if (!core && headerSize < kInfoHeaderSize)
        return std::nullopt;
    if (!in.has(0, headerSize))
        return std::nullopt;

    Dib dib;
    std::int64_t width = 0, height = 0;
    std::uint32_t colorsUsed = 0;
    std::size_t tableOffset = headerSize;
    if (core) {
        width = in.u16(4);
        height = in.u16(6);
        dib.m_bitCount = in.u16(10);
    } else {
        width = in.i32(4);
        height = in.i32(8);
        dib.m_bitCount = in.u16(14);
        const std::uint32_t compression = in.u32(16);
        colorsUsed = in.u32(32);
        if (compression == BI_BITFIELDS) {
            // The masks follow a plain info header; later headers carry them inside.
            const std::size_t masksAt = kInfoHeaderSize;
            if (!in.has(masksAt, 12) ||
                !bitfieldsAreRgb(dib.m_bitCount, in.u32(masksAt), in.u32(masksAt + 4), in.u32(masksAt + 8)))
                return std::nullopt;
            if (headerSize == kInfoHeaderSize)
                tableOffset += 12;
        } else if (compression != BI_RGB) {
            return std::nullopt; // run-length encodings are not supported
        }
    }
    if (!supportedBitCount(dib.m_bitCount))
        return std::nullopt;
    dib.m_topDown = height < 0;
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        return std::nullopt;

    const std::size_t entrySize = core ? 3 : 4;
    const std::int64_t fullTable = dib.m_bitCount <= 8 ? (std::int64_t{1} << dib.m_bitCount) : 0;
    const std::int64_t tableEntries = colorsUsed != 0 ? colorsUsed : fullTable;
    if (!in.has(tableOffset, static_cast<std::size_t>(tableEntries) * entrySize))
        return std::nullopt;
    const std::int64_t kept = dib.m_bitCount <= 8 ? std::min(tableEntries, fullTable) : 0;
    dib.m_colors.reserve(static_cast<std::size_t>(kept));
    for (std::int64_t i = 0; i < kept; ++i) {
        const std::size_t at = tableOffset + static_cast<std::size_t>(i) * entrySize;
        dib.m_colors.push_back(RGB(data[at + 2], data[at + 1], data[at]));
    }

    const std::size_t bitsStart =
        bitsOffset != 0 ? bitsOffset : tableOffset + static_cast<std::size_t>(tableEntries) * entrySize;
    if (bitsStart < headerSize)
        return std::nullopt; // bits cannot start inside the header
    // The size check comes before any allocation, so a header that claims a
    // huge image on a few bytes of data is refused cheaply.
    const std::int64_t bitsSize = rowStride(width, dib.m_bitCount) * height;
    if (!in.has(bitsStart, static_cast<std::size_t>(bitsSize)))
        return std::nullopt;

    dib.m_width = static_cast<int>(width);
    dib.m_height = static_cast<int>(height);
    dib.m_compression = static_cast<int>(BI_RGB);
    dib.m_bits.assign(data.begin() + static_cast<std::ptrdiff_t>(bitsStart),
                      data.begin() +
                          static_cast<std::ptrdiff_t>(bitsStart + static_cast<std::size_t>(bitsSize)));
    return dib;
}

std::optional<Dib> Dib::FromFile(std::span<const std::uint8_t> file) {
    constexpr std::size_t kFileHeaderSize = 14;
    ByteReader in(file);
    if (!in.has(0, kFileHeaderSize) || in.u16(0) != 0x4D42 /* "BM" */)
        return std::nullopt;
    const std::uint32_t offBits = in.u32(10);
    // Some writers leave bfOffBits at 0; then the bits follow the colour table.
    const std::size_t bitsOffset = offBits > kFileHeaderSize ? offBits - kFileHeaderSize : 0;
    return FromPacked(file.subspan(kFileHeaderSize), bitsOffset);
}

Dib Dib::FromImage(const QImage& image) {
    Dib dib;
    if (image.isNull())
        return dib;
    dib.m_width = image.width();
    dib.m_height = image.height();
    dib.m_compression = static_cast<int>(BI_RGB);
    const bool mono = image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
    if (mono) {
        const QImage src = image.convertToFormat(QImage::Format_Mono);
        dib.m_bitCount = 1;
        const QList<QRgb> table = src.colorTable();
        for (int i = 0; i < 2; ++i) {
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

void Dib::setColorTableEntry(int index, COLORREF color) {
    if (index < 0 || m_bitCount > 8 || index >= (1 << m_bitCount))
        return;
    if (static_cast<std::size_t>(index) >= m_colors.size())
        m_colors.resize(static_cast<std::size_t>(index) + 1, RGB(0, 0, 0));
    m_colors[static_cast<std::size_t>(index)] = color & 0x00FFFFFF;
}

std::vector<std::uint8_t> Dib::packed() const {
    std::vector<std::uint8_t> out;
    out.reserve(kInfoHeaderSize + m_colors.size() * 4 + m_bits.size());
    putU32(out, kInfoHeaderSize);
    putU32(out, static_cast<std::uint32_t>(m_width));
    putU32(out, static_cast<std::uint32_t>(m_topDown ? -m_height : m_height));
    putU16(out, 1);
    putU16(out, static_cast<std::uint16_t>(m_bitCount));
    putU32(out, BI_RGB);
    putU32(out, static_cast<std::uint32_t>(m_bits.size()));
    putU32(out, 0);
    putU32(out, 0);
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

QImage Dib::toImage() const {
    if (m_width <= 0 || m_height <= 0)
        return {};
    const auto stride = static_cast<std::size_t>(rowStride(m_width, m_bitCount));
    auto storedRow = [&](int y) {
        const int row = m_topDown ? y : m_height - 1 - y;
        return &m_bits[static_cast<std::size_t>(row) * stride];
    };
    auto tableColor = [&](std::size_t index) {
        return index < m_colors.size() ? toQRgb(m_colors[index]) : qRgb(0, 0, 0);
    };

    if (m_bitCount == 1) {
        QImage image(m_width, m_height, QImage::Format_Mono);
        if (image.isNull())
            return {};
        image.setColorTable({tableColor(0), m_colors.size() > 1 ? tableColor(1) : qRgb(255, 255, 255)});
        for (int y = 0; y < m_height; ++y)
            std::memcpy(image.scanLine(y), storedRow(y), std::min<std::size_t>(stride, image.bytesPerLine()));
        return image;
    }

    QImage image(m_width, m_height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t* in = storedRow(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            switch (m_bitCount) {
            case 4:
                out[x] = tableColor((in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F);
                break;
            case 8:
                out[x] = tableColor(in[x]);
                break;
            case 16: {
                const unsigned v = in[2 * x] | (in[2 * x + 1] << 8);
                auto expand = [](unsigned five) { return static_cast<int>((five << 3) | (five >> 2)); };
                out[x] = qRgb(expand((v >> 10) & 0x1F), expand((v >> 5) & 0x1F), expand(v & 0x1F));
                break;
            }
            case 24:
                out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                break;
            case 32:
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
