// The Code Options dialog: the record in, the choices out, the tab checks,
// and the Code menu around it.
#include "AppFixture.h"
#include "designer/app/CodeOptionsDlg.h"
#include "designer/app/CommandIds.h"

#include <QLabel>

namespace {

// Both tabs go in as plain text, so a script can type values such as "four" or "-1" and leave it
// to the dialog to judge them on OK.
void setTabs(ui::ModalDialog& dialog, const std::string& tab1, const std::string& tab2) {
    dialog.control(IDC_CODE_TAB1).setText(tab1);
    dialog.control(IDC_CODE_TAB2).setText(tab2);
}

} // namespace

// RunCodeOptions opens the dialog modally and the queued script drives it from inside, so the
// locals captured by reference are filled by the time the call returns.
TEST_F(DesignerTest, CodeOptionsShowTheRecordAndRebuildTheBitsOnOk) {
    CodeOptions options;
    // Of these four bits only CODE_LINE_WEIGHT_INCHES is missing from the result expected after
    // OK.
    options.m_optionBits =
        CODE_VISUAL_BASIC | CODE_VBX_INTERFACE | CODE_ADD_LINE_FEEDS | CODE_LINE_WEIGHT_INCHES;
    options.m_selectedObjects = 1;
    options.m_addInitCode = 0;
    options.m_addPreviewCode = 1;
    options.m_useForLoop = 0;
    options.m_tab1 = 3;
    options.m_tab2 = 7;
    options.m_unitsPerInch = 118;

    std::vector<bool> checks;
    std::string tab1;
    services().queueDialog([&](ui::ModalDialog& dialog) {
        // The order of this list is the order of the expected vector below: selected objects true,
        // all objects false, Visual Basic true, Visual C++ false, and so on. An id added or moved
        // here needs the same change there.
        for (int id : {IDC_CODE_SELECTED_OBJECTS, IDC_CODE_ALL_OBJECTS, IDC_CODE_VISUAL_BASIC,
                       IDC_CODE_VISUAL_CPP, IDC_CODE_VBX, IDC_CODE_DLL, IDC_CODE_INIT, IDC_CODE_PREVIEW,
                       IDC_CODE_COMMENTS, IDC_CODE_LINE_FEEDS, IDC_CODE_FOR_LOOP})
            checks.push_back(dialog.control(id).checked());
        tab1 = dialog.control(IDC_CODE_TAB1).text();
        dialog.PressButton(ui::IDOK);
    });
    EXPECT_TRUE(RunCodeOptions(options));
    EXPECT_EQ(checks,
              (std::vector<bool>{true, false, true, false, true, false, false, true, false, true, false}));
    EXPECT_EQ(tab1, "3");
    EXPECT_EQ(services().dialogCaptions(), std::vector<std::string>{"Code Options"});
    // Unchanged choices still clear the bit the dialog does not show.
    EXPECT_EQ(options.m_optionBits, CODE_VISUAL_BASIC | CODE_VBX_INTERFACE | CODE_ADD_LINE_FEEDS);
    // The script changes neither of these values, so the record must come back with the same 118
    // and 7 after OK has rebuilt it.
    EXPECT_EQ(options.m_unitsPerInch, 118);
    EXPECT_EQ(options.m_tab2, 7);
}

// The script presses only one button of each pair and never unchecks the other, so a cleared
// partner must be the dialog's doing.
TEST_F(DesignerTest, CodeOptionsChoiceButtonsCheckThemselvesInPairs) {
    CodeOptions options; // Visual C++, DLL, all objects
    bool partnerCleared = false;
    services().queueDialog([&](ui::ModalDialog& dialog) {
        dialog.PressButton(IDC_CODE_VISUAL_BASIC);
        dialog.PressButton(IDC_CODE_VBX);
        dialog.PressButton(IDC_CODE_SELECTED_OBJECTS);
        // The partners are read before OK, while the dialog is still up; the bits checked
        // afterwards show that the record agrees with the buttons.
        partnerCleared =
            !dialog.control(IDC_CODE_VISUAL_CPP).checked() && !dialog.control(IDC_CODE_DLL).checked();
        dialog.control(IDC_CODE_COMMENTS).setChecked(false);
        dialog.control(IDC_CODE_FOR_LOOP).setChecked(false);
        dialog.PressButton(ui::IDOK);
    });
    ASSERT_TRUE(RunCodeOptions(options));
    EXPECT_TRUE(partnerCleared);
    // The line feeds box is not touched by the script, so its bit here is carried over from the
    // default record.
    EXPECT_EQ(options.m_optionBits, CODE_VISUAL_BASIC | CODE_VBX_INTERFACE | CODE_ADD_LINE_FEEDS);
    EXPECT_EQ(options.m_selectedObjects, 1);
    EXPECT_EQ(options.m_useForLoop, 0);
}

