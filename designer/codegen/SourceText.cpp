#include "designer/codegen/SourceText.h"

#include "designer/codegen/NumberText.h"

namespace codegen {

namespace {

constexpr std::size_t kMaxTextLength = 150;

} // namespace

// A control character cannot stand in a literal as itself (a line break ends
// it, others are invisible or refused): Visual C++ writes it as an octal
// escape of three digits, so that a digit after it stays a digit; Visual Basic
// joins the literal's parts and Chr$() of the character with "&".
std::string Quote(std::string_view text, SourceLanguage style) {
    const bool basic = style == SourceLanguage::VisualBasic;
    std::string joined; // Visual Basic: the parts before the current literal
    std::string literal;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t') {
            if (basic) {
                if (!literal.empty()) {
                    joined += "\"" + literal + "\" & ";
                    literal.clear();
                }
                joined += "Chr$(" + NumberText(byte, 0) + ") & ";
            } else {
                literal += '\\';
                for (const int shift : {6, 3, 0}) {
                    literal += static_cast<char>('0' + ((byte >> shift) & 7));
                }
            }
        } else if (c == '"') {
            literal += basic ? "\"\"" : "\\\"";
        } else if (c == '\\' && !basic) {
            literal += "\\\\";
        } else {
            literal += c;
        }
    }
    if (!joined.empty() && literal.empty()) {
        return joined.substr(0, joined.size() - 3); // without the last " & "
    }
    return joined + "\"" + literal + "\"";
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
