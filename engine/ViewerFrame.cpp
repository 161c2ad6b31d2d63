#include "engine/ViewerFrame.h"

#include "engine/PlatformBridge.h"

CViewerFrame::CViewerFrame(std::uint16_t parentWnd)
    : m_preview(bridge::AppWorkspaceColor()), m_parentWnd(parentWnd) {}

CViewerFrame::~CViewerFrame() {
    if (m_pageStore.m_hRecordHandle)
        bridge::ReleaseHandle(m_pageStore.m_hRecordHandle);
    for (const CDocPage& page : m_pageStore.m_pages)
        if (page.m_formHandle)
            bridge::ReleaseHandle(page.m_formHandle);
}
