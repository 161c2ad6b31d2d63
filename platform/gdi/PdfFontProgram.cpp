/*
 * Cuts a font down to the glyphs a document shows and writes what a PDF needs beside it.
 * SubsetFontProgram reads a face's raw tables through big-endian readers, takes the metrics from
 * them, has subsetGlyphs rebuild glyf and loca, and hands the resulting map of tables to sfnt,
 * which lays out a new font file. Glyph numbers stay as they were, so the copied hmtx and cmap
 * tables still fit. ToUnicodeMap and PdfFontName stand apart from that path and turn character
 * data and the face's names into PDF text.
 */
#include "platform/gdi/PdfFontProgram.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace gdi {

namespace {

// A read past either end gives 0 instead of failing, so callers that must tell a missing field
// from a zero check the table's size first. The uint8_t casts keep a negative char from spreading
// its sign over the high byte: 0x01 0xF4 gives 500.
std::uint16_t u16(const QByteArray& data, qsizetype at) {
    if (at < 0 || at + 2 > data.size())
        return 0;
    return static_cast<std::uint16_t>((static_cast<std::uint8_t>(data[at]) << 8) |
                                      static_cast<std::uint8_t>(data[at + 1]));
}

std::int16_t s16(const QByteArray& data, qsizetype at) {
    return static_cast<std::int16_t>(u16(data, at));
}

std::uint32_t u32(const QByteArray& data, qsizetype at) {
    return (static_cast<std::uint32_t>(u16(data, at)) << 16) | u16(data, at + 2);
}

void put16(QByteArray& data, std::uint16_t value) {
    data.append(static_cast<char>(value >> 8));
    data.append(static_cast<char>(value & 0xFF));
}

void put32(QByteArray& data, std::uint32_t value) {
    put16(data, static_cast<std::uint16_t>(value >> 16));
    put16(data, static_cast<std::uint16_t>(value & 0xFFFF));
}

void set16(QByteArray& data, qsizetype at, std::uint16_t value) {
    if (at + 2 > data.size())
        return;
    data[at] = static_cast<char>(value >> 8);
    data[at + 1] = static_cast<char>(value & 0xFF);
}

// The glyphs a composite glyph is made of.
void addComponents(const QByteArray& glyph, std::vector<std::uint32_t>& pending) {
    // A negative contour count in the first two bytes marks a composite glyph. An outline shorter
    // than the 10-byte header, such as a space's empty one, has no parts to add.
    if (glyph.size() < 10 || s16(glyph, 0) >= 0)
        return;
    constexpr std::uint16_t WORDS = 0x0001, SCALE = 0x0008, MORE = 0x0020, XY_SCALE = 0x0040,
                            TWO_BY_TWO = 0x0080;
    qsizetype at = 10;
    std::uint16_t flags = 0;
    do {
        if (at + 4 > glyph.size())
            return;
        flags = u16(glyph, at);
        pending.push_back(u16(glyph, at + 2));
        // A record is flags, a glyph number, two offsets of one or two bytes each, then at most
        // one scale form. With WORDS and XY_SCALE the next record starts 4 + 4 + 4 = 12 bytes on.
        at += 4 + ((flags & WORDS) ? 4 : 2);
        if (flags & SCALE)
            at += 2;
        else if (flags & XY_SCALE)
            at += 4;
        else if (flags & TWO_BY_TWO)
            at += 8;
    } while (flags & MORE);
}

// glyf and loca (long offsets) with only the kept glyphs' outlines.
bool subsetGlyphs(const QByteArray& glyf, const QByteArray& loca, bool longOffsets, int glyphCount,
                  const std::set<std::uint32_t>& used, QByteArray& newGlyf, QByteArray& newLoca) {
    auto offsetOf = [&](int glyph) -> qsizetype {
        // Short offsets are stored halved: 150 in the table means byte 300 of glyf.
        return longOffsets ? static_cast<qsizetype>(u32(loca, glyph * 4))
                           : 2 * static_cast<qsizetype>(u16(loca, glyph * 2));
    };
    // loca holds one entry more than there are glyphs, because a glyph ends where the next one
    // starts.
    if (loca.size() < (glyphCount + 1) * (longOffsets ? 4 : 2))
        return false;
    auto glyphData = [&](int glyph) {
        const qsizetype from = offsetOf(glyph), to = offsetOf(glyph + 1);
        // Offsets that run backwards or past the end give an empty outline, and the rest of the
        // font is still written.
        if (from < 0 || to < from || to > glyf.size())
            return QByteArray();
        return glyf.mid(from, to - from);
    };
    std::vector<bool> keep(static_cast<std::size_t>(glyphCount), false);
    std::vector<std::uint32_t> pending(used.begin(), used.end());
    pending.push_back(0);
    // Parts of composites join the work list and may have parts of their own. The keep test also
    // ends the walk when composites refer to each other in a circle.
    while (!pending.empty()) {
        const std::uint32_t glyph = pending.back();
        pending.pop_back();
        if (glyph >= static_cast<std::uint32_t>(glyphCount) || keep[glyph])
            continue;
        keep[glyph] = true;
        addComponents(glyphData(static_cast<int>(glyph)), pending);
    }
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        // A dropped glyph starts where the next one does, which means an empty outline, so the
        // numbering does not shift. If glyph 0 takes 120 bytes and glyph 1 is dropped, glyphs 1
        // and 2 both start at 120.
        put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
        if (!keep[static_cast<std::size_t>(glyph)])
            continue;
        newGlyf.append(glyphData(glyph));
        while (newGlyf.size() % 4)
            newGlyf.append('\0');
    }
    put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
    return true;
}

