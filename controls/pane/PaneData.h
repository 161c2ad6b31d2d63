// PaneData: the record the host keeps for each pane control, fields in the
// order of the control's interface and without gaps.
#pragma once

#include "platform/vbhost/include/vbhost.h"

#pragma pack(push, 1)
struct PaneData {
    VBRECT m_client; // refreshed on every size change
    VB_COLORREF m_flashColor;
    int16_t m_shape; // the bevel's inset
    int16_t m_bevel; // the bevel's line count
    int16_t m_clickMode;
    int16_t m_outline;
    int16_t m_buttonDown;
    HLSTR m_paneText;
    int16_t m_alignPaneText;
    int16_t m_alignCaption;
    int16_t m_margin;
    int16_t m_paneWidthPercent;
    HLSTR m_fontName;
    float m_fontSize;
    int16_t m_fontBold;
    int16_t m_fontItalic;
    int16_t m_fontUnderline;
    HLSTR m_fontNameNS;
    float m_fontSizeNS;
    int16_t m_fontBoldNS;
    int16_t m_fontItalicNS;
    int16_t m_fontUnderlineNS;
    int16_t m_recessStyle;
    VB_COLORREF m_fillColor;
};
#pragma pack(pop)

static_assert(sizeof(PaneData) == 68, "PaneData is laid out without gaps");
