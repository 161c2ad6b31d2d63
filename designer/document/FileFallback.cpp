#include "designer/document/FileFallback.h"

#include "platform/gdi/Metafile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// A path from a Windows machine: it cannot be opened here as it stands.
bool isForeignPath(const std::string& path) {
    if (path.find('\\') != std::string::npos)
        return true;
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path.empty() ? fs::path(".") : path, error);
}

// A regular file in the same directory whose name differs from path's only
// in case; the first in name order when there are several.
std::optional<fs::path> findIgnoringCase(const fs::path& path) {
    const fs::path dir = path.parent_path();
    const std::string wanted = path.filename().string();
    std::error_code error;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, error);
    if (error)
        return std::nullopt;
    std::optional<fs::path> best;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (!equalsIgnoringCase(name, wanted) || !isRegularFile(entry.path()))
            continue;
        if (!best || name < best->filename().string())
            best = dir.empty() ? fs::path(name) : dir / name;
    }
    return best;
}

std::optional<std::string> findForReading(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    if (isRegularFile(path))
        return path;
    if (auto match = findIgnoringCase(path))
        return match->string();
    return std::nullopt;
}

} // namespace

std::string BareFileName(const std::string& path) {
    const std::size_t colon = path.find(':');
    const std::string afterDrive = colon == std::string::npos ? path : path.substr(colon + 1);
    const auto lastSeparator = std::find_if(afterDrive.rbegin(), afterDrive.rend(), isSeparator);
    if (lastSeparator == afterDrive.rend())
        return path;
    return std::string(lastSeparator.base(), afterDrive.end());
}

std::optional<std::string> OpenFileWithFallback(const std::string& path, FileMode mode) {
    const bool foreign = isForeignPath(path);
    const std::string bare = BareFileName(path);
    if (mode == FileMode::Read) {
        if (!foreign)
            if (auto found = findForReading(path))
                return found;
        return findForReading(bare);
    }
    if (!foreign && !path.empty() && isDirectory(fs::path(path).parent_path()) && !isDirectory(path))
        return path;
    if (bare.empty() || isDirectory(bare) || !isDirectory(fs::path(bare).parent_path()))
        return std::nullopt;
    // Write back over the file a case-blind read would find, rather than
    // leave two files whose names differ only in case.
    if (!isRegularFile(bare))
        if (auto match = findIgnoringCase(bare))
            return match->string();
    return bare;
}

std::optional<std::ifstream> OpenForReadingWithFallback(const std::string& path) {
    const std::optional<std::string> resolved = OpenFileWithFallback(path, FileMode::Read);
    if (!resolved)
        return std::nullopt;
    std::ifstream in(*resolved, std::ios::binary);
    if (!in)
        return std::nullopt;
    return in;
}

bool WriteFileWithFallback(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::optional<std::string> resolved = OpenFileWithFallback(path, FileMode::Write);
    return resolved && gdi::WriteFileAtomically(*resolved, bytes);
}
