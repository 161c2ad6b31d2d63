// The control host: loads control libraries, keeps their registered models,
// places controls on form windows, sets and reads their properties, delivers
// their messages and records the events they fire.
//
// There is one host per process (the services of vbhost.h, which the control
// libraries call, find it). Programs (vbrun, tests, a designer hosting a
// control) drive it through this class; the controls reach it only through
// vbhost.h.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/vbhost/PropertyValue.h"
#include "platform/vbhost/StringTable.h"
#include "platform/vbhost/include/vbhost.h"

#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QImage;
class QWidget;

namespace gdi {
class DeviceContext;
}

namespace vbhost {

class ControlWindow;

// A control class as its library registered it.
struct RegisteredModel {
    VBMODEL model{};
    VB_HMODULE module = nullptr;
    std::string libraryName;
    int instancesMade = 0; // for the default names
    std::string_view className() const { return model.className; }
};

// An event a control fired.
struct FiredEvent {
    std::string control; // the control's name
    int index = 0;
    std::string name;
    std::vector<std::uint16_t> params; // the parameter block, paramWords words
};

// Property values by name, as a form stores them.
using PropertyList = std::vector<std::pair<std::string, std::string>>;

class Host;

} // namespace vbhost

// A control on a form (HCTL is a pointer to one).
struct VBControl {
    vbhost::Host* host = nullptr;
    vbhost::RegisteredModel* model = nullptr;
    std::vector<std::uint64_t> recordStorage; // zero-filled, 8-byte aligned
    std::string name;
    // The standard properties the host keeps itself.
    std::int16_t index = 0;
    std::uint32_t backColor = VB_SYSCOLOR_FLAG | VB_COLOR_WINDOW;
    gdi::Rect bounds; // pixels, relative to the form
    bool visible = true;
    std::string tag;
    std::string caption;
    QPointer<vbhost::ControlWindow> window;
    VB_HWND hwnd = 0;
    bool destroying = false;

    void* record() { return recordStorage.data(); }
    const VBPROPINFO& property(int propertyIndex) const { return model->model.properties[propertyIndex]; }
    int propertyCount() const { return model->model.propertyCount; }
};

namespace vbhost {

class Host {
public:
    static Host& instance();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Run mode (a running program) or design mode (the form designer): at run
    // time a program may not write the properties marked read-only then.
    // The host starts in run mode.
    void setRunMode(bool runMode) { m_runMode = runMode; }
    bool runMode() const { return m_runMode; }

    // --- Control libraries -------------------------------------------------
    // Where LoadControlLibrary looks, in this order, after a directory the
    // file name itself gives: these directories, then the program's own
    // directory, the tessera/controls folder beside this host library (where
    // an install puts the controls) and, for the host of a build tree, that
    // tree's plugin folder; then the dynamic loader's search path (never the
    // current directory). TESSERA_CONTROL_PATH (colon-separated) is read once.
    void addSearchDirectory(const std::filesystem::path& directory);
    // The directories above, in the order they are searched.
    std::vector<std::filesystem::path> SearchDirectories() const;
    // Loads a control library by the file name a form names it by
    // ("PANE.VBX"; any case, any directory) and runs its VBINITCC. Returns the
    // class names it registered; empty with *error set on failure. A library
    // loaded before is not loaded again.
    std::vector<std::string> LoadControlLibrary(const std::string& fileName, std::string* error = nullptr);
    // Runs the VBINITCC of a library that is already in the process.
    std::vector<std::string> RegisterLibrary(VB_INITCC initialise, VB_HMODULE module,
                                             const std::string& libraryName, std::string* error = nullptr);
    // Any case.
    RegisteredModel* FindModel(std::string_view className);
    // A toolbox picture of a class: the bitmap resource bitmapId + offset
    // (0, VB_BITMAP_PRESSED, VB_BITMAP_MONOCHROME, VB_BITMAP_SMALL) of the
    // library that registered it. Null when the library serves none.
    QImage ToolboxBitmap(const RegisteredModel& model, int offset = 0) const;

    // --- Controls ----------------------------------------------------------
    // The form controls go on when no parent is given, made on first use.
    QWidget* form();
    // Places a control of a registered class. loaded: the values of a saved
    // form; those marked to be set before the window exists are stored
    // before the control hears of its creation, the others are set after.
    // name empty: the model's default name numbered (past any name in use).
    // Null for an unknown class, a name another control has, or bounds that
    // do not fit the 16-bit coordinates (BoundsFit).
    VBControl* CreateControl(std::string_view className, const gdi::Rect& bounds, QWidget* parent = nullptr,
                             const std::string& name = {}, const PropertyList& loaded = {});
    void DestroyControl(VBControl* control);
    VBControl* FindControl(std::string_view name) const;
    std::vector<VBControl*> controls() const;
    // The control of a window handle, null for any other handle.
    VBControl* ControlOfWindow(VB_HWND window) const;
    // Moves and sizes the control's window (pixels); the control hears the
    // new size. False, and nothing moves, for bounds that do not fit.
    bool MoveControl(VBControl& control, const gdi::Rect& bounds);
    // Every edge within the 16-bit coordinates of a form, and no negative
    // size: a control's window, its picture and its messages address no more.
    static bool BoundsFit(const gdi::Rect& bounds);
    static constexpr int kMaxCoordinate = 32767;

