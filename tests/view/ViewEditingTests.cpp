// Tools, selection and editing through the view's mouse, keyboard and
// commands.
#include "ViewFixture.h"
#include "designer/view/ViewCodes.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QScrollBar>
#include <fstream>

namespace {

using viewtest::ViewTest;

// Makes the listed objects selected, the first of them current.
void Select(CDesignView& view, CDesignDoc& doc, std::initializer_list<int> indices) {
    // Selection frames stay hidden while the flags and the current object change, and are shown
    // again once both agree. The flags are written straight into the document, so nothing else
    // would bring the frames up to date.
    view.selection().ShowSelectionFrames(false);
    view.selection().DeselectAll();
    for (int i : indices)
        doc.objectAt(i).m_selected = 1;
    // The list must not be empty, because its first element is dereferenced. The order counts here
    // alone: {1, 3} and {3, 1} select the same objects but differ in which is current.
    view.setCurrentObject(*indices.begin());
    view.selection().ShowSelectionFrames(true);
}

// The result is in ascending index order, whatever order the objects were selected in, so the
// expected vectors in the tests must be sorted too.
std::vector<int> SelectedIndices(const CDesignDoc& doc) {
    std::vector<int> selected;
    for (int i = 0; i < doc.objectCount(); ++i)
        if (doc.objectAt(i).m_selected)
            selected.push_back(i);
    return selected;
}

// The document is not emptied between cases, so each new object lands at the end, behind those of
// the earlier cases. Checking that the selection holds just that index also proves that the
// previous object was deselected.
TEST_F(ViewTest, DragToolsBuildObjectsFromTheBandAndReturnToPick) {
    struct Case {
        int command;
        QPoint from, to;
        FormRect rect;
        bool reversed;
        const char* id;
    } cases[] = {
        // The release's y is ignored and the x values are normalised.
        {ID_TOOL_HORZLINE, {100, 50}, {40, 90}, {40, 50, 100, 50}, false, IDG_HORZLINE},
        {ID_TOOL_VERTLINE, {100, 50}, {40, 90}, {100, 50, 100, 90}, false, IDG_VERTLINE},
        {ID_TOOL_DIAGLINE, {300, 300}, {200, 250}, {200, 250, 300, 300}, false, IDG_DIAGLINE},
        {ID_TOOL_DIAGLINE, {300, 250}, {200, 300}, {200, 250, 300, 300}, true, IDG_DIAGLINE},
        {ID_TOOL_RECTANGLE, {10, 20}, {110, 70}, {10, 20, 110, 70}, false, IDG_RECTANGLE},
    };
    CDesignView& view = openView();
    for (const Case& c : cases) {
        // The tool has to be chosen again for each case, since finishing a drag puts the view back
        // on the pick tool.
        ASSERT_TRUE(command(c.command));
        EXPECT_TRUE(query(c.command).checked);
        drag(c.from, c.to);
        const int index = m_doc.objectCount() - 1;
        const CFormObject& made = m_doc.objectAt(index);
        EXPECT_EQ(made.m_rect, c.rect) << c.id;
        // Both diagonal cases give the same rectangle, 200, 250 to 300, 300, so this flag is what
        // tells a falling line from a rising one. Dragging from (300, 250) to (200, 300) goes left
        // while going down, hence reversed.
        EXPECT_EQ(made.isReversedDiagonal(), c.reversed) << c.id;
        EXPECT_EQ(made.m_id, c.id);
        EXPECT_EQ(view.tools().tool(), TOOL_PICK);
        EXPECT_TRUE(query(ID_TOOL_PICK).checked);
        EXPECT_EQ(view.currentObject(), index);
        EXPECT_EQ(SelectedIndices(m_doc), (std::vector<int>{index}));
    }
    EXPECT_TRUE(m_doc.isModified());
}

// One zoom step out gives a scale of 0.5, and mouse pixels are divided by it: x 100 and 200 become
// 200 and 400, and y 50 becomes 100.
TEST_F(ViewTest, ADragAtHalfZoomCoversTwiceTheFormUnits) {
    openView();
    command(ID_VIEW_ZOOM_OUT);
    command(ID_TOOL_HORZLINE);
    drag({100, 50}, {200, 50});
    EXPECT_EQ(m_doc.objectAt(0).m_rect, (FormRect{200, 100, 400, 100}));
}

TEST_F(ViewTest, TextToolPlacesABoxInsideTheVisibleCorner) {
    CDesignView& view = openView();
    command(ID_TOOL_TEXT);
    ASSERT_EQ(m_doc.objectCount(), 1);
    const CFormObject& text = m_doc.objectAt(0);
    // The corner is 8 pixels in from the view's edge and the box measures 300 by 50 form units, so
    // at full scale it ends at 308, 58.
    EXPECT_EQ(text.m_rect, (FormRect{8, 8, 308, 58}));
    EXPECT_EQ(text.m_text, "Text");
    EXPECT_EQ(text.m_id, IDG_TEXT);
    EXPECT_EQ(view.tools().tool(), TOOL_PICK);
    EXPECT_EQ(view.currentObject(), 0);

    command(ID_VIEW_ZOOM_OUT);
    command(ID_TOOL_TEXT);
    // The inset is in pixels but the size is in form units. At 0.5 the 8 pixels become 16 units
    // while the box stays 300 by 50, ending at 316, 66.
    EXPECT_EQ(m_doc.objectAt(1).m_rect, (FormRect{16, 16, 316, 66}));
}

TEST_F(ViewTest, BitmapToolCancelsRefusesAndPlaces) {
    testsupport::ScratchDir dir;
    const std::string good = (dir / "logo.bmp").string();
    // The object takes its size from the image: 300 by 40 pixels placed at 8, 8 gives 308, 48
    // below.
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(QString::fromStdString(good), "BMP"));
    // The stream writing this file is a temporary, closed at the end of its statement, so the text
    // is on disk before the tool reads it.
    const std::string bad = (dir / "bad.bmp").string();
    { std::ofstream(bad) << "not a bitmap"; }

