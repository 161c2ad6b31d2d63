#include "platform/gdi/PngWriter.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <png.h>
#include <vector>

namespace gdi {

namespace {

// Level 1 with no filter: on rendered pages (long runs of one colour) the
// file is about as small as Qt's default, all filters at level 6, in a
// fraction of the time.
constexpr int CompressionLevel = 1;
constexpr int MaxPaletteColors = 256;

// The page as palette indexes, one byte per pixel, and its colours; empty
// when it has more colours than a palette holds.
struct IndexedImage {
    std::vector<std::uint32_t> colors; // 0xRRGGBB
    std::vector<std::uint8_t> indexes;
};

bool toIndexed(const QImage& rgb, IndexedImage& out) {
    const int width = rgb.width(), height = rgb.height();
    out.indexes.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Most pixels continue a run of their left neighbour's colour: runs are
    // measured and filled at once, and only a new colour searches the list.
    std::uint8_t* index = out.indexes.data();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        int x = 0;
        while (x < width) {
            const std::uint32_t pixel = line[x];
            const std::uint32_t color = pixel & 0x00FFFFFFu;
            const auto found = std::find(out.colors.begin(), out.colors.end(), color);
            if (found == out.colors.end() && static_cast<int>(out.colors.size()) == MaxPaletteColors)
                return false;
            const auto value = static_cast<std::uint8_t>(found - out.colors.begin());
            if (found == out.colors.end())
                out.colors.push_back(color);
            int end = x + 1;
            while (end < width && line[end] == pixel)
                ++end;
            std::memset(index, value, static_cast<std::size_t>(end - x));
            index += end - x;
            x = end;
        }
    }
    return true;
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

struct Sink {
    QIODevice* device;
    bool failed = false;
};

void writeData(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (!sink->failed && sink->device->write(reinterpret_cast<const char*>(data),
                                             static_cast<qint64>(length)) != static_cast<qint64>(length))
        sink->failed = true;
}

void flushData(png_structp) {}

void onError(png_structp png, png_const_charp message) {
    auto* error = static_cast<QString*>(png_get_error_ptr(png));
    if (error)
        *error = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

} // namespace

bool writePng(const QImage& source, QIODevice& out, QString* error) {
    QString message;
    if (source.isNull()) {
        if (error)
            *error = QStringLiteral("no image to write");
        return false;
    }
    const bool alpha = source.hasAlphaChannel();
    const QImage pixels = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    IndexedImage indexed;
    const bool palette = !alpha && toIndexed(pixels, indexed);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
    if (!png) {
        if (error)
            *error = QStringLiteral("out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    Sink sink{&out};
    // Everything libpng may jump out of lives above this point.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        if (error)
            *error = message.isEmpty() ? QStringLiteral("PNG encoding failed") : message;
        return false;
    }
    png_set_write_fn(png, &sink, writeData, flushData);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, CompressionLevel);

    const auto width = static_cast<png_uint_32>(pixels.width());
    const auto height = static_cast<png_uint_32>(pixels.height());
    std::array<png_color, MaxPaletteColors> colors{};
    if (palette) {
        png_set_IHDR(png, info, width, height, bitDepthFor(indexed.colors.size()), PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        for (std::size_t i = 0; i < indexed.colors.size(); ++i)
            colors[i] = {static_cast<png_byte>(indexed.colors[i] >> 16),
                         static_cast<png_byte>(indexed.colors[i] >> 8),
                         static_cast<png_byte>(indexed.colors[i])};
        png_set_PLTE(png, info, colors.data(), static_cast<int>(indexed.colors.size()));
    } else {
        png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    }
    if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(pixels.dotsPerMeterX()),
                     static_cast<png_uint_32>(pixels.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    if (palette) {
        png_set_packing(png); // one index a byte in, packed to the bit depth
        for (png_uint_32 y = 0; y < height; ++y)
            png_write_row(png, indexed.indexes.data() + static_cast<std::size_t>(y) * width);
    } else {
        // 0xAARRGGBB words are B, G, R, A bytes in memory on little-endian
        // machines and A, R, G, B on big-endian ones.
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            png_set_bgr(png);
            if (!alpha)
                png_set_filler(png, 0, PNG_FILLER_AFTER);
        } else {
            png_set_swap_alpha(png);
            if (!alpha)
                png_set_filler(png, 0, PNG_FILLER_BEFORE);
        }
        for (png_uint_32 y = 0; y < height; ++y)
            png_write_row(png, const_cast<png_bytep>(pixels.constScanLine(static_cast<int>(y))));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (sink.failed) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace gdi
