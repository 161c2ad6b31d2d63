/*
 * Works out in client pixels how form objects are framed, gripped, picked and stepped through,
 * keeping no state between calls. FrameWeight gives the outline width, and SelectionFrameBars and
 * HitTestObject split it and add the gap in the same way, so the area that can be gripped ends
 * where the drawn frame ends. ObjectPassesFilter decides for band, click and Tab which objects
 * take part. Results are object indexes, valid only while the document's object list is unchanged.
 */
#include "designer/view/Selection.h"

#include "designer/document/DesignDoc.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/Saturate.h"

#include <algorithm>

namespace {

constexpr int FRAME_GAP = 4;
constexpr int GRIP_DEPTH = 8;
constexpr int SCROLL_BAR_MARGIN = 16;
constexpr int CLICK_SLOP = 4;

struct FrameBox {
    int a; // half of the outline inside the rectangle's edge
    int c; // the rest, outside
};

// An odd weight puts the extra pixel outside: 5 gives a = 2 and c = 3.
FrameBox SplitWeight(int weight) {
    const int a = weight / 2;
    return {a, weight - a};
}

// Strict on all four sides, so an object that touches the band's edge is not inside, and a band
// without width or height contains nothing.
bool Contains(const gdi::Rect& outer, const gdi::Rect& inner) {
    return inner.left > outer.left && inner.right < outer.right && inner.top > outer.top &&
           inner.bottom < outer.bottom;
}

} // namespace

int FrameWeight(const CFormObject& object, float scale) {
    // No wider than a 16-bit coordinate, so the frame's edges stay in int.
    const int w = std::min(gdi::SaturatingCast<int>(static_cast<float>(object.m_weight) * scale), 32767);
    return w <= 0 ? 1 : w;
}

// Example: a rectangle (10, 20, 110, 70) with weight 3 has a = 1 and c = 2. The top bar is (5, 15,
// 116, 19) and the left one (5, 19, 9, 72). Top and bottom include the corners and the sides fit
// between them, so the bars do not overlap.
std::array<gdi::Rect, 4> SelectionFrameBars(const gdi::Rect& r, int weight) {
    const auto [a, c] = SplitWeight(weight);
    const int g = FRAME_GAP;
    return {{
        {r.left - a - g, r.top - a - g, r.right + c + g, r.top - a},
        {r.left - a - g, r.bottom + c, r.right + c + g, r.bottom + c + g},
        {r.left - a - g, r.top - a, r.left - a, r.bottom + c},
        {r.right + c, r.top - a, r.right + c + g, r.bottom + c},
    }};
}

DragMode HitTestObject(const CFormObject& object, const gdi::Rect& client, float scale, gdi::Point p,
                       int clientRight, int clientBottom) {
    // Presses in the strip along the right and bottom edges grip nothing, even where an object
    // reaches into it.
    if (p.x > clientRight - SCROLL_BAR_MARGIN || p.y > clientBottom - SCROLL_BAR_MARGIN)
        return DRAG_NONE;
    const int w = FrameWeight(object, scale);
    const auto [a, c] = SplitWeight(w);
    const int left = client.left - a - FRAME_GAP;
    const int top = client.top - a - FRAME_GAP;
    const int right = client.right + c + FRAME_GAP;
    const int bottom = client.bottom + c + FRAME_GAP;
    const bool inX = left <= p.x && p.x <= right;
    const bool inY = top <= p.y && p.y <= bottom;
    // The grip reaches inwards from the frame's outer edge: with client.right 110 and w = 3, right
    // is 116 and x from 105 to 116 drags the width. Tested before the height, so the bottom right
    // corner changes the width. An object with equal x coordinates has no width to drag.
    if (object.m_rect.x1 != object.m_rect.x2 && right - GRIP_DEPTH - w <= p.x && p.x <= right && inY)
        return DRAG_WIDTH;
    if (object.m_rect.y1 != object.m_rect.y2 && inX && bottom - GRIP_DEPTH - w <= p.y && p.y <= bottom)
        return DRAG_HEIGHT;
    if (inX && inY)
        return DRAG_MOVE;
    return DRAG_NONE;
}

