// The pane control's toolbox pictures: two recessed panes one above the
// other, and for the monochrome and small pictures a circle holding a 2.
#pragma once

#include "controls/common/ToolboxBitmap.h"

namespace pane {

void DrawToolboxPicture(QPainter& painter, const QRect& face, controls::ToolboxPicture picture);

} // namespace pane
