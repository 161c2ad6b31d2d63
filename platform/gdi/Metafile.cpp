#include "platform/gdi/Metafile.h"

#include "formats/RegularFile.h"
#include "platform/gdi/WmfRecords.h"

#include <algorithm>
#include <string>

namespace gdi {

namespace {

MetaHeader parseHeader(const std::uint8_t* p) {
    MetaHeader h;
    h.type = wmf::readWord(p);
    h.headerSize = wmf::readWord(p + 2);
    h.version = wmf::readWord(p + 4);
    h.sizeWords = wmf::readDword(p + 6);
    h.numObjects = wmf::readWord(p + 10);
    h.maxRecordWords = wmf::readDword(p + 12);
    h.numParams = wmf::readWord(p + 16);
    return h;
}

// The most a metafile file can hold: a placeable header and a body whose
// 32-bit size field counts 16-bit words.
constexpr std::uint64_t MaxMetafileFileBytes = wmf::PlaceableHeaderBytes + (std::uint64_t{0xFFFFFFFF} * 2);

// The file's bytes, its real size read from the open file (never a stream's
// idea of where its end is, which for a directory is 2^63 - 1); none for
// what is not a regular file.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    formats::Decoded<std::vector<std::uint8_t>> bytes = formats::ReadRegularFile(path, MaxMetafileFileBytes);
    if (!bytes)
        return std::nullopt;
    return std::move(*bytes);
}

bool startsWithPlaceableKey(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && wmf::readDword(bytes.data()) == PlaceableHeader::Key;
}

} // namespace

std::uint16_t PlaceableHeader::checksum() const {
    std::uint16_t sum = 0;
    for (std::uint16_t word :
         {static_cast<std::uint16_t>(Key & 0xFFFF), static_cast<std::uint16_t>(Key >> 16), hmf,
          static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
          static_cast<std::uint16_t>(right), static_cast<std::uint16_t>(bottom), inch,
          static_cast<std::uint16_t>(reserved & 0xFFFF), static_cast<std::uint16_t>(reserved >> 16)})
        sum ^= word;
    return sum;
}

std::uint16_t MetaRecord::param(std::size_t i) const {
    if (i * 2 + 1 >= params.size())
        return 0;
    return wmf::readWord(params.data() + i * 2);
}

std::optional<Metafile> Metafile::FromBits(std::span<const std::uint8_t> bits) {
    return parse(bits, false);
}

std::optional<Metafile> Metafile::FromBitsThroughEof(std::span<const std::uint8_t> bits) {
    return parse(bits, true);
}

std::optional<Metafile> Metafile::parse(std::span<const std::uint8_t> bits, bool needEof) {
    if (bits.size() < wmf::MetaHeaderBytes)
        return std::nullopt;
    MetaHeader header = parseHeader(bits.data());
    if ((header.type != wmf::MemoryMetafile && header.type != wmf::DiskMetafile) || header.headerSize != 9)
        return std::nullopt;

    // Walk the chain; a record that claims fewer words than its own header or
    // more than the bytes left ends the metafile there.
    std::size_t offset = wmf::MetaHeaderBytes;
    std::uint32_t maxRecord = wmf::RecordHeaderWords;
    bool sawEof = false;
    while (bits.size() - offset >= wmf::RecordHeaderWords * 2) {
        std::uint64_t words = wmf::readDword(bits.data() + offset);
        std::uint16_t function = wmf::readWord(bits.data() + offset + 4);
        if (words < wmf::RecordHeaderWords || words * 2 > bits.size() - offset)
            break;
        offset += static_cast<std::size_t>(words * 2);
        maxRecord = std::max(maxRecord, static_cast<std::uint32_t>(words));
        if (function == META_EOF) {
            sawEof = true;
            break;
        }
    }

    if (needEof && !sawEof)
        return std::nullopt;
    Metafile result;
    result.m_bits.assign(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(offset));
    if (!sawEof) {
        wmf::appendDword(result.m_bits, wmf::RecordHeaderWords);
        wmf::appendWord(result.m_bits, META_EOF);
    }
    // The size fields describe what was kept, so that a reader trusting them
    // never allocates too little for a record.
    header.sizeWords = static_cast<std::uint32_t>(result.m_bits.size() / 2);
    header.maxRecordWords = maxRecord;
    wmf::writeDword(result.m_bits.data() + 6, header.sizeWords);
    wmf::writeDword(result.m_bits.data() + 12, header.maxRecordWords);
    result.m_header = header;
    return result;
}

