// Dialog 105 "Page Layout": page width and height and the measuring unit.
// Switching the unit converts the values shown (x or / 2.54); the document
// takes them, and the unit's resolution, on OK.
#pragma once

#include "platform/ui/DialogSupport.h"

enum PageLayoutControl : int {
    IDC_PAGE_WIDTH = 1068,
    IDC_PAGE_HEIGHT = 1069,
    IDC_UNIT_INCHES = 1092,
    IDC_UNIT_CENTIMETERS = 1093,
};
inline constexpr int IDD_PAGE_LAYOUT = 105;

class CPageLayoutDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit CPageLayoutDlg(QWidget* parent = nullptr);

    float m_width = 8.5f;
    float m_height = 11.0f;
    bool m_inches = true;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnInitDialog() override;
    // The unit buttons.
    void OnCommand(int id) override;

private:
    void showUnit();
};
