// Byte layout of font list files (.tfl): the 12-byte signature, the entry
// count E, then E records of 20 bytes (face name length F, I.D. length D,
// weight code, point size, rotation, italic, underline, strike-through), each
// followed by F bytes of face name and D bytes of I.D.
#pragma once

#include "designer/document/FileSignature.h"
#include "designer/document/FontList.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <vector>

inline constexpr int FONT_LIST_HEADER_SIZE = 14;
inline constexpr int FONT_RECORD_FIXED_SIZE = 20;

// The bytes of a font list file. Each entry's stored lengths are set from its
// strings as they are written.
std::vector<std::uint8_t> EncodeFontListFile(const FileSignature& signature, CFontList& fonts);

// Reads the entries of a font list file whose 12 signature bytes, version
// included, equal the given ones. An empty face name or I.D. reads back as
// the built-in default's. None when the signature differs, the header is
// short or the file ends inside a record: a list is taken whole or not at all.
std::optional<std::vector<CFontEntry>> DecodeFontListFile(std::istream& in, const FileSignature& signature);
