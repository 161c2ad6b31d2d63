// The ZENTA control library: VBINITCC registers the class, ZENTACTLPROC
// answers the host's messages (creation, sizing, painting, the mouse on the
// button, the page view's scroll bars, property sets, help), VBLOADBITMAP
// serves the toolbox pictures, WEP ends the library.
#include "controls/common/ControlSupport.h"
#include "controls/zenta/ZentaActions.h"
#include "controls/zenta/ZentaData.h"
#include "controls/zenta/ZentaModel.h"
#include "controls/zenta/ZentaModule.h"
#include "controls/zenta/ZentaPainting.h"
#include "controls/zenta/ZentaToolbox.h"

namespace {

constexpr VB_COLORREF kLightGrey = 0xC0C0C0; // RGB(192, 192, 192)

// The record gets its defaults first; BackColor then goes through the host, because it is a
// standard property without a row among those defaults. The share of the point table taken here is
// given back in OnDestroy.
void OnCreate(HCTL control, ZentaData& data) {
    zenta::SetDefaults(&data);
    VBSetControlProperty(control, zenta::kBackColor, static_cast<int32_t>(kLightGrey));
    zenta::AcquirePointTable();
}

// Each string field of ZentaData is released here, so a string field added to the record needs its
// own line. ZENTACTLPROC has just made this control the last active one; ForgetControl undoes that
// and drops the scroll state, so that no callback raises its event on a control that is gone.
void OnDestroy(HCTL control, ZentaData& data) {
    data.m_filename = controls::DestroyString(data.m_filename);
    data.m_printText = controls::DestroyString(data.m_printText);
    data.m_nameFont = controls::DestroyString(data.m_nameFont);
    data.m_templateFile = controls::DestroyString(data.m_templateFile);
    data.m_fieldData = controls::DestroyString(data.m_fieldData);
    data.m_fieldID = controls::DestroyString(data.m_fieldID);
    data.m_metaFile = controls::DestroyString(data.m_metaFile);
    data.m_formFile = controls::DestroyString(data.m_formFile);
    data.m_docTitle = controls::DestroyString(data.m_docTitle);
    data.m_pageTitle = controls::DestroyString(data.m_pageTitle);
    zenta::ReleasePointTable();
    zenta::ForgetControl(control);
}

void OnPaint(HCTL control, VB_HWND window, VB_HDC given, ZentaData& data) {
    const controls::PaintContext context(window, given);
    gdi::DeviceContext* dc = context.dc();
    if (!dc)
        return;
    if (data.m_displayPageNum != 0)
        zenta::PaintPageView(control, *dc, context.handle(), data);
    else
        zenta::PaintButton(control, *dc, data, data.m_buttonDown != 0);
}

// --- The button under the mouse ---------------------------------------------

bool InHitArea(const ZentaData& data, int32_t lParam) {
    // The signed casts matter while the mouse is captured: a point left of or above the window
    // arrives as a negative word, so 0xFFFB is read as -5 and not as 65531.
    const auto x = static_cast<int16_t>(VB_LOWORD(lParam));
    const auto y = static_cast<int16_t>(VB_HIWORD(lParam));
    const VBRECT& client = data.m_client;
    // A one-pixel rim does not count: with a client area from 0 to 100, x from 1 to 99 hits.
    return x >= client.left + 1 && x <= client.right - 1 && y >= client.top + 1 && y <= client.bottom - 1;
}

// Paints at once instead of waiting for a paint message. The state is a parameter because Press
// and Release draw before they change m_buttonDown.
void DrawButtonNow(HCTL control, VB_HWND window, const ZentaData& data, bool pressed) {
    const controls::WindowContext context(window);
    if (gdi::DeviceContext* dc = context.dc())
        zenta::PaintButton(control, *dc, data, pressed);
}

void Press(HCTL control, VB_HWND window, ZentaData& data) {
    DrawButtonNow(control, window, data, true);
    // Capture keeps the moves and the button-up coming after the pointer leaves the window;
    // without it OnMouse could miss them and the button would stay down.
    VBSetCapture(window);
    data.m_buttonDown = -1;
}

void Release(HCTL control, VB_HWND window, ZentaData& data) {
    DrawButtonNow(control, window, data, false);
    data.m_buttonDown = 0;
    VBReleaseCapture();
}

// m_buttonDown follows the pointer during a drag: after a press inside, moving out runs Release,
// and moving back with the mouse button still held runs Press again. While a page is displayed the
// mouse is ignored here.
void OnMouse(HCTL control, VB_HWND window, ZentaData& data, uint16_t message, uint16_t keys, int32_t lParam) {
    if (data.m_displayPageNum != 0)
        return;
    const bool inside = InHitArea(data, lParam);
    switch (message) {
    case VBM_LBUTTONDOWN:
    case VBM_LBUTTONDBLCLK:
        if (inside)
            Press(control, window, data);
        else
            data.m_buttonDown = 0;
        break;
    case VBM_MOUSEMOVE:
        if (inside && (keys & VBMK_LBUTTON) && !data.m_buttonDown)
            Press(control, window, data);
        else if (!inside && data.m_buttonDown)
            Release(control, window, data);
        break;
    case VBM_LBUTTONUP:
        if (inside) {
            Release(control, window, data);
            // Fired last, so the program's handler finds the button up and the capture released.
            VBFireEvent(control, zenta::kClickIn, nullptr);
        } else if (data.m_buttonDown || VBGetCapture() == window) {
            // Released outside without a move out first: no click, but the
            // button comes up and the mouse is free again.
            Release(control, window, data);
        }
        break;
    default:
        break;
    }
}

} // namespace

// Handled messages still go on to the host's default procedure, except help and a property set
// that reports an error, which return their own result at once.
TESSERA_CONTROL_EXPORT int32_t ZENTACTLPROC(HCTL control, VB_HWND window, uint16_t message, uint16_t wParam,
                                            int32_t lParam) {
    auto* data = static_cast<ZentaData*>(VBDerefControl(control));
    if (!data)
        return VBDefControlProc(control, window, message, wParam, lParam);
    zenta::Module().lastActive = control;
    switch (message) {
    case VBM_CREATE:
        OnCreate(control, *data);
        break;
    case VBM_SIZE:
        data->m_client = {0, 0, static_cast<int16_t>(VB_LOWORD(lParam)),
                          static_cast<int16_t>(VB_HIWORD(lParam))};
        break;
    case VBM_PAINT:
        OnPaint(control, window, wParam, *data);
        break;
    case VBM_DESTROY:
        OnDestroy(control, *data);
        break;
    case VBM_LBUTTONDOWN:
    case VBM_LBUTTONDBLCLK:
    case VBM_MOUSEMOVE:
    case VBM_LBUTTONUP:
        OnMouse(control, window, *data, message, wParam, lParam);
        break;
    case VBM_HSCROLL:
    case VBM_VSCROLL:
        zenta::ScrollPageView(control, message == VBM_HSCROLL ? VBSB_HORZ : VBSB_VERT, wParam,
                              VB_LOWORD(lParam));
        break;
    case VBM_SETPROPERTY:
        if (const int32_t error = zenta::OnPropertySet(control, *data, wParam, lParam))
            return error;
        break;
    case VBM_HELP:
        return controls::OpenControlHelp("zenta.hlp", wParam, zenta::kRunDemo);
    default:
        break;
    }
    return VBDefControlProc(control, window, message, wParam, lParam);
}

TESSERA_CONTROL_LIBRARY_EXPORTS(ZENTACTLPROC, zenta::Model, zenta::DrawToolboxPicture)
