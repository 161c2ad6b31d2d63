// The Font Manager and Add A New Font dialogs on a document's font list, and
// the command around them (OK writes the font list file, Cancel reads it
// back).
#include "AppFixture.h"
#include "designer/app/AddFontDlg.h"
#include "designer/app/CommandIds.h"
#include "designer/app/FontManagerDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fields without a parameter, such as italic and underline, keep the values CFontEntry gives them.
// The rotation is in degrees.
CFontEntry makeEntry(const std::string& id, const std::string& face, float size, std::int16_t weightCode,
                     float rotation = 0.0f) {
    CFontEntry entry;
    entry.m_id = id;
    entry.m_faceName = face;
    entry.m_pointSize = size;
    entry.m_weightCode = weightCode;
    entry.m_rotation = rotation;
    return entry;
}

// The result is null when the id is not found or its widget is not a T. The callers below use it
// unchecked, so the id and the type must match.
template <typename T> T* controlOf(ui::ModalDialog& dialog, int id) {
    return qobject_cast<T*>(ui::findControl(&dialog, id));
}

// Reads what the dialog shows, for checks after the script ran.
struct Shown {
    std::string caption;
    int ids = 0;
    int selectedId = -1;
    std::string size;
    // Weight and orientation start at -2 because -1 is a real answer, the index of a combo box
    // with nothing selected. A result that was never filled in therefore cannot pass for "no
    // weight".
    int weight = -2;
    int orientation = -2;
    bool deleteEnabled = false;
    bool italic = false;
};

// Everything is taken from the widgets and nothing from the document, so a test can compare what
// is shown with what is stored.
Shown read(ui::ModalDialog& dialog) {
    Shown shown;
    shown.caption = dialog.windowTitle().toStdString();
    shown.ids = controlOf<QComboBox>(dialog, IDC_FONT_ID_LIST)->count();
    shown.selectedId = controlOf<QComboBox>(dialog, IDC_FONT_ID_LIST)->currentIndex();
    shown.size = controlOf<QLineEdit>(dialog, IDC_FONT_POINT_SIZE)->text().toStdString();
    shown.weight = controlOf<QComboBox>(dialog, IDC_FONT_WEIGHT)->currentIndex();
    shown.orientation = controlOf<QComboBox>(dialog, IDC_FONT_ORIENTATION)->currentIndex();
    shown.deleteEnabled = controlOf<QPushButton>(dialog, IDC_DELETE_FONT)->isEnabled();
    shown.italic = controlOf<QCheckBox>(dialog, IDC_FONT_ITALIC)->isChecked();
    return shown;
}

// QLineEdit::setText does not emit editingFinished, which a user causes by leaving the field or
// pressing Enter. The signal is sent by hand so that the dialog handles the text as finished
// input.
void typeSize(ui::ModalDialog& dialog, const char* text) {
    QLineEdit* size = controlOf<QLineEdit>(dialog, IDC_FONT_POINT_SIZE);
    size->setText(text);
    emit size->editingFinished();
}

// These tests work on a document of their own without calling start(), so there is no application
// or frame behind the dialog. The scripted services still come from the base class.
class FontManagerTest : public DesignerTest {
protected:
    FontManagerTest() { m_document.setFontListPath("fonts.tfl"); }

    void addFonts(std::initializer_list<CFontEntry> entries) {
        for (const CFontEntry& entry : entries)
            m_document.fonts().append(entry);
    }
    // Runs the dialog with script and returns what it showed at the end;
    // the dialogs it opens take the scripts in nested, in order.
    Shown run(const std::function<void(ui::ModalDialog&)>& script,
              std::vector<ui::DialogScript> nested = {}) {
        Shown shown;
        // The manager's own script must be queued before the nested ones, since dialogs take
        // scripts in the order they open. The state is read after the script has finished, even if
        // it pressed OK; the dialog object still exists then.
        services().queueDialog([&](ui::ModalDialog& dialog) {
            script(dialog);
            shown = read(dialog);
        });
        for (ui::DialogScript& next : nested)
            services().queueDialog(std::move(next));
        CFontManagerDlg dialog(m_document);
        // The result is ignored because many scripts press neither OK nor Cancel; the tests judge
        // the document and the returned state instead.
        dialog.DoModal();
        return shown;
    }
    static ui::DialogScript typeFontId(const std::string& id) {
        // The id is captured by value because the script runs after this function has returned.
        return [id](ui::ModalDialog& dialog) {
            ui::WidgetField(ui::findControl(&dialog, IDC_NEW_FONT_ID)).setText(id);
            dialog.PressButton(ui::IDOK);
        };
    }

