/*
 * Forwards the engine's window and handle requests to the ui layer and its single handle registry.
 * Window and release calls drop a zero handle here, while a lookup passes it on.
 */
#include "engine/PlatformBridge.h"

#include "platform/ui/Application.h"
#include "platform/ui/HandleRegistry.h"

#include <QApplication>
#include <QPalette>

namespace bridge {

void EnsureApplication() {
    ui::EnsureApplication();
}

void EnableWindow(std::uint16_t hwnd, bool enable) {
    if (hwnd)
        ui::EnableWindow(hwnd, enable);
}

void SetFocus(std::uint16_t hwnd) {
    if (hwnd)
        ui::SetFocus(hwnd);
}

gdi::COLORREF AppWorkspaceColor() {
    // palette() needs a QApplication, and the instance may be null or a plain QCoreApplication;
    // the fixed mid grey then lets a CViewerFrame be constructed without one.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return gdi::RGB(128, 128, 128);
    const QColor desk = QApplication::palette().color(QPalette::Dark);
    return gdi::RGB(desk.red(), desk.green(), desk.blue());
}

std::uint16_t RegisterDC(gdi::DeviceContext* dc) {
    return ui::HandleRegistry::instance().RegisterDC(dc);
}

gdi::DeviceContext* LookupDC(std::uint16_t handle) {
    return ui::HandleRegistry::instance().DC(handle);
}

std::uint16_t RegisterMetafile(gdi::Metafile* metafile) {
    return ui::HandleRegistry::instance().RegisterMetafile(metafile);
}

void ReleaseHandle(std::uint16_t handle) {
    if (handle)
        ui::HandleRegistry::instance().Release(handle);
}

} // namespace bridge
