// Byte layout of the settings file "TESSA.INI": the 106-byte DesignSettings
// block, then P bytes of the last form's path, P being the i16 at offset 2.
//
//   0 reserved (300)        2 P                    4 text indent
//   6 line style            8 rectangle style     10 text flags
//  12 line flags           14 rectangle flags     16 reserved (50)
//  18 current font         20 line weight         22 line weight copy
//  24 6 reserved bytes     30 reserved (100)      32 repeats x4
//  40 offsets X,Y x4       56 colours x3          68 reserved f32 x3
//  80 text width f32       84 reserved f32 x4    100 draw field outline
// 102 shade field area    104 text display option
#pragma once

#include "designer/document/DesignSettings.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

// The bytes of the settings file: the block as held, with P set from the path.
std::vector<std::uint8_t> EncodeSettingsFile(const DesignSettings& settings, const std::string& lastFormPath);

struct SettingsFileContents {
    DesignSettings settings;
    std::string lastFormPath;
};

// None when the file is shorter than the block. A path length that is
// negative or runs past the end of the file gives an empty path.
std::optional<SettingsFileContents> DecodeSettingsFile(std::istream& in);
