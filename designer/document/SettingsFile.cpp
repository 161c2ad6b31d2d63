/*
 * Turns the designer's settings and the last form's path into bytes and back. One template walks
 * the fields for both directions, so a change to its order or to a field's width changes written
 * and read files alike. The path follows the block, and its length travels inside the block, so
 * the block must be handled first either way.
 */
#include "designer/document/SettingsFile.h"

#include "designer/document/ByteStream.h"

#include <type_traits>

namespace {

// Visits the block's fields in stored order with either a ByteWriter or a
// ByteReader, so that the layout is written down once.
template <typename Settings, typename Stream> void transferBlock(Settings& s, Stream& io) {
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
    // X and Y alternate: X0 at byte 40, Y0 at 42, X1 at 44, Y1 at 46. Two separate loops would
    // store all X first and break existing files.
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
    // Works on a copy, so the caller's settings keep their own path length.
    DesignSettings block = settings;
    block.m_pathLength = storedLength(lastFormPath);
    ByteWriter out;
    transferBlock(block, out);
    // Writes as many bytes as the stored length says, so the two agree even where that length
    // differs from the string's size.
    out.bytes(lastFormPath.data(), static_cast<std::size_t>(block.m_pathLength));
    return out.take();
}

std::optional<SettingsFileContents> DecodeSettingsFile(std::istream& stream) {
    ByteReader in(stream);
    SettingsFileContents contents;
    transferBlock(contents.settings, in);
    // Checked before the length is used, since a short block leaves it meaningless.
    if (!in.ok())
        return std::nullopt;
    const std::int16_t pathLength = contents.settings.m_pathLength;
    // A failed path read still returns the settings; only the path is emptied.
    if (pathLength > 0 && !in.text(static_cast<std::size_t>(pathLength), contents.lastFormPath))
        contents.lastFormPath.clear();
    return contents;
}
