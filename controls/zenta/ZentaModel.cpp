/*
 * Describes the ZENTA control to the host through three tables: its properties, its events and its
 * starting values. A stored property carries the offset of its field in ZentaData, so the host can
 * work on the record directly, while an action carries no field and only causes a message. Model
 * publishes the first two tables when the class is registered; SetDefaults applies the third to
 * each new record. The tables are tied together by property and event index, so the order of the
 * rows has to agree with the index constants.
 */
#include "controls/zenta/ZentaModel.h"

#include "controls/common/ControlSupport.h"
#include "controls/zenta/ZentaData.h"

#include <cstddef>

namespace zenta {
namespace {

// The host reads, writes and saves the value in the record by itself. Without VBPF_SET_MSG the
// control is not told, so setting XPos, for instance, runs no code here; the value waits in the
// record until something reads it.
constexpr uint16_t kListed = VBPF_SET_DATA | VBPF_GET_DATA | VBPF_SAVE;
// Stored and then handed to the control: pass-through and repainting ones.
constexpr uint16_t kNotified = kListed | VBPF_SET_MSG;
// Left out of the property list at design time, yet still saved and still writable by a running
// program, because all the kListed flags are kept. FieldNumber and CurrentPoint are of this kind.
constexpr uint16_t kHidden = kListed | VBPF_NO_SHOW;
// Results the control writes; a program only reads them.
constexpr uint16_t kResult = kHidden | VBPF_NO_RUNTIME_WRITE;
// Actions hold no value and cannot be read.
constexpr uint16_t kAction = VBPF_SET_MSG | VBPF_NO_SHOW;

// The offset is computed from the member, so it follows when the record changes, but nothing
// checks the type against the field. VBDT_SHORT and VBDT_BOOL belong on int16_t, VBDT_SINGLE on
// float, VBDT_COLOR on VB_COLORREF and VBDT_HLSTR on HLSTR. As the record is packed, a type wider
// than its field would make the host write into the next one: m_buttonDown lies at offset 8 and
// m_pageTitle follows at 10.
#define ZENTA_STORED(name, type, flags, member)                                                              \
    { name, type, flags, static_cast<uint16_t>(offsetof(ZentaData, member)), 0, 0 }
// VB_NO_DATA stands where the offset would be, since there is no field to store into. The
// assignment itself is the trigger: it reaches the control as VBM_SETPROPERTY and from there
// OnPropertySet.
#define ZENTA_ACTION(name)                                                                                   \
    { name, VBDT_BOOL, kAction, VB_NO_DATA, 0, 0 }

// A row's position is the property's index, the same number that arrives in wParam of
// VBM_SETPROPERTY, so a row put in the middle shifts the ones after it. A row too many does not
// compile, but a row too few goes unnoticed and leaves a zeroed entry at the end. Some flags
// differ on purpose: ButtonDown is not saved, so a pressed state does not end up in the form, and
// HideButton has VBPF_PRE_HWND so that it is loaded before the window exists.
const VBPROPINFO kProperties[kPropertyCount] = {
    TESSERA_STANDARD_CONTROL_PROPERTIES,
    ZENTA_STORED("ButtonDown", VBDT_BOOL, VBPF_SET_DATA | VBPF_GET_DATA | VBPF_NO_SHOW, m_buttonDown),
    ZENTA_ACTION("RunDemo"),
    ZENTA_ACTION("CreateDocument"),
    ZENTA_ACTION("CreatePage"),
    ZENTA_ACTION("DeleteDocument"),
    ZENTA_STORED("PageTitle", VBDT_HLSTR, kListed, m_pageTitle),
    ZENTA_STORED("PaperWidth", VBDT_SINGLE, kListed, m_paperWidth),
    ZENTA_STORED("PaperHeight", VBDT_SINGLE, kListed, m_paperHeight),
    ZENTA_STORED("Resolution", VBDT_SHORT, kListed, m_resolution),
    ZENTA_STORED("DocTitle", VBDT_HLSTR, kListed, m_docTitle),
    ZENTA_ACTION("Preview"),
    ZENTA_STORED("FormFile", VBDT_HLSTR, kListed, m_formFile),
    ZENTA_ACTION("MergeForm"),
    ZENTA_STORED("XPos", VBDT_SINGLE, kListed, m_xPos),
    ZENTA_STORED("YPos", VBDT_SINGLE, kListed, m_yPos),
    ZENTA_STORED("ObjWidth", VBDT_SINGLE, kListed, m_objWidth),
    ZENTA_STORED("ObjHeight", VBDT_SINGLE, kListed, m_objHeight),
    ZENTA_ACTION("MergeMetaFile"),
    ZENTA_STORED("MetaFile", VBDT_HLSTR, kListed, m_metaFile),
    ZENTA_STORED("PercentScreen", VBDT_SHORT, kListed, m_percentScreen),
    ZENTA_STORED("ShadowWidth", VBDT_SHORT, kListed, m_shadowWidth),
    ZENTA_STORED("FieldNumber", VBDT_SHORT, kHidden, m_fieldNumber),
    ZENTA_STORED("FieldID", VBDT_HLSTR, kHidden, m_fieldID),
    ZENTA_ACTION("FillFieldNumber"),
    ZENTA_ACTION("FillFieldID"),
    ZENTA_STORED("FieldData", VBDT_HLSTR, kListed, m_fieldData),
    ZENTA_ACTION("ClearFields"),
    ZENTA_ACTION("PrintDocument"),
    ZENTA_STORED("FirstPrintPage", VBDT_SHORT, kNotified, m_firstPrintPage),
    ZENTA_STORED("LastPrintPage", VBDT_SHORT, kNotified, m_lastPrintPage),
    ZENTA_STORED("PrintCurrent", VBDT_BOOL, kHidden, m_printCurrent),
    ZENTA_STORED("PrintRange", VBDT_BOOL, kHidden, m_printRange),
    ZENTA_STORED("PrintAll", VBDT_BOOL, kNotified, m_printAll),
    ZENTA_ACTION("SetPoint"),
    ZENTA_STORED("NumPoints", VBDT_SHORT, kListed, m_numPoints),
    ZENTA_STORED("Radius", VBDT_SINGLE, kListed, m_radius),
    ZENTA_STORED("ThreeDThickness", VBDT_SINGLE, kNotified, m_threeDThickness),
    ZENTA_STORED("ThreeDAngle", VBDT_SINGLE, kListed, m_threeDAngle),
    ZENTA_STORED("FaceColor", VBDT_COLOR, kNotified, m_faceColor),
    ZENTA_STORED("EdgeColor", VBDT_COLOR, kNotified, m_edgeColor),
    ZENTA_STORED("StartAngle", VBDT_SINGLE, kListed, m_startAngle),
    ZENTA_STORED("EndAngle", VBDT_SINGLE, kListed, m_endAngle),
    ZENTA_ACTION("Polygon"),
    ZENTA_ACTION("FillPolygon"),
    ZENTA_ACTION("DrawCircle"),
    ZENTA_ACTION("FillCircle"),
    ZENTA_ACTION("Pie"),
    ZENTA_ACTION("ThreeDPie"),
    ZENTA_ACTION("ThreeDBar"),
    ZENTA_STORED("Aspect", VBDT_SINGLE, kListed, m_aspect),
    ZENTA_STORED("TemplateFile", VBDT_HLSTR, kListed, m_templateFile),
    ZENTA_STORED("Pattern", VBDT_SHORT, kNotified, m_pattern),
    ZENTA_STORED("LineColor", VBDT_COLOR, kNotified, m_lineColor),
    ZENTA_STORED("LineWeight", VBDT_SHORT, kNotified, m_lineWeight),
    ZENTA_ACTION("DrawLine"),
    ZENTA_STORED("X2", VBDT_SINGLE, kListed, m_x2),
    ZENTA_STORED("Y2", VBDT_SINGLE, kListed, m_y2),
    ZENTA_STORED("BackGroundColor", VBDT_COLOR, kNotified, m_backGroundColor),
    ZENTA_ACTION("Rectangle"),
    ZENTA_ACTION("FillRectangle"),
    ZENTA_STORED("CurrentPoint", VBDT_SHORT, kHidden, m_currentPoint),
    ZENTA_STORED("StartCloseUp", VBDT_BOOL, kNotified, m_startCloseUp),
    ZENTA_ACTION("MakeOpaque"),
    ZENTA_ACTION("MakeTransparent"),
    ZENTA_STORED("SizeFont", VBDT_SINGLE, kListed, m_sizeFont),
    ZENTA_STORED("NameFont", VBDT_HLSTR, kListed, m_nameFont),
    ZENTA_STORED("WeightFont", VBDT_SHORT, kListed, m_weightFont),
    ZENTA_STORED("Italic", VBDT_BOOL, kListed, m_italic),
    ZENTA_STORED("Underline", VBDT_BOOL, kListed, m_underline),
    ZENTA_STORED("Rotation", VBDT_SINGLE, kListed, m_rotation),
    ZENTA_STORED("PrintText", VBDT_HLSTR, kListed, m_printText),
    ZENTA_STORED("FieldWidth", VBDT_SINGLE, kListed, m_fieldWidth),
    ZENTA_STORED("Indent", VBDT_SINGLE, kListed, m_indent),
    ZENTA_STORED("LineSpacing", VBDT_SINGLE, kListed, m_lineSpacing),
    ZENTA_STORED("Justify", VBDT_SHORT, kListed, m_justify),
    ZENTA_ACTION("SelectFont"),
    ZENTA_ACTION("Paragraph"),
    ZENTA_STORED("GetXTextPos", VBDT_SINGLE, kResult, m_getXTextPos),
    ZENTA_STORED("GetYTextPos", VBDT_SINGLE, kResult, m_getYTextPos),
    ZENTA_STORED("MultiLine", VBDT_BOOL, kNotified, m_multiLine),
    ZENTA_ACTION("DrawBitmap"),
    ZENTA_STORED("StretchBitmap", VBDT_BOOL, kListed, m_stretchBitmap),
    ZENTA_STORED("Filename", VBDT_HLSTR, kListed, m_filename),
    ZENTA_STORED("XPrintOffset", VBDT_SINGLE, kNotified, m_xPrintOffset),
    ZENTA_STORED("YPrintOffset", VBDT_SINGLE, kNotified, m_yPrintOffset),
    ZENTA_STORED("hMetaDC", VBDT_SHORT, kResult, m_hMetaDC),
    ZENTA_ACTION("SavePage"),
    ZENTA_STORED("PrintDialog", VBDT_BOOL, kNotified, m_printDialog),
    ZENTA_STORED("Landscape", VBDT_BOOL, kListed, m_landscape),
    ZENTA_STORED("HideButton", VBDT_BOOL, kNotified | VBPF_PRE_HWND, m_hideButton),
    ZENTA_STORED("LineWeightR", VBDT_SINGLE, kNotified, m_lineWeightR),
    ZENTA_STORED("PrintEventOnly", VBDT_BOOL, VBPF_SET_DATA | VBPF_SET_MSG | VBPF_SAVE, m_printEventOnly),
    ZENTA_STORED("DisplayPageNum", VBDT_SHORT, kNotified, m_displayPageNum),
    ZENTA_ACTION("DrawNow"),
    ZENTA_STORED("DeskColor", VBDT_COLOR, kListed, m_deskColor),
    ZENTA_STORED("PictureScale", VBDT_SINGLE, kNotified, m_pictureScale),
    VB_STANDARD_PROPERTY("hWnd", VBSTD_HWND),
};

#undef ZENTA_STORED
#undef ZENTA_ACTION

// Events are fired by index, so the order must match constants such as kClickIn. None of them has
// parameters, which is why OnMouse passes a null argument list to VBFireEvent.
const VBEVENTINFO kEvents[kEventCount] = {
    {"PrintEvent", 0, 0, nullptr, ""},
    {"PreviewClosing", 0, 0, nullptr, ""},
    {"ClickIn", 0, 0, nullptr, ""},
};

// HideButton, LineColor, GetXTextPos and GetYTextPos keep what the host
// gave them (0, or a value loaded before the window existed); DeskColor is
// set from the system at creation.
const controls::PropertyDefault kDefaults[] = {
    {kButtonDown, 0},
    {kPageTitle, 0, "Untitled"},
    {kPaperWidth, 8.5},
    {kPaperHeight, 11.0},
    {kResolution, 300},
    {kDocTitle, 0, "Document Viewer"},
    {kFormFile, 0, ""},
    {kXPos, 0},
    {kYPos, 0},
    {kObjWidth, 0},
    {kObjHeight, 0},
    {kMetaFile, 0, ""},
    {kPercentScreen, 95},
    {kShadowWidth, 7},
    {kFieldNumber, 1},
    {kFieldID, 0, ""},
    {kFieldData, 0, ""},
    {kFirstPrintPage, 1},
    {kLastPrintPage, 1},
    {kPrintCurrent, 0},
    {kPrintRange, 0},
    {kPrintAll, -1},
    {kNumPoints, 0},
    {kRadius, 0},
    {kThreeDThickness, 0.2},
    {kThreeDAngle, 45.0},
    {kFaceColor, 0},
    {kEdgeColor, 0},
    {kStartAngle, 0},
    {kEndAngle, 360.0},
    {kAspect, 1.0},
    {kTemplateFile, 0, ""},
    {kPattern, -1},
    {kLineWeight, 0},
    {kX2, 0},
    {kY2, 0},
    {kBackGroundColor, 0},
    {kCurrentPoint, 1},
    {kStartCloseUp, 0},
    {kSizeFont, 12.0},
    {kNameFont, 0, "Arial"},
    {kWeightFont, 3},
    {kItalic, 0},
    {kUnderline, 0},
    {kRotation, 0},
    {kPrintText, 0, ""},
    {kFieldWidth, 5.0},
    {kIndent, 0.5},
    {kLineSpacing, 0.16},
    {kJustify, 0},
    {kMultiLine, -1},
    {kStretchBitmap, 0},
    {kFilename, 0, ""},
    {kXPrintOffset, 0},
    {kYPrintOffset, 0},
    {kHMetaDC, 0},
    {kPrintDialog, -1},
    {kLandscape, 0},
    {kLineWeightR, 0},
    {kPrintEventOnly, 0},
    {kDisplayPageNum, 0},
    {kPictureScale, 0},
};

} // namespace

// Hands out the same table that Model publishes. It has kPropertyCount rows and static lifetime,
// so callers may keep the pointer but must not free it.
const VBPROPINFO* Properties() {
    return kProperties;
}

// The record size given to BaseModel is what the host sets aside for each control, and
// VBDerefControl later returns that record. The model is returned by value, but its pointers lead
// to static tables and stay good after the copy. With Caption as the value property, a program
// that names just the control reads or sets its caption.
VBMODEL Model(VB_CTLPROC procedure) {
    VBMODEL model = controls::BaseModel(procedure, sizeof(ZentaData), "Zenta", "ZENTA");
    model.properties = kProperties;
    model.propertyCount = kPropertyCount;
    model.events = kEvents;
    model.eventCount = kEventCount;
    model.defaultProperty = kCaption;
    model.defaultEvent = kClickIn;
    model.valueProperty = kCaption;
    return model;
}

// The record must be a ZentaData, as the cast relies on it. StoreDefaults gets the property table
// along with the defaults, so a row such as kPaperWidth with 8.5 finds its field and type by
// index. A property without a row keeps its present value; a row for HideButton would overwrite
// what was loaded before the window existed. DeskColor comes from a system call and is therefore
// set separately.
void SetDefaults(void* record) {
    controls::StoreDefaults(record, kProperties, kDefaults);
    static_cast<ZentaData*>(record)->m_deskColor = VBGetSysColor(VB_COLOR_APPWORKSPACE);
}

} // namespace zenta
