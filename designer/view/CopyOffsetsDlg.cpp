/*
 * Builds two labelled offset edits in a grid and ties each to its member through a control id,
 * which the constructor assigns and the data exchange looks up again.
 */
#include "designer/view/CopyOffsetsDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CCopyOffsetsDlg::CCopyOffsetsDlg(QWidget* parent) : ui::ModalDialog(parent, "Copy Offsets") {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // List order is screen order: horizontal takes row 0, vertical row 1, although their ids run
    // the other way.
    for (auto [id, caption] : {std::pair{IDC_COPY_HORIZONTAL_OFFSET, "Horizontal Offset:"},
                               std::pair{IDC_COPY_VERTICAL_OFFSET, "Vertical Offset:"}}) {
        auto* edit = new QLineEdit(this);
        ui::setControlId(edit, id);
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel("inches (or other units)", this), row, 2);
        ++row;
    }
    layout->addLayout(grid);
    addOkCancelButtons();
}

void CCopyOffsetsDlg::DoDataExchange(ui::DataExchange& dx) {
    // Both offsets share the range -20 to 20, so copies may also go left or up.
    dx.Text(control(IDC_COPY_HORIZONTAL_OFFSET), m_horizontalOffset, -MAX_COPY_OFFSET, MAX_COPY_OFFSET);
    dx.Text(control(IDC_COPY_VERTICAL_OFFSET), m_verticalOffset, -MAX_COPY_OFFSET, MAX_COPY_OFFSET);
}
