// Text Styles, Line Weight Selection, Rectangle Styles and Font Selection:
// controls, opening values, validation and what OK gives back.
#include "designer/view/LineWeightDlg.h"
#include "designer/view/RectStylesDlg.h"
#include "designer/view/TextStylesDlg.h"
#include "tests/properties/PropertiesFixture.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// Each test plays the user of a modal dialog: it queues a script with the scripted services, and
// the DoModal call that follows runs that script on the open dialog. The script must therefore be
// queued first, and whatever it reads from the controls is handed back through captured variables.
// The style dialogs are filled by setFromObject or by their public members, and read through their
// value methods after OK. The font tests work one level higher, through ChooseObjectFont, which
// opens its own dialog and writes the choice into the document.
class StyleDialogTest : public PropertiesTest {
protected:
    // Runs the dialog with a script that types `text` into control `id` and
    // presses OK; the dialog's answer.
    int runTyping(ui::ModalDialog& dialog, int id, const std::string& text) {
        services().queueDialog([id, text](ui::ModalDialog& d) {
            ui::WidgetField(ui::findControl(&d, id)).setText(text);
            d.PressButton(ui::IDOK);
        });
        return dialog.DoModal();
    }
};

std::string TextOf(QWidget* dialog, int id) {
    return ui::WidgetField(ui::findControl(dialog, id)).text();
}

