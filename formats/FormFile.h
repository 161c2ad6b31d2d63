// Form files (.tsw), and data template files (.tf), which are form files
// holding only a form's data fields: a 26-byte header (signature, record
// count N, font list path length L, resolution, page width and height), the
// L bytes of the font list path, then N object records of 30 bytes each
// followed by their text and I.D. bytes. All little-endian, strings without
// terminators.
//
//   record:  0 kind   2 style   4 flags   6 text length T   8 I.D. length D
//           10 weight (text: font index)  12 repeats   14 colour (u32)
//           18 repeat offset X   20 repeat offset Y   22 x1 y1 x2 y2
#pragma once

#include "formats/Decoded.h"
#include "formats/FileSignature.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace formats {

inline constexpr int FORM_HEADER_SIZE = 26;
inline constexpr int FORM_RECORD_FIXED_SIZE = 30; // 22-byte block and 8-byte rectangle
// The most a form file can hold: every count and length at its 16-bit limit.
inline constexpr std::uint64_t FORM_FILE_MAX_SIZE =
    FORM_HEADER_SIZE + 32767 + std::uint64_t{32767} * (FORM_RECORD_FIXED_SIZE + 2 * 32767);

// Kind codes of m_kind. A file may carry other codes: such objects are kept
// and written back, never drawn.
enum FormObjectKind : std::int16_t {
    KIND_TEXT = 0,
    KIND_LINE = 1,
    KIND_RECTANGLE = 2,
    KIND_BITMAP = 3,
    KIND_BARCODE = 4, // an addition of this platform: older designers keep it unseen
};

// m_flags of a text object.
inline constexpr std::int16_t TEXT_JUSTIFY_MASK = 0x000F;
inline constexpr std::int16_t TEXT_DATA_FIELD = 0x0010;

// A barcode object: the symbology (the engine's RV_BARCODE_* code) in
// m_style, these options in m_flags, the font index of its human-readable
// text in m_weight, its data (a data field's sample data) in m_text and a
// data field's I.D. in m_id. The data-field bit is the text objects' one.
inline constexpr std::int16_t BARCODE_HUMAN_READABLE = 0x0001;
inline constexpr std::int16_t BARCODE_QUIET_ZONES = 0x0002;
inline constexpr std::int16_t BARCODE_DATA_FIELD = TEXT_DATA_FIELD;
// Error-correction level (QR Code, PDF417, Aztec Code), 0 = the symbology's default.
inline constexpr std::int16_t BARCODE_ECC_MASK = 0x0F00;
inline constexpr int BARCODE_ECC_SHIFT = 8;

// Object rectangle in form units; x1 <= x2 and y1 <= y2 once created.
struct FormRect {
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
    friend bool operator==(const FormRect&, const FormRect&) = default;
};

// One object record as stored.
struct FormRecord {
    bool isDataField() const {
        return (m_kind == KIND_TEXT || m_kind == KIND_BARCODE) && (m_flags & TEXT_DATA_FIELD) != 0;
    }
    int justification() const { return m_flags & TEXT_JUSTIFY_MASK; }

    FormRect m_rect;
    std::int16_t m_kind = KIND_TEXT;
    std::int16_t m_style = 0; // text: indent in thousandths of an inch
    std::int16_t m_flags = 0;
    std::int16_t m_textLength = 0; // set just before the record is written
    std::int16_t m_idLength = 0;   // set just before the record is written
    std::int16_t m_weight = 0;     // text: font index; line, rectangle: line weight
    std::int16_t m_repeats = 0;
    std::uint32_t m_color = 0; // COLORREF
    std::int16_t m_repeatOffsetX = 0;
    std::int16_t m_repeatOffsetY = 0;
    std::string m_text; // a bitmap's file path
    std::string m_id;   // a data field's field I.D.
};

struct FormFileHeader {
    FileSignature signature = NEW_FILE_SIGNATURE;
    std::int16_t resolution = 300;
    float pageWidth = 8.5f;
    float pageHeight = 11.0f;
    std::string fontListPath;
};

// The data fields among records (text and barcode records with the data-field bit), in
// record order: a data field's number is its place in this list, from 1.
std::vector<const FormRecord*> DataFieldsOf(const std::vector<FormRecord>& records);

// The bytes of a form file holding these records in this order. Each
// record's stored lengths are set from its strings as they are written.
std::vector<std::uint8_t> EncodeFormFile(const FormFileHeader& header, std::span<FormRecord* const> records);

struct FormFileContents {
    FormFileHeader header;
    int declaredRecords = 0; // the header's record count N, as stored
    std::vector<FormRecord> records;
    // Set when the file ends inside its records or a record's lengths are
    // impossible (records then holds those before it), or, under a policy
    // that refuses them, when bytes follow the last record.
    std::optional<FormatError> damage;
    bool complete() const { return !damage; }
};

// Reads a form file. Refused: shorter than its header, a first 8 bytes other
// than "TSRAVer:" (unless the policy skips the check), or a font list path
// cut short; under RefuseFile also damaged records. file names the bytes in
// messages.
Decoded<FormFileContents> DecodeFormFile(std::span<const std::uint8_t> bytes, const std::string& file = {},
                                         ReadPolicy policy = ReadPolicy::Designer());
// The regular file at path, read and decoded.
Decoded<FormFileContents> ReadFormFile(const std::string& path, ReadPolicy policy = ReadPolicy::Designer());

} // namespace formats
