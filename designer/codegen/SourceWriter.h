// The generated text, built line by line: every line is its prefix of spaces
// and its text, ended by carriage return and line feed. A blank line keeps
// its prefix, so it consists of spaces.
#pragma once

#include <string>
#include <string_view>

namespace codegen {

struct GeneratorContext;

class CSourceWriter {
public:
    explicit CSourceWriter(const GeneratorContext& context) : m_context(context) {}

    void line(std::string_view prefix, std::string_view text);
    void blank(std::string_view prefix) { line(prefix, {}); }

    // A section's title at column 0 ("' ", "// " or nothing before it by the
    // language bits); the section's lines then start at Tab No. 1.
    void sectionComment(std::string_view title);
    // Prefix of the document-level sections: none until the first section
    // comment, Tab No. 1 after it.
    const std::string& sectionPrefix() const { return m_sectionPrefix; }

    const std::string& text() const { return m_text; }

private:
    const GeneratorContext& m_context;
    std::string m_sectionPrefix;
    std::string m_text;
};

} // namespace codegen
