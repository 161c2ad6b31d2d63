/*
 * Draws the control in its two forms, a bevelled button or a zoomable page rendered by the engine,
 * and keeps the page's scroll bars. PaintPageView calls SetUpZoom when a zoom above 1 has no
 * scroll extents yet; ScrollPageView then turns bar positions into pixel offsets and invalidates
 * the control, and the next paint moves the page by those offsets. The three share the PageScroll
 * entry kept per control in the module state.
 */
#include "controls/zenta/ZentaPainting.h"

#include "controls/common/Bevel.h"
#include "controls/common/ControlSupport.h"
#include "controls/zenta/ZentaData.h"
#include "controls/zenta/ZentaModel.h"
#include "controls/zenta/ZentaModule.h"
#include "engine/include/rvdll.h"
#include "platform/gdi/Saturate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zenta {
namespace {

constexpr gdi::COLORREF kBlack = gdi::RGB(0, 0, 0);
constexpr gdi::COLORREF kWhite = gdi::RGB(255, 255, 255);
constexpr gdi::COLORREF kGrey = gdi::RGB(128, 128, 128);
constexpr int kBevelInset = 1;
constexpr int kBevelLines = 2;
constexpr int kScrollMax = 100;

VB_COLORREF BackColorOf(HCTL control) {
    VB_COLORREF color = 0;
    VBGetControlProperty(control, kBackColor, &color);
    return color;
}

// The bevel gives the depth: white top left and grey bottom right when up, grey top left alone
// when pressed, with the caption moved one pixel right and down. The background mode and raster
// operation are put back at the end because the context belongs to the caller.
void DrawButtonFace(HCTL control, gdi::DeviceContext& dc, const gdi::Rect& client, bool pressed) {
    const int oldBkMode = dc.SetBkMode(gdi::TRANSPARENT);
    const int oldRop = dc.SetROP2(gdi::R2_COPYPEN);
    const std::string caption = controls::PropertyText(control, kCaption);
    const gdi::Size extent = dc.GetTextExtent(caption);
    int x = (client.left + client.right) / 2 - extent.cx / 2;
    int y = (client.top + client.bottom) / 2 - extent.cy / 2;
    if (pressed) {
        gdi::SelectedObject grey(dc, controls::SolidPen(kGrey));
        controls::DrawBevelTopLeft(dc, client, kBevelInset, kBevelLines);
        ++x;
        ++y;
    } else {
        {
            // The inner scope deselects the white pen before the grey one is selected.
            gdi::SelectedObject white(dc, controls::SolidPen(kWhite));
            controls::DrawBevelTopLeft(dc, client, kBevelInset, kBevelLines);
        }
        gdi::SelectedObject grey(dc, controls::SolidPen(kGrey));
        controls::DrawBevelBottomRight(dc, client, kBevelInset, kBevelLines);
    }
    dc.TextOut(x, y, caption);
    dc.SetBkMode(oldBkMode);
    dc.SetROP2(oldRop);
}

// trunc(length * factor) for a pixel length.
int16_t Scaled(int length, float factor) {
    // A product too large for 16 bits stops at the limit instead of wrapping: 40000 becomes 32767.
    return gdi::SaturatingCast<int16_t>(static_cast<float>(length) * factor);
}

// PictureScale as the page view can show it. The page rectangle handed to
// the engine and the scroll offsets are 16-bit, so the zoomed page may be at
// most that wide and high: a larger (or infinite) scale shows the largest
// zoom that fits instead of a page wrapped out of sight, NaN the whole page.
float ViewScale(const ZentaData& data, const gdi::Rect& client) {
    const float scale = data.m_pictureScale;
    if (std::isnan(scale) || scale == 0.0f)
        return 1.0f;
    const int longest = std::max({client.width() - 3, client.height() - 3, 1});
    // Largest page length that still ends within 16 bits. For a client area of 203 by 103 at the
    // origin, longest is 200 and room 32766, so the limit is 163.83: the page starts at 1 and ends
    // at about 32767.
    const int room = std::numeric_limits<int16_t>::max() - 1 - std::max({client.left, client.top, 0});
    const float limit = static_cast<float>(std::max(room, 1)) / static_cast<float>(longest);
    // The upper bound is at least 1, so an unzoomed page is not shrunk by the limit.
    return std::clamp(scale, -limit, std::max(limit, 1.0f));
}

} // namespace

void PaintButton(HCTL control, gdi::DeviceContext& dc, const ZentaData& data, bool pressed) {
    const gdi::Rect client = controls::ToRect(data.m_client);
    gdi::SelectedObject pen(dc, controls::SolidPen(kBlack));
    gdi::SelectedObject brush(dc, controls::SolidBrush(BackColorOf(control)));
    // A hidden button leaves the area as it is, without even the background.
    if (data.m_hideButton)
        return;
    dc.Rectangle(client.left, client.top, client.right, client.bottom);
    DrawButtonFace(control, dc, client, pressed);
}

