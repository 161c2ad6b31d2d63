/*
 * Holds the one viewer frame of the process, and hands the caller's window back when that frame
 * ends.
 */
#include "engine/EngineInstance.h"

#include "engine/PlatformBridge.h"
#include "engine/ViewerFrame.h"

#include <memory>

namespace {

std::unique_ptr<CViewerFrame>& Instance() {
    static std::unique_ptr<CViewerFrame> instance;
    return instance;
}

std::uint16_t& Parent() {
    static std::uint16_t parent = 0;
    return parent;
}

} // namespace

CViewerFrame* CurrentInstance() {
    return Instance().get();
}

std::uint16_t RememberedParent() {
    return Parent();
}

void InitInstance(std::uint16_t parent, const std::string& docTitle) {
    // Must run before the new parent is stored: it re-enables whichever window Parent() holds,
    // which has to be the old instance's.
    ExitInstance();
    Parent() = parent;
    bridge::EnsureApplication();
    Instance() = std::make_unique<CViewerFrame>(parent);
    Instance()->m_preview.m_title = docTitle;
}

bool ExitInstance() {
    if (!Instance())
        return false;
    Instance().reset();
    bridge::EnableWindow(Parent(), true);
    bridge::SetFocus(Parent());
    return true;
}