    CDesignView& view = openView();
    // A queued nullopt plays the part of a cancelled file dialog. Answers must be queued before
    // the command, which asks for the file name while it runs.
    scripted().queueFileName(std::nullopt);
    command(ID_TOOL_BITMAP);
    EXPECT_EQ(m_doc.objectCount(), 0);
    EXPECT_EQ(scripted().fileRequests().back().title, "Open Bitmap File");
    EXPECT_EQ(scripted().fileRequests().back().filter, "Bitmap Files (*.bmp)|*.BMP|All Files (*.*)|*.*");

    scripted().queueFileName(bad);
    command(ID_TOOL_BITMAP);
    // A refused file leaves no half-made object behind; the count is still zero before the good
    // file is tried.
    EXPECT_EQ(m_doc.objectCount(), 0);
    EXPECT_EQ(messages().back(), "Bitmap file not valid!");

    scripted().queueFileName(good);
    command(ID_TOOL_BITMAP);
    ASSERT_EQ(m_doc.objectCount(), 1);
    const CFormObject& bitmap = m_doc.objectAt(0);
    EXPECT_EQ(bitmap.m_rect, (FormRect{8, 8, 308, 48}));
    EXPECT_EQ(bitmap.m_text, good);
    EXPECT_EQ(bitmap.m_id, IDG_BITMAP);
    EXPECT_EQ(view.tools().tool(), TOOL_PICK);
    EXPECT_FALSE(query(ID_TOOL_BITMAP).checked);
    EXPECT_EQ(view.currentObject(), 0);
}

TEST_F(ViewTest, NewObjectsArePlacedInsideTheScrolledCorner) {
    CDesignView& view = openView();
    view.horizontalScrollBar()->setValue(300);
    view.verticalScrollBar()->setValue(120);
    // A scroll bar clamps values to its range, so a form too small to scroll this far would spoil
    // the expected numbers below. Stop here if that happens.
    ASSERT_EQ(view.scrollPosition(Axis::X), 300);
    command(ID_TOOL_TEXT);
    // The inset of 8 is added to the scroll position: 300 + 8 = 308 and 120 + 8 = 128. Taking the
    // scroll off again puts the box at 8, 8 in the client area.
    EXPECT_EQ(m_doc.objectAt(0).m_rect, (FormRect{308, 128, 608, 178}));
    EXPECT_EQ(view.clientRectOf(0), (gdi::Rect{8, 8, 308, 58}));
}

