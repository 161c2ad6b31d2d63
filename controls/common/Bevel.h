// The bevel strokes both controls draw around their faces: count lines along
// the top and left (or bottom and right) edges of the client rectangle, inset
// pixels inside it, with the pen selected in dc.
#pragma once

#include "platform/gdi/DeviceContext.h"

namespace controls {

// For i = 0 .. count - 1: (L + a + i, B - a - 1) up to (L + a + i, T + a + i),
// then across to (R - a, T + a + i).
void DrawBevelTopLeft(gdi::DeviceContext& dc, const gdi::Rect& client, int inset, int count);
// For i = 0 .. count - 1: (L + a + i + 1, B - a - i - 1) across to
// (R - a - i - 1, B - a - i - 1), then up to (R - a - i - 1, T + a + i).
void DrawBevelBottomRight(gdi::DeviceContext& dc, const gdi::Rect& client, int inset, int count);

} // namespace controls
