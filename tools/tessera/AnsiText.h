// The engine and the designer's files keep 8-bit Windows ANSI (code page
// 1252) text; the command line reads and writes UTF-8. Conversions here.
#pragma once

#include <string>
#include <string_view>

namespace cli {

std::string ansiToUtf8(std::string_view ansi);
// Characters the code page lacks become '?'. Text that is not valid UTF-8 is
// taken to be ANSI already and returned as it is.
std::string utf8ToAnsi(std::string_view utf8);

} // namespace cli
