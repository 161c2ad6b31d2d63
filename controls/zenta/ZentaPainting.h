// How a ZENTA control draws itself: the push button with its caption, or,
// when DisplayPageNum is set, a page of the engine's document in its page
// view (with the zoom and scrolling of that view).
#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/vbhost/include/vbhost.h"

struct ZentaData;

namespace zenta {

// The button, pressed or released; nothing but the selected objects when
// HideButton is set.
void PaintButton(HCTL control, gdi::DeviceContext& dc, const ZentaData& data, bool pressed);
// The page view into dc, whose handle is dcHandle (the engine draws into it
// by handle).
void PaintPageView(HCTL control, gdi::DeviceContext& dc, VB_HDC dcHandle, ZentaData& data);

// Enlarging by PictureScale: shows or hides the scroll bars and sets the
// view's extents and page steps.
void SetUpZoom(HCTL control, ZentaData& data);
// A scroll request (VBM_HSCROLL / VBM_VSCROLL) of the page view.
void ScrollPageView(HCTL control, int bar, int request, int thumbPosition);

} // namespace zenta
