/*
 * Moves text between UTF-8 and the Windows code pages. The UTF-8 half reads one character at a
 * time through NextUtf8Character, on which the repair, the validity check and the encoders are
 * built. The other half rests on kCharacterSets: tableOf inverts a code page's decoder once into a
 * character-to-bytes map, which EncodeCharacter and holds consult. EncodeRuns first tries plain
 * 1252 and otherwise walks the characters, changing code page when the current one fails.
 * DecodeText goes the other way with Qt's decoders, cached per thread.
 */
#include "platform/gdi/CharacterSets.h"

#include "platform/gdi/Ansi.h"

#include <QLocale>
#include <QStringDecoder>
#include <array>
#include <map>
#include <mutex>
#include <unordered_map>

namespace gdi {

// --- UTF-8 ------------------------------------------------------------------

char32_t NextUtf8Character(std::string_view text, std::size_t& offset) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // offset must be below text.size() on entry, since the lead byte is read before any length
    // test; the loops here check it in their condition.
    const unsigned char lead = byte(offset);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the length and its low bits start the value; minimum is the
    // smallest value that needs that length. E2 82 AC has length 3 and starts with 2, then grows
    // to 0x82 and 0x20AC, the euro sign.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    }
    // Length 0 means a stray continuation byte or a lead that UTF-8 does not have. A sequence cut
    // off by the end of the text is treated alike, before any byte past the end is read.
    if (length == 0 || offset + static_cast<std::size_t>(length) > text.size()) {
        ++offset;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(offset + static_cast<std::size_t>(i));
        // Only the lead is skipped, so the bytes after it get their own chance to start a
        // character: E2 82 41 reads as U+FFFD, U+FFFD, 'A'.
        if ((next & 0xC0) != 0x80) {
            ++offset;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        // C0 80 ends up here: its value 0 is below the minimum 0x80, and each of its two bytes
        // then reads as U+FFFD.
        ++offset;
        return 0xFFFD;
    }
    offset += static_cast<std::size_t>(length);
    return value;
}

// The character is taken as it is, so it must be at most 0x10FFFF. U+00E9 takes the second branch:
// 0xE9 >> 6 is 3, giving C3, and the low six bits 0x29 give A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

int RepairUtf8(std::string_view text, std::string& repaired) {
    // The output is emptied before the input is read, so text must not be a view of repaired. The
    // reservation is only a start: each replaced byte grows to three.
    repaired.clear();
    repaired.reserve(text.size());
    int replaced = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = NextUtf8Character(text, i);
        // A genuine U+FFFD in the text is three bytes long; a replaced byte one.
        if (c == 0xFFFD && i - start == 1) {
            ++replaced;
            AppendUtf8(repaired, c);
        } else {
            repaired.append(text.substr(start, i - start));
        }
    }
    return replaced;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        // The length tells a bad byte from a genuine U+FFFD, which is valid and three bytes long.
        if (NextUtf8Character(text, i) == 0xFFFD && i - start == 1)
            return false;
    }
    return true;
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    // A guess for mostly ASCII text; other characters take two or three bytes, and the string
    // grows if needed.
    out.reserve(ansi.size() + ansi.size() / 4);
    for (char c : ansi)
        AppendUtf8(out, AnsiToQChar(static_cast<unsigned char>(c)).unicode());
    return out;
}

// --- Character sets -----------------------------------------------------------

