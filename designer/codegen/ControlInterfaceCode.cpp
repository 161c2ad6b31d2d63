/*
 * Writes the code that drives the custom control, where both settings and actions are property
 * assignments. The initialization and preview sections go through CControlLines, while an object's
 * block is driven by a PropertyList: WriteControlPropertyBlock picks the list for the object's
 * kind, WritePropertyLine turns each name into a line, and the drawing action closes the block.
 * PropertyValue supplies most values and passes the names it does not handle to CObjectValues. In
 * Visual C++ KindOf decides which setter a name gets, so a new property may need an entry there as
 * well as in a list.
 */
#include "designer/codegen/ControlInterfaceCode.h"

#include "designer/codegen/GeneratorContext.h"
#include "designer/codegen/NumberText.h"
#include "designer/codegen/ObjectValues.h"
#include "designer/codegen/SourceText.h"
#include "designer/codegen/SourceWriter.h"
#include "designer/document/DesignDoc.h"
#include "formats/BarcodeSymbology.h"

#include <array>

namespace codegen {

namespace {

// In Visual C++ output this is also the name of the pointer variable that
// WriteControlInitialization declares, so both uses have to stay the same.
const std::string kControl = CONTROL_NAME;

// The four kinds of line that set the control's properties. The Visual Basic
// form is chosen when its bit is set, else the Visual C++ form; with neither
// bit a line holds the control's name alone.
class CControlLines {
public:
    CControlLines(const GeneratorContext& context, CSourceWriter& out) : m_context(context), m_out(out) {}

    // The note becomes a trailing comment on the generated line, in the marker of the chosen
    // language; an empty note adds nothing.
    void stringSetting(std::string_view name, std::string_view value, std::string_view note) {
        std::string text = kControl;
        if (m_context.basic) {
            text += "." + std::string(name) + " = " + m_context.quote(value);
            if (!note.empty()) {
                text += "     ' " + std::string(note);
            }
        } else if (m_context.cpp) {
            text += "->SetStrProperty(" + m_context.quote(name) + ", " + m_context.quote(value) + ");";
            if (!note.empty()) {
                text += "     // " + std::string(note);
            }
        }
        m_out.line(m_context.tab2, text);
    }

    // In Visual C++ the number of decimals also picks the setter: 3 decimals give SetFloatProperty
    // with an "f" suffix, 0 gives SetNumProperty with an "L" suffix.
    void numberSetting(std::string_view name, double value, int decimals) {
        std::string text = kControl;
        if (m_context.basic) {
            text += "." + std::string(name) + " = " + NumberText(value, decimals);
        } else if (m_context.cpp) {
            text += decimals > 0
                        ? "->SetFloatProperty(" + m_context.quote(name) + ", " + NumberText(value, decimals) +
                              "f);"
                        : "->SetNumProperty(" + m_context.quote(name) + ", " + NumberText(value, 0) + "L);";
        }
        m_out.line(m_context.tab2, text);
    }

    void switchSetting(std::string_view name, bool on) { m_out.line(m_context.tab2, switchText(name, on)); }

    // An action is fired by setting its property to true. It sits one tab in, against two for the
    // settings above it, and a blank line closes the group.
    void action(std::string_view name) {
        m_out.line(m_context.tab1, switchText(name, true));
        m_out.blank(m_context.tab1);
    }

private:
    // The control's Visual C++ interface takes a switch as a number, so on and off become 1L and
    // 0L there.
    std::string switchText(std::string_view name, bool on) const {
        if (m_context.basic) {
            return kControl + "." + std::string(name) + (on ? " = True" : " = False");
        }
        if (m_context.cpp) {
            return kControl + "->SetNumProperty(" + m_context.quote(name) + ", " + (on ? "1L" : "0L") + ");";
        }
        return kControl;
    }

