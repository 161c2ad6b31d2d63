// The Properties window: which controls each kind shows, when edits reach the
// view, the buttons, the I.D. list and the keyboard.
#include "designer/view/LineWeightDlg.h"
#include "designer/view/RectStylesDlg.h"
#include "designer/view/TextStylesDlg.h"
#include "tests/properties/PropertiesFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <fstream>

namespace {

// Drives the Properties window with typed text, key presses, button clicks and scripted dialogs,
// and checks what comes out. An edit travels from a control to the window, which sends a
// notification code to the view, and the view changes the object in m_doc. Tests therefore compare
// the codes recorded by codes() as well as the object itself. Codes pile up until they are
// cleared, so a test with several steps clears them in between. An answer to a dialog must be
// queued before the button that opens it is pressed, and show(index) must fill the window before
// edits count.
class PropertiesWindowKindTest : public PropertiesWindowTest {};

std::vector<int> EveryPropertiesControl() {
    std::vector<int> ids;
    // The numbered range is walked with both ends included, and the three controls named below are
    // added by hand. A control with an id outside the range has to be added there too, or its
    // visibility goes unchecked.
    for (int id = PROPERTIES_FIRST_CONTROL; id <= PROPERTIES_LAST_CONTROL; ++id)
        ids.push_back(id);
    ids.insert(ids.end(), {IDC_PROP_IMPORT, IDC_PROP_RESIZABLE, IDC_PROP_OPAQUE});
    return ids;
}

TEST_F(PropertiesWindowKindTest, EachKindShowsItsControlsCaptionAndLabel) {
    struct Case {
        std::int16_t kind;
        FormRect rect;
        const char* caption;
        const char* yLabel;
        // Controls expected to be hidden besides the I.D. list, which the loop below expects
        // hidden for every kind.
        std::vector<int> hidden;
        bool stylesEnabled;
    };
    const std::vector<int> textOnly = {IDC_PROP_TEXT_LABEL, IDC_PROP_TEXT, IDC_PROP_FONT, IDC_PROP_IMPORT};
    const std::vector<int> bitmapOnly = {IDC_PROP_FILE_LABEL, IDC_PROP_FILE, IDC_PROP_RESIZABLE,
                                         IDC_PROP_OPAQUE};
    // The first list is taken by value, so adding a control for one row leaves the shared list as
    // it was for the others.
    auto join = [](std::vector<int> a, std::initializer_list<int> b) {
        a.insert(a.end(), b);
        return a;
    };
    std::vector<int> textAndBitmap = textOnly;
    textAndBitmap.insert(textAndBitmap.end(), bitmapOnly.begin(), bitmapOnly.end());
    // A line's shape decides its size fields: with y1 == y2 it has no Height, with x1 == x2 no
    // Width, and a slanted line shows both. The rectangle of height 0 shows that this holds for
    // lines alone, as it keeps both fields.
    const Case cases[] = {
        {KIND_TEXT, {0, 0, 300, 60}, "Text Properties", "Baseline:", bitmapOnly, true},
        {KIND_LINE,
         {0, 90, 600, 90},
         "Line Properties",
         "Y Pos:",
         join(textAndBitmap, {IDC_PROP_HEIGHT}),
         true},
        {KIND_LINE,
         {90, 0, 90, 600},
         "Line Properties",
         "Y Pos:",
         join(textAndBitmap, {IDC_PROP_WIDTH}),
         true},
        {KIND_LINE, {0, 0, 600, 600}, "Line Properties", "Y Pos:", textAndBitmap, true},
        {KIND_RECTANGLE, {0, 0, 10, 0}, "Rectangle Properties", "Y Pos:", textAndBitmap, true},
        {KIND_BITMAP, {0, 0, 99, 99}, "Bitmap Properties", "Y Pos:", textOnly, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::string(" ") + std::to_string(c.rect.x2));
        // Clearing the document puts the new object at index 0, the one shown next.
        m_doc.deleteAllObjects();
        addObject(c.kind, c.rect, "/x.bmp");
        show(0);
        EXPECT_EQ(m_window.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(field(IDC_PROP_YPOS_LABEL).text(), c.yLabel);
        EXPECT_EQ(widget(IDC_PROP_STYLES)->isEnabled(), c.stylesEnabled);
        for (int id : EveryPropertiesControl()) {
            SCOPED_TRACE(id);
            const bool hidden =
                id == IDC_PROP_ID_LIST || std::find(c.hidden.begin(), c.hidden.end(), id) != c.hidden.end();
            // isHidden() tells whether the control itself was hidden. isVisible() would be false
            // throughout, because the window is not on the screen in this test.
            EXPECT_EQ(widget(id)->isHidden(), hidden);
        }
    }
    // Emptying hides everything again.
    m_window.empty();
    EXPECT_EQ(m_window.windowTitle(), "Properties");
    for (int id : EveryPropertiesControl())
        EXPECT_TRUE(widget(id)->isHidden()) << id;
}

TEST_F(PropertiesWindowKindTest, ControlsCarryTheirCaptions) {
    const std::pair<int, const char*> captions[] = {
        {IDC_PROP_ID_LABEL, "ID:"},
        {IDC_PROP_XPOS_LABEL, "X Pos:"},
        {IDC_PROP_WIDTH_LABEL, "Width:"},
        {IDC_PROP_HEIGHT_LABEL, "Height:"},
        {IDC_PROP_REPEATS_LABEL, "Repeats:"},
        {IDC_PROP_XOFFSET_LABEL, "X Offset:"},
        {IDC_PROP_YOFFSET_LABEL, "Y Offset:"},
        {IDC_PROP_TEXT_LABEL, "Text:"},
        {IDC_PROP_FILE_LABEL, "File:"},
        {IDC_PROP_LIST, "List"},
        {IDC_PROP_STYLES, "Styles..."},
        {IDC_PROP_COLOR, "Color..."},
        {IDC_PROP_FONT, "Font..."},
        {IDC_PROP_IMPORT, "Import..."},
        {IDC_PROP_RESIZABLE, "Allow Re-Sizing"},
        {IDC_PROP_OPAQUE, "Opaque Background"},
        {ui::IDOK, "OK"},
        {ui::IDCANCEL, "Cancel"},
    };
    for (auto [id, caption] : captions)
        EXPECT_EQ(field(id).text(), caption) << id;
    // The text has to be a multi-line edit; other tests cast this control to QPlainTextEdit and
    // use the result without checking it.
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(widget(IDC_PROP_TEXT)), nullptr);
    // OK and Cancel exist without being seen. They can still be pressed from code, as a later test
    // does with OK.
    EXPECT_TRUE(widget(ui::IDOK)->isHidden());
    EXPECT_TRUE(widget(ui::IDCANCEL)->isHidden());
}

TEST_F(PropertiesWindowKindTest, ShowsValuesWithThreeDecimals) {
    // The object separates lines with \r\n, while the edit control shows a plain \n. The offset of
    // -45 units is -45 / 300 = -0.150.
    CFormObject& text = addObject(KIND_TEXT, {30, 100, 630, 150}, "Line 1\r\nLine 2", "TOTAL");
    text.m_repeats = 2;
    text.m_repeatOffsetX = -45;
    show(0);
    EXPECT_EQ(field(IDC_PROP_XPOS).text(), "0.100");
    EXPECT_EQ(field(IDC_PROP_YPOS).text(), "0.500");
    EXPECT_EQ(field(IDC_PROP_WIDTH).text(), "2.000");
    EXPECT_EQ(field(IDC_PROP_HEIGHT).text(), "0.167");
    EXPECT_EQ(field(IDC_PROP_REPEATS).text(), "2");
    EXPECT_EQ(field(IDC_PROP_XOFFSET).text(), "-0.150");
    EXPECT_EQ(field(IDC_PROP_YOFFSET).text(), "0.000");
    EXPECT_EQ(field(IDC_PROP_ID).text(), "TOTAL");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(widget(IDC_PROP_TEXT))->toPlainText(), "Line 1\nLine 2");

