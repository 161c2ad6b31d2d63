// The process-wide services object and the helpers every implementation
// shares: message box buttons and their default, Windows filter parsing.
#include "platform/ui/Services.h"

#include "platform/ui/Application.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/QtServices.h"

namespace ui {

namespace {

std::unique_ptr<Services>& installedServices() {
    // Never destroyed: windows and print jobs may still call services while
    // static objects of other libraries are torn down.
    static auto* installed = new std::unique_ptr<Services>();
    return *installed;
}

std::string& lastMessage() {
    static auto* text = new std::string();
    return *text;
}

// Jobs made one by one by the services, each with the printer when its
// EndDoc returns.
class SeparatePrintJobs : public PrintRun {
public:
    SeparatePrintJobs(Services& services, PrinterSettings settings)
        : m_services(services), m_settings(std::move(settings)) {}
    std::unique_ptr<PrintJob> CreateJob(bool landscape) override {
        PrinterSettings settings = m_settings;
        settings.landscape = landscape;
        return m_services.CreatePrinterDC(settings);
    }
    bool Finish() override { return true; }

private:
    Services& m_services;
    PrinterSettings m_settings;
};

} // namespace

std::unique_ptr<PrintRun> Services::StartPrintRun(const PrinterSettings& settings) {
    return std::make_unique<SeparatePrintJobs>(*this, settings);
}

std::string LastMessage() {
    return lastMessage();
}

void ClearLastMessage() {
    lastMessage().clear();
}

void NoteMessage(const std::string& text) {
    lastMessage() = text;
}

Services& services() {
    auto& installed = installedServices();
    if (!installed)
        installed = std::make_unique<QtServices>();
    return *installed;
}

std::unique_ptr<Services> setServices(std::unique_ptr<Services> replacement) {
    auto& installed = installedServices();
    std::unique_ptr<Services> previous = std::move(installed);
    installed = std::move(replacement);
    return previous;
}

bool Services::SetClipboardData(const std::string&, const std::vector<std::uint8_t>&,
                                const std::string& text) {
    return SetClipboardText(text);
}

std::optional<std::vector<std::uint8_t>> Services::ClipboardData(const std::string&) {
    return std::nullopt;
}

int Services::RunModalDialog(ModalDialog& dialog) {
    if (CanShowDialogs())
        return dialog.exec() == IDOK ? IDOK : IDCANCEL;
    return dialog.PressDefaultButton();
}

std::vector<int> MessageBoxButtons(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int DefaultMessageBoxAnswer(unsigned flags) {
    const std::vector<int> buttons = MessageBoxButtons(flags);
    const std::size_t index = (flags & MB_DEFMASK) >> 8;
    // A default beyond the last button falls back to the first, as Windows does.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string::npos ? filter.size() : bar;
        parts.push_back(filter.substr(start, end - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }

    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // The dialog reads the list up to the first empty part: the double
        // terminator that "||" becomes.
        if (parts[i].empty() || parts[i + 1].empty())
            break;
        pairs.emplace_back(parts[i], parts[i + 1]);
    }
    return pairs;
}

} // namespace ui
