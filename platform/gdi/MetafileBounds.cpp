/*
 * Plays the metafile into a device that reports the box of each drawing and merges those boxes; an
 * empty union gives no bounds, as does no box.
 */
#include "platform/gdi/MetafileBounds.h"

#include "platform/gdi/DrawingExtents.h"

namespace gdi {

std::optional<Rect> MetafileDrawingBounds(const Metafile& metafile, PlaybackReport* report) {
    std::optional<Rect> bounds;
    ExtentDevice device([&bounds](const DrawnExtent& drawn) {
        if (!drawn.box)
            return;
        bounds = bounds ? Enclosing(*bounds, *drawn.box) : *drawn.box;
    });
    PlayMetaFile(device, metafile, report);
    if (bounds && bounds->isEmpty())
        return std::nullopt;
    return bounds;
}

} // namespace gdi
