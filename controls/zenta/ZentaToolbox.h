// The ZENTA control's toolbox picture: a stack of three sheets of paper.
#pragma once

#include "controls/common/ToolboxBitmap.h"

namespace zenta {

void DrawToolboxPicture(QPainter& painter, const QRect& face, controls::ToolboxPicture picture);

} // namespace zenta