    const GeneratorContext& m_context;
    CSourceWriter& m_out;
};

// The properties of each kind, in the order they are set, and the action that
// draws. The names are the control's own (its text action is Paragraph, its
// outline rectangle Rectangle, its text PrintText), so the code runs as it
// is pasted.
struct PropertyList {
    // Shorter lists are padded with kNoName up to ten entries, and the writing loop skips the
    // empty ones. A list that needs an eleventh name requires a larger array.
    std::array<std::string_view, 10> names;
    std::string_view drawingAction;
};

// Default construction makes this an empty view, which is what the loop in
// WriteControlPropertyBlock tests for.
constexpr std::string_view kNoName;
constexpr PropertyList kTextProperties{{"LineColor", "Indent", "Justify", "FieldWidth", "LineSpacing", "XPos",
                                        "YPos", "PrintText", kNoName, kNoName},
                                       "Paragraph"};
constexpr PropertyList kLineProperties{
    {"LineColor", "LineWeight", "XPos", "YPos", "X2", "Y2", kNoName, kNoName, kNoName, kNoName}, "DrawLine"};
// The fill takes the object's colour as the function interface's code sets it.
constexpr PropertyList kFilledRectangleProperties{
    {"LineColor", "LineWeight", "Pattern", "FaceColor", "EdgeColor", "XPos", "YPos", "X2", "Y2", kNoName},
    "FillRectangle"};
constexpr PropertyList kRectangleProperties{
    {"LineColor", "LineWeight", "Pattern", "XPos", "YPos", "X2", "Y2", kNoName, kNoName, kNoName},
    "Rectangle"};
// A bitmap that may be re-sized is stretched into its rectangle, as the
// function interface's code draws it.
constexpr PropertyList kBitmapProperties{{"FaceColor", "BackGroundColor", "BkMode", "XPos", "YPos",
                                          "ObjWidth", "ObjHeight", "StretchBitmap", "Filename", kNoName},
                                         "DrawBitmap"};

// Null means that the control cannot draw the kind, barcodes among them; WriteControlPropertyBlock
// then writes nothing. The other results point to constants and stay valid for the whole run.
const PropertyList* PropertiesOf(const CFormObject& object) {
    switch (object.m_kind) {
    case KIND_TEXT:
        return &kTextProperties;
    case KIND_LINE:
        return &kLineProperties;
    case KIND_RECTANGLE:
        return object.fillStyle() != FILL_NONE ? &kFilledRectangleProperties : &kRectangleProperties;
    case KIND_BITMAP:
        return &kBitmapProperties;
    default:
        return nullptr;
    }
}

// How a property's value is written, which in Visual C++ chooses the call.
enum class PropertyKind { Text, Single, Number, Switch };

// A name missing from these lists counts as a whole number, as LineColor, Justify and Pattern do.
// A new text, fractional or on/off property must be added here, or its Visual C++ line calls the
// wrong setter.
PropertyKind KindOf(std::string_view name) {
    for (std::string_view text : {"NameFont", "PrintText", "Filename"})
        if (name == text)
            return PropertyKind::Text;
    for (std::string_view single : {"XPos", "YPos", "X2", "Y2", "FieldWidth", "Indent", "LineSpacing",
                                    "ObjWidth", "ObjHeight", "SizeFont", "Rotation"})
        if (name == single)
            return PropertyKind::Single;
    for (std::string_view flag : {"Italic", "Underline", "StretchBitmap"})
        if (name == flag)
            return PropertyKind::Switch;
    return PropertyKind::Number;
}

// Names other than Italic and Underline get the bitmap's stretch state, so a new switch needs its
// own test before the last line.
bool Switched(const CFormObject& object, std::string_view name, const CFontEntry& font) {
    if (name == "Italic")
        return font.m_italic != 0;
    if (name == "Underline")
        return font.m_underline != 0;
    return object.isResizableBitmap();
}

std::string Truth(bool value) {
    return value ? "True" : "False";
}

// The value of one property of the Visual Basic block.
std::string PropertyValue(const GeneratorContext& context, const CFormObject& object,
                          const CObjectValues& values, std::string_view name, const NumberStyle& style) {
    const CFontEntry& font = CodeFontOf(context, object);
    // The control calls this property PrintText, but CObjectValues is asked for it as "Text", the
    // name the function interface's templates use too.
    if (name == "PrintText") {
        return values.value("Text", style);
    }
    // An object has one colour, and the line, face and edge properties all receive it.
    if (name == "FaceColor" || name == "EdgeColor" || name == "LineColor") {
        return ColorText(object.m_color);
    }
    if (name == "BackGroundColor") {
        return ColorText(gdi::RGB(255, 255, 255));
    }
    if (name == "LineWeight") {
        return NumberText(object.m_weight, 0);
    }
    // The control's pattern numbers start two below the fill styles: fill style 5 is written as
    // pattern 3.
    if (name == "Pattern") {
        return NumberText(object.fillStyle() - 2, 0);
    }
    if (name == "Stretch" || name == "StretchBitmap" || name == "Italic" || name == "Underline") {
        return Truth(Switched(object, name, font));
    }
    if (name == "SizeFont") {
        return NumberText(font.m_pointSize, 2);
    }
    if (name == "NameFont") {
        return context.quote(font.m_faceName);
    }
    if (name == "WeightFont") {
        return NumberText(FontWeightInHundreds(font), 0);
    }
    if (name == "Rotation") {
        return NumberText(font.m_rotation, 2);
    }
    // Positions, sizes, file name and the other remaining names are looked up in CObjectValues,
    // which also receives the style with the suffix and loop settings.
    return values.value(name, style);
}

// "Zenta1.Name = value" in Visual Basic; in Visual C++ the CVBControl call
// of the property's kind: SetStrProperty, SetFloatProperty or SetNumProperty.
std::string PropertyLine(const GeneratorContext& context, const CFormObject& object,
                         const CObjectValues& values, std::string_view name, const NumberStyle& style) {
    if (context.basic) {
        return kControl + "." + std::string(name) + " = " +
               PropertyValue(context, object, values, name, style);
    }
    // From here on the text is Visual C++, where the kind decides both the form of the value and
    // the setter.
    const PropertyKind kind = KindOf(name);
    std::string value;
    switch (kind) {
    case PropertyKind::Text:
        value = PropertyValue(context, object, values, name, style);
        break;
    case PropertyKind::Single:
        // These two come from the font as bare numbers, so the "f" is added here. The other
        // fractional values are asked for with the float suffix already switched on in the style,
        // and a second one would not compile.
        value = name == "SizeFont" || name == "Rotation"
                    ? PropertyValue(context, object, values, name, style) + "f"
                    : values.value(name, style);
        break;
    case PropertyKind::Switch:
        value = Switched(object, name, CodeFontOf(context, object)) ? "1L" : "0L";
        break;
    case PropertyKind::Number:
        value = PropertyValue(context, object, values, name, style);
        // A colour is written as a call of the RGB macro, and "RGB(...)L" would not compile, so
        // only plain numbers get the suffix: a weight of 3 becomes "3L".
        if (value.rfind("RGB(", 0) != 0)
            value += "L";
        break;
    }
    // Switches and whole numbers share SetNumProperty; they differ only in how the value was
    // formed above.
    const char* call = kind == PropertyKind::Text     ? "->SetStrProperty("
                       : kind == PropertyKind::Single ? "->SetFloatProperty("
                                                      : "->SetNumProperty(";
    return kControl + call + context.quote(name) + ", " + value + ");";
}

std::string ActionLine(const GeneratorContext& context, std::string_view action) {
    return context.basic ? kControl + "." + std::string(action) + " = True"
                         : kControl + "->SetNumProperty(" + context.quote(action) + ", 1L);";
}

void WritePropertyLine(const GeneratorContext& context, CSourceWriter& out, const CFormObject& object,
                       const CObjectValues& values, std::string_view name, const NumberStyle& style) {
    // BkMode stands in the bitmap list as a marker and is never written as a property: it becomes
    // one of two actions, placed where the list has it.
    if (name == "BkMode") {
        out.line(context.tab2,
                 ActionLine(context, object.isOpaqueBitmap() ? "MakeOpaque" : "MakeTransparent"));
        return;
    }
    out.line(context.tab2, PropertyLine(context, object, values, name, style));
}

} // namespace

void WriteControlInitialization(const GeneratorContext& context, CSourceWriter& out) {
    CControlLines lines(context, out);
    // The pointer comes first because the Visual C++ lines that follow, in this section and in the
    // object blocks, call through it.
    if (context.cpp) {
        out.sectionComment("Create a pointer to the VBX");
        out.line(context.tab1,
                 "CVBControl* " + kControl + " = (CVBControl*) GetDlgItem(ID_" + kControl + ");");
        out.blank(context.tab1);
    }
    out.sectionComment("Create the document");
    lines.stringSetting("DocTitle", "My Document", "Add name of Document here");
    lines.action("CreateDocument");
    out.sectionComment("Create the page");
    lines.stringSetting("PageTitle", "Page Name", "Add name of Page here");
    lines.stringSetting("TemplateFile", "", "Add name of Template File here");
    lines.numberSetting("PaperWidth", context.pageWidth, 3);
    lines.numberSetting("PaperHeight", context.pageHeight, 3);
    lines.numberSetting("Resolution", context.document.resolution(), 0);
    // Only a page wider than it is high counts as landscape: 11 by 8.5 gives true, while a square
    // page gives false.
    lines.switchSetting("Landscape", context.pageWidth > context.pageHeight);
    lines.action("CreatePage");
}

void WriteControlPropertyBlock(const GeneratorContext& context, CSourceWriter& out, std::string_view prefix,
                               const CFormObject& object, const CodeRect& rect, bool inLoop) {
    const PropertyList* properties = PropertiesOf(object);
    if (properties == nullptr) {
        return;
    }
    const CObjectValues values(context, object, rect);
    // Visual Basic values go without a float suffix, and only a copy inside a loop carries the
    // terms that depend on the counter.
    const NumberStyle style{.floatSuffix = !context.basic, .repeatTerms = inLoop};
    const std::string comment = context.basic ? "' " : "// ";
    // The font properties and SelectFont come before the text's own properties, so the font is
    // already chosen when the Paragraph action draws.
    if (object.isText()) {
        out.line(prefix, comment + "Select Font:");
        for (const std::string_view name :
             {"SizeFont", "NameFont", "WeightFont", "Italic", "Underline", "Rotation"}) {
            WritePropertyLine(context, out, object, values, name, style);
        }
        out.line(context.tab1, ActionLine(context, "SelectFont"));
        out.line(context.tab1, comment + "Draw Text:");
    }
    for (const std::string_view name : properties->names) {
        if (!name.empty()) {
            WritePropertyLine(context, out, object, values, name, style);
        }
    }
    // This has to be the last line, since the action draws with the properties set before it.
    out.line(context.tab1, ActionLine(context, properties->drawingAction));
}

std::string ControlBarcodeComment(const GeneratorContext& context, const CFormObject& object) {
    // A symbology without a name leaves its word out, and the comment reads "draw this barcode".
    const std::string_view name = formats::BarcodeSymbologyName(object.m_style);
    return context.commentMarker() + std::string("The control has no barcode property: draw this ") +
           (name.empty() ? std::string() : std::string(name) + " ") + "barcode with rvDrawBarcode";
}

void WriteControlPreview(const GeneratorContext& context, CSourceWriter& out) {
    // With line feeds on, each object block has already ended in a blank line; without them the
    // gap before the section is added here.
    if (!context.lineFeeds) {
        out.blank(out.sectionPrefix());
    }
    out.sectionComment("Preview the document");
    CControlLines(context, out).action("Preview");
}

} // namespace codegen