// Sums big-endian words, wrapping at 32 bits. A short last word counts as padded with zeros, which
// is the padding sfnt writes.
std::uint32_t checksum(const QByteArray& table) {
    std::uint32_t sum = 0;
    for (qsizetype at = 0; at < table.size(); at += 4) {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word = (word << 8) | (at + i < table.size() ? static_cast<std::uint8_t>(table[at + i]) : 0u);
        sum += word;
    }
    return sum;
}

QByteArray sfnt(const std::map<std::string, QByteArray>& tables, bool cff) {
    QByteArray out;
    put32(out, cff ? 0x4F54544Fu : 0x00010000u);
    const auto count = static_cast<std::uint16_t>(tables.size());
    // The header wants the largest power of two not above the table count. For 11 tables that is
    // 8, so the fields are 8 * 16 = 128, log2 = 3 and 176 - 128 = 48.
    std::uint16_t power = 1, log2 = 0;
    while (power * 2 <= count) {
        power = static_cast<std::uint16_t>(power * 2);
        ++log2;
    }
    put16(out, count);
    put16(out, static_cast<std::uint16_t>(power * 16));
    put16(out, log2);
    put16(out, static_cast<std::uint16_t>(count * 16 - power * 16));
    // These offsets must match the padding in the second loop. Both round up to 4, so a 10-byte
    // table moves the next one on by 12.
    std::uint32_t offset = 12 + 16u * count;
    for (const auto& [tag, table] : tables) { // std::map keeps the tags sorted, as the directory needs
        out.append(tag.data(), 4);
        put32(out, checksum(table));
        put32(out, offset);
        put32(out, static_cast<std::uint32_t>(table.size()));
        offset += static_cast<std::uint32_t>((table.size() + 3) & ~qsizetype(3));
    }
    for (const auto& entry : tables) {
        out.append(entry.second);
        while (out.size() % 4)
            out.append('\0');
    }
    return out;
}

} // namespace

