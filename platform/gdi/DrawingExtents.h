// Private to the metafile readers: a context that draws nothing and tells
// where each drawing call would put its pixels, in logical units, for the
// extent of a whole file and for the reach of each record.
#pragma once

#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace gdi {

// The largest spill told: beyond it a call reaches anywhere.
constexpr int MaxSpill = 1 << 16;

struct DrawnExtent {
    // The call's own box (shape, blit, text cell); none when it has none.
    std::optional<Rect> box;
    // Logical units around the box that pixels may still reach: half the pen
    // and its joins, a glyph's overhang, the text's spacing.
    int spill = 0;
    // The box was measured with the selected font at this context's scale.
    bool measured = false;
    // The call may paint anywhere (a flood fill), or where it paints is not
    // known ahead of playing (text at the current position, characters drawn
    // by faces other than the selected one).
    bool anywhere = false;
};

// The smallest rectangle that holds both.
inline Rect Enclosing(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

class ExtentDevice : public DeviceContext {
public:
    explicit ExtentDevice(std::function<void(const DrawnExtent&)> sink) : m_sink(std::move(sink)) {}

    bool LineTo(int x, int y) override;
    bool Polyline(std::span<const Point> points) override;
    bool Polygon(std::span<const Point> points) override;
    bool PolyPolygon(std::span<const std::vector<Point>> polygons) override;
    bool Rectangle(int l, int t, int r, int b) override { return stroked(l, t, r, b); }
    bool RoundRect(int l, int t, int r, int b, int, int) override { return stroked(l, t, r, b); }
    bool Ellipse(int l, int t, int r, int b) override { return stroked(l, t, r, b); }
    bool Arc(int l, int t, int r, int b, int, int, int, int) override { return stroked(l, t, r, b); }
    bool Pie(int l, int t, int r, int b, int, int, int, int) override { return stroked(l, t, r, b); }
    bool Chord(int l, int t, int r, int b, int, int, int, int) override { return stroked(l, t, r, b); }
    bool SetPixel(int x, int y, COLORREF) override { return exact(x, y, x + 1, y + 1); }
    bool PatBlt(int x, int y, int w, int h, std::uint32_t) override { return exact(x, y, x + w, y + h); }
    bool ExtFloodFill(int, int, COLORREF, int) override;
    bool TextOut(int x, int y, std::string_view text) override {
        return drawText(x, y, nullptr, text, {}, false);
    }
    bool TextOutCharacters(int x, int y, std::string_view, std::string_view bytes) override {
        return drawText(x, y, nullptr, bytes, {}, true);
    }
    bool ExtTextOut(int x, int y, int, const Rect* rect, std::string_view text,
                    std::span<const int> dx) override {
        return drawText(x, y, rect, text, dx, false);
    }
    bool BitBlt(int x, int y, int w, int h, DeviceContext&, int, int, std::uint32_t) override {
        return exact(x, y, x + w, y + h);
    }
    bool StretchBlt(int x, int y, int w, int h, DeviceContext&, int, int, int, int, std::uint32_t) override {
        return exact(x, y, x + w, y + h);
    }
    bool StretchDIBits(int x, int y, int w, int h, int, int, int, int, const Dib&, std::uint32_t) override {
        return exact(x, y, x + w, y + h);
    }

private:
    bool exact(int l, int t, int r, int b);
    bool stroked(int l, int t, int r, int b);
    bool points(std::span<const Point> points);
    bool drawText(int x, int y, const Rect* rect, std::string_view text, std::span<const int> dx,
                  bool characters);
    long long penSpill() const;
    void reportStroke(const Rect& box);
    void report(DrawnExtent extent) { m_sink(extent); }

    std::function<void(const DrawnExtent&)> m_sink;
};

} // namespace gdi
