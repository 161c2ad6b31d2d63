// The extent of what a metafile draws, for files that state no size of their
// own (no window extent, no placeable header): other readers show such a
// file at the bounds of its drawing, and so do we.
#pragma once

#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafilePlayer.h"

#include <optional>

namespace gdi {

// Bounds in the metafile's logical units of every drawing record, or none
// when it draws nothing. report, when given, lists the records that would
// not play on a raster target.
std::optional<Rect> MetafileDrawingBounds(const Metafile& metafile, PlaybackReport* report = nullptr);

} // namespace gdi
