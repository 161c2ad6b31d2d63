/*
 * Turns one form object into the texts that generated statements contain. A caller makes a
 * CObjectValues for one copy's rectangle and asks value() for a name; the position names go
 * through xPos(), yPos(), x2() or y2() to a CodePosition, which position() writes with number()
 * and, if asked, the loop term. The rotation of the font found by CodeFontOf() decides which page
 * edge a text is measured from and which side counts as its width. CObjectValues keeps references
 * to the context and the object, so both must outlive it, but it copies the rectangle.
 */
#include "designer/codegen/ObjectValues.h"

#include "designer/codegen/GeneratorContext.h"
#include "designer/codegen/NumberText.h"
#include "designer/codegen/SourceText.h"
#include "designer/document/DesignDoc.h"
#include "formats/BarcodeSymbology.h"

#include <cmath>

namespace codegen {

namespace {

// At 300 units per inch one form unit is 0.0033 in, so three decimals still tell neighbouring
// units apart.
constexpr int kCoordinateDecimals = 3;

} // namespace

CodeRect CopyRect(const CFormObject& object, int copy) {
    // Both corners shift alike, so the extents stay the same: with x1 50 and an offset of 100,
    // copy 3 starts at 350.
    const int dx = copy * object.m_repeatOffsetX;
    const int dy = copy * object.m_repeatOffsetY;
    return {object.m_rect.x1 + dx, object.m_rect.y1 + dy, object.m_rect.x2 + dx, object.m_rect.y2 + dy};
}

bool DrawsText(const CFormObject& object) {
    // The bit is tested on barcodes only; a text's m_flags are its justification, written out
    // under "Justify".
    return object.isText() || (object.isBarcode() && (object.m_flags & BARCODE_HUMAN_READABLE) != 0);
}

namespace {

// Both kinds keep their font index in m_weight.
const CFontEntry* ListedFont(const GeneratorContext& context, const CFormObject& object) {
    const CDesignDoc& document = context.document;
    // Null stands for two cases, an object that draws no text and an index outside the list;
    // HasMissingFont() tells them apart.
    if (!DrawsText(object) || object.m_weight < 0 || object.m_weight >= document.fontCount()) {
        return nullptr;
    }
    return &document.fontAt(object.m_weight);
}

} // namespace

bool HasMissingFont(const GeneratorContext& context, const CFormObject& object) {
    return DrawsText(object) && ListedFont(context, object) == nullptr;
}

const CFontEntry& CodeFontOf(const GeneratorContext& context, const CFormObject& object) {
    // Static because a reference to it is returned and has to stay valid after the call.
    static const CFontEntry builtInDefault;
    const CFontEntry* font = ListedFont(context, object);
    return font != nullptr ? *font : builtInDefault;
}

int FontWeightInHundreds(const CFontEntry& font) {
    // Integer hundreds, cut and not rounded: 700 gives 7, 650 gives 6.
    return font.fontWeight() / 100;
}

CObjectValues::CObjectValues(const GeneratorContext& context, const CFormObject& object, const CodeRect& rect)
    : m_context(context), m_object(object), m_rect(rect) {}

int CObjectValues::textRotation() const {
    if (!m_object.isText()) {
        return 0;
    }
    const int rotation = static_cast<int>(CodeFontOf(m_context, m_object).m_rotation);
    // A direction such as 45 becomes 0, so xPos() and yPos() place that text as upright.
    return rotation == 90 || rotation == 180 || rotation == 270 ? rotation : 0;
}

bool CObjectValues::isSideways() const {
    return textRotation() == 90 || textRotation() == 270;
}

// Rotated text is placed as if the paper were turned so that it reads
// normally (the engine turns it back), so a copy's shift along the page can
// move the other coordinate, and backwards.
CodePosition CObjectValues::xPos() const {
    const double offsetX = m_context.inches(m_object.m_repeatOffsetX);
    const double offsetY = m_context.inches(m_object.m_repeatOffsetY);
    switch (textRotation()) {
    case 90:
        // With an 11 in page and y2 at 600 units (2 in) x is 9. A copy 1 in further down the page
        // lies at 8, hence the negative step.
        return {m_context.pageHeight - m_context.inches(m_rect.y2), -offsetY};
    case 180:
        return {m_context.pageWidth - m_context.inches(m_rect.x2), -offsetX};
    case 270:
        return {m_context.inches(m_rect.y1), offsetY};
    default:
        return {m_context.inches(m_rect.x1), offsetX};
    }
}

CodePosition CObjectValues::yPos() const {
    const double offsetX = m_context.inches(m_object.m_repeatOffsetX);
    const double offsetY = m_context.inches(m_object.m_repeatOffsetY);
    // Upright text is placed by its bottom edge, y2, and other objects by their top, y1, so they
    // leave before the switch.
    if (!m_object.isText()) {
        return {m_context.inches(m_rect.y1), offsetY};
    }
    switch (textRotation()) {
    case 90:
        return {m_context.inches(m_rect.x2), offsetX};
    case 180:
        return {m_context.pageHeight - m_context.inches(m_rect.y1), -offsetY};
    case 270:
        return {m_context.pageWidth - m_context.inches(m_rect.x1), -offsetX};
    default:
        return {m_context.inches(m_rect.y2), offsetY};
    }
}

CodePosition CObjectValues::x2() const {
    // The far corner stays in unturned page coordinates, whatever the font's rotation.
    return {m_context.inches(m_rect.x2), m_context.inches(m_object.m_repeatOffsetX)};
}

CodePosition CObjectValues::y2() const {
    return {m_context.inches(m_rect.y2), m_context.inches(m_object.m_repeatOffsetY)};
}

std::string CObjectValues::number(double inches, const NumberStyle& style) const {
    // The suffix needs both the style and Visual C++: 1.5 becomes "1.500f" there and "1.500"
    // otherwise.
    return NumberText(inches, kCoordinateDecimals) + (style.floatSuffix && m_context.cpp ? "f" : "");
}

std::string CObjectValues::position(const CodePosition& position, const NumberStyle& style) const {
    std::string text = number(position.value, style);
    // The loop term adds the shift itself, so m_rect must be copy 0's or the shift counts twice. A
    // start of 1 and a step of 0.5 give "1.000 + (repeats% - 1) * 0.500" in Visual Basic, whose
    // loop variable is 1 for the first copy; the C++ term uses it from 0.
    if (style.repeatTerms && position.perCopy != 0.0) {
        // The term names the variable of the loop head, which the same bit chooses.
        const std::string factor = NumberText(position.perCopy, kCoordinateDecimals);
        text += m_context.cpp ? " + (float) repeats * " + factor + "f" : " + (repeats% - 1) * " + factor;
    }
    return text;
}

std::string CObjectValues::value(std::string_view name, const NumberStyle& style) const {
    const int width = m_rect.x2 - m_rect.x1;
    const int height = m_rect.y2 - m_rect.y1;
    if (name == "XPos") {
        return position(xPos(), style);
    }
    if (name == "YPos") {
        return position(yPos(), style);
    }
    if (name == "X2") {
        return position(x2(), style);
    }
    if (name == "Y2") {
        return position(y2(), style);
    }
    if (name == "Text") {
        // Shortened before quoting, so the escapes do not count towards the limit.
        return m_context.quote(SingleLineText(m_object.m_text));
    }
    if (name == "FieldWidth") {
        // Text turned by 90 or 270 runs along the rectangle's height. The absolute value covers a
        // rectangle whose corners are stored in reverse.
        return number(std::fabs(m_context.inches(isSideways() ? height : width)), style);
    }
    if (name == "Indent") {
        // The indent is kept in the measuring unit, not in form units: 2.54 on a centimetre form
        // gives 1.000.
        return number(m_object.indent() * m_context.inchesPerMeasuringUnit, style);
    }
    if (name == "LineSpacing") {
        return number(std::fabs(m_context.inches(isSideways() ? width : height)), style);
    }
    if (name == "Justify") {
        return NumberText(m_object.m_flags, 0);
    }
    if (name == "ObjWidth") {
        // Unlike "FieldWidth" this keeps its sign and ignores rotation.
        return number(m_context.inches(width), style);
    }
    if (name == "ObjHeight") {
        return number(m_context.inches(height), style);
    }
    if (name == "Filename") {
        return m_context.quote(m_object.m_text);
    }
    if (name == "Data") {
        // Whole, line breaks included: the symbol encodes every character.
        return m_context.quote(m_object.m_text);
    }
    if (name == "Symbology") {
        const formats::BarcodeSymbologyInfo* symbology = formats::FindBarcodeSymbology(m_object.m_style);
        // A code the engine does not know goes as it is: the engine refuses it.
        return symbology != nullptr ? std::string(symbology->constant) : NumberText(m_object.m_style, 0);
    }
    if (name == "Options") {
        return NumberText(formats::BarcodeDrawOptions(m_object.m_flags), 0);
    }
    if (name == "Stretch") {
        // The macros in both languages, as the function's argument is written.
        return TruthText(m_object.isResizableBitmap(), SourceLanguage::VisualCpp);
    }
    return {};
}

} // namespace codegen
