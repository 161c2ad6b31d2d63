// Paragraph and line layout over the cached width table.
#include "engine/draw/TextLayout.h"

#include "engine/draw/DrawContext.h"
#include "platform/gdi/Ansi.h"
#include "platform/gdi/CharacterSets.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace draw {

namespace {

// Fractions of the font height between the reference point and the top of
// the text: near the top, about the middle, and the baseline.
constexpr double kTopOffset = 0.175;
constexpr double kMiddleOffset = 0.55;
constexpr double kBaselineOffset = 0.92;

bool IsControl(char character) {
    return static_cast<unsigned char>(character) < 32;
}

bool IsLineBreak(char character) {
    return character == '\r' || character == '\n';
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

char32_t Next(std::string_view text, std::size_t& offset) {
    return gdi::NextUtf8Character(text, offset);
}

// Start of the character before offset.
std::size_t Previous(std::string_view text, std::size_t offset) {
    do
        --offset;
    while (offset > 0 && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80);
    return offset;
}

// Scripts written without spaces between words (Han, kana, Hangul and their
// punctuation and full-width forms).
bool IsEastAsian(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The last offset in (0, limit] where the language allows a line break
// beside an East Asian character, by Qt's line boundaries; 0 if there is none.
std::size_t EastAsianBreak(std::string_view text, std::size_t limit) {
    QString utf16;
    std::vector<std::size_t> byteAt; // UTF-8 offset of each UTF-16 position
    std::vector<bool> eastAsian;     // per UTF-16 position
    std::size_t i = 0;
    // One character past the limit: a boundary depends on what follows it.
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t c = Next(text, i);
        const QString units = QString::fromUcs4(&c, 1);
        for (qsizetype u = 0; u < units.size(); ++u) {
            byteAt.push_back(start);
            eastAsian.push_back(IsEastAsian(c));
        }
        utf16 += units;
        if (start >= limit)
            break;
    }
    byteAt.push_back(i);
    eastAsian.push_back(false);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, utf16);
    std::size_t best = 0;
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary()) {
        const auto at = static_cast<std::size_t>(p);
        if (byteAt[at] > limit)
            break;
        if (eastAsian[at - 1] || eastAsian[at])
            best = byteAt[at];
    }
    return best;
}

// Offset of the first character that does not fit in fieldDots, moved back
// to a space or to just after a hyphen, or, for an East Asian word longer
// than the line, to where the language allows a break inside it; the whole
// length when everything fits. The
// designer also ends a line at its first control character.
int BreakLine(std::string_view text, int fieldDots, const std::array<std::int16_t, 256>& widths,
              const TextMeasure& measure, TextVariant variant) {
    int sum = 0;
    bool eastAsian = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        if (variant == TextVariant::Designer && IsControl(text[i]))
            return static_cast<int>(i);
        const char32_t c = Next(text, i);
        const int width = CharacterWidth(c, widths, &measure);
        if (sum + width > fieldDots) {
            std::size_t b = start;
            while (b > 0 && text[b] != ' ' && text[b - 1] != '-')
                b = Previous(text, b);
            // A word too long for the line: East Asian text breaks inside it.
            std::size_t after = start;
            if (b == 0 && (eastAsian || IsEastAsian(Next(text, after))))
                b = EastAsianBreak(text, start);
            return static_cast<int>(b);
        }
        eastAsian = eastAsian || IsEastAsian(c);
        sum += width;
    }
    return static_cast<int>(text.size());
}

} // namespace

std::optional<int> RightAngle(float rotation) {
    const double whole = std::trunc(static_cast<double>(rotation));
    if (!std::isfinite(whole))
        return std::nullopt;
    int angle = static_cast<int>(std::fmod(whole, 360.0));
    if (angle < 0)
        angle += 360;
    if (angle % 90 != 0)
        return std::nullopt;
    return angle;
}

