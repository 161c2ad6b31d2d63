// Windows ANSI (code page 1252) text, the encoding of every stored string.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace gdi {

QString AnsiToQString(std::string_view text);
QChar AnsiToQChar(unsigned char code);
// Characters outside code page 1252 become '?'.
std::string QStringToAnsi(const QString& text);

} // namespace gdi