namespace {

// A row's position in kCharacterSets is also its index into the tables of tableOf, so the rows are
// passed by reference or pointer and not copied.
struct CharacterSetInfo {
    std::uint8_t charSet;
    int codePage;
    const char* codecName; // as Qt's converters (ICU) know it
    bool doubleByte;
};

// ANSI first: 1252 text stays what it always was.
constexpr std::array<CharacterSetInfo, 14> kCharacterSets = {{
    {ANSI_CHARSET, 1252, "windows-1252", false},
    {EASTEUROPE_CHARSET, 1250, "windows-1250", false},
    {RUSSIAN_CHARSET, 1251, "windows-1251", false},
    {GREEK_CHARSET, 1253, "windows-1253", false},
    {TURKISH_CHARSET, 1254, "windows-1254", false},
    {BALTIC_CHARSET, 1257, "windows-1257", false},
    {HEBREW_CHARSET, 1255, "windows-1255", false},
    {ARABIC_CHARSET, 1256, "windows-1256", false},
    {VIETNAMESE_CHARSET, 1258, "windows-1258", false},
    {THAI_CHARSET, 874, "windows-874", false},
    {GB2312_CHARSET, 936, "GBK", true},
    {CHINESEBIG5_CHARSET, 950, "windows-950", true},
    {SHIFTJIS_CHARSET, 932, "windows-31j", true},
    {HANGUL_CHARSET, 949, "windows-949", true},
}};

// Null for a value without a row; the callers then fall back to 1252.
const CharacterSetInfo* infoOf(std::uint8_t charSet) {
    for (const CharacterSetInfo& info : kCharacterSets)
        if (info.charSet == charSet)
            return &info;
    return nullptr;
}

// Characters to bytes of one code page, built once from the code page's own
// decoder: every byte, and for the double-byte pages every lead and trail pair.
struct CodePageTable {
    // ASCII bytes are not entered, so code that looks here must deal with characters below 0x80
    // first.
    std::unordered_map<char32_t, std::uint16_t> encode; // a value above 0xFF is lead << 8 | trail
};

CodePageTable buildTable(const CharacterSetInfo& info) {
    CodePageTable table;
    // 1252 comes from the Ansi table rather than Qt's decoder, so both ways agree on the five
    // undefined codes.
    if (info.charSet == ANSI_CHARSET) {
        for (int b = 0x80; b < 0x100; ++b)
            table.encode.emplace(AnsiToQChar(static_cast<unsigned char>(b)).unicode(),
                                 static_cast<std::uint16_t>(b));
        return table;
    }
    // Stateless keeps a lone lead byte tried in one call from being held back and joined to the
    // bytes of the next.
    QStringDecoder decoder(info.codecName, QStringConverter::Flag::Stateless);
    // Without a decoder the table stays empty, and the character set then holds ASCII only.
    if (!decoder.isValid())
        return table;
    // Returns 0 for "no character". Only results of exactly one UTF-16 unit count, so a code that
    // decodes to a surrogate pair or to several characters is left out.
    const auto single = [&](QByteArrayView bytes) -> char32_t {
        const QString s = decoder.decode(bytes);
        if (s.size() != 1 || s[0] == QChar::ReplacementCharacter)
            return 0;
        return s[0].unicode();
    };
    for (int b = 0x80; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        // Single bytes go in before pairs, and emplace keeps the first entry: a character with
        // both forms is encoded in one byte, and one with several pairs takes the lowest.
        if (const char32_t c = single(QByteArrayView(&byte, 1)))
            table.encode.emplace(c, static_cast<std::uint16_t>(b));
    }
    if (info.doubleByte) {
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                if (const char32_t c = single(QByteArrayView(pair, 2)); c >= 0x80)
                    table.encode.emplace(c, static_cast<std::uint16_t>(lead << 8 | trail));
            }
        }
    }
    return table;
}

// Built on first use, once for all threads.
const CodePageTable& tableOf(const CharacterSetInfo& info) {
    // One flag for each code page, so a page is built only when a text needs it. call_once makes
    // other threads wait and then see the finished table.
    static std::array<std::once_flag, kCharacterSets.size()> built;
    static std::array<CodePageTable, kCharacterSets.size()> tables;
    // The index is a pointer difference, so info must be an element of kCharacterSets itself.
    const auto index = static_cast<std::size_t>(&info - kCharacterSets.data());
    std::call_once(built[index], [&] { tables[index] = buildTable(info); });
    return tables[index];
}

// Whether the code page holds the character; ASCII is in all of them.
bool holds(const CharacterSetInfo& info, char32_t c) {
    return c < 0x80 || tableOf(info).encode.contains(c);
}

void appendCode(std::string& out, std::uint16_t code) {
    // 0x82A0 is written as the bytes 82 A0, while 0xE9 is written as one byte.
    if (code > 0xFF)
        out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
}

