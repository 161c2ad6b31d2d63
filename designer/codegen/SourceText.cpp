/*
 * Turns raw values into pieces of Visual Basic or Visual C++ source. The functions share no state
 * and can be called in any order, except that Quote passes line breaks through, so a text that may
 * hold them has to go through SingleLineText first.
 */
#include "designer/codegen/SourceText.h"

#include "designer/codegen/NumberText.h"

namespace codegen {

namespace {

constexpr std::size_t kMaxTextLength = 150;

} // namespace

std::string Quote(std::string_view text, SourceLanguage style) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (const char c : text) {
        if (c == '"') {
            quoted += style == SourceLanguage::VisualBasic ? "\"\"" : "\\\"";
        } else if (c == '\\' && style == SourceLanguage::VisualCpp) {
            quoted += "\\\\";
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

// The cut comes before the breaks are removed, so they count towards the limit: 150 characters
// that include one CR LF give 148.
std::string SingleLineText(std::string_view text) {
    std::string line;
    for (const char c : text.substr(0, kMaxTextLength)) {
        // Texts from the designer break lines with CR LF; imported ones may
        // use either alone, which would end the literal just the same.
        if (c != '\r' && c != '\n') {
            line += c;
        }
    }
    return line;
}

std::string ColorText(gdi::COLORREF color) {
    return "RGB(" + NumberText(gdi::GetRValue(color), 0) + ", " + NumberText(gdi::GetGValue(color), 0) +
           ", " + NumberText(gdi::GetBValue(color), 0) + ")";
}

const char* TruthText(bool value, SourceLanguage language) {
    if (language == SourceLanguage::VisualBasic) {
        return value ? "True" : "False";
    }
    return value ? "TRUE" : "FALSE";
}

// A negative count cast to size_t would ask for a huge string, hence the test first.
std::string Spaces(int count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string();
}

} // namespace codegen
