// The paragraph and line algorithm behind RVDRAWTEXT and the designer's text.
//
// Layout works in page dots over the cached character-width table of the
// selected font: it turns right-angle rotations into page terms, breaks lines
// at spaces and after hyphens, justifies each line (left, centred, right,
// full, decimal), chooses the vertical offset from the justification bits and
// places the text cursor. Text is UTF-8 and laid out in characters: those of
// code page 1252 take their widths from the table, the others from the
// measure (the face that draws them, a fallback face included). Chinese,
// Japanese and Korean text without spaces also breaks between characters
// where the language allows it. It never touches a device context: the font's
// bearings and oblique extents come from a TextMeasure, and everything it
// draws goes to a TextSink, so the engine, the designer and the tests drive
// the same code.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace draw {

// The two users of the layout. The designer ends lines at control characters,
// keeps blank lines, reads the vertical offset from bits 0x40 and 0x20 and
// draws every line in one call (full lines through the device's text
// justification).
enum class TextVariant { Engine, Designer };

// Justification codes of the Justify argument (its low two bits, except that
// exactly 4 is decimal).
enum Justification : int {
    JustifyLeft = 0,
    JustifyCentre = 1,
    JustifyRight = 2,
    JustifyFull = 3,
    JustifyDecimal = 4,
};

// The selected font as the layout sees it.
struct TextFont {
    const std::array<std::int16_t, 256>* charWidths = nullptr; // dots, indexed by the unsigned code
    int spaceWidth = 0;
    int fontHeight = 0;    // character height in dots
    float rotation = 0.0f; // degrees counter-clockwise
};

// The page being drawn on and the settings in force.
struct TextPage {
    double dotsPerInch = 300.0; // resolution, times the zoom for the designer
    int widthDots = 0;
    int heightDots = 0;
    bool multiLine = true;
    float maxGapRatio = 2.0f;
    TextVariant variant = TextVariant::Engine;
};

// Measurements the width table cannot give; the engine asks the screen.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Bearings of one character of code page 1252 (by its code); all zero
    // for a font without ABC widths.
    virtual gdi::AbcWidth abcWidth(unsigned char code) const = 0;
    // Width of a whole UTF-8 string as the device sets it.
    virtual int textExtent(std::string_view text) const = 0;
    // A character the width table does not hold, as drawn: its width and
    // bearings in dots.
    virtual int wideCharWidth(char32_t) const { return 0; }
    virtual gdi::AbcWidth wideAbcWidth(char32_t) const { return {}; }
};

// Where the layout draws. Points are in dots, at the top-left reference of
// the text (the device's default top alignment).
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void setTextColor(gdi::COLORREF color) = 0;
    // UTF-8 text; a character is all the bytes of one code point.
    virtual bool drawString(gdi::Point at, std::string_view text) = 0;
    virtual bool drawChar(gdi::Point at, std::string_view character) = 0;
    // One call with breakExtra dots spread over breakCount spaces.
    virtual bool drawJustifiedString(gdi::Point at, std::string_view text, int breakExtra,
                                     int breakCount) = 0;
};

// One paragraph request, in inches as the caller gives them.
struct Paragraph {
    float x = 0.0f;
    float y = 0.0f;
    std::string_view text;
    float fieldWidth = 0.0f;
    float indent = 0.0f;
    float lineSpacing = 0.0f;
    int justify = JustifyLeft;
    gdi::COLORREF color = gdi::RGB(0, 0, 0);
};

// How one line was broken and spread, in dots.
struct LineInfo {
    int length = 0;     // bytes of the characters on the line (the space at a break is not)
    int gaps = 0;       // spaces on the line
    int gapWidth = 0;   // width of a gap before narrowFrom
    int narrowFrom = 0; // gaps from this index on are one dot narrower (full justification)
    int start = 0;      // offset of the first character from the line start
};

// Breaks text for a field of fieldDots and justifies the line (code 0..3).
LineInfo MeasureLine(std::string_view text, int fieldDots, int justification, const TextFont& font,
                     const TextMeasure& measure, TextVariant variant);

// Vertical offset from the reference point to the top of the text.
int VerticalOffset(int justify, int fontHeight, TextVariant variant);

// Offset that puts the middle of the first "." at the start position; the
// measure gives the widths of characters outside the table.
int DecimalOffset(std::string_view text, const std::array<std::int16_t, 256>& widths,
                  const TextMeasure* measure = nullptr);

// Width of one character in dots: the table's for code page 1252, else the measure's.
int CharacterWidth(char32_t character, const std::array<std::int16_t, 256>& widths,
                   const TextMeasure* measure);

// The right angle a rotation is laid out at (0, 90, 180, 270), or none for an
// oblique font. The angle is truncated and taken modulo 360.
std::optional<int> RightAngle(float rotation);

class TextLayout {
public:
    TextLayout(const TextFont& font, const TextPage& page, const TextMeasure& measure, TextSink& sink);

    // Draws the paragraph; returns the text cursor (baseline end of the last
    // right-angle line), or none when no such line was drawn.
    std::optional<gdi::Point> DrawParagraph(const Paragraph& paragraph);

private:
    struct LineResult {
        int length = 0;
        std::optional<gdi::Point> cursor;
    };
    LineResult DrawLine(double x, double y, std::string_view text, double fieldWidth, int justify,
                        gdi::COLORREF color);
    LineResult DrawObliqueLine(double x, double y, std::string_view text, double fieldWidth, int justify,
                               int verticalOffset);
    gdi::Point PutLine(gdi::Point start, gdi::Point direction, std::string_view line, const LineInfo& info,
                       bool byCharacter, bool full, int fieldDots);
    // Characters and line breaks dropped between two lines; returns the count
    // of line breaks among them.
    int SkipBetweenLines(std::string_view& text) const;
    int Dots(double inches) const;
    bool isDesigner() const { return m_page.variant == TextVariant::Designer; }

    const TextFont& m_font;
    const TextPage& m_page;
    const TextMeasure& m_measure;
    TextSink& m_sink;
};

} // namespace draw
