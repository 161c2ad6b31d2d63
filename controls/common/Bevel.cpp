#include "controls/common/Bevel.h"

namespace controls {

void DrawBevelTopLeft(gdi::DeviceContext& dc, const gdi::Rect& client, int inset, int count) {
    for (int i = 0; i < count; ++i) {
        dc.MoveTo(client.left + inset + i, client.bottom - inset - 1);
        dc.LineTo(client.left + inset + i, client.top + inset + i);
        dc.LineTo(client.right - inset, client.top + inset + i);
    }
}

void DrawBevelBottomRight(gdi::DeviceContext& dc, const gdi::Rect& client, int inset, int count) {
    for (int i = 0; i < count; ++i) {
        dc.MoveTo(client.left + inset + i + 1, client.bottom - inset - i - 1);
        dc.LineTo(client.right - inset - i - 1, client.bottom - inset - i - 1);
        dc.LineTo(client.right - inset - i - 1, client.top + inset + i);
    }
}

} // namespace controls
