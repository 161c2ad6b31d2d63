/*
 * Lays out and draws the page grid in two stages. PlanGrid turns scale, resolution and page size
 * into pixel positions for fine lines, coarse lines and labels, dropping the fine lines and the
 * labels when the scale is small. DrawGrid strokes such a plan, fine lines first, then coarse
 * lines, then labels, and skips what lies outside the visible rectangle. The plan does not depend
 * on that rectangle, so scrolling alone does not call for a new one.
 */
#include "designer/view/Grid.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Saturate.h"

#include <algorithm>

namespace {

constexpr const char* LABEL_FACE = "Arial";
constexpr int LABEL_WEIGHT = 500;
constexpr int MAX_LABEL_HEIGHT = 30;
// A page of 16-bit coordinates has no more pixel columns than this: a page
// size or resolution no form can have (a damaged file) draws no more lines.
constexpr int MAX_GRID_LINES = 32767;

// Lines at trunc(p x ppu), p growing by step in single precision as the
// designer always accumulated it.
std::vector<int> FineLines(int extentPx, float ppu, float step) {
    std::vector<int> lines;
    // The whole-pixel spacing only decides how many lines there are; positions come from the
    // unrounded product. A step of 0.25 at 100 pixels per unit on 850 pixels gives 850 / 25 = 34
    // lines, at 0, 25 and so on to 825.
    const int spacing = gdi::SaturatingCast<int>(step * ppu);
    // A step below one pixel, or a zero or negative one, gives no lines, and the division below
    // never sees zero.
    if (spacing <= 0)
        return lines;
    const int count = std::min(extentPx / spacing, MAX_GRID_LINES);
    float p = 0.0f;
    for (int k = 0; k < count; ++k) {
        lines.push_back(gdi::TruncateToPixels(p * ppu));
        p += step;
    }
    return lines;
}

std::vector<int> CoarseLines(float pageExtent, float ppu) {
    std::vector<int> lines;
    // The extent is rounded to the nearest whole number of lines, counting the one at 0: 8.5 gives
    // nine lines, 0 to 8, and 8.25 gives eight, 0 to 7.
    const int count = std::min(gdi::SaturatingCast<int>(pageExtent + 0.5f), MAX_GRID_LINES);
    for (int k = 0; k < count; ++k)
        lines.push_back(gdi::TruncateToPixels(static_cast<float>(k) * ppu));
    return lines;
}

std::string LabelText(const char* axis, int n) {
    return std::string(" ") + axis + " = " + std::to_string(n) + ".0 ";
}

int Rounded(float value) {
    return gdi::TruncateToPixels(value + 0.5f);
}

} // namespace

GridPlan PlanGrid(float scale, int resolution, float pageWidth, float pageHeight, float fineStep) {
    GridPlan plan;
    plan.ppu = scale * static_cast<float>(resolution);
    // The thresholds below compare this truncated value, so 74.9 still counts as 74.
    const int wholePpu = gdi::TruncateToPixels(plan.ppu);
    plan.pageWidthPx = gdi::TruncateToPixels(pageWidth * plan.ppu);
    plan.pageHeightPx = gdi::TruncateToPixels(pageHeight * plan.ppu);

    // Below 75 pixels per unit the fine lists stay empty, and DrawGrid then draws no fine lines.
    if (wholePpu >= 75) {
        plan.fineX = FineLines(plan.pageWidthPx, plan.ppu, fineStep);
        plan.fineY = FineLines(plan.pageHeightPx, plan.ppu, fineStep);
    }
    plan.coarsePenWidth = wholePpu >= 150 ? 3 : wholePpu >= 75 ? 2 : 1;
    plan.coarseX = CoarseLines(pageWidth, plan.ppu);
    plan.coarseY = CoarseLines(pageHeight, plan.ppu);

    // The label limit is separate from the one for fine lines: from 71 to 74 pixels per unit there
    // are labels but no fine lines.
    if (wholePpu > 70) {
        const int h =
            std::min(static_cast<int>(static_cast<float>(wholePpu) * 0.14f + 0.5f), MAX_LABEL_HEIGHT);
        plan.labelHeight = h;
        // Integer division comes first: at 100 pixels per unit the height is 14 and the offset 28
        // / 3 = 9.
        const float twoThirds = static_cast<float>(2 * h / 3);
        const int nx = static_cast<int>(plan.coarseX.size());
        const int ny = static_cast<int>(plan.coarseY.size());
        for (int n = 1; n < ny; ++n)
            for (int c = 1; c < nx; ++c)
                plan.labels.push_back({Rounded(static_cast<float>(c - 1) * plan.ppu + twoThirds),
                                       Rounded(static_cast<float>(n) * plan.ppu - twoThirds), false,
                                       LabelText("y", n)});
        // The x labels run upwards, just left of line n, with the first at (91, 91). On an 8.5 by
        // 11 page, with 9 and 11 coarse lines, each direction gets 8 x 10 = 80 labels.
        for (int n = 1; n < nx; ++n)
            for (int c = 1; c < ny; ++c)
                plan.labels.push_back({Rounded(static_cast<float>(n) * plan.ppu - twoThirds),
                                       Rounded(static_cast<float>(c) * plan.ppu - twoThirds), true,
                                       LabelText("x", n)});
    }
    return plan;
}

