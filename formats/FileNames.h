// Finding a file that another file names: a form's font list, a data
// template's font list, a form's bitmap. Files made on 16-bit Windows carry
// drive letters, backslashes and upper-case names, files made here carry
// absolute paths, and either may have been copied elsewhere since. The rule:
//
//   1. the name as stored, if that file exists;
//   2. its bare name in the directory of the file that names it, then in the
//      current directory;
//   3. a file in those two directories whose name equals the bare name
//      without regard to case, the first in name order.
//
// Paths a user types (command-line arguments, dialogs) are used as given and
// do not go through this rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace formats {

// What follows the last '/', '\' or drive-letter ':' ("C:\FORMS\A.TFL" and
// "C:A.TFL" give "A.TFL"); a name without any is its own bare name.
std::string BareFileName(std::string_view path);

// The path to open for name as namingFile stores it, or none when no file
// matches. The path found may still be a directory or a device when the name
// as stored points at one: the reader refuses what is not a regular file.
std::optional<std::string> ResolveNamedFile(const std::string& name, const std::string& namingFile);

// A regular file in directory (the current directory when empty) whose name
// equals name without regard to case; the first in name order.
std::optional<std::string> FindIgnoringCase(const std::string& directory, const std::string& name);

} // namespace formats
