/*
 * Converts between form units, client pixels and inches, and works out page size and zoom for the
 * view. The functions are pure: scale, scroll and resolution come in as arguments, and new zoom or
 * layout values go back as results. ZoomOutStep saves the scale that ZoomInStep returns to once
 * LayoutPage has fitted the page to the window.
 */
#include "designer/view/ViewGeometry.h"

#include "platform/gdi/Saturate.h"

#include <cmath>
#include <cstdio>

namespace {

// Rounded, as the view rounds: add 0.5, then truncate.
std::int16_t RoundedPixels(float value) {
    return static_cast<std::int16_t>(gdi::SaturatingCast<int>(value + 0.5f));
}

} // namespace

int FormToClientPx(int v, float scale, int scroll) {
    return gdi::TruncateToPixels(static_cast<float>(v) * scale) - scroll;
}

// Reverses FormToClientPx, adding the scroll in pixels before dividing. Both directions truncate,
// so a round trip can lose units: 3 at scale 0.5 becomes pixel 1 and comes back as 2.
int ClientToFormUnits(int v, float scale, int scroll) {
    return gdi::TruncateToPixels(static_cast<float>(v + scroll) / scale);
}

// Rounds to thousandths: 200 units at resolution 300 are 0.6667 and become 0.667.
double FormToMeasure(int v, int resolution) {
    return std::trunc(static_cast<double>(v) / resolution * 1000.0 + 0.5) / 1000.0;
}

std::string FormatMeasure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

PageLayout LayoutPage(float pageWidth, float pageHeight, int resolution, float scale, int clientRight,
                      int clientBottom) {
    const float w = pageWidth * static_cast<float>(resolution);
    const float h = pageHeight * static_cast<float>(resolution);
    PageLayout layout{scale, false, 0, 0};
    // Only a page smaller than the window in both directions is enlarged to fit; otherwise the
    // requested scale stands.
    if (RoundedPixels(w * scale) < clientRight && RoundedPixels(h * scale) < clientBottom) {
        layout.pageFit = true;
        // The side with the smaller ratio limits the scale. A page of 850 by 1100 units in a
        // window of 1000 by 880 has ratios 1.18 and 0.8, so the height fills the window, the scale
        // is 0.8 and the width is 680.
        if (static_cast<float>(clientRight) / w > static_cast<float>(clientBottom) / h) {
            layout.pageHeightPx = static_cast<std::int16_t>(clientBottom);
            layout.scale = static_cast<float>(clientBottom) / h;
            layout.pageWidthPx = RoundedPixels(w * layout.scale);
        } else {
            layout.pageWidthPx = static_cast<std::int16_t>(clientRight);
            layout.scale = static_cast<float>(clientRight) / w;
            layout.pageHeightPx = RoundedPixels(h * layout.scale);
        }
        return layout;
    }
    layout.pageWidthPx = RoundedPixels(w * scale);
    layout.pageHeightPx = RoundedPixels(h * scale);
    return layout;
}

ZoomState ZoomInStep(ZoomState state, float zoomStep, float maxScale) {
    if (state.pageFit) {
        // A fitted scale depends on the window and is no zoom step, so the first step in restores
        // the saved scale instead of multiplying.
        state.scale = state.savedScale;
        state.pageFit = false;
    } else {
        state.scale *= zoomStep;
    }
    if (state.scale > maxScale)
        state.scale = maxScale;
    return state;
}

ZoomState ZoomOutStep(ZoomState state, float zoomStep) {
    state.savedScale = state.scale;
    state.scale /= zoomStep;
    return state;
}

std::string ZoomPaneText(float scale) {
    return std::to_string(gdi::SaturatingCast<int>(scale * 100.0f + 0.5f)) + "%";
}

std::string PositionPaneText(int formUnits, int resolution, float pageExtent) {
    double value = static_cast<double>(formUnits) / resolution;
    // Positions beyond the page show its edge: 900 units at resolution 100 on a page 8.5 wide read
    // 8.500.
    if (value > pageExtent)
        value = pageExtent;
    return FormatMeasure(value);
}
