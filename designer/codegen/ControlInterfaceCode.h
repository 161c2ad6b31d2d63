// Code that prints a form through the custom control's properties: the
// control's property-setting lines, the initialization and preview sections,
// and an object's property block in Visual Basic or Visual C++.
#pragma once

#include <string>
#include <string_view>

class CFormObject;

namespace codegen {

struct CodeRect;
struct GeneratorContext;
class CSourceWriter;

void WriteControlInitialization(const GeneratorContext& context, CSourceWriter& out);

// The properties that draw one copy of an object, ending with the drawing
// action: "Zenta1.XPos = ..." in Visual Basic, the CVBControl calls
// ("Zenta1->SetFloatProperty("XPos", ...);") in Visual C++. Inside a for-loop
// the positions carry the terms that move the copies.
void WriteControlPropertyBlock(const GeneratorContext& context, CSourceWriter& out, std::string_view prefix,
                               const CFormObject& object, const CodeRect& rect, bool inLoop);

// The comment that stands for a barcode object: the control draws no
// barcodes, so the user draws it through the engine's rvDrawBarcode.
std::string ControlBarcodeComment(const GeneratorContext& context, const CFormObject& object);

void WriteControlPreview(const GeneratorContext& context, CSourceWriter& out);

} // namespace codegen