    // --- Properties --------------------------------------------------------
    // Index of a property by name (any case), -1 when there is none.
    int FindProperty(const VBControl& control, std::string_view name) const;
    // The VBDT_* type of a property (standard ones included), 0 for none.
    std::uint16_t PropertyType(const VBControl& control, int index) const;
    // As a program sets and reads: VBERR_*. fromControl: the control itself
    // asks through the services, which run-time restrictions do not bind.
    int SetProperty(VBControl& control, int index, const PropertyValue& value, bool fromControl = false);
    int GetProperty(VBControl& control, int index, PropertyValue& value, bool fromControl = false);
    // The values saved with the form, in list order, as text.
    PropertyList SavedProperties(VBControl& control);

    // --- Messages ------------------------------------------------------------
    int32_t Send(VBControl& control, std::uint16_t message, std::uint16_t wParam = 0,
                 std::int32_t lParam = 0);
    // A mouse message at (x, y) in the control's client coordinates; while a
    // control holds the capture the message goes to it instead.
    void Mouse(VBControl& control, std::uint16_t message, int x, int y, std::uint16_t keys = 0);
    // Press and release at the middle of the client area.
    void Click(VBControl& control);
    // bar VBSB_HORZ / VBSB_VERT, request VBSB_*.
    void Scroll(VBControl& control, int bar, int request, int position = 0);
    // kind VBHELP_*; index: the property or event the help is about.
    int32_t Help(VBControl& control, int kind, int index = 0);

    // --- Painting ----------------------------------------------------------
    // Lets the control repaint its window if it is invalid, and returns the
    // window's client picture.
    const QImage& Paint(VBControl& control);
    // Repaints every invalid control.
    void PaintInvalid();
    // A paint request with a context of the caller's (printing a form, a
    // picture of the control).
    void PaintInto(VBControl& control, gdi::DeviceContext& dc);

    // --- Events ------------------------------------------------------------
    const std::vector<FiredEvent>& events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    // Called for every event as it is fired (a program's event handler).
    void setEventHandler(std::function<void(VBControl&, const FiredEvent&)> handler) {
        m_eventHandler = std::move(handler);
    }

    // --- For the services of vbhost.h ---------------------------------------
    StringTable& strings() { return m_strings; }
    int16_t RegisterModel(VB_HMODULE module, const VBMODEL* model);
    int16_t FireEvent(VBControl& control, int index, const void* params);
    VB_HWND capture() const { return m_capture; }
    void setCapture(VB_HWND window) { m_capture = window; }
    // The control heard its client size (after a resize or a scroll bar change).
    void NotifySize(VBControl& control);

private:
    Host();
    ~Host() = default;
    bool ReadableInRecord(const VBPROPINFO& info) const;
    void StoreInRecord(VBControl& control, const VBPROPINFO& info, const PropertyValue& value);
    PropertyValue ReadRecord(VBControl& control, const VBPROPINFO& info);
    int SetStandard(VBControl& control, int index, const PropertyValue& value, bool fromControl);
    PropertyValue GetStandard(VBControl& control, const VBPROPINFO& info);
    int32_t RawValue(const VBPROPINFO& info, const PropertyValue& value, StringHandle* temporary);

    bool m_runMode = true;
    StringTable m_strings;
    std::vector<std::unique_ptr<RegisteredModel>> m_models;
    std::vector<std::pair<std::string, void*>> m_libraries; // lower-case file name, loader handle
    std::vector<std::filesystem::path> m_searchDirectories;
    // While a library's VBINITCC runs: where its models go.
    struct Loading {
        VB_HMODULE module = nullptr;
        std::string libraryName;
        std::vector<std::string> registered;
    };
    Loading* m_loading = nullptr;
    std::vector<std::unique_ptr<VBControl>> m_controls;
    QPointer<QWidget> m_form;
    VB_HWND m_capture = 0;
    std::vector<FiredEvent> m_events;
    std::function<void(VBControl&, const FiredEvent&)> m_eventHandler;
};

// The names a control library is looked for under: "PANE.VBX" -> "libpane.so"
// (the stem in lower case); a name that already reads as a shared library is
// kept, lower-cased only when no file of the given case exists.
std::vector<std::string> LibraryFileNames(const std::string& fileName);

} // namespace vbhost
