// Dialog 115 "Text Styles": a text object's alignment, indent and data-field
// mark. It opens from and stores into the object's m_style (indent in
// thousandths) and m_flags (alignment code, data-field bit).
#pragma once

#include "platform/ui/DialogSupport.h"

#include <cstdint>

inline constexpr int IDD_TEXT_STYLES = 115;

enum TextStylesControl : int {
    IDC_TEXT_LEFT = 1048,       // "Left Justified", alignment 0
    IDC_TEXT_RIGHT = 1049,      // "Right Justified", 2
    IDC_TEXT_CENTERED = 1050,   // "Centered", 1
    IDC_TEXT_FULL = 1051,       // "Fully Justified", 3
    IDC_TEXT_INDENT = 1052,     // "Indent:"
    IDC_TEXT_DATA_FIELD = 1066, // "Replace text at runtime (data field)"
    IDC_TEXT_DECIMAL = 1067,    // "Decimal Aligned", 4
};

class CTextStylesDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit CTextStylesDlg(QWidget* parent = nullptr);

    // The values the dialog opens with. An alignment code the dialog has no
    // button for checks none.
    void setFromObject(std::int16_t style, std::int16_t flags);
    // What OK gives the object. The flags carry only the alignment and the
    // data-field bit. With no alignment chosen the object keeps its code.
    std::int16_t styleValue() const;
    std::int16_t flagsValue() const;

    int m_alignment = 0; // 0-4, -1 when no button is checked
    float m_indent = 0.0f;
    bool m_dataField = false;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;

private:
    std::int16_t m_openedAlignment = 0;
};
