// Dialog 111, Line Weight Selection: one line weight, 1 to 300 form units
// (shown to the user as pixels). The caller gives the caption: the
// Properties window opens it as "Adjust Line Weight", the Line Weight...
// command as "Line Weight Selection".
#pragma once

#include "platform/ui/DialogSupport.h"

#include <cstdint>
#include <string>

inline constexpr int IDD_LINE_WEIGHT = 111;
inline constexpr int IDC_LINE_WEIGHT = 1020;
inline constexpr int MIN_LINE_WEIGHT = 1;
inline constexpr int MAX_LINE_WEIGHT = 300;

inline constexpr const char* ADJUST_LINE_WEIGHT_TITLE = "Adjust Line Weight";
inline constexpr const char* LINE_WEIGHT_SELECTION_TITLE = "Line Weight Selection";

class CLineWeightDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit CLineWeightDlg(QWidget* parent = nullptr);

    std::string m_title; // the caption, set when the dialog opens
    std::int16_t m_weight = 1;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnInitDialog() override;
};
