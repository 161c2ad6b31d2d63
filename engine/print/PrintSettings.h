// What the next print uses: the page range, how the last Print Options
// dialog chose it, whether to show that dialog, and the position
// adjustments. The exports set them; printing reads them and stores the
// dialog's choices back.
#pragma once

#include <cstdint>

struct PrintSettings {
    std::int16_t m_firstPrintPage = 1; // the range when not printing all
    std::int16_t m_lastPrintPage = 1;
    std::int16_t m_printAll = 1;
    std::int16_t m_printRange = 0;   // the last choice was a page range
    std::int16_t m_printCurrent = 0; // the last choice was the page shown
    std::int16_t m_printDialog = 1;  // show Print Options before printing
    float m_vertAdjust = 0.0f;       // inches, added to the page's position
    float m_horzAdjust = 0.0f;
};
