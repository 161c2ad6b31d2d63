// Playing metafiles into any device context.
//
// Records are played in file order under the target's own mapping: the
// caller sets the mapping mode and viewport, the metafile's window records
// do the rest. Records of other programs' metafiles are understood where they
// are common; unknown records are skipped and bad ones (short parameters,
// object indices out of the table) are ignored, never fatal.
#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Metafile.h"

#include <functional>
#include <map>
#include <string>

namespace gdi {

// What a playback left out: records of kinds that are not played (clip
// regions, palette animation, device-dependent bitmaps...) and records the
// target could not do (flood fills on targets without readable pixels).
struct PlaybackReport {
    std::map<std::uint16_t, int> skipped; // function -> records
    bool empty() const { return skipped.empty(); }
    // "META_SELECTCLIPREGION, META_FLOODFILL x2"
    std::string describe() const;
};

// PlayMetaFile. The target's state is saved before and restored after, and
// every object the metafile created is released.
bool PlayMetaFile(DeviceContext& dc, const Metafile& metafile, PlaybackReport* report = nullptr);

// PlayMetaFile of the records keep chooses, asked with each record's place
// (0 for the first). A record left out has no effect, but a line still moves
// the current position to its end, as the records after it expect.
bool PlayMetaFileRecords(DeviceContext& dc, const Metafile& metafile,
                         const std::function<bool(std::size_t)>& keep, PlaybackReport* report = nullptr);

// EnumMetaFile: calls visit for each record; returning false stops.
bool EnumMetaFile(const Metafile& metafile, const std::function<bool(const MetaRecord&)>& visit);

// Name of a record's function ("META_LINETO"), or "META_UNKNOWN_xxxx".
std::string MetaFunctionName(std::uint16_t function);

} // namespace gdi
