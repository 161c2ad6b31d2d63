/*
 * Writes the code that prints a form by calling the engine's functions directly. For an object,
 * WriteFunctionSettings first emits the colour, pattern, weight or font calls, and
 * FunctionDrawingStatement then returns the drawing call for a copy by filling a template from
 * CObjectValues. The barcode declarations and the initialization section belong before the object
 * blocks and the preview after them; the caller keeps that order. The context's language flags
 * choose the Visual Basic or Visual C++ form throughout.
 */
#include "designer/codegen/FunctionInterfaceCode.h"

#include "designer/codegen/GeneratorContext.h"
#include "designer/codegen/NumberText.h"
#include "designer/codegen/ObjectValues.h"
#include "designer/codegen/Placeholders.h"
#include "designer/codegen/SourceText.h"
#include "designer/codegen/SourceWriter.h"
#include "designer/document/DesignDoc.h"
#include "formats/BarcodeSymbology.h"

namespace codegen {

namespace {

// "Call " before a settings statement in Visual Basic, ";" after it in Visual C++.
std::string Statement(const GeneratorContext& context, const std::string& call) {
    // Visual Basic accepts parentheses around an argument list in a statement when Call precedes
    // it, so the same call text serves both languages.
    return (context.basic ? "Call " : "") + call + (context.cpp ? ";" : "");
}

std::string Truth(bool value, bool basic) {
    return TruthText(value, basic ? SourceLanguage::VisualBasic : SourceLanguage::VisualCpp);
}

// The size and the rotation carry a single-precision mark, "!" in Visual Basic and "f" in Visual
// C++, while the weight is a whole number in hundreds. Visual Basic stores the call's result in
// success%; Visual C++ ignores it.
std::string FontLine(const GeneratorContext& context, const CFontEntry& font) {
    const bool basic = context.basic;
    const char* floatMark = basic ? "!" : "f";
    return std::string(basic ? "success% = " : "") + "rvSelectFont(" + NumberText(font.m_pointSize, 3) +
           floatMark + ", " + context.quote(font.m_faceName) + ", " +
           NumberText(FontWeightInHundreds(font), 0) + ", " + Truth(font.m_italic != 0, basic) + ", " +
           Truth(font.m_underline != 0, basic) + ", " + NumberText(font.m_rotation, 3) + floatMark +
           (basic ? ")" : ");");
}

std::string WeightLine(const GeneratorContext& context, const CFormObject& object) {
    // The two calls take different units: rvSetLineWeightR gets the weight converted to inches
    // with four decimals, rvSetLineWeight gets the stored number as it is.
    if (context.weightsInInches) {
        return Statement(context, "rvSetLineWeightR(" + NumberText(context.inches(object.m_weight), 4) + ")");
    }
    return Statement(context, "rvSetLineWeight(" + NumberText(object.m_weight, 0) + ")");
}

// Each "?Name" is a placeholder that FunctionDrawingStatement replaces with the value
// CObjectValues gives for that name, so a name used here must be one it knows. Argument order is
// fixed by the engine's functions.
const char* DrawingTemplate(const CFormObject& object, bool basic) {
    switch (object.m_kind) {
    case KIND_TEXT:
        return basic ? "success% = rvDrawText(?XPos, ?YPos, ?Text, ?FieldWidth, ?Indent, ?LineSpacing, "
                       "?Justify)"
                     : "rvDrawText(?XPos, ?YPos, ?Text, ?FieldWidth, ?Indent, ?LineSpacing, ?Justify);";
    case KIND_LINE:
        return basic ? "success% = rvDrawLine(?XPos, ?YPos, ?X2, ?Y2)"
                     : "rvDrawLine(?XPos, ?YPos, ?X2, ?Y2);";
    case KIND_RECTANGLE:
        // The same test picks the settings in WriteFunctionSettings, so the two must change
        // together: a filled rectangle gets pattern, face and edge colours, an unfilled one line
        // colour and weight.
        if (object.fillStyle() != FILL_NONE) {
            return basic ? "success% = rvFillRectangle(?XPos, ?YPos, ?X2, ?Y2)"
                         : "rvFillRectangle(?XPos, ?YPos, ?X2, ?Y2);";
        }
        return basic ? "success% = rvDrawBox(?XPos, ?YPos, ?X2, ?Y2)" : "rvDrawBox(?XPos, ?YPos, ?X2, ?Y2);";
    case KIND_BITMAP:
        return basic ? "success% = rvDrawBitmap(?XPos, ?YPos, ?ObjWidth, ?ObjHeight, ?Filename, ?Stretch)"
                     : "rvDrawBitmap(?XPos, ?YPos, ?ObjWidth, ?ObjHeight, ?Filename, ?Stretch);";
    case KIND_BARCODE:
        return basic ? "Call rvDrawBarcode(?XPos, ?YPos, ?ObjWidth, ?ObjHeight, ?Symbology, ?Data, ?Options)"
                     : "rvDrawBarcode(?XPos, ?YPos, ?ObjWidth, ?ObjHeight, ?Symbology, ?Data, ?Options);";
    // An unknown kind has an empty template, so there is no placeholder to fill.
    default:
        return "";
    }
}

} // namespace

void WriteBarcodeDeclarations(const GeneratorContext& context, CSourceWriter& out,
                              const std::set<int>& symbologies) {
    if (!context.basic) {
        return;
    }
    out.sectionComment("Declarations for barcodes: move them to the module's General Declarations");
    out.line(out.sectionPrefix(),
             "Declare Function rvDrawBarcode Lib \"RVDLL\" Alias \"RVDRAWBARCODE\" (ByVal xPos As Single, "
             "ByVal yPos As Single, ByVal objWidth As Single, ByVal objHeight As Single, ByVal symbology As "
             "Integer, ByVal data As String, ByVal options As Integer) As Integer");
    // The set gives each symbology once, in ascending order of its code, so no constant is
    // declared twice.
    for (const int code : symbologies) {
        // A code that the symbology table does not know gets no Const line.
        if (const formats::BarcodeSymbologyInfo* symbology = formats::FindBarcodeSymbology(code)) {
            out.line(out.sectionPrefix(),
                     "Const " + std::string(symbology->constant) + " = " + NumberText(symbology->code, 0));
        }
    }
    out.blank(out.sectionPrefix());
}

void WriteFunctionInitialization(const GeneratorContext& context, CSourceWriter& out) {
    // With neither language flag set, the section shrinks to the closing blank line.
    if (context.cpp || context.basic) {
        const bool basic = !context.cpp;
        out.sectionComment("Create the document");
        out.line(out.sectionPrefix(),
                 basic ? "success% = rvInitInstance(Me.hWnd, " + context.quote("My Document") +
                             ")     ' Insert name of document here"
                       : "rvInitInstance((int) this->GetParent(), " + context.quote("My Document") +
                             ");     // Insert name of document here");
        out.blank(out.sectionPrefix());
        out.sectionComment("Create the page");
        const bool landscape = context.pageWidth > context.pageHeight;
        // The arguments are the same in both languages apart from the quoting and the spelling of
        // the truth value: template file, page title, width, height, resolution and landscape. As
        // in the control's code, landscape means strictly wider than high.
        const std::string arguments =
            context.quote("") + ", " + context.quote("Page Title") + ", " + NumberText(context.pageWidth, 3) +
            ", " + NumberText(context.pageHeight, 3) + ", " + NumberText(context.document.resolution(), 3) +
            ", " + Truth(landscape, basic);
        out.line(out.sectionPrefix(),
                 basic ? "success% = rvAddPage(" + arguments +
                             ")     ' Insert template file name and page title"
                       : "rvAddPage(" + arguments + ");     // Insert template file name and page title");
    }
    out.blank(out.sectionPrefix());
}

void WriteFunctionSettings(const GeneratorContext& context, CSourceWriter& out, std::string_view prefix,
                           const CFormObject& object) {
    const std::string color = ColorText(object.m_color);
    switch (object.m_kind) {
    case KIND_TEXT:
    case KIND_BARCODE: // bars and human-readable text in the line colour and the selected font
        out.line(prefix, Statement(context, "rvSetLineColor(" + color + ")"));
        // The font is selected only for an object that draws text; a barcode for which DrawsText
        // is false gets the line colour alone.
        if (DrawsText(object)) {
            out.line(prefix, FontLine(context, CodeFontOf(context, object)));
        }
        break;
    case KIND_RECTANGLE:
        if (object.fillStyle() != FILL_NONE) {
            // The engine's pattern numbers start two below the fill styles, so fill style 4 is
            // written as rvSetPattern(2).
            out.line(prefix,
                     Statement(context, "rvSetPattern(" + NumberText(object.fillStyle() - 2, 0) + ")"));
            out.line(prefix, Statement(context, "rvSetFaceColor(" + color + ")"));
            out.line(prefix, Statement(context, "rvSetEdgeColor(" + color + ")"));
            break;
        }
        [[fallthrough]]; // a rectangle without fill is drawn as its border lines
    case KIND_LINE:
        out.line(prefix, Statement(context, "rvSetLineColor(" + color + ")"));
        out.line(prefix, WeightLine(context, object));
        break;
    case KIND_BITMAP:
        out.line(prefix, Statement(context, object.isOpaqueBitmap() ? "rvSetBkMode(OPAQUE)"
                                                                    : "rvSetBkMode(TRANSPARENT)"));
        out.line(prefix, Statement(context, "rvSetFaceColor(" + color + ")"));
        // The background colour is white for every bitmap, whereas the face colour above is the
        // object's own.
        out.line(prefix, context.basic ? "Call rvSetBackColor(RGB(255, 255, 255))"
                                       : "rvSetBackColor(RGB(255, 255, 255));");
        break;
    default:
        break;
    }
}

std::string FunctionDrawingStatement(const GeneratorContext& context, const CFormObject& object,
                                     const CodeRect& rect, bool inLoop) {
    const CObjectValues values(context, object, rect);
    // Float suffixes are asked for in both languages here, unlike in the control's code, where
    // Visual Basic goes without them.
    const NumberStyle style{.floatSuffix = true, .repeatTerms = inLoop};
    // The lambda borrows the local values and style, so it must not be kept beyond this call.
    return SubstitutePlaceholders(DrawingTemplate(object, context.basic),
                                  [&](std::string_view name) { return values.value(name, style); });
}

void WriteFunctionPreview(const GeneratorContext& context, CSourceWriter& out) {
    // Without line feeds the last object block has no blank line after it, so one is added before
    // the section.
    if (!context.lineFeeds) {
        out.blank(out.sectionPrefix());
    }
    out.sectionComment("Preview the document");
    // With no language flag set, only the section comment and the blank line after it are written.
    if (context.cpp) {
        out.line(out.sectionPrefix(), "rvPreviewWindow();");
    } else if (context.basic) {
        out.line(out.sectionPrefix(), "Call rvPreviewWindow");
    }
    out.blank(out.sectionPrefix());
}

} // namespace codegen
