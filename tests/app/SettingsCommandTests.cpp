// The dialog bar and the commands that set or apply the current font, line
// weight and colour.
#include "AppFixture.h"
#include "designer/app/CommandIds.h"
#include "designer/app/DesignDialogBar.h"
#include "designer/app/LeadingNumber.h"
#include "designer/app/SettingsCommands.h"
#include "designer/view/LineWeightDlg.h"

#include <QComboBox>
#include <QLineEdit>

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText) {
    // Leading blanks and one sign are accepted and reading stops at the first character that is
    // not a digit, so " \t7px" gives 7. Text with no number gives 0, as does a sign followed by a
    // space. A value too large for an int is held at INT32_MAX.
    const std::pair<const char*, int> integers[] = {
        {"12", 12}, {" \t7px", 7}, {"-3", -3}, {"+4", 4},
        {"abc", 0}, {"", 0},       {"- 5", 0}, {"99999999999", INT32_MAX},
    };
    for (auto [text, value] : integers)
        EXPECT_EQ(LeadingInteger(text), value) << text;
    // A number may begin with the decimal point. The words "inf" and "nan" count as plain text and
    // give 0, although the standard strtod would accept them.
    const std::pair<const char*, double> decimals[] = {
        {"10", 10.0}, {"12.5pt", 12.5}, {".5", 0.5}, {"-1.25", -1.25},
        {"inf", 0.0}, {"nan", 0.0},     {"x1", 0.0},
    };
    for (auto [text, value] : decimals)
        EXPECT_DOUBLE_EQ(LeadingDecimal(text), value) << text;
}

TEST_F(DesignerTest, ApplyCommandsChangeOnlyTheSelectedObjectsOfTheirKinds) {
    start();
    // The references are used after more objects have been added, so the test relies on objects
    // keeping their address as the form grows.
    CFormObject& text = addSelected(KIND_TEXT);
    CFormObject& line = addSelected(KIND_LINE);
    CFormObject& rectangle = addSelected(KIND_RECTANGLE);
    CFormObject& unselected = addSelected(KIND_LINE);
    unselected.m_selected = 0;
    // m_weight serves two purposes: for a text it is the font index, for lines and rectangles the
    // line weight. That is why applying a font may only touch texts, and applying a line weight
    // must leave them alone.
    text.m_weight = 0;
    line.m_weight = 1;
    unselected.m_weight = 1;
    document().defaults().m_currentFont = 3;
    document().defaults().setLineWeight(12);
    document().defaults().setColor(gdi::RGB(10, 20, 30));
    // The objects added above are the form as it was opened.
    document().resetHistory();
    document().setModified(false);

    // Only the selected text takes font 3; the selected line keeps its weight of 1.
    frame().OnCommand(ID_APPLY_FONT);
    EXPECT_EQ(text.m_weight, 3);
    EXPECT_EQ(line.m_weight, 1);
    EXPECT_TRUE(document().isModified());
    frame().OnCommand(ID_APPLY_LINE_WEIGHT);
    EXPECT_EQ(text.m_weight, 3);
    EXPECT_EQ(line.m_weight, 12);
    EXPECT_EQ(rectangle.m_weight, 12);
    EXPECT_EQ(unselected.m_weight, 1);
    // Colour applies to each of the three selected kinds, unlike the two commands before it.
    frame().OnCommand(ID_APPLY_COLOR);
    for (const CFormObject* object : {&text, &line, &rectangle})
        EXPECT_EQ(object->m_color, gdi::RGB(10, 20, 30));
    EXPECT_NE(unselected.m_color, gdi::RGB(10, 20, 30));
}

TEST_F(DesignerTest, ApplyFontWithOnlyLinesSelectedStillCountsAsAnEdit) {
    start();
    addSelected(KIND_LINE).m_weight = 4;
    // The objects added above are the form as it was opened.
    document().resetHistory();
    document().setModified(false);
    // No text is selected, so no object changes, yet the command still marks the document as
    // modified.
    frame().OnCommand(ID_APPLY_FONT);
    EXPECT_EQ(document().objectAt(0).m_weight, 4);
    EXPECT_TRUE(document().isModified());
}