// The Properties window as the view sees it.
class FakePropertiesWindow : public PropertiesWindowInterface {
public:
    QWidget* widget() override { return nullptr; }
    // Just the index is recorded, one entry per call, so tests can check how often the window was
    // refilled as well as with what.
    void showObject(const CFormObject&, int index, int) override { shown.push_back(index); }
    void empty() override { ++emptied; }
    void refillIdList(const std::vector<std::string>& list) override { ids = list; }
    // Each call overwrites the last, so a test sees the latest rectangle and must read it before
    // anything else changes it.
    void showLiveRect(const FormRect& rect, std::int16_t, int) override { live = rect; }
    void takeFocus() override { ++focused; }
    // Returned by reference: what a test writes into m_values is what the view reads when it
    // handles PN_APPLY.
    const PropertiesValues& values() const override { return m_values; }

    std::vector<int> shown;
    int emptied = 0;
    int focused = 0;
    std::vector<std::string> ids;
    FormRect live;
    PropertiesValues m_values;
};

// Sets up BOX at index 0 and TEXT at index 1, with a factory that supplies the fake window. The
// factory has to be in place before a test opens the window.
class PropertiesLinkTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        add(KIND_RECTANGLE, {100, 100, 200, 200}, "BOX");
        add(KIND_TEXT, {400, 100, 600, 150}, "TEXT");
        openView().properties().setFactory([this](PropertiesHost&, QWidget*) {
            auto window = std::make_unique<FakePropertiesWindow>();
            // A borrowed pointer: ownership leaves with the returned unique_ptr, so m_window is
            // null until the window is first opened and must not be used after its owner destroys
            // it.
            m_window = window.get();
            return window;
        });
    }
    FakePropertiesWindow* m_window = nullptr;
};

TEST_F(PropertiesLinkTest, OpeningShowsTheCurrentObjectAndEnterTogglesTheWindow) {
    key(Qt::Key_Return);
    ASSERT_TRUE(m_view->properties().isOpen());
    EXPECT_TRUE(query(ID_VIEW_PROPERTIES).checked);
    EXPECT_EQ(m_frame.propertiesCaption, "Hide Prop.");
    EXPECT_EQ(m_window->ids, (std::vector<std::string>{"BOX", "TEXT"}));
    // Exactly one entry: opening fills the window once, with no second refill for the same object.
    EXPECT_EQ(m_window->shown, (std::vector<int>{0}));

    key(Qt::Key_Return);
    EXPECT_EQ(m_window->focused, 1) << "a second Enter moves the focus into the window";
    // With the window open, a plain Enter does not close it; that takes Ctrl+Enter.
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(m_view->properties().isOpen());
    EXPECT_EQ(m_frame.propertiesCaption, "Properties");
}

TEST_F(PropertiesLinkTest, AReleaseWhosePressWentElsewhereDoesNothing) {
    // Enter pressed in a file dialog comes to the view only as a release once
    // the dialog has closed; it must not open the Properties window.
    QTest::keyRelease(m_view.get(), Qt::Key_Return);
    EXPECT_FALSE(m_view->properties().isOpen());
    // A full press and release still opens the window, so the stray release has not left a state
    // that swallows the next key.
    key(Qt::Key_Return);
    EXPECT_TRUE(m_view->properties().isOpen());
}

TEST_F(PropertiesLinkTest, SelectingFromTheWindowResetsAFilterThatExcludesTheObject) {
    // This filter lets BOX through and excludes TEXT, the object selected from the window below.
    command(ID_FILTER_RECTANGLES);
    command(ID_VIEW_PROPERTIES);
    m_view->properties().OnPropNotify(PN_SELECT, 1);
    EXPECT_EQ(m_view->currentObject(), 1);
    EXPECT_EQ(m_view->selection().filter(), FILTER_ALL);
    EXPECT_EQ(m_frame.panes[PANE_FILTER], "All Objects");
    EXPECT_EQ(m_window->shown.back(), 1);
    EXPECT_EQ(SelectedIndices(m_doc), (std::vector<int>{1}));
}

// Open and Restore clear the current object while the form is replaced; the
// view then makes the first object current and the window must show it.
TEST_F(PropertiesLinkTest, AReplacedFormShowsItsFirstObjectInTheWindow) {
    m_view->setCurrentObject(1);
    command(ID_VIEW_PROPERTIES);
    m_view->setCurrentObject(-1);
    // Forgets the refills caused by opening the window and by the changes of current object, so
    // that the check below counts those of the update alone.
    m_window->shown.clear();
    m_view->onDocumentUpdate(HINT_FORM_REPLACED);
    EXPECT_EQ(m_view->currentObject(), 0);
    EXPECT_EQ(m_window->shown, std::vector<int>{0});
}

