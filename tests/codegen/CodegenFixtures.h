// Forms and expected texts for the code generator's tests.
#pragma once

#include "designer/document/DesignDoc.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace codegentest {

// One expected line: its indentation in spaces and its text.
struct ExpectedLine {
    int indent;
    std::string text;
};

// The lines joined as the generator ends them, with CR LF.
inline std::string Join(std::initializer_list<ExpectedLine> lines) {
    std::string text;
    for (const ExpectedLine& line : lines) {
        text += std::string(static_cast<std::size_t>(line.indent), ' ') + line.text + "\r\n";
    }
    return text;
}

// What Visual C++ code writes before its first object.
inline std::string CppObjectsHead() {
    return Join({{0, "// Initialization"}, {5, "int repeats = 0;"}, {5, ""}});
}

inline CFormObject& AddObject(CDesignDoc& doc, std::int16_t kind, FormRect rect, const std::string& id) {
    auto object = std::make_unique<CFormObject>();
    object->m_kind = kind;
    object->m_rect = rect;
    object->m_id = id;
    return doc.appendObject(std::move(object));
}

// The red horizontal line of weight 2 from (300, 600) to (1500, 600).
inline CFormObject& AddRedLine(CDesignDoc& doc) {
    CFormObject& line = AddObject(doc, KIND_LINE, {300, 600, 1500, 600}, IDG_HORZLINE);
    line.m_color = gdi::RGB(255, 0, 0);
    line.m_weight = 2;
    return line;
}

// Only the object blocks: no initialization or preview section.
inline void ObjectBlocksOnly(CDesignDoc& doc) {
    doc.codeOptions().m_addInitCode = 0;
    doc.codeOptions().m_addPreviewCode = 0;
}

inline void SetLanguage(CDesignDoc& doc, std::uint16_t languageBit, std::uint16_t interfaceBit) {
    auto& bits = doc.codeOptions().m_optionBits;
    bits = static_cast<std::uint16_t>((bits & ~0x000F) | languageBit | interfaceBit);
}

} // namespace codegentest
