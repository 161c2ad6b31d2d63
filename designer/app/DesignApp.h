// CDesignApp: the designer's application object. It sets up the process
// (dialog colours, profile settings, control hosting) and then creates the
// one document, the main frame and the view, in the order the framework's
// New does, and shuts the document down when the run ends.
#pragma once

#include "designer/dialogs/DocumentDialogs.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>

class CDesignDoc;
class CDesignView;
class CMainFrame;
class QApplication;

inline constexpr gdi::COLORREF DIALOG_BACK_COLOR = gdi::RGB(192, 192, 192);
inline constexpr gdi::COLORREF DIALOG_TEXT_COLOR = gdi::RGB(0, 0, 0);

// Every dialog (and the dialog bar) of the process takes these colours.
void SetDialogBkColor(QApplication& application, gdi::COLORREF back, gdi::COLORREF text);

class CDesignApp {
public:
    explicit CDesignApp(QApplication& application);
    ~CDesignApp();
    CDesignApp(const CDesignApp&) = delete;
    CDesignApp& operator=(const CDesignApp&) = delete;

    // Start-up; false when the frame cannot be created. The command line is
    // not examined: the last form of the settings file is opened.
    bool InitInstance();
    // The message loop, until the main frame closes.
    int Run();

    CDesignDoc& document() { return *m_document; }
    CMainFrame& frame() { return *m_frame; }
    CDesignView& view() { return *m_view; }

private:
    QApplication& m_application;
    DocumentDialogs m_documentDialogs; // before the document, which asks them until it is gone
    std::unique_ptr<CDesignDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    CDesignView* m_view = nullptr; // owned by the frame
};