TEST_F(PropertiesLinkTest, ApplyStoresTheWindowsValuesAndDragsShowLiveValues) {
    command(ID_VIEW_PROPERTIES);
    // Start from the object's own values, so that applying changes just the two fields edited
    // next. At 300 units to one, an x position of 1.0 is stored as 300.
    FillPropertiesValues(m_window->m_values, m_doc.objectAt(0), 0, 300);
    m_window->m_values.m_xPos = 1.0f;
    m_window->m_values.m_id = "RENAMED";
    m_view->properties().OnPropNotify(PN_APPLY, 0);
    EXPECT_EQ(m_doc.objectAt(0).m_rect.x1, 300);
    EXPECT_EQ(m_doc.objectAt(0).m_id, "RENAMED");
    EXPECT_EQ(m_window->ids.front(), "RENAMED");
    EXPECT_TRUE(m_doc.isModified());

    const FormRect applied = m_doc.objectAt(0).m_rect;
    // The drag is split into press, move and release so that the live rectangle can be read while
    // the button is still down. The press at x 350 hits the box at its applied place, which starts
    // at 300.
    press({350, 150});
    moveTo({370, 160});
    // The sums are promoted to int, and a braced initializer does not allow narrowing them back
    // without the casts.
    const FormRect expected{
        static_cast<std::int16_t>(applied.x1 + 20), static_cast<std::int16_t>(applied.y1 + 10),
        static_cast<std::int16_t>(applied.x2 + 20), static_cast<std::int16_t>(applied.y2 + 10)};
    EXPECT_EQ(m_window->live, expected);
    release({370, 160});
    EXPECT_EQ(m_window->shown.back(), 0) << "refilled after the drop";
}

// The real window, sized by the fields of the object it opens on: a window
// placed by its empty size grew to the right, past the view and the screen.
TEST_F(ViewTest, PropertiesOpenWithTheirTopRightCornerOnTheViews) {
    for (const std::int16_t kind : {KIND_RECTANGLE, KIND_TEXT}) {
        SCOPED_TRACE(kind);
        // One object per pass, so index 0 is the kind under test and the window is sized for its
        // fields.
        m_doc.deleteAllObjects();
        add(kind, {100, 100, 400, 200}, "OBJECT");
        openView(700, 500).move(20, 30);
        m_view->setCurrentObject(0);
        m_view->properties().Open();
        ASSERT_TRUE(m_view->properties().isOpen());
        const QWidget* window = m_view->properties().window()->widget();
        // An x equal to the width is one past the last pixel, so subtracting the frame's width
        // makes the right edges meet: a frame 250 wide on a 700 wide viewport starts at 450.
        const QPoint corner = viewport()->mapToGlobal(QPoint(viewport()->width(), 0));
        // Placed by the size it has, frame included, with the object's
        // fields, not the smaller empty one.
        EXPECT_EQ(window->pos(), corner - QPoint(window->frameGeometry().width(), 0));
        EXPECT_EQ(window->size(), window->minimumSizeHint());
        // Closed so that the next kind opens a window anew instead of finding this one open.
        m_view->properties().Close();
    }
}

// The tests refer to these objects by index: 0 BOX, 1 VLINE, 2 TEXT, 3 HLINE. VLINE has no width
// and HLINE no height, which matters wherever a drag or a key resizes.
class SelectionTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        add(KIND_RECTANGLE, {100, 100, 200, 200}, "BOX");
        add(KIND_LINE, {300, 100, 300, 250}, "VLINE");
        add(KIND_TEXT, {400, 100, 600, 150}, "TEXT");
        add(KIND_LINE, {100, 400, 300, 400}, "HLINE");
        openView();
    }
};