    // A drag shows what the release would store, without touching the rest.
    m_window.showLiveRect({60, 100, 660, 180}, KIND_TEXT, m_doc.resolution());
    // 60 / 300 = 0.200, the baseline is 180 / 300 = 0.600, and the height of 80 units rounds to
    // 0.267. No code may be sent, since showing a drag is not an edit.
    EXPECT_EQ(field(IDC_PROP_XPOS).text(), "0.200");
    EXPECT_EQ(field(IDC_PROP_YPOS).text(), "0.600");
    EXPECT_EQ(field(IDC_PROP_HEIGHT).text(), "0.267");
    EXPECT_EQ(field(IDC_PROP_ID).text(), "TOTAL");
    EXPECT_TRUE(codes().empty());
}

class PropertiesEditTest : public PropertiesWindowTest {
protected:
    PropertiesEditTest() {
        addObject(KIND_TEXT, {30, 100, 630, 150}, "Total", "TOTAL");
        addObject(KIND_RECTANGLE, {0, 0, 300, 300}, {}, "BOX");
        addObject(KIND_LINE, {0, 600, 900, 600}, {}, "RULE");
        addObject(KIND_BITMAP, {0, 0, 99, 99}, "/logo.bmp", "LOGO");
    }
};

TEST_F(PropertiesEditTest, NumberFieldsApplyOnlyWhenTheirValueChanged) {
    show(0);
    // Both entries equal the values already shown, so leaving the fields sends nothing.
    typeAndLeave(IDC_PROP_XPOS, "0.100");
    typeAndLeave(IDC_PROP_REPEATS, "0");
    EXPECT_TRUE(codes().empty());

    typeAndLeave(IDC_PROP_YPOS, "1.000");
    EXPECT_EQ(codes(), std::vector<int>{PN_APPLY});
    EXPECT_EQ(m_doc.objectAt(0).m_rect, (FormRect{30, 250, 630, 300})) << "moved, the same 50 units high";
    EXPECT_TRUE(m_doc.isModified());

    codes().clear();
    typeAndLeave(IDC_PROP_REPEATS, "3");
    EXPECT_EQ(codes(), std::vector<int>{PN_APPLY});
    EXPECT_EQ(m_doc.objectAt(0).m_repeats, 3);
}

