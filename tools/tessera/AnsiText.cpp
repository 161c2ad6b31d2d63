/*
 * Converts text between ANSI and UTF-8 by way of QString, and turns the bytes of a data file into
 * UTF-8. A named encoding is applied strictly, so an unknown name or a malformed byte ends in an
 * error. Without a name the bytes are tested as UTF-8 and otherwise converted from ANSI, a path
 * that sets no error.
 */
#include "tools/tessera/AnsiText.h"

#include "platform/gdi/Ansi.h"
#include "platform/gdi/CharacterSets.h"

#include <QString>
#include <QStringDecoder>

namespace cli {

std::string ansiToUtf8(std::string_view ansi) {
    return gdi::AnsiToQString(ansi).toStdString();
}

std::string utf8ToAnsi(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // fromUtf8 puts U+FFFD in place of malformed bytes, so finding one means bad UTF-8. Valid text
    // that itself holds U+FFFD takes the same way out and is returned unconverted.
    if (text.contains(QChar::ReplacementCharacter))
        return std::string(utf8);
    return gdi::QStringToAnsi(text);
}

std::optional<std::string> decodeData(std::string_view bytes, const std::optional<std::string>& encoding,
                                      std::string& error) {
    if (!encoding) {
        if (gdi::IsValidUtf8(bytes))
            return std::string(bytes);
        return gdi::AnsiToUtf8(bytes);
    }
    // Stateless makes a sequence cut off at the end of the data an error, instead of keeping it
    // for a next call.
    QStringDecoder decoder(encoding->c_str(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        error = "'" + *encoding + "' is not an encoding this system knows";
        return std::nullopt;
    }
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) {
        error = "the data is not valid " + *encoding;
        return std::nullopt;
    }
    return text.toStdString();
}

} // namespace cli
