#include "platform/gdi/PlaybackIndex.h"

#include "platform/gdi/DrawingExtents.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace gdi {

namespace {

// Device pixels around a mapped reach: the rounding of the mapping, and the
// one-pixel pen that a width of zero (or one that scales below a pixel)
// still draws.
constexpr int DeviceSlack = 2;

// A reach beyond this many logical units from the origin (a line of text
// thousands of characters long) is no bound: it is always played. Within it
// and window origins within 2^15, device coordinates stay exact ints up to
// the scale below.
constexpr int MaxReach = 1 << 17;
constexpr double MaxExactScale = 4096;

bool beyondReach(const Rect& r) {
    return std::max({std::abs(r.left), std::abs(r.top), std::abs(r.right), std::abs(r.bottom)}) > MaxReach;
}

int saturated(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

Rect widened(const Rect& r, int by) {
    return {saturated(static_cast<long long>(r.left) - by), saturated(static_cast<long long>(r.top) - by),
            saturated(static_cast<long long>(r.right) + by),
            saturated(static_cast<long long>(r.bottom) + by)};
}

} // namespace

PlaybackIndex::PlaybackIndex(const Metafile& metafile) {
    std::size_t current = 0;
    bool boxed = false; // the current record's reach has a box yet
    ExtentDevice device([&](const DrawnExtent& drawn) {
        if (m_reaches.empty() || m_reaches.back().record != current) {
            m_reaches.push_back(Reach{current, {}, 0, false, false, 0, 0});
            boxed = false;
        }
        Reach& reach = m_reaches.back();
        reach.anywhere = reach.anywhere || drawn.anywhere || !drawn.box;
        if (drawn.box) {
            reach.box = boxed ? Enclosing(reach.box, *drawn.box) : *drawn.box;
            reach.spill = std::max(reach.spill, drawn.spill);
            reach.anywhere = reach.anywhere || beyondReach(widened(reach.box, reach.spill));
            boxed = true;
        }
        if (drawn.measured) {
            reach.measured = true;
            reach.scaleX = device.scaleX();
            reach.scaleY = device.scaleY();
        }
    });
    PlayMetaFileRecords(device, metafile, [&current](std::size_t record) {
        current = record;
        return true;
    });
    m_metafileBytes = metafile.bits().size();
}

bool PlaybackIndex::Meets(const Reach& reach, const DeviceContext& dc, const Rect& clip) {
    if (reach.anywhere)
        return true;
    const double scaleX = dc.scaleX(), scaleY = dc.scaleY();
    if (reach.measured && (scaleX != reach.scaleX || scaleY != reach.scaleY))
        return true;
    if (scaleX > MaxExactScale || scaleY > MaxExactScale)
        return true;
    const Point a = dc.LPtoDP({reach.box.left, reach.box.top});
    const Point b = dc.LPtoDP({reach.box.right, reach.box.bottom});
    // The spill in device pixels by the larger scale on both axes: a pen's
    // width maps by the x scale alone, which under an anisotropic mapping
    // may be the larger.
    const double spillScale = std::max(std::abs(scaleX), std::abs(scaleY));
    const int spill = saturated(static_cast<long long>(std::ceil(reach.spill * spillScale)));
    const Rect device =
        widened({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                spill + DeviceSlack);
    return device.left < clip.right && clip.left < device.right && device.top < clip.bottom &&
           clip.top < device.bottom;
}

bool PlayMetaFile(DeviceContext& dc, const Metafile& metafile, const PlaybackIndex& index,
                  PlaybackReport* report) {
    const std::optional<Rect> clip = dc.DeviceClipBox();
    if (!clip || index.metafileBytes() != metafile.bits().size())
        return PlayMetaFile(dc, metafile, report);
    // The clip can only shrink while the metafile plays (its restores stop
    // at the state it started from), so the box taken now holds every pixel
    // the playback can change.
    const std::vector<PlaybackIndex::Reach>& reaches = index.reaches();
    std::size_t next = 0;
    return PlayMetaFileRecords(
        dc, metafile,
        [&](std::size_t record) {
            while (next < reaches.size() && reaches[next].record < record)
                ++next;
            return next == reaches.size() || reaches[next].record != record ||
                   PlaybackIndex::Meets(reaches[next], dc, *clip);
        },
        report);
}

} // namespace gdi
