// Text output of the painting back end: the selected font's own integer
// widths place every character, so what is drawn lines up with what the
// layout measured.
#include "platform/gdi/Ansi.h"
#include "platform/gdi/CharacterSets.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PainterDeviceImpl.h"
#include "platform/gdi/PdfStream.h"
#include "platform/gdi/Saturate.h"

#include <QGlyphRun>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace gdi {

namespace {

int roundToInt(double v) {
    return SaturatingRound<int>(v);
}

// One character of the text as drawn: its code point, how many bytes of the
// text it takes (two for a double-byte character) and its width.
struct TextCharacter {
    char32_t code = 0;
    int bytes = 1;
    int width = 0;
};

// The characters of text recorded in the font's character set. ANSI text is
// one byte a character with the font's 256 widths; other character sets go
// through their code page and the widths of whatever face draws each one.
std::vector<TextCharacter> textCharacters(const LogFont& font, const FontMetrics& metrics,
                                          std::string_view text) {
    std::vector<TextCharacter> characters;
    characters.reserve(text.size());
    if (CodePageOf(font.charSet) == 1252) {
        for (char c : text) {
            const auto code = static_cast<unsigned char>(c);
            characters.push_back({AnsiToQChar(code).unicode(), 1, metrics.charWidth(code)});
        }
        return characters;
    }
    // Decoded character by character, so that each knows its bytes.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        QString decoded = DecodeText(text.substr(i, 1), font.charSet);
        if ((decoded.isEmpty() || decoded[0] == QChar::ReplacementCharacter) && i + 1 < text.size()) {
            const QString pair = DecodeText(text.substr(i, 2), font.charSet);
            if (pair.size() == 1 && pair[0] != QChar::ReplacementCharacter) {
                decoded = pair;
                length = 2;
            }
        }
        const char32_t code = decoded.isEmpty() ? U'\xFFFD' : decoded.toUcs4().value(0, U'\xFFFD');
        characters.push_back({code, static_cast<int>(length), metrics.unicodeWidth(code)});
        i += length;
    }
    return characters;
}

// The characters of UTF-8 text, each with the width of the face that draws it.
std::vector<TextCharacter> unicodeCharacters(const FontMetrics& metrics, std::string_view utf8) {
    std::vector<TextCharacter> characters;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t code = NextUtf8Character(utf8, i);
        characters.push_back({code, 1, metrics.unicodeWidth(code)});
    }
    return characters;
}

// Device advance of each character: the dx array when given (one entry a
// byte), else the widths plus the character extra and the justification's
// share of each space (the first (extra mod count) spaces one pixel more).
std::vector<int> characterAdvances(const GdiState& s, const std::vector<TextCharacter>& characters,
                                   std::span<const int> dx, double scaleX) {
    std::vector<int> advances(characters.size());
    const int charExtra = roundToInt(s.textCharExtra * scaleX);
    const int breakExtra = s.justifyBreakCount > 0 ? roundToInt(s.justifyBreakExtra * scaleX) : 0;
    const int perBreak = s.justifyBreakCount > 0 ? breakExtra / s.justifyBreakCount : 0;
    const int remainder = s.justifyBreakCount > 0 ? breakExtra % s.justifyBreakCount : 0;
    long long logicalSum = 0;
    int devicePosition = 0;
    int breakIndex = 0;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const TextCharacter& character = characters[i];
        if (byte < dx.size()) {
            for (int b = 0; b < character.bytes && byte < dx.size(); ++b)
                logicalSum += dx[byte++];
            const int next = roundToInt(static_cast<double>(logicalSum) * scaleX);
            advances[i] = next - devicePosition;
            devicePosition = next;
            continue;
        }
        byte += static_cast<std::size_t>(character.bytes);
        int advance = character.width + charExtra;
        if (character.code == ' ' && breakExtra != 0) {
            advance += perBreak;
            if (breakIndex < std::abs(remainder))
                advance += remainder > 0 ? 1 : -1;
            ++breakIndex;
        }
        advances[i] = advance;
        devicePosition += advance;
    }
    return advances;
}

