#include "platform/gdi/DrawingExtents.h"

#include "platform/gdi/CharacterSets.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {

namespace {

Rect normalized(int l, int t, int r, int b) {
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

} // namespace

long long ExtentDevice::penSpill() const {
    const LogPen* pen = state().pen ? state().pen->pen() : nullptr;
    if (!pen || pen->style == PS_NULL)
        return 0;
    // Half the width for the stroke itself, and twice the width for a
    // mitred join at the painter's miter limit.
    return 3LL * std::abs(pen->width) + 1;
}

void ExtentDevice::reportStroke(const Rect& box) {
    // A pen wider than the spill told can reach anywhere on the page.
    const long long spill = penSpill();
    report({box, static_cast<int>(std::min<long long>(spill, MaxSpill)), false, spill > MaxSpill});
}

bool ExtentDevice::exact(int l, int t, int r, int b) {
    report({normalized(l, t, r, b), 0, false, false});
    return true;
}

bool ExtentDevice::stroked(int l, int t, int r, int b) {
    reportStroke(normalized(l, t, r, b));
    return true;
}

bool ExtentDevice::points(std::span<const Point> points) {
    if (points.empty())
        return true;
    Rect box{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (const Point& p : points)
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1),
               std::max(box.bottom, p.y + 1)};
    reportStroke(box);
    return true;
}

bool ExtentDevice::LineTo(int x, int y) {
    const Point ends[] = {GetCurrentPosition(), {x, y}};
    points(ends);
    MoveTo(x, y);
    return true;
}

bool ExtentDevice::Polyline(std::span<const Point> line) {
    return points(line);
}

bool ExtentDevice::Polygon(std::span<const Point> polygon) {
    return points(polygon);
}

bool ExtentDevice::PolyPolygon(std::span<const std::vector<Point>> polygons) {
    for (const std::vector<Point>& polygon : polygons)
        points(polygon);
    return true;
}

bool ExtentDevice::ExtFloodFill(int, int, COLORREF, int) {
    // Fills within what is drawn, but how far only the pixels can tell.
    report({std::nullopt, 0, false, true});
    return true;
}

bool ExtentDevice::drawText(int x, int y, const Rect* rect, std::string_view text, std::span<const int> dx,
                            bool characters) {
    if (rect)
        exact(rect->left, rect->top, rect->right, rect->bottom);
    if (text.empty())
        return true;
    // Placed as the alignment says; the cell's extent is enough here.
    const Size extent = GetTextExtent(text);
    const int align = GetTextAlign();
    const int left = (align & TA_CENTER) == TA_CENTER ? x - extent.cx / 2
                     : (align & TA_RIGHT)             ? x - extent.cx
                                                      : x;
    const int top = (align & TA_BASELINE) == TA_BASELINE ? y - GetTextMetrics().ascent
                    : (align & TA_BOTTOM)                ? y - extent.cy
                                                         : y;
    // Glyphs may overhang their cell (italics, swashes) by up to two cell
    // heights; spacing and advances given by the record widen the line, and
    // a rotated line may point anywhere within its length of the origin.
    long long spill =
        2LL * std::abs(extent.cy) +
        static_cast<long long>(std::abs(state().textCharExtra)) * static_cast<long long>(text.size()) +
        std::abs(state().justifyBreakExtra);
    for (int advance : dx)
        spill += std::abs(advance);
    const LogFont* font = state().font ? state().font->font() : nullptr;
    if (font && font->escapement % 3600 != 0)
        spill += std::abs(extent.cx) + std::abs(extent.cy);
    // Other character sets are drawn character by character through their
    // code page and whatever face has each one; their widths are not the
    // selected font's.
    const bool otherFaces = characters || (font && CodePageOf(font->charSet) != 1252);
    // A spill past the 16-bit coordinates of the records is no bound at all.
    report({normalized(left, top, left + extent.cx, top + extent.cy),
            static_cast<int>(std::min<long long>(spill, MaxSpill)), true,
            otherFaces || (align & TA_UPDATECP) != 0 || spill > MaxSpill});
    return true;
}

} // namespace gdi
