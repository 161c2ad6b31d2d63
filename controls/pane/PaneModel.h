// The pane control's class as the host sees it: property and event lists
// and the model VBINITCC registers.
#pragma once

#include "platform/vbhost/include/vbhost.h"

namespace pane {

// Property indices (the host names properties by them; help uses them as
// context numbers).
enum PaneProperty : uint16_t {
    kCaption = 9,
    kFlashColor = 10,
    kShape = 11,
    kBevel = 12,
    kClickMode = 13,
    kOutline = 14,
    kButtonDown = 15,
    kPaneText = 16,
    kAlignPaneText = 17,
    kAlignCaption = 18,
    kMargin = 19,
    kPaneWidthPercent = 20,
    kFontName = 21,
    kFontSize = 22,
    kFontBold = 23,
    kFontItalic = 24,
    kFontUnderline = 25,
    kFontNameNS = 26,
    kFontSizeNS = 27,
    kFontBoldNS = 28,
    kFontItalicNS = 29,
    kFontUnderlineNS = 30,
    kRecessStyle = 31,
    kFillColor = 32,
    kHwnd = 33,
    kPropertyCount = 34,
};

const VBPROPINFO* Properties();
const VBEVENTINFO* Events();
// The model, with the given control procedure.
VBMODEL Model(VB_CTLPROC procedure);

// What a new pane starts with.
void SetDefaults(void* record);

} // namespace pane