namespace {

// Lines wider than one pixel get round ends; a margin of the pen's width
// keeps every pixel the window shows.
void DrawLines(gdi::DeviceContext& dc, const std::vector<int>& xs, const std::vector<int>& ys, int widthPx,
               int heightPx, const gdi::Rect& visible, int penWidth) {
    const int m = penWidth + 1;
    const int top = std::max(0, visible.top - m);
    const int bottom = std::min(heightPx, visible.bottom + m);
    const int left = std::max(0, visible.left - m);
    const int right = std::min(widthPx, visible.right + m);
    for (int x : xs) {
        // The margin applies to the line's position too, since a wide line centred just outside
        // the window can still paint pixels inside it.
        if (x < visible.left - m || x > visible.right + m)
            continue;
        dc.MoveTo(x, top);
        dc.LineTo(x, bottom);
    }
    for (int y : ys) {
        if (y < visible.top - m || y > visible.bottom + m)
            continue;
        dc.MoveTo(left, y);
        dc.LineTo(right, y);
    }
}

// A label's text is at most ten characters of at most its height each, in
// either direction from its reference point.
bool LabelMayShow(const GridLabel& label, int height, const gdi::Rect& visible) {
    // Testing the reach on both axes and both sides serves horizontal and vertical labels alike.
    // It may let through a label that turns out to be hidden, which costs only a needless TextOut.
    const int reach = 10 * height;
    return label.x - reach <= visible.right && label.x + reach >= visible.left &&
           label.y - reach <= visible.bottom && label.y + reach >= visible.top;
}

gdi::GdiObjectPtr LabelFont(int height, bool vertical) {
    gdi::LogFont font;
    font.height = height;
    font.weight = LABEL_WEIGHT;
    // GDI counts angles in tenths of a degree, so 900 turns the text by 90 degrees to read
    // upwards.
    font.escapement = vertical ? 900 : 0;
    font.orientation = font.escapement;
    font.faceName = LABEL_FACE;
    return gdi::CreateFontIndirect(font);
}

} // namespace

void DrawGrid(gdi::DeviceContext& dc, const GridPlan& plan, const GridColors& colors,
              const gdi::Rect& visible) {
    // Drawn first, so that the coarse lines lie over the fine ones where they meet.
    if (!plan.fineX.empty() || !plan.fineY.empty()) {
        gdi::SelectedObject pen(dc, gdi::CreatePen(gdi::PS_SOLID, 1, colors.grid));
        DrawLines(dc, plan.fineX, plan.fineY, plan.pageWidthPx, plan.pageHeightPx, visible, 1);
    }
    {
        gdi::SelectedObject pen(dc, gdi::CreatePen(gdi::PS_SOLID, plan.coarsePenWidth, colors.grid));
        DrawLines(dc, plan.coarseX, plan.coarseY, plan.pageWidthPx, plan.pageHeightPx, visible,
                  plan.coarsePenWidth);
    }
    if (plan.labelHeight == 0)
        return;

    // The three text settings are saved here and put back at the end, so the caller's later text
    // is not affected.
    const gdi::COLORREF oldText = dc.SetTextColor(colors.grid);
    const gdi::COLORREF oldBack = dc.SetBkColor(colors.labelBack);
    // An opaque background covers the grid lines behind a label, which keeps it readable.
    const int oldMode = dc.SetBkMode(gdi::OPAQUE);
    // One pass per direction, so a font is created and selected twice in all rather than once for
    // each label.
    for (bool vertical : {false, true}) {
        gdi::SelectedObject font(dc, LabelFont(plan.labelHeight, vertical));
        for (const GridLabel& label : plan.labels)
            if (label.vertical == vertical && LabelMayShow(label, plan.labelHeight, visible))
                dc.TextOut(label.x, label.y, label.text);
    }
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
    dc.SetBkMode(oldMode);
}
