/*
 * Converts settings between memory and their file image, a fixed block followed by a path whose
 * length is stored inside the block. One template walks the fields in both directions, so encoder
 * and decoder cannot disagree on their order. Decoding reads the block first, checks the stored
 * length against the bytes left, and only then takes the path.
 */
#include "formats/SettingsFile.h"

#include "formats/ByteStream.h"
#include "formats/RegularFile.h"

namespace formats {

namespace {

// Visits the block's fields in stored order with either a ByteWriter or a
// ByteReader, so that the layout is written down once.
template <typename Settings, typename Stream> void transferBlock(Settings& s, Stream& io) {
    // The order and width of these calls are the file format: moving one shifts the fields after
    // it. Together they must come to DESIGN_SETTINGS_SIZE, 106 bytes.
    io.i16(s.m_reserved0);
    io.i16(s.m_pathLength);
    io.i16(s.m_textIndent);
    io.i16(s.m_lineStyle);
    io.i16(s.m_rectangleStyle);
    io.i16(s.m_textFlags);
    io.i16(s.m_lineFlags);
    io.i16(s.m_rectangleFlags);
    io.i16(s.m_reserved16);
    io.i16(s.m_currentFont);
    io.i16(s.m_lineWeight);
    io.i16(s.m_lineWeightCopy);
    io.bytes(s.m_reserved24.data(), s.m_reserved24.size());
    io.i16(s.m_reserved30);
    for (auto& repeats : s.m_repeats)
        io.i16(repeats);
    // X and Y alternate for each kind although memory holds two arrays: kind 1 has X at offset 44
    // and Y at 46.
    for (std::size_t kind = 0; kind < s.m_repeatOffsetX.size(); ++kind) {
        io.i16(s.m_repeatOffsetX[kind]);
        io.i16(s.m_repeatOffsetY[kind]);
    }
    for (auto& color : s.m_colors)
        io.u32(color);
    for (auto& reserved : s.m_reserved68)
        io.f32(reserved);
    io.f32(s.m_textWidth);
    for (auto& reserved : s.m_reserved84)
        io.f32(reserved);
    io.i16(s.m_drawFieldOutline);
    io.i16(s.m_shadeFieldArea);
    io.i16(s.m_textDisplayOption);
}

} // namespace

std::vector<std::uint8_t> EncodeSettingsFile(const DesignSettings& settings,
                                             const std::string& lastFormPath) {
    // A copy, because the length is replaced and the template needs a mutable object.
    DesignSettings block = settings;
    block.m_pathLength = StoredLength(lastFormPath);
    ByteWriter out;
    transferBlock(block, out);
    // Counted by the stored length, not the string's size, so the field and the bytes behind it
    // agree.
    out.bytes(lastFormPath.data(), static_cast<std::size_t>(block.m_pathLength));
    return out.take();
}

Decoded<SettingsFileContents> DecodeSettingsFile(std::span<const std::uint8_t> bytes, const std::string& file,
                                                 ReadPolicy policy) {
    ByteReader in(bytes);
    SettingsFileContents contents;
    transferBlock(contents.settings, in);
    if (!in.ok())
        return FormatError{FormatError::Kind::NotValid, file, 0,
                           "truncated: a settings file holds a " + std::to_string(DESIGN_SETTINGS_SIZE) +
                               "-byte block, the file has " + std::to_string(bytes.size()) + " bytes"};
    const std::int16_t pathLength = contents.settings.m_pathLength;
    // The sign is tested before the cast, which would turn -1 into a huge number. A 120-byte file
    // leaves 14 bytes after the block, so a length of 14 fits and 15 does not.
    const bool pathFits = pathLength >= 0 && static_cast<std::size_t>(pathLength) <= in.remaining();
    if (!pathFits && policy.damagedRecord == ReadPolicy::DamagedRecord::RefuseFile)
        return FormatError{FormatError::Kind::NotValid, file, 1,
                           "truncated or damaged: the last form's path of " + std::to_string(pathLength) +
                               " bytes runs past the end of the file"};
    if (pathFits && pathLength > 0)
        in.text(static_cast<std::size_t>(pathLength), contents.lastFormPath);
    // When a bad length is tolerated, m_pathLength still holds the value read while lastFormPath
    // is empty; encoding sets it anew.
    return contents;
}

Decoded<SettingsFileContents> ReadSettingsFile(const std::string& path, ReadPolicy policy) {
    Decoded<std::vector<std::uint8_t>> bytes = ReadRegularFile(path, SETTINGS_FILE_MAX_SIZE);
    if (!bytes)
        return bytes.error();
    return DecodeSettingsFile(*bytes, path, policy);
}

} // namespace formats
