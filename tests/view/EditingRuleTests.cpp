// Selection and editing rules without a window: drags, nudges, hit tests,
// frames, bands, filters, Tab order and the document edits.
#include "designer/document/DesignDoc.h"
#include "designer/view/Editing.h"
#include "designer/view/Selection.h"
#include "designer/view/Tools.h"

#include <gtest/gtest.h>

namespace {

// Feeds hand-built objects and small documents to the geometry, hit-test, selection and edit
// functions and compares the results with exact coordinates and indices. Nothing is drawn: client
// rectangles are the form rectangles taken one to one, so a case can be worked out on paper. Tests
// about a single object build it directly, while those that depend on object order, selection
// flags or ids go through a fixture whose document starts empty for each test.
CFormObject MakeObject(std::int16_t kind, FormRect rect, std::int16_t weight = 1, std::int16_t style = 0) {
    CFormObject o;
    o.m_kind = kind;
    o.m_rect = rect;
    o.m_weight = weight;
    o.m_style = style;
    return o;
}

gdi::Rect ClientOf(const CFormObject& o) {
    return {o.m_rect.x1, o.m_rect.y1, o.m_rect.x2, o.m_rect.y2};
}

// A width drag adds the horizontal distance to the right edge alone and stops one unit past the
// left edge: 200 - 150 = 50 becomes 101. The limits 799 and 599 hold back a line's end, so 300 +
// 900 gives 799, but not a box, whose right edge goes on to 1200. Dragging a straight line across
// its own direction moves it whole, so it cannot turn diagonal.
TEST(DraggedRect, EachModeAndShape) {
    const CFormObject horizontal = MakeObject(KIND_LINE, {100, 50, 300, 50});
    const CFormObject vertical = MakeObject(KIND_LINE, {100, 50, 100, 300});
    const CFormObject fixedBitmap = MakeObject(KIND_BITMAP, {10, 10, 60, 60});
    const CFormObject sizedBitmap = MakeObject(KIND_BITMAP, {10, 10, 60, 60}, 0, BITMAP_ALLOW_RESIZE);
    const CFormObject box = MakeObject(KIND_RECTANGLE, {100, 100, 200, 200});
    struct Case {
        const char* name;
        const CFormObject* object;
        DragMode mode;
        int dx, dy;
        gdi::Rect expected;
    } cases[] = {
        {"move", &box, DRAG_MOVE, 5, -7, {105, 93, 205, 193}},
        {"box wider", &box, DRAG_WIDTH, 1000, 9, {100, 100, 1200, 200}},
        {"box past its left edge", &box, DRAG_WIDTH, -150, 0, {100, 100, 101, 200}},
        {"box taller", &box, DRAG_HEIGHT, 3, 40, {100, 100, 200, 240}},
        {"horizontal line right end stops at xmax", &horizontal, DRAG_WIDTH, 900, 0, {100, 50, 799, 50}},
        {"horizontal line height drag moves it", &horizontal, DRAG_HEIGHT, 0, 20, {100, 70, 300, 70}},
        {"vertical line width drag moves it", &vertical, DRAG_WIDTH, 30, 0, {130, 50, 130, 300}},
        {"vertical line bottom stops at ymax", &vertical, DRAG_HEIGHT, 0, 900, {100, 50, 100, 599}},
        {"fixed bitmap keeps its size", &fixedBitmap, DRAG_WIDTH, 30, 0, {10, 10, 60, 60}},
        {"fixed bitmap still moves", &fixedBitmap, DRAG_MOVE, 30, 0, {40, 10, 90, 60}},
        {"re-sizable bitmap stretches", &sizedBitmap, DRAG_HEIGHT, 0, 30, {10, 10, 60, 90}},
        {"no mode", &box, DRAG_NONE, 30, 30, {100, 100, 200, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DraggedRect(*c.object, ClientOf(*c.object), c.mode, c.dx, c.dy, 799, 599), c.expected)
            << c.name;
}

// The deltas belong to the left, top, right and bottom edges; a move gives opposite edges the same
// value. A straight line has no extent across its direction, so a delta there shifts both ends,
// and does so once: Up with -2 on top and bottom takes a horizontal line from 50 to 48, not to 46.
TEST(NudgedRect, LinesMoveWhereOtherObjectsResize) {
    const CFormObject vertical = MakeObject(KIND_LINE, {100, 50, 100, 300});
    const CFormObject horizontal = MakeObject(KIND_LINE, {100, 50, 300, 50});
    const CFormObject box = MakeObject(KIND_RECTANGLE, {100, 100, 200, 200});
    struct Case {
        const char* name;
        const CFormObject* object;
        int dl, dt, dr, db;
        FormRect expected;
    } cases[] = {
        {"Shift+Right moves a vertical line", &vertical, 0, 0, 1, 0, {101, 50, 101, 300}},
        {"Shift+Down stretches a vertical line", &vertical, 0, 0, 0, 1, {100, 50, 100, 301}},
        {"Shift+Down moves a horizontal line", &horizontal, 0, 0, 0, 1, {100, 51, 300, 51}},
        {"Up moves a horizontal line", &horizontal, 0, -2, 0, -2, {100, 48, 300, 48}},
        {"Shift+Right widens a box", &box, 0, 0, 2, 0, {100, 100, 202, 200}},
        {"Left moves a box", &box, -1, 0, -1, 0, {99, 100, 199, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NudgedRect(*c.object, c.dl, c.dt, c.dr, c.db), c.expected) << c.name;
}

TEST(SelectionFrames, BarsSurroundTheObjectOutsideItsOutline) {
    // A weight of 5 splits into 2 before and 3 after the outline, and each bar is 4 thick. The top
    // bar ends at 100 - 2 = 98 and starts at 94; the bottom one runs from 150 + 3 = 153 to 157.
    // The side bars fill 98 to 153, so they meet the other two without overlapping.
    const auto bars = SelectionFrameBars({100, 100, 200, 150}, 5); // a = 2, c = 3
    EXPECT_EQ(bars[0], (gdi::Rect{94, 94, 207, 98}));
    EXPECT_EQ(bars[1], (gdi::Rect{94, 153, 207, 157}));
    EXPECT_EQ(bars[2], (gdi::Rect{94, 98, 98, 153}));
    EXPECT_EQ(bars[3], (gdi::Rect{203, 98, 207, 153}));

    // A text object's frame distance comes from its font index; a new
    // bitmap's weight 0 counts as one pixel.
    EXPECT_EQ(FrameWeight(MakeObject(KIND_TEXT, {}, 4), 1.0f), 4);
    EXPECT_EQ(FrameWeight(MakeObject(KIND_BITMAP, {}, 0), 1.0f), 1);
    EXPECT_EQ(FrameWeight(MakeObject(KIND_BITMAP, {}, 9), 1.0f), 9);
    EXPECT_EQ(FrameWeight(MakeObject(KIND_LINE, {}, 1), 0.5f), 1);
}

// The tested box reaches 4 beyond the outline, plus the weight on the far sides: 100 - 4 = 96 and
// 200 + 1 + 4 = 205, both included. The right grip covers 196 to 205, so 195 is already body and
// 206 misses. A horizontal line has no height to drag, so (150, 104) moves it, while its right end
// still grips.
TEST(HitTest, GripsTheRightAndBottomEdgesBeforeTheBody) {
    const CFormObject box = MakeObject(KIND_RECTANGLE, {100, 100, 200, 200});
    const CFormObject horizontal = MakeObject(KIND_LINE, {100, 100, 200, 100});
    // Box (L, T, R, B) = (96, 96, 205, 205), w = 1.
    struct Case {
        const CFormObject* object;
        gdi::Point p;
        DragMode expected;
    } cases[] = {
        {&box, {150, 150}, DRAG_MOVE},         {&box, {205, 150}, DRAG_WIDTH},
        {&box, {196, 150}, DRAG_WIDTH},        {&box, {195, 150}, DRAG_MOVE},
        {&box, {150, 196}, DRAG_HEIGHT},       {&box, {206, 150}, DRAG_NONE},
        {&box, {96, 96}, DRAG_MOVE},           {&horizontal, {150, 104}, DRAG_MOVE},
        {&horizontal, {204, 100}, DRAG_WIDTH},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestObject(*c.object, ClientOf(*c.object), 1.0f, c.p, 800, 600), c.expected)
            << c.p.x << "," << c.p.y;
    // Nothing grips near the scroll bars.
    EXPECT_EQ(HitTestObject(box, ClientOf(box), 1.0f, {150, 150}, 160, 600), DRAG_NONE);
}

class DocumentRules : public ::testing::Test {
protected:
    // The id is built from the count before the object is appended, so its number equals the
    // returned index: the first object is ID0 at index 0.
    int add(std::int16_t kind, FormRect rect, bool selected = false) {
        CFormObject& o = m_doc.addObject(kind, rect, "", "ID" + std::to_string(m_doc.objectCount()));
        o.m_selected = selected ? 1 : 0;
        return m_doc.objectCount() - 1;
    }
    // Takes form units as client pixels, so band corners and click points can be given in form
    // units.
    static gdi::Rect identity(const CDesignDoc& doc, int i) {
        const FormRect& r = doc.objectAt(i).m_rect;
        return {r.x1, r.y1, r.x2, r.y2};
    }
    CDesignDoc m_doc;
};

TEST_F(DocumentRules, FiltersPassTheirKindAndAZeroLengthLinePassesBothStraightFilters) {
    add(KIND_TEXT, {0, 0, 10, 10});
    add(KIND_LINE, {0, 0, 0, 10});
    add(KIND_LINE, {0, 5, 10, 5});
    add(KIND_LINE, {0, 0, 10, 10});
    add(KIND_RECTANGLE, {0, 0, 10, 10});
    add(KIND_BITMAP, {0, 0, 10, 10});
    add(KIND_LINE, {3, 3, 3, 3});
    // Row n lists the objects that filter number n lets through, so the rows must keep the order
    // of the filter constants. Object 6 starts and ends at (3, 3): both its x values and its y
    // values are equal, which puts it in rows 2 and 3 but not among the diagonals in row 4.
    const std::vector<std::vector<int>> passing = {
        {0, 1, 2, 3, 4, 5, 6}, {0}, {1, 6}, {2, 6}, {3}, {4}, {5},
    };
    for (int filter = 0; filter < 7; ++filter) {
        std::vector<int> got;
        for (int i = 0; i < m_doc.objectCount(); ++i)
            if (ObjectPassesFilter(m_doc.objectAt(i), filter))
                got.push_back(i);
        EXPECT_EQ(got, passing[static_cast<std::size_t>(filter)]) << FilterName(filter);
    }
    EXPECT_EQ(FilterName(FILTER_VERTLINES), "Vertical Lines");
}

TEST_F(DocumentRules, BandSelectsWhatLiesStrictlyInsideFromEitherCorner) {
    add(KIND_RECTANGLE, {10, 10, 50, 50});
    add(KIND_LINE, {20, 20, 40, 20});
    add(KIND_TEXT, {20, 30, 40, 40});
    add(KIND_RECTANGLE, {10, 10, 60, 60}); // touches the band's edge
    const auto rectOf = [this](int i) { return identity(m_doc, i); };
    const std::vector<int> forward = ObjectsInBand(m_doc, FILTER_ALL, {5, 5}, {60, 60}, rectOf);
    // Starting from the far corner must give the same answer, so the corners have to be put in
    // order before comparing. Object 3 ends at 60, on the band's edge, and stays out both ways.
    const std::vector<int> backward = ObjectsInBand(m_doc, FILTER_ALL, {60, 60}, {5, 5}, rectOf);
    EXPECT_EQ(forward, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(backward, forward);
    EXPECT_EQ(ObjectsInBand(m_doc, FILTER_TEXT, {5, 5}, {60, 60}, rectOf), (std::vector<int>{2}));
    // A click: the first object whose rectangle widened by 4 holds the point.
    EXPECT_EQ(ObjectAtPoint(m_doc, FILTER_ALL, {7, 7}, rectOf), 0);
    EXPECT_EQ(ObjectAtPoint(m_doc, FILTER_TEXT, {7, 7}, rectOf), -1);
    // Object 0 widened ends at 54 and misses (63, 63); object 3 widened ends at 64 and holds it.
    EXPECT_EQ(ObjectAtPoint(m_doc, FILTER_ALL, {63, 63}, rectOf), 3);
}

TEST_F(DocumentRules, TabWrapsThroughTheFilterAndThroughASelection) {
    add(KIND_TEXT, {});
    add(KIND_LINE, {0, 0, 0, 9});
    add(KIND_TEXT, {});
    add(KIND_RECTANGLE, {});
    EXPECT_EQ(NextInFilter(m_doc, FILTER_ALL, 3, false), 0);
    // The last argument reverses the search. With texts at 0 and 2, both directions from 0 reach
    // 2, the backward one by wrapping past the start.
    EXPECT_EQ(NextInFilter(m_doc, FILTER_TEXT, 0, false), 2);
    EXPECT_EQ(NextInFilter(m_doc, FILTER_TEXT, 2, false), 0);
    EXPECT_EQ(NextInFilter(m_doc, FILTER_TEXT, 0, true), 2);
    EXPECT_EQ(NextInFilter(m_doc, FILTER_ALL, -1, false), 0);
    EXPECT_EQ(NextInFilter(m_doc, FILTER_ALL, -1, true), 3);
    EXPECT_EQ(NextInFilter(m_doc, FILTER_BITMAPS, 1, false), 1) << "nothing passes: unchanged";

    m_doc.objectAt(1).m_selected = 1;
    m_doc.objectAt(3).m_selected = 1;
    EXPECT_EQ(NextSelected(m_doc, 1, false), 3);
    EXPECT_EQ(NextSelected(m_doc, 3, false), 1);
    EXPECT_EQ(NextSelected(m_doc, 1, true), 3);
}

// Alignment shifts an object along one axis and keeps its size. The other object is 50 by 20, so
// lining up right edges at 200 gives x from 150 to 200, and lining up bottoms at 300 gives y from
// 280 to 300.
TEST_F(DocumentRules, AlignmentMovesTheOthersOntoTheCurrentObject) {
    const int current = add(KIND_RECTANGLE, {100, 100, 200, 300}, true);
    const int other = add(KIND_RECTANGLE, {400, 500, 450, 520}, true);
    const int unselected = add(KIND_RECTANGLE, {0, 0, 10, 10});
    struct Case {
        AlignEdge edge;
        FormRect expected;
    } cases[] = {
        {AlignEdge::Left, {100, 500, 150, 520}},
        {AlignEdge::Right, {150, 500, 200, 520}},
        {AlignEdge::Top, {400, 100, 450, 120}},
        {AlignEdge::Bottom, {400, 280, 450, 300}},
    };
    for (const Case& c : cases) {
        // Alignment changes the rectangle in place, so each case must start again from the same
        // position.
        m_doc.objectAt(other).m_rect = {400, 500, 450, 520};
        EXPECT_TRUE(AlignSelected(m_doc, current, c.edge));
        EXPECT_EQ(m_doc.objectAt(other).m_rect, c.expected);
        EXPECT_EQ(m_doc.objectAt(current).m_rect, (FormRect{100, 100, 200, 300}));
        EXPECT_EQ(m_doc.objectAt(unselected).m_rect, (FormRect{0, 0, 10, 10}));
    }
    m_doc.objectAt(other).m_selected = 0;
    EXPECT_FALSE(AlignSelected(m_doc, current, AlignEdge::Left)) << "no other selected object";
    EXPECT_FALSE(AlignSelected(m_doc, -1, AlignEdge::Left));
}

// The default page is 2550 units wide, 8.5 inches at 300 an inch. The object is 600 wide, so its
// left edge goes to (2550 - 600) / 2 = 975 and its right edge to 1575.
TEST_F(DocumentRules, CenterUsesThePageWidthInFormUnits) {
    const int i = add(KIND_RECTANGLE, {100, 10, 700, 20}, true);
    EXPECT_TRUE(CenterSelected(m_doc));
    EXPECT_EQ(m_doc.objectAt(i).m_rect, (FormRect{975, 10, 1575, 20}));
    m_doc.objectAt(i).m_selected = 0;
    EXPECT_FALSE(CenterSelected(m_doc));
}

TEST_F(DocumentRules, CopiesAreAppendedMovedWithTheirIdMarked) {
    const int a = add(KIND_TEXT, {10, 20, 30, 40}, true);
    add(KIND_LINE, {0, 0, 5, 5});
    m_doc.objectAt(a).m_text = "hello";
    m_doc.objectAt(a).m_repeats = 2;
    m_doc.objectAt(a).m_id = "NAME_C";
    EXPECT_EQ(CopySelected(m_doc, 150, 0), 1);
    ASSERT_EQ(m_doc.objectCount(), 3);
    const CFormObject& copy = m_doc.objectAt(2);
    EXPECT_EQ(copy.m_rect, (FormRect{160, 20, 180, 40}));
    // The mark is appended without regard to an earlier one, so an id already ending in _C gets a
    // second.
    EXPECT_EQ(copy.m_id, "NAME_C_C");
    EXPECT_EQ(copy.m_text, "hello");
    EXPECT_EQ(copy.m_repeats, 2);
    EXPECT_EQ(copy.m_selected, 0);
}

TEST_F(DocumentRules, DeleteAndRemapTouchOnlyWhatTheyShould) {
    add(KIND_TEXT, {}, true);
    add(KIND_TEXT, {});
    add(KIND_LINE, {}, true);
    m_doc.objectAt(1).m_id = "kept";
    EXPECT_EQ(DeleteSelected(m_doc), 2);
    ASSERT_EQ(m_doc.objectCount(), 1);
    EXPECT_EQ(m_doc.objectAt(0).m_id, "kept");

    m_doc.objectAt(0).m_weight = 1;
    add(KIND_LINE, {});
    m_doc.objectAt(1).m_weight = 1;
    // Font 1 becomes font 0. A text's weight holds a font index but a line's holds its thickness,
    // so the kind must be checked before an equal number is replaced.
    EXPECT_EQ(RemapFont(m_doc, 1, 0), 1);
    EXPECT_EQ(m_doc.objectAt(0).m_weight, 0);
    EXPECT_EQ(m_doc.objectAt(1).m_weight, 1) << "a line's weight is no font";
    EXPECT_EQ(RemapFont(m_doc, 0, 0), 0);
}

// A normalised rectangle loses the direction of the drag, so a separate flag keeps it. It is set
// when x and y run opposite ways, as from (50, 10) to (10, 60), which is the diagonal from top
// right to bottom left.
TEST(ToolRules, BandsNormaliseAndMarkReversedDiagonals) {
    struct Case {
        gdi::Point anchor, point;
        gdi::Rect rect;
        bool reversed;
    } cases[] = {
        {{10, 10}, {50, 60}, {10, 10, 50, 60}, false},
        {{50, 60}, {10, 10}, {10, 10, 50, 60}, false},
        {{50, 10}, {10, 60}, {10, 10, 50, 60}, true},
        {{10, 60}, {50, 10}, {10, 10, 50, 60}, true},
    };
    for (const Case& c : cases) {
        const NormalisedBand band = NormaliseBand(c.anchor, c.point);
        EXPECT_EQ(band.rect, c.rect);
        EXPECT_EQ(band.reversed, c.reversed);
    }
    EXPECT_EQ(ConstrainToTool(TOOL_HORZLINE, {100, 50}, {40, 90}), (gdi::Point{40, 50}));
    EXPECT_EQ(ConstrainToTool(TOOL_VERTLINE, {100, 50}, {40, 90}), (gdi::Point{100, 90}));
    EXPECT_EQ(ConstrainToTool(TOOL_DIAGLINE, {100, 50}, {40, 90}), (gdi::Point{40, 90}));
}

// Twelve points at 300 units an inch are 12 / 72 * 300 = 50 units, so the box runs from 8 to 58.
// Zoom 0.5 halves length and height to 150 and 25 but not the margin of 8, giving 158 and 33. A
// quarter turn exchanges length and height.
TEST(ToolRules, TextBoxFollowsTheFontSizeZoomAndRotation) {
    EXPECT_EQ(TextToolBox(12.0f, 0.0f, 1.0f, 300, 1.0f), (gdi::Rect{8, 8, 308, 58}));
    EXPECT_EQ(TextToolBox(12.0f, 0.0f, 1.0f, 300, 0.5f), (gdi::Rect{8, 8, 158, 33}));
    EXPECT_EQ(TextToolBox(12.0f, 90.0f, 1.0f, 300, 1.0f), (gdi::Rect{8, 8, 58, 308}));
}

} // namespace
