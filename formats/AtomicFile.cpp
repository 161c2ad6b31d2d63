#include "formats/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace formats {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TEMPORARY_MARK = ".tmp-";
constexpr int MAX_LINK_HOPS = 40; // as the kernel's own limit

// Writes everything or reports failure; retries short writes and signals.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens a new, exclusive file beside target; the name is unique in the process
// and O_EXCL guards against any other writer.
int openTemporaryBeside(const fs::path& target, mode_t mode, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary +=
            std::string(TEMPORARY_MARK) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Removes "<target>.tmp-PID-N" files whose process is gone. A process that
// still runs may be writing its own; another user's temporaries are not ours
// to judge and fail to unlink where the directory says so.
void removeStaleTemporaries(const fs::path& target) {
    const std::string prefix = target.filename().string() + std::string(TEMPORARY_MARK);
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    fs::directory_iterator it(dir, error);
    if (error)
        return;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos || !allDigits(rest.substr(0, dash)) ||
            !allDigits(rest.substr(dash + 1)))
            continue;
        const long pid = std::stol(std::string(rest.substr(0, dash)));
        if (pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(entry.path().c_str());
    }
}

void syncDirectoryOf(const fs::path& file) {
    const fs::path dir = file.parent_path();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Gives the new file the replaced one's mode, and its owner and group where
// allowed (a user may keep the group only if a member of it).
void copyOwnership(int fd, const struct stat& old) {
    ::fchmod(fd, old.st_mode & 07777);
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0)
            ::fchmod(fd, old.st_mode & 07777); // a change of group may clear set-id bits
}

} // namespace

std::string AtomicWriteTarget(const std::string& path) {
    fs::path target(path);
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error)))
            break;
        const fs::path link = fs::read_symlink(target, error);
        if (error)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target.string();
}

AtomicFileWriter::AtomicFileWriter(const std::string& path, Replace replace) : m_replace(replace) {
    if (path.empty()) {
        m_error = ENOENT;
        return;
    }
    const fs::path target(AtomicWriteTarget(path));
    m_target = target.string();
    removeStaleTemporaries(target);

    struct stat old {};
    const bool replacing = replace == Replace::Existing && ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        m_error = EISDIR;
        return;
    }
    fs::path temporary;
    // A file being replaced: the temporary is private until it has the old
    // file's mode, so that a 0600 form is never readable by others on the way.
    m_fd = openTemporaryBeside(target, replacing ? 0600 : 0666, temporary);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    m_temporary = temporary.string();
    if (replacing)
        copyOwnership(m_fd, old);
}

AtomicFileWriter::~AtomicFileWriter() {
    Abandon();
}

bool AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (!ok())
        return false;
    // Small pieces gather into one write; a large one goes straight through.
    if (m_buffer.size() + bytes.size() > BUFFER_SIZE && !flush())
        return false;
    if (bytes.size() >= BUFFER_SIZE) {
        if (!writeAll(m_fd, bytes))
            m_error = errno;
        return m_error == 0;
    }
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
    return true;
}

bool AtomicFileWriter::flush() {
    if (!m_buffer.empty() && !writeAll(m_fd, m_buffer))
        m_error = errno;
    m_buffer.clear();
    return m_error == 0;
}

void AtomicFileWriter::Abandon() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

bool AtomicFileWriter::Commit() {
    if (!ok()) {
        const int reason = m_error ? m_error : EBADF;
        Abandon();
        errno = reason;
        return false;
    }
    if (!flush()) {
        const int reason = m_error;
        Abandon();
        errno = reason;
        return false;
    }
    bool done = ::fsync(m_fd) == 0;
    done = (::close(m_fd) == 0) && done;
    m_fd = -1;
    if (done && m_replace == Replace::Existing)
        done = ::rename(m_temporary.c_str(), m_target.c_str()) == 0;
    else if (done)
        done = ::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_target.c_str(), RENAME_NOREPLACE) == 0;
    if (!done) {
        const int reason = errno; // for the caller's message
        Abandon();
        errno = reason;
        return false;
    }
    m_temporary.clear();
    syncDirectoryOf(m_target);
    return true;
}

namespace {

bool writeThroughTemporary(const std::string& path, std::span<const std::uint8_t> bytes,
                           AtomicFileWriter::Replace replace) {
    AtomicFileWriter writer(path, replace);
    writer.Write(bytes); // a failure shows in Commit, with its errno
    return writer.Commit();
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    return writeThroughTemporary(path, bytes, AtomicFileWriter::Replace::Existing);
}

bool WriteNewFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    return writeThroughTemporary(path, bytes, AtomicFileWriter::Replace::Never);
}

} // namespace formats
