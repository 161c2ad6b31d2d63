#include "designer/view/PropertiesValues.h"

#include "designer/document/DesignDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

float MeasureOf(int formUnits, int resolution) {
    // Half a thousandth rounds away from zero on both sides, so that a
    // negative offset shows the same digits as its positive twin.
    const double thousandths = static_cast<double>(formUnits) / resolution * 1000.0;
    // At a resolution of 300, 50 units are 166.67 thousandths; floor(167.17) gives 167, so 0.167
    // is returned, and -50 gives -0.167. The resolution is the divisor and must not be 0.
    const double rounded =
        thousandths < 0.0 ? -std::floor(-thousandths + 0.5) : std::floor(thousandths + 0.5);
    return static_cast<float>(rounded / 1000.0);
}

void FillPropertiesRect(PropertiesValues& values, const FormRect& rect, std::int16_t kind, int resolution) {
    values.m_xPos = MeasureOf(rect.x1, resolution);
    values.m_yPos = MeasureOf(kind == KIND_TEXT ? rect.y2 : rect.y1, resolution);
    // Sizes are rounded from the difference in units, not from the rounded edges, so the same size
    // shows the same digits wherever the object stands.
    values.m_width = MeasureOf(rect.x2 - rect.x1, resolution);
    values.m_height = MeasureOf(rect.y2 - rect.y1, resolution);
}

void FillPropertiesValues(PropertiesValues& values, const CFormObject& object, int index, int resolution) {
    values.m_filling = false;
    values.m_index = static_cast<std::int16_t>(index);
    values.m_kind = object.m_kind;
    FillPropertiesRect(values, object.m_rect, object.m_kind, resolution);
    values.m_xOffset = MeasureOf(object.m_repeatOffsetX, resolution);
    values.m_yOffset = MeasureOf(object.m_repeatOffsetY, resolution);
    values.m_style = object.m_style;
    values.m_flags = object.m_flags;
    values.m_repeats = object.m_repeats;
    values.m_weight = object.m_weight;
    values.m_color = object.m_color;
    values.m_text = object.m_text;
    values.m_id = object.m_id;
    // A bitmap's path is stored in the object's text, so both fields start equal; applying takes
    // m_file for bitmaps only.
    values.m_file = object.m_text;
    values.m_opaque = (object.m_style & BITMAP_OPAQUE) != 0;
    values.m_resizable = (object.m_style & BITMAP_ALLOW_RESIZE) != 0;
}

namespace {

// The window shows coordinates rounded to thousandths, and converting such a
// value back truncates, so 58 units show as 0.193 and return as 57. A
// coordinate is therefore recomputed only when a field it comes from differs
// from what the object already shows; otherwise every apply (a text edit,
// Enter) would creep the object by a unit.
struct ShownField {
    float value;
    int formUnits;
    // The comparison is exact: a field counts as untouched only while it equals the float
    // MeasureOf gives for the same units.
    bool changed(int resolution) const { return value != MeasureOf(formUnits, resolution); }
};

std::int16_t Reapplied(std::int16_t current, bool changed, float measure, const CDesignDoc& doc) {
    return changed ? doc.toFormUnits(measure) : current;
}

// One side of the box from the other and its size, kept within the stored
// coordinates.
std::int16_t Offset(std::int16_t from, int by) {
    return static_cast<std::int16_t>(
        std::clamp(from + by, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}

} // namespace

bool ApplyPropertiesValues(const PropertiesValues& values, CFormObject& object, const CDesignDoc& doc) {
    FormRect& rect = object.m_rect;
    const int r = doc.resolution();
    // A size is converted on its own, never added to a rounded position: a
    // width of 1.5 typed beside a shown 2.363 (709 units) is 450 units, not
    // trunc(300 x 3.863) - 709 = 449; and a size not typed keeps its units
    // when the position moves.
    const int width = ShownField{values.m_width, rect.x2 - rect.x1}.changed(r)
                          ? doc.toFormUnits(values.m_width)
                          : rect.x2 - rect.x1;
    const int height = ShownField{values.m_height, rect.y2 - rect.y1}.changed(r)
                           ? doc.toFormUnits(values.m_height)
                           : rect.y2 - rect.y1;
    rect.x1 = Reapplied(rect.x1, ShownField{values.m_xPos, rect.x1}.changed(r), values.m_xPos, doc);
    rect.x2 = Offset(rect.x1, width);
    if (object.isText()) {
        // The text's y is its baseline, the bottom of its box.
        rect.y2 = Reapplied(rect.y2, ShownField{values.m_yPos, rect.y2}.changed(r), values.m_yPos, doc);
        rect.y1 = Offset(rect.y2, -height);
    } else {
        rect.y1 = Reapplied(rect.y1, ShownField{values.m_yPos, rect.y1}.changed(r), values.m_yPos, doc);
        rect.y2 = Offset(rect.y1, height);
    }
    object.m_style = values.m_style;
    object.m_flags = values.m_flags;
    object.m_repeats = values.m_repeats;
    object.m_text = values.m_text;
    object.m_weight = values.m_weight;
    object.m_color = values.m_color;
    object.m_repeatOffsetX =
        Reapplied(object.m_repeatOffsetX, ShownField{values.m_xOffset, object.m_repeatOffsetX}.changed(r),
                  values.m_xOffset, doc);
    object.m_repeatOffsetY =
        Reapplied(object.m_repeatOffsetY, ShownField{values.m_yOffset, object.m_repeatOffsetY}.changed(r),
                  values.m_yOffset, doc);
    if (object.isBitmap()) {
        object.m_text = values.m_file;
        object.m_style = static_cast<std::int16_t>((values.m_resizable ? BITMAP_ALLOW_RESIZE : 0) |
                                                   (values.m_opaque ? BITMAP_OPAQUE : 0));
    }
    if (values.m_id == object.m_id)
        return false;
    object.m_id = values.m_id;
    return true;
}

PropertiesApplyResult ApplyPropertiesToDocument(const PropertiesValues& values, CDesignDoc& doc,
                                                int current) {
    PropertiesApplyResult result;
    if (current < 0 || current >= doc.objectCount())
        return result;
    result.applied = true;
    result.idChanged = ApplyPropertiesValues(values, doc.objectAt(current), doc);
    // Marked even if the values equal the old ones, as only the I.D. change is reported back.
    doc.setModified(true);
    return result;
}

bool RenameFromProperties(const PropertiesValues& values, CDesignDoc& doc, int current) {
    if (current < 0 || current >= doc.objectCount())
        return false;
    CFormObject& object = doc.objectAt(current);
    if (object.m_id == values.m_id)
        return false;
    object.m_id = values.m_id;
    doc.setModified(true);
    return true;
}

std::vector<std::string> ObjectIds(const CDesignDoc& doc) {
    std::vector<std::string> ids;
    ids.reserve(static_cast<std::size_t>(doc.objectCount()));
    // Empty and duplicate I.D.s are kept too; dropping one would shift the index of every later
    // entry.
    for (int i = 0; i < doc.objectCount(); ++i)
        ids.push_back(doc.objectAt(i).m_id);
    return ids;
}
