// Import... of the Properties window: a text object's text from a plain
// text file. Only printable ASCII and line ends survive, so the text lays out
// the same on every device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* IMPORT_TEXT_TITLE = "Select ASCII Text File";
inline constexpr const char* IMPORT_TEXT_FILTER = "Text Files [*.txt]|*.TXT|All Files [*.*]|*.*|";
// Larger files are ignored.
inline constexpr long MAX_IMPORT_TEXT_BYTES = 10000;

// The bytes 32 to 127, CR and LF of `bytes`, in order.
std::string KeepImportableText(std::string_view bytes);

// The importable text of the file at `path`; none when the file cannot be
// opened or read, or is larger than MAX_IMPORT_TEXT_BYTES.
std::optional<std::string> ReadImportText(const std::string& path);

// Asks for a text file and reads it; none when the user cancels or the file
// is refused. No message is shown either way.
std::optional<std::string> ImportTextFile();
