#include "tools/tessera/AnsiText.h"

#include "platform/gdi/Ansi.h"

#include <QString>

namespace cli {

std::string ansiToUtf8(std::string_view ansi) { return gdi::AnsiToQString(ansi).toStdString(); }

std::string utf8ToAnsi(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (text.contains(QChar::ReplacementCharacter))
        return std::string(utf8);
    return gdi::QStringToAnsi(text);
}

} // namespace cli