TEST_F(DesignerTest, DialogBarFieldsChangeTheSettingsAtOnce) {
    start();
    QLineEdit* weight = frame().dialogBar()->lineWeightEdit();
    weight->clear();
    // insert adds at the cursor as typing does, and the setting follows each change: "1" gives 1,
    // then "2" makes the text "12" and the setting 12.
    weight->insert("1");
    EXPECT_EQ(document().defaults().m_lineWeight, 1);
    weight->insert("2");
    EXPECT_EQ(document().defaults().m_lineWeight, 12);
    EXPECT_EQ(document().defaults().m_lineWeightCopy, 12);
    // Text that does not start with a number sets the weight to 0 instead of keeping the last
    // valid value.
    weight->setText("thick");
    EXPECT_EQ(document().defaults().m_lineWeight, 0);

    CFontEntry second;
    second.m_id = "Second";
    document().fonts().append(second);
    view().FillFontCombo();
    QComboBox* fonts = frame().dialogBar()->fontCombo();
    fonts->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // test emits it by hand to act as one.
    emit fonts->activated(1);
    EXPECT_EQ(document().defaults().m_currentFont, 1);
}

TEST_F(DesignerTest, FontComboSelectsTheFirstIdThatBeginsWithTheCurrentOne) {
    start();
    document().deleteAllFonts();
    // The order matters: "Body Bold" comes first and begins with "Body", so a search by prefix for
    // the second font stops at the first. Only the combo's display is affected; the current font
    // index stays 1.
    for (const char* id : {"Body Bold", "Body"}) {
        CFontEntry entry;
        entry.m_id = id;
        document().fonts().append(entry);
    }
    document().defaults().m_currentFont = 1;
    view().FillFontCombo();
    view().SelectFontInCombo(1);
    EXPECT_EQ(frame().dialogBar()->fontCombo()->currentText().toStdString(), "Body Bold");
    EXPECT_EQ(document().defaults().m_currentFont, 1);
}

TEST_F(DesignerTest, ColorCommandSetsTheCurrentColourAndThePaneShowsIt) {
    start();
    CFormObject& line = addSelected(KIND_LINE);
    view().selection().SelectOnly(0);
    // The objects added above are the form as it was opened.
    document().resetHistory();
    document().setModified(false);
    services().queueColor(gdi::RGB(200, 0, 0));
    frame().OnCommand(ID_CURRENT_COLOR);
    EXPECT_EQ(services().colorRequests().size(), 1u);
    // One choice sets the colour for all three kinds at once.
    EXPECT_EQ(document().defaults().m_colors,
              (std::array<gdi::COLORREF, 3>{gdi::RGB(200, 0, 0), gdi::RGB(200, 0, 0), gdi::RGB(200, 0, 0)}));
    EXPECT_EQ(frame().dialogBar()->colorPane().FlashColor(), gdi::RGB(200, 0, 0));
    // Choosing a colour changes only the settings for later use, so the document stays unmodified
    // and the line keeps its colour until the apply command runs.
    EXPECT_FALSE(document().isModified());
    EXPECT_EQ(view().currentObject(), 0);
    frame().OnCommand(ID_APPLY_COLOR);
    EXPECT_EQ(line.m_color, gdi::RGB(200, 0, 0));

    // An empty result stands for a cancelled colour dialog, after which the earlier colour must
    // still be set.
    services().queueColor(std::nullopt);
    frame().OnCommand(ID_CURRENT_COLOR);
    EXPECT_EQ(document().defaults().m_colors[KIND_LINE], gdi::RGB(200, 0, 0));
}

TEST_F(DesignerTest, LineWeightCommandTakesTheDialogsValueUnlessCancelled) {
    start();
    document().defaults().setLineWeight(3);
    std::string caption;
    std::string preset;
    // The script reads the field before overwriting it, so preset shows what the dialog was opened
    // with: the current weight of 3.
    services().queueDialog([&](ui::ModalDialog& dialog) {
        caption = dialog.windowTitle().toStdString();
        preset = dialog.control(IDC_LINE_WEIGHT).text();
        dialog.control(IDC_LINE_WEIGHT).setText("25");
        dialog.PressButton(ui::IDOK);
    });
    frame().OnCommand(ID_LINE_WEIGHT);
    EXPECT_EQ(caption, "Line Weight Selection");
    EXPECT_EQ(preset, "3");
    EXPECT_EQ(document().defaults().m_lineWeight, 25);
    // The new weight must also reach the edit field on the dialog bar, not just the document's
    // settings.
    EXPECT_EQ(frame().dialogBar()->lineWeightEdit()->text().toStdString(), "25");

    // The value is typed and then dropped with Cancel, so the weight stays at 25 rather than
    // becoming 40.
    services().queueDialog([](ui::ModalDialog& dialog) {
        dialog.control(IDC_LINE_WEIGHT).setText("40");
        dialog.PressButton(ui::IDCANCEL);
    });
    frame().OnCommand(ID_LINE_WEIGHT);
    EXPECT_EQ(document().defaults().m_lineWeight, 25);
}
