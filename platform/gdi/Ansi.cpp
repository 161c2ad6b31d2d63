/*
 * Converts between code page 1252 bytes and UTF-16 in both directions. A 32-entry table covers
 * bytes 0x80 to 0x9F, the only ones whose character can differ from the byte value. Decoding
 * indexes the table directly, while encoding searches a reverse map built from it on first use.
 */
#include "platform/gdi/Ansi.h"

#include <array>
#include <unordered_map>

namespace gdi {

namespace {

// 0x80..0x9F of code page 1252; the five codes Windows leaves undefined keep
// their own value so that a round trip never loses a byte.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The 32 characters are all different, so emplace drops none and each of these bytes has a way
// back.
const std::unordered_map<char16_t, char>& unicodeToHighRange() {
    static const std::unordered_map<char16_t, char> map = [] {
        std::unordered_map<char16_t, char> m;
        for (std::size_t i = 0; i < kHighControlRange.size(); ++i)
            m.emplace(kHighControlRange[i], static_cast<char>(0x80 + i));
        return m;
    }();
    return map;
}

} // namespace

QChar AnsiToQChar(unsigned char code) {
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kHighControlRange[code - 0x80]);
    return QChar(static_cast<char16_t>(code));
}

std::optional<unsigned char> AnsiCodeOf(char32_t character) {
    // U+0080 to U+009F are left out on purpose: U+0081 is found in the map as its own byte, but
    // U+0080 has none, as byte 0x80 is the euro sign.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    // The cast below would otherwise cut U+120AC down to 0x20AC and return the euro's byte.
    if (character > 0xFFFF)
        return std::nullopt;
    const auto& high = unicodeToHighRange();
    if (auto it = high.find(static_cast<char16_t>(character)); it != high.end())
        return static_cast<unsigned char>(it->second);
    return std::nullopt;
}

QString AnsiToQString(std::string_view text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text)
        result.append(AnsiToQChar(static_cast<unsigned char>(c)));
    return result;
}

std::string QStringToAnsi(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    const auto& high = unicodeToHighRange();
    // This goes by UTF-16 unit, so a character above U+FFFF, a surrogate pair, becomes two '?'.
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        if (auto it = high.find(u); it != high.end())
            result.push_back(it->second);
        else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            result.push_back(static_cast<char>(u));
        else
            result.push_back('?');
    }
    return result;
}

} // namespace gdi
