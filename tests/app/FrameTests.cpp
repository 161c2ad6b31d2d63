// The main window as the program starts it: menus, keys, tool bar, status
// bar, About box, command routing and the start-up files.
#include "AppFixture.h"
#include "designer/app/AboutDlg.h"
#include "designer/app/CommandIds.h"
#include "designer/app/CommandTable.h"
#include "designer/app/DesignDialogBar.h"
#include "designer/app/ToolBarResource.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <filesystem>
#include <set>

namespace {

// "text=id" per item, "-" for a separator, as a menu reads top to bottom.
std::string describe(QMenu* menu) {
    std::string text;
    for (QAction* action : menu->actions()) {
        // The bar goes in front of every entry except the first. An empty text marks the first
        // entry reliably, because each entry adds at least a "-" or an "=" with a number.
        if (!text.empty())
            text += " | ";
        // The command id travels in the action's data, and an action without data reads as 0. The
        // text is taken raw, so the "&" mnemonics and the tab before the key name are part of what
        // is compared.
        text += action->isSeparator()
                    ? "-"
                    : action->text().toStdString() + "=" + std::to_string(action->data().toInt());
    }
    return text;
}

// The id is a dynamic property of the object. An object that lacks it gives an invalid QVariant,
// which converts to 0 and does not raise an error.
int commandIdOf(const QObject* object) {
    return object->property(COMMAND_ID_PROPERTY).toInt();
}

} // namespace

TEST_F(DesignerTest, MenuBarHasTheDesignersMenusWithTheirTextsAndIds) {
    start();
    // One pair per menu, left to right: its title, then the line describe() makes of its items.
    // The ids are plain numbers, not the constants of CommandIds.h, so a command that is
    // renumbered fails here even though all code using the constant still compiles.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"&File",
         "&New\tCtrl+N=57600 | &Open...\tCtrl+O=57601 | &Save\tCtrl+S=57603 | Save &As...=57604 | - | "
         "&Print...\tCtrl+P=57607 | P&rint Setup...=57606 | &Field Display Options...=32803 | - | "
         "Create &Windows MetaFile...=32801 | Create Placeable &MetaFile...=32816 | "
         "Create &Data Template File...=32802 | - | Recent Form &1=57616 | "
         "Recent Form &2=57617 | Recent Form &3=57618 | Recent Form &4=57619 | - | E&xit=57665"},
        {"&Edit", "&Undo\tCtrl+Z=32823 | Re&do\tCtrl+Y=32824 | - | &Restore=57643 | - | Cu&t\tCtrl+X=57635 | "
                  "Co&py...=57634 | P&aste\tCtrl+V=57637 | - | Apply &Color=32812 | "
                  "Apply Line &Weight=32813 | Apply &Font=32814 | - | &Page Layout...=32776 | "
                  "&Line Weight...=32792 | C&olor...=32815"},
        {"&View", "&Toolbar=59392 | &Status Bar=59393 | &Properties...=32800 | - | &Full Scale=32778 | "
                  "P&age=32811 | Zoom &In=32779 | Zoom &Out=32780 | - | &Display Grid=32790 | "
                  "&Refresh Screen=32817"},
        {"&Tools", "&Pick=32787 | &Text=32783 | &Diagonal Line=32786 | &Vertical Line=32785 | "
                   "&Horizontal Line=32784 | &Rectangle=32789 | &Bitmap=32788 | Bar&code=32825"},
        {"F&ilters", "&All Objects=32793 | &Text=32795 | &Diagonal Lines=32794 | &Vertical Lines=32797 | "
                     "&Horizontal Lines=32796 | &Rectangles=32798 | &Bitmaps=32799"},
        {"F&onts", "Font &Manager...=32771 | &Re-Map Font...=32772 | - | &New Font List...=32773 | "
                   "&Open Font List...=32774 | &Save As...=32775"},
        {"&Align", "&Left=1084 | &Center=32807 | &Right=32808 | &Top=32809 | &Bottom=32810"},
        {"&Code", "&Generate Code=32820 | &Code Options...=32821"},
        {"&Help", "&Help...=32818 | &Code Menu Help...=32822 | &About...=57664"},
    };
    const QList<QAction*> menus = frame().menuBar()->actions();
    // Both size and menu pointer are asserted, not just expected: the loop indexes two lists with
    // one counter, and describe() dereferences the menu.
    ASSERT_EQ(menus.size(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QMenu* menu = menus[static_cast<int>(i)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menus[static_cast<int>(i)]->text().toStdString(), expected[i].first);
        EXPECT_EQ(describe(menu), expected[i].second) << expected[i].first;
    }
}

