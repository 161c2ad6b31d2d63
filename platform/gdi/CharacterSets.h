// Text beyond code page 1252: UTF-8, the Windows character sets and their
// code pages.
//
// A metafile keeps 8-bit text in the character set of the font it is drawn
// with, so a string of several scripts is recorded as runs, each in the
// character set that holds it, with a font carrying that character set.
// The same tables turn the bytes back into characters when a run is played.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

// --- UTF-8 ------------------------------------------------------------------

// The character starting at offset, and the offset after it. A byte that
// starts no valid sequence reads as U+FFFD and is one byte long.
char32_t NextUtf8Character(std::string_view text, std::size_t& offset);
void AppendUtf8(std::string& out, char32_t character);
// Valid UTF-8 stays as it is; each invalid sequence becomes U+FFFD. Returns
// how many were replaced.
int RepairUtf8(std::string_view text, std::string& repaired);
bool IsValidUtf8(std::string_view text);
std::string AnsiToUtf8(std::string_view ansi);

// --- Character sets -----------------------------------------------------------

// The code page of a character set: 1252 for ANSI, DEFAULT and any value
// this table does not know.
int CodePageOf(std::uint8_t charSet);
// The character sets that have a code page of their own, ANSI first.
const std::vector<std::uint8_t>& KnownCharacterSets();

// The text of bytes recorded in a font of that character set.
QString DecodeText(std::string_view bytes, std::uint8_t charSet);
// Bytes of one character in the character set's code page, none if it lacks it.
std::optional<std::string> EncodeCharacter(char32_t character, std::uint8_t charSet);

// A piece of text drawn in one character set: its bytes in that code page
// and where it lies in the UTF-8 text it came from.
struct TextRun {
    std::uint8_t charSet = ANSI_CHARSET;
    std::string bytes;
    std::size_t begin = 0; // UTF-8 offsets
    std::size_t end = 0;
    bool approximated = false; // some characters are kept in their nearest form
};

struct EncodedText {
    std::vector<TextRun> runs;
    // Characters no Windows code page holds; recorded in their nearest form
    // (the compatibility decomposition without its marks, else '?'). U+FFFD
    // is recorded as '?' and not counted.
    int unrepresentable = 0;
};

// UTF-8 text in one character set: each character its bytes there, or its
// nearest form (as a run keeps a character no code page holds).
std::string NearestFormOf(std::string_view utf8, std::uint8_t charSet);

// Splits UTF-8 text into runs. ASCII belongs to every code page and stays in
// the run around it; a character the current run cannot hold starts a run in
// the character set that holds the most of the text from there on. Text that
// 1252 holds is one ANSI run.
EncodedText EncodeRuns(std::string_view utf8);

} // namespace gdi
