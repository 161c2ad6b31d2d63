/*
 * Builds the designer's main window and connects its menus, accelerators, tool bar and dialog bar
 * to the command table. User actions arrive as command ids in OnCommand, which runs them on the
 * document, view and frame and then schedules a refresh. The refresh asks QueryCommand for the
 * state of each action and button, and also renews the title and the recent forms. Create has to
 * succeed before the frame's bar and pane methods are used, because they work on widgets it makes.
 */
#include "designer/app/MainFrame.h"

#include "designer/app/AboutDlg.h"
#include "designer/app/CommandTable.h"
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
#include <filesystem>

namespace {

// Tool bar tips: the menu text without its mnemonic, key and ellipsis.
QString toolTipOf(const QString& menuText) {
    // The key is cut off at the tab first, so that the ellipsis is at the end when it is tested:
    // "&Open...\tCtrl+O" becomes "Open".
    QString tip = menuText.section('\t', 0, 0);
    tip.remove('&');
    if (tip.endsWith("..."))
        tip.chop(3);
    return tip;
}

} // namespace

CMainFrame::CMainFrame(CDesignDoc& document) : m_document(document) {
    setWindowTitle(FRAME_TITLE);
    setWindowIcon(QIcon(ProgramIcon(32)));
}

CMainFrame::~CMainFrame() {
    // The application object may already be gone when the frame is destroyed, and qApp is null
    // then.
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

bool CMainFrame::Create() {
    // The menus come first because they create the actions that the tool bar looks up by id. The
    // first step to fail ends the chain.
    if (!createMenus() || !createAccelerators() || !createToolBar() || !createDialogBar() ||
        !createStatusBar())
        return false;
    qApp->installEventFilter(this);
    resize(800, 600);
    m_recentForms.load();
    // Needs both the actions from createMenus and the list just loaded.
    updateRecentForms();
    return true;
}

void CMainFrame::setView(CDesignView* view) {
    m_view = view;
    if (view == nullptr)
        return;
    view->setFrame(this);
    // QMainWindow takes ownership of its central widget, so the view is deleted with the frame.
    setCentralWidget(view);
    scheduleCommandUpdate();
}

QAction* CMainFrame::commandAction(int id, const QString& text) {
    auto* action = new QAction(text, this);
    // applyState reads the id back from here to ask for the action's state.
    action->setData(id);
    action->setProperty(COMMAND_ID_PROPERTY, id);
    action->setStatusTip(
        QString::fromUtf8(CommandPrompt(id).data(), static_cast<int>(CommandPrompt(id).size())));
    // The tool bar later sets an icon on this same action; without this line the icon would show
    // in the menu too.
    action->setIconVisibleInMenu(false);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions[id] = action;
    return action;
}

bool CMainFrame::createMenus() {
    for (const MenuResource& resource : DesignerMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(resource.title.data(), resource.title.size()));
        for (const CommandRow* item : MenuItems(resource.menu)) {
            if (item->separatorBefore)
                menu->addSeparator();
            menu->addAction(commandAction(item->id, QString::fromUtf8(item->text.data(), item->text.size())));
        }
        // States are brought up to date just before the menu appears, without waiting for a
        // refresh that may still be queued.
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
        // The shortcut is separate from the menu's action, so a disabled action does not hold it
        // back; the id reaches RunCommand either way.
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
    m_toolBar->setObjectName(QString("ToolBar%1").arg(ID_VIEW_TOOLBAR));
    ui::setControlId(m_toolBar, ID_VIEW_TOOLBAR);
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(TOOLBAR_BUTTON_WIDTH, TOOLBAR_BUTTON_HEIGHT));
    for (int id : ToolBarSlots()) {
        if (id == TOOLBAR_SEPARATOR) {
            m_toolBar->addSeparator();
            continue;
        }
        // The button shares the menu's action, so one change of state shows in both places. A slot
        // whose id is in no menu makes Create fail.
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
    // Puts the dialog bar on a row of its own below the tool bar.
    addToolBarBreak(Qt::TopToolBarArea);
    m_dialogBarHost = addToolBar("Dialog Bar");
    m_dialogBarHost->setObjectName("DialogBar");
    m_dialogBarHost->setMovable(false);
    m_dialogBar = new CDesignDialogBar(m_dialogBarHost);
    m_dialogBarHost->addWidget(m_dialogBar);
    connect(m_dialogBar, &CDesignDialogBar::commandRequested, this, [this](int id) { OnCommand(id); });
    // Font and line weight carry a value and not just an id, so they bypass OnCommand and go
    // straight to the settings commands.
    connect(m_dialogBar, &CDesignDialogBar::fontChosen, this,
            [this](int index) { OnFontChosen(m_document, index); });
    connect(m_dialogBar, &CDesignDialogBar::lineWeightTextChanged, this,
            [this](const std::string& text) { OnLineWeightText(m_document, text); });
    return true;
}

bool CMainFrame::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QString("StatusBar%1").arg(ID_VIEW_STATUS_BAR));
    ui::setControlId(bar, ID_VIEW_STATUS_BAR);
    // Widths and panes are matched by index. The bar owns the labels, and m_panes only points to
    // them.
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

CommandContext CMainFrame::commandContext() const {
    // The commands change the document, the view and the frame; the
    // context is the frame's view of the three.
    return CommandContext{m_document, m_view, const_cast<CMainFrame*>(this)};
}

bool CMainFrame::OnCommand(int id) {
    CommandContext context = commandContext();
    const bool ran = RunCommand(context, id);
    // Scheduled whether or not the command ran, and carried out only after this call has returned
    // to the event loop.
    scheduleCommandUpdate();
    return ran;
}

