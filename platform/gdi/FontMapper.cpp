/*
 * Turns a LogFont and a device height into a QFont, measures that font, and answers width queries
 * from the stored results. Constructing a FontMetrics goes through cachedMeasure, which on a miss
 * calls measure and, through it, ToQFont. The 256 single-byte codes are measured up front, while
 * drawnCharacter measures characters on demand and keeps them in a cache shared by objects made
 * from the same measurement. Characters the font lacks go through RawFontFor to a fallback face.
 * Separately, a list of installed families, built once, answers the family queries.
 */
#include "platform/gdi/FontMapper.h"

#include "platform/gdi/Ansi.h"
#include "platform/gdi/Saturate.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace gdi {

namespace {

// Cell height of a LOGFONT with height 0 (the device's default size).
constexpr int kDefaultCellHeight = 16;

// The family sits in the high four bits and the pitch bits below are masked off, so 0x22 gives
// 0x20 and SansSerif.
QFont::StyleHint styleHintFor(std::uint8_t pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case 0x10:
        return QFont::Serif; // FF_ROMAN
    case 0x20:
        return QFont::SansSerif; // FF_SWISS
    case 0x30:
        return QFont::TypeWriter; // FF_MODERN
    case 0x40:
        return QFont::Cursive; // FF_SCRIPT
    case 0x50:
        return QFont::Decorative; // FF_DECORATIVE
    default:
        return QFont::AnyStyle;
    }
}

// The em size that gives a font the requested cell (ascent + descent) height.
int emForCellHeight(QFont font, int cellHeight) {
    // Measures the cell at a large probe size, where rounding matters little, and scales linearly.
    // If 1000 pixels give a cell of 1150, a requested cell of 23 needs an em of 23 * 1000 / 1150 =
    // 20.
    constexpr int kProbe = 1000;
    font.setPixelSize(kProbe);
    const qreal cell = QFontMetricsF(font).height();
    if (cell <= 0)
        return cellHeight;
    return std::max(1, SaturatingRound<int>(static_cast<double>(cellHeight) * kProbe / cell));
}

// Holds the LogFont fields that ToQFont and measure read. A field that starts to affect either
// must be added here and to tie(), or different fonts would share one entry. The logical height
// counts besides the device height because their ratio sets the stretch.
struct MetricsKey {
    std::string face;
    int logicalHeight, logicalWidth, deviceHeight, weight;
    std::uint8_t italic, underline, strikeOut, pitchAndFamily;
    auto tie() const {
        return std::tie(face, logicalHeight, logicalWidth, deviceHeight, weight, italic, underline, strikeOut,
                        pitchAndFamily);
    }
    bool operator<(const MetricsKey& other) const { return tie() < other.tie(); }
};

} // namespace

// The mutex guards the map, since FontMetrics objects on different threads may share one cache.
struct FontMetrics::UnicodeCache {
    std::mutex mutex;
    std::unordered_map<char32_t, DrawnCharacter> characters;
};

