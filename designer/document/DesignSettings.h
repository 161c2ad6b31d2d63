// The designer's defaults for new objects and its data-field display options:
// the 106-byte block at the start of the settings file (SettingsFile.h holds
// its byte layout). Reserved fields are kept so that they are written back
// with the values read.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <array>
#include <cstdint>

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
    std::array<gdi::COLORREF, 3> m_colors{};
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
    void setColor(gdi::COLORREF color) { m_colors = {color, color, color}; }

    friend bool operator==(const DesignSettings&, const DesignSettings&) = default;
};
