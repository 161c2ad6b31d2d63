// Code that prints a form through the engine's exported functions: the
// initialization section (create the document and the page), an object's
// settings and drawing statement, and the preview section.
#pragma once

#include <set>
#include <string>
#include <string_view>

class CFormObject;

namespace codegen {

struct CodeRect;
struct GeneratorContext;
class CSourceWriter;

// What Visual Basic code needs before it can draw barcodes, which the
// engine's declarations module does not hold: the Declare of rvDrawBarcode
// and a constant for each symbology (codes) the code names. Nothing for
// Visual C++, whose rvdll.h has both.
void WriteBarcodeDeclarations(const GeneratorContext& context, CSourceWriter& out,
                              const std::set<int>& symbologies);

void WriteFunctionInitialization(const GeneratorContext& context, CSourceWriter& out);

// Colours, pattern, line weight or font of an object, written once before its
// copies, whatever the objects before it set.
void WriteFunctionSettings(const GeneratorContext& context, CSourceWriter& out, std::string_view prefix,
                           const CFormObject& object);

// The call that draws one copy of an object at `rect`; inside a for-loop the
// coordinates carry the terms that move the copies.
std::string FunctionDrawingStatement(const GeneratorContext& context, const CFormObject& object,
                                     const CodeRect& rect, bool inLoop);

void WriteFunctionPreview(const GeneratorContext& context, CSourceWriter& out);

} // namespace codegen
