// The record vocabulary of Windows metafiles: function numbers and the fixed
// sizes of the structures records carry.
//
// A function number's high byte is, for most records, the count of parameter
// words of its fixed part; readers must not rely on it, since variable-length
// records (text, polygons, bitmaps) break the rule. The list is written once
// as an X-macro so that the constants and their printable names cannot drift.
#pragma once

#include "formats/ByteStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

// X stands for a macro taking a name and a value, and the list puts nothing between entries, so X
// must bring its own comma or semicolon. Entries are in ascending order of value, which makes a
// duplicate easy to spot. META_POLYGON shows why the high byte is no length: 0x0324 says 3 however
// many points follow. Do not put a // comment between entries: the backslash joins the lines
// first, and the comment would swallow the rest of the list.
#define TESSERA_WMF_FUNCTIONS(X)                                                                             \
    X(META_EOF, 0x0000)                                                                                      \
    X(META_SAVEDC, 0x001E)                                                                                   \
    X(META_REALIZEPALETTE, 0x0035)                                                                           \
    X(META_SETPALENTRIES, 0x0037)                                                                            \
    X(META_CREATEPALETTE, 0x00F7)                                                                            \
    X(META_CREATEBRUSH, 0x00F8)                                                                              \
    X(META_SETBKMODE, 0x0102)                                                                                \
    X(META_SETMAPMODE, 0x0103)                                                                               \
    X(META_SETROP2, 0x0104)                                                                                  \
    X(META_SETRELABS, 0x0105)                                                                                \
    X(META_SETPOLYFILLMODE, 0x0106)                                                                          \
    X(META_SETSTRETCHBLTMODE, 0x0107)                                                                        \
    X(META_SETTEXTCHAREXTRA, 0x0108)                                                                         \
    X(META_RESTOREDC, 0x0127)                                                                                \
    X(META_INVERTREGION, 0x012A)                                                                             \
    X(META_PAINTREGION, 0x012B)                                                                              \
    X(META_SELECTCLIPREGION, 0x012C)                                                                         \
    X(META_SELECTOBJECT, 0x012D)                                                                             \
    X(META_SETTEXTALIGN, 0x012E)                                                                             \
    X(META_RESIZEPALETTE, 0x0139)                                                                            \
    X(META_DIBCREATEPATTERNBRUSH, 0x0142)                                                                    \
    X(META_DELETEOBJECT, 0x01F0)                                                                             \
    X(META_CREATEPATTERNBRUSH, 0x01F9)                                                                       \
    X(META_SETBKCOLOR, 0x0201)                                                                               \
    X(META_SETTEXTCOLOR, 0x0209)                                                                             \
    X(META_SETTEXTJUSTIFICATION, 0x020A)                                                                     \
    X(META_SETWINDOWORG, 0x020B)                                                                             \
    X(META_SETWINDOWEXT, 0x020C)                                                                             \
    X(META_SETVIEWPORTORG, 0x020D)                                                                           \
    X(META_SETVIEWPORTEXT, 0x020E)                                                                           \
    X(META_OFFSETWINDOWORG, 0x020F)                                                                          \
    X(META_OFFSETVIEWPORTORG, 0x0211)                                                                        \
    X(META_LINETO, 0x0213)                                                                                   \
    X(META_MOVETO, 0x0214)                                                                                   \
    X(META_OFFSETCLIPRGN, 0x0220)                                                                            \
    X(META_FILLREGION, 0x0228)                                                                               \
    X(META_SETMAPPERFLAGS, 0x0231)                                                                           \
    X(META_SELECTPALETTE, 0x0234)                                                                            \
    X(META_CREATEPENINDIRECT, 0x02FA)                                                                        \
    X(META_CREATEFONTINDIRECT, 0x02FB)                                                                       \
    X(META_CREATEBRUSHINDIRECT, 0x02FC)                                                                      \
    X(META_CREATEBITMAPINDIRECT, 0x02FD)                                                                     \
    X(META_POLYGON, 0x0324)                                                                                  \
    X(META_POLYLINE, 0x0325)                                                                                 \
    X(META_SCALEWINDOWEXT, 0x0410)                                                                           \
    X(META_SCALEVIEWPORTEXT, 0x0412)                                                                         \
    X(META_EXCLUDECLIPRECT, 0x0415)                                                                          \
    X(META_INTERSECTCLIPRECT, 0x0416)                                                                        \
    X(META_ELLIPSE, 0x0418)                                                                                  \
    X(META_FLOODFILL, 0x0419)                                                                                \
    X(META_RECTANGLE, 0x041B)                                                                                \
    X(META_SETPIXEL, 0x041F)                                                                                 \
    X(META_FRAMEREGION, 0x0429)                                                                              \
    X(META_ANIMATEPALETTE, 0x0436)                                                                           \
    X(META_TEXTOUT, 0x0521)                                                                                  \
    X(META_POLYPOLYGON, 0x0538)                                                                              \
    X(META_EXTFLOODFILL, 0x0548)                                                                             \
    X(META_ROUNDRECT, 0x061C)                                                                                \
    X(META_PATBLT, 0x061D)                                                                                   \
    X(META_ESCAPE, 0x0626)                                                                                   \
    X(META_CREATEBITMAP, 0x06FE)                                                                             \
    X(META_CREATEREGION, 0x06FF)                                                                             \
    X(META_ARC, 0x0817)                                                                                      \
    X(META_PIE, 0x081A)                                                                                      \
    X(META_CHORD, 0x0830)                                                                                    \
    X(META_BITBLT, 0x0922)                                                                                   \
    X(META_DIBBITBLT, 0x0940)                                                                                \
    X(META_EXTTEXTOUT, 0x0A32)                                                                               \
    X(META_STRETCHBLT, 0x0B23)                                                                               \
    X(META_DIBSTRETCHBLT, 0x0B41)                                                                            \
    X(META_SETDIBTODEV, 0x0D33)                                                                              \
    X(META_STRETCHDIB, 0x0F43)