namespace {

// An empty abc means that glyph outlines could not be measured; widths has 256 entries either way.
struct MeasuredFont {
    std::shared_ptr<FontMetrics::UnicodeCache> unicode = std::make_shared<FontMetrics::UnicodeCache>();
    QFont font;
    std::vector<int> widths;
    std::vector<AbcWidth> abc;
    TextMetrics metrics;
};

// Keeps a + b + c equal to the advance. A box from 0.6 to 7.4 with width 9 gives a = 1, b = 6, c =
// 2; c turns negative when the glyph overhangs its advance.
AbcWidth abcOf(const QRawFont& raw, quint32 glyph, int width) {
    const QRectF box = raw.boundingRect(glyph);
    AbcWidth abc;
    if (box.width() > 0) {
        const int left = static_cast<int>(std::lround(box.left()));
        const int right = static_cast<int>(std::lround(box.right()));
        abc.a = left;
        // A glyph with ink keeps at least one pixel even when both edges round to the same value.
        abc.b = static_cast<unsigned>(std::max(1, right - left));
    } else {
        abc.a = 0;
        abc.b = 0; // blank glyph such as the space: all advance
    }
    abc.c = width - abc.a - static_cast<int>(abc.b);
    return abc;
}

std::shared_ptr<const MeasuredFont> measure(const LogFont& logFont, int devicePixelHeight) {
    auto m = std::make_shared<MeasuredFont>();
    m->font = ToQFont(logFont, devicePixelHeight);
    m->widths.assign(256, 0);
    const QRawFont raw = QRawFont::fromFont(m->font);
    if (raw.isValid()) {
        QString all;
        for (int c = 0; c < 256; ++c)
            all.append(AnsiToQChar(static_cast<unsigned char>(c)));
        const QList<quint32> glyphs = raw.glyphIndexesForString(all);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        // Glyphs and advances are matched to codes by position, so any other count would assign
        // widths to the wrong codes; the fallback below then takes over.
        if (glyphs.size() == 256 && advances.size() == 256) {
            m->abc.resize(256);
            for (int c = 0; c < 256; ++c) {
                const int width = static_cast<int>(std::lround(advances[c].x()));
                m->widths[c] = width;
                m->abc[c] = abcOf(raw, glyphs[c], width);
            }
        }
    }
    if (m->abc.empty()) {
        const QFontMetricsF fm(m->font);
        for (int c = 0; c < 256; ++c)
            m->widths[c] = static_cast<int>(
                std::lround(fm.horizontalAdvance(AnsiToQChar(static_cast<unsigned char>(c)))));
    }

    const QFontMetricsF fm(m->font);
    TextMetrics& t = m->metrics;
    t.ascent = static_cast<int>(std::lround(fm.ascent()));
    t.descent = static_cast<int>(std::lround(fm.descent()));
    // Summed from the rounded parts so that height equals ascent plus descent exactly: 14.5 and
    // 3.5 give 15 + 4 = 19, not 18.
    t.height = t.ascent + t.descent;
    t.internalLeading = std::max(0, t.height - m->font.pixelSize());
    t.externalLeading = std::max(0, static_cast<int>(std::lround(fm.leading())));
    t.aveCharWidth = static_cast<int>(std::lround(fm.averageCharWidth()));
    t.maxCharWidth = static_cast<int>(std::lround(fm.maxWidth()));
    t.weight = logFont.weight == FW_DONTCARE ? FW_NORMAL : logFont.weight;
    return m;
}

// Layout measures the same few fonts over and over; measuring a font means
// 256 glyph look-ups, so results are kept per font and device height.
std::shared_ptr<const MeasuredFont> cachedMeasure(const LogFont& font, int devicePixelHeight) {
    constexpr std::size_t kMaxEntries = 512;
    static std::mutex mutex;
    static std::map<MetricsKey, std::shared_ptr<const MeasuredFont>> cache;
    MetricsKey key{font.faceName, font.height,    font.width,     devicePixelHeight,  font.weight,
                   font.italic,   font.underline, font.strikeOut, font.pitchAndFamily};
    // Held during the measurement too, so two threads asking for the same new font do not both
    // measure it.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    // A full cache is emptied as a whole. FontMetrics objects already built are unaffected, as
    // they hold their own copies and a shared pointer to the character cache.
    if (cache.size() >= kMaxEntries)
        cache.clear();
    auto measured = measure(font, devicePixelHeight);
    cache.emplace(std::move(key), measured);
    return measured;
}

// Compares as Unicode, so accented letters of the code page also match regardless of case.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return AnsiToQString(a).compare(AnsiToQString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

QFont ToQFont(const LogFont& font, int devicePixelHeight) {
    // Clamping first also makes the negation below safe from overflow for the smallest int.
    devicePixelHeight = std::clamp(devicePixelHeight, -kMaxFontPixels, kMaxFontPixels);
    QFont q(font.faceName.empty() ? QStringLiteral("Arial") : AnsiToQString(font.faceName));
    q.setStyleHint(styleHintFor(font.pitchAndFamily), QFont::PreferOutline);
    q.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning a character's advance does not depend on its neighbours, which lets
    // textWidth simply add up single widths.
    q.setKerning(false);
    q.setWeight(static_cast<QFont::Weight>(font.weight == FW_DONTCARE ? FW_NORMAL
                                                                      : std::clamp(font.weight, 1, 1000)));
    q.setItalic(font.italic != 0);
    q.setUnderline(font.underline != 0);
    q.setStrikeOut(font.strikeOut != 0);

    // A negative height is the em size itself; a positive one is a cell height and has to be
    // converted. The face, weight and style must be set by now, because the conversion measures q.
    if (devicePixelHeight < 0)
        q.setPixelSize(std::max(1, -devicePixelHeight));
    else
        q.setPixelSize(emForCellHeight(q, devicePixelHeight > 0 ? devicePixelHeight : kDefaultCellHeight));

    if (font.width > 0) {
        // The requested average width scales with the mapping like the height.
        const double scale =
            font.height != 0 ? std::abs(static_cast<double>(devicePixelHeight) / font.height) : 1.0;
        // Measured after the pixel size is set, since the natural width depends on it. With width
        // 10, logical height 20, device height 40 and a natural width of 16, the stretch is 100 *
        // 10 * 2 / 16 = 125 percent.
        const qreal natural = QFontMetricsF(q).averageCharWidth();
        if (natural > 0)
            q.setStretch(std::clamp(SaturatingRound<int>(100.0 * font.width * scale / natural), 1, 4000));
    }
    return q;
}

FontMetrics::FontMetrics(const LogFont& font, int devicePixelHeight) {
    const auto measured = cachedMeasure(font, devicePixelHeight);
    m_font = measured->font;
    m_unicode = measured->unicode;
    m_widths = measured->widths;
    m_abc = measured->abc;
    m_metrics = measured->metrics;
}

int FontMetrics::charWidth(unsigned char code) const {
    return m_widths[code];
}

// Without outline data the whole advance counts as black box, so the three parts still add up to
// the character's width.
AbcWidth FontMetrics::abcWidth(unsigned char code) const {
    if (m_abc.empty())
        return {0, static_cast<unsigned>(std::max(0, m_widths[code])), 0};
    return m_abc[code];
}

bool FontMetrics::hasAbcWidths() const {
    return !m_abc.empty();
}

int FontMetrics::textWidth(std::string_view text) const {
    int width = 0;
    for (char c : text)
        width += m_widths[static_cast<unsigned char>(c)];
    // The cast above matters where char is signed: code 0xE9 would otherwise index at -23 instead
    // of 233.
    return width;
}

namespace {

// Yields two UTF-16 units for a character above U+FFFF, which a single QChar could not hold.
QString characterString(char32_t character) {
    return QString::fromUcs4(&character, 1);
}

} // namespace

// The first family in the list that has the character wins, so the order of the names is the order
// of preference. The mutex guards both the opened probe fonts and the remembered choices.
QString FallbackFamilyFor(char32_t character) {
    static const char* const families[] = {
        "DejaVu Sans",      "WenQuanYi Zen Hei", "Noto Sans CJK SC", "Noto Sans CJK JP",
        "Noto Sans CJK KR", "Noto Sans",         "FreeSans",
    };
    static std::mutex mutex;
    static std::vector<QRawFont> probes;
    static std::unordered_map<char32_t, QString> chosen;
    std::lock_guard lock(mutex);
    if (probes.empty()) {
        for (const char* family : families) {
            QFont font(QString::fromLatin1(family));
            font.setPixelSize(16);
            QRawFont raw = QRawFont::fromFont(font);
            // fontconfig answers every name; keep only faces that are what they say.
            if (raw.isValid() &&
                raw.familyName().compare(QString::fromLatin1(family), Qt::CaseInsensitive) == 0)
                probes.push_back(std::move(raw));
        }
    }
    if (auto it = chosen.find(character); it != chosen.end())
        return it->second;
    QString family;
    for (const QRawFont& probe : probes)
        if (probe.supportsCharacter(static_cast<uint>(character))) {
            family = probe.familyName();
            break;
        }
    // An empty answer is stored as well, so a character that no probe covers is not searched for
    // again.
    chosen.emplace(character, family);
    return family;
}

QRawFont RawFontFor(const QFont& font, char32_t character) {
    QRawFont own = QRawFont::fromFont(font);
    if (own.isValid() && own.supportsCharacter(static_cast<uint>(character)))
        return own;
    const QString family = FallbackFamilyFor(character);
    if (family.isEmpty())
        return own;
    QFont fallback = font;
    fallback.setFamily(family);
    // Drops the stretch, which was computed from the average width of the original face and does
    // not fit another one.
    fallback.setStretch(QFont::AnyStretch);
    return QRawFont::fromFont(fallback);
}

DrawnCharacter FontMetrics::drawnCharacter(char32_t character) const {
    // Held while FallbackFamilyFor takes its own lock. That function never takes this one, so the
    // order stays one-way; keep it so to avoid a deadlock.
    std::lock_guard lock(m_unicode->mutex);
    if (auto it = m_unicode->characters.find(character); it != m_unicode->characters.end())
        return it->second;
    DrawnCharacter drawn;
    drawn.font = RawFontFor(m_font, character);
    if (drawn.font.isValid()) {
        const QList<quint32> glyphs = drawn.font.glyphIndexesForString(characterString(character));
        if (!glyphs.isEmpty()) {
            drawn.glyph = glyphs.front();
            const QList<QPointF> advances =
                drawn.font.advancesForGlyphIndexes(QList<quint32>{drawn.glyph}, QRawFont::UseDesignMetrics);
            if (!advances.isEmpty())
                drawn.advance = static_cast<int>(std::lround(advances.front().x()));
            drawn.abc = abcOf(drawn.font, drawn.glyph, drawn.advance);
        }
    } else {
        // With no valid raw font only the advance is filled in; the glyph index and bearings stay
        // zero.
        drawn.advance = static_cast<int>(
            std::lround(QFontMetricsF(m_font).horizontalAdvance(characterString(character))));
    }
    m_unicode->characters.emplace(character, drawn);
    return drawn;
}

TextMetrics FontMetrics::textMetrics() const {
    return m_metrics;
}

namespace {

// Built on the first call and kept for the life of the process, so fonts installed later do not
// appear.
const std::vector<std::string>& installedFamilies() {
    static const std::vector<std::string> families = [] {
        std::vector<std::string> names;
        QStringList installed;
        for (const QString& family : QFontDatabase::families()) {
            if (QFontDatabase::isPrivateFamily(family) || !QFontDatabase::isSmoothlyScalable(family))
                continue;
            // Qt names a family that several foundries make "Family [foundry]";
            // a form names the family alone, once.
            QString name = family;
            if (const qsizetype bracket = name.indexOf(QLatin1String(" ["));
                bracket > 0 && name.endsWith(QLatin1Char(']')))
                name.truncate(bracket);
            // Recorded before the code page test, so the alias step below sees every scalable
            // family, including those left out of names.
            installed << name;
            // A name the font list's code page cannot hold could never be stored.
            const std::string ansi = QStringToAnsi(name);
            if (AnsiToQString(ansi) == name)
                names.push_back(ansi);
        }
        // fontconfig resolves these names to the metric-compatible faces, so
        // forms that name them keep their widths.
        static const std::pair<const char*, const char*> aliases[] = {
            {"Arial", "Liberation Sans"},
            {"Helvetica", "Liberation Sans"},
            {"Times New Roman", "Liberation Serif"},
            {"Times", "Liberation Serif"},
            {"Courier New", "Liberation Mono"},
            {"Courier", "Liberation Mono"},
        };
        for (const auto& [alias, face] : aliases)
            if (installed.contains(QString::fromLatin1(face), Qt::CaseInsensitive))
                names.emplace_back(alias);
        // Sorting must use the same case-blind comparison as the removal below, because
        // std::unique drops only adjacent duplicates, such as an installed "Arial" and its alias.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return AnsiToQString(a).compare(AnsiToQString(b), Qt::CaseInsensitive) < 0;
        });
        names.erase(
            std::unique(names.begin(), names.end(),
                        [](const std::string& a, const std::string& b) { return equalsIgnoreCase(a, b); }),
            names.end());
        return names;
    }();
    return families;
}

} // namespace

std::vector<std::string> InstalledFontFamilies() {
    return installedFamilies();
}

// Aliases count as existing faces, as they are in the same list.
bool FontFaceExists(std::string_view faceName) {
    const auto& families = installedFamilies();
    return std::any_of(families.begin(), families.end(),
                       [&](const std::string& family) { return equalsIgnoreCase(family, faceName); });
}

} // namespace gdi
