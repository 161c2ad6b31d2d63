/*
 * Encodes font entries into the bytes of a font list file and decodes them back. The fixed part of
 * an entry passes through one template in both directions, so writing and reading share a single
 * field order. Decoding checks the header first, then takes entries one after another, since each
 * entry's string lengths decide where the next begins. ReadFontListFile adds just the file access
 * and hands errors on unchanged.
 */
#include "formats/FontListFile.h"

#include "formats/ByteStream.h"
#include "formats/RegularFile.h"

#include <algorithm>
#include <limits>

namespace formats {

namespace {

// The 20 fixed bytes of an entry, in stored order, for a ByteWriter or a
// ByteReader alike.
template <typename Entry, typename Stream> void transferFixedPart(Entry& entry, Stream& io) {
    // The two lengths lead, so a reader knows the string sizes before it reaches the string bytes.
    io.i16(entry.m_faceNameLength);
    io.i16(entry.m_idLength);
    io.i16(entry.m_weightCode);
    io.f32(entry.m_pointSize);
    io.f32(entry.m_rotation);
    io.i16(entry.m_italic);
    io.i16(entry.m_underline);
    io.i16(entry.m_strikeOut);
}

bool readEntry(ByteReader& in, CFontEntry& entry) {
    transferFixedPart(entry, in);
    // Negative lengths are refused before the casts to std::size_t below, where -1 would turn into
    // a huge count.
    if (!in.ok() || entry.m_faceNameLength < 0 || entry.m_idLength < 0)
        return false;
    // A length of 0 leaves the default's string in place.
    if (entry.m_faceNameLength > 0 &&
        !in.text(static_cast<std::size_t>(entry.m_faceNameLength), entry.m_faceName))
        return false;
    if (entry.m_idLength > 0 && !in.text(static_cast<std::size_t>(entry.m_idLength), entry.m_id))
        return false;
    return true;
}

FormatError invalid(const std::string& file, int record, std::string what) {
    return FormatError{FormatError::Kind::NotValid, file, record, std::move(what)};
}

} // namespace

std::vector<std::uint8_t> EncodeFontListFile(const FileSignature& signature,
                                             std::span<CFontEntry* const> entries) {
    // The header count is a signed 16-bit word, so entries past the 32767th are left out of the
    // file.
    const std::size_t count = std::min<std::size_t>(entries.size(), std::numeric_limits<std::int16_t>::max());
    ByteWriter out;
    out.bytes(signature.data(), signature.size());
    out.i16(static_cast<std::int16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        CFontEntry& entry = *entries[i];
        // The lengths are stored in the caller's own entry, and must be set before
        // transferFixedPart writes them. The span may hold no null pointers.
        entry.m_faceNameLength = StoredLength(entry.m_faceName);
        entry.m_idLength = StoredLength(entry.m_id);
        transferFixedPart(entry, out);
        out.bytes(entry.m_faceName.data(), static_cast<std::size_t>(entry.m_faceNameLength));
        out.bytes(entry.m_id.data(), static_cast<std::size_t>(entry.m_idLength));
    }
    return out.take();
}

Decoded<FontListContents> DecodeFontListFile(std::span<const std::uint8_t> bytes, const std::string& file,
                                             const FileSignature* expected, ReadPolicy policy) {
    if (bytes.size() < static_cast<std::size_t>(FONT_LIST_HEADER_SIZE))
        return invalid(file, 0,
                       "truncated: a font list file's header takes " + std::to_string(FONT_LIST_HEADER_SIZE) +
                           " bytes, the file has " + std::to_string(bytes.size()));
    ByteReader in(bytes);
    FontListContents contents;
    std::int16_t count = 0;
    in.bytes(contents.signature.data(), contents.signature.size());
    in.i16(count);
    // A null expected accepts any signature; policy.checkSignature is not consulted here.
    if (expected && contents.signature != *expected)
        return invalid(file, 0,
                       "not a font list of version " +
                           std::string(expected->begin() + SIGNATURE_MAGIC_SIZE, expected->end()) +
                           " (its signature is \"" +
                           std::string(contents.signature.begin(), contents.signature.end()) + "\")");
    contents.declaredEntries = count;
    // A negative count runs no iterations, leaving an empty list with the negative number in
    // declaredEntries.
    for (int i = 0; i < count; ++i) {
        // A fresh entry per pass means a zero length falls back on the built-in default, not on
        // the previous entry's string.
        CFontEntry entry;
        if (!readEntry(in, entry)) {
            FormatError fault =
                invalid(file, i + 1,
                        "truncated or damaged: the file ends inside its " + std::to_string(count) +
                            " font entries (entry " + std::to_string(i + 1) + ")");
            if (policy.damagedRecord == ReadPolicy::DamagedRecord::RefuseFile)
                return fault;
            // The result still tests true, so a caller has to look at damage as well. If the third
            // of five entries is cut short, two entries come back and the fault's record is 3.
            contents.damage = std::move(fault);
            return contents;
        }
        contents.entries.push_back(std::move(entry));
    }
    if (policy.refuseTrailingBytes && in.remaining() > 0)
        return invalid(file, 0,
                       "damaged: " + std::to_string(in.remaining()) + " bytes follow the last of its " +
                           std::to_string(contents.entries.size()) + " font entries");
    return contents;
}

Decoded<FontListContents> ReadFontListFile(const std::string& path, const FileSignature* expected,
                                           ReadPolicy policy) {
    Decoded<std::vector<std::uint8_t>> bytes = ReadRegularFile(path, FONT_LIST_FILE_MAX_SIZE);
    if (!bytes)
        return bytes.error();
    return DecodeFontListFile(*bytes, path, expected, policy);
}

} // namespace formats
