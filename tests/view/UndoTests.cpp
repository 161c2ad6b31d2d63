// Undo and redo through the command table over every kind of change the
// view makes: each user action is one step, undoing it gives the form's
// bytes and selection back exactly, and redoing it gives the change again.
#include "ViewFixture.h"
#include "designer/dialogs/DocumentDialogs.h"
#include "designer/dialogs/PageLayoutDlg.h"
#include "designer/view/BarcodeProperties.h"
#include "designer/view/CopyOffsetsDlg.h"
#include "designer/view/PropertiesWnd.h"
#include "formats/FormFile.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <functional>

namespace {

using viewtest::ViewTest;

// Drives the view as a user would, with commands, keys, drags and queued dialog answers, and
// compares the encoded form, the selected indices and the current object around undo and redo. The
// fixture builds a form of five objects, saves it, opens the view and then clears the history, so
// a test starts from a saved form with nothing to undo. Its selection helper records the selection
// at once, which lets the change that follows stand as a step by itself. Tests address objects by
// index, in the order the fixture adds them.
std::vector<int> SelectedIndices(const CDesignDoc& doc) {
    std::vector<int> selected;
    for (int i = 0; i < doc.objectCount(); ++i)
        if (doc.objectAt(i).m_selected)
            selected.push_back(i);
    return selected;
}

class UndoTest : public ViewTest {
protected:
    UndoTest() : m_cwd(m_dir.path()) {}
    void SetUp() override {
        ViewTest::SetUp();
        m_doc.setDialogs(&m_dialogs);
        m_doc.setPathName((m_dir / "undo.tsw").string());
        m_doc.addDefaultFont().m_id = "Second";
        add(KIND_RECTANGLE, {100, 100, 200, 200}, "BOX");
        add(KIND_LINE, {300, 100, 300, 250}, "VLINE");
        add(KIND_TEXT, {400, 100, 600, 150}, "TEXT");
        add(KIND_BITMAP, {100, 400, 199, 499}, "LOGO").m_text = "/logo.bmp";
        m_doc.addObject(KIND_BARCODE, {300, 600, 900, 750}, NEW_BARCODE_DATA, "INVOICE");
        // Written before the view opens, so the tests begin with a saved state to hold isModified
        // and Restore against.
        ASSERT_TRUE(m_doc.writeForm());
        openView();
        m_doc.resetHistory();
    }
    // The form as its file holds it, and the selection.
    std::vector<std::uint8_t> bytes() {
        std::vector<formats::FormRecord*> objects;
        for (int i = 0; i < m_doc.objectCount(); ++i)
            objects.push_back(&m_doc.objectAt(i));
        return formats::EncodeFormFile({m_doc.signature(), m_doc.resolution(), m_doc.pageWidth(),
                                        m_doc.pageHeight(), m_doc.fontListPath()},
                                       objects);
    }
    void select(std::initializer_list<int> indices) {
        m_view->selection().ShowSelectionFrames(false);
        m_view->selection().DeselectAll();
        for (int i : indices)
            m_doc.objectAt(i).m_selected = 1;
        // The first index listed becomes the current object, so the list must not be empty.
        m_view->setCurrentObject(*indices.begin());
        m_view->selection().ShowSelectionFrames(true);
        m_doc.recordChange(); // as the click that selected them does
    }
    // Converts through the view, so drags can be written in form units at whatever zoom and scroll
    // it has.
    QPoint at(int x, int y) { return {m_view->FormToClient(x, Axis::X), m_view->FormToClient(y, Axis::Y)}; }

