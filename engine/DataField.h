// The engine's data-field and font-list records: a field of the current
// page's template, and one font of the font list a template names.
#pragma once

#include <cstdint>
#include <string>

// The designer has a CFontEntry of its own, with another layout; the engine's
// lives in its own namespace so that a program linking both (the tests, a
// host with the engine built in) still has one definition of each.
namespace rvengine {

class CDataField {
public:
    std::string m_value; // text to print; initially the text object's own text
    std::string m_fieldId;
};

class CFontEntry {
public:
    std::int16_t m_weightCode = 0; // weight = code x 200 + 100
    float m_pointSize = 12.0f;
    float m_rotation = 0.0f;
    std::int16_t m_italic = 0;
    std::int16_t m_underline = 0;
    std::int16_t m_strikeOut = 0;
    std::string m_faceName = "Arial";
    std::string m_id = "Default Font";
};

} // namespace rvengine

using rvengine::CDataField;
using rvengine::CFontEntry;