TEST_F(PropertiesEditTest, InvalidNumbersShowTheFrameworkMessageAndApplyNothing) {
    // The rows cover a word, an empty field, a number too large for a float, a fraction where an
    // integer is needed, and 40000, which is beyond the 16-bit maximum of 32767.
    const struct {
        int id;
        const char* typed;
        std::string_view message;
    } cases[] = {
        {IDC_PROP_XPOS, "one", ui::kEnterNumber},       {IDC_PROP_WIDTH, "", ui::kEnterNumber},
        {IDC_PROP_YOFFSET, "1e99", ui::kEnterNumber},   {IDC_PROP_REPEATS, "1.5", ui::kEnterInteger},
        {IDC_PROP_REPEATS, "40000", ui::kEnterInteger},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Showing the rectangle again refills the field the previous row spoiled, and the cleared
        // log lets the check below demand exactly one message.
        show(1);
        services().clearLog();
        typeAndLeave(c.id, c.typed);
        EXPECT_EQ(services().messageTexts(), std::vector<std::string>{std::string(c.message)});
        EXPECT_TRUE(codes().empty());
        EXPECT_EQ(m_doc.objectAt(1).m_rect, (FormRect{0, 0, 300, 300}));
    }
}

TEST_F(PropertiesEditTest, TextAlwaysAppliesAndKeepsItsLineEnds) {
    show(0);
    // The text is the same as before and still applies, unlike a number field, which compares its
    // value first.
    typeAndLeave(IDC_PROP_TEXT, "Total");
    EXPECT_EQ(codes(), std::vector<int>{PN_APPLY});
    // setPlainText leaves the focus alone, so the test reports the leaving itself. The \n of the
    // edit comes back as \r\n in the object.
    qobject_cast<QPlainTextEdit*>(widget(IDC_PROP_TEXT))->setPlainText("Sum\nof all");
    m_window.LeaveField(IDC_PROP_TEXT);
    EXPECT_EQ(m_doc.objectAt(0).m_text, "Sum\r\nof all");
}