CommandState CMainFrame::QueryCommand(int id) const {
    // The scope operator is needed: without it the member of the same name would hide the free
    // function.
    return ::QueryCommand(commandContext(), id);
}

void CMainFrame::OnAppAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

void CMainFrame::OnHelpIndex() {
    ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Index);
}

void CMainFrame::OnHelpUsing() {
    ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Contents);
}

void CMainFrame::OnContextHelp() {
    showPrompt(QString::fromUtf8(CONTEXT_HELP_PROMPT.data(), CONTEXT_HELP_PROMPT.size()));
    ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Index);
}

void CMainFrame::OnHelp() {
    ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Context);
}

void CMainFrame::OpenRecentForm(int index) {
    if (hasRecentForm(index))
        m_document.openForm(m_recentForms.paths()[static_cast<std::size_t>(index)]);
}

bool CMainFrame::hasRecentForm(int index) const {
    return index >= 0 && index < static_cast<int>(m_recentForms.paths().size());
}

void CMainFrame::updateRecentForms() {
    // Runs with each refresh, so a form that was opened or saved gets into the list without a call
    // of its own, and add sees the same path many times. Only a path that exists as a file is
    // added, made absolute so that it does not depend on the current directory. The error_code
    // overloads keep file system errors from throwing.
    const std::string& path = m_document.pathName();
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(path, error))
        m_recentForms.add(std::filesystem::absolute(path, error).string());
    for (int i = 0; i < RECENT_FORM_COUNT; ++i) {
        QAction* entry = action(ID_FILE_MRU_FILE1 + i);
        if (entry != nullptr && hasRecentForm(i))
            entry->setText(QString::fromStdString(m_recentForms.menuText(i)));
        // Entries beyond the end of the list are hidden rather than removed, so they can come back
        // when the list grows.
        if (entry != nullptr)
            entry->setVisible(hasRecentForm(i));
    }
}

void CMainFrame::ToggleToolBar() {
    m_toolBar->setVisible(m_toolBar->isHidden());
}

bool CMainFrame::isToolBarShown() const {
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // frame is not on screen.
    return m_toolBar != nullptr && !m_toolBar->isHidden();
}

void CMainFrame::ToggleStatusBar() {
    statusBar()->setVisible(statusBar()->isHidden());
}

bool CMainFrame::isStatusBarShown() const {
    return !statusBar()->isHidden();
}

void CMainFrame::applyState(QAction* action) const {
    if (action == nullptr || action->isSeparator())
        return;
    const CommandState state = QueryCommand(action->data().toInt());
    // A command that nothing handles is disabled like one that is handled but not available.
    action->setEnabled(state.handled && state.enabled);
    // An action shows no mark until it is checkable, so this comes before setChecked. Qt flips the
    // mark of a checkable action on a click; the refresh after the command sets it to the real
    // state.
    if (state.checked && !action->isCheckable())
        action->setCheckable(true);
    action->setChecked(state.checked);
}

void CMainFrame::UpdateCommandUI() {
    // Cleared first, so that a change during the refresh can schedule another one.
    m_updatePending = false;
    for (const auto& [id, action] : m_actions)
        applyState(action);
    if (m_dialogBar != nullptr) {
        // The bar's buttons have no QAction; their control id serves as the command id. A button
        // whose id is not a handled command ends up disabled.
        for (QPushButton* button : m_dialogBar->findChildren<QPushButton*>()) {
            const CommandState state = QueryCommand(ui::controlId(button));
            button->setEnabled(state.handled && state.enabled);
        }
    }
    setWindowTitle(QString::fromStdString(std::string(FRAME_TITLE) + " - " + m_document.title()));
    updateRecentForms();
}

void CMainFrame::scheduleCommandUpdate() {
    // Many requests before the next idle moment lead to one refresh.
    if (m_updatePending)
        return;
    m_updatePending = true;
    // Runs once the event queue is empty, which is when the program is idle.
    QTimer::singleShot(0, this, [this] { UpdateCommandUI(); });
}

void CMainFrame::showPrompt(const QString& prompt) {
    // The panes do not exist until createStatusBar has run; earlier prompts are dropped.
    if (m_panes[0] == nullptr)
        return;
    // Qt sends an empty tip when the pointer leaves an item, which brings the idle text back.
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

// Installed on the application, so it sees the events of its other windows as well. It only
// watches for input that may have changed a command's state and passes the event on. The refresh
// is queued, so it runs after the event's own handler.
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
    // Once closing is agreed, a further close event is accepted without asking again.
    if (!m_closing) {
        // Cancel at the question, or a form that could not be written, keeps
        // the program running with the changes.
        if (!m_document.onCloseDocument()) {
            event->ignore();
            return;
        }
        m_closing = true;
        // Saved only when the close is certain, while the window still has its geometry.
        RecentForms::setWindowGeometry(saveGeometry());
        // The Properties window is a window of its own; left open it would keep
        // the program running after the frame is gone.
        if (m_view && m_view->properties().isOpen())
            m_view->properties().Close();
    }
    event->accept();
}

void CMainFrame::setPaneText(int pane, const std::string& text) {
    // A pane number out of range is ignored. The label itself has to exist, so this is for use
    // after Create.
    if (pane >= 0 && pane < STATUS_PANE_COUNT)
        m_panes[static_cast<std::size_t>(pane)]->setText(QString::fromStdString(text));
}

void CMainFrame::fillFontCombo(const std::vector<std::string>& fontIds) {
    // This and the methods below pass the call on to the dialog bar, which exists once
    // createDialogBar has run.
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
