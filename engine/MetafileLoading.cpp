#include "engine/MetafileLoading.h"

#include "formats/ByteStream.h"
#include "formats/RegularFile.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t PlaceableHeaderBytes = 22;
constexpr std::size_t StandardHeaderBytes = 18;
// A placeable header and a body whose 32-bit size field counts 16-bit words.
constexpr std::uint64_t MaxFileBytes = PlaceableHeaderBytes + std::uint64_t{0xFFFFFFFF} * 2;

} // namespace

std::optional<gdi::Metafile> LoadStandardOrPlaceable(const std::string& path) {
    // The file's own size bounds every read, so a corrupt size field cannot
    // ask for gigabytes and a directory or device is refused before it is read.
    formats::Decoded<std::vector<std::uint8_t>> bytes = formats::ReadRegularFile(path, MaxFileBytes);
    if (!bytes)
        return std::nullopt;
    formats::ByteReader in(*bytes);
    if (!in.has(0, PlaceableHeaderBytes))
        return std::nullopt;
    if (in.u32At(0) != gdi::PlaceableHeader::Key)
        return gdi::Metafile::Load(path);
    if (!in.has(PlaceableHeaderBytes, StandardHeaderBytes))
        return std::nullopt;
    // The standard header's size field: the whole body in 16-bit words.
    const std::uint64_t bodyBytes = std::uint64_t{in.u32At(PlaceableHeaderBytes + 6)} * 2;
    if (bodyBytes < StandardHeaderBytes)
        return std::nullopt;
    // Some writers declare a body longer than the file holds: it plays when
    // its records reach META_EOF, and a body cut short gives none.
    const bool shortFile = !in.has(PlaceableHeaderBytes, bodyBytes);
    const std::span<const std::uint8_t> body = std::span<const std::uint8_t>(*bytes).subspan(
        PlaceableHeaderBytes,
        shortFile ? bytes->size() - PlaceableHeaderBytes : static_cast<std::size_t>(bodyBytes));
    return shortFile ? gdi::Metafile::FromBitsThroughEof(body) : gdi::Metafile::FromBits(body);
}