bool isKana(char32_t c) {
    // Hiragana and katakana, the small katakana extensions, and the halfwidth katakana.
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool isHangul(char32_t c) {
    // Whole syllables, then the single letters (jamo) and their compatibility forms.
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// The East Asian code page Han characters go to when nothing in the text
// says more: the one of the user's language, else Simplified Chinese.
std::uint8_t hanCharacterSetOfLocale() {
    const QLocale locale = QLocale::system();
    switch (locale.language()) {
    case QLocale::Japanese:
        return SHIFTJIS_CHARSET;
    case QLocale::Korean:
        return HANGUL_CHARSET;
    case QLocale::Chinese:
        return locale.script() == QLocale::TraditionalChineseScript ? CHINESEBIG5_CHARSET : GB2312_CHARSET;
    default:
        return GB2312_CHARSET;
    }
}

// Han characters are in several of the East Asian code pages; kana or
// Hangul elsewhere in the text says which language they are written in.
std::vector<const CharacterSetInfo*> preferenceFor(const std::u32string& text) {
    std::vector<const CharacterSetInfo*> order;
    for (const CharacterSetInfo& info : kCharacterSets)
        order.push_back(&info);
    // The system locale is read once, on the first call, and kept for the life of the process.
    static const std::uint8_t localeDefault = hanCharacterSetOfLocale();
    std::uint8_t first = localeDefault;
    // Kana ends the search but Hangul does not, so a text with both counts as Japanese wherever
    // the kana stand.
    for (char32_t c : text) {
        if (isKana(c)) {
            first = SHIFTJIS_CHARSET;
            break;
        }
        if (isHangul(c))
            first = HANGUL_CHARSET;
    }
    const auto chosen =
        std::find_if(order.begin(), order.end(), [&](auto* info) { return info->charSet == first; });
    const CharacterSetInfo* info = *chosen;
    // The search cannot fail, as first is one of four character sets that all have a row. Only the
    // double-byte pages change order: for Korean the single-byte pages keep their places, followed
    // by 949, 936, 950 and 932.
    order.erase(chosen);
    order.insert(std::find_if(order.begin(), order.end(), [](auto* i) { return i->doubleByte; }), info);
    return order;
}

// A character no code page holds: its compatibility decomposition without
// the marks, as far as the character set has it, else '?'.
std::string nearestForm(char32_t c, std::uint8_t charSet) {
    std::string nearest;
    // The ligature U+FB01 decomposes to "fi" and is kept as those two letters. Parts the character
    // set lacks are dropped one by one, and '?' is used only when nothing is left.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    for (const QChar part : decomposed)
        if (const auto bytes = EncodeCharacter(part.unicode(), charSet); bytes && !part.isMark())
            nearest += *bytes;
    return nearest.empty() ? std::string("?") : nearest;
}

} // namespace

// Unlike EncodeRuns, this never changes the character set. An invalid byte reads as U+FFFD, which
// the tables leave out, so it becomes '?'.
std::string NearestFormOf(std::string_view utf8, std::uint8_t charSet) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextUtf8Character(utf8, i);
        const std::optional<std::string> encoded = EncodeCharacter(c, charSet);
        bytes += encoded ? *encoded : nearestForm(c, charSet);
    }
    return bytes;
}

int CodePageOf(std::uint8_t charSet) {
    const CharacterSetInfo* info = infoOf(charSet);
    return info ? info->codePage : 1252;
}

const std::vector<std::uint8_t>& KnownCharacterSets() {
    static const std::vector<std::uint8_t> sets = [] {
        std::vector<std::uint8_t> v;
        for (const CharacterSetInfo& info : kCharacterSets)
            v.push_back(info.charSet);
        return v;
    }();
    return sets;
}

QString DecodeText(std::string_view bytes, std::uint8_t charSet) {
    const CharacterSetInfo* info = infoOf(charSet);
    if (!info || info->charSet == ANSI_CHARSET)
        return AnsiToQString(bytes);
    // Decoder objects carry state and decode is not const, so each thread has its own set and no
    // lock is needed.
    thread_local std::map<std::uint8_t, QStringDecoder> decoders;
    auto it = decoders.find(charSet);
    if (it == decoders.end())
        it = decoders.emplace(charSet, QStringDecoder(info->codecName, QStringConverter::Flag::Stateless))
                 .first;
    // An invalid decoder stays in the cache, so every later call for this character set also reads
    // the bytes as 1252.
    if (!it->second.isValid())
        return AnsiToQString(bytes);
    return it->second.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::optional<std::string> EncodeCharacter(char32_t c, std::uint8_t charSet) {
    const CharacterSetInfo* info = infoOf(charSet);
    // Row 0 is ANSI, the same fallback as in DecodeText, so an unknown value encodes and decodes
    // alike.
    if (!info)
        info = &kCharacterSets[0];
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return out;
    }
    const auto& encode = tableOf(*info).encode;
    const auto found = encode.find(c);
    // No substitute is chosen here; callers use nearestForm, which itself calls this function for
    // each part.
    if (found == encode.end())
        return std::nullopt;
    appendCode(out, found->second);
    return out;
}

