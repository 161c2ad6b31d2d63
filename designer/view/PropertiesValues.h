// The values the Properties window shows for one form object, in measuring
// units, and the two directions between them and the document: filling the
// window from an object and applying the window to an object. The window's
// widgets (PropertiesWnd.h) and the view only move these values around.
#pragma once

#include "designer/document/FormObject.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CDesignDoc;

struct PropertiesValues {
    std::int16_t m_kind = KIND_TEXT;
    std::int16_t m_index = -1;
    std::int16_t m_style = 0;
    std::int16_t m_flags = 0;
    std::int16_t m_weight = 1;
    gdi::COLORREF m_color = 0;
    bool m_filling = true; // no object filled in yet; I.D. edits are ignored
    std::string m_text;
    float m_xPos = 0.0f;
    float m_yPos = 0.0f; // the baseline (y2) for text, y1 for the others
    float m_width = 0.0f;
    float m_height = 0.0f;
    std::int16_t m_repeats = 0;
    float m_xOffset = 0.0f;
    float m_yOffset = 0.0f;
    std::string m_id;
    std::string m_file; // a bitmap's path, shown only
    bool m_opaque = false;
    bool m_resizable = false;
};

// Form units as measuring units rounded to three decimals (1/3 in shows as
// 0.333, -1/3 as -0.333).
float MeasureOf(int formUnits, int resolution);

// The window shows object `index` of the document.
void FillPropertiesValues(PropertiesValues& values, const CFormObject& object, int index, int resolution);
// Position and size only, from a rectangle in form units: what releasing a
// drag would store in an object of `kind`.
void FillPropertiesRect(PropertiesValues& values, const FormRect& rect, std::int16_t kind, int resolution);

// Carries the window's values into the object, converting with the
// document's resolution (truncating, so that 1.9999 in is 599 units at 300).
// True when the object's I.D. changed, so the I.D. list needs refilling.
bool ApplyPropertiesValues(const PropertiesValues& values, CFormObject& object, const CDesignDoc& doc);

struct PropertiesApplyResult {
    bool applied = false;   // there was a current object
    bool idChanged = false; // refill the I.D. list
};
// PN_APPLY on the document: applies to the object at `current` (nothing
// without one) and marks the document modified.
PropertiesApplyResult ApplyPropertiesToDocument(const PropertiesValues& values, CDesignDoc& doc, int current);

// PN_RENAME on the document: stores the window's I.D. in the object at
// `current` when it differs; marks the document modified then. True when
// the object was renamed.
bool RenameFromProperties(const PropertiesValues& values, CDesignDoc& doc, int current);

// Every object's I.D. in object order, so that a list index is an object
// index.
std::vector<std::string> ObjectIds(const CDesignDoc& doc);
