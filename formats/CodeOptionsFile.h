// "codeopts.ini": the code generator's options, eight 16-bit words kept in
// the designer document and stored as they are, 16 bytes little-endian, no
// header and no text. It is opened by its name only (in the current
// directory).
#pragma once

#include "formats/Decoded.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace formats {

// Bits of CodeOptions::m_optionBits. A record read from a file may carry
// neither or both of a pair; the generator tests the bits one by one.
enum CodeOptionBits : std::uint16_t {
    CODE_VISUAL_BASIC = 0x0001,
    CODE_VISUAL_CPP = 0x0002,
    CODE_DLL_INTERFACE = 0x0004,
    CODE_VBX_INTERFACE = 0x0008,
    CODE_ADD_COMMENTS = 0x0010,
    CODE_ADD_LINE_FEEDS = 0x0020,
    CODE_LINE_WEIGHT_INCHES = 0x0040, // not shown in the dialog
};

inline constexpr int CODE_OPTIONS_SIZE = 16;
inline constexpr const char* CODE_OPTIONS_FILE_NAME = "codeopts.ini";

struct CodeOptions {
    std::uint16_t m_optionBits =
        CODE_VISUAL_CPP | CODE_DLL_INTERFACE | CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS;
    std::int16_t m_tab1 = 5;            // indentation of statements, spaces
    std::int16_t m_tab2 = 10;           // indentation of property settings, spaces
    std::int16_t m_unitsPerInch = 300;  // divisor from form units to inches
    std::int16_t m_useForLoop = 1;      // repeats as for-loops
    std::int16_t m_addInitCode = 1;     // initialization code
    std::int16_t m_addPreviewCode = 1;  // preview code
    std::int16_t m_selectedObjects = 0; // 1 selected objects only, 0 all objects

    bool has(CodeOptionBits bit) const { return (m_optionBits & bit) != 0; }

    // The record's 16 bytes as stored.
    std::array<std::uint8_t, CODE_OPTIONS_SIZE> toBytes() const;
    // Replaces the leading bytes of the record by those given (at most 16);
    // a shorter run leaves the rest of the record as it was.
    void overlayBytes(const std::uint8_t* bytes, std::size_t count);

    friend bool operator==(const CodeOptions&, const CodeOptions&) = default;
};

// Lays the file's bytes (at most 16) over the record; a shorter file leaves
// the rest of the record as it was. False (record untouched) when the file
// cannot be read or is not a regular file.
bool ReadCodeOptionsFile(CodeOptions& options, const std::string& path = CODE_OPTIONS_FILE_NAME);
bool WriteCodeOptionsFile(const CodeOptions& options, const std::string& path = CODE_OPTIONS_FILE_NAME);

// The record a file holds whole; refused when it is shorter than 16 bytes
// (laid over defaults, a short file would pass them off as stored values).
Decoded<CodeOptions> DecodeWholeCodeOptions(std::span<const std::uint8_t> bytes,
                                            const std::string& file = {});

} // namespace formats