    CDesignDoc m_document;
};

} // namespace

TEST_F(FontManagerTest, OpensOnTheCurrentEntryWithTwoDecimals) {
    addFonts({makeEntry("Body", "Arial", 10.0f, 1), makeEntry("Head", "Arial", 14.5f, 3, 270.0f)});
    // The index counts from 0, so 1 means "Head". Its weight code 3 is also its row in the weight
    // list, and its 270 degrees appear as orientation row 3, one row for each 90 degrees.
    m_document.defaults().m_currentFont = 1;
    const Shown shown = run([](ui::ModalDialog&) {});
    EXPECT_EQ(shown.caption, "Font Manager - fonts.tfl");
    EXPECT_EQ(shown.ids, 2);
    EXPECT_EQ(shown.selectedId, 1);
    EXPECT_EQ(shown.size, "14.50");
    EXPECT_EQ(shown.weight, 3);
    EXPECT_EQ(shown.orientation, 3);
    EXPECT_TRUE(shown.deleteEnabled);
}

TEST_F(FontManagerTest, CurrentIndexPastTheEndFallsBackToTheFirstEntry) {
    addFonts({makeEntry("Body", "Arial", 10.0f, 1)});
    m_document.defaults().m_currentFont = 4;
    EXPECT_EQ(run([](ui::ModalDialog&) {}).selectedId, 0);
    // The fallback is written back to the document as well: the index 4 becomes 0 although the
    // script does nothing.
    EXPECT_EQ(m_document.defaults().m_currentFont, 0);
}

// DEFAULT_WEIGHT_CODE has no row in the weight list, so the combo box shows no selection.
TEST_F(FontManagerTest, BuiltInDefaultEntryShowsNoWeightAndKeepsItsCode) {
    m_document.addDefaultFont();
    const Shown shown = run([](ui::ModalDialog& dialog) {
        // Storing the other properties must not turn "no weight" into -1.
        controlOf<QCheckBox>(dialog, IDC_FONT_ITALIC)->click();
    });
    EXPECT_EQ(shown.weight, -1);
    EXPECT_EQ(shown.size, "12.00");
    EXPECT_EQ(m_document.fontAt(0).m_weightCode, DEFAULT_WEIGHT_CODE);
    EXPECT_EQ(m_document.fontAt(0).m_italic, 1);
}

// With no entry to store into, the edits stay in the controls. Adding a font then builds the entry
// from them: size 9, weight row 4 and underline.
TEST_F(FontManagerTest, EmptyListStoresNothingUntilAFontIsAdded) {
    const Shown shown = run(
        [](ui::ModalDialog& dialog) {
            EXPECT_FALSE(read(dialog).deleteEnabled);
            controlOf<QCheckBox>(dialog, IDC_FONT_UNDERLINE)->click();
            typeSize(dialog, "9");
            controlOf<QComboBox>(dialog, IDC_FONT_WEIGHT)->setCurrentIndex(4);
            // This press opens the second dialog and returns only after its script has typed
            // "First" and pressed OK, so the entry exists before the manager's own OK.
            dialog.PressButton(IDC_ADD_FONT);
            dialog.PressButton(ui::IDOK);
        },
        {typeFontId("First")});
    ASSERT_EQ(m_document.fontCount(), 1);
    const CFontEntry& added = m_document.fontAt(0);
    EXPECT_EQ(added.m_id, "First");
    EXPECT_EQ(added.m_faceName, DefaultTypeface());
    // Without this check the comparison above would also hold if both names were empty.
    EXPECT_FALSE(DefaultTypeface().empty());
    EXPECT_EQ(added.m_weightCode, 4);
    EXPECT_FLOAT_EQ(added.m_pointSize, 9.0f);
    EXPECT_EQ(added.m_underline, 1);
    EXPECT_TRUE(shown.deleteEnabled);
    EXPECT_EQ(shown.size, "9.00");
}

