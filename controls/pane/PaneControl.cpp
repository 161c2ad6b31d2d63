// The pane control library: VBINITCC registers the class, PANECTLPROC
// answers the host's messages, VBLOADBITMAP serves the toolbox pictures,
// WEP ends the library.
#include "controls/common/ControlSupport.h"
#include "controls/pane/PaneData.h"
#include "controls/pane/PaneModel.h"
#include "controls/pane/PanePainting.h"
#include "controls/pane/PaneToolbox.h"

namespace {

// Does not check for a missing record. It is reached through PANECTLPROC, which has already turned
// away a control whose record is null.
PaneData& Record(HCTL control) {
    return *static_cast<PaneData*>(VBDerefControl(control));
}

// Invalidates the whole control for properties that change its look. A custom property needs both
// VBPF_SET_MSG in the model's list and a case here to repaint when it is set.
void OnSetProperty(HCTL control, uint16_t index) {
    switch (index) {
    case pane::kCaption:
    case pane::kFlashColor:
    case pane::kShape:
    case pane::kBevel:
    case pane::kClickMode:
    case pane::kOutline:
    case pane::kFillColor:
        VBInvalidateRect(control, nullptr, 1);
        break;
    default:
        break;
    }
}

// Releases the three strings the record owns. Assigning the result leaves null handles behind,
// which DestroyString skips if it meets them again. A new string field in PaneData needs a line
// here.
void OnDestroy(PaneData& data) {
    data.m_paneText = controls::DestroyString(data.m_paneText);
    data.m_fontName = controls::DestroyString(data.m_fontName);
    data.m_fontNameNS = controls::DestroyString(data.m_fontNameNS);
}

void OnPaint(HCTL control, VB_HWND window, VB_HDC given) {
    const controls::PaintContext context(window, given);
    if (gdi::DeviceContext* dc = context.dc())
        pane::PaintPane(*dc, Record(control), controls::PropertyText(control, pane::kCaption));
}

} // namespace

TESSERA_CONTROL_EXPORT int32_t PANECTLPROC(HCTL control, VB_HWND window, uint16_t message, uint16_t wParam,
                                           int32_t lParam) {
    // Without a record there is nothing to read or fill, so such messages go straight to the
    // host's default handling.
    PaneData* data = static_cast<PaneData*>(VBDerefControl(control));
    if (!data)
        return VBDefControlProc(control, window, message, wParam, lParam);
    switch (message) {
    case VBM_CREATE:
        pane::SetDefaults(data);
        break;
    case VBM_SIZE:
        // The low word is the width and the high word the height: 0x00640140 gives 320 by 100.
        // PaintPane relies on this rectangle and does not ask the window for its size.
        data->m_client = {0, 0, static_cast<int16_t>(VB_LOWORD(lParam)),
                          static_cast<int16_t>(VB_HIWORD(lParam))};
        break;
    case VBM_PAINT:
        OnPaint(control, window, wParam);
        break;
    case VBM_DESTROY:
        OnDestroy(*data);
        break;
    case VBM_SETPROPERTY:
        OnSetProperty(control, wParam);
        break;
    case VBM_HELP:
        // Help is the one message answered here in full; the others go on to the default procedure
        // after the pane's own work. Shape has index 11, so Bevel at 12 is the first property with
        // its own help context.
        return controls::OpenControlHelp("pane.hlp", wParam, pane::kShape);
    default:
        break;
    }
    return VBDefControlProc(control, window, message, wParam, lParam);
}

TESSERA_CONTROL_LIBRARY_EXPORTS(PANECTLPROC, pane::Model, pane::DrawToolboxPicture)
