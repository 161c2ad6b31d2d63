// Exports that hand the engine's messages to a program that has no screen to
// read them on.
#include "engine/EngineInstance.h"
#include "engine/ViewerFrame.h"
#include "engine/include/rvdll.h"
#include "platform/gdi/Ansi.h"
#include "platform/ui/Services.h"

#include <QStringDecoder>
#include <string>

namespace {

// Message texts are UTF-8, but a file name the caller gave in Windows ANSI
// may stand in one unconverted; such a text is passed on as it is.
std::string ToAnsi(const std::string& text) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (decoder.hasError())
        return text;
    return gdi::QStringToAnsi(decoded);
}

std::string& Returned() {
    static auto* text = new std::string();
    return *text;
}

} // namespace

extern "C" {

const char* RVLASTMESSAGE(void) {
    try {
        // An instance in UTF-8 takes its messages in UTF-8 too.
        const CViewerFrame* frame = CurrentInstance();
        Returned() = frame && frame->isUtf8() ? ui::LastMessage() : ToAnsi(ui::LastMessage());
    } catch (...) {
        Returned().clear();
    }
    return Returned().c_str();
}

int16_t RVCLEARLASTMESSAGE(void) {
    ui::ClearLastMessage();
    return 1;
}

} // extern "C"