// No OK is pressed, so whatever the document holds afterwards was stored by the edits themselves.
TEST_F(FontManagerTest, PropertyChangesAreStoredAtOnceAndShownNormalised) {
    addFonts({makeEntry("Body", "Arial", 12.0f, 2), makeEntry("Head", "Arial", 14.0f, 3)});
    const Shown shown = run([](ui::ModalDialog& dialog) {
        typeSize(dialog, "10");
        EXPECT_EQ(read(dialog).size, "10.00");
        controlOf<QComboBox>(dialog, IDC_FONT_ORIENTATION)->setCurrentIndex(2);
        // From here on edits go to the second entry. The first must keep its 10 points and its 180
        // degrees, which is row 2.
        controlOf<QComboBox>(dialog, IDC_FONT_ID_LIST)->setCurrentIndex(1);
        // Text that is no number reads as 0, which is both stored and shown as "0.00".
        typeSize(dialog, "big");
    });
    EXPECT_FLOAT_EQ(m_document.fontAt(0).m_pointSize, 10.0f);
    EXPECT_FLOAT_EQ(m_document.fontAt(0).m_rotation, 180.0f);
    EXPECT_FLOAT_EQ(m_document.fontAt(1).m_pointSize, 0.0f);
    EXPECT_EQ(m_document.defaults().m_currentFont, 1);
    EXPECT_EQ(shown.size, "0.00");
}

TEST_F(FontManagerTest, AddFontRefusesADuplicateAndAsksAgainWithTheTypedText) {
    addFonts({makeEntry("Arial", "Arial", 12.0f, 2)});
    m_document.defaults().m_currentFont = 0;
    std::string shownAgain;
    const ui::DialogScript askedAgain = [&](ui::ModalDialog& dialog) {
        // The text is read before it is replaced, to show that the reopened dialog starts with the
        // refused I.D.
        shownAgain = ui::WidgetField(ui::findControl(&dialog, IDC_NEW_FONT_ID)).text();
        // Case counts: "arial" is another I.D.
        ui::WidgetField(ui::findControl(&dialog, IDC_NEW_FONT_ID)).setText("arial");
        dialog.PressButton(ui::IDOK);
    };
    // Two nested scripts are needed because the refusal opens the Add dialog a second time.
    const Shown shown = run([](ui::ModalDialog& dialog) { dialog.PressButton(IDC_ADD_FONT); },
                            {typeFontId("Arial"), askedAgain});
    EXPECT_EQ(services().messageTexts(), std::vector<std::string>{DUPLICATE_FONT_ID_MESSAGE});
    EXPECT_EQ(shownAgain, "Arial");
    ASSERT_EQ(m_document.fontCount(), 2);
    EXPECT_EQ(m_document.fontAt(1).m_id, "arial");
    EXPECT_EQ(shown.selectedId, 1);
    // Adding moves the selection in the list but not the document's current font, unlike picking
    // an entry from the list, which stores its index at once.
    EXPECT_EQ(m_document.defaults().m_currentFont, 0);
}

TEST_F(FontManagerTest, AddFontIdIsLimitedTo32Characters) {
    services().queueDialog([](ui::ModalDialog& dialog) {
        ui::WidgetField(ui::findControl(&dialog, IDC_NEW_FONT_ID)).setText(std::string(40, 'x'));
        dialog.PressButton(ui::IDOK);
    });
    // The Add dialog runs alone here, so m_fontId is its own result before any duplicate check by
    // the manager.
    CAddFontDlg dialog;
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.m_fontId.size(), 32u);
}