// Types text as a keyboard of its script would, a key a character.
void typeCharacters(QWidget* widget, const QString& text) {
    // The character travels as the text of the event, with no key code, so the result does not
    // depend on a keyboard layout. The loop goes by UTF-16 units, so a character outside the basic
    // plane would arrive as two halves.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

TEST_F(PropertiesEditTest, CharactersTheFilesCannotHoldAreRefusedAndTheMessageSaysWhy) {
    show(0);
    auto* text = qobject_cast<QPlainTextEdit*>(widget(IDC_PROP_TEXT));
    text->setPlainText("Total");
    // setPlainText leaves the cursor at the start, and without this move the new characters would
    // land before "Total".
    text->moveCursor(QTextCursor::End);
    typeCharacters(text, QString::fromUtf8(" Łódź 张伟 é"));
    m_window.LeaveField(IDC_PROP_TEXT);
    // The literal is split because \xF3 would otherwise take the following d as another hex digit.
    // The two spaces in a row are the ones that stood around the two refused characters.
    EXPECT_EQ(m_doc.objectAt(0).m_text, "Total \xF3"
                                        "d  \xE9"); // 1252 keeps ó and é, not Ł, ź, 张, 伟
    ASSERT_FALSE(services().messageTexts().empty());
    EXPECT_NE(services().messageTexts().front().find("code page 1252, which has no Ł"), std::string::npos)
        << services().messageTexts().front();

    // The log still holds the messages about the text, so the I.D. is judged by how many are
    // added: three refused letters, three messages.
    const std::size_t before = services().messageTexts().size();
    auto* id = qobject_cast<QLineEdit*>(widget(IDC_PROP_ID));
    id->clear();
    typeCharacters(id, QString::fromUtf8("Имя"));
    EXPECT_EQ(id->text(), "");
    EXPECT_EQ(services().messageTexts().size() - before, 3u); // one a keystroke
}

TEST_F(PropertiesEditTest, IdEditRenamesOnlyOnceFilled) {
    typeAndLeave(IDC_PROP_ID, "EARLY"); // the window shows nothing yet
    EXPECT_TRUE(codes().empty());

    show(1);
    typeAndLeave(IDC_PROP_ID, "FRAME");
    // Leaving the I.D. field sends a rename and no apply, and the entry at the same index of the
    // list changes along with the object.
    EXPECT_EQ(codes(), std::vector<int>{PN_RENAME});
    EXPECT_EQ(m_doc.objectAt(1).m_id, "FRAME");
    auto* list = qobject_cast<QComboBox*>(widget(IDC_PROP_ID_LIST));
    EXPECT_EQ(list->itemText(1), "FRAME");
}

TEST_F(PropertiesEditTest, EnterAppliesEverythingAndReturnsTheFocus) {
    show(1);
    // Both fields are changed without being left, so one Enter has to read them together. A single
    // PN_APPLY carries the new I.D. and the width of 300 x 2.0 = 600 units, and PN_APPLYRETURN
    // follows once that is done.
    field(IDC_PROP_ID).setText("FRAME");
    field(IDC_PROP_WIDTH).setText("2.000");
    QTest::keyClick(widget(IDC_PROP_ID), Qt::Key_Return);
    EXPECT_EQ(codes(), (std::vector<int>{PN_APPLY, PN_APPLYRETURN}));
    EXPECT_EQ(m_doc.objectAt(1).m_id, "FRAME");
    EXPECT_EQ(m_doc.objectAt(1).m_rect.x2, 600);
    EXPECT_EQ(qobject_cast<QComboBox*>(widget(IDC_PROP_ID_LIST))->itemText(1), "FRAME");

    // Escape neither applies nor closes.
    codes().clear();
    // The window must be on the screen first, or the visibility check after Escape would prove
    // nothing.
    m_window.show();
    QTest::keyClick(widget(IDC_PROP_XPOS), Qt::Key_Escape);
    EXPECT_TRUE(m_window.isVisible());
    // Other codes may have arrived from showing the window, so the list is searched for PN_APPLY
    // rather than expected to be empty.
    EXPECT_TRUE(std::find(codes().begin(), codes().end(), PN_APPLY) == codes().end());
}

TEST_F(PropertiesEditTest, EnterInTheTextAppliesAndCtrlEnterStartsALine) {
    show(0);
    auto* text = qobject_cast<QPlainTextEdit*>(widget(IDC_PROP_TEXT));
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(text, "more");
    EXPECT_TRUE(codes().empty());
    // A plain Enter is taken as the command and adds no line, which is why the stored text ends
    // with "more" and no line end.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(codes(), (std::vector<int>{PN_APPLY, PN_APPLYRETURN}));
    EXPECT_EQ(m_doc.objectAt(0).m_text, "Total\r\nmore");
}

TEST_F(PropertiesEditTest, BitmapCheckBoxesApplyWhenClicked) {
    show(3);
    // The click applies at once, without the control being left. The path has to survive it,
    // because applying a bitmap writes its text again from the file field.
    qobject_cast<QCheckBox*>(widget(IDC_PROP_OPAQUE))->click();
    EXPECT_EQ(codes(), std::vector<int>{PN_APPLY});
    EXPECT_EQ(m_doc.objectAt(3).m_style, BITMAP_OPAQUE);
    EXPECT_EQ(m_doc.objectAt(3).m_text, "/logo.bmp");
}

TEST_F(PropertiesEditTest, StylesOpensTheDialogOfTheKindAndAppliesAfterOk) {
    // Text: centred data field, indent 0.5.
    show(0);
    // The queued function plays the user once the button opens the dialog, and its last step
    // closes that dialog.
    services().queueDialog([](ui::ModalDialog& d) {
        ui::WidgetField(ui::findControl(&d, IDC_TEXT_CENTERED)).setChecked(true);
        ui::WidgetField(ui::findControl(&d, IDC_TEXT_DATA_FIELD)).setChecked(true);
        ui::WidgetField(ui::findControl(&d, IDC_TEXT_INDENT)).setText("0.5");
        d.PressButton(ui::IDOK);
    });
    m_window.PressButton(IDC_PROP_STYLES);
    EXPECT_EQ(m_doc.objectAt(0).m_flags, TEXT_DATA_FIELD | JUSTIFY_CENTER);
    // A text's m_style holds the indent in thousandths, so 0.5 becomes 500.
    EXPECT_EQ(m_doc.objectAt(0).m_style, 500);

    // Rectangle: border and fill.
    show(1);
    services().queueDialog([](ui::ModalDialog& d) {
        ui::WidgetField(ui::findControl(&d, IDC_RECT_BORDER_WEIGHT)).setText("25");
        qobject_cast<QComboBox*>(ui::findControl(&d, IDC_RECT_FILL_STYLE))->setCurrentIndex(FILL_SOLID);
        d.PressButton(ui::IDOK);
    });
    m_window.PressButton(IDC_PROP_STYLES);
    EXPECT_EQ(m_doc.objectAt(1).m_style, FILL_SOLID);
    EXPECT_EQ(m_doc.objectAt(1).m_weight, 25);

    // Line: the weight dialog, titled for this window; Cancel applies nothing.
    show(2);
    services().queueDialog([](ui::ModalDialog& d) {
        ui::WidgetField(ui::findControl(&d, IDC_LINE_WEIGHT)).setText("9");
        d.PressButton(ui::IDCANCEL);
    });
    m_window.PressButton(IDC_PROP_STYLES);
    EXPECT_TRUE(codes().empty());
    services().queueDialog([](ui::ModalDialog& d) {
        ui::WidgetField(ui::findControl(&d, IDC_LINE_WEIGHT)).setText("9");
        d.PressButton(ui::IDOK);
    });
    m_window.PressButton(IDC_PROP_STYLES);
    EXPECT_EQ(codes(), std::vector<int>{PN_APPLY});
    EXPECT_EQ(m_doc.objectAt(2).m_weight, 9);
    // The line's dialog is listed twice because the cancelled one was opened too.
    EXPECT_EQ(services().dialogCaptions(),
              (std::vector<std::string>{"Text Styles", "Rectangle Styles", "Adjust Line Weight",
                                        "Adjust Line Weight"}));
}

TEST_F(PropertiesEditTest, ColorTakesTheChosenColour) {
    show(1);
    // An empty answer stands for a cancelled colour dialog, after which nothing may be applied.
    services().queueColor(std::nullopt);
    m_window.PressButton(IDC_PROP_COLOR);
    EXPECT_TRUE(codes().empty());
    services().queueColor(gdi::RGB(10, 20, 30));
    m_window.PressButton(IDC_PROP_COLOR);
    EXPECT_EQ(codes(), std::vector<int>{PN_APPLY});
    EXPECT_EQ(m_doc.objectAt(1).m_color, gdi::RGB(10, 20, 30));
    // The request was made before the new colour was stored, so it carries the old value 0.
    EXPECT_EQ(services().colorRequests().back(), 0u); // preset with the object's colour
}

TEST_F(PropertiesEditTest, ChosenFontSurvivesTheNextEdit) {
    show(0);
    services().queueDialog([](ui::ModalDialog& d) {
        qobject_cast<QListWidget*>(ui::findControl(&d, IDC_FONT_SELECT_LIST))->setCurrentRow(1);
        d.PressButton(ui::IDOK);
    });
    m_window.PressButton(IDC_PROP_FONT);
    EXPECT_EQ(codes(), std::vector<int>{PN_CHOOSEFONT});
    // A text's m_weight is the index of its font, so row 1 of the list gives 1.
    EXPECT_EQ(m_doc.objectAt(0).m_weight, 1);
    // An apply writes the window's whole set of values. If the window still held the font from
    // before the dialog, this move to 300 x 0.5 = 150 would put the old one back.
    typeAndLeave(IDC_PROP_XPOS, "0.5");
    EXPECT_EQ(m_doc.objectAt(0).m_rect.x1, 150);
    EXPECT_EQ(m_doc.objectAt(0).m_weight, 1);
}

TEST_F(PropertiesEditTest, ImportReplacesTheText) {
    show(0);
    const std::string path = (m_dir / "note.txt").string();
    // Binary mode keeps \r\n as written on every platform, and the temporary stream closes at the
    // end of the statement, so the file is complete before the import reads it. The tab and the
    // byte \xA9 are dropped on the way in, while the line end stays.
    std::ofstream(path, std::ios::binary) << "Paid\twith thanks\r\n\xA9 2024";
    services().queueFileName(path);
    m_window.PressButton(IDC_PROP_IMPORT);
    EXPECT_EQ(codes(), std::vector<int>{PN_APPLY});
    EXPECT_EQ(m_doc.objectAt(0).m_text, "Paidwith thanks\r\n 2024");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(widget(IDC_PROP_TEXT))->toPlainText(), "Paidwith thanks\n 2024");

    // Too large: nothing changes and nothing is said.
    codes().clear();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(10001, 'x');
    services().queueFileName(path);
    m_window.PressButton(IDC_PROP_IMPORT);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(m_doc.objectAt(0).m_text, "Paidwith thanks\r\n 2024");
    EXPECT_TRUE(services().messageTexts().empty());
}

