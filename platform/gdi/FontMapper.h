// Fonts: LOGFONT to Qt fonts, measurement, and the installed families.
//
// Faces are resolved through fontconfig, so the metric-compatible families
// (Liberation Sans for Arial, Liberation Serif for Times New Roman,
// Liberation Mono for Courier New) stand in and forms keep their widths.
#pragma once

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"

#include <QFont>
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

// Metrics of a font at a device pixel height (signed as for ToQFont), in whole device pixels as GDI
// reports them for a TrueType font.
class FontMetrics {
public:
    FontMetrics(const LogFont& font, int devicePixelHeight);
    int charWidth(unsigned char code) const;
    AbcWidth abcWidth(unsigned char code) const;
    bool hasAbcWidths() const;
    int textWidth(std::string_view text) const;
    TextMetrics textMetrics() const;
    const QFont& font() const { return m_font; }

private:
    QFont m_font;
    std::vector<int> m_widths; // 256
    std::vector<AbcWidth> m_abc; // 256
    TextMetrics m_metrics;
};

// Installed TrueType families, including the aliases fontconfig resolves to a
// metric-compatible face ("Arial", "Times New Roman", "Courier New").
std::vector<std::string> InstalledFontFamilies();
bool FontFaceExists(std::string_view faceName);

} // namespace gdi