TEST_F(SelectionTest, BandSelectsInsideObjectsAndCtrlKeepsTheEarlierSelection) {
    drag({650, 300}, {250, 50}); // from bottom-right to top-left
    // The band covers x 250 to 650 and y 50 to 300. VLINE and TEXT lie wholly inside; BOX starts
    // left of it at 100 and HLINE lies below it at 400.
    EXPECT_EQ(SelectedIndices(m_doc), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_view->currentObject(), 1);

    drag({90, 390}, {310, 410}, Qt::ControlModifier);
    EXPECT_EQ(SelectedIndices(m_doc), (std::vector<int>{1, 2, 3}));
    // The current object moves to the newly banded one, although objects with lower indices remain
    // selected.
    EXPECT_EQ(m_view->currentObject(), 3);

    // A click on an object makes it the only selected one; on empty space
    // the current object stays, alone.
    drag({150, 150}, {150, 150});
    EXPECT_EQ(SelectedIndices(m_doc), (std::vector<int>{0}));
    drag({700, 500}, {700, 500});
    EXPECT_EQ(SelectedIndices(m_doc), (std::vector<int>{0}));
    EXPECT_EQ(m_view->currentObject(), 0);
}

TEST_F(SelectionTest, TextFilterRestrictsTheBandAndReportsWhenNothingPasses) {
    command(ID_FILTER_TEXT);
    EXPECT_EQ(m_view->currentObject(), 2);
    EXPECT_EQ(m_frame.panes[PANE_FILTER], "Text Objects");
    EXPECT_TRUE(query(ID_FILTER_TEXT).checked);
    // This band encloses all four objects, so the filter alone decides what gets selected.
    drag({50, 50}, {700, 500});
    EXPECT_EQ(SelectedIndices(m_doc), (std::vector<int>{2}));

    command(ID_FILTER_BITMAPS);
    // With nothing passing the filter there is no current object, which is written as -1.
    EXPECT_EQ(m_view->currentObject(), -1);
    EXPECT_EQ(messages().back(), "No objects found for this filter!");
    EXPECT_TRUE(SelectedIndices(m_doc).empty());
    EXPECT_EQ(m_frame.panes[PANE_FILTER], "Bitmaps");
}

TEST_F(SelectionTest, DraggingTheBodyMovesEverySelectedObject) {
    Select(*m_view, m_doc, {0, 1});
    // Dragged by 20, -10 from inside BOX, the current object. The same offset is added to both
    // corners of each selected object, so sizes do not change.
    drag({150, 150}, {170, 140});
    EXPECT_EQ(m_doc.objectAt(0).m_rect, (FormRect{120, 90, 220, 190}));
    EXPECT_EQ(m_doc.objectAt(1).m_rect, (FormRect{320, 90, 320, 240}));
    EXPECT_TRUE(m_doc.isModified());
    EXPECT_EQ(m_view->currentObject(), 0);
}

TEST_F(SelectionTest, AClickOnTheCurrentObjectKeepsItsFormUnitsAtAnyZoom) {
    m_doc.objectAt(0).m_rect = {101, 103, 203, 205}; // not whole pixels at 0.25
    command(ID_VIEW_ZOOM_OUT);
    command(ID_VIEW_ZOOM_OUT);
    Select(*m_view, m_doc, {0});
    // At 0.25 the left edge 101 falls at pixel 25.25. Going through whole pixels and back would
    // give 25 * 4 = 100, so a click without movement must not rewrite the rectangle.
    drag({38, 38}, {38, 38});
    EXPECT_EQ(m_doc.objectAt(0).m_rect, (FormRect{101, 103, 203, 205}));
    EXPECT_TRUE(m_doc.isModified());
}

TEST_F(SelectionTest, WideningARectangleMovesASelectedVerticalLineAlong) {
    Select(*m_view, m_doc, {0, 1});
    // Hovering 3 pixels right of the edge at 200 is enough to choose the width drag, before a
    // button is pressed.
    moveTo({203, 150});
    EXPECT_EQ(m_view->selection().dragMode(), DRAG_WIDTH);
    drag({203, 150}, {253, 150});
    EXPECT_EQ(m_doc.objectAt(0).m_rect, (FormRect{100, 100, 250, 200}));
    // The line has no width to grow, so the 50 units that widen BOX to 250 shift it from 300 to
    // 350 instead.
    EXPECT_EQ(m_doc.objectAt(1).m_rect, (FormRect{350, 100, 350, 250}));
}

TEST_F(SelectionTest, AHorizontalLineStretchesOnlyToTheClientEdge) {
    Select(*m_view, m_doc, {3});
    drag({302, 400}, {1200, 400});
    // The drag of 898 would carry the end from 300 to 1198, but it stops at 799.
    EXPECT_EQ(m_doc.objectAt(3).m_rect, (FormRect{100, 400, 799, 400}));
    Select(*m_view, m_doc, {0});
    drag({203, 150}, {1203, 150});
    EXPECT_EQ(m_doc.objectAt(0).m_rect.x2, 1200) << "a rectangle's edge is not limited";
}

