// Dialog 120 "Data Field Display Options": whether data fields are outlined
// and shaded on the screen and in print, and what text they show.
#pragma once

#include "platform/ui/DialogSupport.h"

#include <cstdint>

enum FieldDisplayControl : int {
    IDC_DRAW_FIELD_OUTLINE = 1071,
    IDC_SHADE_FIELD_AREA = 1072,
    IDC_SHOW_SAMPLE_TEXT = 1073,
    IDC_SHOW_ID_NAME = 1074,
    IDC_LEAVE_BLANK = 1075,
    IDC_SHOW_SEQUENTIAL_NUMBER = 1077,
};
inline constexpr int IDD_FIELD_DISPLAY = 120;

class CFieldDisplayDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit CFieldDisplayDlg(QWidget* parent = nullptr);

    bool m_drawOutline = true;
    bool m_shadeArea = true;
    int m_textOption = 0; // FieldTextDisplay

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
};
