// One object of a form (text, line, rectangle or bitmap) as the designer
// document holds it: the record of form and data template files
// (formats/FormFile.h), stored byte for byte, and what is derived from it.
#pragma once

#include "formats/FormFile.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string>

using formats::FormObjectKind;
using enum formats::FormObjectKind;
using formats::BARCODE_DATA_FIELD;
using formats::BARCODE_ECC_MASK;
using formats::BARCODE_ECC_SHIFT;
using formats::BARCODE_HUMAN_READABLE;
using formats::BARCODE_QUIET_ZONES;
using formats::FormRect;
using formats::TEXT_DATA_FIELD;
using formats::TEXT_JUSTIFY_MASK;

// I.D.s given to new objects, after the tool that made them.
inline constexpr const char* IDG_TEXT = "IDG_TEXT";
inline constexpr const char* IDG_HORZLINE = "IDG_HORZLINE";
inline constexpr const char* IDG_VERTLINE = "IDG_VERTLINE";
inline constexpr const char* IDG_DIAGLINE = "IDG_DIAGLINE";
inline constexpr const char* IDG_RECTANGLE = "IDG_RECTANGLE";
inline constexpr const char* IDG_BITMAP = "IDG_BITMAP";
inline constexpr const char* IDG_BARCODE = "IDG_BARCODE";
// Text of a new text object.
inline constexpr const char* NEW_TEXT_SAMPLE = "Text";
// A new barcode object: Code 128 (the engine's RV_BARCODE_CODE128) of this
// data, with its human-readable text and quiet zones.
inline constexpr const char* NEW_BARCODE_DATA = "12345678";
inline constexpr std::int16_t NEW_BARCODE_SYMBOLOGY = 1;
inline constexpr std::int16_t NEW_BARCODE_FLAGS = BARCODE_HUMAN_READABLE | BARCODE_QUIET_ZONES;

// Justification in m_flags of a text object (TEXT_JUSTIFY_MASK).
enum TextJustification : std::int16_t {
    JUSTIFY_LEFT = 0,
    JUSTIFY_CENTER = 1,
    JUSTIFY_RIGHT = 2,
    JUSTIFY_FULL = 3,
    JUSTIFY_DECIMAL = 4,
};

// m_flags of a line: the line runs from (x2, y1) to (x1, y2).
inline constexpr std::int16_t LINE_REVERSED_DIAGONAL = 0x0001;

// m_style of a rectangle: fill style in bits 0-2.
inline constexpr std::int16_t RECT_FILL_MASK = 0x0007;
enum RectangleFill : std::int16_t {
    FILL_NONE = 0,
    FILL_SOLID = 1,
    FILL_HORIZONTAL_HATCH = 2,
    FILL_VERTICAL_HATCH = 3,
    FILL_DIAGONAL_HATCH_1 = 4,
    FILL_DIAGONAL_HATCH_2 = 5,
    FILL_CROSS_HATCH = 6,
    FILL_DIAGONAL_CROSS_HATCH = 7,
};
// Names of the fill styles in the Rectangle Styles list, by fill value.
extern const char* const RECTANGLE_FILL_NAMES[8];

// m_style of a bitmap.
inline constexpr std::int16_t BITMAP_OPAQUE = 0x0001;       // source copy, else AND with the page
inline constexpr std::int16_t BITMAP_ALLOW_RESIZE = 0x0002; // stretched to the object rectangle

// Where a text object's text starts and how far it reaches, in measuring
// units, given the rotation of its font entry. Extents may be negative.
struct TextPlacement {
    double startX = 0.0;
    double startY = 0.0;
    double fieldWidth = 0.0;
    double lineSpacing = 0.0;
};

class CFormObject : public formats::FormRecord {
public:
    CFormObject() = default;
    virtual ~CFormObject() = default;
    CFormObject(const CFormObject&) = default;
    CFormObject& operator=(const CFormObject&) = default;

    bool isText() const { return m_kind == KIND_TEXT; }
    bool isLine() const { return m_kind == KIND_LINE; }
    bool isRectangle() const { return m_kind == KIND_RECTANGLE; }
    bool isBitmap() const { return m_kind == KIND_BITMAP; }
    bool isBarcode() const { return m_kind == KIND_BARCODE; }
    // Text and barcode objects name an entry of the font list in m_weight
    // (a barcode for its human-readable text); the others a line weight.
    bool hasFont() const { return isText() || isBarcode(); }

    // Text objects (isDataField() and justification() come with the record).
    double indent() const { return m_style / 1000.0; } // measuring units
    TextPlacement textPlacement(double rotation, int resolution) const;

    // Lines. A zero-length line is both vertical and horizontal.
    bool isVerticalLine() const { return isLine() && m_rect.x1 == m_rect.x2; }
    bool isHorizontalLine() const { return isLine() && m_rect.y1 == m_rect.y2; }
    bool isDiagonalLine() const { return isLine() && m_rect.x1 != m_rect.x2 && m_rect.y1 != m_rect.y2; }
    bool isReversedDiagonal() const { return (m_flags & LINE_REVERSED_DIAGONAL) != 0; }
    // End points as drawn, the reversed-diagonal bit applied.
    gdi::Point lineStart() const;
    gdi::Point lineEnd() const;

    // Rectangles.
    int fillStyle() const { return m_style & RECT_FILL_MASK; }
    // Hatch style handed to the drawing layer: -1 solid, 0-5 the hatch
    // styles, -2 no fill.
    int hatchStyle() const;

    // Bitmaps: the rectangle is inclusive.
    bool isOpaqueBitmap() const { return (m_style & BITMAP_OPAQUE) != 0; }
    bool isResizableBitmap() const { return (m_style & BITMAP_ALLOW_RESIZE) != 0; }
    int bitmapWidth() const { return m_rect.x2 - m_rect.x1 + 1; }
    int bitmapHeight() const { return m_rect.y2 - m_rect.y1 + 1; }

    // Shift of copy k (0 .. m_repeats) against the first.
    gdi::Point repeatShift(int copy) const { return {copy * m_repeatOffsetX, copy * m_repeatOffsetY}; }

    std::int16_t m_selected = 0;
};
