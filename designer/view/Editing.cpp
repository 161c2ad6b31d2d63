/*
 * Works out new rectangles for dragged and nudged objects, and applies align, center, copy, delete
 * and font changes to a document's objects. The two rectangle functions only compute a result and
 * leave storing it to the caller: DraggedRect works in client pixels, NudgedRect in the 16-bit
 * form units of m_rect. The others change the document directly, mostly by walking the objects
 * whose m_selected is set. They return whether or how many objects were concerned, so a caller can
 * tell when there was nothing to do. None of them repaints.
 */
#include "designer/view/Editing.h"

#include "designer/document/DesignDoc.h"
#include "platform/gdi/Saturate.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The sum is formed as an int and then narrowed, not clamped, so callers must keep it within 16
// bits.
std::int16_t Add(std::int16_t v, int d) {
    return static_cast<std::int16_t>(v + d);
}

bool IsFixedBitmap(const CFormObject& object) {
    return object.isBitmap() && !object.isResizableBitmap();
}

// r += d; a resized edge never reaches back over the fixed one.
void StretchEnd(int fixed, int& end, int d, std::optional<int> limit) {
    end += d;
    // The limit comes first so that the minimum length of 1 has the last word. With fixed 100 and
    // end 140, a d of -60 gives 80, which becomes 101.
    if (limit && end > *limit)
        end = *limit;
    if (fixed >= end)
        end = fixed + 1;
}

} // namespace

gdi::Rect DraggedRect(const CFormObject& object, const gdi::Rect& client, DragMode mode, int dx, int dy,
                      int xmax, int ymax) {
    gdi::Rect r = client;
    // Judged by the pixels on screen, so a slightly sloping line whose ends share a pixel row at
    // this zoom counts as horizontal. A line shrunk to a single point counts as horizontal too,
    // never as both.
    const bool horizontalLine = object.isLine() && r.top == r.bottom;
    const bool verticalLine = object.isLine() && !horizontalLine && r.left == r.right;
    switch (mode) {
    case DRAG_MOVE:
        r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        break;
    case DRAG_WIDTH:
        // A vertical line has no width to change, so the drag moves it sideways; DRAG_HEIGHT
        // treats a horizontal line likewise.
        if (verticalLine) {
            r.left += dx;
            r.right += dx;
        } else if (horizontalLine) {
            StretchEnd(r.left, r.right, dx, xmax);
        } else if (!IsFixedBitmap(object)) {
            // Only lines are held to xmax and ymax; other objects may be stretched past them. A
            // fixed-size bitmap keeps its rectangle.
            StretchEnd(r.left, r.right, dx, std::nullopt);
        }
        break;
    case DRAG_HEIGHT:
        if (horizontalLine) {
            r.top += dy;
            r.bottom += dy;
        } else if (verticalLine) {
            StretchEnd(r.top, r.bottom, dy, ymax);
        } else if (!IsFixedBitmap(object)) {
            StretchEnd(r.top, r.bottom, dy, std::nullopt);
        }
        break;
    case DRAG_NONE:
        break;
    }
    return r;
}

FormRect NudgedRect(const CFormObject& object, int dl, int dt, int dr, int db) {
    FormRect r = object.m_rect;
    if (object.isVerticalLine()) {
        // Both ends take the same shift, or the line would start to slope. With dl 0 and dr 5, a
        // line at x 100 moves to 105; if both are given, dl wins.
        const int sideways = dl != 0 ? dl : dr;
        r.x1 = Add(r.x1, sideways);
        r.x2 = Add(r.x2, sideways);
        r.y1 = Add(r.y1, dt);
        r.y2 = Add(r.y2, db);
    } else if (object.isHorizontalLine()) {
        const int upDown = db != 0 ? db : dt;
        r.x1 = Add(r.x1, dl);
        r.x2 = Add(r.x2, dr);
        r.y1 = Add(r.y1, upDown);
        r.y2 = Add(r.y2, upDown);
    } else {
        r = {Add(r.x1, dl), Add(r.y1, dt), Add(r.x2, dr), Add(r.y2, db)};
    }
    return r;
}

