// The code generator: Visual Basic or Visual C++ source text that reproduces
// the objects of a form through the engine's functions or through the custom
// control, as the document's code options choose. The text's lines end with
// carriage return and line feed.
#pragma once

#include <string>

class CDesignDoc;

namespace codegen {

// The whole text: the initialization section, a block per object in list
// order (data fields, and unselected objects when only the selected ones are
// asked for, are left out) and the preview section.
std::string GenerateCode(const CDesignDoc& document);

} // namespace codegen
