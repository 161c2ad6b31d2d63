/*
 * Asks for two fonts, the one to replace and its replacement, and returns them in m_from and m_to
 * as positions in the fontIds passed in.
 */
#include "designer/view/RemapFontDlg.h"

#include "designer/view/DialogExchange.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CRemapFontDlg::CRemapFontDlg(const std::vector<std::string>& fontIds, QWidget* parent)
    : ui::ModalDialog(parent, "Re-Map Font") {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int column = 0;
    for (auto [id, caption] : {std::pair{IDC_REMAP_FROM, "Text Objects With This Font:"},
                               std::pair{IDC_REMAP_TO, "Will Have This Font:"}}) {
        auto* list = new QListWidget(this);
        ui::setControlId(list, id);
        // Both lists are filled alike and unsorted, which keeps a row number equal to the font's
        // position in fontIds.
        for (const std::string& fontId : fontIds)
            list->addItem(QString::fromStdString(fontId));
        grid->addWidget(new QLabel(caption, this), 0, column);
        grid->addWidget(list, 1, column);
        ++column;
    }
    layout->addLayout(grid);
    addOkCancelButtons();
}

void CRemapFontDlg::DoDataExchange(ui::DataExchange& dx) {
    // Both indexes start at 0, so the first font is proposed on either side.
    ExchangeListIndex(dx, ui::findControl(this, IDC_REMAP_FROM), m_from);
    ExchangeListIndex(dx, ui::findControl(this, IDC_REMAP_TO), m_to);
}