int VerticalOffset(int justify, int fontHeight, TextVariant variant) {
    const bool designer = variant == TextVariant::Designer;
    const int topBit = designer ? 0x40 : 0x08;
    const int middleBit = designer ? 0x20 : 0x04;
    const double k = (justify & topBit)      ? kTopOffset
                     : (justify & middleBit) ? kMiddleOffset
                                             : kBaselineOffset;
    return static_cast<int>(std::trunc(fontHeight * k));
}

int CharacterWidth(char32_t character, const std::array<std::int16_t, 256>& widths,
                   const TextMeasure* measure) {
    if (const std::optional<unsigned char> code = gdi::AnsiCodeOf(character))
        return widths[*code];
    return measure ? measure->wideCharWidth(character) : 0;
}

int DecimalOffset(std::string_view text, const std::array<std::int16_t, 256>& widths,
                  const TextMeasure* measure) {
    const std::size_t point = text.find('.');
    if (text.empty() || point == 0)
        return 0;
    int offset = 0;
    const std::string_view before = text.substr(0, point);
    for (std::size_t i = 0; i < before.size();)
        offset += CharacterWidth(Next(before, i), widths, measure);
    if (point != std::string_view::npos)
        offset += widths['.'] / 2;
    return offset;
}

LineInfo MeasureLine(std::string_view text, int fieldDots, int justification, const TextFont& font,
                     const TextMeasure& measure, TextVariant variant) {
    const auto& widths = *font.charWidths;
    LineInfo info;
    info.length = BreakLine(text, fieldDots, widths, measure, variant);
    const std::string_view line = text.substr(0, static_cast<std::size_t>(info.length));

    int inkWidth = 0; // the non-space characters
    char32_t first = 0;
    char32_t last = 0;
    for (std::size_t i = 0; i < line.size();) {
        const bool atStart = i == 0;
        const char32_t c = Next(line, i);
        if (atStart)
            first = c;
        last = c;
        if (c == ' ')
            ++info.gaps;
        else
            inkWidth += CharacterWidth(c, widths, &measure);
    }
    const auto bearings = [&](char32_t c) {
        const std::optional<unsigned char> code = gdi::AnsiCodeOf(c);
        return code ? measure.abcWidth(*code) : measure.wideAbcWidth(c);
    };
    info.gapWidth = font.spaceWidth;
    const int plainWidth = inkWidth + font.spaceWidth * info.gaps;

    // Bearings are asked for only where they move the line, so the screen is
    // consulted once per line at most.
    const auto rightBearing = [&] { return line.empty() ? 0 : bearings(last).c; };
    switch (justification & 3) {
    case JustifyLeft:
        break;
    case JustifyCentre:
        info.start = (fieldDots - plainWidth) / 2;
        break;
    case JustifyRight:
        info.start = rightBearing() + fieldDots - plainWidth;
        break;
    case JustifyFull: {
        const int leftBearing = line.empty() ? 0 : bearings(first).a;
        if (info.gaps > 0) {
            const int spare = rightBearing() + leftBearing + fieldDots - inkWidth;
            info.gapWidth = spare / info.gaps + 1;
            info.narrowFrom = spare % info.gaps;
        }
        info.start = -leftBearing;
        break;
    }
    }
    return info;
}

TextLayout::TextLayout(const TextFont& font, const TextPage& page, const TextMeasure& measure, TextSink& sink)
    : m_font(font), m_page(page), m_measure(measure), m_sink(sink) {}

int TextLayout::Dots(double inches) const {
    return CDrawContext::ClampToInt16(m_page.dotsPerInch * inches);
}

