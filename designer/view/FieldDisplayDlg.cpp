/*
 * Builds a dialog with two check boxes and a group of four radio buttons, and exchanges them with
 * three public members. The caller sets the members before showing the dialog and reads them
 * afterwards. Constructor and exchange meet only through the control ids, so an id has to appear
 * in both.
 */
#include "designer/view/FieldDisplayDlg.h"

#include "designer/view/DialogExchange.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CFieldDisplayDlg::CFieldDisplayDlg(QWidget* parent) : ui::ModalDialog(parent, "Data Field Display Options") {
    auto* layout = new QVBoxLayout(this);
    for (auto [id, caption] : {std::pair{IDC_DRAW_FIELD_OUTLINE, "Draw field outline"},
                               std::pair{IDC_SHADE_FIELD_AREA, "Shade field area"}}) {
        auto* box = new QCheckBox(caption, this);
        ui::setControlId(box, id);
        layout->addWidget(box);
    }
    auto* group = new QGroupBox("Text Display Option", this);
    auto* groupLayout = new QVBoxLayout(group);
    for (auto [id, caption] :
         {std::pair{IDC_SHOW_SAMPLE_TEXT, "Print sample text"},
          std::pair{IDC_SHOW_ID_NAME, "Print I.D. Name"}, std::pair{IDC_LEAVE_BLANK, "Leave blank"},
          std::pair{IDC_SHOW_SEQUENTIAL_NUMBER, "Print sequential number"}}) {
        // The group box is the parent, and Qt makes radio buttons under one parent exclude each
        // other.
        auto* button = new QRadioButton(caption, group);
        ui::setControlId(button, id);
        groupLayout->addWidget(button);
    }
    layout->addWidget(group);
    addOkCancelButtons();
}

void CFieldDisplayDlg::DoDataExchange(ui::DataExchange& dx) {
    dx.Check(control(IDC_DRAW_FIELD_OUTLINE), m_drawOutline);
    dx.Check(control(IDC_SHADE_FIELD_AREA), m_shadeArea);
    // The order of this list defines m_textOption: 0 sample text, 1 I.D. name, 2 blank, 3
    // sequential number. The numeric ids, which skip 1076, play no part.
    ExchangeRadio(dx,
                  {ui::findControl(this, IDC_SHOW_SAMPLE_TEXT), ui::findControl(this, IDC_SHOW_ID_NAME),
                   ui::findControl(this, IDC_LEAVE_BLANK), ui::findControl(this, IDC_SHOW_SEQUENTIAL_NUMBER)},
                  m_textOption);
}
