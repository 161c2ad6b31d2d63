/*
 * Lets the user edit a CodeOptions record through a copy held in the dialog's members.
 * RunCodeOptions fills the copy with loadFrom, runs the dialog and calls storeInto only after OK,
 * so Cancel leaves the record untouched. The members are kept current in two ways: a click on a
 * choice button changes its bool at once in OnCommand, while check boxes and tab fields are read
 * together by UpdateData in OnOK.
 */
#include "designer/app/CodeOptionsDlg.h"

#include "designer/view/DesignView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct ChoicePair {
    const char* group;
    int firstId;
    const char* firstText;
    int secondId;
    const char* secondText;
};

// Each pair becomes a group in rows 0 to 2 of the left column. A fourth pair would land in row 3,
// where the constructor puts the buttons.
constexpr ChoicePair CHOICES[] = {
    {"Object Selection", IDC_CODE_SELECTED_OBJECTS, "Selected Objects", IDC_CODE_ALL_OBJECTS, "All Objects"},
    {"Language", IDC_CODE_VISUAL_BASIC, "Visual Basic", IDC_CODE_VISUAL_CPP, "Visual C++"},
    {"Interface", IDC_CODE_VBX, "Custom Control (VBX)", IDC_CODE_DLL, "Dynamic Link Library (DLL)"},
};

std::int16_t flag(bool value) {
    return value ? 1 : 0;
}

} // namespace

