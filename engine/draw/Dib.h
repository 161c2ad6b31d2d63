// CDib: a bitmap file (.bmp) read whole and turned into a device bitmap.
//
// The file is read into one zero-initialised block in a single read; the
// information header, colour table and pixel bits are addressed inside that
// block. Creating the device bitmap parses the block with gdi::Dib, which
// checks every size against the bytes there are, so a file whose header lies
// draws nothing and is never read past its end.
#pragma once

#include "formats/Decoded.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace gdi {
class DeviceContext;
}

class CDib {
public:
    // The designer's copy accepts only 1, 4, 8 and 24 bits per pixel.
    enum class Rules { Engine, Designer };

    explicit CDib(Rules rules = Rules::Engine) : m_rules(rules) {}
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // Takes a whole file's bytes. "Unable to allocate DIB memory" is shown
    // when the file is larger than the block can be; other failures are silent.
    bool Read(std::span<const std::uint8_t> file);
    // Reads the regular file at path (see formats/RegularFile.h) and takes
    // its bytes; the error, naming the file, when it cannot be read.
    formats::Decoded<bool> ReadFile(const std::string& path);

    // Creates the device bitmap for memoryDc and selects it there; returns
    // its width and height, or none when there is no data or the bitmap
    // cannot be made (the context keeps its own bitmap then).
    std::optional<gdi::Size> CreateDeviceBitmap(gdi::DeviceContext& memoryDc);

    // The first two colour-table entries of a monochrome bitmap (index 0 and
    // index 1 pixels); none when the table is not in the file.
    std::optional<std::pair<gdi::COLORREF, gdi::COLORREF>> MonochromeColors() const;
    bool SetMonochromeColors(gdi::COLORREF zero, gdi::COLORREF one);

    // Why the last Read or CreateDeviceBitmap failed, in a few words ("a
    // broken RLE8 stream"); empty when it did not, or memory ran out.
    const std::string& problem() const { return m_problem; }

    int bitCount() const { return m_bitCount; }
    std::uint32_t fileSize() const { return m_fileSize; }
    bool isMonochrome() const { return m_bitCount == 1; }

private:
    void Clear();
    std::uint8_t* ColorTable() const;

    Rules m_rules;
    std::int16_t m_bitCount = 0;
    std::vector<std::uint8_t> m_fileData; // the whole file
    std::uint32_t m_fileSize = 0;
    gdi::GdiObjectPtr m_bitmap;
    std::uint8_t* m_info = nullptr; // information header and colour table, 14 bytes in
    std::uint8_t* m_bits = nullptr; // pixel bits, at the file header's bits offset
    std::string m_problem;
};
