/*
 * Edits a rectangle's border weight and fill style; the caller sets both through setFromObject
 * before DoModal and reads the members back after OK.
 */
#include "designer/view/RectStylesDlg.h"

#include "designer/document/FormObject.h"
#include "designer/view/DialogExchange.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CRectStylesDlg::CRectStylesDlg(QWidget* parent) : ui::ModalDialog(parent, "Rectangle Styles") {
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    auto* weight = new QLineEdit(this);
    ui::setControlId(weight, IDC_RECT_BORDER_WEIGHT);
    auto* fill = new QComboBox(this);
    ui::setControlId(fill, IDC_RECT_FILL_STYLE);
    // The entry's position is the fill style itself, so the names must stay in the order of the
    // style values.
    for (const char* name : RECTANGLE_FILL_NAMES)
        fill->addItem(name);
    fields->addRow("Border Weight:", weight);
    fields->addRow("Fill Style:", fill);
    layout->addLayout(fields);
    addOkCancelButtons();
}

void CRectStylesDlg::setFromObject(std::int16_t style, std::int16_t weight) {
    // Only the fill bits go into the list index: a style of 11 opens at fill 3.
    m_fillStyle = style & RECT_FILL_MASK;
    m_borderWeight = weight;
}

void CRectStylesDlg::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(control(IDC_RECT_BORDER_WEIGHT), m_borderWeight, MIN_BORDER_WEIGHT, MAX_BORDER_WEIGHT);
    ExchangeListIndex(dx, ui::findControl(this, IDC_RECT_FILL_STYLE), m_fillStyle);
}
