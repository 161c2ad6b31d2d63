// The font programs a PDF embeds: a face's outlines cut down to the glyphs a
// document used (the glyph numbers kept, so that text can name glyphs by
// number), and the map from those glyphs back to the characters they show.
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace gdi {

struct FontProgram {
    QByteArray file;          // an OpenType font file
    bool cffOutlines = false; // PostScript outlines ('CFF '), else TrueType ('glyf')
    int unitsPerEm = 1000;
    QRectF box;     // the face's bounding box, in units of the em
    int ascent = 0; // in units of the em
    int descent = 0;
    int capHeight = 0;
    int italicAngle = 0;
    bool fixedPitch = false;
};

// The face's tables with only the glyphs in used (and glyph 0, and the parts
// of composite glyphs) keeping their outlines; none when the face gives no
// tables (a face without outlines, or one the platform cannot read).
std::optional<FontProgram> SubsetFontProgram(const QRawFont& font, const std::set<std::uint32_t>& used);

// A ToUnicode character map: each glyph number to the characters it shows.
std::string ToUnicodeMap(const std::map<std::uint32_t, std::u32string>& characters);

// The face's PostScript name, cut to the characters a PDF name may hold.
std::string PdfFontName(const QRawFont& font);

} // namespace gdi