// A signed 16-bit big-endian value of a font table, if the table holds it.
std::optional<int> tableWord(const QByteArray& table, int offset) {
    if (offset < 0 || table.size() < offset + 2)
        return std::nullopt;
    const auto hi = static_cast<unsigned char>(table[offset]);
    const auto lo = static_cast<unsigned char>(table[offset + 1]);
    return static_cast<std::int16_t>((hi << 8) | lo);
}

// Where the font puts a decoration, in pixels: the centre below the baseline
// (negative above it) and the thickness.
struct DecorationLine {
    double centre = 0;
    double thickness = 1;
};

// Underline and strike-out as the font's own tables give them ('post' and
// 'OS/2', which is what GDI reads), falling back to what Qt derives.
std::pair<DecorationLine, DecorationLine> decorationLines(const QRawFont& raw) {
    const double scale = raw.unitsPerEm() > 0 ? raw.pixelSize() / raw.unitsPerEm() : 0.0;
    DecorationLine underline{raw.underlinePosition(), raw.lineThickness()};
    DecorationLine strikeOut{-raw.xHeight() / 2.0, underline.thickness};
    const QByteArray post = raw.fontTable("post");
    if (auto position = tableWord(post, 8), size = tableWord(post, 10); position && size && *size > 0) {
        underline.centre = -*position * scale;
        underline.thickness = *size * scale;
    }
    const QByteArray os2 = raw.fontTable("OS/2");
    if (auto size = tableWord(os2, 26), position = tableWord(os2, 28); size && position && *size > 0) {
        strikeOut.centre = -*position * scale;
        strikeOut.thickness = *size * scale;
    }
    return {underline, strikeOut};
}

// Underline and strike-out are painted as bars along the advances rather than
// left to the glyph run: Qt's run decorations land away from the text under a
// translated painter and vanish for single characters, while bars follow any
// rotation and look the same on every back end.
void paintDecorations(QPainter& painter, const LogFont& font, const QRawFont& raw, int startX, int baseline,
                      int total, const QColor& color) {
    if (total <= 0 || !raw.isValid() || (!font.underline && !font.strikeOut))
        return;
    const auto [underline, strikeOut] = decorationLines(raw);
    auto bar = [&](const DecorationLine& line) {
        const int thickness = std::max(1, roundToInt(line.thickness));
        const int top = baseline + roundToInt(line.centre - thickness / 2.0);
        painter.fillRect(QRect(startX, top, total, thickness), color);
    };
    if (font.underline)
        bar(underline);
    if (font.strikeOut)
        bar(strikeOut);
}

} // namespace

bool PainterDevice::TextOut(int x, int y, std::string_view text) {
    return ExtTextOut(x, y, 0, nullptr, text, {});
}

bool PainterDevice::TextOutCharacters(int x, int y, std::string_view utf8, std::string_view bytes) {
    return DrawText(x, y, 0, nullptr, bytes, {}, &utf8);
}

bool PainterDevice::ExtTextOut(int x, int y, int options, const Rect* rect, std::string_view text,
                               std::span<const int> dx) {
    return DrawText(x, y, options, rect, text, dx, nullptr);
}