std::optional<gdi::Point> TextLayout::DrawParagraph(const Paragraph& paragraph) {
    // Positions are single floats as the caller passed them; every sum is
    // stored back to single precision, products with the resolution are not.
    float x = paragraph.x;
    float y = paragraph.y;
    float width = paragraph.fieldWidth;
    float spacing = paragraph.lineSpacing;
    const float pageWidth = static_cast<float>(m_page.widthDots / m_page.dotsPerInch);
    const float pageHeight = static_cast<float>(m_page.heightDots / m_page.dotsPerInch);

    // Rotated text comes as if the paper were turned to read it; bring it
    // back to page terms.
    switch (RightAngle(m_font.rotation).value_or(0)) {
    case 90: {
        const float turnedX = x;
        x = y;
        y = pageHeight - turnedX;
        width = -width;
        break;
    }
    case 180:
        x = pageWidth - x;
        y = pageHeight - y;
        width = -width;
        spacing = -spacing;
        break;
    case 270: {
        const float turnedX = x;
        x = pageWidth - y;
        y = turnedX;
        spacing = -spacing;
        break;
    }
    default:
        break;
    }

    // The signs say which page axis the indent runs along and which one the
    // lines advance on.
    const bool forwards = width >= 0;
    const bool downwards = spacing >= 0;
    const bool advanceAlongY = forwards == downwards;
    const auto lineStart = [&](float indent) -> std::pair<float, float> {
        if (forwards && downwards)
            return {x + indent, y};
        if (forwards)
            return {x, y + indent};
        if (downwards)
            return {x, y - indent};
        return {x - indent, y};
    };

    std::optional<gdi::Point> cursor;
    std::string_view rest = paragraph.text;
    float indent = paragraph.indent;
    for (;;) {
        const auto [lineX, lineY] = lineStart(indent);
        const LineResult line =
            DrawLine(lineX, lineY, rest, std::fabs(width) - indent, paragraph.justify, paragraph.color);
        if (line.cursor)
            cursor = line.cursor;
        // A designer text may open with a line break: that first line is blank.
        const bool blankLine = isDesigner() && line.length == 0 && !rest.empty() && IsLineBreak(rest.front());
        if ((line.length <= 0 && !blankLine) || !m_page.multiLine)
            break;
        rest.remove_prefix(static_cast<std::size_t>(line.length));
        if (rest.empty())
            break;
        const int lineBreaks = SkipBetweenLines(rest);
        for (int advance = 0; advance < std::max(1, lineBreaks); ++advance) {
            if (advanceAlongY)
                y += spacing;
            else
                x += spacing;
        }
        indent = 0.0f;
    }
    return cursor;
}

int TextLayout::SkipBetweenLines(std::string_view& text) const {
    int lineBreaks = 0;
    while (!text.empty()) {
        if (text.front() == ' ') {
            text.remove_prefix(1);
        } else if (isDesigner() && IsLineBreak(text.front())) {
            // A carriage return and line feed pair is one break; so is either
            // alone, as imported text may end its lines with either.
            const bool pair = text.size() > 1 && text[0] == '\r' && text[1] == '\n';
            text.remove_prefix(pair ? 2 : 1);
            ++lineBreaks;
        } else {
            break;
        }
    }
    return lineBreaks;
}

