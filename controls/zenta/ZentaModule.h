// What the ZENTA library keeps once for all its controls: the point table
// for polygons, the control that last heard from the host (the callbacks
// raise their events on it), the callback instances held while the engine
// previews, and each control's page-view scroll state.
#pragma once

#include "engine/include/rvdll.h"
#include "platform/vbhost/include/vbhost.h"

#include <array>
#include <map>
#include <memory>

namespace zenta {

constexpr int kTablePoints = 100;
// x and y of each point, in inches.
using PointTable = std::array<float, 2 * kTablePoints>;

// Scroll state of one page view, per bar (VBSB_HORZ, VBSB_VERT): positions
// 0 .. 100, pixel offsets of the page, page steps and extents in pixels.
struct PageScroll {
    std::array<int16_t, 2> position{};
    std::array<int16_t, 2> offset{};
    std::array<int16_t, 2> pageStep{};
    std::array<int16_t, 2> extent{};
};

struct ModuleState {
    // Shared by every control and kept between polygons; it exists while any
    // control does.
    std::unique_ptr<PointTable> points;
    int pointTableUsers = 0;
    HCTL lastActive = nullptr;
    // The callable instances the engine holds while previewing; null when
    // none is held.
    RV_CALLBACK printCallback = nullptr;
    RV_CALLBACK closingCallback = nullptr;
    std::map<HCTL, PageScroll> scroll;
};

ModuleState& Module();

// A control that is created takes a share of the point table (made zero-
// filled for the first), one that is destroyed gives it back; the table goes
// with the last control.
void AcquirePointTable();
void ReleasePointTable();

// The scroll state of a control's page view, made at zero.
PageScroll& ScrollOf(HCTL control);

// A control is gone: the module forgets it.
void ForgetControl(HCTL control);

} // namespace zenta