TEST_F(StyleDialogTest, ControlsCarryTheirIdsAndCaptions) {
    CTextStylesDlg text;
    CLineWeightDlg line;
    CRectStylesDlg rectangle;
    struct Case {
        QWidget* dialog;
        int id;
        const char* caption; // null: an edit or list
    };
    const Case cases[] = {
        {&text, IDC_TEXT_LEFT, "Left Justified"},
        {&text, IDC_TEXT_CENTERED, "Centered"},
        {&text, IDC_TEXT_RIGHT, "Right Justified"},
        {&text, IDC_TEXT_FULL, "Fully Justified"},
        {&text, IDC_TEXT_DECIMAL, "Decimal Aligned"},
        {&text, IDC_TEXT_DATA_FIELD, "Replace text at runtime (data field)"},
        {&text, IDC_TEXT_INDENT, nullptr},
        {&line, IDC_LINE_WEIGHT, nullptr},
        {&rectangle, IDC_RECT_BORDER_WEIGHT, nullptr},
        {&rectangle, IDC_RECT_FILL_STYLE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // An ASSERT, because TextOf below hands the control straight to WidgetField and needs it
        // to exist.
        ASSERT_NE(ui::findControl(c.dialog, c.id), nullptr);
        if (c.caption != nullptr) {
            EXPECT_EQ(TextOf(c.dialog, c.id), c.caption);
        }
    }
    EXPECT_EQ(text.windowTitle(), "Text Styles");
    EXPECT_EQ(rectangle.windowTitle(), "Rectangle Styles");
    auto* fills = qobject_cast<QComboBox*>(ui::findControl(&rectangle, IDC_RECT_FILL_STYLE));
    ASSERT_EQ(fills->count(), 8);
    EXPECT_EQ(fills->itemText(0), "No Fill");
    EXPECT_EQ(fills->itemText(7), "Diagonal Cross Hatch");
}

TEST_F(StyleDialogTest, TextStylesOpenAtTheObjectsAlignment) {
    struct Case {
        std::int16_t flags;
        int checkedId; // 0: none
    };
    // Code 9 matches no button, so its expected list is empty. The fully justified case also
    // carries the data field flag, which shows that the flag does not disturb the choice of
    // button.
    const Case cases[] = {
        {JUSTIFY_LEFT, IDC_TEXT_LEFT},       {JUSTIFY_CENTER, IDC_TEXT_CENTERED},
        {JUSTIFY_RIGHT, IDC_TEXT_RIGHT},     {JUSTIFY_FULL | TEXT_DATA_FIELD, IDC_TEXT_FULL},
        {JUSTIFY_DECIMAL, IDC_TEXT_DECIMAL}, {9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        CTextStylesDlg dialog;
        dialog.setFromObject(250, c.flags);
        std::vector<int> checked;
        // The buttons are read while the dialog is up, and every checked one is collected, so a
        // second checked button would fail the comparison as surely as a missing one.
        services().queueDialog([&checked](ui::ModalDialog& d) {
            for (int id : {IDC_TEXT_LEFT, IDC_TEXT_CENTERED, IDC_TEXT_RIGHT, IDC_TEXT_FULL, IDC_TEXT_DECIMAL})
                if (ui::WidgetField(ui::findControl(&d, id)).checked()) {
                    checked.push_back(id);
                }
            d.PressButton(ui::IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(checked, c.checkedId != 0 ? std::vector<int>{c.checkedId} : std::vector<int>{});
        // The indent is held in thousandths and shown with three decimals: 250 becomes "0.250".
        EXPECT_EQ(TextOf(&dialog, IDC_TEXT_INDENT), "0.250");
        EXPECT_EQ(ui::WidgetField(ui::findControl(&dialog, IDC_TEXT_DATA_FIELD)).checked(),
                  (c.flags & TEXT_DATA_FIELD) != 0);
    }
}

TEST_F(StyleDialogTest, TextStylesOkStoresAlignmentDataFieldAndIndent) {
    CTextStylesDlg dialog;
    // OK rebuilds the flags from the controls: the reserved 0x0100 and the old left alignment are
    // both gone afterwards, leaving just the decimal code and the data field flag.
    dialog.setFromObject(700, static_cast<std::int16_t>(0x0100 | JUSTIFY_LEFT)); // a reserved bit set
    services().queueDialog([](ui::ModalDialog& d) {
        ui::WidgetField(ui::findControl(&d, IDC_TEXT_DECIMAL)).setChecked(true);
        ui::WidgetField(ui::findControl(&d, IDC_TEXT_DATA_FIELD)).setChecked(true);
        d.PressButton(ui::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.flagsValue(), TEXT_DATA_FIELD | JUSTIFY_DECIMAL);
    // 0.7 is no exact float: the indent must not lose a thousandth per OK.
    EXPECT_EQ(dialog.styleValue(), 700);

    CTextStylesDlg unaligned;
    unaligned.setFromObject(0, 9); // no button for code 9
    // With no alignment button checked, OK keeps code 9 instead of falling back to a default. The
    // typed 1.2345 is 1234.5 thousandths and is stored as 1234, so the extra half is dropped.
    ASSERT_EQ(runTyping(unaligned, IDC_TEXT_INDENT, "1.2345"), ui::IDOK);
    EXPECT_EQ(unaligned.flagsValue(), 9);
    EXPECT_EQ(unaligned.styleValue(), 1234);
}

TEST_F(StyleDialogTest, RangesAndNumbersAreValidatedWithTheFrameworkMessages) {
    struct Case {
        int dialogKind; // 0 line weight, 1 rectangle border, 2 indent
        const char* typed;
        std::string message; // empty: accepted
    };
    // Both ends of a range are inclusive: 300 passes and 301 does not. Zero is refused as a line
    // weight but accepted as a border weight, and an indent may be negative. Text that is no whole
    // number, such as "2.5" or nothing at all, gets the integer message, not the range message.
    const Case cases[] = {
        {0, "0", ui::IntegerRangeMessage(1, 300)},
        {0, "301", ui::IntegerRangeMessage(1, 300)},
        {0, "2.5", std::string(ui::kEnterInteger)},
        {0, "", std::string(ui::kEnterInteger)},
        {0, "300", ""},
        {1, "-1", ui::IntegerRangeMessage(0, 1000)},
        {1, "1001", ui::IntegerRangeMessage(0, 1000)},
        {1, "0", ""},
        {2, "wide", std::string(ui::kEnterNumber)},
        {2, "-0.5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The message log outlives a single dialog, so without this a refused case would leave its
        // message for the next one to find.
        services().clearLog();
        CLineWeightDlg line;
        CRectStylesDlg rectangle;
        CTextStylesDlg text;
        ui::ModalDialog* dialogs[] = {&line, &rectangle, &text};
        const int ids[] = {IDC_LINE_WEIGHT, IDC_RECT_BORDER_WEIGHT, IDC_TEXT_INDENT};
        // dialogKind indexes both arrays, so their order must match.
        const int answer = runTyping(*dialogs[c.dialogKind], ids[c.dialogKind], c.typed);
        if (c.message.empty()) {
            EXPECT_EQ(answer, ui::IDOK);
            EXPECT_TRUE(services().messageTexts().empty());
        } else {
            // The script presses nothing but OK, so an answer of IDCANCEL means the value was
            // refused and the dialog never ended with OK.
            EXPECT_EQ(answer, ui::IDCANCEL);
            EXPECT_EQ(services().messageTexts(), std::vector<std::string>{c.message});
        }
    }
}

TEST_F(StyleDialogTest, LineWeightTakesTheCallersTitle) {
    CLineWeightDlg dialog;
    dialog.m_title = ADJUST_LINE_WEIGHT_TITLE;
    dialog.m_weight = 7;
    std::string shown;
    services().queueDialog([&shown](ui::ModalDialog& d) {
        shown = ui::WidgetField(ui::findControl(&d, IDC_LINE_WEIGHT)).text();
        d.PressButton(ui::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(shown, "7");
    EXPECT_EQ(services().dialogCaptions(), std::vector<std::string>{"Adjust Line Weight"});
}

TEST_F(StyleDialogTest, RectangleStylesOpenAtTheFillAndClearOtherBits) {
    CRectStylesDlg dialog;
    // The eight fills take indexes 0 to 7, so the added 8 lies above them. It must be masked off
    // before the list is set, and it does not come back in the style after OK.
    dialog.setFromObject(8 | FILL_VERTICAL_HATCH, 4);
    int shownIndex = -1;
    services().queueDialog([&shownIndex](ui::ModalDialog& d) {
        auto* fills = qobject_cast<QComboBox*>(ui::findControl(&d, IDC_RECT_FILL_STYLE));
        shownIndex = fills->currentIndex();
        d.PressButton(ui::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(shownIndex, FILL_VERTICAL_HATCH);
    EXPECT_EQ(dialog.styleValue(), FILL_VERTICAL_HATCH);
    EXPECT_EQ(dialog.m_borderWeight, 4);
}

class FontSelectTest : public PropertiesTest {
protected:
    // Fonts are referred to by their position in this order: Body is 0, Heading 1 and Small 2.
    FontSelectTest() {
        for (const char* id : {"Body", "Heading", "Small"})
            m_doc.addDefaultFont().m_id = id;
    }
    void queuePick(int row, int button = ui::IDOK) {
        services().queueDialog([row, button](ui::ModalDialog& d) {
            qobject_cast<QListWidget*>(ui::findControl(&d, IDC_FONT_SELECT_LIST))->setCurrentRow(row);
            d.PressButton(button);
        });
    }
};

TEST_F(FontSelectTest, ListsTheFontIdsAndOpensAtTheObjectsFont) {
    // For a text object m_weight holds the font index, so 2 should open the list at "Small".
    addObject(KIND_TEXT, {}, "x").m_weight = 2;
    std::vector<std::string> items;
    int row = -1;
    services().queueDialog([&](ui::ModalDialog& d) {
        auto* list = qobject_cast<QListWidget*>(ui::findControl(&d, IDC_FONT_SELECT_LIST));
        for (int i = 0; i < list->count(); ++i)
            items.push_back(list->item(i)->text().toStdString());
        row = list->currentRow();
        d.PressButton(ui::IDOK);
    });
    EXPECT_EQ(ChooseObjectFont(m_doc, 0), std::nullopt); // unchanged
    EXPECT_EQ(items, (std::vector<std::string>{"Body", "Heading", "Small"}));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(services().dialogCaptions(), std::vector<std::string>{"Font Selection"});
    // Pressing OK on the font already in use counts as no change, so the document must not become
    // modified.
    EXPECT_FALSE(m_doc.isModified());
}

TEST_F(FontSelectTest, OkWithAnotherFontChangesTheObject) {
    addObject(KIND_TEXT, {}, "x").m_weight = 0;
    addObject(KIND_LINE, {});
    // Another row is selected before Cancel, which proves that the selection alone changes
    // nothing.
    queuePick(1, ui::IDCANCEL);
    EXPECT_EQ(ChooseObjectFont(m_doc, 0), std::nullopt);
    EXPECT_EQ(m_doc.objectAt(0).m_weight, 0);

    queuePick(1);
    EXPECT_EQ(ChooseObjectFont(m_doc, 0), 1);
    EXPECT_EQ(m_doc.objectAt(0).m_weight, 1);
    EXPECT_TRUE(m_doc.isModified());

    // Only a text object has a font to choose.
    EXPECT_EQ(ChooseObjectFont(m_doc, 1), std::nullopt);
    // An index that names no object gets the same empty answer as a line does, and no script is
    // queued for either call.
    EXPECT_EQ(ChooseObjectFont(m_doc, -1), std::nullopt);
}

TEST_F(FontSelectTest, MissingFontOpensWithNothingSelectedAndKeepsItsIndex) {
    // Just fonts 0 to 2 exist. OK without a selected row must leave the 5 in place, not replace it
    // with -1 or the first font.
    addObject(KIND_TEXT, {}, "x").m_weight = 5;
    services().queueDialog([](ui::ModalDialog& d) { d.PressButton(ui::IDOK); });
    EXPECT_EQ(ChooseObjectFont(m_doc, 0), std::nullopt);
    EXPECT_EQ(m_doc.objectAt(0).m_weight, 5);
}

} // namespace
