/*
 * Converts the font list to and from its file bytes. One template lists the fixed fields for both
 * directions, so writer and reader cannot disagree on their order. Encoding refreshes the stored
 * lengths in the list's own entries; decoding builds a separate vector and returns it only once
 * every record has been read.
 */
#include "designer/document/FontListFile.h"

#include "designer/document/ByteStream.h"

#include <algorithm>
#include <limits>

namespace {

// The 20 fixed bytes of an entry, in stored order, for a ByteWriter or a
// ByteReader alike.
template <typename Entry, typename Stream> void transferFixedPart(Entry& entry, Stream& io) {
    // The order of these calls is the file format: 2+2+2+4+4+2+2+2 = 20 bytes. Moving one changes
    // both directions together and makes existing files unreadable.
    io.i16(entry.m_faceNameLength);
    io.i16(entry.m_idLength);
    io.i16(entry.m_weightCode);
    io.f32(entry.m_pointSize);
    io.f32(entry.m_rotation);
    io.i16(entry.m_italic);
    io.i16(entry.m_underline);
    io.i16(entry.m_strikeOut);
}

} // namespace

std::vector<std::uint8_t> EncodeFontListFile(const FileSignature& signature, CFontList& fonts) {
    // The count is stored as a signed 16-bit number, so entries past 32767 are left out. The
    // header and the loop use the same capped value.
    const int count = std::min(fonts.count(), static_cast<int>(std::numeric_limits<std::int16_t>::max()));
    ByteWriter out;
    out.bytes(signature.data(), signature.size());
    out.i16(static_cast<std::int16_t>(count));
    for (int i = 0; i < count; ++i) {
        CFontEntry& entry = fonts.at(i);
        // Both lengths must be set before the fixed part is written, since it carries them and the
        // string bytes below follow them.
        entry.m_faceNameLength = storedLength(entry.m_faceName);
        entry.m_idLength = storedLength(entry.m_id);
        transferFixedPart(entry, out);
        out.bytes(entry.m_faceName.data(), static_cast<std::size_t>(entry.m_faceNameLength));
        out.bytes(entry.m_id.data(), static_cast<std::size_t>(entry.m_idLength));
    }
    return out.take();
}

std::optional<std::vector<CFontEntry>> DecodeFontListFile(std::istream& stream,
                                                          const FileSignature& signature) {
    ByteReader in(stream);
    FileSignature found{};
    std::int16_t count = 0;
    in.bytes(found.data(), found.size());
    in.i16(count);
    if (!in.ok() || found != signature)
        return std::nullopt;
    std::vector<CFontEntry> entries;
    for (int i = 0; i < count; ++i) {
        CFontEntry entry;
        transferFixedPart(entry, in);
        // Negative lengths are refused before the casts to size_t below, where -1 would become a
        // huge count.
        if (!in.ok() || entry.m_faceNameLength < 0 || entry.m_idLength < 0)
            return std::nullopt;
        // A length of 0 leaves the default's string in place.
        if (entry.m_faceNameLength > 0 &&
            !in.text(static_cast<std::size_t>(entry.m_faceNameLength), entry.m_faceName))
            return std::nullopt;
        if (entry.m_idLength > 0 && !in.text(static_cast<std::size_t>(entry.m_idLength), entry.m_id))
            return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return entries;
}