TEST_F(SelectionTest, ArrowKeysNudgeByWholePixelsOfTheZoom) {
    Select(*m_view, m_doc, {0, 1});
    key(Qt::Key_Right);
    EXPECT_EQ(m_doc.objectAt(0).m_rect, (FormRect{101, 100, 201, 200}));
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(m_doc.objectAt(0).m_rect, (FormRect{101, 100, 202, 200})) << "wider";
    EXPECT_EQ(m_doc.objectAt(1).m_rect, (FormRect{302, 100, 302, 250})) << "a vertical line moves";

    command(ID_VIEW_ZOOM_IN); // 2.0: a pixel is less than a form unit, a key moves one
    key(Qt::Key_Down);
    EXPECT_EQ(m_doc.objectAt(0).m_rect, (FormRect{101, 101, 202, 201}));

    // Back to 1.0 first: one step out from 2.0 would not reach 0.5.
    command(ID_VIEW_FULL_SCALE);
    command(ID_VIEW_ZOOM_OUT); // 0.5: two form units
    key(Qt::Key_Down);
    EXPECT_EQ(m_doc.objectAt(0).m_rect, (FormRect{101, 103, 202, 203}));

    // A held key repeats.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, {}, true);
    QApplication::sendEvent(m_view.get(), &repeated);
    QApplication::sendEvent(m_view.get(), &repeated);
    EXPECT_EQ(m_doc.objectAt(0).m_rect.x1, 105);
}

// With one object selected, Tab walks the objects that pass the filter and the selection follows.
// With several selected it walks among those alone and leaves the selection as it is.
TEST_F(SelectionTest, TabCyclesThroughTheFilterOrThroughTheSelection) {
    Select(*m_view, m_doc, {0});
    key(Qt::Key_Tab);
    EXPECT_EQ(m_view->currentObject(), 1);
    EXPECT_EQ(SelectedIndices(m_doc), (std::vector<int>{1}));
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(m_view->currentObject(), 0);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(m_view->currentObject(), 3) << "wraps to the last";

    Select(*m_view, m_doc, {1, 3});
    key(Qt::Key_Tab);
    EXPECT_EQ(m_view->currentObject(), 3);
    key(Qt::Key_Tab);
    EXPECT_EQ(m_view->currentObject(), 1);
    EXPECT_EQ(SelectedIndices(m_doc), (std::vector<int>{1, 3}));
}

TEST_F(SelectionTest, CutDeletesTheSelectionAndSelectsTheFirstObject) {
    Select(*m_view, m_doc, {1, 2});
    command(ID_EDIT_CUT);
    ASSERT_EQ(m_doc.objectCount(), 2);
    EXPECT_EQ(m_doc.objectAt(0).m_id, "BOX");
    // HLINE moves from index 3 to 1 once the two objects before it are gone.
    EXPECT_EQ(m_doc.objectAt(1).m_id, "HLINE");
    EXPECT_EQ(m_view->currentObject(), 0);
    EXPECT_EQ(SelectedIndices(m_doc), (std::vector<int>{0}));
    EXPECT_TRUE(m_doc.isModified());
}

