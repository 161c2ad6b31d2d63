/*
 * Appends finished lines to one growing string; the first section title also changes the prefix
 * handed out for later document-level lines.
 */
#include "designer/codegen/SourceWriter.h"

#include "designer/codegen/GeneratorContext.h"

namespace codegen {

void CSourceWriter::line(std::string_view prefix, std::string_view text) {
    m_text += prefix;
    m_text += text;
    m_text += "\r\n";
}

void CSourceWriter::sectionComment(std::string_view title) {
    // Basic wins if both flags are set.
    const char* marker = m_context.basic ? "' " : m_context.cpp ? "// " : "";
    line({}, std::string(marker) + std::string(title));
    m_sectionPrefix = m_context.tab1;
}

} // namespace codegen
