// Font list files (.tfl): the 12-byte signature, the entry count E, then E
// records of 20 bytes (face name length F, I.D. length D, weight code, point
// size, rotation, italic, underline, strike-through), each followed by F
// bytes of face name and D bytes of I.D. Both the designer's font list and
// the engine's loaded list hold these entries.
#pragma once

#include "formats/Decoded.h"
#include "formats/FileSignature.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace formats {

inline constexpr int FONT_LIST_HEADER_SIZE = 14;
inline constexpr int FONT_RECORD_FIXED_SIZE = 20;
inline constexpr std::uint64_t FONT_LIST_FILE_MAX_SIZE =
    FONT_LIST_HEADER_SIZE + std::uint64_t{32767} * (FONT_RECORD_FIXED_SIZE + 2 * 32767);

inline constexpr const char* DEFAULT_FONT_ID = "Default Font";
inline constexpr const char* DEFAULT_FACE_NAME = "Arial";
inline constexpr float DEFAULT_POINT_SIZE = 12.0f;
inline constexpr std::int16_t DEFAULT_WEIGHT_CODE = 50;

// A default-constructed entry is the designer's built-in default entry; an
// entry read with an empty face name or I.D. keeps the default's.
class CFontEntry {
public:
    CFontEntry() = default;
    virtual ~CFontEntry() = default;
    CFontEntry(const CFontEntry&) = default;
    CFontEntry& operator=(const CFontEntry&) = default;

    // The font weight the entry is created with (100 + 200 x code).
    int fontWeight() const { return 100 + 200 * m_weightCode; }

    std::int16_t m_faceNameLength = 0; // set just before the entry is written
    std::int16_t m_idLength = 0;       // set just before the entry is written
    std::int16_t m_weightCode = DEFAULT_WEIGHT_CODE;
    float m_pointSize = DEFAULT_POINT_SIZE;
    float m_rotation = 0.0f; // 0, 90, 180 or 270 degrees
    std::int16_t m_italic = 0;
    std::int16_t m_underline = 0;
    std::int16_t m_strikeOut = 0;
    std::string m_faceName = DEFAULT_FACE_NAME;
    std::string m_id = DEFAULT_FONT_ID;
};

// The bytes of a font list file. Each entry's stored lengths are set from its
// strings as they are written.
std::vector<std::uint8_t> EncodeFontListFile(const FileSignature& signature,
                                             std::span<CFontEntry* const> entries);

struct FontListContents {
    FileSignature signature{};
    int declaredEntries = 0; // the header's count E, as stored
    std::vector<CFontEntry> entries;
    // Set when the file ends inside an entry (entries then holds those
    // before it) under a policy that keeps earlier records.
    std::optional<FormatError> damage;
};

// Reads a font list. With expected given, the 12 signature bytes, version
// included, must equal it. Refused: a short header, another signature, and
// under RefuseFile a file that ends inside an entry (a list is then taken
// whole or not at all).
Decoded<FontListContents> DecodeFontListFile(std::span<const std::uint8_t> bytes, const std::string& file,
                                             const FileSignature* expected, ReadPolicy policy);
Decoded<FontListContents> ReadFontListFile(const std::string& path, const FileSignature* expected,
                                           ReadPolicy policy);

} // namespace formats