TEST_F(PropertiesEditTest, IdListSelectsAnObjectAndHidesAgain) {
    show(0);
    auto* list = qobject_cast<QComboBox*>(widget(IDC_PROP_ID_LIST));
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(3), "LOGO");

    m_window.PressButton(IDC_PROP_LIST);
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(list->currentIndex(), 0);
    // The signal is emitted by hand because setCurrentIndex does not raise activated, which Qt
    // keeps for a choice made by the user.
    emit list->activated(2);
    EXPECT_EQ(codes(), (std::vector<int>{PN_SELECT}));
    EXPECT_EQ(m_view.m_current, 2);
    EXPECT_EQ(m_window.windowTitle(), "Line Properties");
    EXPECT_TRUE(list->isHidden());

    // Picking the shown object again only closes the list.
    codes().clear();
    // Object 2 is current since the pick above, so picking 2 again selects nothing new.
    m_window.PressButton(IDC_PROP_LIST);
    emit list->activated(2);
    EXPECT_TRUE(codes().empty());
    EXPECT_TRUE(list->isHidden());

    // Leaving the open list reads the fields and renames.
    m_window.PressButton(IDC_PROP_LIST);
    field(IDC_PROP_ID).setText("RULE2");
    // The view's current object is still 2, so the changed I.D. goes to the line. The position and
    // size are as filled, and no PN_APPLY joins the rename.
    m_window.IdListLostFocus();
    EXPECT_EQ(codes(), std::vector<int>{PN_RENAME});
    EXPECT_EQ(m_doc.objectAt(2).m_id, "RULE2");
    EXPECT_TRUE(list->isHidden());
}

