/*
 * Finds the extent of a metafile's drawing by playing it into a context that records boxes instead
 * of painting. Each drawing call is reduced to points or a rectangle, which box() merges into one
 * running union. Coordinates are taken as the records give them, with no mapping applied, and
 * clipping and pen width do not enter into the result.
 */
#include "platform/gdi/MetafileBounds.h"

#include "platform/gdi/DeviceContext.h"

#include <algorithm>

namespace gdi {

namespace {

// A context that draws nothing and keeps the logical bounds of every call.
class BoundsDevice : public DeviceContext {
public:
    std::optional<Rect> bounds;

    bool LineTo(int x, int y) override {
        // A line covers its start too, which only the current position tells. MoveTo then leaves
        // the position at the end, where the next LineTo begins.
        add(GetCurrentPosition());
        add({x, y});
        MoveTo(x, y);
        return true;
    }
    bool Polyline(std::span<const Point> points) override { return addAll(points); }
    bool Polygon(std::span<const Point> points) override { return addAll(points); }
    bool PolyPolygon(std::span<const std::vector<Point>> polygons) override {
        for (const std::vector<Point>& polygon : polygons)
            addAll(polygon);
        return true;
    }
    bool Rectangle(int l, int t, int r, int b) override { return box(l, t, r, b); }
    bool RoundRect(int l, int t, int r, int b, int, int) override { return box(l, t, r, b); }
    bool Ellipse(int l, int t, int r, int b) override { return box(l, t, r, b); }
    bool Arc(int l, int t, int r, int b, int, int, int, int) override { return box(l, t, r, b); }
    bool Pie(int l, int t, int r, int b, int, int, int, int) override { return box(l, t, r, b); }
    bool Chord(int l, int t, int r, int b, int, int, int, int) override { return box(l, t, r, b); }
    bool SetPixel(int x, int y, COLORREF) override { return box(x, y, x + 1, y + 1); }
    bool PatBlt(int x, int y, int w, int h, std::uint32_t) override { return box(x, y, x + w, y + h); }
    bool ExtFloodFill(int, int, COLORREF, int) override { return true; } // fills within what is drawn
    bool TextOut(int x, int y, std::string_view text) override {
        return ExtTextOut(x, y, 0, nullptr, text, {});
    }
    bool ExtTextOut(int x, int y, int, const Rect* rect, std::string_view text,
                    std::span<const int>) override {
        if (rect)
            box(rect->left, rect->top, rect->right, rect->bottom);
        if (text.empty())
            return true;
        // Placed as the alignment says; the cell's extent is enough here.
        const Size extent = GetTextExtent(text);
        // TA_CENTER contains the TA_RIGHT bit and TA_BASELINE the TA_BOTTOM bit, so the wider
        // values are compared whole and first. Text 40 wide at x = 100 starts at 80 when centred
        // and at 60 when right-aligned.
        const int align = GetTextAlign();
        const int left = (align & TA_CENTER) == TA_CENTER ? x - extent.cx / 2
                         : (align & TA_RIGHT)             ? x - extent.cx
                                                          : x;
        const int top = (align & TA_BASELINE) == TA_BASELINE ? y - GetTextMetrics().ascent
                        : (align & TA_BOTTOM)                ? y - extent.cy
                                                             : y;
        return box(left, top, left + extent.cx, top + extent.cy);
    }
    bool BitBlt(int x, int y, int w, int h, DeviceContext&, int, int, std::uint32_t) override {
        return box(x, y, x + w, y + h);
    }
    bool StretchBlt(int x, int y, int w, int h, DeviceContext&, int, int, int, int, std::uint32_t) override {
        return box(x, y, x + w, y + h);
    }
    bool StretchDIBits(int x, int y, int w, int h, int, int, int, int, const Dib&, std::uint32_t) override {
        return box(x, y, x + w, y + h);
    }

private:
    // Right and bottom edges are exclusive, so a point needs a box one unit wide and high to
    // count.
    void add(Point p) { box(p.x, p.y, p.x + 1, p.y + 1); }
    bool addAll(std::span<const Point> points) {
        for (const Point& p : points)
            add(p);
        return true;
    }
    bool box(int l, int t, int r, int b) {
        // Orders the corners, since records may give them reversed or with negative extents: x =
        // 50 with w = -10 covers 40 to 50.
        const Rect r0{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
        if (!bounds)
            bounds = r0;
        else
            bounds = Rect{std::min(bounds->left, r0.left), std::min(bounds->top, r0.top),
                          std::max(bounds->right, r0.right), std::max(bounds->bottom, r0.bottom)};
        return true;
    }
};

} // namespace

std::optional<Rect> MetafileDrawingBounds(const Metafile& metafile, PlaybackReport* report) {
    BoundsDevice device;
    PlayMetaFile(device, metafile, report);
    // Bounds without area, as from a lone rectangle with equal left and right edges, are reported
    // as none, so callers get no empty extent to scale by.
    if (device.bounds && device.bounds->isEmpty())
        return std::nullopt;
    return device.bounds;
}

} // namespace gdi