std::optional<Metafile> Metafile::Load(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(path);
    // GetMetaFile does not know the placeable header and refuses such files.
    if (!bytes || startsWithPlaceableKey(*bytes))
        return std::nullopt;
    return FromBits(*bytes);
}

std::optional<Metafile> Metafile::LoadAny(const std::string& path, PlaceableHeader* placeable) {
    std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(path);
    if (!bytes || bytes->size() < wmf::PlaceableHeaderBytes)
        return std::nullopt;
    if (!startsWithPlaceableKey(*bytes))
        return FromBits(*bytes);
    if (bytes->size() < wmf::PlaceableHeaderBytes + wmf::MetaHeaderBytes)
        return std::nullopt;
    // The body length comes from the standard header's size field, but a
    // file never yields more than it holds.
    const std::span<const std::uint8_t> afterPlaceable =
        std::span<const std::uint8_t>(*bytes).subspan(wmf::PlaceableHeaderBytes);
    const std::uint64_t bodyBytes = std::min<std::uint64_t>(
        std::uint64_t{parseHeader(afterPlaceable.data()).sizeWords} * 2, afterPlaceable.size());
    std::optional<Metafile> metafile = FromBits(afterPlaceable.first(static_cast<std::size_t>(bodyBytes)));
    if (metafile && placeable) {
        const std::uint8_t* p = bytes->data();
        placeable->hmf = wmf::readWord(p + 4);
        placeable->left = static_cast<std::int16_t>(wmf::readWord(p + 6));
        placeable->top = static_cast<std::int16_t>(wmf::readWord(p + 8));
        placeable->right = static_cast<std::int16_t>(wmf::readWord(p + 10));
        placeable->bottom = static_cast<std::int16_t>(wmf::readWord(p + 12));
        placeable->inch = wmf::readWord(p + 14);
        placeable->reserved = wmf::readDword(p + 16);
    }
    return metafile;
}

std::vector<MetaRecord> Metafile::records() const {
    std::vector<MetaRecord> out;
    std::size_t offset = wmf::MetaHeaderBytes;
    // The bits were validated when the metafile was made; the bounds are
    // checked again so that a default-constructed metafile walks nothing.
    while (m_bits.size() >= offset + wmf::RecordHeaderWords * 2) {
        std::uint64_t words = wmf::readDword(m_bits.data() + offset);
        std::uint16_t function = wmf::readWord(m_bits.data() + offset + 4);
        if (function == META_EOF || words < wmf::RecordHeaderWords || words * 2 > m_bits.size() - offset)
            break;
        MetaRecord record;
        record.sizeWords = static_cast<std::uint32_t>(words);
        record.function = function;
        record.params = std::span<const std::uint8_t>(m_bits).subspan(offset + wmf::RecordHeaderWords * 2,
                                                                      (words - wmf::RecordHeaderWords) * 2);
        out.push_back(record);
        offset += static_cast<std::size_t>(words * 2);
    }
    return out;
}

bool Metafile::CopyTo(const std::string& path) const {
    if (!isValid())
        return false;
    // Files keep type 1 in the header's first word: it is what nearly every
    // metafile on disk carries, and some readers refuse type 2 files outright.
    std::vector<std::uint8_t> bytes = m_bits;
    wmf::writeWord(bytes.data(), wmf::MemoryMetafile);
    return WriteFileAtomically(path, bytes);
}

std::vector<std::uint8_t> Metafile::placeableBits(const PlaceableHeader& header) const {
    std::vector<std::uint8_t> out;
    out.reserve(wmf::PlaceableHeaderBytes + m_bits.size());
    wmf::appendDword(out, PlaceableHeader::Key);
    wmf::appendWord(out, header.hmf);
    wmf::appendWord(out, static_cast<std::uint16_t>(header.left));
    wmf::appendWord(out, static_cast<std::uint16_t>(header.top));
    wmf::appendWord(out, static_cast<std::uint16_t>(header.right));
    wmf::appendWord(out, static_cast<std::uint16_t>(header.bottom));
    wmf::appendWord(out, header.inch);
    wmf::appendDword(out, header.reserved);
    wmf::appendWord(out, header.checksum());
    out.insert(out.end(), m_bits.begin(), m_bits.end());
    return out;
}

bool Metafile::SavePlaceable(const std::string& path, const PlaceableHeader& header) const {
    if (!isValid())
        return false;
    return WriteFileAtomically(path, placeableBits(header));
}

} // namespace gdi