TEST_F(PropertiesEditTest, WidgetEventsReachTheView) {
    show(1);
    m_window.show();
    m_window.activateWindow();
    // Focus changes reach the widgets only in an active window, so the rest of the test would be
    // meaningless if this failed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));

    // Moving the focus out of a field is leaving it.
    widget(IDC_PROP_XPOS)->setFocus();
    qobject_cast<QLineEdit*>(widget(IDC_PROP_XPOS))->setText("0.5");
    // No LeaveField call here: the real loss of focus has to trigger the apply, and 300 x 0.5
    // gives 150.
    widget(IDC_PROP_YPOS)->setFocus();
    EXPECT_EQ(m_doc.objectAt(1).m_rect.x1, 150);

    codes().clear();
    QTest::mouseMove(widget(IDC_PROP_REPEATS));
    m_window.move(m_window.pos() + QPoint(5, 5));
    // How many events the platform delivers, and in what order, is not fixed, so the codes are
    // searched for instead of compared as a list.
    EXPECT_TRUE(std::find(codes().begin(), codes().end(), PN_RESETHOVER) != codes().end());
    EXPECT_TRUE(std::find(codes().begin(), codes().end(), PN_REPAINT) != codes().end());
}

TEST_F(PropertiesEditTest, EditsWithoutACurrentObjectChangeNothing) {
    show(1);
    // The view has no current object and the window is emptied as well, so neither the typed 3.0
    // (900 units) nor the hidden OK button has an object to change.
    m_view.m_current = -1;
    m_window.empty();
    typeAndLeave(IDC_PROP_XPOS, "3.0");
    m_window.PressButton(ui::IDOK);
    EXPECT_EQ(m_doc.objectAt(1).m_rect, (FormRect{0, 0, 300, 300}));
    EXPECT_FALSE(m_doc.isModified());
}

} // namespace