bool ObjectPassesFilter(const CFormObject& object, int filter) {
    switch (filter) {
    case FILTER_ALL:
        return true;
    case FILTER_TEXT:
        return object.isText();
    case FILTER_VERTLINES:
        return object.isVerticalLine();
    case FILTER_HORZLINES:
        return object.isHorizontalLine();
    case FILTER_DIAGLINES:
        return object.isDiagonalLine();
    case FILTER_RECTANGLES:
        return object.isRectangle();
    case FILTER_BITMAPS:
        return object.isBitmap();
    default:
        return false;
    }
}

std::string FilterName(int filter) {
    static const char* const names[] = {"All Objects",      "Text Objects",   "Vertical Lines",
                                        "Horizontal Lines", "Diagonal Lines", "Rectangles",
                                        "Bitmaps"};
    // The code is the index into names, so the order of the names must follow the filter codes;
    // other codes give an empty name.
    return filter >= 0 && filter < 7 ? names[filter] : "";
}

std::vector<int> ObjectsInBand(const CDesignDoc& doc, int filter, gdi::Point a, gdi::Point b,
                               const std::function<gdi::Rect(int)>& clientRectOf) {
    // The corners may come in any order, as the user can drag in any direction.
    const gdi::Rect band{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    std::vector<int> inside;
    for (int i = 0; i < doc.objectCount(); ++i)
        if (ObjectPassesFilter(doc.objectAt(i), filter) && Contains(band, clientRectOf(i)))
            inside.push_back(i);
    return inside;
}

int ObjectAtPoint(const CDesignDoc& doc, int filter, gdi::Point p,
                  const std::function<gdi::Rect(int)>& clientRectOf) {
    // Where objects overlap, the one with the lowest index wins.
    for (int i = 0; i < doc.objectCount(); ++i) {
        if (!ObjectPassesFilter(doc.objectAt(i), filter))
            continue;
        const gdi::Rect r = clientRectOf(i);
        if (r.left - CLICK_SLOP <= p.x && p.x <= r.right + CLICK_SLOP && r.top - CLICK_SLOP <= p.y &&
            p.y <= r.bottom + CLICK_SLOP)
            return i;
    }
    return -1;
}

int NextInFilter(const CDesignDoc& doc, int filter, int current, bool backwards) {
    const int n = doc.objectCount();
    if (n == 0)
        return current;
    // With no current object the search starts at the first (last) object.
    int start = current;
    if (current < 0 || current >= n)
        start = backwards ? 0 : n - 1;
    // Adding n - 1 modulo n steps back by one without going negative: with 5 objects and start 1,
    // the search visits 0, 4, 3, 2 and 1.
    const int step = backwards ? n - 1 : 1;
    // k runs up to n, so the start object is tested last and is returned when it alone passes.
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k * step) % n;
        if (ObjectPassesFilter(doc.objectAt(i), filter))
            return i;
    }
    return current;
}

// selected is in ascending order. With 1, 4 and 6 selected and current 4, forwards gives 6 and
// backwards 1; from 6, forwards wraps to 1.
int NextSelected(const CDesignDoc& doc, int current, bool backwards) {
    std::vector<int> selected;
    for (int i = 0; i < doc.objectCount(); ++i)
        if (doc.objectAt(i).m_selected)
            selected.push_back(i);
    if (selected.empty())
        return current;
    if (backwards) {
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            if (*it < current)
                return *it;
        return selected.back();
    }
    for (int i : selected)
        if (i > current)
            return i;
    return selected.front();
}

int SelectedCount(const CDesignDoc& doc) {
    int count = 0;
    for (int i = 0; i < doc.objectCount(); ++i)
        count += doc.objectAt(i).m_selected ? 1 : 0;
    return count;
}

gdi::GdiObjectPtr CreateCurrentFrameBrush() {
    static const std::uint8_t rows[8] = {0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB, 0xDD, 0xEE};
    QImage pattern(8, 8, QImage::Format_Mono);
    pattern.setColor(0, qRgb(0, 0, 0));
    pattern.setColor(1, qRgb(255, 255, 255));
    // The highest bit of a row is its leftmost pixel; a set bit is white and a clear one black.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, (rows[y] >> (7 - x)) & 1);
    return gdi::CreatePatternBrush(std::make_shared<const gdi::Dib>(gdi::Dib::FromImage(pattern)));
}