void PaintPageView(HCTL control, gdi::DeviceContext& dc, VB_HDC dcHandle, ZentaData& data) {
    gdi::SelectedObject pen(dc, controls::SolidPen(kBlack));
    gdi::SelectedObject brush(dc, controls::SolidBrush(kWhite));
    {
        const gdi::Rect client = controls::ToRect(data.m_client);
        dc.Rectangle(client.left, client.top, client.right, client.bottom);
    }
    const PageScroll& scroll = ScrollOf(control);
    // A zero extent means the zoom is not set up yet. The scroll reference stays valid across the
    // call and shows the new values afterwards.
    if (ViewScale(data, controls::ToRect(data.m_client)) > 1.0f && scroll.extent[VBSB_HORZ] == 0)
        SetUpZoom(control, data);

    // The zoom set-up may have shown scroll bars, which shrinks the client
    // area: read it again.
    const gdi::Rect client = controls::ToRect(data.m_client);
    const float scale = ViewScale(data, client);
    RV_RECT page;
    page.left = static_cast<int16_t>(client.left - scroll.offset[VBSB_HORZ] + 1);
    page.top = static_cast<int16_t>(client.top - scroll.offset[VBSB_VERT] + 1);
    page.right = static_cast<int16_t>(page.left + Scaled(client.width() - 3, scale));
    page.bottom = static_cast<int16_t>(page.top + Scaled(client.height() - 3, scale));
    RVDRAWPAGE(dcHandle, &page, data.m_displayPageNum);

    // Set only after RVDRAWPAGE, so these values apply to the frame and not to the page.
    dc.SetViewportOrg(client.left, client.top);
    dc.SetViewportExt(client.width() + 1, client.height() + 1);
    dc.MoveTo(client.left, client.bottom - 1);
    dc.LineTo(client.left, client.top);
    dc.LineTo(client.right - 1, client.top);
    // With scroll bars present the right and bottom edges are left open.
    if (scroll.extent[VBSB_HORZ] == 0) {
        dc.LineTo(client.right - 1, client.bottom - 1);
        dc.LineTo(client.left, client.bottom - 1);
    }
}

void SetUpZoom(HCTL control, ZentaData& data) {
    PageScroll& scroll = ScrollOf(control);
    const VB_HWND window = VBGetControlHwnd(control);
    scroll.offset = {0, 0};
    const float scale = ViewScale(data, controls::ToRect(data.m_client));
    if (scale > 1.0f) {
        // The bars must be shown before the client area is read below, since they take space from
        // it and the resize updates m_client.
        VBShowScrollBar(window, VBSB_BOTH, 1);
        VBSetScrollRange(window, VBSB_HORZ, 0, kScrollMax, 1);
        VBSetScrollRange(window, VBSB_VERT, 0, kScrollMax, 1);
        const gdi::Rect client = controls::ToRect(data.m_client);
        const int lengths[2] = {client.width() - 3, client.height() - 3};
        for (int bar : {VBSB_HORZ, VBSB_VERT}) {
            // The extent is the part of the page that does not fit. With a length of 200 and a
            // scale of 3 it is 400, and the page step becomes 200 / 400 * 50 = 25, which scrolls
            // 100 pixels, half the visible length.
            scroll.extent[bar] = Scaled(lengths[bar], scale - 1.0f);
            // A scale barely above 1 on a small control leaves nothing to
            // scroll: no page step then, rather than a division by zero.
            scroll.pageStep[bar] =
                scroll.extent[bar] == 0
                    ? int16_t{0}
                    : static_cast<int16_t>(static_cast<float>(lengths[bar]) / scroll.extent[bar] * 50.0f);
        }
    } else {
        VBShowScrollBar(window, VBSB_BOTH, 0);
        scroll.extent = {0, 0};
    }
}

void ScrollPageView(HCTL control, int bar, int request, int thumbPosition) {
    PageScroll& scroll = ScrollOf(control);
    int position = scroll.position[bar];
    switch (request) {
    case VBSB_LINEUP:
        position -= 1;
        break;
    case VBSB_LINEDOWN:
        position += 1;
        break;
    case VBSB_PAGEUP:
        position -= scroll.pageStep[bar];
        break;
    case VBSB_PAGEDOWN:
        position += scroll.pageStep[bar];
        break;
    case VBSB_THUMBPOSITION:
        position = thumbPosition;
        break;
    default:
        break;
    }
    position = std::clamp(position, 0, kScrollMax);
    scroll.position[bar] = static_cast<int16_t>(position);
    // Position 25 of an extent of 400 gives offset 100; position 100 shows the far end of the
    // page.
    const auto offset = static_cast<int16_t>(scroll.extent[bar] * position / 100.0);
    if (offset != scroll.offset[bar]) {
        scroll.offset[bar] = offset;
        VBInvalidateRect(control, nullptr, 1);
    }
    // Done even when the offset is unchanged, so the thumb settles on the clamped position.
    VBSetScrollPos(VBGetControlHwnd(control), static_cast<int16_t>(bar), static_cast<int16_t>(position), 1);
}

} // namespace zenta
