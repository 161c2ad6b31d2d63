// Sixteen-bit handles for the C interfaces of the engine and the control
// host: windows, device contexts and metafiles.
//
// Inside the process everything is a C++ object; a handle exists only where a
// C caller must hold one (an HWND of the caller's window, an HDC to draw a
// page into, a metafile handle). All kinds share one counter, so a handle
// looked up as the wrong kind is simply not found. 0 means none. A handle is
// handed out again only after it was released, and then as late as possible,
// so a stale handle is not quietly taken for a new object.
#pragma once

#include <cstdint>

class QWidget;

namespace gdi {
class DeviceContext;
class Metafile;
} // namespace gdi

namespace ui {

using Handle = std::uint16_t;

enum class HandleKind { Window, DeviceContext, Metafile };

class HandleRegistry {
public:
    // The one registry of the process.
    static HandleRegistry& instance();

    // Registering an object that already has a handle returns that handle.
    // 0 when the object is null or all handles are in use. A window's handle
    // is released by itself when the widget is destroyed.
    Handle RegisterWindow(QWidget* window);
    Handle RegisterDC(gdi::DeviceContext* dc);
    Handle RegisterMetafile(gdi::Metafile* metafile);
    // Releases the handle (any kind); unknown handles are ignored.
    void Release(Handle handle);

    // The object of that kind, or null (unknown handle, other kind).
    QWidget* Window(Handle handle) const;
    gdi::DeviceContext* DC(Handle handle) const;
    gdi::Metafile* Metafile(Handle handle) const;
    // The handle of a registered object, or 0.
    Handle HandleOf(const void* object) const;
    bool IsValid(Handle handle) const;

    int liveCount() const;

private:
    HandleRegistry();
    Handle add(HandleKind kind, void* object);
    void* find(Handle handle, HandleKind kind) const;

    struct Impl;
    Impl* m_impl;
};

// Window operations by handle, as the Win16 functions answer them.
// EnableWindow returns whether the window was disabled before.
bool EnableWindow(Handle window, bool enable);
// The window's own enabled state (not its parents'); false for no window.
bool IsWindowEnabled(Handle window);
// Gives the window the keyboard focus (activating its top-level window);
// returns the handle of the window that had it, 0 when none was registered.
Handle SetFocus(Handle window);

} // namespace ui
