/*
 * Builds the print dialog's controls in code and moves their values to and from the public
 * members, which the caller fills beforehand and reads after OK. Edit fields are found again by
 * the control id given to them at creation, so DoDataExchange needs no widget pointers. The radio
 * buttons stay outside that exchange: a click goes through PressButton with the button's id,
 * OnCommand turns the id into m_allPages, and ShowAllPages sets both buttons from it.
 */
#include "engine/print/PrintOptionsDlg.h"

#include "platform/ui/DataExchange.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

QLineEdit* AddEdit(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    ui::setControlId(edit, id);
    return edit;
}

// Captions that are never looked up again keep id 0; a label whose text is set later needs an id
// of its own.
QLabel* AddStatic(QWidget* parent, const char* text, int id = 0) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    ui::setControlId(label, id);
    return label;
}

} // namespace

CPrintOptionsDlg::CPrintOptionsDlg(QWidget* parent) : ModalDialog(parent, "Print Options") {
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    auto* layout = new QVBoxLayout(this);

    auto* pages = new QGridLayout;
    m_allPagesButton = new QRadioButton(QStringLiteral("Print All Pages"), this);
    m_rangeButton = new QRadioButton(QStringLiteral("Print Range:"), this);
    ui::setControlId(m_allPagesButton, IDC_ALLPAGES);
    ui::setControlId(m_rangeButton, IDC_PRINTRANGE);
    connect(m_allPagesButton, &QRadioButton::clicked, this, [this] { PressButton(IDC_ALLPAGES); });
    connect(m_rangeButton, &QRadioButton::clicked, this, [this] { PressButton(IDC_PRINTRANGE); });
    pages->addWidget(m_allPagesButton, 0, 0, 1, 5);
    pages->addWidget(m_rangeButton, 1, 0);
    pages->addWidget(AddStatic(this, "From:"), 1, 1);
    pages->addWidget(AddEdit(this, IDC_FROMPAGE), 1, 2);
    pages->addWidget(AddStatic(this, "To:"), 1, 3);
    pages->addWidget(AddEdit(this, IDC_TOPAGE), 1, 4);
    pages->addWidget(AddStatic(this, "Copies:"), 2, 0);
    pages->addWidget(AddEdit(this, IDC_COPIES), 2, 1, 1, 2);
    layout->addLayout(pages);

    auto* adjustments = new QGroupBox(QStringLiteral("Print Position Adjustments"), this);
    auto* grid = new QGridLayout(adjustments);
    grid->addWidget(AddStatic(adjustments, "Horizontal:"), 0, 0);
    grid->addWidget(AddEdit(adjustments, IDC_HORIZONTAL), 0, 1);
    // Blank until OnInitDialog writes m_units into it.
    grid->addWidget(AddStatic(adjustments, "", IDC_HORZUNITS), 0, 2);
    grid->addWidget(AddStatic(adjustments, "Vertical:"), 1, 0);
    grid->addWidget(AddEdit(adjustments, IDC_VERTICAL), 1, 1);
    grid->addWidget(AddStatic(adjustments, "", IDC_VERTUNITS), 1, 2);
    layout->addWidget(adjustments);

    addOkCancelButtons();
}

void CPrintOptionsDlg::DoDataExchange(ui::DataExchange& dx) {
    constexpr int kMostCopies = std::numeric_limits<std::int16_t>::max();
    // A number that is no 16-bit integer (70000) hears the allowed range,
    // not just that an integer is wanted.
    const std::string copies = control(IDC_COPIES).text();
    // Runs only while saving. Text that ParseNumber rejects as well is left to the exchange of the
    // copies field below.
    if (dx.saveAndValidate() && !ui::ParseInt16(copies) && ui::ParseNumber(copies))
        dx.Fail(control(IDC_COPIES), ui::IntegerRangeMessage(1, kMostCopies));
    dx.Text(control(IDC_COPIES), m_copies, 1, kMostCopies);
    dx.Text(control(IDC_FROMPAGE), m_fromPage);
    dx.Text(control(IDC_HORIZONTAL), m_horizontal);
    dx.Text(control(IDC_TOPAGE), m_toPage);
    dx.Text(control(IDC_VERTICAL), m_vertical);
    // The range is checked only when saving, when no field has failed and when a range is chosen;
    // with all pages selected, From and To may hold values outside the document.
    if (!dx.saveAndValidate() || dx.failed() || m_allPages)
        return;
    // A range must reach into the document and run forwards; pages past its
    // end are left out when printing.
    const int pages = std::max(m_pageCount, 1);
    // With 10 pages, 12 to 15 fails on From with 1 to 10, and 8 to 5 fails on To with 8 to 10. A
    // range of 0 to 3 passes because it reaches page 1.
    if (m_toPage < 1 || m_fromPage > pages)
        dx.Fail(control(IDC_FROMPAGE), ui::IntegerRangeMessage(1, pages));
    else if (m_fromPage > m_toPage)
        dx.Fail(control(IDC_TOPAGE), ui::IntegerRangeMessage(std::max<int>(m_fromPage, 1), pages));
}

// m_units and m_allPages must be set before this runs, as it copies both into the controls.
void CPrintOptionsDlg::OnInitDialog() {
    ModalDialog::OnInitDialog();
    control(IDC_HORZUNITS).setText(m_units);
    control(IDC_VERTUNITS).setText(m_units);
    ShowAllPages();
}

void CPrintOptionsDlg::OnCommand(int id) {
    if (id == IDC_ALLPAGES || id == IDC_PRINTRANGE) {
        m_allPages = id == IDC_ALLPAGES ? 1 : 0;
        ShowAllPages();
    }
}

// Qt emits no clicked signal for setChecked, so this does not lead back into OnCommand.
void CPrintOptionsDlg::ShowAllPages() {
    m_allPagesButton->setChecked(m_allPages != 0);
    m_rangeButton->setChecked(m_allPages == 0);
}
