// The dense letter page the playback benchmarks and the peer comparison
// use: ruled lines, hatched boxes and text, several thousand records, on a
// 2550 x 3300 page (letter at 300 dpi).
#pragma once

#include "platform/gdi/MetafileRecorder.h"

#include <string>

namespace gdi {

inline constexpr int PageWidth = 2550;
inline constexpr int PageHeight = 3300;

// Each primitive selects and releases its own objects, as the engine does.
inline void recordDensePage(MetafileRecorder& rec) {
    rec.SetWindowOrg(0, 0);
    rec.SetWindowExt(PageWidth, PageHeight);
    rec.PatBlt(0, 0, PageWidth, PageHeight, WHITENESS);
    rec.SetBkMode(TRANSPARENT);
    LogFont lf;
    lf.height = -38;
    lf.faceName = "Arial";
    for (int row = 0; row < 100; ++row) {
        int y = 150 + row * 30;
        {
            SelectedObject pen(rec, CreatePen(PS_SOLID, row % 5 == 0 ? 3 : 1, RGB(0, 0, 0)));
            rec.MoveTo(100, y);
            rec.LineTo(2450, y);
        }
        for (int col = 0; col < 4; ++col) {
            int x = 150 + col * 600;
            SelectedObject pen(rec, CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
            SelectedObject brush(rec, CreateHatchBrush((row + col) % 6, RGB(0, 128, 0)));
            rec.SetBkColor(RGB(255, 255, 224));
            rec.Rectangle(x, y + 4, x + 120, y + 26);
            SelectedObject font(rec, CreateFontIndirect(lf));
            rec.TextOut(x + 140, y + 2, "Item " + std::to_string(row * 4 + col));
        }
    }
}

} // namespace gdi
