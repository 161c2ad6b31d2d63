// The C services of vbhost.h: what a control library calls, answered by the
// process's Host.
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/HandleRegistry.h"
#include "platform/vbhost/ControlWindow.h"
#include "platform/vbhost/Host.h"

#include <QScrollBar>
#include <cstring>
#include <map>
#include <memory>

using vbhost::Host;

namespace {

Host& host() {
    return Host::instance();
}

// Gives null both for a handle that belongs to no control and for a control whose window is
// already gone, since the QPointer clears itself when the widget is deleted. Callers test the
// result before each use.
vbhost::ControlWindow* WindowOf(VB_HWND window) {
    VBControl* control = host().ControlOfWindow(window);
    return control ? control->window.data() : nullptr;
}

// Contexts handed out on control windows, until released.
std::map<VB_HDC, std::unique_ptr<gdi::PainterDevice>>& WindowContexts() {
    // The map owns the devices, while the handle registry is handed only a raw pointer. An entry
    // therefore has to stay here for as long as its handle is registered.
    static std::map<VB_HDC, std::unique_ptr<gdi::PainterDevice>> contexts;
    return contexts;
}

VB_HDC OpenWindowContext(VB_HWND window) {
    vbhost::ControlWindow* controlWindow = WindowOf(window);
    if (!controlWindow)
        return 0;
    // The device draws on the window's surface. If no handle can be registered, it is destroyed on
    // return and the window is never told of a context.
    auto dc = std::make_unique<gdi::PainterDevice>(&controlWindow->surface());
    const VB_HDC handle = ui::HandleRegistry::instance().RegisterDC(dc.get());
    if (handle) {
        // Paired with contextClosed in CloseWindowContext.
        controlWindow->contextOpened();
        WindowContexts()[handle] = std::move(dc);
    }
    return handle;
}

// A handle that is not in the map, such as one released before, gives false and changes nothing.
// The window passed in is the one told of the closing, so it must be the one the context was
// opened on. The context is released even when that window no longer exists.
bool CloseWindowContext(VB_HWND window, VB_HDC dc) {
    auto found = WindowContexts().find(dc);
    if (found == WindowContexts().end())
        return false;
    // The registry lets go of the handle first, because erasing the entry destroys the device it
    // points to.
    ui::HandleRegistry::instance().Release(dc);
    WindowContexts().erase(found);
    if (vbhost::ControlWindow* controlWindow = WindowOf(window)) {
        controlWindow->contextClosed();
        controlWindow->update();
    }
    return true;
}

} // namespace

