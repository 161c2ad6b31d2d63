// The view's arithmetic: form units to client pixels and back, the page
// layout at a zoom (and the zoom that fits the page to the window), the zoom
// commands' steps, and the texts of the position and zoom panes. Pure
// functions, so the rules are tested as tables.
#pragma once

#include <cstdint>
#include <string>

// trunc(v x scale) - scroll.
int FormToClientPx(int v, float scale, int scroll);
// trunc((v + scroll) / scale).
int ClientToFormUnits(int v, float scale, int scroll);

// Form units to measuring units rounded to three decimals:
// trunc(v / R x 1000 + 0.5) / 1000.
double FormToMeasure(int v, int resolution);
// Three decimals with a leading 0 below one: 2.25 shows as "2.250".
std::string FormatMeasure(double value);

struct PageLayout {
    float scale = 1.0f;
    bool pageFit = false; // set when the zoom was chosen to fit the window
    std::int16_t pageWidthPx = 0;
    std::int16_t pageHeightPx = 0;
};

// The page at scale in a client area of clientRight x clientBottom pixels.
// A page smaller than the window takes the zoom that fits it instead, and
// only then is pageFit set: a zoom that no longer fits (Full Scale after
// Page) enables Zoom Out again.
PageLayout LayoutPage(float pageWidth, float pageHeight, int resolution, float scale, int clientRight,
                      int clientBottom);

struct ZoomState {
    float scale = 1.0f;
    float savedScale = 1.0f;
    bool pageFit = false;
};
// Zoom In: back to the saved zoom from a fitted page, else one step up;
// never above maxScale.
ZoomState ZoomInStep(ZoomState state, float zoomStep, float maxScale);
// Zoom Out: one step down, remembering the zoom in force (the layout then
// switches to the fitting zoom once the page fits).
ZoomState ZoomOutStep(ZoomState state, float zoomStep);

// Pane 3: the zoom as a whole percentage, "100%".
std::string ZoomPaneText(float scale);
// Panes 1 and 2: a client coordinate in measuring units, at most the page's
// extent on that axis.
std::string PositionPaneText(int formUnits, int resolution, float pageExtent);