bool AlignSelected(CDesignDoc& doc, int current, AlignEdge edge) {
    if (current < 0 || current >= doc.objectCount())
        return false;
    const FormRect reference = doc.objectAt(current).m_rect;
    bool any = false;
    for (int i = 0; i < doc.objectCount(); ++i) {
        CFormObject& o = doc.objectAt(i);
        if (i == current || !o.m_selected)
            continue;
        // Set even when the object is already in line and moves by 0: the result says that there
        // was something to align.
        any = true;
        FormRect& r = o.m_rect;
        int dx = 0;
        int dy = 0;
        switch (edge) {
        case AlignEdge::Left:
            dx = reference.x1 - r.x1;
            break;
        case AlignEdge::Right:
            dx = reference.x2 - r.x2;
            break;
        case AlignEdge::Top:
            dy = reference.y1 - r.y1;
            break;
        case AlignEdge::Bottom:
            dy = reference.y2 - r.y2;
            break;
        }
        // Both corners move by the same amount, so the size is kept. Aligning right to x2 = 300
        // turns 120..200 into 220..300.
        r = {Add(r.x1, dx), Add(r.y1, dy), Add(r.x2, dx), Add(r.y2, dy)};
    }
    return any;
}

bool CenterSelected(CDesignDoc& doc) {
    const int pageWidth = gdi::TruncateToPixels(doc.pageWidth() * static_cast<float>(doc.resolution()));
    bool any = false;
    for (int i = 0; i < doc.objectCount(); ++i) {
        CFormObject& o = doc.objectAt(i);
        if (!o.m_selected)
            continue;
        any = true;
        FormRect& r = o.m_rect;
        // Taken before x1 is overwritten, since x2 is rebuilt from it.
        const int width = r.x2 - r.x1;
        // Half of what the page leaves over: on a page 850 wide, 100..300 becomes 325..525. An
        // object wider than the page gets a negative x1 and sticks out equally on both sides.
        r.x1 = static_cast<std::int16_t>((pageWidth + r.x1 - r.x2) / 2);
        r.x2 = Add(r.x1, width);
    }
    return any;
}

int CopySelected(CDesignDoc& doc, int dx, int dy) {
    const int count = doc.objectCount(); // the copies are not copied again
    int copies = 0;
    for (int i = 0; i < count; ++i) {
        const CFormObject& o = doc.objectAt(i);
        if (!o.m_selected)
            continue;
        auto copy = std::make_unique<CFormObject>(o);
        // The originals stay selected and the copies are not, so a following command still acts on
        // the originals.
        copy->m_selected = 0;
        copy->m_rect = {Add(o.m_rect.x1, dx), Add(o.m_rect.y1, dy), Add(o.m_rect.x2, dx),
                        Add(o.m_rect.y2, dy)};
        copy->m_id = o.m_id + "_C";
        doc.appendObject(std::move(copy));
        ++copies;
    }
    return copies;
}

int DeleteSelected(CDesignDoc& doc) {
    int deleted = 0;
    // Backwards, because a deletion moves later objects down one index. Going forwards with 2 and
    // 3 selected, deleting 2 would put the other at 2 and the loop would step past it.
    for (int i = doc.objectCount() - 1; i >= 0; --i) {
        if (doc.objectAt(i).m_selected) {
            doc.deleteObject(i);
            ++deleted;
        }
    }
    return deleted;
}

int RemapFont(CDesignDoc& doc, int from, int to) {
    if (from == to)
        return 0;
    int changed = 0;
    for (int i = 0; i < doc.objectCount(); ++i) {
        CFormObject& o = doc.objectAt(i);
        // m_weight is a font index only for objects that have a font, so others with the same
        // number are left alone. Successive calls chain: 1 to 2 and then 2 to 3 also takes the
        // first group to 3.
        if (o.hasFont() && o.m_weight == from) {
            o.m_weight = static_cast<std::int16_t>(to);
            ++changed;
        }
    }
    return changed;
}