TEST_F(SelectionTest, CopyAppendsOffsetCopiesOnlyForANonZeroOffset) {
    Select(*m_view, m_doc, {0, 2});
    const auto typeOffsets = [this](const char* horizontal, const char* vertical) {
        // The handler runs later, inside the copy command, so it captures by value. It copies the
        // pointers, not the text, which is fine for the string literals passed here.
        scripted().queueDialog([=](ui::ModalDialog& dialog) {
            dialog.control(1079).setText(horizontal);
            dialog.control(1078).setText(vertical);
            dialog.PressButton(ui::IDOK);
        });
    };
    // Half a unit of offset is 150 form units in the last case, so 0.001 comes to 0.3 and rounds
    // to none: accepted as a number, yet nothing is copied.
    typeOffsets("0.001", "0");
    command(ID_EDIT_COPY);
    EXPECT_EQ(m_doc.objectCount(), 4);
    EXPECT_EQ(m_view->currentObject(), 0) << "restored as after Cancel";

    typeOffsets("25", "0");
    command(ID_EDIT_COPY);
    EXPECT_EQ(messages().back(), "Please enter a number between -20 and 20.");
    EXPECT_EQ(m_doc.objectCount(), 4);

    typeOffsets("0.5", "0");
    command(ID_EDIT_COPY);
    EXPECT_EQ(scripted().dialogCaptions().back(), "Copy Offsets");
    ASSERT_EQ(m_doc.objectCount(), 6);
    // Copies go to the end in the order of their originals, so BOX_C is 4 and TEXT_C is 5. BOX
    // moves by 150, from 100 to 250.
    EXPECT_EQ(m_doc.objectAt(4).m_rect, (FormRect{250, 100, 350, 200}));
    EXPECT_EQ(m_doc.objectAt(4).m_id, "BOX_C");
    EXPECT_EQ(m_doc.objectAt(5).m_id, "TEXT_C");
    EXPECT_EQ(m_doc.objectAt(5).m_selected, 0);
    EXPECT_EQ(m_view->currentObject(), 0) << "the first object that passes the filter";
}

TEST_F(SelectionTest, AlignCommandsMarkTheDocumentOnlyWithSomethingToAlign) {
    Select(*m_view, m_doc, {0});
    command(ID_ALIGN_LEFT);
    EXPECT_FALSE(m_doc.isModified());
    Select(*m_view, m_doc, {0, 2});
    command(ID_ALIGN_BOTTOM);
    EXPECT_TRUE(m_doc.isModified());
    // The current object, BOX, is the reference and stays put: TEXT keeps its height of 50 and
    // moves down until its bottom is at 200.
    EXPECT_EQ(m_doc.objectAt(2).m_rect, (FormRect{400, 150, 600, 200}));
    command(ID_ALIGN_CENTER);
    // Both are centred on x 1275, not on each other: 1275 - 50 for BOX, 100 wide, and 1275 - 100
    // for TEXT, 200 wide.
    EXPECT_EQ(m_doc.objectAt(0).m_rect.x1, 1225);
    EXPECT_EQ(m_doc.objectAt(2).m_rect.x1, 1175);
}

TEST_F(SelectionTest, RemapFontChangesTextObjectsOnTheChosenFont) {
    CFontEntry second;
    second.m_id = "Body";
    m_doc.fonts().append(second);
    // For a text object m_weight is the index of its font; for a line it is not. Giving the line
    // the same 0 checks that the kind is looked at, not just the number.
    m_doc.objectAt(3).m_weight = 0;
    Select(*m_view, m_doc, {2});
    scripted().queueDialog([](ui::ModalDialog& dialog) {
        auto* to = ui::findControl(&dialog, 1065);
        // A failed ASSERT here returns from the lambda alone; the test body carries on after the
        // command.
        ASSERT_NE(to, nullptr);
        // Set by property name, so the test need not know the control's concrete type. Row 1 is
        // the font appended above.
        to->setProperty("currentRow", 1);
        dialog.PressButton(ui::IDOK);
    });
    m_view->editing().OnRemapFont();
    EXPECT_EQ(m_doc.objectAt(2).m_weight, 1);
    EXPECT_EQ(m_doc.objectAt(3).m_weight, 0) << "a line keeps its weight";
    EXPECT_TRUE(m_doc.isModified()) << "re-mapped objects are unsaved changes";
    EXPECT_EQ(m_view->currentObject(), 2);
}

TEST_F(SelectionTest, UpdateWithANewFormResetsZoomFilterAndSelection) {
    command(ID_VIEW_ZOOM_OUT);
    command(ID_FILTER_TEXT);
    // Only the notification is sent; the four objects stay the same. Whatever is reset below is
    // therefore the view's answer to the hint, including the current object going from TEXT back
    // to index 0.
    m_view->onDocumentUpdate(HINT_FORM_REPLACED);
    EXPECT_FLOAT_EQ(m_view->scale(), 1.0f);
    EXPECT_EQ(m_view->selection().filter(), FILTER_ALL);
    EXPECT_EQ(m_view->currentObject(), 0);
    EXPECT_EQ(SelectedIndices(m_doc), (std::vector<int>{0}));
    EXPECT_EQ(m_frame.panes[PANE_ZOOM], "100%");
}

} // namespace
