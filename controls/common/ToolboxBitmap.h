// The toolbox pictures of a control library, drawn by the library itself and
// served to the host through the library's VBLOADBITMAP export: a button
// face (raised, or pressed for the pressed picture) with the control's own
// picture on it, reduced to the 16 standard colours, or to black and white
// for the monochrome one.
#pragma once

#include "platform/vbhost/include/vbhost.h"

#include <cstdint>

class QPainter;
class QRect;

namespace controls {

// Which of a model's four pictures: the offsets from its bitmapId.
enum class ToolboxPicture {
    Normal = 0,
    Pressed = VB_BITMAP_PRESSED,
    Monochrome = VB_BITMAP_MONOCHROME,
    Small = VB_BITMAP_SMALL,
};

// Draws a control's picture into face, the part of the button inside its
// bevel. A monochrome picture may use black and white only.
using ToolboxArtist = void (*)(QPainter& painter, const QRect& face, ToolboxPicture picture);

// Answers VBLOADBITMAP for a library whose pictures are numbered from
// firstId (bitmapId): the picture is drawn at first use and kept while the
// library is loaded. 0 for any other id.
int16_t ServeToolboxBitmap(uint16_t resourceId, VBBITMAP* bitmap, uint16_t firstId, ToolboxArtist artist);

} // namespace controls
