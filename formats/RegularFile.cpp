/*
 * Reads one regular file into memory, up to a byte limit set by the caller. The path is opened
 * first, and type and size are then asked of the open descriptor, so a path replaced in the
 * meantime cannot change the answer. The size fixes the buffer, a loop fills it, and the buffer is
 * cut to what arrived. The failures it checks for come back as a FormatError holding the path.
 */
#include "formats/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace formats {

namespace {

FormatError fault(FormatError::Kind kind, const std::string& path, std::string what) {
    return FormatError{kind, path, 0, std::move(what)};
}

// Owns one descriptor, so the early returns below need no close of their own. A negative number is
// a failed open and is left alone. Copying is deleted because two owners would close the same
// number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

Decoded<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::uint64_t maxBytes,
                                                   bool refuseLarger) {
    if (path.empty())
        return fault(FormatError::Kind::CannotOpen, path, "no file name given");
    // Non-blocking, so that opening a FIFO with no writer returns at once
    // and is refused below instead of waiting for ever.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // Wrapping the descriptor makes no system call, so errno still holds open's reason.
    if (fd.get() < 0)
        return fault(FormatError::Kind::CannotOpen, path,
                     std::string("cannot be opened: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return fault(FormatError::Kind::Unreadable, path,
                     std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        return fault(FormatError::Kind::NotRegular, path, "is a directory, not a file");
    if (!S_ISREG(info.st_mode))
        return fault(FormatError::Kind::NotRegular, path, "is not a regular file");

    // With maxBytes 100, a 250-byte file is refused here or, without refuseLarger, cut to its
    // first 100 bytes by the min below. Exactly 100 bytes passes either way.
    if (refuseLarger && static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return fault(FormatError::Kind::TooLarge, path,
                     "is too large: " + std::to_string(info.st_size) + " bytes, at most " +
                         std::to_string(maxBytes));
    const std::uint64_t size = std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_size), maxBytes);
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return fault(FormatError::Kind::Unreadable, path,
                     "cannot be read: " + std::to_string(size) + " bytes cannot be held in memory");
    } catch (const std::length_error&) {
        return fault(FormatError::Kind::Unreadable, path,
                     "cannot be read: " + std::to_string(size) + " bytes cannot be held in memory");
    }
    std::size_t done = 0;
    // read may return less than was asked, so each turn continues at done. An empty file skips the
    // loop and gives an empty vector; bytes appended after fstat are not read.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fault(FormatError::Kind::Unreadable, path,
                         std::string("cannot be read: ") + std::strerror(errno));
        }
        if (got == 0)
            break; // the file shrank while it was read: what is there is the file
        done += static_cast<std::size_t>(got);
    }
    // Drops the zeros that the first resize left behind the last byte read.
    bytes.resize(done);
    return bytes;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace formats
