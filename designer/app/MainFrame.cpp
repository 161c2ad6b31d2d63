#include "designer/app/MainFrame.h"

#include "designer/app/AboutDlg.h"
#include "designer/app/AppCommands.h"
#include "designer/app/DesignDialogBar.h"
#include "designer/app/MenuResource.h"
#include "designer/app/SettingsCommands.h"
#include "designer/app/ToolBarResource.h"
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace {

constexpr std::array DOCUMENT_COMMANDS{
    ID_FILE_NEW,       ID_FILE_OPEN,       ID_FILE_SAVE,          ID_FILE_SAVE_AS, ID_EDIT_RESTORE,
    ID_FONTS_NEW_LIST, ID_FONTS_OPEN_LIST, ID_FONTS_SAVE_LIST_AS, ID_PAGE_LAYOUT,  ID_FILE_CREATE_TEMPLATE,
};

bool isDocumentCommand(int id) {
    return std::find(DOCUMENT_COMMANDS.begin(), DOCUMENT_COMMANDS.end(), id) != DOCUMENT_COMMANDS.end();
}

// Tool bar tips: the menu text without its mnemonic, key and ellipsis.
QString toolTipOf(const QString& menuText) {
    QString tip = menuText.section('\t', 0, 0);
    tip.remove('&');
    if (tip.endsWith("..."))
        tip.chop(3);
    return tip;
}

CommandState handledState(bool enabled = true, bool checked = false) {
    CommandState state;
    state.handled = true;
    state.enabled = enabled;
    state.checked = checked;
    return state;
}

} // namespace

CMainFrame::CMainFrame(CDesignDoc& document) : m_document(document) {
    setWindowTitle(FRAME_TITLE);
    setWindowIcon(QIcon(ProgramIcon(32)));
}

CMainFrame::~CMainFrame() {
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

bool CMainFrame::Create() {
    if (!createMenus() || !createAccelerators() || !createToolBar() || !createDialogBar() ||
        !createStatusBar())
        return false;
    qApp->installEventFilter(this);
    resize(800, 600);
    return true;
}

void CMainFrame::setView(CDesignView* view) {
    m_view = view;
    if (view == nullptr)
        return;
    view->setFrame(this);
    setCentralWidget(view);
    scheduleCommandUpdate();
}

QAction* CMainFrame::commandAction(int id, const QString& text) {
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setProperty(COMMAND_ID_PROPERTY, id);
    action->setStatusTip(
        QString::fromUtf8(CommandPrompt(id).data(), static_cast<int>(CommandPrompt(id).size())));
    action->setIconVisibleInMenu(false);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions[id] = action;
    return action;
}

bool CMainFrame::createMenus() {
    for (const MenuResource& resource : DesignerMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(resource.title.data(), resource.title.size()));
        for (const MenuItemResource& item : resource.items) {
            if (item.text.empty())
                menu->addSeparator();
            else
                menu->addAction(
                    commandAction(item.id, QString::fromUtf8(item.text.data(), item.text.size())));
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* action : menu->actions())
                applyState(action);
        });
    }
    return !m_actions.empty();
}

bool CMainFrame::createAccelerators() {
    for (const AcceleratorResource& accelerator : DesignerAccelerators()) {
        const QKeySequence keys(QString::fromUtf8(accelerator.keys.data(), accelerator.keys.size()));
        if (keys.isEmpty())
            return false;
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        const int id = accelerator.id;
        shortcut->setProperty(COMMAND_ID_PROPERTY, id);
        connect(shortcut, &QShortcut::activated, this, [this, id] { OnCommand(id); });
    }
    return true;
}

bool CMainFrame::createToolBar() {
    m_toolBar = addToolBar("Toolbar");
    m_toolBar->setObjectName("ToolBar59392");
    ui::setControlId(m_toolBar, ID_VIEW_TOOLBAR);
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(TOOLBAR_BUTTON_WIDTH, TOOLBAR_BUTTON_HEIGHT));
    for (int id : ToolBarSlots()) {
        if (id == TOOLBAR_SEPARATOR) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* command = action(id);
        if (command == nullptr)
            return false;
        command->setIcon(QIcon(ToolBarImage(id)));
        command->setToolTip(toolTipOf(command->text()));
        m_toolBar->addAction(command);
    }
    return true;
}

bool CMainFrame::createDialogBar() {
    addToolBarBreak(Qt::TopToolBarArea);
    m_dialogBarHost = addToolBar("Dialog Bar");
    m_dialogBarHost->setObjectName("DialogBar");
    m_dialogBarHost->setMovable(false);
    m_dialogBar = new CDesignDialogBar(m_dialogBarHost);
    m_dialogBarHost->addWidget(m_dialogBar);
    connect(m_dialogBar, &CDesignDialogBar::commandRequested, this, [this](int id) { OnCommand(id); });
    connect(m_dialogBar, &CDesignDialogBar::fontChosen, this,
            [this](int index) { OnFontChosen(m_document, index); });
    connect(m_dialogBar, &CDesignDialogBar::lineWeightTextChanged, this,
            [this](const std::string& text) { OnLineWeightText(m_document, text); });
    return true;
}

bool CMainFrame::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar59393");
    ui::setControlId(bar, ID_VIEW_STATUS_BAR);
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        auto* pane = new QLabel(bar);
        pane->setFixedWidth(STATUS_PANE_WIDTHS[i]);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(pane);
        m_panes[i] = pane;
    }
    showPrompt({});
    return true;
}

