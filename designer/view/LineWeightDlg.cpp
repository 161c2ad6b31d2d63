/*
 * Builds a one-field dialog that passes a line weight between the edit and m_weight, with the
 * range limits handed to the exchange alongside the value.
 */
#include "designer/view/LineWeightDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CLineWeightDlg::CLineWeightDlg(QWidget* parent) : ui::ModalDialog(parent, LINE_WEIGHT_SELECTION_TITLE) {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* weight = new QLineEdit(this);
    ui::setControlId(weight, IDC_LINE_WEIGHT);
    row->addWidget(weight);
    row->addWidget(new QLabel("pixels", this));
    layout->addLayout(row);
    addOkCancelButtons();
}

void CLineWeightDlg::OnInitDialog() {
    // An empty m_title leaves the caption given to the base constructor.
    if (!m_title.empty())
        setWindowTitle(QString::fromStdString(m_title));
    ui::ModalDialog::OnInitDialog();
}

void CLineWeightDlg::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(control(IDC_LINE_WEIGHT), m_weight, MIN_LINE_WEIGHT, MAX_LINE_WEIGHT);
}
