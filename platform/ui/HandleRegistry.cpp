/*
 * Gives windows, device contexts and metafiles small numeric handles and turns these back into
 * pointers. The Register functions share add, and the lookups share find, which also checks the
 * kind. The registry does not own the objects: a window's entry goes when Qt reports its
 * destruction, while the other kinds stay listed until Release is called. The free functions at
 * the end apply window operations to a handle and tolerate unknown ones.
 */
#include "platform/ui/HandleRegistry.h"

#include <QApplication>
#include <QWidget>
#include <limits>
#include <unordered_map>

namespace ui {

// The two maps mirror each other, one entry per object in both, so add and Release must change
// them together.
struct HandleRegistry::Impl {
    struct Entry {
        HandleKind kind;
        void* object;
        QMetaObject::Connection destroyed; // windows only
    };
    std::unordered_map<Handle, Entry> entries;
    std::unordered_map<const void*, Handle> byObject;
    Handle lastIssued = 0;
};

HandleRegistry::HandleRegistry() : m_impl(new Impl) {}

HandleRegistry& HandleRegistry::instance() {
    // Never destroyed: widgets that outlive static destruction still report
    // their end to it.
    static auto* registry = new HandleRegistry;
    return *registry;
}

Handle HandleRegistry::add(HandleKind kind, void* object) {
    if (object == nullptr)
        return 0;
    // An object keeps the handle it has. Registering the same address as another kind gives 0, not
    // a second handle.
    if (auto known = m_impl->byObject.find(object); known != m_impl->byObject.end())
        return m_impl->entries.at(known->second).kind == kind ? known->second : 0;

    constexpr int handleCount = std::numeric_limits<Handle>::max(); // 1..65535
    Handle candidate = m_impl->lastIssued;
    // The search starts after the last handle issued and wraps from 65535 to 1, so 0 is never
    // given out. If 7 was the last and is released, the next object gets 8, which delays the reuse
    // of stale numbers. When all are taken the loop ends and the result is 0.
    for (int probe = 0; probe < handleCount; ++probe) {
        candidate = candidate == handleCount ? 1 : static_cast<Handle>(candidate + 1);
        if (!m_impl->entries.contains(candidate)) {
            m_impl->entries.emplace(candidate, Impl::Entry{kind, object, {}});
            m_impl->byObject.emplace(object, candidate);
            m_impl->lastIssued = candidate;
            return candidate;
        }
    }
    return 0;
}

Handle HandleRegistry::RegisterWindow(QWidget* window) {
    // Asked before add, which would make the window known; a repeated registration must not
    // connect a second time.
    const bool known = HandleOf(window) != 0;
    const Handle handle = add(HandleKind::Window, window);
    if (handle != 0 && !known)
        m_impl->entries.at(handle).destroyed =
            QObject::connect(window, &QObject::destroyed, [this, handle] { Release(handle); });
    return handle;
}

Handle HandleRegistry::RegisterDC(gdi::DeviceContext* dc) {
    return add(HandleKind::DeviceContext, dc);
}

Handle HandleRegistry::RegisterMetafile(gdi::Metafile* metafile) {
    return add(HandleKind::Metafile, metafile);
}

void HandleRegistry::Release(Handle handle) {
    auto entry = m_impl->entries.find(handle);
    if (entry == m_impl->entries.end())
        return;
    if (entry->second.destroyed)
        QObject::disconnect(entry->second.destroyed);
    m_impl->byObject.erase(entry->second.object);
    m_impl->entries.erase(entry);
}

// The kind test is what makes the casts in Window, DC and Metafile valid, since the stored pointer
// carries no type.
void* HandleRegistry::find(Handle handle, HandleKind kind) const {
    auto entry = m_impl->entries.find(handle);
    if (entry == m_impl->entries.end() || entry->second.kind != kind)
        return nullptr;
    return entry->second.object;
}

QWidget* HandleRegistry::Window(Handle handle) const {
    return static_cast<QWidget*>(find(handle, HandleKind::Window));
}

gdi::DeviceContext* HandleRegistry::DC(Handle handle) const {
    return static_cast<gdi::DeviceContext*>(find(handle, HandleKind::DeviceContext));
}

gdi::Metafile* HandleRegistry::Metafile(Handle handle) const {
    return static_cast<gdi::Metafile*>(find(handle, HandleKind::Metafile));
}

Handle HandleRegistry::HandleOf(const void* object) const {
    auto known = m_impl->byObject.find(object);
    return known == m_impl->byObject.end() ? 0 : known->second;
}

bool HandleRegistry::IsValid(Handle handle) const {
    return m_impl->entries.contains(handle);
}

int HandleRegistry::liveCount() const {
    return static_cast<int>(m_impl->entries.size());
}

bool EnableWindow(Handle window, bool enable) {
    QWidget* widget = HandleRegistry::instance().Window(window);
    if (widget == nullptr)
        return false;
    // Read before the change, because the result reports the previous state: true if the window
    // was disabled. An unknown handle gives false as well.
    const bool wasDisabled = widget->testAttribute(Qt::WA_Disabled);
    widget->setEnabled(enable);
    return wasDisabled;
}

bool IsWindowEnabled(Handle window) {
    QWidget* widget = HandleRegistry::instance().Window(window);
    return widget != nullptr && !widget->testAttribute(Qt::WA_Disabled);
}

Handle SetFocus(Handle window) {
    HandleRegistry& registry = HandleRegistry::instance();
    // Taken before the focus moves. The result is 0 when nothing has the focus or the focused
    // widget was never registered; an unknown target leaves the focus where it is.
    const Handle previous = registry.HandleOf(QApplication::focusWidget());
    if (QWidget* widget = registry.Window(window)) {
        widget->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

} // namespace ui
