// Reading a file of one of our formats whole. Only regular files are read (a
// FIFO would block, /dev/zero never ends, a directory has no bytes), and no
// more than the format can hold, however large the file claims to be: the
// size comes from the open file itself, never from seeking a stream.
#pragma once

#include "formats/Decoded.h"

#include <cstdint>
#include <string>
#include <vector>

namespace formats {

// The first min(file size, maxBytes) bytes of the regular file at path, or
// with refuseLarger a TooLarge error for a file over maxBytes. The error
// names the file: it cannot be opened, is not a regular file, or cannot be
// read.
Decoded<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::uint64_t maxBytes,
                                                   bool refuseLarger = false);

// True when path names an existing regular file (symbolic links followed).
bool IsRegularFile(const std::string& path);

} // namespace formats
