#include "engine/MetafileLoading.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

constexpr std::size_t PlaceableHeaderBytes = 22;
constexpr std::size_t StandardHeaderBytes = 18;

std::uint32_t ReadUint32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool ReadExactly(std::ifstream& file, std::uint8_t* into, std::size_t count) {
    file.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    return file.gcount() == static_cast<std::streamsize>(count);
}

} // namespace

std::optional<gdi::Metafile> LoadStandardOrPlaceable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::array<std::uint8_t, PlaceableHeaderBytes + StandardHeaderBytes> head{};
    if (!ReadExactly(file, head.data(), PlaceableHeaderBytes))
        return std::nullopt;
    if (ReadUint32(head.data()) != gdi::PlaceableHeader::Key) {
        file.close();
        return gdi::Metafile::Load(path);
    }
    if (!ReadExactly(file, head.data() + PlaceableHeaderBytes, StandardHeaderBytes))
        return std::nullopt;
    // The standard header's size field: the whole body in 16-bit words.
    const std::uint64_t bodyBytes = std::uint64_t{ReadUint32(head.data() + PlaceableHeaderBytes + 6)} * 2;
    if (bodyBytes < StandardHeaderBytes)
        return std::nullopt;
    file.seekg(0, std::ios::end);
    const auto fileBytes = static_cast<std::uint64_t>(file.tellg());
    // Some writers declare a body longer than the file holds: it plays when
    // its records reach META_EOF, and a body cut short gives none. Never more
    // than the file is allocated, so a corrupt size cannot ask for gigabytes.
    const bool shortFile = fileBytes < PlaceableHeaderBytes + bodyBytes;
    std::vector<std::uint8_t> body(
        static_cast<std::size_t>(shortFile ? fileBytes - PlaceableHeaderBytes : bodyBytes));
    file.seekg(static_cast<std::streamoff>(PlaceableHeaderBytes));
    if (!ReadExactly(file, body.data(), body.size()))
        return std::nullopt;
    return shortFile ? gdi::Metafile::FromBitsThroughEof(body) : gdi::Metafile::FromBits(body);
}
