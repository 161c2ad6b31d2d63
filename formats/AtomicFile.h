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
#include <vector>

namespace formats {

// False on failure, with errno telling why.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// The same for a file that must not exist yet: false with errno EEXIST when
// path exists, whoever made it and however late.
bool WriteNewFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// A file written in pieces and then put in place whole: the pieces go to the
// temporary; Commit() flushes and renames it over the target; a writer
// destroyed without a successful Commit() removes its temporary and leaves
// the target as it was.
class AtomicFileWriter {
public:
    enum class Replace { Existing, Never };
    // False from ok() (errno telling why) when the temporary cannot be made.
    explicit AtomicFileWriter(const std::string& path, Replace replace = Replace::Existing);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool ok() const { return m_fd >= 0 && m_error == 0; }
    // False once any write has failed; later writes do nothing.
    bool Write(std::span<const std::uint8_t> bytes);
    // False on failure, with errno telling why; the temporary is removed.
    bool Commit();
    // Removes the temporary; the target stays as it was.
    void Abandon();

private:
    static constexpr std::size_t BUFFER_SIZE = 64 * 1024;
    bool flush();

    std::vector<std::uint8_t> m_buffer;
    std::string m_target;
    std::string m_temporary;
    Replace m_replace;
    int m_fd = -1;
    int m_error = 0;
};

// The file a write to path replaces: path itself, or the final target of the
// symbolic links at path.
std::string AtomicWriteTarget(const std::string& path);

} // namespace formats