TEST_F(FontManagerTest, DeleteAsksAndRemovesTheSelectedEntry) {
    addFonts({makeEntry("Body", "Arial", 12.0f, 2), makeEntry("Head", "Arial", 14.0f, 3)});
    m_document.defaults().m_currentFont = 1;
    // The answers are used in order: the first press of Delete is declined and must leave the list
    // alone, the second removes "Head".
    services().queueMessageBoxAnswer(ui::IDNO);
    services().queueMessageBoxAnswer(ui::IDYES);
    const Shown shown = run([](ui::ModalDialog& dialog) {
        dialog.PressButton(IDC_DELETE_FONT);
        dialog.PressButton(IDC_DELETE_FONT);
    });
    ASSERT_EQ(services().messages().size(), 2u);
    EXPECT_EQ(services().messages()[0].text, "Delete the selected Font?\n\nHead");
    // The mask leaves only the button set, so the icon or default button may change without
    // breaking the test.
    EXPECT_EQ(services().messages()[0].flags & ui::MB_TYPEMASK, ui::MB_YESNO);
    ASSERT_EQ(m_document.fontCount(), 1);
    EXPECT_EQ(m_document.fontAt(0).m_id, "Body");
    // The removed entry was the last in the list, so the selection has to move from index 1 to the
    // remaining entry at 0.
    EXPECT_EQ(shown.selectedId, 0);
}

TEST_F(FontManagerTest, DeletingTheLastEntryDisablesDeleteAndKeepsTheValuesShown) {
    addFonts({makeEntry("Only", "Arial", 11.0f, 3)});
    services().queueMessageBoxAnswer(ui::IDYES);
    const Shown shown = run([](ui::ModalDialog& dialog) { dialog.PressButton(IDC_DELETE_FONT); });
    EXPECT_EQ(m_document.fontCount(), 0);
    EXPECT_FALSE(shown.deleteEnabled);
    // The controls are not blanked when the list becomes empty; they go on showing the deleted
    // entry's size.
    EXPECT_EQ(shown.size, "11.00");
}

TEST_F(DesignerTest, FontManagerOkWritesTheListAndCancelReadsItBack) {
    start();
    ASSERT_EQ(document().fontCount(), 1);
    const int before = document().fontCount();
    services().queueDialog([](ui::ModalDialog& dialog) {
        typeSize(dialog, "10");
        dialog.PressButton(ui::IDOK);
    });
    frame().OnCommand(ID_FONT_MANAGER);
    EXPECT_FLOAT_EQ(document().fontAt(0).m_pointSize, 10.0f);
    // The check above sees only the list in memory. Reading the file replaces that list, so
    // finding 10 points again proves that OK wrote it.
    ASSERT_TRUE(document().readFontList());
    EXPECT_FLOAT_EQ(document().fontAt(0).m_pointSize, 10.0f);

    // The answer is for the question that Delete asks. Message boxes and dialogs have separate
    // queues, so it does not matter which is filled first.
    services().queueMessageBoxAnswer(ui::IDYES);
    services().queueDialog([](ui::ModalDialog& dialog) {
        dialog.PressButton(IDC_DELETE_FONT);
        dialog.PressButton(ui::IDCANCEL);
    });
    frame().OnCommand(ID_FONT_MANAGER);
    // The deletion had already emptied the list in memory; the count returns to 1 because Cancel
    // reloads the file written by the first OK.
    EXPECT_EQ(document().fontCount(), before);
}

TEST_F(DesignerTest, FontManagerNeedsALoadedFontList) {
    start();
    EXPECT_EQ(frame().QueryCommand(ID_FONT_MANAGER).enabled, document().isFontListLoaded());
    // The comparison above would also hold with both sides false; this line fixes the flag to
    // true, so together they require the command to be enabled after start-up.
    EXPECT_TRUE(document().isFontListLoaded());
}