QAction* CMainFrame::action(int id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

bool CMainFrame::OnCommand(int id) {
    const CommandState state = QueryCommand(id);
    if (!state.handled || !state.enabled)
        return false;
    bool ran = false;
    if (isDocumentCommand(id))
        ran = m_document.onCommand(id);
    else if (m_view != nullptr && m_view->QueryCommand(id).handled)
        ran = m_view->OnCommand(id);
    else
        ran = runFrameCommand(id);
    scheduleCommandUpdate();
    return ran;
}

CommandState CMainFrame::QueryCommand(int id) const {
    if (isDocumentCommand(id))
        return handledState(m_document.isCommandEnabled(id));
    if (m_view != nullptr) {
        const CommandState state = m_view->QueryCommand(id);
        if (state.handled)
            return state;
    }
    return queryFrameCommand(id);
}

CommandState CMainFrame::queryFrameCommand(int id) const {
    switch (id) {
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
    case ID_FILE_PRINT_SETUP:
    case ID_HELP_INDEX:
    case ID_HELP_USING:
    case ID_CONTEXT_HELP:
    case ID_HELP:
    case ID_DEFAULT_HELP:
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        return handledState();
    case ID_VIEW_TOOLBAR:
        return handledState(true, m_toolBar != nullptr && !m_toolBar->isHidden());
    case ID_VIEW_STATUS_BAR:
        return handledState(true, !statusBar()->isHidden());
    default:
        // No handler: the item is greyed and its keys do nothing.
        return CommandState{false, false, false};
    }
}

bool CMainFrame::runFrameCommand(int id) {
    switch (id) {
    case ID_APP_ABOUT: {
        CAboutDlg about(this);
        about.DoModal();
        return true;
    }
    case ID_APP_EXIT:
        close();
        return true;
    case ID_FILE_PRINT_SETUP:
        m_printer.runSetup();
        return true;
    case ID_HELP_INDEX:
    case ID_DEFAULT_HELP:
        ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Index);
        return true;
    case ID_HELP_USING:
        ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Contents);
        return true;
    case ID_CONTEXT_HELP:
        showPrompt(QString::fromUtf8(CONTEXT_HELP_PROMPT.data(), CONTEXT_HELP_PROMPT.size()));
        ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Index);
        return true;
    case ID_HELP:
        ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Context);
        return true;
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        // One view, no splitter: there is no other pane to go to.
        return true;
    case ID_VIEW_TOOLBAR:
        m_toolBar->setVisible(m_toolBar->isHidden());
        return true;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(statusBar()->isHidden());
        return true;
    default:
        return false;
    }
}

void CMainFrame::applyState(QAction* action) const {
    if (action == nullptr || action->isSeparator())
        return;
    const CommandState state = QueryCommand(action->data().toInt());
    action->setEnabled(state.handled && state.enabled);
    if (state.checked && !action->isCheckable())
        action->setCheckable(true);
    action->setChecked(state.checked);
}

void CMainFrame::UpdateCommandUI() {
    m_updatePending = false;
    for (const auto& [id, action] : m_actions)
        applyState(action);
    if (m_dialogBar != nullptr) {
        for (QPushButton* button : m_dialogBar->findChildren<QPushButton*>()) {
            const CommandState state = QueryCommand(ui::controlId(button));
            button->setEnabled(state.handled && state.enabled);
        }
    }
    setWindowTitle(QString::fromStdString(std::string(FRAME_TITLE) + " - " + m_document.title()));
}

void CMainFrame::scheduleCommandUpdate() {
    if (m_updatePending)
        return;
    m_updatePending = true;
    // Runs once the event queue is empty, which is when the program is idle.
    QTimer::singleShot(0, this, [this] { UpdateCommandUI(); });
}

void CMainFrame::showPrompt(const QString& prompt) {
    if (m_panes[0] == nullptr)
        return;
    m_panes[0]->setText(prompt.isEmpty() ? QString::fromUtf8(IDLE_STATUS_TEXT.data(), IDLE_STATUS_TEXT.size())
                                         : prompt);
}

bool CMainFrame::event(QEvent* event) {
    // Menu prompts go to pane 0; the status bar's own message line would
    // hide the six panes.
    if (event->type() == QEvent::StatusTip) {
        showPrompt(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Show:
        scheduleCommandUpdate();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_closing) {
        m_closing = true;
        m_document.onCloseDocument();
        // The Properties window is a window of its own; left open it would keep
        // the program running after the frame is gone.
        if (m_view && m_view->isPropertiesOpen())
            m_view->OnProperties();
    }
    event->accept();
}

void CMainFrame::setPaneText(int pane, const std::string& text) {
    if (pane >= 0 && pane < STATUS_PANE_COUNT)
        m_panes[static_cast<std::size_t>(pane)]->setText(QString::fromStdString(text));
}

void CMainFrame::fillFontCombo(const std::vector<std::string>& fontIds) {
    m_dialogBar->FillFontCombo(fontIds);
}

void CMainFrame::selectFontInCombo(const std::string& prefix) {
    m_dialogBar->SelectFontInCombo(prefix);
}

void CMainFrame::showLineWeight(int weight) {
    m_dialogBar->ShowLineWeight(weight);
}

void CMainFrame::showColor(gdi::COLORREF color) {
    m_dialogBar->ShowColor(color);
}

void CMainFrame::setPropertiesButtonCaption(const std::string& caption) {
    m_dialogBar->SetPropertiesCaption(caption);
}
