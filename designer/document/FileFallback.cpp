#include "designer/document/FileFallback.h"

#include "formats/AtomicFile.h"
#include "formats/FileNames.h"
#include "formats/RegularFile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A path from a Windows machine: it cannot be opened here as it stands.
bool isForeignPath(const std::string& path) {
    if (path.find('\\') != std::string::npos)
        return true;
    // The length test must come first so that path[1] exists, and the cast keeps isalpha defined
    // for bytes above 127. "C:FORM.TSW" counts as foreign, "1:a" does not.
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

bool isDirectory(const fs::path& path) {
    std::error_code error;
    // A name without a directory part has an empty parent, which stands for the current directory.
    // The error_code overload makes a failed lookup answer false instead of throwing.
    return fs::is_directory(path.empty() ? fs::path(".") : path, error);
}

std::optional<std::string> findIgnoringCase(const std::string& path) {
    const fs::path p(path);
    return formats::FindIgnoringCase(p.parent_path().string(), p.filename().string());
}

std::optional<std::string> findForReading(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    if (formats::IsRegularFile(path))
        return path;
    return findIgnoringCase(path);
}

} // namespace

std::optional<std::string> OpenFileWithFallback(const std::string& path, FileMode mode) {
    const bool foreign = isForeignPath(path);
    const std::string bare = formats::BareFileName(path);
    if (mode == FileMode::Read) {
        if (!foreign)
            if (auto found = findForReading(path))
                return found;
        return findForReading(bare);
    }
    // A path of this machine is written where it says or not at all: a
    // folder that vanished since the file was opened must not send the
    // user's work, reported as saved, to a file of the same name elsewhere.
    if (!foreign) {
        if (path.empty() || !isDirectory(fs::path(path).parent_path()) || isDirectory(path))
            return std::nullopt;
        return path;
    }
    if (bare.empty() || isDirectory(bare) || !isDirectory(fs::path(bare).parent_path()))
        return std::nullopt;
    // Write back over the file a case-blind read would find, rather than
    // leave two files whose names differ only in case.
    if (!formats::IsRegularFile(bare))
        if (auto match = findIgnoringCase(bare))
            return match;
    return bare;
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    if (path.empty() || formats::BareFileName(path).find('.') != std::string::npos)
        return path;
    return path + extension;
}

std::string SystemErrorText() {
    return std::strerror(errno);
}

bool WriteFileWithFallback(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string* reason) {
    const std::optional<std::string> resolved = OpenFileWithFallback(path, FileMode::Write);
    if (!resolved) {
        if (reason != nullptr)
            *reason = path.empty()        ? "The file has no name"
                      : isDirectory(path) ? "It is a folder"
                                          : "The folder does not exist";
        return false;
    }
    if (formats::WriteFileAtomically(*resolved, bytes))
        return true;
    // The text comes from errno, so put no call that may set errno between the failed write and
    // this line.
    if (reason != nullptr)
        *reason = SystemErrorText();
    return false;
}
