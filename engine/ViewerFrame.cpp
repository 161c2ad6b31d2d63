/*
 * Sets up and tears down an engine instance, and converts strings between the instance's text
 * encoding, Qt's and the 1252 text of templates and font lists.
 */
#include "engine/ViewerFrame.h"

#include "engine/PlatformBridge.h"
#include "platform/gdi/Ansi.h"
#include "platform/gdi/CharacterSets.h"

CViewerFrame::CViewerFrame(std::uint16_t parentWnd)
    : m_preview(bridge::AppWorkspaceColor()), m_parentWnd(parentWnd) {}

// The handles are released here, before the members are destroyed, so none is left registered for
// a recording context or form that is gone.
CViewerFrame::~CViewerFrame() {
    if (m_pageStore.m_hRecordHandle)
        bridge::ReleaseHandle(m_pageStore.m_hRecordHandle);
    for (const CDocPage& page : m_pageStore.m_pages)
        if (page.m_formHandle)
            bridge::ReleaseHandle(page.m_formHandle);
}

QString CViewerFrame::DisplayText(const std::string& text) const {
    if (!isUtf8())
        return gdi::AnsiToQString(text);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string CViewerFrame::FromTemplate(const std::string& ansi) const {
    return isUtf8() ? gdi::AnsiToUtf8(ansi) : ansi;
}

std::string CViewerFrame::FontName(const std::string& name) const {
    return isUtf8() ? gdi::QStringToAnsi(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
                    : name;
}