TEST_F(DesignerTest, AcceleratorsMapTheirKeysToCommands) {
    start();
    // A set, because the order in which the frame creates its shortcuts does not matter. The pairs
    // let two keys share a command, as Ctrl+Z and Alt+Backspace both give 32823.
    std::set<std::pair<std::string, int>> keys;
    // findChildren searches the whole tree below the frame, so a shortcut added to a nested widget
    // shows up here too and makes the exact comparison fail.
    for (QShortcut* shortcut : frame().findChildren<QShortcut*>())
        keys.insert({shortcut->key().toString().toStdString(), commandIdOf(shortcut)});
    // The keys are spelled as QKeySequence::toString() writes them in its portable form, hence
    // "Del" and "Ins".
    const std::set<std::pair<std::string, int>> expected{
        {"Ctrl+N", 57600},   {"Ctrl+O", 57601},        {"Ctrl+S", 57603}, {"Ctrl+P", 57607},
        {"Ctrl+Z", 32823},   {"Alt+Backspace", 32823}, {"Ctrl+Y", 32824}, {"Ctrl+Shift+Z", 32824},
        {"Ctrl+X", 57635},   {"Shift+Del", 57635},     {"Ctrl+C", 57634}, {"Ctrl+Ins", 57634},
        {"Ctrl+V", 57637},   {"Shift+Ins", 57637},     {"F1", 32818},     {"F6", 57680},
        {"Shift+F6", 57681},
    };
    EXPECT_EQ(keys, expected);
}

// Checks the command table itself, so the program is not started. Code that looks a command up by
// id relies on there being a single row for it.
TEST_F(DesignerTest, EachCommandHasOneRowAndEachToolBarSlotOneCommand) {
    std::set<int> ids;
    std::set<int> toolBarSlots;
    for (const CommandRow& row : DesignerCommands()) {
        EXPECT_TRUE(ids.insert(row.id).second) << "two rows for " << row.id;
        // Comparing the two conditions checks both directions at once: a row in a menu must have a
        // text, and a row outside the menus must have none. The next check ties slot and picture
        // together in the same way.
        EXPECT_EQ(row.menu == MenuId::None, row.text.empty()) << row.id;
        EXPECT_EQ(row.toolBarSlot == NO_TOOLBAR_SLOT, row.picture == ToolBarPicture::None) << row.id;
        // Rows without a button share the value NO_TOOLBAR_SLOT, so they have to stay out of the
        // uniqueness check.
        if (row.toolBarSlot != NO_TOOLBAR_SLOT) {
            EXPECT_TRUE(toolBarSlots.insert(row.toolBarSlot).second) << "slot " << row.toolBarSlot;
        }
    }
}

TEST_F(DesignerTest, PasteIsOfferedOnlyWithObjectsOnTheClipboard) {
    start();
    // Handled and carried out are separate answers: the frame knows the command from the start,
    // but running it returns false until objects have been cut or copied.
    EXPECT_TRUE(frame().QueryCommand(ID_EDIT_PASTE).handled);
    EXPECT_FALSE(frame().OnCommand(ID_EDIT_PASTE));
    addSelected(KIND_TEXT);
    // The document starts without objects, so the one just added has index 0.
    view().selection().SelectOnly(0);
    ASSERT_TRUE(frame().OnCommand(ID_EDIT_CUT));
    EXPECT_EQ(services().clipboardTexts().back(), "Text");
    EXPECT_TRUE(frame().OnCommand(ID_EDIT_PASTE));
    // The cut took the only object away and the paste brought one back, so the count is 1; a cut
    // that left its object in place would give 2.
    ASSERT_EQ(document().objectCount(), 1);
    EXPECT_EQ(frame().pane(0)->text().toStdString(), "1 object pasted");
}

