/*
 * Checks the form model in memory: what a new object takes from the document's settings, how data
 * fields are numbered, how lengths become form units, how objects find their fonts, and the
 * geometry of lines, texts, rectangles and bitmaps. No test here touches a file, so none needs the
 * document fixture. Most tests run a table of cases through CDesignDoc or a bare CFormObject.
 * Fields and fonts are addressed by position, so several tests delete something and look again.
 */
#include "designer/document/DesignDoc.h"

#include <gtest/gtest.h>

namespace {

// Gives the settings distinct values, so that an object which takes a setting meant for another
// kind fails the comparison. The repeat arrays have four places, in the order text, line,
// rectangle, bitmap; the colors have three, as a bitmap takes none.
DesignSettings distinctDefaults() {
    DesignSettings d;
    d.m_textIndent = 11;
    d.m_lineStyle = 12;
    d.m_rectangleStyle = 13;
    d.m_textFlags = 21;
    d.m_lineFlags = 22;
    d.m_rectangleFlags = 23;
    d.m_currentFont = 4;
    d.setLineWeight(7);
    d.m_repeats = {1, 2, 3, 4};
    d.m_repeatOffsetX = {10, 20, 30, 40};
    d.m_repeatOffsetY = {-10, -20, -30, -40};
    d.m_colors = {0x0000FF, 0x00FF00, 0xFF0000};
    return d;
}

TEST(DocumentAddObject, TakesEachKindsDefaults) {
    struct Case {
        std::int16_t kind;
        std::int16_t style, flags, weight, repeats, offsetX, offsetY;
        gdi::COLORREF color;
    };
    // The weight of a text is its font index, here m_currentFont = 4, while lines and rectangles
    // take the line weight 7. A bitmap gets zeros except for its repeat settings.
    const Case cases[] = {
        {KIND_TEXT, 11, 21, 4, 1, 10, -10, 0x0000FF},
        {KIND_LINE, 12, 22, 7, 2, 20, -20, 0x00FF00},
        {KIND_RECTANGLE, 13, 23, 7, 3, 30, -30, 0xFF0000},
        {KIND_BITMAP, 0, 0, 0, 4, 40, -40, 0},
    };
    CDesignDoc doc;
    doc.defaults() = distinctDefaults();
    for (const Case& c : cases) {
        const CFormObject& o = doc.addObject(c.kind, {1, 2, 3, 4}, "t", "i");
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(o.m_kind, c.kind);
        EXPECT_EQ(o.m_style, c.style);
        EXPECT_EQ(o.m_flags, c.flags);
        EXPECT_EQ(o.m_weight, c.weight);
        EXPECT_EQ(o.m_repeats, c.repeats);
        EXPECT_EQ(o.m_repeatOffsetX, c.offsetX);
        EXPECT_EQ(o.m_repeatOffsetY, c.offsetY);
        EXPECT_EQ(o.m_color, c.color);
        EXPECT_EQ(o.m_selected, 0);
        EXPECT_EQ(o.m_rect, (FormRect{1, 2, 3, 4}));
    }
    EXPECT_EQ(doc.objectCount(), 4);
}

TEST(FieldNumbering, FollowsObjectOrderAndRenumbersAfterDelete) {
    CDesignDoc doc;
    doc.addObject(KIND_TEXT, {}, "", "A").m_flags = TEXT_DATA_FIELD;
    doc.addObject(KIND_TEXT, {}, "", "plain");
    doc.addObject(KIND_LINE, {}, "", "line").m_flags = TEXT_DATA_FIELD; // only text objects are fields
    doc.addObject(KIND_TEXT, {}, "", "B").m_flags = TEXT_DATA_FIELD | JUSTIFY_DECIMAL;
    // Field numbers start at 1 and count data field texts in object order, with 0 for an object
    // that is no field. In the other direction -1 means that there is no such field.
    EXPECT_EQ(doc.dataFieldCount(), 2);
    EXPECT_EQ(doc.fieldNumberOf(0), 1);
    EXPECT_EQ(doc.fieldNumberOf(1), 0);
    EXPECT_EQ(doc.fieldNumberOf(2), 0);
    EXPECT_EQ(doc.fieldNumberOf(3), 2);
    EXPECT_EQ(doc.objectIndexOfField(2), 3);
    EXPECT_EQ(doc.objectIndexOfField(3), -1);
    // Object B moves from index 3 to 2 and from field 2 to field 1. Numbers follow the current
    // order, so one kept from before a deletion may name another field.
    doc.deleteObject(0);
    EXPECT_EQ(doc.fieldNumberOf(2), 1);
    EXPECT_EQ(doc.objectAt(doc.objectIndexOfField(1)).m_id, "B");
}

TEST(DocumentUnits, ConversionTruncatesTowardZero) {
    struct Case {
        std::int16_t resolution;
        double value;
        std::int16_t units;
    };
    // At 300 units, 1.9999 gives 599.97 and so 599, and the negative value gives -599, not -600. A
    // value of 200 would be 60000, beyond 16 bits, and stops at 32767 instead of wrapping round.
    const Case cases[] = {
        {300, 1.9999, 599}, {300, 0.7, 210},     {300, -1.9999, -599},
        {118, 8.5, 1003},   {300, 200.0, 32767}, {300, -200.0, -32768},
    };
    CDesignDoc doc;
    for (const Case& c : cases) {
        doc.setResolution(c.resolution);
        EXPECT_EQ(doc.toFormUnits(c.value), c.units) << c.value << " at " << c.resolution;
    }
    doc.setResolution(300);
    EXPECT_DOUBLE_EQ(doc.toMeasuringUnits(599), 599.0 / 300.0);
    EXPECT_TRUE(doc.isInchDocument());
    doc.setResolution(118);
    EXPECT_FALSE(doc.isInchDocument());
}

TEST(DocumentFonts, MissingFontAndDeletionWithoutRenumbering) {
    CDesignDoc doc;
    for (const char* id : {"zero", "one", "two"})
        doc.addDefaultFont().m_id = id;
    // This reference is used after another object has been added, so the document must not move
    // its objects when the list grows.
    CFormObject& usesTwo = doc.addObject(KIND_TEXT, {}, "", "");
    usesTwo.m_weight = 2;
    CFormObject& usesThree = doc.addObject(KIND_TEXT, {}, "", "");
    usesThree.m_weight = 3;
    EXPECT_EQ(doc.fontOf(usesThree), nullptr);
    ASSERT_NE(doc.fontOf(usesTwo), nullptr);
    EXPECT_EQ(doc.fontOf(usesTwo)->m_id, "two");
    // Font "two" moves down to index 1 but the object still says 2, which is now past the end.
    // Deleting a font does not adjust the objects that use it.
    doc.deleteFont(0);
    EXPECT_EQ(doc.fontOf(usesTwo), nullptr);
    EXPECT_EQ(doc.fontAt(0).m_id, "one");
    usesTwo.m_weight = -1;
    EXPECT_EQ(doc.fontOf(usesTwo), nullptr);
}

TEST(FormObjectModel, LineOrientationAndEnds) {
    struct Case {
        FormRect rect;
        bool vertical, horizontal, diagonal;
    };
    // A line of no length counts as both vertical and horizontal, so the two tests do not exclude
    // each other. Diagonal means neither.
    const Case cases[] = {
        {{5, 5, 5, 5}, true, true, false},
        {{5, 0, 5, 9}, true, false, false},
        {{0, 5, 9, 5}, false, true, false},
        {{0, 0, 9, 9}, false, false, true},
    };
    for (const Case& c : cases) {
        CFormObject line;
        line.m_kind = KIND_LINE;
        line.m_rect = c.rect;
        EXPECT_EQ(line.isVerticalLine(), c.vertical);
        EXPECT_EQ(line.isHorizontalLine(), c.horizontal);
        EXPECT_EQ(line.isDiagonalLine(), c.diagonal);
    }
    CFormObject reversed;
    reversed.m_kind = KIND_LINE;
    reversed.m_rect = {1, 2, 30, 40};
    reversed.m_flags = LINE_REVERSED_DIAGONAL;
    // The flag swaps the left and right ends: the line runs from right and top (30, 2) to left and
    // bottom (1, 40).
    EXPECT_EQ(reversed.lineStart(), (gdi::Point{30, 2}));
    EXPECT_EQ(reversed.lineEnd(), (gdi::Point{1, 40}));
    reversed.m_repeatOffsetX = 100;
    EXPECT_EQ(reversed.repeatShift(2), (gdi::Point{200, 0}));
}

TEST(FormObjectModel, TextPlacementFollowsTheFontRotation) {
    CFormObject text;
    text.m_rect = {300, 600, 900, 1500};
    struct Case {
        float rotation;
        TextPlacement expected;
    };
    // At 300 units the rectangle has left 1, top 2, right 3 and bottom 5, so it is 2 wide and 3
    // high. The start moves to another corner with each quarter turn: bottom left, bottom right,
    // top right, top left. At 90 and 270 the field width comes from the height and the line
    // spacing from the width, and the signs give the direction.
    const Case cases[] = {
        {0.0f, {1.0, 5.0, 2.0, 3.0}},
        {90.0f, {3.0, 5.0, -3.0, 2.0}},
        {180.0f, {3.0, 2.0, -2.0, -3.0}},
        {270.0f, {1.0, 2.0, 3.0, -2.0}},
    };
    for (const Case& c : cases) {
        const TextPlacement p = text.textPlacement(c.rotation, 300);
        EXPECT_DOUBLE_EQ(p.startX, c.expected.startX) << c.rotation;
        EXPECT_DOUBLE_EQ(p.startY, c.expected.startY) << c.rotation;
        EXPECT_DOUBLE_EQ(p.fieldWidth, c.expected.fieldWidth) << c.rotation;
        EXPECT_DOUBLE_EQ(p.lineSpacing, c.expected.lineSpacing) << c.rotation;
    }
}

TEST(FormObjectModel, RectangleHatchAndBitmapSize) {
    CFormObject rect;
    rect.m_kind = KIND_RECTANGLE;
    // The hatch is the style less 2, so the first two styles give negative values. Eight added to
    // the style does not count: 8 + 3 gives 3 - 2 = 1.
    const std::pair<std::int16_t, int> hatches[] = {{0, -2}, {1, -1}, {2, 0}, {7, 5}, {8 + 3, 1}};
    for (const auto& [style, hatch] : hatches) {
        rect.m_style = style;
        EXPECT_EQ(rect.hatchStyle(), hatch) << style;
    }
    CFormObject bitmap;
    bitmap.m_kind = KIND_BITMAP;
    // Both edges belong to the bitmap, so equal left and right give width 1, and 10 to 19 gives
    // height 19 - 10 + 1 = 10.
    bitmap.m_rect = {10, 10, 10, 19};
    EXPECT_EQ(bitmap.bitmapWidth(), 1);
    EXPECT_EQ(bitmap.bitmapHeight(), 10);
}

} // namespace
