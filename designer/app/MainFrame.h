// CMainFrame: the designer's main window. It carries the menu bar (menu 2),
// the accelerators, the tool bar with its 27 slots, dialog bar 122 and the
// status bar with six panes, all built from the command table, and routes
// every command through the table's rows: the document's, then the view's,
// then the frame's and the application's own (CommandTable.h). Menu
// items, tool bar buttons and dialog bar buttons show the enable and check
// state of their command whenever a menu opens and when the program falls
// idle after input.
#pragma once

#include "designer/app/CommandTable.h"
#include "designer/app/FormPrinting.h"
#include "designer/app/RecentForms.h"
#include "designer/view/ViewFrameInterface.h"

#include <QMainWindow>
#include <array>
#include <map>

class CDesignDialogBar;
class CDesignDoc;
class CDesignView;
class QLabel;
class QToolBar;

inline constexpr int STATUS_PANE_COUNT = 6;
inline constexpr std::array<int, STATUS_PANE_COUNT> STATUS_PANE_WIDTHS{220, 45, 45, 35, 95, 150};
inline constexpr const char* FRAME_TITLE = "Tesseras";
// Menu actions and accelerator shortcuts carry their command id here.
inline constexpr const char* COMMAND_ID_PROPERTY = "commandId";

class CMainFrame : public QMainWindow, public ViewFrameInterface {
    Q_OBJECT
public:
    explicit CMainFrame(CDesignDoc& document);
    ~CMainFrame() override;

    // Frame creation: menus and accelerators, tool bar, dialog bar, status
    // bar. False when a step fails.
    bool Create();
    // The view becomes the frame's client and writes to its panes.
    void setView(CDesignView* view);
    CDesignView* view() const { return m_view; }

    // --- commands -----------------------------------------------------------
    // Runs the command if it is enabled; false when no handler has it or it
    // is disabled.
    bool OnCommand(int id);
    CommandState QueryCommand(int id) const;
    // Brings every menu item and button up to date.
    void UpdateCommandUI();

    // --- the frame's and the framework's own commands -----------------------
    void OnAppAbout();
    void OnHelpIndex();
    void OnHelpUsing();
    void OnContextHelp();
    void OnHelp();
    // The recent forms of the File menu (0 is the newest).
    void OpenRecentForm(int index);
    bool hasRecentForm(int index) const;
    const RecentForms& recentForms() const { return m_recentForms; }
    void ToggleToolBar();
    bool isToolBarShown() const;
    void ToggleStatusBar();
    bool isStatusBarShown() const;

    QAction* action(int id) const;
    QToolBar* toolBar() const { return m_toolBar; }
    QToolBar* dialogBarHost() const { return m_dialogBarHost; }
    CDesignDialogBar* dialogBar() const { return m_dialogBar; }
    QLabel* pane(int index) const { return m_panes[static_cast<std::size_t>(index)]; }
    PrinterChoice& printer() { return m_printer; }

    // --- ViewFrameInterface -------------------------------------------------
    void setPaneText(int pane, const std::string& text) override;
    void fillFontCombo(const std::vector<std::string>& fontIds) override;
    void selectFontInCombo(const std::string& prefix) override;
    void showLineWeight(int weight) override;
    void showColor(gdi::COLORREF color) override;
    void setPropertiesButtonCaption(const std::string& caption) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool createMenus();
    bool createAccelerators();
    bool createToolBar();
    bool createDialogBar();
    bool createStatusBar();
    QAction* commandAction(int id, const QString& text);
    CommandContext commandContext() const;
    void applyState(QAction* action) const;
    void scheduleCommandUpdate();
    void showPrompt(const QString& prompt);
    // Puts the document's form first among the recent forms and shows them.
    void updateRecentForms();

    CDesignDoc& m_document;
    CDesignView* m_view = nullptr;
    std::map<int, QAction*> m_actions;
    QToolBar* m_toolBar = nullptr;
    QToolBar* m_dialogBarHost = nullptr;
    CDesignDialogBar* m_dialogBar = nullptr;
    std::array<QLabel*, STATUS_PANE_COUNT> m_panes{};
    PrinterChoice m_printer;
    RecentForms m_recentForms;
    bool m_updatePending = false;
    bool m_closing = false;
};
