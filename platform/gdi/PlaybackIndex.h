// Playing a metafile into part of a target: where each drawing record can
// put pixels is worked out once, so that a repaint of a window onto a large
// page plays only the records that meet it.
//
// Every record that sets state (objects, colours, mapping, clipping) is
// still played; a drawing record is left out only when its reach, mapped
// through the target's mapping at that point, lies wholly outside the
// target's clip. The pixels are those of a whole playback.
#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafilePlayer.h"

#include <cstddef>
#include <vector>

namespace gdi {

class PlaybackIndex {
public:
    PlaybackIndex() = default;
    // Measures every drawing record of metafile (text with the fonts it
    // selects, at the scale its own mapping gives).
    explicit PlaybackIndex(const Metafile& metafile);

    // The reach of one drawing record, in logical units.
    struct Reach {
        std::size_t record = 0;
        Rect box;              // the drawing's own box
        int spill = 0;         // logical units around it that pixels may reach
        bool anywhere = false; // always played
        // Text measured at this scale: at another its extent is not known.
        bool measured = false;
        double scaleX = 0, scaleY = 0;
    };

    // Ordered by record; records not listed draw nothing.
    const std::vector<Reach>& reaches() const { return m_reaches; }
    // The size of the metafile measured, to tell an index of another.
    std::size_t metafileBytes() const { return m_metafileBytes; }

    // Whether the record at reach can put a pixel in clip (device pixels)
    // when played on dc in its present state.
    static bool Meets(const Reach& reach, const DeviceContext& dc, const Rect& clip);

private:
    std::vector<Reach> m_reaches;
    std::size_t m_metafileBytes = 0;
};

// PlayMetaFile, leaving out the drawing records the index places outside
// the target's clip box. On a target without a clip box of its own, or with
// the index of another metafile (its size differs), everything is played.
bool PlayMetaFile(DeviceContext& dc, const Metafile& metafile, const PlaybackIndex& index,
                  PlaybackReport* report = nullptr);

} // namespace gdi
