// Replacing a file whole: the bytes go to a temporary file in the target's
// directory, are flushed to disk, and the temporary is renamed over the
// target, so that a failed or interrupted write never loses the previous
// file and no reader ever sees half of the new one.
//
// - The replaced file keeps its permission bits, and its owner and group
//   where the process may set them; a new file gets 0666 less the umask.
// - A symbolic link at the target is written through: the file it points to
//   (following every link) is replaced atomically and the link stays a link.
//   A link that points nowhere creates the file it names.
// - Temporaries are named "<target>.tmp-<pid>-<n>". Those left by a process
//   that no longer runs (one killed while writing) are removed when the same
//   target is written again.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace formats {

// False on failure, with errno telling why.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// The same for a file that must not exist yet: false with errno EEXIST when
// path exists, whoever made it and however late.
bool WriteNewFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// The file a write to path replaces: path itself, or the final target of the
// symbolic links at path.
std::string AtomicWriteTarget(const std::string& path);

} // namespace formats
