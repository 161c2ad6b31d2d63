// Windows ANSI (code page 1252) text, the encoding of every stored string.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace gdi {

QString AnsiToQString(std::string_view text);
QChar AnsiToQChar(unsigned char code);
// The code page 1252 byte of a character, none when the code page lacks it.
std::optional<unsigned char> AnsiCodeOf(char32_t character);
// Characters outside code page 1252 become '?'.
std::string QStringToAnsi(const QString& text);

} // namespace gdi
