// How the designer opens its own files (forms, data templates, font lists,
// the settings file) by the path it was given: by that path, else by its
// bare name (formats/FileNames.h) in the current directory. Files written on
// 16-bit Windows carry backslash paths, drive letters and upper-case names,
// so a path with a backslash or a drive letter is taken to name a place that
// does not exist here, and a name not found exactly is matched without
// regard to case in the same directory. A font list named inside a form is
// found by the rule for such names instead (formats::ResolveNamedFile).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

enum class FileMode { Read, Write };

// The file that opening path in that mode reaches, or none. For Read it is
// an existing regular file, by the path or else by the bare name; for Write
// the path itself when its directory exists, and only a path from a Windows
// machine, which names no place here, goes to its bare name.
std::optional<std::string> OpenFileWithFallback(const std::string& path, FileMode mode);

// Writes the file whole through the fallback and the atomic writer
// (formats/AtomicFile.h); false when it could not be, with the reason in
// words in *reason when it is given.
bool WriteFileWithFallback(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string* reason = nullptr);

// path with extension (".tsw") appended when its file name has none.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

// Why the last system call failed, in words ("Permission denied").
std::string SystemErrorText();
