// Code that prints a form through the custom control's properties: the
// control's property-setting lines, the initialization and preview sections,
// an object's Visual Basic property block and the Visual C++ placeholders.
#pragma once

#include <string_view>

class CFormObject;

namespace codegen {

struct CodeRect;
struct GeneratorContext;
class CSourceWriter;

void WriteControlInitialization(const GeneratorContext& context, CSourceWriter& out);

// The properties that draw one copy of an object, ending with the drawing
// action. Inside a for-loop the positions carry the terms that move the copies.
void WriteControlPropertyBlock(const GeneratorContext& context, CSourceWriter& out, std::string_view prefix,
                               const CFormObject& object, const CodeRect& rect, bool inLoop);

// The Visual C++ calls an object needs, left for the user to complete.
void WriteControlPlaceholders(CSourceWriter& out, std::string_view prefix, const CFormObject& object);

void WriteControlPreview(const GeneratorContext& context, CSourceWriter& out);

} // namespace codegen
