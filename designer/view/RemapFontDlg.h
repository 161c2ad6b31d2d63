// Dialog 119 "Re-Map Font": every text object on one font of the list is to
// take another. Both lists hold the font list's I.D.s in list order, so a
// list index is a font index.
#pragma once

#include "platform/ui/DialogSupport.h"

#include <string>
#include <vector>

enum RemapFontControl : int {
    IDC_REMAP_FROM = 1064,
    IDC_REMAP_TO = 1065,
};
inline constexpr int IDD_REMAP_FONT = 119;

class CRemapFontDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    CRemapFontDlg(const std::vector<std::string>& fontIds, QWidget* parent = nullptr);

    int m_from = 0;
    int m_to = 0;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
};