std::optional<FontProgram> SubsetFontProgram(const QRawFont& font, const std::set<std::uint32_t>& used) {
    if (!font.isValid())
        return std::nullopt;
    FontProgram program;
    QByteArray head = font.fontTable("head");
    const QByteArray maxp = font.fontTable("maxp");
    if (head.size() < 54 || maxp.size() < 6)
        return std::nullopt;
    program.unitsPerEm = std::max<int>(16, u16(head, 18));
    // Font y runs upwards, so the rectangle's top is the lowest y and its bottom the highest;
    // hence the fallbacks of ascent to bottom() and descent to top().
    program.box = QRectF(QPointF(s16(head, 36), s16(head, 38)), QPointF(s16(head, 40), s16(head, 42)));
    const QByteArray os2 = font.fontTable("OS/2");
    const QByteArray hhea = font.fontTable("hhea");
    program.ascent = hhea.size() >= 8 ? s16(hhea, 4) : static_cast<int>(program.box.bottom());
    program.descent = hhea.size() >= 8 ? s16(hhea, 6) : static_cast<int>(program.box.top());
    program.capHeight = os2.size() >= 90 && u16(os2, 0) >= 2 ? s16(os2, 88) : program.ascent;
    const QByteArray post = font.fontTable("post");
    if (post.size() >= 16) {
        program.italicAngle = s16(post, 4);
        program.fixedPitch = u32(post, 12) != 0;
    }

    std::map<std::string, QByteArray> tables;
    const QByteArray glyf = font.fontTable("glyf");
    const QByteArray cff = font.fontTable("CFF ");
    // A face without glyf is taken to have PostScript outlines. Its CFF table goes in whole, so
    // used has no effect there.
    program.cffOutlines = glyf.isEmpty();
    if (program.cffOutlines) {
        if (cff.isEmpty())
            return std::nullopt;
        tables["CFF "] = cff;
    } else {
        QByteArray newGlyf, newLoca;
        // The old loca's format has to be read from head before the line below overwrites it.
        if (!subsetGlyphs(glyf, font.fontTable("loca"), s16(head, 50) != 0, u16(maxp, 4), used, newGlyf,
                          newLoca))
            return std::nullopt;
        set16(head, 50, 1); // long offsets in the new loca
        tables["glyf"] = newGlyf;
        tables["loca"] = newLoca;
    }
    set16(head, 8, 0); // the whole-file checksum is no longer the font's own
    set16(head, 10, 0);
    tables["head"] = head;
    tables["maxp"] = maxp;
    // The rest a renderer may need to place and hint the glyphs.
    for (const char* tag : {"hhea", "hmtx", "cvt ", "fpgm", "prep", "OS/2", "cmap", "post", "name"}) {
        QByteArray table = font.fontTable(tag);
        if (!table.isEmpty())
            tables[tag] = std::move(table);
    }
    program.file = sfnt(tables, program.cffOutlines);
    return program;
}

std::string ToUnicodeMap(const std::map<std::uint32_t, std::u32string>& characters) {
    std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<std::uint32_t, const std::u32string*>> entries;
    for (const auto& [glyph, text] : characters)
        if (glyph <= 0xFFFF && !text.empty())
            entries.emplace_back(glyph, &text);
    char hex[16];
    // A character map's sections hold at most 100 entries each.
    for (std::size_t from = 0; from < entries.size(); from += 100) {
        const std::size_t to = std::min(entries.size(), from + 100);
        map += std::to_string(to - from) + " beginbfchar\n";
        for (std::size_t i = from; i < to; ++i) {
            std::snprintf(hex, sizeof hex, "<%04X> <", static_cast<unsigned>(entries[i].first));
            map += hex;
            for (char32_t c : *entries[i].second) {
                if (c > 0xFFFF) { // UTF-16: a surrogate pair
                    // U+1F600 leaves v = 0xF600, which gives D83D and DE00.
                    const char32_t v = c - 0x10000;
                    std::snprintf(hex, sizeof hex, "%04X%04X", static_cast<unsigned>(0xD800 + (v >> 10)),
                                  static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
                } else {
                    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
                }
                map += hex;
            }
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

// The name is written behind a slash in PDF syntax, so spaces, delimiters and non-ASCII characters
// are dropped: "Open Sans" with "Bold Italic" gives OpenSans-BoldItalic.
std::string PdfFontName(const QRawFont& font) {
    std::string name;
    for (QChar c : font.familyName() + QLatin1Char('-') + font.styleName()) {
        const char16_t u = c.unicode();
        if (u > 0x20 && u < 0x7F && !QStringLiteral("()<>[]{}/%#").contains(c))
            name += static_cast<char>(u);
    }
    return name.empty() ? std::string("Font") : name;
}

} // namespace gdi
