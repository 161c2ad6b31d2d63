// CDib: reading a bitmap file whole and making its device bitmap.
#include "engine/draw/Dib.h"

#include "formats/ByteStream.h"
#include "formats/RegularFile.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Dib.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

#include <new>
#include <string>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint16_t kBitmapSignature = 0x4D42; // "BM"
constexpr std::uint32_t kCoreHeaderSize = 12;
// The block is addressed with 32-bit offsets; anything larger is treated as
// memory that cannot be had.
constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 30;

std::uint16_t ReadU16(const std::uint8_t* at) {
    return formats::LoadU16(at);
}

std::uint32_t ReadU32(const std::uint8_t* at) {
    return formats::LoadU32(at);
}

void ShowAllocationFailure() {
    ui::services().MessageBox("Unable to allocate DIB memory", ui::ApplicationTitle(), ui::MB_OK);
}

bool DesignerBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

} // namespace

void CDib::Clear() {
    m_problem.clear();
    m_bitCount = 0;
    m_fileData.clear();
    m_fileSize = 0;
    m_bitmap.reset();
    m_info = nullptr;
    m_bits = nullptr;
}

bool CDib::Read(std::span<const std::uint8_t> file) {
    Clear();
    const std::uint64_t length = file.size();
    if (length > kMaxFileSize) {
        ShowAllocationFailure();
        return false;
    }
    try {
        m_fileData.assign(file.begin(), file.end());
    } catch (const std::bad_alloc&) {
        Clear();
        ShowAllocationFailure();
        return false;
    }
    m_fileSize = static_cast<std::uint32_t>(length);

    const std::size_t size = m_fileData.size();
    if (size < kFileHeaderSize || ReadU16(m_fileData.data()) != kBitmapSignature) {
        Clear();
        m_problem = "no bitmap file header";
        return false;
    }

    // The header's own fields must lie in the file before they are read, and
    // the bits may not start beyond its end.
    std::uint8_t* const start = m_fileData.data();
    const std::uint32_t bitsOffset = ReadU32(start + 10);
    const bool hasHeaderSize = size >= kFileHeaderSize + 4;
    const std::uint32_t headerSize = hasHeaderSize ? ReadU32(start + kFileHeaderSize) : 0;
    const bool core = headerSize == kCoreHeaderSize;
    const std::uint32_t bitCountAt = core ? 10 : 14;
    if (!hasHeaderSize || headerSize < bitCountAt + 2 || headerSize > size - kFileHeaderSize ||
        bitsOffset > size) {
        Clear();
        m_problem = "a damaged header";
        return false;
    }
    m_info = start + kFileHeaderSize;
    m_bits = start + bitsOffset;
    m_bitCount = static_cast<std::int16_t>(ReadU16(m_info + bitCountAt));
    if (m_rules == Rules::Designer && !DesignerBitCount(m_bitCount)) {
        const int bits = m_bitCount;
        Clear();
        m_problem = std::to_string(bits) + " bits per pixel";
        return false;
    }
    return true;
}

formats::Decoded<bool> CDib::ReadFile(const std::string& path) {
    Clear();
    formats::Decoded<std::vector<std::uint8_t>> bytes = formats::ReadRegularFile(path, kMaxFileSize, true);
    if (!bytes) {
        if (bytes.error().kind == formats::FormatError::Kind::TooLarge)
            ShowAllocationFailure();
        return bytes.error();
    }
    return Read(*bytes);
}

std::uint8_t* CDib::ColorTable() const {
    if (!m_info)
        return nullptr;
    const std::uint32_t headerSize = ReadU32(m_info);
    const std::size_t entrySize = headerSize == kCoreHeaderSize ? 3 : 4;
    const std::size_t tableAt = kFileHeaderSize + headerSize;
    if (tableAt + 2 * entrySize > m_fileData.size())
        return nullptr;
    return m_info + headerSize;
}

std::optional<std::pair<gdi::COLORREF, gdi::COLORREF>> CDib::MonochromeColors() const {
    const std::uint8_t* table = ColorTable();
    if (!table || !isMonochrome())
        return std::nullopt;
    const std::size_t entrySize = ReadU32(m_info) == kCoreHeaderSize ? 3 : 4;
    // Table entries are blue, green, red.
    const auto entry = [&](std::size_t i) {
        const std::uint8_t* e = table + i * entrySize;
        return gdi::RGB(e[2], e[1], e[0]);
    };
    return std::make_pair(entry(0), entry(1));
}

bool CDib::SetMonochromeColors(gdi::COLORREF zero, gdi::COLORREF one) {
    std::uint8_t* table = ColorTable();
    if (!table || !isMonochrome())
        return false;
    const std::size_t entrySize = ReadU32(m_info) == kCoreHeaderSize ? 3 : 4;
    const gdi::COLORREF colors[] = {zero, one};
    for (std::size_t i = 0; i < 2; ++i) {
        std::uint8_t* e = table + i * entrySize;
        e[0] = static_cast<std::uint8_t>(gdi::GetBValue(colors[i]));
        e[1] = static_cast<std::uint8_t>(gdi::GetGValue(colors[i]));
        e[2] = static_cast<std::uint8_t>(gdi::GetRValue(colors[i]));
    }
    return true;
}

std::optional<gdi::Size> CDib::CreateDeviceBitmap(gdi::DeviceContext& memoryDc) {
    if (m_fileData.empty() || !m_info)
        return std::nullopt;
    // A header that does not describe exactly one colour plane makes no bitmap.
    const bool core = ReadU32(m_info) == kCoreHeaderSize;
    if (ReadU16(m_info + (core ? 8 : 12)) != 1) {
        m_problem = "a number of colour planes other than one";
        return std::nullopt;
    }

    std::optional<gdi::Dib> dib = gdi::Dib::FromFile(m_fileData, &m_problem);
    if (!dib)
        return std::nullopt;
    // A monochrome bitmap is converted with a black and white table, so its
    // 0 pixels stay 0 bits whatever colours the file gives them; blitting
    // then paints them in the page's text and background colours. The table
    // is set on the decoded bitmap: the file's own may have a single entry,
    // and writing a second one there would overwrite the first pixels.
    if (dib->isMonochrome()) {
        dib->setColorTableEntry(0, gdi::RGB(0, 0, 0));
        dib->setColorTableEntry(1, gdi::RGB(255, 255, 255));
    }

    gdi::Bitmap bitmap;
    bitmap.image = dib->toImage();
    if (bitmap.image.isNull()) {
        m_problem = "a bitmap too large for memory";
        return std::nullopt;
    }
    const gdi::Size size{bitmap.width(), bitmap.height()};
    m_bitmap = std::make_shared<gdi::GdiObject>(std::move(bitmap));
    memoryDc.SelectObject(m_bitmap);
    return size;
}