namespace {

class PropertiesCorrectionTest : public PropertiesWindowTest {
protected:
    PropertiesCorrectionTest() { addObject(KIND_TEXT, {30, 100, 630, 150}, "Total", "TOTAL"); }
};

TEST_F(PropertiesCorrectionTest, TheValueTypedAfterTheMessageIsApplied) {
    // The refused entry must not be remembered as the field's value, or the correction after it
    // would not be applied. 3 becomes 300 x 3 = 900 units for the position and the width, and
    // stays 3 for the repeats.
    for (const int id : {IDC_PROP_XPOS, IDC_PROP_WIDTH, IDC_PROP_REPEATS}) {
        SCOPED_TRACE(id);
        show(0);
        services().clearLog();
        codes().clear();
        typeAndLeave(id, "one");
        ASSERT_EQ(services().messageTexts().size(), 1u);
        typeAndLeave(id, "3");
        EXPECT_EQ(codes(), std::vector<int>{PN_APPLY});
        // The object keeps its changes from one pass to the next. By the turn of the width x1 is
        // already 900, so the difference is checked and not x2.
        const CFormObject& object = m_doc.objectAt(0);
        if (id == IDC_PROP_XPOS)
            EXPECT_EQ(object.m_rect.x1, 900);
        else if (id == IDC_PROP_WIDTH)
            EXPECT_EQ(object.m_rect.x2 - object.m_rect.x1, 900);
        else
            EXPECT_EQ(object.m_repeats, 3);
    }
}

// The user left a bad value by clicking into another window of the program:
// after the message the keyboard is back in the field, in its own window,
// whichever window the window manager activated meanwhile.
TEST_F(PropertiesCorrectionTest, TheFieldHasTheKeyboardAgainAfterTheMessage) {
    QWidget other;
    other.show();
    show(0);
    m_window.show();
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    QWidget* width = widget(IDC_PROP_WIDTH);
    width->setFocus();
    qobject_cast<QLineEdit*>(width)->setText("one");
    // Activating the other window takes the focus from the field, which is what makes the window
    // read "one".
    other.activateWindow();
    // The loss of focus arrives through the event loop, so the message is waited for rather than
    // expected at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !services().messageTexts().empty(); }, 1000));
    EXPECT_EQ(services().messageTexts(), std::vector<std::string>{"Please enter a number."});
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window, 1000));
    // The keys below go to whichever widget has the focus, so a wrong one ends the test here.
    ASSERT_EQ(QApplication::focusWidget(), width);

    // The 3 has to replace the rejected text, which means the field comes back with its content
    // selected. Added to it, the entry would read "one3" or the like and be refused again.
    QTest::keyClicks(QApplication::focusWidget(), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(m_doc.objectAt(0).m_rect.x2 - m_doc.objectAt(0).m_rect.x1, 900);
}

TEST_F(PropertiesCorrectionTest, TabInTheTextMovesOnAndAddsNoTab) {
    show(0);
    QWidget* text = widget(IDC_PROP_TEXT);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Tab);
    // The text is applied explicitly, so a tab character that had slipped into the edit would show
    // up in the object.
    m_window.LeaveField(IDC_PROP_TEXT);
    EXPECT_EQ(m_doc.objectAt(0).m_text.find('\t'), std::string::npos);
    EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(text)->tabChangesFocus());
}

} // namespace
