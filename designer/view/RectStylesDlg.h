// Dialog 116 "Rectangle Styles": a rectangle's border weight (0 to 1000 form
// units) and fill style (the eight fills of the form model, by index).
#pragma once

#include "platform/ui/DialogSupport.h"

#include <cstdint>

inline constexpr int IDD_RECT_STYLES = 116;
inline constexpr int IDC_RECT_BORDER_WEIGHT = 1081;
inline constexpr int IDC_RECT_FILL_STYLE = 1055;
inline constexpr int MIN_BORDER_WEIGHT = 0;
inline constexpr int MAX_BORDER_WEIGHT = 1000;

class CRectStylesDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit CRectStylesDlg(QWidget* parent = nullptr);

    // Opens at the fill style in bits 0-2 of the object's style.
    void setFromObject(std::int16_t style, std::int16_t weight);
    // OK's style: the fill alone, the other bits cleared.
    std::int16_t styleValue() const { return static_cast<std::int16_t>(m_fillStyle); }

    std::int16_t m_borderWeight = 1;
    int m_fillStyle = 0;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
};
