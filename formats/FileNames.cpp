/*
 * Turns a file name stored inside another file into a path that can be opened here.
 * ResolveNamedFile tries the stored name, then its bare form from BareFileName, and falls back on
 * FindIgnoringCase last. An empty directory string means the current directory throughout.
 */
#include "formats/FileNames.h"

#include "formats/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace formats {

namespace fs = std::filesystem;

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a has. The
    // casts keep bytes above 127 from reaching tolower as negative values, which it does not
    // accept.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::exists(fs::path(path), error);
}

std::string inDirectory(const std::string& directory, const std::string& name) {
    return directory.empty() ? name : (fs::path(directory) / name).string();
}

} // namespace

std::string BareFileName(std::string_view path) {
    std::size_t cut = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        // A colon cuts only at index 1 after a letter: "C:A.TFL" gives "A.TFL", but "AB:C" stays
        // whole.
        const bool driveColon = c == ':' && i == 1 && std::isalpha(static_cast<unsigned char>(path[0]));
        if (c == '/' || c == '\\' || driveColon)
            cut = i + 1;
    }
    return std::string(path.substr(cut));
}

std::optional<std::string> FindIgnoringCase(const std::string& directory, const std::string& name) {
    if (name.empty())
        return std::nullopt;
    std::error_code error;
    fs::directory_iterator it(directory.empty() ? fs::path(".") : fs::path(directory), error);
    if (error)
        return std::nullopt;
    std::optional<std::string> best;
    for (const fs::directory_entry& entry : it) {
        const std::string found = entry.path().filename().string();
        // Directory order is unspecified, so the smallest matching name is kept: of "a.tfl" and
        // "A.TFL" the latter wins, as 'A' sorts before 'a'.
        if (!equalsIgnoringCase(found, name) || (best && found >= *best))
            continue;
        if (IsRegularFile(inDirectory(directory, found)))
            best = found;
    }
    if (!best)
        return std::nullopt;
    return inDirectory(directory, *best);
}

std::optional<std::string> ResolveNamedFile(const std::string& name, const std::string& namingFile) {
    if (name.empty())
        return std::nullopt;
    if (exists(name))
        return name;
    const std::string bare = BareFileName(name);
    if (bare.empty())
        return std::nullopt;
    const std::string namingDirectory = fs::path(namingFile).parent_path().string();
    // The naming file's directory first; when that is the current directory
    // the second look is the same one.
    const std::string directories[] = {namingDirectory, std::string()};
    // Both directories are tried for the exact name before either is searched without case, so an
    // exact match in the current directory beats a case variant beside the naming file.
    for (const std::string& directory : directories)
        if (const std::string candidate = inDirectory(directory, bare); exists(candidate))
            return candidate;
    for (const std::string& directory : directories)
        if (std::optional<std::string> match = FindIgnoringCase(directory, bare))
            return match;
    return std::nullopt;
}

} // namespace formats
