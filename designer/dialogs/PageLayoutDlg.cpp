/*
 * Builds the page size dialog and keeps its two sizes in the unit currently shown. The members
 * carry the values in and out: the caller fills them before the dialog runs and reads them after
 * OK. A click on a unit button pulls the typed text into the members, converts them and writes
 * them back.
 */
#include "designer/dialogs/PageLayoutDlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr float CENTIMETRES_PER_INCH = 2.54f;
}

CPageLayoutDlg::CPageLayoutDlg(QWidget* parent) : ui::ModalDialog(parent, "Page Layout") {
    auto* layout = new QVBoxLayout(this);
    auto* sizes = new QFormLayout;
    auto* width = new QLineEdit(this);
    auto* height = new QLineEdit(this);
    ui::setControlId(width, IDC_PAGE_WIDTH);
    ui::setControlId(height, IDC_PAGE_HEIGHT);
    sizes->addRow("&Width:", width);
    sizes->addRow("&Height:", height);
    layout->addLayout(sizes);

    auto* units = new QGroupBox("Measuring Units", this);
    auto* unitLayout = new QVBoxLayout(units);
    for (auto [id, caption] :
         {std::pair{IDC_UNIT_INCHES, "&Inches"}, {IDC_UNIT_CENTIMETERS, "&Centimeters"}}) {
        auto* button = new QRadioButton(caption, units);
        ui::setControlId(button, id);
        // The init-capture gives the lambda its own copy of the id, since the loop variable is
        // gone by the time a button is clicked.
        connect(button, &QRadioButton::clicked, this, [this, id = id] { PressButton(id); });
        unitLayout->addWidget(button);
    }
    layout->addWidget(units);
    addOkCancelButtons();
}

void CPageLayoutDlg::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(control(IDC_PAGE_WIDTH), m_width);
    dx.Text(control(IDC_PAGE_HEIGHT), m_height);
}

void CPageLayoutDlg::OnInitDialog() {
    ui::ModalDialog::OnInitDialog();
    showUnit();
}

void CPageLayoutDlg::OnCommand(int id) {
    if (id != IDC_UNIT_INCHES && id != IDC_UNIT_CENTIMETERS)
        return;
    const bool inches = id == IDC_UNIT_INCHES;
    // Converting needs the values as typed; a value that is no number keeps
    // the unit it was typed in.
    if (inches != m_inches && UpdateData(true)) {
        // 8.5 inches become 21.59 centimetres, and dividing by the same factor leads back.
        if (inches) {
            m_width /= CENTIMETRES_PER_INCH;
            m_height /= CENTIMETRES_PER_INCH;
        } else {
            m_width *= CENTIMETRES_PER_INCH;
            m_height *= CENTIMETRES_PER_INCH;
        }
        m_inches = inches;
        UpdateData(false);
    }
    // This also runs when the conversion was refused: the click has already moved the mark, and
    // m_inches puts it back on the unit still in force.
    showUnit();
}

void CPageLayoutDlg::showUnit() {
    control(IDC_UNIT_INCHES).setChecked(m_inches);
    control(IDC_UNIT_CENTIMETERS).setChecked(!m_inches);
}