bool PainterDevice::DrawText(int x, int y, int options, const Rect* rect, std::string_view text,
                             std::span<const int> dx, const std::string_view* utf8) {
    QPainter& painter = m_impl->painter;
    if (!painter.isActive())
        return false;
    const GdiState& s = state();
    const LogFont font = s.font && s.font->font() ? *s.font->font() : *GetStockObject(SYSTEM_FONT)->font();
    const FontMetrics& metrics = m_impl->metricsFor(font, DeviceFontHeight(font));
    const TextMetrics tm = metrics.textMetrics();
    const std::vector<TextCharacter> characters =
        utf8 ? unicodeCharacters(metrics, *utf8) : textCharacters(font, metrics, text);
    const std::vector<int> advances = characterAdvances(s, characters, dx, scaleX());
    int total = 0;
    for (int a : advances)
        total += a;

    const bool updateCp = (s.textAlign & TA_UPDATECP) != 0;
    const Point reference = LPtoDP(updateCp ? s.currentPosition : Point{x, y});
    const int horizontal = s.textAlign & TA_CENTER;
    const int startX = horizontal == TA_CENTER ? -total / 2 : horizontal == TA_RIGHT ? -total : 0;
    const int baseline = (s.textAlign & TA_BASELINE) == TA_BASELINE ? 0
                         : (s.textAlign & TA_BOTTOM)                ? -tm.descent
                                                                    : tm.ascent;

    m_impl->applyClip(s);
    painter.save();
    if (rect) {
        const Point a = LPtoDP({rect->left, rect->top});
        const Point b = LPtoDP({rect->right, rect->bottom});
        const QRect area(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                         QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
        if (options & ETO_OPAQUE)
            painter.fillRect(area, toQColor(s.bkColor));
        if (options & ETO_CLIPPED)
            painter.setClipRect(area, Qt::IntersectClip);
    }
    painter.translate(reference.x, reference.y);
    const double angle = font.escapement / 10.0;
    if (font.escapement % 3600 != 0)
        painter.rotate(-angle); // counter-clockwise on a y-down device
    if (s.bkMode == OPAQUE && total > 0)
        painter.fillRect(QRect(startX, baseline - tm.ascent, total, tm.height), toQColor(s.bkColor));

    const QRawFont& raw = m_impl->rawFont;
    bool drawn = raw.isValid();
    if (drawn && !characters.empty()) {
        // Consecutive characters of the same face make one glyph run; a
        // character the face lacks comes from a fallback face.
        const QFont& painting = m_impl->paintingFont;
        const bool ansi = !utf8 && CodePageOf(font.charSet) == 1252;
        QString all;
        for (const TextCharacter& character : characters)
            all.append(QChar(static_cast<char16_t>(character.code > 0xFFFF ? 0xFFFD : character.code)));
        const QList<quint32> ownGlyphs = raw.glyphIndexesForString(all);
        std::vector<std::pair<QRawFont, QList<quint32>>> faces;
        std::vector<QList<QPointF>> facePositions;
        std::vector<std::vector<char32_t>> faceCharacters;
        int penX = startX;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const char32_t code = characters[i].code;
            QRawFont face = raw;
            quint32 glyph = ownGlyphs.value(static_cast<qsizetype>(i), 0);
            if (!ansi && code >= 0x80 && !raw.supportsCharacter(static_cast<uint>(code))) {
                face = RawFontFor(painting, code);
                glyph = face.glyphIndexesForString(QString::fromUcs4(&code, 1)).value(0, 0);
            }
            if (faces.empty() || faces.back().first != face) {
                faces.emplace_back(face, QList<quint32>{});
                facePositions.emplace_back();
                faceCharacters.emplace_back();
            }
            faceCharacters.back().push_back(code);
            faces.back().second.append(glyph);
            facePositions.back().append(QPointF(penX, baseline));
            penX += advances[i];
        }
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setPen(toQColor(s.textColor));
        for (std::size_t f = 0; f < faces.size(); ++f) {
            QGlyphRun run;
            run.setRawFont(faces[f].first);
            run.setGlyphIndexes(faces[f].second);
            run.setPositions(facePositions[f]);
            if (PdfStreamEngine* pdf = PdfStreamEngine::Of(painter))
                pdf->SetNextGlyphRun(run, std::move(faceCharacters[f]));
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
        paintDecorations(painter, font, raw, startX, baseline, total, toQColor(s.textColor));
    }
    painter.restore();

    if (updateCp && horizontal != TA_CENTER) {
        // The current position moves to the far end of the text, along the
        // baseline's direction.
        const double advance = horizontal == TA_RIGHT ? -total : total;
        const double radians = qDegreesToRadians(angle);
        const Point end{reference.x + roundToInt(advance * std::cos(radians)),
                        reference.y - roundToInt(advance * std::sin(radians))};
        mutableState().currentPosition = DPtoLP(end);
    }
    return drawn;
}

} // namespace gdi