    testsupport::ScratchDir m_dir;
    // Built from m_dir, so it has to be declared after it; it is then also destroyed first.
    testsupport::CurrentDirectory m_cwd;
    DocumentDialogs m_dialogs;
};

TEST_F(UndoTest, EveryKindOfChangeIsOneStepThatUndoesToTheSameBytes) {
    struct Case {
        const char* name;
        std::initializer_list<int> selection;
        std::function<void()> change;
    };
    // The cases share one document and run in order, each leaving its change redone for the next.
    // Indices refer to what is there by then: cutting object 4 and then 1 and 2 moves the later
    // objects down, so index 2 in the re-map case is no longer the fixture's text.
    const Case cases[] = {
        {"text tool", {0}, [this] { command(ID_TOOL_TEXT); }},
        {"rectangle tool",
         {0},
         [this] {
             command(ID_TOOL_RECTANGLE);
             drag(at(700, 300), at(900, 500));
             // Back to the pick tool, since the next cases drag existing objects; the switch must
             // not add a step.
             command(ID_TOOL_PICK);
         }},
        {"move",
         {0},
         [this] {
             // Presses in the middle of the box, which is body, and releases 100 to the right and
             // 200 down: from (150, 150) to (250, 350).
             const FormRect r = m_doc.objectAt(0).m_rect;
             drag(at((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2), at(r.x1 + 150, r.y1 + 250));
         }},
        {"resize",
         {0},
         [this] {
             // Pressing on the right edge, halfway down, takes the width grip; the same drag from
             // the middle would move the box.
             const FormRect r = m_doc.objectAt(0).m_rect;
             drag(at(r.x2, (r.y1 + r.y2) / 2), at(r.x2 + 60, (r.y1 + r.y2) / 2));
         }},
        {"nudges",
         {0, 1},
         [this] {
             // Two moves and a resize in a row, on an unchanged selection, count as one step.
             key(Qt::Key_Right);
             key(Qt::Key_Right);
             key(Qt::Key_Down, Qt::ShiftModifier);
         }},
        {"apply colour",
         {0, 1},
         [this] {
             m_doc.defaults().m_colors = {gdi::RGB(9, 0, 0), gdi::RGB(9, 0, 0), gdi::RGB(9, 0, 0)};
             command(ID_APPLY_COLOR);
         }},
        {"apply line weight",
         {0, 1},
         [this] {
             m_doc.defaults().setLineWeight(7);
             command(ID_APPLY_LINE_WEIGHT);
         }},
        {"apply font",
         {2},
         [this] {
             m_doc.defaults().m_currentFont = 1;
             command(ID_APPLY_FONT);
         }},
        // The barcode (object 4) before Cut moves it.
        {"barcode tool",
         {0},
         [this] {
             command(ID_TOOL_BARCODE);
             drag(at(700, 900), at(1200, 1050));
         }},
        {"barcode properties",
         {4},
         [this] {
             command(ID_VIEW_PROPERTIES);
             auto* window = dynamic_cast<CPropertiesDlg*>(m_view->properties().window());
             // A failed assertion here leaves the lambda alone; the loop goes on and stops at the
             // check that the bytes changed.
             ASSERT_NE(window, nullptr);
             qobject_cast<QComboBox*>(ui::findControl(window, IDC_PROP_SYMBOLOGY))
                 ->setCurrentIndex(SymbologyChoiceOf(9));
             // Setting the combo box from code changes the control; the window is then told of the
             // choice, as after a user's pick.
             window->ChooseListEntry(IDC_PROP_SYMBOLOGY);
             command(ID_VIEW_PROPERTIES);
         }},
        {"copy a barcode with offsets",
         {4},
         [this] {
             // Queued first, because the modal dialog runs inside the command and is answered
             // there.
             scripted().queueDialog([](ui::ModalDialog& dialog) {
                 dialog.control(IDC_COPY_VERTICAL_OFFSET).setText("0.75");
                 dialog.PressButton(ui::IDOK);
             });
             command(ID_EDIT_COPY);
         }},
        {"align a barcode", {0, 4}, [this] { command(ID_ALIGN_LEFT); }},
        {"cut a barcode", {4}, [this] { command(ID_EDIT_CUT); }},
        {"cut", {1, 2}, [this] { command(ID_EDIT_CUT); }},
        {"copy with offsets",
         {0, 2},
         [this] {
             scripted().queueDialog([](ui::ModalDialog& dialog) {
                 dialog.control(IDC_COPY_HORIZONTAL_OFFSET).setText("0.5");
                 dialog.control(IDC_COPY_VERTICAL_OFFSET).setText("0.25");
                 dialog.PressButton(ui::IDOK);
             });
             command(ID_EDIT_COPY);
         }},
        {"align", {0, 2}, [this] { command(ID_ALIGN_BOTTOM); }},
        {"re-map font",
         {2},
         [this] {
             scripted().queueDialog([](ui::ModalDialog& dialog) {
                 ui::findControl(&dialog, 1065)->setProperty("currentRow", 1);
                 dialog.PressButton(ui::IDOK);
             });
             // Called on the editor directly instead of through the command table, so the step is
             // recorded by hand.
             m_view->editing().OnRemapFont();
             m_doc.recordChange();
         }},
        {"page layout",
         {0},
         [this] {
             scripted().queueDialog([](ui::ModalDialog& dialog) {
                 dialog.control(IDC_PAGE_WIDTH).setText("7");
                 dialog.PressButton(ui::IDOK);
             });
             command(ID_PAGE_LAYOUT);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.selection);
        const std::vector<std::uint8_t> before = bytes();
        const std::vector<int> selectedBefore = SelectedIndices(m_doc);
        const int currentBefore = m_view->currentObject();
        // Taken after the selection was recorded, so the difference below counts the change alone.
        const std::size_t steps = m_doc.history().undoCount();
        EXPECT_FALSE(query(ID_EDIT_REDO).enabled && m_doc.canRedo());

        c.change();
        const std::vector<std::uint8_t> after = bytes();
        ASSERT_NE(after, before);
        EXPECT_EQ(m_doc.history().undoCount(), steps + 1) << "one action, one step";
        EXPECT_TRUE(query(ID_EDIT_UNDO).enabled);

        ASSERT_TRUE(command(ID_EDIT_UNDO));
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(SelectedIndices(m_doc), selectedBefore);
        EXPECT_EQ(m_view->currentObject(), currentBefore);
        EXPECT_TRUE(query(ID_EDIT_REDO).enabled);

        ASSERT_TRUE(command(ID_EDIT_REDO));
        EXPECT_EQ(bytes(), after);
        EXPECT_FALSE(query(ID_EDIT_REDO).enabled);
    }
}

TEST_F(UndoTest, ModifiedFollowsTheHistoryAndRestoreIsAStep) {
    EXPECT_FALSE(query(ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(query(ID_EDIT_RESTORE).enabled);
    const std::vector<std::uint8_t> saved = bytes();
    select({0});
    key(Qt::Key_Left);
    EXPECT_TRUE(m_doc.isModified());
    // One undo takes back the nudge and reaches the form as saved; the selection made before it
    // does not count as a modification.
    command(ID_EDIT_UNDO);
    EXPECT_FALSE(m_doc.isModified()) << "back at the saved form";
    command(ID_EDIT_REDO);
    EXPECT_TRUE(m_doc.isModified());

    command(ID_EDIT_RESTORE);
    EXPECT_EQ(bytes(), saved);
    EXPECT_FALSE(m_doc.isModified());
    ASSERT_TRUE(command(ID_EDIT_UNDO)) << "Restore is undoable";
    EXPECT_NE(bytes(), saved);
    EXPECT_TRUE(m_doc.isModified());

    // Saving moves the saved state: undoing past it marks the form again.
    command(ID_FILE_SAVE);
    EXPECT_FALSE(m_doc.isModified());
    // The state just saved is the nudged one, so going back before the nudge now differs from the
    // file, and redoing it matches again.
    command(ID_EDIT_UNDO);
    EXPECT_TRUE(m_doc.isModified());
    command(ID_EDIT_REDO);
    EXPECT_FALSE(m_doc.isModified());
}

TEST_F(UndoTest, KeepsAtLeastAHundredStepsAndANewFormStartsAfresh) {
    select({0});
    for (int i = 0; i < 150; ++i) {
        key(i % 2 == 0 ? Qt::Key_Left : Qt::Key_Up);
        // Nudges on an unchanged selection would merge into one step. Switching between objects 0
        // and 1 after each key keeps them apart, and the selections themselves must not be
        // counted: 150 keys, 150 undos.
        select({i % 2 == 0 ? 1 : 0}); // another selection ends the run of nudges
    }
    int undone = 0;
    while (command(ID_EDIT_UNDO))
        ++undone;
    EXPECT_GE(undone, 100);
    EXPECT_EQ(undone, 150);

    // The answers are queued before the command, which asks for them while it runs; cancelling the
    // last dialog still leaves a new, empty form.
    scripted().queueMessageBoxAnswer(ui::IDNO);
    scripted().queueFileName((m_dir / "fresh.tsw").string());
    scripted().queueDialog([](ui::ModalDialog& dialog) { dialog.PressButton(ui::IDCANCEL); });
    command(ID_FILE_NEW);
    EXPECT_EQ(m_doc.objectCount(), 0);
    EXPECT_FALSE(query(ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(query(ID_EDIT_REDO).enabled);
}

} // namespace

namespace {

// Cut in one designer, Paste in another: the objects arrive selected, with
// their bitmap paths, and a font the second form lacks becomes its default
// (for a barcode's text too).
TEST_F(UndoTest, CutObjectsPasteIntoAnotherDocument) {
    m_doc.objectAt(2).m_weight = 1; // the second font
    m_doc.objectAt(4).m_weight = 1;
    select({2, 3, 4});
    const std::vector<std::uint8_t> before = bytes();
    ASSERT_TRUE(command(ID_EDIT_CUT));
    EXPECT_EQ(m_doc.objectCount(), 2);
    // The clipboard also gets plain text, holding the text object's content and nothing from the
    // bitmap or the barcode.
    EXPECT_EQ(scripted().clipboardTexts().back(), "Text");

    CDesignDoc other;
    other.addDefaultFont();
    other.addObject(KIND_LINE, {0, 0, 500, 0}, "", IDG_HORZLINE).m_selected = 1;
    // Declared before the view, which is given its address, so it outlives the view.
    viewtest::RecordingFrame otherFrame;
    CDesignView otherView(other);
    otherView.setFrame(&otherFrame);
    otherView.resize(400, 300);
    otherView.show();
    otherView.OnInitialUpdate();
    other.resetHistory();
    CommandContext context{other, &otherView};
    ASSERT_TRUE(RunCommand(context, ID_EDIT_PASTE));
    ASSERT_EQ(other.objectCount(), 4);
    EXPECT_EQ(SelectedIndices(other), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(otherView.currentObject(), 1);
    EXPECT_EQ(other.objectAt(1).m_text, "Text");
    EXPECT_EQ(other.objectAt(1).m_weight, 0) << "the font the form lacks";
    EXPECT_EQ(other.objectAt(2).m_text, "/logo.bmp");
    EXPECT_EQ(other.objectAt(2).m_rect, (FormRect{100, 400, 199, 499}));
    EXPECT_EQ(other.objectAt(3).m_text, NEW_BARCODE_DATA);
    EXPECT_EQ(other.objectAt(3).m_weight, 0);
    // The barcode's text counts too, so the text and the barcode make 2; the bitmap has no font to
    // replace.
    EXPECT_EQ(otherFrame.panes[0], "3 objects pasted; 2 texts have the default font");
    EXPECT_TRUE(other.isModified());
    ASSERT_TRUE(RunCommand(context, ID_EDIT_UNDO));
    EXPECT_EQ(other.objectCount(), 1);

    // Pasting back where they came from gives the objects exactly as they were.
    ASSERT_TRUE(command(ID_EDIT_PASTE));
    // This form has the second font, so index 1 survives the trip, unlike in the other document.
    EXPECT_EQ(m_doc.objectAt(2).m_weight, 1);
    EXPECT_EQ(m_doc.objectAt(4).m_weight, 1);
    // The first undo removes the pasted objects, the second puts back the ones that were cut.
    command(ID_EDIT_UNDO);
    command(ID_EDIT_UNDO);
    EXPECT_EQ(bytes(), before);
}

} // namespace
