// Dialog 104 "Add A New Font": asks for the I.D. of a new font entry, at
// most 32 characters. Whether the I.D. is unique is the Font Manager's check.
#pragma once

#include "platform/ui/DialogSupport.h"

#include <string>

inline constexpr int IDD_ADD_FONT = 104;
inline constexpr int IDC_NEW_FONT_ID = 1015;

class CAddFontDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit CAddFontDlg(QWidget* parent = nullptr);

    std::string m_fontId;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
};
