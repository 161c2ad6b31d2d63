/*
 * Support code that lets controls work with the VB control interface through C++ types. Scoped
 * contexts turn window and paint handles into device contexts by way of the handle registry and
 * give back what they acquired when they go out of scope. String helpers move text between VB
 * string handles and C++ strings, and the pen and brush helpers resolve VB colors before creating
 * GDI objects. For registration, a control starts from the base model, adjusts it and hands it
 * over together with the module that holds its procedure. Default values are written straight into
 * the control's record at the offsets its property table gives.
 */
#include "controls/common/ControlSupport.h"

#include "platform/ui/HandleRegistry.h"
#include "platform/ui/Services.h"

#include <cstring>
#include <dlfcn.h>

namespace controls {

VB_HMODULE ModuleHandleOf(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info))
        return nullptr;
    // RTLD_NOLOAD finds the loaded library without loading it again; the
    // reference it adds is given back at once, the handle stays valid while
    // the library is loaded.
    void* handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle;
}

// A given handle is used if the registry knows it; otherwise painting is begun on the window. Only
// that second path sets m_painted, which is how the destructor knows whether there is a paint to
// end.
PaintContext::PaintContext(VB_HWND window, VB_HDC given) : m_window(window) {
    if (given) {
        m_dc = ui::HandleRegistry::instance().DC(given);
        if (m_dc) {
            m_handle = given;
            return;
        }
    }
    m_painted = VBBeginPaint(window);
    m_dc = ui::HandleRegistry::instance().DC(m_painted);
    // The handle is zero when no device context was found, but m_painted keeps its value so that
    // the begun paint is still ended.
    m_handle = m_dc ? m_painted : 0;
}

PaintContext::~PaintContext() {
    if (m_painted)
        VBEndPaint(m_window, m_painted);
}

WindowContext::WindowContext(VB_HWND window) : m_window(window), m_handle(VBGetDC(window)) {
    m_dc = ui::HandleRegistry::instance().DC(m_handle);
}

WindowContext::~WindowContext() {
    if (m_handle)
        VBReleaseDC(m_window, m_handle);
}

// A failed read gives an empty string, which the caller cannot tell from an empty property.
std::string PropertyText(HCTL control, uint16_t index) {
    HLSTR string = 0;
    if (VBGetControlProperty(control, index, &string) != VBERR_NONE)
        return {};
    // The text is copied before the handle is destroyed, since the dereferenced pointer is not to
    // be used after that.
    std::string text = VBDerefHlstr(string);
    VBDestroyHlstr(string);
    return text;
}

// The text must not be null, and its length has to fit in 16 bits, at most 65535 bytes.
HLSTR NewString(const char* text) {
    return VBCreateHlstr(text, static_cast<uint16_t>(std::strlen(text)));
}

// Returns zero so that a caller can clear its handle in the same statement, which guards against
// destroying it twice.
HLSTR DestroyString(HLSTR string) {
    if (string)
        VBDestroyHlstr(string);
    return 0;
}

gdi::GdiObjectPtr SolidPen(VB_COLORREF color) {
    return gdi::CreatePen(gdi::PS_SOLID, 1, VBResolveColor(color));
}

gdi::GdiObjectPtr SolidBrush(VB_COLORREF color) {
    return gdi::CreateSolidBrush(VBResolveColor(color));
}

gdi::Rect ToRect(const VBRECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The model stores the name pointers as they are, so both strings must outlive it. Members not set
// here are zero from the initialization.
VBMODEL BaseModel(VB_CTLPROC procedure, uint16_t recordSize, const char* defaultName, const char* className) {
    VBMODEL model{};
    model.version = VB_VERSION;
    model.modelFlags = 0;
    model.controlProc = procedure;
    model.classStyle = VB_CS_VREDRAW | VB_CS_HREDRAW;
    model.windowStyle = 0;
    model.recordSize = recordSize;
    model.bitmapId = kToolboxBitmapId;
    model.defaultName = defaultName;
    model.className = className;
    model.parentClass = nullptr;
    model.controlVersion = 0;
    return model;
}

// The module is found from the address of the control procedure, so the model is registered for
// the library that contains that procedure, whichever library calls this.
int16_t RegisterControlModel(const VBMODEL& model) {
    return VBRegisterModel(ModuleHandleOf(reinterpret_cast<const void*>(model.controlProc)), &model);
}

// The record should be fresh: old field contents are overwritten without being released, so a
// string handle already there would be lost. Fields are written with memcpy because the record is
// addressed as raw bytes, with no assumption about alignment.
void StoreDefaults(void* record, const VBPROPINFO* properties, std::span<const PropertyDefault> defaults) {
    auto* bytes = static_cast<unsigned char*>(record);
    for (const PropertyDefault& entry : defaults) {
        const VBPROPINFO& info = properties[entry.index];
        // Such a property has no place in the record, so there is nowhere to put a default.
        if (info.dataOffset == VB_NO_DATA)
            continue;
        unsigned char* field = bytes + info.dataOffset;
        switch (info.type) {
        case VBDT_HLSTR: {
            // The new handle is stored in the record and not destroyed here; whoever disposes of
            // the record's strings must release it. A null text becomes an empty string.
            const HLSTR string = NewString(entry.text ? entry.text : "");
            std::memcpy(field, &string, sizeof string);
            break;
        }
        case VBDT_SINGLE: {
            const float single = static_cast<float>(entry.number);
            std::memcpy(field, &single, sizeof single);
            break;
        }
        case VBDT_COLOR: {
            const auto color = static_cast<VB_COLORREF>(entry.number);
            std::memcpy(field, &color, sizeof color);
            break;
        }
        // Every remaining type is stored as 16 bits with the fraction cut off, so 2.9 becomes 2; a
        // property with a field of another size needs its own case.
        default: {
            const auto number = static_cast<int16_t>(entry.number);
            std::memcpy(field, &number, sizeof number);
        }
        }
    }
}

// The low byte of wParam is the kind of help and the high byte the property index: 0x0500 plus the
// kind means property 5. With lastUnhelpedIndex 4 that opens context 5; with 5 or more nothing
// opens. Other kinds open the contents page.
int32_t OpenControlHelp(const char* helpFile, uint16_t wParam, int lastUnhelpedIndex) {
    const int kind = wParam & 0xFF;
    const int index = (wParam >> 8) & 0xFF;
    if (kind != VBHELP_PROPERTY)
        ui::services().Help(helpFile, ui::HelpCommand::Contents);
    else if (index > lastUnhelpedIndex)
        ui::services().Help(helpFile, ui::HelpCommand::Context, static_cast<unsigned long>(index));
    return 0;
}

} // namespace controls
