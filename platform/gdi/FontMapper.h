// Fonts: LOGFONT to Qt fonts, measurement, and the installed families.
//
// Faces are resolved through fontconfig, so the metric-compatible families
// (Liberation Sans for Arial, Liberation Serif for Times New Roman,
// Liberation Mono for Courier New) stand in and forms keep their widths.
#pragma once

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"

#include <QFont>
#include <QRawFont>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

// The largest font height in device pixels: taller requests are drawn at
// this height (a huge size from a file or a property stays finite). Above
// it the font engine's metrics overflow and text extents come out negative.
inline constexpr int kMaxFontPixels = 16384;

// devicePixelHeight is the LOGFONT height already transformed to device
// pixels, with its sign: negative = character (em) height, positive = cell
// height, 0 = a default size; bounded to +-kMaxFontPixels.
QFont ToQFont(const LogFont& font, int devicePixelHeight);

// A character as a font draws it: the raw font holding its glyph (the font's
// own face, else the first fallback face that has the character), the glyph,
// and its advance in whole device pixels. A character no installed face has
// is drawn as the font's own missing glyph.
struct DrawnCharacter {
    QRawFont font;
    quint32 glyph = 0;
    int advance = 0;
    AbcWidth abc; // bearings of the glyph, as for the 256 codes
};

// The face that stands in for a font lacking a character: DejaVu Sans for the
// alphabets, WenQuanYi Zen Hei for Chinese, Japanese and Korean (its glyphs
// map back to one character each, so PDF text stays searchable), then the
// Noto CJK faces. Empty when no installed fallback face has it.
QString FallbackFamilyFor(char32_t character);
// The raw font of font with its family replaced by the fallback for the
// character; the font's own raw font when it has the character.
QRawFont RawFontFor(const QFont& font, char32_t character);

// Metrics of a font at a device pixel height (signed as for ToQFont), in whole device pixels as GDI
// reports them for a TrueType font.
class FontMetrics {
public:
    FontMetrics(const LogFont& font, int devicePixelHeight);
    int charWidth(unsigned char code) const;
    AbcWidth abcWidth(unsigned char code) const;
    bool hasAbcWidths() const;
    int textWidth(std::string_view text) const;
    // Any character, through the fallback faces when the font lacks it.
    DrawnCharacter drawnCharacter(char32_t character) const;
    int unicodeWidth(char32_t character) const { return drawnCharacter(character).advance; }
    TextMetrics textMetrics() const;
    const QFont& font() const { return m_font; }

    struct UnicodeCache; // the characters measured so far

private:
    std::shared_ptr<UnicodeCache> m_unicode; // shared by every copy of the same measured font
    QFont m_font;
    std::vector<int> m_widths;   // 256
    std::vector<AbcWidth> m_abc; // 256
    TextMetrics m_metrics;
};

// Installed TrueType families, including the aliases fontconfig resolves to a
// metric-compatible face ("Arial", "Times New Roman", "Courier New").
std::vector<std::string> InstalledFontFamilies();
bool FontFaceExists(std::string_view faceName);

} // namespace gdi
