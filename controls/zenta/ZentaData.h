// ZentaData: the record the host keeps for each ZENTA control, fields in the
// order of the control's interface and without gaps. String fields hold the
// host's string handles.
#pragma once

#include "platform/vbhost/include/vbhost.h"

#pragma pack(push, 1)
// kProperties gives the host the offset of each property's field, so a field may move only
// together with that table being rebuilt, and its width has to suit the type named there.
struct ZentaData {
    VBRECT m_client; // pixels, refreshed on every size change
    // 0 when up, -1 (the host's True) while pressed.
    int16_t m_buttonDown;
    HLSTR m_pageTitle;
    float m_paperWidth;
    float m_paperHeight;
    int16_t m_resolution;
    HLSTR m_docTitle;
    HLSTR m_formFile;
    float m_xPos;
    float m_yPos;
    float m_objWidth;
    float m_objHeight;
    HLSTR m_metaFile;
    int16_t m_percentScreen;
    int16_t m_shadowWidth;
    int16_t m_fieldNumber;
    HLSTR m_fieldID;
    HLSTR m_fieldData;
    int16_t m_firstPrintPage;
    int16_t m_lastPrintPage;
    int16_t m_printCurrent;
    int16_t m_printRange;
    int16_t m_printAll;
    int16_t m_numPoints;
    float m_radius;
    float m_threeDThickness;
    float m_threeDAngle;
    VB_COLORREF m_faceColor;
    VB_COLORREF m_edgeColor;
    float m_startAngle;
    float m_endAngle;
    float m_aspect;
    HLSTR m_templateFile;
    int16_t m_pattern;
    int16_t m_lineWeight;
    VB_COLORREF m_lineColor;
    float m_x2;
    float m_y2;
    VB_COLORREF m_backGroundColor;
    int16_t m_currentPoint;
    int16_t m_startCloseUp;
    float m_sizeFont;
    HLSTR m_nameFont;
    int16_t m_weightFont;
    int16_t m_italic;
    int16_t m_underline;
    float m_rotation;
    HLSTR m_printText;
    float m_fieldWidth;
    float m_indent;
    float m_lineSpacing;
    int16_t m_justify;
    float m_getXTextPos;
    float m_getYTextPos;
    int16_t m_multiLine;
    int16_t m_stretchBitmap;
    HLSTR m_filename;
    float m_xPrintOffset;
    float m_yPrintOffset;
    int16_t m_hMetaDC;
    int16_t m_printDialog;
    int16_t m_landscape;
    int16_t m_hideButton;
    float m_lineWeightR;
    int16_t m_printEventOnly;
    // 0 shows the button; another value switches painting to that page and turns off the mouse
    // handling.
    int16_t m_displayPageNum;
    VB_COLORREF m_deskColor;
    // Zoom of the page view; 0 and NaN count as 1.
    float m_pictureScale;
};
#pragma pack(pop)

// The sum is 8 bytes for the rectangle, 54 for 27 shorts, 100 for 25 floats, 20 for 5 colours and
// 40 for 10 string handles. A field added or resized must change this number too.
static_assert(sizeof(ZentaData) == 222, "ZentaData is laid out without gaps");