TEST_F(DesignerTest, ToolBarShowsTheSlotsInOrderEachWithAnImage) {
    start();
    // Command ids from left to right, with 0 standing for a separator. New buttons or moved groups
    // have to be entered here in their place.
    const std::vector<int> expected{57601, 57603, 0,     57635, 57634, 0,     32779, 32811, 32780, 0,
                                    32787, 32783, 32786, 32785, 32784, 32789, 32788, 32825, 0,     32771,
                                    32792, 32815, 0,     1084,  32807, 32808, 32809, 32810};
    std::vector<int> shown;
    for (QAction* action : frame().toolBar()->actions()) {
        shown.push_back(action->isSeparator() ? 0 : action->data().toInt());
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
        }
    }
    EXPECT_EQ(shown, expected);
    // 57637 is Paste, which has a menu item but no button, so the image lookup must answer with a
    // null image.
    EXPECT_TRUE(ToolBarImage(57637).isNull());
}

TEST_F(DesignerTest, StatusBarHasSixFixedPanesAndNoIndicators) {
    start();
    // Only labels placed directly on the status bar count as panes; labels nested inside other
    // widgets would otherwise be included.
    const QList<QLabel*> labels = frame().statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), STATUS_PANE_COUNT);
    for (int i = 0; i < STATUS_PANE_COUNT; ++i)
        EXPECT_EQ(frame().pane(i)->maximumWidth(), STATUS_PANE_WIDTHS[static_cast<std::size_t>(i)]);
    EXPECT_EQ(frame().pane(0)->text().toStdString(), "For Help, press F1");
    // The view writes panes 1 to 5: the zoom pane after the first update.
    EXPECT_EQ(frame().pane(PANE_ZOOM)->text().toStdString(), "100%");
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        for (QLabel* label : labels)
            EXPECT_NE(label->text().toStdString(), indicator);
    }
}

TEST_F(DesignerTest, MenuPromptsGoToTheFirstPane) {
    start();
    QStatusTipEvent tip(QString("Create a Windows metafile"));
    // sendEvent delivers before it returns, so the pane can be read on the next line without
    // running the event loop.
    QApplication::sendEvent(&frame(), &tip);
    EXPECT_EQ(frame().pane(0)->text().toStdString(), "Create a Windows metafile");
    // Qt sends an empty tip when the pointer leaves a menu item; the pane must then fall back to
    // its idle text, not go blank.
    QStatusTipEvent none(QString{});
    QApplication::sendEvent(&frame(), &none);
    EXPECT_EQ(frame().pane(0)->text().toStdString(), "For Help, press F1");
    EXPECT_FALSE(frame().statusBar()->isHidden());
}

TEST_F(DesignerTest, AboutBoxShowsTheVersionAndClosesWithOk) {
    start();
    bool sawVersion = false;
    // The handler must be queued before the command runs, since it is what presses OK in the modal
    // dialog. It captures sawVersion by reference, so the result can be checked after the command
    // returns.
    services().queueDialog([&](ui::ModalDialog& dialog) {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            sawVersion = sawVersion || label->text() == "Tesseras for Windows Ver. 1.0";
        dialog.PressButton(ui::IDOK);
    });
    EXPECT_TRUE(frame().OnCommand(ID_APP_ABOUT));
    // Comparing the whole list also shows that no other dialog was recorded, start-up included.
    EXPECT_EQ(services().dialogCaptions(), std::vector<std::string>{"About Tesseras"});
    EXPECT_TRUE(sawVersion);
}

