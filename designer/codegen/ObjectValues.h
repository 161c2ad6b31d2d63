// The values one form object gives the generated code: positions, extents,
// its text or file path and its font, in the engine's units (inches). The
// function templates' placeholders and the control's property lines both take
// their values from here.
#pragma once

#include <string>
#include <string_view>

class CFormObject;
namespace formats {
class CFontEntry;
}
using formats::CFontEntry;

namespace codegen {

struct GeneratorContext;

// An object's rectangle in form units as one copy of it is drawn. Plain ints:
// moving a copy of an object near the edge of the 16-bit range must not wrap.
struct CodeRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// The rectangle of copy `copy` (0 is the object itself) of an object.
CodeRect CopyRect(const CFormObject& object, int copy);

// A position in inches and how far it moves from one copy to the next.
struct CodePosition {
    double value = 0.0;
    double perCopy = 0.0;
};

// How numbers are written: with the "f" of a float literal, and with the term
// of the loop variable that moves the copies of a repeated object.
struct NumberStyle {
    bool floatSuffix = false;
    bool repeatTerms = false;
};

// Text objects, and barcodes whose human-readable text is on, draw in the
// font of the list that their m_weight names.
bool DrawsText(const CFormObject& object);
// The font entry the code selects for such an object: its own, or the
// built-in default entry when its index names no entry of the font list.
const CFontEntry& CodeFontOf(const GeneratorContext& context, const CFormObject& object);
bool HasMissingFont(const GeneratorContext& context, const CFormObject& object);

// The weight of a font entry in hundreds, the unit the engine's font
// selection takes (the weight code 3 "Bold" gives 7).
int FontWeightInHundreds(const CFontEntry& font);

class CObjectValues {
public:
    CObjectValues(const GeneratorContext& context, const CFormObject& object, const CodeRect& rect);

    // The text of a named value ("XPos", "Text", "Stretch", a barcode's
    // "Symbology", "Data" and "Options" ...); nothing for a name the object
    // has no value for.
    std::string value(std::string_view name, const NumberStyle& style) const;

    CodePosition xPos() const;
    CodePosition yPos() const;
    CodePosition x2() const;
    CodePosition y2() const;

private:
    // Rotation of a text object's font, in whole degrees as the engine takes
    // it; 0 for other objects and for directions the font list does not offer.
    int textRotation() const;
    bool isSideways() const;
    std::string number(double inches, const NumberStyle& style) const;
    std::string position(const CodePosition& position, const NumberStyle& style) const;

    const GeneratorContext& m_context;
    const CFormObject& m_object;
    CodeRect m_rect;
};

} // namespace codegen
