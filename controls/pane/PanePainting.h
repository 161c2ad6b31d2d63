// How a pane draws itself: the face in its flash colour with an outline, the
// caption, and the bevel its recess style asks for.
#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/vbhost/include/vbhost.h"

struct PaneData;

namespace pane {

// caption: the text of the standard Caption property.
void PaintPane(gdi::DeviceContext& dc, const PaneData& data, const std::string& caption);

} // namespace pane
