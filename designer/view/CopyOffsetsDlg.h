// Dialog 121 "Copy Offsets": how far copies of the selected objects are
// placed from the originals, in measuring units.
#pragma once

#include "platform/ui/DialogSupport.h"

enum CopyOffsetsControl : int {
    IDC_COPY_VERTICAL_OFFSET = 1078,
    IDC_COPY_HORIZONTAL_OFFSET = 1079,
};
inline constexpr int IDD_COPY_OFFSETS = 121;
inline constexpr float MAX_COPY_OFFSET = 20.0f;

class CCopyOffsetsDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit CCopyOffsetsDlg(QWidget* parent = nullptr);

    float m_horizontalOffset = 0.0f;
    float m_verticalOffset = 0.0f;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
};
