// Filling the window's values from an object and applying them back.
#include "tests/properties/PropertiesFixture.h"

namespace {

// Checks the conversion between a form object's document units and the measures the Properties
// window edits, in both directions. FillPropertiesValues divides the object's units by the
// document's resolution and rounds to thousandths, and ApplyPropertiesValues turns the values back
// into units and writes them to the object. Rounding loses units, so a fill has to come before an
// apply: a value left as it was filled gives back the stored units, and one that was changed is
// converted. The last tests go through the document, where an index picks the object and a stored
// change sets the modified flag.
class PropertiesValuesTest : public PropertiesTest {};

TEST_F(PropertiesValuesTest, TextShowsBaselineAndKeepsItsHeightWhenMoved) {
    CFormObject& text = addObject(KIND_TEXT, {30, 100, 630, 150}, "Total", "TOTAL");
    PropertiesValues values;
    // At 300 units to the measure, x1 = 30 reads 0.1, y2 = 150 reads 0.5, the width of 600 reads
    // 2.0, and the height of 50 (0.1667) rounds to 0.167.
    FillPropertiesValues(values, text, 0, m_doc.resolution());
    EXPECT_FALSE(values.m_filling);
    EXPECT_FLOAT_EQ(values.m_xPos, 0.1f);
    EXPECT_FLOAT_EQ(values.m_yPos, 0.5f); // the baseline, y2
    EXPECT_FLOAT_EQ(values.m_width, 2.0f);
    EXPECT_FLOAT_EQ(values.m_height, 0.167f);

    // The new baseline is 300 x 1.0 = 300, and y1 follows at 300 - 50. Going through the shown
    // height would give 300 x 0.833 = 249.9, cut to 249, a unit too tall.
    values.m_yPos = 1.0f;
    ApplyPropertiesValues(values, text, m_doc);
    EXPECT_EQ(text.m_rect.y2, 300);
    EXPECT_EQ(text.m_rect.y1, 250); // its 50 units, not trunc(300 x (1.0 - 0.167))
    EXPECT_EQ(text.m_rect.x1, 30);
    EXPECT_EQ(text.m_rect.x2, 630);
}

TEST_F(PropertiesValuesTest, EveryKindRoundTripsThroughTheWindow) {
    struct Case {
        std::int16_t kind;
        FormRect rect;
        std::int16_t style, flags, weight, repeats, offsetX, offsetY;
        gdi::COLORREF color;
        const char* text;
    };
    // The offsets of 1 and -1 are the hardest values here: 1 unit shows as 0.003, and 300 x 0.003
    // = 0.9 truncates to 0. They survive only if an unchanged value keeps its stored units.
    const Case cases[] = {
        {KIND_TEXT,
         {300, 600, 1200, 660},
         250,
         TEXT_DATA_FIELD | JUSTIFY_RIGHT,
         1,
         2,
         0,
         90,
         0x0000FF,
         "a\r\nb"},
        // Units whose thousandths read back a unit short (58 shows as 0.193).
        {KIND_TEXT, {8, 8, 308, 58}, 0, 0, 0, 1, 1, -1, 0, "Text"},
        {KIND_RECTANGLE, {58, 58, 218, 98}, 0, 0, 1, 0, 0, 0, 0, ""},
        {KIND_LINE, {150, 450, 150, 1500}, 0, LINE_REVERSED_DIAGONAL, 6, 3, 300, 0, 0x00FF00, ""},
        {KIND_RECTANGLE, {0, 0, 2550, 3300}, FILL_CROSS_HATCH, 0, 12, 0, -30, -60, 0xFF0000, ""},
        {KIND_BITMAP,
         {900, 900, 1199, 1049},
         BITMAP_OPAQUE | BITMAP_ALLOW_RESIZE,
         0,
         0,
         1,
         0,
         150,
         0,
         "/a/logo.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CFormObject object;
        object.m_kind = c.kind;
        object.m_rect = c.rect;
        object.m_style = c.style;
        object.m_flags = c.flags;
        object.m_weight = c.weight;
        object.m_repeats = c.repeats;
        object.m_repeatOffsetX = c.offsetX;
        object.m_repeatOffsetY = c.offsetY;
        object.m_color = c.color;
        object.m_text = c.text;
        object.m_id = "KEEP";
        const CFormObject before = object;

        PropertiesValues values;
        // The object is not part of m_doc, so index 7 points at nothing there; the fill just has
        // to record the number it was given.
        FillPropertiesValues(values, object, 7, m_doc.resolution());
        EXPECT_EQ(values.m_index, 7);
        EXPECT_FALSE(ApplyPropertiesValues(values, object, m_doc)); // same I.D.
        EXPECT_EQ(object.m_rect, before.m_rect);
        EXPECT_EQ(object.m_style, before.m_style);
        EXPECT_EQ(object.m_flags, before.m_flags);
        EXPECT_EQ(object.m_weight, before.m_weight);
        EXPECT_EQ(object.m_repeats, before.m_repeats);
        EXPECT_EQ(object.m_repeatOffsetX, before.m_repeatOffsetX);
        EXPECT_EQ(object.m_repeatOffsetY, before.m_repeatOffsetY);
        EXPECT_EQ(object.m_color, before.m_color);
        EXPECT_EQ(object.m_text, before.m_text);
    }
}

// What the user types is what the object gets: a size typed alone is its own
// units from the unchanged side, a position typed alone keeps the size.
TEST_F(PropertiesValuesTest, TypedSizesAndPositionsAreTakenAsTyped) {
    struct Case {
        std::int16_t kind;
        FormRect rect;
        // A pointer to member lets a row name the one field it types into, while the others stay
        // as they were filled.
        float PropertiesValues::*field;
        float typed;
        FormRect expected;
    };
    // In the first row 1.5 is 450 units, so x2 = 709 + 450 = 1159. In the text row 0.5 is 150
    // units, so y1 = 58 - 150 = -92. In the last row 30000 + 30000 passes the 16-bit range and
    // stops at 32767.
    const Case cases[] = {
        // Shown as 2.363 / 1.153: adding 1.5 to them would give 449 units.
        {KIND_RECTANGLE, {709, 346, 1158, 496}, &PropertiesValues::m_width, 1.5f, {709, 346, 1159, 496}},
        {KIND_RECTANGLE, {709, 346, 1158, 496}, &PropertiesValues::m_height, 1.5f, {709, 346, 1158, 796}},
        // 58 units wide show as 0.193; moving keeps 58.
        {KIND_RECTANGLE, {8, 8, 66, 66}, &PropertiesValues::m_xPos, 1.0f, {300, 8, 358, 66}},
        {KIND_RECTANGLE, {8, 8, 66, 66}, &PropertiesValues::m_yPos, 1.0f, {8, 300, 66, 358}},
        // A text's height runs up from its baseline.
        {KIND_TEXT, {8, 8, 308, 58}, &PropertiesValues::m_height, 0.5f, {8, -92, 308, 58}},
        {KIND_LINE, {709, 100, 709, 200}, &PropertiesValues::m_width, 0.0f, {709, 100, 709, 200}},
        // A size that would pass the largest coordinate stops there.
        {KIND_RECTANGLE, {30000, 0, 30010, 10}, &PropertiesValues::m_width, 100.0f, {30000, 0, 32767, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " typed " << c.typed);
        CFormObject object;
        object.m_kind = c.kind;
        object.m_rect = c.rect;
        PropertiesValues values;
        FillPropertiesValues(values, object, 0, m_doc.resolution());
        values.*c.field = c.typed;
        ApplyPropertiesValues(values, object, m_doc);
        EXPECT_EQ(object.m_rect, c.expected);
    }
}

TEST_F(PropertiesValuesTest, BitmapTakesItsStyleFromTheCheckBoxesAndItsPathFromFile) {
    CFormObject& bitmap = addObject(KIND_BITMAP, {0, 0, 99, 99}, "/old.bmp");
    PropertiesValues values;
    FillPropertiesValues(values, bitmap, 0, m_doc.resolution());
    EXPECT_FALSE(values.m_opaque);
    EXPECT_FALSE(values.m_resizable);
    values.m_style = 0x7FF0; // a stale style never reaches a bitmap
    // A bitmap keeps its path in m_text and takes it from m_file, so this typed text must not
    // reach the object.
    values.m_text = "typed";
    values.m_opaque = true;
    values.m_file = "/new.bmp";
    ApplyPropertiesValues(values, bitmap, m_doc);
    EXPECT_EQ(bitmap.m_style, BITMAP_OPAQUE);
    EXPECT_EQ(bitmap.m_text, "/new.bmp");
    // The second apply swaps the boxes. The style is rebuilt from them rather than added to, so
    // the opaque bit from the first apply has to go.
    values.m_resizable = true;
    values.m_opaque = false;
    ApplyPropertiesValues(values, bitmap, m_doc);
    EXPECT_EQ(bitmap.m_style, BITMAP_ALLOW_RESIZE);
}

TEST_F(PropertiesValuesTest, MeasuresRoundToThousandthsAndConversionsTruncate) {
    // The resolution is an argument, not a fixed 300, and negative units round to the same size as
    // positive ones.
    EXPECT_FLOAT_EQ(MeasureOf(100, 300), 0.333f);
    EXPECT_FLOAT_EQ(MeasureOf(-100, 300), -0.333f);
    EXPECT_FLOAT_EQ(MeasureOf(200, 300), 0.667f);
    EXPECT_FLOAT_EQ(MeasureOf(59, 118), 0.5f);

    CFormObject& line = addObject(KIND_LINE, {0, 0, 0, 0});
    PropertiesValues values;
    FillPropertiesValues(values, line, 0, m_doc.resolution());
    // 300 x 1.9999 = 599.97 is cut to 599, not rounded to 600. The y position of 200 would be
    // 60000 units, so y1 stops at 32767, and y2 with a height of 0 stops there too.
    values.m_xPos = 1.9999f;
    values.m_width = 0.7f;
    values.m_yPos = 200.0f; // beyond the largest coordinate
    values.m_height = 0.0f;
    ApplyPropertiesValues(values, line, m_doc);
    EXPECT_EQ(line.m_rect.x1, 599);
    EXPECT_EQ(line.m_rect.x2, 809); // trunc(300 x 2.6999)
    EXPECT_EQ(line.m_rect.y1, 32767);
    EXPECT_EQ(line.m_rect.y2, 32767);
}

TEST_F(PropertiesValuesTest, DocumentOperationsNeedACurrentObjectAndMarkTheChange) {
    addObject(KIND_RECTANGLE, {0, 0, 300, 300}, {}, "BOX");
    PropertiesValues values;
    FillPropertiesValues(values, m_doc.objectAt(0), 0, m_doc.resolution());
    // A real change is waiting, so the refusals below come from the index -1 and not from there
    // being nothing to store.
    values.m_xPos = 1.0f;

    EXPECT_FALSE(ApplyPropertiesToDocument(values, m_doc, -1).applied);
    EXPECT_FALSE(RenameFromProperties(values, m_doc, -1));
    EXPECT_EQ(m_doc.objectAt(0).m_rect.x1, 0);
    EXPECT_FALSE(m_doc.isModified());

    // The changed position does not count here, because a rename looks at the I.D. alone.
    EXPECT_FALSE(RenameFromProperties(values, m_doc, 0)); // same I.D.: nothing to store
    EXPECT_FALSE(m_doc.isModified());

    const PropertiesApplyResult applied = ApplyPropertiesToDocument(values, m_doc, 0);
    EXPECT_TRUE(applied.applied);
    EXPECT_FALSE(applied.idChanged);
    EXPECT_EQ(m_doc.objectAt(0).m_rect.x1, 300);
    EXPECT_TRUE(m_doc.isModified());

    // The flag is lowered so that the check at the end proves the rename raised it, not the
    // earlier apply.
    m_doc.setModified(false);
    values.m_id = "FRAME";
    EXPECT_TRUE(RenameFromProperties(values, m_doc, 0));
    EXPECT_EQ(m_doc.objectAt(0).m_id, "FRAME");
    EXPECT_EQ(m_doc.objectAt(0).m_rect.x1, 300); // a rename moves nothing
    EXPECT_TRUE(m_doc.isModified());
}

TEST_F(PropertiesValuesTest, IdListFollowsObjectOrder) {
    addObject(KIND_TEXT, {}, "", "B");
    addObject(KIND_LINE, {}, "", "A");
    addObject(KIND_TEXT, {}, "", "B");
    // The list is neither sorted nor freed of duplicates: an entry's position has to equal the
    // object's index, since a pick in the window's list is taken as that index.
    EXPECT_EQ(ObjectIds(m_doc), (std::vector<std::string>{"B", "A", "B"}));
}

} // namespace
