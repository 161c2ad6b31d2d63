// How the Document Viewer shows the document: its caption, the desk colour
// around the page, the page's drop shadow, how much of the screen a full page
// fills and whether it opens enlarged. The view's own state (zoom, scroll
// positions, bar heights) belongs to the window and its PreviewLayout.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string>

struct PreviewSettings {
    explicit PreviewSettings(gdi::COLORREF deskColor) : m_deskColor(deskColor) {}

    std::string m_title = "Document Viewer";
    std::int16_t m_shadowWidth = 0; // screen pixels
    std::int16_t m_zoomedIn = 0;
    gdi::COLORREF m_deskColor;
    float m_percentScreen = 0.97f;
};
