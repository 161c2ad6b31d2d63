#include "controls/common/Bevel.h"

#include <algorithm>

namespace controls {

namespace {

// From this line on every stroke of either bevel lies outside the client
// rectangle, so a huge count (Bevel 32767) costs no more than the control.
int VisibleLines(const gdi::Rect& client, int inset, int count) {
    const long long width = static_cast<long long>(client.right) - client.left;
    const long long height = static_cast<long long>(client.bottom) - client.top;
    const long long limit = std::max({width, height, 0LL}) + std::max(0, -inset);
    return static_cast<int>(std::clamp<long long>(count, 0, limit));
}

} // namespace

void DrawBevelTopLeft(gdi::DeviceContext& dc, const gdi::Rect& client, int inset, int count) {
    count = VisibleLines(client, inset, count);
    for (int i = 0; i < count; ++i) {
        dc.MoveTo(client.left + inset + i, client.bottom - inset - 1);
        dc.LineTo(client.left + inset + i, client.top + inset + i);
        dc.LineTo(client.right - inset, client.top + inset + i);
    }
}

void DrawBevelBottomRight(gdi::DeviceContext& dc, const gdi::Rect& client, int inset, int count) {
    count = VisibleLines(client, inset, count);
    for (int i = 0; i < count; ++i) {
        dc.MoveTo(client.left + inset + i + 1, client.bottom - inset - i - 1);
        dc.LineTo(client.right - inset - i - 1, client.bottom - inset - i - 1);
        dc.LineTo(client.right - inset - i - 1, client.top + inset + i);
    }
}

} // namespace controls