extern "C" {

int16_t VBRegisterModel(VB_HMODULE module, const VBMODEL* model) {
    return host().RegisterModel(module, model);
}

void* VBDerefControl(HCTL control) {
    return control ? control->record() : nullptr;
}

// Every message is answered with 0. Only a paint request with wParam 0 has an effect here.
int32_t VBDefControlProc(HCTL control, VB_HWND window, uint16_t message, uint16_t wParam, int32_t lParam) {
    (void)control;
    (void)lParam;
    // A paint request the control did not answer still validates the window.
    if (message == VBM_PAINT && wParam == 0)
        if (vbhost::ControlWindow* controlWindow = WindowOf(window))
            controlWindow->validate();
    return 0;
}

int16_t VBFireEvent(HCTL control, uint16_t eventIndex, const void* params) {
    if (!control)
        return VBERR_NO_CONTROL;
    return host().FireEvent(*control, eventIndex, params);
}

// The 32 bits of value are read according to the property's type: a string handle, a Single
// through VBValueToSingle, a colour, or otherwise a number in the low 16 bits, so 65541 arrives as
// 5.
int16_t VBSetControlProperty(HCTL control, uint16_t index, int32_t value) {
    if (!control)
        return VBERR_NO_CONTROL;
    Host& h = host();
    vbhost::PropertyValue converted;
    switch (h.PropertyType(*control, index)) {
    case 0:
        return VBERR_NO_SUCH_PROPERTY;
    case VBDT_HLSTR: {
        // The text is copied and the handle is left alone, so it still exists after the call. An
        // unknown handle sets an empty text.
        const std::string* text = h.strings().Find(static_cast<HLSTR>(value));
        converted = text ? *text : std::string();
        break;
    }
    case VBDT_SINGLE:
        converted = VBValueToSingle(value);
        break;
    case VBDT_COLOR:
        converted = vbhost::Colour{static_cast<std::uint32_t>(value)};
        break;
    default:
        converted = static_cast<std::int16_t>(value);
    }
    return static_cast<int16_t>(h.SetProperty(*control, index, converted, true));
}

// The caller's buffer must suit the property's type, as nothing here knows its size. With a null
// value the call only reports whether the property can be read.
int16_t VBGetControlProperty(HCTL control, uint16_t index, void* value) {
    if (!control)
        return VBERR_NO_CONTROL;
    Host& h = host();
    vbhost::PropertyValue read;
    const int result = h.GetProperty(*control, index, read, true);
    if (result != VBERR_NONE || !value)
        return static_cast<int16_t>(result);
    if (const auto* text = std::get_if<std::string>(&read)) {
        // Each read of a string property makes a new handle, which this function does not destroy.
        const HLSTR handle = h.strings().Create(*text);
        std::memcpy(value, &handle, sizeof handle);
    } else if (const auto* single = std::get_if<float>(&read)) {
        std::memcpy(value, single, sizeof *single);
    } else if (const auto* colour = std::get_if<vbhost::Colour>(&read)) {
        std::memcpy(value, &colour->value, sizeof colour->value);
    } else {
        // Only two bytes are written, so a caller with a wider variable cannot count on its
        // remaining bytes.
        const std::int16_t number = std::get<std::int16_t>(read);
        std::memcpy(value, &number, sizeof number);
    }
    return VBERR_NONE;
}

VB_HWND VBGetControlHwnd(HCTL control) {
    return control ? control->hwnd : 0;
}

int16_t VBGetMode(void) {
    return host().runMode() ? 1 : 0;
}

// The length is given, so the text needs no terminating zero and may contain zero bytes. A null
// text makes an empty string whatever the length says.
HLSTR VBCreateHlstr(const char* text, uint16_t length) {
    return host().strings().Create(text ? std::string_view(text, length) : std::string_view());
}

void VBDestroyHlstr(HLSTR string) {
    host().strings().Destroy(string);
}

// The pointer leads into the string table's own text, so it must not be used after the string is
// destroyed. An unknown handle reads as empty text, not as null.
const char* VBDerefHlstr(HLSTR string) {
    const std::string* text = host().strings().Find(string);
    return text ? text->c_str() : "";
}

uint16_t VBGetHlstrLen(HLSTR string) {
    const std::string* text = host().strings().Find(string);
    // Capped at 65535, as a text of 65536 bytes would otherwise wrap to a length of 0.
    return text ? static_cast<uint16_t>(std::min<std::size_t>(text->size(), 0xFFFF)) : 0;
}

void VBInvalidateRect(HCTL control, const VBRECT* rect, int16_t erase) {
    if (!control || !control->window)
        return;
    QRect area; // the whole client area
    if (rect) {
        // QRect takes its corner points as inclusive, while right and bottom of a VBRECT lie just
        // outside. Left 10 and right 20 become the columns 10 to 19, a width of 10.
        area = QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
        if (area.isEmpty())
            return; // an empty rectangle asks for nothing
    }
    control->window->invalidate(erase != 0, area);
}

// 1440 twips to the inch at 96 pixels to the inch make 15 per pixel. The result needs 32 bits:
// 32767 pixels are 491505 twips.
int32_t VBXPixelsToTwips(int16_t pixels) {
    return pixels * 15;
}

int32_t VBYPixelsToTwips(int16_t pixels) {
    return pixels * 15;
}

VB_HDC VBGetDC(VB_HWND window) {
    return OpenWindowContext(window);
}

int16_t VBReleaseDC(VB_HWND window, VB_HDC dc) {
    return CloseWindowContext(window, dc) ? 1 : 0;
}

VB_HDC VBBeginPaint(VB_HWND window) {
    vbhost::ControlWindow* controlWindow = WindowOf(window);
    if (!controlWindow)
        return 0;
    // The paint context reaches only what was invalidated, as the control's
    // drawing outside it would be drawn again for nothing.
    controlWindow->eraseInvalidArea();
    // The area is read before validate marks the window as painted. Validating now rather than in
    // VBEndPaint leaves anything the control invalidates while drawing for the next paint.
    const QRect area = controlWindow->invalidArea();
    controlWindow->validate();
    const VB_HDC dc = OpenWindowContext(window);
    if (dc && !area.isEmpty())
        if (gdi::DeviceContext* context = ui::HandleRegistry::instance().DC(dc))
            context->IntersectClipRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    return dc;
}

void VBEndPaint(VB_HWND window, VB_HDC dc) {
    CloseWindowContext(window, dc);
}

VB_HWND VBSetCapture(VB_HWND window) {
    const VB_HWND previous = host().capture();
    // A handle that is not a control's window ends the capture instead of storing a target no
    // message could reach.
    host().setCapture(WindowOf(window) ? window : 0);
    return previous;
}

void VBReleaseCapture(void) {
    host().setCapture(0);
}

VB_HWND VBGetCapture(void) {
    return host().capture();
}

void VBShowScrollBar(VB_HWND window, int16_t bar, int16_t show) {
    vbhost::ControlWindow* controlWindow = WindowOf(window);
    if (!controlWindow)
        return;
    // Two separate tests, so that VBSB_BOTH reaches both bars.
    if (bar == VBSB_HORZ || bar == VBSB_BOTH)
        controlWindow->setScrollBarShown(VBSB_HORZ, show != 0);
    if (bar == VBSB_VERT || bar == VBSB_BOTH)
        controlWindow->setScrollBarShown(VBSB_VERT, show != 0);
}

void VBSetScrollRange(VB_HWND window, int16_t bar, int16_t minimum, int16_t maximum, int16_t redraw) {
    (void)redraw;
    vbhost::ControlWindow* controlWindow = WindowOf(window);
    // Qt moves the current position into the new range, so a bar at 80 given the range 0 to 50
    // ends at 50.
    if (QScrollBar* scrollBar = controlWindow ? controlWindow->scrollBar(bar) : nullptr)
        scrollBar->setRange(minimum, maximum);
}

int16_t VBSetScrollPos(VB_HWND window, int16_t bar, int16_t position, int16_t redraw) {
    (void)redraw;
    vbhost::ControlWindow* controlWindow = WindowOf(window);
    QScrollBar* scrollBar = controlWindow ? controlWindow->scrollBar(bar) : nullptr;
    if (!scrollBar)
        return 0;
    const int previous = scrollBar->value();
    // Qt limits the position to the bar's range, so a new range has to be set before a position
    // that lies outside the old one.
    scrollBar->setValue(position);
    return static_cast<int16_t>(previous);
}

int16_t VBGetScrollPos(VB_HWND window, int16_t bar) {
    vbhost::ControlWindow* controlWindow = WindowOf(window);
    QScrollBar* scrollBar = controlWindow ? controlWindow->scrollBar(bar) : nullptr;
    // A missing bar also reads as 0, the same as a bar standing at 0.
    return scrollBar ? static_cast<int16_t>(scrollBar->value()) : 0;
}

} // extern "C"
