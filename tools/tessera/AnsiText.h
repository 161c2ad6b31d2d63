// The designer's files keep 8-bit Windows ANSI (code page 1252) text; the
// command line reads and writes UTF-8 and runs the engine in UTF-8.
// Conversions here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

std::string ansiToUtf8(std::string_view ansi);
// Characters the code page lacks become '?'. Text that is not valid UTF-8 is
// taken to be ANSI already and returned as it is.
std::string utf8ToAnsi(std::string_view utf8);

// A data file's bytes as UTF-8: read in the named encoding (any name Qt's
// converters know: "UTF-8", "windows-1252", "ISO-8859-2", "Shift_JIS" ...)
// when one is given, else as UTF-8 when they are valid UTF-8 and as 1252
// (what Windows programs export) when they are not. None with error set
// for a name no converter knows or bytes that are not in the named encoding.
std::optional<std::string> decodeData(std::string_view bytes, const std::optional<std::string>& encoding,
                                      std::string& error);

} // namespace cli
