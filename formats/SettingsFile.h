// The settings file "TESSA.INI": the designer's defaults for new objects and
// its data-field display options, a 106-byte DesignSettings block, then P
// bytes of the last form's path, P being the i16 at offset 2. Reserved fields
// are kept so that they are written back with the values read.
//
//   0 reserved (300)        2 P                    4 text indent
//   6 line style            8 rectangle style     10 text flags
//  12 line flags           14 rectangle flags     16 reserved (50)
//  18 current font         20 line weight         22 line weight copy
//  24 6 reserved bytes     30 reserved (100)      32 repeats x4
//  40 offsets X,Y x4       56 colours x3          68 reserved f32 x3
//  80 text width f32       84 reserved f32 x4    100 draw field outline
// 102 shade field area    104 text display option
#pragma once

#include "formats/Decoded.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace formats {

inline constexpr int DESIGN_SETTINGS_SIZE = 106;

// What the view shows inside a data field.
enum FieldTextDisplay : std::int16_t {
    FIELD_SHOW_SAMPLE_TEXT = 0,
    FIELD_SHOW_ID = 1,
    FIELD_SHOW_NOTHING = 2,
    FIELD_SHOW_NUMBER = 3, // "Field No: " and the field number
};

// Per-kind defaults are indexed by the kind code (FormObjectKind): text 0,
// line 1, rectangle 2, bitmap 3; colours exist for the first three.
struct DesignSettings {
    std::int16_t m_reserved0 = 300;
    std::int16_t m_pathLength = 0; // byte length of the last form's path after the block
    std::int16_t m_textIndent = 0;
    std::int16_t m_lineStyle = 0;
    std::int16_t m_rectangleStyle = 8;
    std::int16_t m_textFlags = 0;
    std::int16_t m_lineFlags = 0;
    std::int16_t m_rectangleFlags = 0;
    std::int16_t m_reserved16 = 50;
    std::int16_t m_currentFont = 0;
    std::int16_t m_lineWeight = 1;
    std::int16_t m_lineWeightCopy = 1; // written with m_lineWeight, never read
    std::array<std::uint8_t, 6> m_reserved24{};
    std::int16_t m_reserved30 = 100;
    std::array<std::int16_t, 4> m_repeats{};
    std::array<std::int16_t, 4> m_repeatOffsetX{};
    std::array<std::int16_t, 4> m_repeatOffsetY{};
    std::array<std::uint32_t, 3> m_colors{};
    std::array<float, 3> m_reserved68{8.5f, 11.0f, 0.0f};
    float m_textWidth = 1.0f; // width of a new text object, measuring units
    std::array<float, 4> m_reserved84{0.0f, 6.0f, 0.5f, 2.0f};
    std::int16_t m_drawFieldOutline = 1;
    std::int16_t m_shadeFieldArea = 1;
    std::int16_t m_textDisplayOption = FIELD_SHOW_SAMPLE_TEXT;

    // Sets the line weight and its stored copy together.
    void setLineWeight(std::int16_t weight) {
        m_lineWeight = weight;
        m_lineWeightCopy = weight;
    }
    // The Color command sets the text, line and rectangle colours at once.
    void setColor(std::uint32_t color) { m_colors = {color, color, color}; }

    friend bool operator==(const DesignSettings&, const DesignSettings&) = default;
};

inline constexpr std::uint64_t SETTINGS_FILE_MAX_SIZE = DESIGN_SETTINGS_SIZE + 32767;

// The bytes of the settings file: the block as held, with P set from the path.
std::vector<std::uint8_t> EncodeSettingsFile(const DesignSettings& settings, const std::string& lastFormPath);

struct SettingsFileContents {
    DesignSettings settings;
    std::string lastFormPath;
};

// Refused when the file is shorter than the block. A path length that is
// negative or runs past the end of the file gives an empty path, or under
// RefuseFile refuses the file.
Decoded<SettingsFileContents> DecodeSettingsFile(std::span<const std::uint8_t> bytes,
                                                 const std::string& file = {},
                                                 ReadPolicy policy = ReadPolicy::Designer());
Decoded<SettingsFileContents> ReadSettingsFile(const std::string& path,
                                               ReadPolicy policy = ReadPolicy::Designer());

} // namespace formats
