// What both control libraries do the same way with the host: find their own
// module handle, pick the context a paint request draws into, read a
// property's text, make solid pens and brushes from host colours, and answer
// a help request.
#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/vbhost/include/vbhost.h"

#include <cstdint>
#include <span>
#include <string>

// The exports a control library gives the host (VBINITCC, its control
// procedure, WEP, callbacks): C names, visible outside the library.
#define TESSERA_CONTROL_EXPORT extern "C" __attribute__((visibility("default")))

// The library-level exports every control library has alike: VBINITCC
// registers the model built by modelOf(procedure), VBLOADBITMAP serves the
// toolbox pictures drawPicture draws, WEP lets the library go.
#define TESSERA_CONTROL_LIBRARY_EXPORTS(procedure, modelOf, drawPicture)                                     \
    TESSERA_CONTROL_EXPORT int16_t VBINITCC(uint16_t, int16_t) {                                             \
        static const VBMODEL model = modelOf(procedure);                                                     \
        return controls::RegisterControlModel(model);                                                        \
    }                                                                                                        \
    TESSERA_CONTROL_EXPORT int16_t VBLOADBITMAP(uint16_t resourceId, VBBITMAP* bitmap) {                     \
        return controls::ServeToolboxBitmap(resourceId, bitmap, controls::kToolboxBitmapId, drawPicture);    \
    }                                                                                                        \
    TESSERA_CONTROL_EXPORT int16_t WEP(int16_t) {                                                            \
        return 1;                                                                                            \
    }

// The standard properties both controls list first, in the host's order.
#define TESSERA_STANDARD_CONTROL_PROPERTIES                                                                  \
    VB_STANDARD_PROPERTY("CtlName", VBSTD_CTLNAME), VB_STANDARD_PROPERTY("Index", VBSTD_INDEX),              \
        VB_STANDARD_PROPERTY("BackColor", VBSTD_BACKCOLOR), VB_STANDARD_PROPERTY("Left", VBSTD_LEFT),        \
        VB_STANDARD_PROPERTY("Top", VBSTD_TOP), VB_STANDARD_PROPERTY("Width", VBSTD_WIDTH),                  \
        VB_STANDARD_PROPERTY("Height", VBSTD_HEIGHT), VB_STANDARD_PROPERTY("Visible", VBSTD_VISIBLE),        \
        VB_STANDARD_PROPERTY("Tag", VBSTD_TAG), VB_STANDARD_PROPERTY("Caption", VBSTD_CAPTION)

namespace controls {

// The handle the dynamic loader gave the library that holds address.
VB_HMODULE ModuleHandleOf(const void* address);

// The context of a paint request: the one that came with it (wParam), else
// the window's paint context, ended when the object goes. dc() is null when
// neither is there.
class PaintContext {
public:
    PaintContext(VB_HWND window, VB_HDC given);
    ~PaintContext();
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;
    gdi::DeviceContext* dc() const { return m_dc; }
    VB_HDC handle() const { return m_handle; }

private:
    VB_HWND m_window;
    VB_HDC m_painted = 0;
    VB_HDC m_handle = 0;
    gdi::DeviceContext* m_dc = nullptr;
};

// A context on the window outside a paint request, released when the object
// goes.
class WindowContext {
public:
    explicit WindowContext(VB_HWND window);
    ~WindowContext();
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;
    gdi::DeviceContext* dc() const { return m_dc; }
    VB_HDC handle() const { return m_handle; }

private:
    VB_HWND m_window;
    VB_HDC m_handle;
    gdi::DeviceContext* m_dc = nullptr;
};

// A property's text read through the host (the string handle it hands out
// is destroyed again); "" when it cannot be read.
std::string PropertyText(HCTL control, uint16_t index);
// A new string handle of text, and destroying one that is not null. Records
// are packed, so the field is assigned the result (0) rather than passed by
// reference: string = DestroyString(string).
HLSTR NewString(const char* text);
[[nodiscard]] HLSTR DestroyString(HLSTR string);

// A solid pen of width 1 and a solid brush; a colour with the top bit set is
// resolved as a system colour.
gdi::GdiObjectPtr SolidPen(VB_COLORREF color);
gdi::GdiObjectPtr SolidBrush(VB_COLORREF color);
// The client rectangle a record keeps.
gdi::Rect ToRect(const VBRECT& rect);

// The model fields both controls register alike: interface version 3.00, no
// model flags, redrawn on every size change, no extra window style, toolbox
// bitmap 8000, no parent class, control version 0. The caller adds the
// property and event lists and the default indices.
constexpr uint16_t kToolboxBitmapId = 8000;
VBMODEL BaseModel(VB_CTLPROC procedure, uint16_t recordSize, const char* defaultName, const char* className);

// Registers a model with the host under the module handle of the library
// that holds its control procedure: what VBINITCC does.
int16_t RegisterControlModel(const VBMODEL& model);

// A custom property's default: number for integers, booleans, colours and
// singles, text for strings (stored as a new string handle).
struct PropertyDefault {
    uint16_t index;
    double number = 0.0;
    const char* text = nullptr;
};
// Writes the defaults into the record at the fields the property list names.
void StoreDefaults(void* record, const VBPROPINFO* properties, std::span<const PropertyDefault> defaults);

// The help request of a control: wParam has the kind in its low byte and a
// property index in its high byte. Help on a property whose index is above
// lastUnhelpedIndex opens the file at that index as context; on a property
// at or below it nothing opens; any other request opens the contents.
// Returns 0, the answer to the request.
int32_t OpenControlHelp(const char* helpFile, uint16_t wParam, int lastUnhelpedIndex);

} // namespace controls