// The fixed 16-bit underlying type makes every function word a valid value of this enum, listed or
// not, so a switch over a word read from a file needs a default. The enumerators are unscoped and
// convert to integers by themselves. They share names such as META_LINETO with macros of wingdi.h,
// which must not be defined when this header is read, or the preprocessor replaces the names
// first.
enum MetaFunction : std::uint16_t {
// Turns X(META_LINETO, 0x0213) into "META_LINETO = 0x0213,"; the comma left after the last entry
// is allowed in an enum. It is undefined again after use, so it does not leak into files that
// include this one.
#define TESSERA_WMF_ENUM_ENTRY(name, value) name = value,
    TESSERA_WMF_FUNCTIONS(TESSERA_WMF_ENUM_ENTRY)
#undef TESSERA_WMF_ENUM_ENTRY
};

namespace wmf {

// Sizes in bytes and words of the fixed structures.
constexpr std::size_t MetaHeaderBytes = 18;
// When present, this header comes before the ordinary one, so the first record starts at byte 22 +
// 18 = 40 instead of 18.
constexpr std::size_t PlaceableHeaderBytes = 22;
// A record's size counts 16-bit words and includes these three. META_LINETO with its two parameter
// words has size 5, or 10 bytes. Check that a size is at least 3 before subtracting this: the type
// is unsigned, and 2 - 3 would wrap to a huge count.
constexpr std::uint32_t RecordHeaderWords = 3; // size (2 words) + function
// Five 16-bit fields and eight single bytes: 10 + 8 = 18. The face name begins at this offset
// within the structure.
constexpr std::size_t LogFont16Bytes = 18;     // LOGFONT16 without its face name
// The terminating zero is counted, which leaves 31 bytes for the name, and fewer characters than
// that in a double-byte character set. With the fixed part a full structure is 18 + 32 = 50 bytes,
// or 25 words.
constexpr std::size_t FaceNameBytes = 32;      // LF_FACESIZE, zero terminated

// META_ESCAPE's comment (MFCOMMENT): readers that do not know a comment's
// signature pass over it. Ours carries, before a text output, the UTF-8 of
// characters that output could keep only in their nearest form.
constexpr std::uint16_t MfComment = 15;
// Exactly four bytes with no terminating zero, so compare and copy it by sizeof, not with string
// functions.
constexpr char TextCharactersSignature[4] = {'T', 'X', 'U', '8'};

// Value for the type word that opens the metafile header.
constexpr std::uint16_t MemoryMetafile = 1;
// The other value of the type word. It does not change how the records are laid out, so they are
// read alike under both.
constexpr std::uint16_t DiskMetafile = 2;
// Marks a metafile that may hold device-independent bitmaps. Stored low byte first, it appears as
// the bytes 00 03.
constexpr std::uint16_t MetafileVersion = 0x0300;

// Colour usage of DIB records.
constexpr std::uint16_t DIB_RGB_COLORS = 0;
// The bitmap's colour table then holds 16-bit indexes into the current palette instead of
// four-byte colours. A table of 16 entries takes 32 bytes rather than 64, so the usage must be
// known before the start of the pixels can be worked out.
constexpr std::uint16_t DIB_PAL_COLORS = 1;

// Little-endian access to record bytes; callers check the bounds.
inline std::uint16_t readWord(const std::uint8_t* p) {
    // Two bytes must be readable at p. The bytes 13 02 give 0x0213, which is META_LINETO.
    return formats::LoadU16(p);
}
// Needs four readable bytes at p. For a record's size the result is in words: widen it before
// doubling it to bytes, since 0x80000000 * 2 is 0 in 32 bits.
inline std::uint32_t readDword(const std::uint8_t* p) {
    return formats::LoadU32(p);
}
// Overwrites two bytes that already exist and never grows a buffer. When p points into a vector
// that is also being appended to, work it out from an offset after the last append, because
// growing the vector can move its storage.
inline void writeWord(std::uint8_t* p, std::uint16_t value) {
    formats::StoreU16(p, value);
}
// Suits a size that is known only once the parameters are written: reserve the four bytes, append
// the rest, then fill them in. The same rule about stale pointers holds as for writeWord.
inline void writeDword(std::uint8_t* p, std::uint32_t value) {
    formats::StoreU32(p, value);
}
// Signed coordinates pass through the unsigned parameter unchanged in their bits, so -1 is stored
// as FF FF. A wider value loses its high bits without notice: 70000 becomes 4464, so check the
// range before the call.
inline void appendWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.resize(out.size() + 2);
    // The size here is the one after growing, so minus 2 points at the old end: a vector of 6
    // bytes has become 8 long and bytes 6 and 7 are written.
    formats::StoreU16(out.data() + out.size() - 2, value);
}
// The low half goes first, as if appended by two appendWord calls: SRCCOPY, 0x00CC0020, becomes 20
// 00 CC 00. No padding is added, so the value may start at an offset that is not a multiple of 4.
inline void appendDword(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.resize(out.size() + 4);
    // The vector must be resized first, as the store writes into existing elements; data() is
    // taken after the resize because that may have moved them.
    formats::StoreU32(out.data() + out.size() - 4, value);
}

} // namespace wmf

} // namespace gdi
