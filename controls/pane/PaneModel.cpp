/*
 * Describes the pane control to the host through static tables of properties, events and defaults.
 * The property table ties each custom property to its byte offset in PaneData, and SetDefaults
 * writes a new record's starting values through the same table. Model joins the tables with the
 * record size and the control procedure. Since properties are known by index, the table's rows
 * must stay in the order of the PaneProperty enum.
 */
#include "controls/pane/PaneModel.h"

#include "controls/common/ControlSupport.h"
#include "controls/pane/PaneData.h"

#include <cstddef>

namespace pane {
namespace {

// Data is set and read directly in the record, but without VBPF_SAVE. ButtonDown uses this set,
// being a state of the moment and not part of the design.
constexpr uint16_t kStored = VBPF_SET_DATA | VBPF_GET_DATA;
constexpr uint16_t kListed = kStored | VBPF_SAVE;
// Adds the message on which the control procedure invalidates the control.
constexpr uint16_t kRepaint = kListed | VBPF_SET_MSG;
constexpr uint16_t kHidden = kListed | VBPF_NO_SHOW;

#define PANE_FIELD(member) static_cast<uint16_t>(offsetof(PaneData, member))

// The ten standard rows take indices 0 to 9, so FlashColor lands on 10 and hWnd on 33, as in the
// enum. One row too many fails to compile, but a missing row goes unnoticed and leaves a zeroed
// entry at the end.
const VBPROPINFO kProperties[kPropertyCount] = {
    TESSERA_STANDARD_CONTROL_PROPERTIES,
    {"FlashColor", VBDT_COLOR, kRepaint, PANE_FIELD(m_flashColor), 0, 0},
    {"Shape", VBDT_SHORT, kRepaint, PANE_FIELD(m_shape), 0, 0},
    {"Bevel", VBDT_SHORT, kRepaint, PANE_FIELD(m_bevel), 0, 0},
    {"ClickMode", VBDT_BOOL, kRepaint | VBPF_NO_SHOW, PANE_FIELD(m_clickMode), 0, 0},
    {"Outline", VBDT_BOOL, kRepaint, PANE_FIELD(m_outline), 0, 0},
    {"ButtonDown", VBDT_BOOL, kStored | VBPF_NO_SHOW, PANE_FIELD(m_buttonDown), 0, 0},
    {"PaneText", VBDT_HLSTR, kListed | VBPF_UPDATE_ON_EDIT, PANE_FIELD(m_paneText), 0, 0},
    {"AlignPaneText", VBDT_SHORT, kListed, PANE_FIELD(m_alignPaneText), 0, 0},
    {"AlignCaption", VBDT_SHORT, kListed | VBPF_PRE_HWND, PANE_FIELD(m_alignCaption), 0, 0},
    {"Margin", VBDT_SHORT, kListed | VBPF_PRE_HWND, PANE_FIELD(m_margin), 0, 0},
    {"PaneWidthPercent", VBDT_SHORT, kListed, PANE_FIELD(m_paneWidthPercent), 0, 0},
    {"FontName", VBDT_HLSTR, kHidden, PANE_FIELD(m_fontName), 0, 0},
    {"FontSize", VBDT_SINGLE, kHidden, PANE_FIELD(m_fontSize), 0, 0},
    {"FontBold", VBDT_BOOL, kHidden, PANE_FIELD(m_fontBold), 0, 0},
    {"FontItalic", VBDT_BOOL, kHidden, PANE_FIELD(m_fontItalic), 0, 0},
    {"FontUnderline", VBDT_BOOL, kHidden, PANE_FIELD(m_fontUnderline), 0, 0},
    {"FontNameNS", VBDT_HLSTR, kListed, PANE_FIELD(m_fontNameNS), 0, 0},
    {"FontSizeNS", VBDT_SINGLE, kListed, PANE_FIELD(m_fontSizeNS), 0, 0},
    {"FontBoldNS", VBDT_BOOL, kListed, PANE_FIELD(m_fontBoldNS), 0, 0},
    {"FontItalicNS", VBDT_BOOL, kListed, PANE_FIELD(m_fontItalicNS), 0, 0},
    {"FontUnderlineNS", VBDT_BOOL, kListed, PANE_FIELD(m_fontUnderlineNS), 0, 0},
    {"RecessStyle", VBDT_SHORT, kListed, PANE_FIELD(m_recessStyle), 0, 0},
    {"FillColor", VBDT_COLOR, kRepaint, PANE_FIELD(m_fillColor), 0, 0},
    VB_STANDARD_PROPERTY("hWnd", VBSTD_HWND),
};

#undef PANE_FIELD

const uint16_t kClickInTypes[] = {VBDT_SINGLE, VBDT_SINGLE};

// The position is the event's index: ClickIn is 0 and ClickOut is 1. Model states the count as a
// plain 2, so adding a row means changing that number too.
const VBEVENTINFO kEvents[] = {
    {"ClickIn", 2, 4, kClickInTypes, "X As Single,Y As Single"},
    {"ClickOut", 0, 0, nullptr, ""},
};

// Red, green and blue are equal, so the byte order of the colour does not matter. A double holds
// any 24-bit colour exactly.
constexpr double kLightGrey = 0xC0C0C0; // RGB(192, 192, 192)

// Booleans use -1 for True, so ClickMode starts switched on. The three texts become string handles
// owned by the record, which the control releases when it is destroyed.
const controls::PropertyDefault kDefaults[] = {
    {kFlashColor, kLightGrey},
    {kShape, 0},
    {kBevel, 1},
    {kClickMode, -1},
    {kOutline, 0},
    {kButtonDown, 0},
    {kPaneText, 0, ""},
    {kAlignPaneText, 0},
    {kAlignCaption, 0},
    {kMargin, 2},
    {kPaneWidthPercent, 75},
    {kFontName, 0, "Arial"},
    {kFontSize, 12.0},
    {kFontBold, 0},
    {kFontItalic, 0},
    {kFontUnderline, 0},
    {kFontNameNS, 0, "Arial"},
    {kFontSizeNS, 12.0},
    {kFontBoldNS, 0},
    {kFontItalicNS, 0},
    {kFontUnderlineNS, 0},
    {kRecessStyle, 1},
    {kFillColor, kLightGrey},
};

} // namespace

const VBPROPINFO* Properties() {
    return kProperties;
}

const VBEVENTINFO* Events() {
    return kEvents;
}

// The size passed here must be that of PaneData, because the property offsets are measured in that
// struct. The lists are static, so the pointers stay good after the model is returned.
VBMODEL Model(VB_CTLPROC procedure) {
    VBMODEL model = controls::BaseModel(procedure, sizeof(PaneData), "Pane", "PANE");
    model.properties = kProperties;
    model.propertyCount = kPropertyCount;
    model.events = kEvents;
    model.eventCount = 2;
    model.defaultProperty = kFlashColor;
    model.defaultEvent = 0;
    model.valueProperty = kFlashColor;
    return model;
}

// The record must be a new PaneData: its string fields are filled with new handles, without regard
// to what they held.
void SetDefaults(void* record) {
    controls::StoreDefaults(record, kProperties, kDefaults);
}

} // namespace pane
