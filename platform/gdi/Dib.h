// Device-independent bitmaps: BITMAPINFOHEADER, colour table and bits.
//
// Parsing checks every size against the bytes it has: a header, palette or
// pixel array that does not fit is refused, so a hostile .bmp never makes a
// reader leave its buffer.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <QImage>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gdi {

class Dib {
public:
    Dib() = default;

    // A packed DIB: BITMAPINFOHEADER (or BITMAPCOREHEADER), colour table,
    // bits. bitsOffset is where the bits start, counted from the header (for
    // a .bmp file: bfOffBits - 14); 0 means right after the colour table.
    // Run-length encoded bitmaps (RLE8, RLE4) are decoded to 8 bits per
    // pixel, BI_BITFIELDS ones with any contiguous masks to 32; alpha is
    // ignored. When a bitmap cannot be decoded, problem (if given) says why
    // in a few words ("a broken RLE8 stream", "PNG data inside a BMP file").
    static std::optional<Dib> FromPacked(std::span<const std::uint8_t> data, std::size_t bitsOffset = 0);
    static std::optional<Dib> FromPacked(std::span<const std::uint8_t> data, std::size_t bitsOffset,
                                         std::string* problem);
    // A whole .bmp file ("BM" signature).
    static std::optional<Dib> FromFile(std::span<const std::uint8_t> file, std::string* problem = nullptr);
    // From an image: 1 bit with its table for a monochrome one, 8 bits with
    // its table for an indexed one, 24 bits for the others.
    static Dib FromImage(const QImage& image);

    int width() const { return m_width; }
    int height() const { return m_height; } // always positive; see topDown()
    bool topDown() const { return m_topDown; }
    int bitCount() const { return m_bitCount; }
    const std::vector<COLORREF>& colorTable() const { return m_colors; }
    void setColorTableEntry(int index, COLORREF color);
    bool isMonochrome() const { return m_bitCount == 1; }

    // Packed DIB bytes: BITMAPINFOHEADER, colour table, bits (as in
    // META_DIBSTRETCHBLT and META_STRETCHDIB records).
    std::vector<std::uint8_t> packed() const;

    // The pixels as an image. A monochrome DIB becomes Format_Mono with its
    // colour table; colour DIBs become Format_RGB32.
    QImage toImage() const;

private:
    int m_width = 0;
    int m_height = 0;
    bool m_topDown = false;
    int m_bitCount = 0;
    int m_compression = 0;
    std::vector<COLORREF> m_colors;
    std::vector<std::uint8_t> m_bits; // rows padded to 32 bits, as stored
};

} // namespace gdi