TEST_F(DesignerTest, StartUpCreatesTheDefaultFilesAndRestoreFollowsTheDocument) {
    start();
    EXPECT_TRUE(std::filesystem::exists(file("default.tfl")));
    // Restore is the document's, enabled only with unsaved changes.
    EXPECT_FALSE(frame().QueryCommand(ID_EDIT_RESTORE).enabled);
    // The query follows the document's modified flag at once, while the menu's action is checked
    // only after UpdateCommandUI has carried the state over.
    document().setModified(true);
    EXPECT_TRUE(frame().QueryCommand(ID_EDIT_RESTORE).enabled);
    frame().UpdateCommandUI();
    EXPECT_TRUE(frame().action(ID_EDIT_RESTORE)->isEnabled());
    EXPECT_EQ(frame().dialogBar()->fontCombo()->count(), document().fontCount());
}

TEST_F(DesignerTest, CommandsReachTheViewAndTheirChecksShow) {
    start();
    // Asserted because the steps below toggle the grid and are only meaningful if it starts
    // switched on.
    ASSERT_TRUE(view().isGridOn());
    frame().UpdateCommandUI();
    EXPECT_TRUE(frame().action(ID_VIEW_DISPLAY_GRID)->isChecked());
    EXPECT_TRUE(frame().OnCommand(ID_VIEW_DISPLAY_GRID));
    EXPECT_FALSE(view().isGridOn());
    // Running the command changes the view; the check mark is brought in line by UpdateCommandUI,
    // so it is called before each look at an action.
    frame().UpdateCommandUI();
    EXPECT_FALSE(frame().action(ID_VIEW_DISPLAY_GRID)->isChecked());
    EXPECT_TRUE(frame().action(ID_VIEW_TOOLBAR)->isChecked());
    frame().OnCommand(ID_VIEW_TOOLBAR);
    frame().UpdateCommandUI();
    EXPECT_FALSE(frame().action(ID_VIEW_TOOLBAR)->isChecked());
}

TEST_F(DesignerTest, HelpCommandsOpenTheirHelpFiles) {
    start();
    frame().OnCommand(ID_HELP_DESIGN);
    frame().OnCommand(ID_CODE_MENU_HELP);
    // Guards the indexing below. The calls are kept in order, and the two differ in help file and
    // in the kind of request: Index for the first, Contents for the second.
    ASSERT_EQ(services().helpCalls().size(), 2u);
    EXPECT_EQ(services().helpCalls()[0].helpFile, "design.hlp");
    EXPECT_EQ(services().helpCalls()[0].command, ui::HelpCommand::Index);
    EXPECT_EQ(services().helpCalls()[1].helpFile, "codeopts.hlp");
    EXPECT_EQ(services().helpCalls()[1].command, ui::HelpCommand::Contents);
}

TEST_F(DesignerTest, WindowGrabShowsTheBars) {
    start();
    frame().resize(900, 640);
    // grab() renders the widget into a pixmap itself, so no window has to be on the screen.
    const QImage shot = frame().grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Optional: with the variable set to a file name, the picture is also saved there, in the
    // format its extension names. The checks do not depend on it.
    if (const char* out = std::getenv("TESSERA_SCREENSHOT"))
        shot.save(out);
    EXPECT_GT(frame().dialogBarHost()->height(), 0);
    EXPECT_EQ(frame().dialogBar()->findChildren<QPushButton*>().size(), 4);
    // The colour pane is the pane control, showing the current colour.
    EXPECT_TRUE(frame().dialogBar()->hostsPaneControl());
    EXPECT_EQ(frame().dialogBar()->colorPane().FlashColor(), document().defaults().m_colors[KIND_LINE]);
}

TEST_F(DesignerTest, ClosingTheFrameLeavesNoWindowToKeepTheProgramRunning) {
    start();
    frame().show();
    view().properties().OnProperties();
    // Without this check the test could pass with the properties window never having opened.
    ASSERT_TRUE(view().properties().isOpen());
    frame().close();
    EXPECT_FALSE(view().properties().isOpen());
    // The list covers all top-level widgets of the application, hidden ones included. By default
    // Qt ends the program when its last visible window closes, so one left showing would keep it
    // alive.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
}