TextLayout::LineResult TextLayout::DrawLine(double x, double y, std::string_view text, double fieldWidth,
                                            int justify, gdi::COLORREF color) {
    m_sink.setTextColor(color);
    const int verticalOffset = VerticalOffset(justify, m_font.fontHeight, m_page.variant);
    int decimalOffset = 0;
    if (justify == JustifyDecimal) {
        decimalOffset = DecimalOffset(text, *m_font.charWidths, &m_measure);
        justify = JustifyLeft;
    }

    const std::optional<int> angle = RightAngle(m_font.rotation);
    if (!angle)
        return DrawObliqueLine(x, y, text, fieldWidth, justify, verticalOffset);

    const int fieldDots = Dots(fieldWidth);
    LineInfo info = MeasureLine(text, fieldDots, justify & 3, m_font, m_measure, m_page.variant);
    bool full = justify == JustifyFull;
    if (full) {
        // Gaps stretched past the limit look worse than a ragged margin. A
        // space without width leaves no ratio to test: set it left too.
        const bool tooWide = m_font.spaceWidth <= 0 || info.gapWidth / m_font.spaceWidth > m_page.maxGapRatio;
        if (tooWide) {
            info = MeasureLine(text, fieldDots, JustifyLeft, m_font, m_measure, m_page.variant);
            full = false;
        }
    }

    const int px = Dots(x);
    const int py = Dots(y);
    const int s = info.start;
    const int v = verticalOffset;
    const int d = decimalOffset;
    gdi::Point start;
    gdi::Point direction;
    switch (*angle) {
    case 0:
        start = {px - d + s, py - v};
        direction = {1, 0};
        break;
    case 90:
        start = {px - v, py - s + d};
        direction = {0, -1};
        break;
    case 180:
        start = {px - s + d, py + v};
        direction = {-1, 0};
        break;
    default: // 270
        start = {px + v, py - d + s};
        direction = {0, 1};
        break;
    }

    // The engine places characters one by one where gaps differ from the
    // font's space or the line hangs on a decimal point; the designer always
    // draws a line in one call and lets the device spread a full line.
    const bool byCharacter =
        !isDesigner() && (justify == JustifyFull || justify == JustifyRight || decimalOffset > 0);
    const std::string_view line = text.substr(0, static_cast<std::size_t>(info.length));
    const gdi::Point end = PutLine(start, direction, line, info, byCharacter, full, fieldDots);

    LineResult result;
    result.length = info.length;
    result.cursor = gdi::Point{end.x - v * direction.y, end.y + v * direction.x};
    return result;
}

gdi::Point TextLayout::PutLine(gdi::Point start, gdi::Point direction, std::string_view line,
                               const LineInfo& info, bool byCharacter, bool full, int fieldDots) {
    gdi::Point position = start;
    const auto advance = [&](int dots) {
        position.x += dots * direction.x;
        position.y += dots * direction.y;
    };
    const auto& widths = *m_font.charWidths;

    if (byCharacter) {
        // Only a full line has narrower gaps; the others keep the font's space
        // so that a right-justified line ends on its margin.
        int gapWidth = info.gapWidth;
        int gap = 0;
        for (std::size_t i = 0; i < line.size();) {
            const std::size_t start = i;
            const char32_t character = Next(line, i);
            if (character == ' ') {
                if (full && gap == info.narrowFrom)
                    --gapWidth;
                advance(gapWidth);
                ++gap;
            } else {
                if (!m_sink.drawChar(position, line.substr(start, i - start)))
                    break;
                advance(CharacterWidth(character, widths, &m_measure));
            }
        }
        return position;
    }

    if (line.empty())
        return position;
    if (full && info.gaps > 0) {
        const int extent = m_measure.textExtent(line);
        const int breakExtra = fieldDots - extent;
        m_sink.drawJustifiedString(position, line, breakExtra, info.gaps);
        advance(extent + breakExtra);
        return position;
    }
    m_sink.drawString(position, line);
    int lineWidth = 0;
    for (std::size_t i = 0; i < line.size();)
        lineWidth += CharacterWidth(Next(line, i), widths, &m_measure);
    advance(lineWidth);
    return position;
}

TextLayout::LineResult TextLayout::DrawObliqueLine(double x, double y, std::string_view text,
                                                   double fieldWidth, int justify, int verticalOffset) {
    const double resolution = m_page.dotsPerInch;
    const double angle = Radians(m_font.rotation);
    const double extent = m_measure.textExtent(text) / resolution;

    // From the baseline to the top of the text, across the slanted line.
    x -= std::sin(angle) * verticalOffset / resolution;
    y -= std::cos(angle) * verticalOffset / resolution;

    // Right and centred lines slide along the baseline's own direction.
    double offset = 0.0;
    if (justify == JustifyRight)
        offset = fieldWidth - extent;
    else if (justify == JustifyCentre)
        offset = (fieldWidth - extent) * 0.5;
    x += std::cos(angle) * offset;
    y -= std::sin(angle) * offset;

    if (!text.empty())
        m_sink.drawString({Dots(x), Dots(y)}, text);
    LineResult result;
    result.length = static_cast<int>(text.size());
    return result;
}

} // namespace draw
