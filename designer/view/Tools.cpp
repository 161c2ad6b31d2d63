/*
 * Turns a tool code into the object it creates, pointer positions into constrained points and
 * ordered rectangles, and a drag in progress into outlines on the screen. The geometry functions
 * are pure and keep no state. Both drawing functions take their pen from the XorPen guard, so a
 * caller erases a figure by repeating the call with exactly the same arguments.
 */
#include "designer/view/Tools.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Saturate.h"

#include <utility>

namespace {

constexpr gdi::COLORREF FEEDBACK_COLOR = gdi::RGB(255, 0, 0);
constexpr int TEXT_TOOL_MARGIN = 8;

// Selects the red pen under exclusive-or for the lifetime of the guard.
class XorPen {
public:
    explicit XorPen(gdi::DeviceContext& dc)
        : m_dc(dc), m_pen(dc, gdi::CreatePen(gdi::PS_SOLID, 1, FEEDBACK_COLOR)),
          m_oldRop(dc.SetROP2(gdi::R2_XORPEN)) {}
    // This body runs before the members are destroyed, so the raster operation goes back while
    // m_pen still exists.
    ~XorPen() { m_dc.SetROP2(m_oldRop); }
    // A copy would put the old raster operation back a second time, while the first guard is still
    // drawing.
    XorPen(const XorPen&) = delete;
    XorPen& operator=(const XorPen&) = delete;

private:
    gdi::DeviceContext& m_dc;
    gdi::SelectedObject m_pen;
    int m_oldRop;
};

} // namespace

ToolObject ToolObjectFor(int tool) {
    switch (tool) {
    case TOOL_TEXT:
        return {KIND_TEXT, NEW_TEXT_SAMPLE, IDG_TEXT};
    case TOOL_VERTLINE:
        return {KIND_LINE, "", IDG_VERTLINE};
    case TOOL_HORZLINE:
        return {KIND_LINE, "", IDG_HORZLINE};
    case TOOL_DIAGLINE:
        return {KIND_LINE, "", IDG_DIAGLINE};
    case TOOL_RECTANGLE:
        return {KIND_RECTANGLE, "", IDG_RECTANGLE};
    case TOOL_BITMAP:
        return {KIND_BITMAP, "", IDG_BITMAP};
    case TOOL_BARCODE:
        return {KIND_BARCODE, NEW_BARCODE_DATA, IDG_BARCODE};
    // Pick and unknown codes end here. The -1 must be given explicitly, because a default
    // ToolObject has kind KIND_TEXT.
    default:
        return {-1, "", ""};
    }
}

bool IsDragTool(int tool) {
    // A new tool drawn with a band must be listed here, and also in DrawBandFeedback if it is a
    // line.
    return tool == TOOL_VERTLINE || tool == TOOL_HORZLINE || tool == TOOL_DIAGLINE ||
           tool == TOOL_RECTANGLE || tool == TOOL_BARCODE;
}

gdi::Point ConstrainToTool(int tool, gdi::Point anchor, gdi::Point point) {
    if (tool == TOOL_HORZLINE)
        return {point.x, anchor.y};
    if (tool == TOOL_VERTLINE)
        return {anchor.x, point.y};
    return point;
}

NormalisedBand NormaliseBand(gdi::Point anchor, gdi::Point point) {
    NormalisedBand band{{anchor.x, anchor.y, point.x, point.y}, false};
    const bool swapX = anchor.x > point.x;
    const bool swapY = anchor.y > point.y;
    if (swapX)
        std::swap(band.rect.left, band.rect.right);
    if (swapY)
        std::swap(band.rect.top, band.rect.bottom);
    // A drag from (50,10) to (20,40) swaps only x: the rectangle is (20,10)-(50,40) and reversed
    // is true, so a diagonal runs from lower left to upper right. Two swaps keep the direction
    // from upper left to lower right.
    band.reversed = swapX != swapY;
    return band;
}

gdi::Rect TextToolBox(float pointSize, float rotation, float textWidth, int resolution, float scale) {
    // Points become inches through the 72: 36 points at resolution 300 and scale 0.5 give 75
    // pixels. The text width is multiplied by the resolution directly, so it is already in inches.
    const int h = gdi::TruncateToPixels(pointSize / 72.0 * resolution * scale);
    const int w = gdi::TruncateToPixels(static_cast<double>(textWidth) * resolution * scale);
    const int degrees = gdi::SaturatingCast<int>(rotation);
    const bool turned = degrees == 90 || degrees == 270;
    const int m = TEXT_TOOL_MARGIN;
    return turned ? gdi::Rect{m, m, m + h, m + w} : gdi::Rect{m, m, m + w, m + h};
}

void DrawBandFeedback(gdi::DeviceContext& dc, int tool, gdi::Point anchor, gdi::Point point) {
    XorPen pen(dc);
    dc.MoveTo(anchor.x, anchor.y);
    // The guard above also covers this early return. Every other code, band selection included,
    // gets the four sides.
    if (tool == TOOL_VERTLINE || tool == TOOL_HORZLINE || tool == TOOL_DIAGLINE) {
        dc.LineTo(point.x, point.y);
        return;
    }
    dc.LineTo(point.x, anchor.y);
    dc.LineTo(point.x, point.y);
    dc.LineTo(anchor.x, point.y);
    dc.LineTo(anchor.x, anchor.y);
}

void DrawOutlineFeedback(gdi::DeviceContext& dc, const gdi::Rect& r) {
    XorPen pen(dc);
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    if (r.bottom != r.top) {
        dc.LineTo(r.right, r.bottom);
        dc.LineTo(r.left, r.bottom);
    }
    if (r.right != r.left)
        dc.LineTo(r.left, r.top);
}