TEST_F(DesignerTest, CodeOptionsTabsMustBeIntegersFrom0To100) {
    struct Case {
        const char* tab1;
        const char* tab2;
        bool accepted;
        const char* message;
    };
    // The first row takes both ends of the range, 0 and 100. The refused rows put the bad value
    // once in each field for the range check, and once as text that is no number.
    const Case cases[] = {
        {"0", "100", true, nullptr},
        {"101", "5", false, "Please enter an integer between 0 and 100."},
        {"5", "-1", false, "Please enter an integer between 0 and 100."},
        {"four", "5", false, "Please enter an integer."},
    };
    for (const Case& c : cases) {
        // The services keep their log for the whole test. Without clearing it, the third row would
        // find the second row's message as well as its own.
        services().clearLog();
        CodeOptions options;
        const CodeOptions before = options;
        services().queueDialog([&](ui::ModalDialog& dialog) {
            setTabs(dialog, c.tab1, c.tab2);
            dialog.PressButton(ui::IDOK);
        });
        EXPECT_EQ(RunCodeOptions(options), c.accepted) << c.tab1 << " " << c.tab2;
        if (c.accepted) {
            // Fixed numbers are enough here because the first row is the only accepted one.
            EXPECT_EQ(options.m_tab1, 0);
            EXPECT_EQ(options.m_tab2, 100);
        } else {
            // The whole record is compared because a refusal must not store half of the input:
            // with "5" and "-1" the first tab is valid, yet it must not reach the record.
            EXPECT_EQ(options, before);
            EXPECT_EQ(services().messageTexts(), std::vector<std::string>{c.message})
                << c.tab1 << " " << c.tab2;
        }
    }
}

TEST_F(DesignerTest, CodeOptionsCancelKeepsTheRecordAndClosesItsHelp) {
    CodeOptions options;
    // OK would drop this bit, as the first test shows, so finding it still set proves that Cancel
    // does not rebuild the bits.
    options.m_optionBits |= CODE_LINE_WEIGHT_INCHES;
    const CodeOptions before = options;
    services().queueDialog([](ui::ModalDialog& dialog) {
        dialog.PressButton(IDC_CODE_HELP);
        dialog.PressButton(IDC_CODE_VISUAL_BASIC);
        dialog.PressButton(ui::IDCANCEL);
    });
    EXPECT_FALSE(RunCodeOptions(options));
    EXPECT_EQ(options, before);
    // One call comes from the Help button and the other from closing the dialog, which quits the
    // help it opened. The assertion guards the two index accesses below.
    ASSERT_EQ(services().helpCalls().size(), 2u);
    EXPECT_EQ(services().helpCalls()[0].command, ui::HelpCommand::Contents);
    EXPECT_EQ(services().helpCalls()[1].helpFile, "codeopts.hlp");
    EXPECT_EQ(services().helpCalls()[1].command, ui::HelpCommand::Quit);
}

TEST_F(DesignerTest, CodeMenuEditsTheDocumentsRecordAndGeneratesToTheClipboard) {
    start();
    services().queueDialog([](ui::ModalDialog& dialog) {
        dialog.PressButton(IDC_CODE_VISUAL_BASIC);
        dialog.PressButton(ui::IDOK);
    });
    EXPECT_TRUE(frame().OnCommand(ID_CODE_OPTIONS));
    EXPECT_TRUE(document().codeOptions().has(CODE_VISUAL_BASIC));
    // The object is selected, so there is something to generate code for whether the record asks
    // for all objects or only the selected ones.
    addSelected(KIND_LINE);
    EXPECT_TRUE(frame().OnCommand(ID_CODE_GENERATE));
    // Editing the options must put nothing on the clipboard; the single text comes from the
    // generate command.
    ASSERT_EQ(services().clipboardTexts().size(), 1u);
    EXPECT_FALSE(services().clipboardTexts()[0].empty());
    EXPECT_EQ(frame().pane(0)->text().toStdString(), "The code is on the clipboard");
}