EncodedText EncodeRuns(std::string_view utf8) {
    EncodedText result;
    std::u32string characters;
    std::vector<std::size_t> offsets; // UTF-8 offset of each character, and the end
    bool ansiOnly = true;
    for (std::size_t i = 0; i < utf8.size();) {
        offsets.push_back(i);
        const char32_t c = NextUtf8Character(utf8, i);
        characters.push_back(c);
        // Once false, it stays false and the table is no longer searched. Empty text leaves it
        // true and gives one empty ANSI run; an invalid byte makes it false, as 1252 lacks U+FFFD.
        ansiOnly = ansiOnly && (c < 0x80 || holds(kCharacterSets[0], c));
    }
    // The extra entry gives offsets one more element than characters.
    offsets.push_back(utf8.size());

    if (ansiOnly) {
        TextRun run{ANSI_CHARSET, {}, 0, utf8.size()};
        run.bytes.reserve(characters.size());
        // at cannot throw here, because ansiOnly means that holds was true for each character.
        for (char32_t c : characters)
            appendCode(run.bytes,
                       c < 0x80 ? static_cast<std::uint16_t>(c) : tableOf(kCharacterSets[0]).encode.at(c));
        result.runs.push_back(std::move(run));
        return result;
    }

    const std::vector<const CharacterSetInfo*> order = preferenceFor(characters);
    constexpr std::size_t kLookAhead = 64;
    // Counts how many characters from a position a page holds in a row. The limit of 64 bounds the
    // work of each change of page; pages that reach it tie, and the preference order decides.
    const auto reach = [&](const CharacterSetInfo& info, std::size_t from) {
        std::size_t n = 0;
        while (from + n < characters.size() && n < kLookAhead && holds(info, characters[from + n]))
            ++n;
        return n;
    };

    // The front is ANSI, because preferenceFor moves only double-byte pages.
    const CharacterSetInfo* current = order.front();
    bool currentHasNonAscii = false;
    TextRun run{current->charSet, {}, 0, 0};
    for (std::size_t k = 0; k < characters.size(); ++k) {
        const char32_t c = characters[k];
        // In "aя" only ASCII precedes the Cyrillic letter, so the open run turns Russian and
        // covers both. In "éя" the ANSI run already has a non-ASCII byte: it is closed at offset 2
        // and a Russian run starts there.
        if (!holds(*current, c)) {
            const CharacterSetInfo* best = nullptr;
            std::size_t bestReach = 0;
            // The comparison is strict, so the page earlier in the order wins a tie, and a page
            // that lacks this character, with reach 0, is never chosen.
            for (const CharacterSetInfo* info : order)
                if (const std::size_t r = reach(*info, k); r > bestReach)
                    best = info, bestReach = r;
            if (best) {
                if (currentHasNonAscii) {
                    run.end = offsets[k];
                    result.runs.push_back(std::move(run));
                    // The end is left at 0 until the run is closed, by the next change of page or
                    // after the loop.
                    run = TextRun{best->charSet, {}, offsets[k], 0};
                } else {
                    run.charSet = best->charSet; // what came before was ASCII: it joins the new run
                }
                current = best;
            }
        }
        // This also fails when no page was found above; the run then stays open in its current
        // character set and takes an approximation.
        if (const std::optional<std::string> bytes = EncodeCharacter(c, current->charSet)) {
            run.bytes += *bytes;
            currentHasNonAscii = currentHasNonAscii || c >= 0x80;
            continue;
        }
        // No code page holds it: the nearest form the run can hold. U+FFFD
        // stands for bytes already reported as lost.
        if (c != 0xFFFD) {
            ++result.unrepresentable;
            run.approximated = true;
        }
        run.bytes += nearestForm(c, current->charSet);
    }
    run.end = utf8.size();
    result.runs.push_back(std::move(run));
    return result;
}

} // namespace gdi
