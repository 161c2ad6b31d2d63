// Windows metafiles in the public WMF format.
//
// A Metafile is the bytes of a standard metafile: the 18-byte header followed
// by records (size in 16-bit words, function number, parameters) and META_EOF.
// It is what a recording context produces, what pages keep in memory and what
// .wmf files hold; placeable files carry a 22-byte header in front of it.
#pragma once

#include "formats/AtomicFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gdi {

struct MetaHeader {
    std::uint16_t type = 1;       // 1 memory, 2 disk
    std::uint16_t headerSize = 9; // words
    std::uint16_t version = 0x0300;
    std::uint32_t sizeWords = 0; // whole metafile, header included
    std::uint16_t numObjects = 0;
    std::uint32_t maxRecordWords = 0;
    std::uint16_t numParams = 0;
};

// Aldus placeable header (22 bytes, key 0x9AC6CDD7).
struct PlaceableHeader {
    static constexpr std::uint32_t Key = 0x9AC6CDD7;
    std::uint16_t hmf = 0;
    std::int16_t left = 0, top = 0, right = 0, bottom = 0; // bounding box in metafile units
    std::uint16_t inch = 1440;                             // metafile units per inch
    std::uint32_t reserved = 0;
    // XOR of the ten 16-bit words before it; computed when written.
    std::uint16_t checksum() const;
};

// One record as it stands in the bits; params points into the metafile.
struct MetaRecord {
    std::uint32_t sizeWords = 0;
    std::uint16_t function = 0;
    std::span<const std::uint8_t> params;     // (sizeWords - 3) * 2 bytes
    std::uint16_t param(std::size_t i) const; // 0 when beyond the record
    std::int16_t sparam(std::size_t i) const { return static_cast<std::int16_t>(param(i)); }
};

class Metafile {
public:
    Metafile() = default;

    // SetMetaFileBits: validates the header and the record chain; records
    // that run past the end are cut at the last whole one.
    static std::optional<Metafile> FromBits(std::span<const std::uint8_t> bits);
    // The same, but only for bits whose records reach META_EOF: a body that
    // declares more than its file holds yet is whole (as some writers make
    // them) is told from one that was cut.
    static std::optional<Metafile> FromBitsThroughEof(std::span<const std::uint8_t> bits);
    // GetMetaFile: a standard (non-placeable) metafile file.
    static std::optional<Metafile> Load(const std::string& path);
    // Either kind: a placeable file yields its body and its header.
    static std::optional<Metafile> LoadAny(const std::string& path, PlaceableHeader* placeable = nullptr);

    bool isValid() const { return !m_bits.empty(); }
    const std::vector<std::uint8_t>& bits() const { return m_bits; }
    const MetaHeader& header() const { return m_header; }

    // Records in file order, META_EOF excluded.
    std::vector<MetaRecord> records() const;

    // CopyMetaFile to a file. Writes beside the target and renames over it,
    // so a failed write never destroys an existing file.
    bool CopyTo(const std::string& path) const;
    bool SavePlaceable(const std::string& path, const PlaceableHeader& header) const;
    std::vector<std::uint8_t> placeableBits(const PlaceableHeader& header) const;

private:
    static std::optional<Metafile> parse(std::span<const std::uint8_t> bits, bool needEof);

    std::vector<std::uint8_t> m_bits;
    MetaHeader m_header;
};

// The project's one atomic writer (formats/AtomicFile.h), under the name the
// metafile and output code calls it by.
using formats::WriteFileAtomically;
using formats::WriteNewFileAtomically;

} // namespace gdi
