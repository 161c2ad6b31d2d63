// The background grid: fine lines every tenth of a measuring unit at large
// zooms, coarse lines every measuring unit, and coordinate labels. The plan
// (where every line and label goes) is pure arithmetic; DrawGrid draws a
// plan straight on a device context in page pixels. The grid is not part of
// the page picture.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <string>
#include <vector>

namespace gdi {
class DeviceContext;
}

struct GridLabel {
    int x = 0;
    int y = 0;
    bool vertical = false; // escapement 900: the text runs from bottom to top
    std::string text;
};

struct GridPlan {
    float ppu = 0.0f; // pixels per measuring unit
    int pageWidthPx = 0;
    int pageHeightPx = 0;
    std::vector<int> fineX; // empty below 75 pixels per unit
    std::vector<int> fineY;
    int coarsePenWidth = 1;
    std::vector<int> coarseX;
    std::vector<int> coarseY;
    int labelHeight = 0; // 0: no labels
    std::vector<GridLabel> labels;
};

GridPlan PlanGrid(float scale, int resolution, float pageWidth, float pageHeight, float fineStep);

struct GridColors {
    gdi::COLORREF grid = gdi::RGB(192, 192, 192);
    gdi::COLORREF labelBack = gdi::RGB(255, 255, 255);
};

// Draws the plan; text colour, background colour and mode are restored.
// Lines and labels that cannot reach visible (page pixels) are left out, so a
// paint costs what the window shows rather than the whole page.
void DrawGrid(gdi::DeviceContext& dc, const GridPlan& plan, const GridColors& colors,
              const gdi::Rect& visible);
