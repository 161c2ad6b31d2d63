// Pieces of generated source text: quoted texts, colours, truth values and
// indentation, written the same way wherever the generator needs them.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <string>
#include <string_view>

namespace codegen {

enum class SourceLanguage {
    VisualBasic,
    VisualCpp,
};

// The text between double quotes, escaped so that the literal holds exactly
// the text and the generated source compiles whatever the user typed: Visual
// Basic doubles a '"', Visual C++ puts a backslash before '"' and '\'; a
// control character other than the tab (a line break in a barcode's data)
// becomes an octal escape in Visual C++ and Chr$(n) joined on with "&" in
// Visual Basic.
std::string Quote(std::string_view text, SourceLanguage style);

// A text object's text as one line: at most its first 150 characters, with
// its line breaks removed so that the lines run together (a literal cannot
// span lines).
std::string SingleLineText(std::string_view text);

// "RGB(r, g, b)" with the three bytes of the colour, red the low one.
std::string ColorText(gdi::COLORREF color);

// "True" / "False" in Visual Basic, the "TRUE" / "FALSE" macros in Visual C++.
const char* TruthText(bool value, SourceLanguage language);

// A run of `count` spaces; nothing for counts below 1.
std::string Spaces(int count);

} // namespace codegen
