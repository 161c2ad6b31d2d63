#include "designer/app/DesignApp.h"

#include "designer/app/MainFrame.h"
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "designer/view/PropertiesWnd.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QDialog>
#include <QPalette>

namespace {

QColor toQColor(gdi::COLORREF color) {
    return QColor(gdi::GetRValue(color), gdi::GetGValue(color), gdi::GetBValue(color));
}

} // namespace

void SetDialogBkColor(QApplication& application, gdi::COLORREF back, gdi::COLORREF text) {
    QPalette palette = application.palette();
    palette.setColor(QPalette::Window, toQColor(back));
    // The text colour only for enabled controls: disabled ones keep the
    // desktop's grey, so that they look disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, toQColor(text));
        palette.setColor(group, QPalette::ButtonText, toQColor(text));
    }
    // By class name, so that child controls inherit the colours from their
    // dialog and windows that are not dialogs keep the desktop's.
    QApplication::setPalette(palette, "QDialog");
    QApplication::setPalette(palette, "CDesignDialogBar");
}

CDesignApp::CDesignApp(QApplication& application) : m_application(application) {}

CDesignApp::~CDesignApp() {
    // The frame (with the view) goes first; destroying the document writes
    // the settings file.
    m_frame.reset();
    if (m_document)
        m_document->shutDown();
}

bool CDesignApp::InitInstance() {
    SetDialogBkColor(m_application, DIALOG_BACK_COLOR, DIALOG_TEXT_COLOR);
    // The title of the framework's messages; not the display name, which
    // the window system would append to every caption.
    QApplication::setApplicationName(FRAME_TITLE);
    ui::SetApplicationTitle(APPLICATION_TITLE);

    // The framework's New: document, frame with its bars, view; then the
    // document's start-up and the view's first update.
    m_document = std::make_unique<CDesignDoc>();
    m_document->setDialogs(&m_documentDialogs);
    m_frame = std::make_unique<CMainFrame>(*m_document);
    if (!m_frame->Create())
        return false;
    m_view = new CDesignView(*m_document, m_frame.get());
    m_view->properties().setFactory(
        [](PropertiesHost& host, QWidget* parent) -> std::unique_ptr<PropertiesWindowInterface> {
            return std::make_unique<CPropertiesDlg>(&host, parent);
        });
    m_document->setView(m_view);
    m_frame->setView(m_view);
    if (!m_document->onNewDocument())
        return false;
    m_view->OnInitialUpdate();
    m_frame->UpdateCommandUI();
    // The window's size and place of the last run (the desktop's settings).
    m_frame->restoreGeometry(RecentForms::windowGeometry());
    m_frame->show();
    // The arrow keys and Tab work at once, without a first click.
    m_view->setFocus(Qt::OtherFocusReason);
    return true;
}

int CDesignApp::Run() {
    return m_application.exec();
}
