// How the designer finds its binary files (forms, data templates, font lists,
// the settings file): by their path, else by their bare name in the current
// directory. Files written on 16-bit Windows carry backslash paths, drive
// letters and upper-case names, so '\' and '/' both separate directories, a
// path with a backslash or a drive letter is taken to name a place that does
// not exist here, and a name not found exactly is matched without regard to
// case in the same directory.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class FileMode { Read, Write };

// The bare name: what follows the last separator of the part after the first
// ':'; a path without separators there is its own bare name.
std::string BareFileName(const std::string& path);

// The file that opening path in that mode reaches, or none. For Read it is
// an existing regular file; for Write a name in an existing directory.
std::optional<std::string> OpenFileWithFallback(const std::string& path, FileMode mode);

// Opens a file for binary reading through the fallback; none when it does not open.
std::optional<std::ifstream> OpenForReadingWithFallback(const std::string& path);

// Writes the file whole through the fallback. The file is replaced only once
// every byte is written; false when it could not be.
bool WriteFileWithFallback(const std::string& path, std::span<const std::uint8_t> bytes);
