// Byte layout of form files (.tsw), which data template files (.tf) share:
// a 26-byte header (signature, record count N, font list path length L,
// resolution, page width and height), the L bytes of the font list path, then
// N object records of 30 bytes each followed by their text and I.D. bytes.
// All little-endian, strings without terminators.
#pragma once

#include "designer/document/FileSignature.h"
#include "designer/document/FormObject.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr int FORM_HEADER_SIZE = 26;
inline constexpr int FORM_RECORD_FIXED_SIZE = 30; // 22-byte block and 8-byte rectangle

struct FormFileHeader {
    FileSignature signature = NEW_FILE_SIGNATURE;
    std::int16_t resolution = 300;
    float pageWidth = 8.5f;
    float pageHeight = 11.0f;
    std::string fontListPath;
};

// The bytes of a form file holding these objects in this order. Each
// object's stored lengths are set from its strings as they are written.
std::vector<std::uint8_t> EncodeFormFile(const FormFileHeader& header, std::span<CFormObject* const> objects);

struct FormFileContents {
    FormFileHeader header;
    std::vector<std::unique_ptr<CFormObject>> objects;
    // False when the file ends inside its records (or a record's lengths
    // are impossible): objects then holds the records before that point.
    bool complete = true;
};

// Reads a form file. None when it is not one: shorter than its header, a
// first 8 bytes other than "TSRAVer:", or a font list path cut short.
std::optional<FormFileContents> DecodeFormFile(std::istream& in);
