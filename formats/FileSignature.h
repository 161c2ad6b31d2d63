// The 12 bytes that open form, data template and font list files: "TSRAVer:"
// and a four-byte version text. A document carries the version of the last
// form it read into every file it writes.
#pragma once

#include <array>
#include <cstring>

namespace formats {

inline constexpr int SIGNATURE_SIZE = 12;
inline constexpr int SIGNATURE_MAGIC_SIZE = 8; // "TSRAVer:", all a form reader compares
using FileSignature = std::array<char, SIGNATURE_SIZE>;
inline constexpr FileSignature NEW_FILE_SIGNATURE = {'T', 'S', 'R', 'A', 'V', 'e',
                                                     'r', ':', '1', '.', '0', '0'};

// True when bytes (at least SIGNATURE_MAGIC_SIZE of them) open with "TSRAVer:".
inline bool HasSignatureMagic(const void* bytes) {
    return std::memcmp(bytes, NEW_FILE_SIGNATURE.data(), SIGNATURE_MAGIC_SIZE) == 0;
}

} // namespace formats