CCodeOptionsDlg::CCodeOptionsDlg(QWidget* parent) : ui::ModalDialog(parent, "Code Options") {
    auto* layout = new QGridLayout(this);
    int row = 0;
    for (const ChoicePair& pair : CHOICES) {
        auto* group = new QGroupBox(pair.group, this);
        auto* box = new QVBoxLayout(group);
        for (auto [id, text] : {std::pair{pair.firstId, pair.firstText}, {pair.secondId, pair.secondText}}) {
            // Plain buttons: the dialog sets their checks itself.
            auto* button = new QRadioButton(text, group);
            // Without exclusivity a click on a checked button clears it, so choosing the current
            // option again would leave the pair empty until checkChoices() restores it.
            button->setAutoExclusive(false);
            ui::setControlId(button, id);
            // clicked comes from the user and not from setChecked(), so checkChoices() can set the
            // buttons without starting another command.
            connect(button, &QRadioButton::clicked, this, [this, id = id] { PressButton(id); });
            box->addWidget(button);
        }
        layout->addWidget(group, row++, 0);
    }

    auto* source = new QGroupBox("Source Options", this);
    auto* sourceBox = new QVBoxLayout(source);
    for (auto [id, text] : {std::pair{IDC_CODE_INIT, "Add initialization code"},
                            {IDC_CODE_PREVIEW, "Add preview code"},
                            {IDC_CODE_COMMENTS, "Add comments"},
                            {IDC_CODE_LINE_FEEDS, "Add line feeds"},
                            {IDC_CODE_FOR_LOOP, "Use For/Loop for repeats"}}) {
        auto* check = new QCheckBox(text, source);
        ui::setControlId(check, id);
        sourceBox->addWidget(check);
    }
    // Spans rows 0 and 1 of the right column, which leaves row 2 for the tab settings.
    layout->addWidget(source, 0, 1, 2, 1);

    auto* tabs = new QGroupBox("Tab Settings", this);
    auto* tabGrid = new QGridLayout(tabs);
    int tabRow = 0;
    for (auto [id, text] : {std::pair{IDC_CODE_TAB1, "Tab No. 1:"}, {IDC_CODE_TAB2, "Tab No. 2:"}}) {
        auto* edit = new QLineEdit(tabs);
        ui::setControlId(edit, id);
        tabGrid->addWidget(new QLabel(text, tabs), tabRow, 0);
        tabGrid->addWidget(edit, tabRow, 1);
        tabGrid->addWidget(new QLabel("spaces", tabs), tabRow, 2);
        ++tabRow;
    }
    layout->addWidget(tabs, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = addButton("OK", ui::IDOK);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(addButton("Cancel", ui::IDCANCEL));
    buttons->addWidget(addButton("Help", IDC_CODE_HELP));
    layout->addLayout(buttons, 3, 0, 1, 2);
}

// A choice is read from one bit of its pair. A record with no bits set therefore shows as Visual
// C++ and VBX, and OK then stores both of those bits explicitly.
void CCodeOptionsDlg::loadFrom(const CodeOptions& options) {
    m_selectedObjects = options.m_selectedObjects != 0;
    m_visualBasic = options.has(CODE_VISUAL_BASIC);
    m_dll = options.has(CODE_DLL_INTERFACE);
    m_addInitCode = options.m_addInitCode;
    m_addPreviewCode = options.m_addPreviewCode;
    m_addComments = flag(options.has(CODE_ADD_COMMENTS));
    m_addLineFeeds = flag(options.has(CODE_ADD_LINE_FEEDS));
    m_useForLoop = options.m_useForLoop;
    m_tab1 = options.m_tab1;
    m_tab2 = options.m_tab2;
}

void CCodeOptionsDlg::storeInto(CodeOptions& options) const {
    // Exactly one bit of each pair is set. With m_dll false, m_visualBasic true, comments on and
    // line feeds off, the result is CODE_VBX_INTERFACE, CODE_VISUAL_BASIC and CODE_ADD_COMMENTS.
    std::uint16_t bits = m_dll ? CODE_DLL_INTERFACE : CODE_VBX_INTERFACE;
    bits |= m_visualBasic ? CODE_VISUAL_BASIC : CODE_VISUAL_CPP;
    if (m_addComments != 0)
        bits |= CODE_ADD_COMMENTS;
    if (m_addLineFeeds != 0)
        bits |= CODE_ADD_LINE_FEEDS;
    options.m_optionBits = bits;
    options.m_selectedObjects = flag(m_selectedObjects);
    options.m_addInitCode = m_addInitCode;
    options.m_addPreviewCode = m_addPreviewCode;
    options.m_useForLoop = m_useForLoop;
    options.m_tab1 = m_tab1;
    options.m_tab2 = m_tab2;
}

void CCodeOptionsDlg::DoDataExchange(ui::DataExchange& dx) {
    dx.Check(control(IDC_CODE_INIT), m_addInitCode);
    dx.Check(control(IDC_CODE_PREVIEW), m_addPreviewCode);
    dx.Check(control(IDC_CODE_COMMENTS), m_addComments);
    dx.Check(control(IDC_CODE_LINE_FEEDS), m_addLineFeeds);
    dx.Check(control(IDC_CODE_FOR_LOOP), m_useForLoop);
    dx.Text(control(IDC_CODE_TAB1), m_tab1, 0, MAX_TAB_SPACES);
    dx.Text(control(IDC_CODE_TAB2), m_tab2, 0, MAX_TAB_SPACES);
}

void CCodeOptionsDlg::OnInitDialog() {
    ui::ModalDialog::OnInitDialog();
    // The choice buttons are not part of DoDataExchange, so they need this separate step to show
    // the loaded values.
    checkChoices();
}

void CCodeOptionsDlg::checkChoices() {
    control(IDC_CODE_SELECTED_OBJECTS).setChecked(m_selectedObjects);
    control(IDC_CODE_ALL_OBJECTS).setChecked(!m_selectedObjects);
    control(IDC_CODE_VISUAL_BASIC).setChecked(m_visualBasic);
    control(IDC_CODE_VISUAL_CPP).setChecked(!m_visualBasic);
    control(IDC_CODE_DLL).setChecked(m_dll);
    control(IDC_CODE_VBX).setChecked(!m_dll);
}

void CCodeOptionsDlg::OnCommand(int id) {
    switch (id) {
    case IDC_CODE_SELECTED_OBJECTS:
    case IDC_CODE_ALL_OBJECTS:
        m_selectedObjects = id == IDC_CODE_SELECTED_OBJECTS;
        break;
    case IDC_CODE_VISUAL_BASIC:
    case IDC_CODE_VISUAL_CPP:
        m_visualBasic = id == IDC_CODE_VISUAL_BASIC;
        break;
    case IDC_CODE_DLL:
    case IDC_CODE_VBX:
        m_dll = id == IDC_CODE_DLL;
        break;
    case IDC_CODE_HELP:
        ui::services().Help(CODE_OPTIONS_HELP_FILE, ui::HelpCommand::Contents);
        // Help changes no choice, so the buttons need no refresh.
        return;
    default:
        return;
    }
    checkChoices();
}

void CCodeOptionsDlg::OnOK() {
    // When a field is refused, such as a tab outside 0 to MAX_TAB_SPACES, the dialog stays open
    // and its help is not closed.
    if (!UpdateData(true))
        return;
    ui::services().Help(CODE_OPTIONS_HELP_FILE, ui::HelpCommand::Quit);
    done(ui::IDOK);
}

void CCodeOptionsDlg::OnCancel() {
    ui::services().Help(CODE_OPTIONS_HELP_FILE, ui::HelpCommand::Quit);
    ui::ModalDialog::OnCancel();
}

bool RunCodeOptions(CodeOptions& options, QWidget* parent) {
    CCodeOptionsDlg dialog(parent);
    dialog.loadFrom(options);
    if (dialog.DoModal() != ui::IDOK)
        return false;
    dialog.storeInto(options);
    return true;
}
