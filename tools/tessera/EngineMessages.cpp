/*
 * Turns message boxes into lines on standard error by wrapping the process's ui services; every
 * other service call goes on to the wrapped object. Installation swaps the services first and then
 * Qt's message handler, keeping the earlier handler to forward to. A box whose text is not a
 * warning sets a process-wide flag, which commands read afterwards and which nothing here clears,
 * so a single error marks the rest of the run.
 */
#include "tools/tessera/EngineMessages.h"

#include "platform/ui/QtServices.h"

#include <QtGlobal>
#include <cctype>
#include <iostream>
#include <memory>
#include <set>

namespace cli {

namespace {

bool s_errorShown = false;
// Null until installation stores the handler that was in place before, hence the test before each
// forward.
QtMessageHandler s_qtHandler = nullptr;

// Qt's own services for everything but the message boxes.
class CommandLineServices : public ui::Services {
public:
    explicit CommandLineServices(std::unique_ptr<ui::Services> inner) : m_inner(std::move(inner)) {}

    // The title and the last argument are ignored. The caller gets the default answer for its
    // flags and carries on as if that button had been pressed.
    int MessageBox(const std::string& text, const std::string&, unsigned flags, std::uint16_t) override {
        ui::NoteMessage(text);
        const std::string line = OneLineMessage(text);
        const bool warning = IsWarningMessage(text);
        if (!warning)
            s_errorShown = true;
        // The set holds flattened lines, so texts that differ only in line breaks or runs of
        // blanks count as the same message and print once.
        if (m_shown.insert(line).second)
            std::cerr << "tessera: " << (warning ? "warning: " : "") << line << "\n";
        return ui::DefaultMessageBoxAnswer(flags);
    }
    std::optional<std::string> FileDialog(const ui::FileDialogRequest& request) override {
        return m_inner->FileDialog(request);
    }
    std::optional<gdi::COLORREF> ChooseColor(gdi::COLORREF initial) override {
        return m_inner->ChooseColor(initial);
    }
    std::optional<ui::PrinterSettings> GetDefaultPrinter() override { return m_inner->GetDefaultPrinter(); }
    std::unique_ptr<ui::PrintJob> CreatePrinterDC(const ui::PrinterSettings& settings) override {
        return m_inner->CreatePrinterDC(settings);
    }
    bool PrintSetup(ui::PrinterSettings& settings) override { return m_inner->PrintSetup(settings); }
    bool SetClipboardText(const std::string& text) override { return m_inner->SetClipboardText(text); }
    void Help(const std::string& helpFile, ui::HelpCommand command, unsigned long context) override {
        m_inner->Help(helpFile, command, context);
    }
    void SetCursor(ui::CursorShape shape) override { m_inner->SetCursor(shape); }
    int RunModalDialog(ui::ModalDialog& dialog) override { return m_inner->RunModalDialog(dialog); }

private:
    std::unique_ptr<ui::Services> m_inner;
    std::set<std::string> m_shown;
};

void commandLineQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt says this on every run without a session (cron, ssh, containers,
    // CI) and then uses a directory of its own: not the command's business.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")) &&
        message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    if (s_qtHandler)
        s_qtHandler(type, context, message);
}

} // namespace

void InstallCommandLineMessages() {
    // Taking the current services out hands over their ownership, which the wrapper needs in order
    // to forward to them.
    std::unique_ptr<ui::Services> previous = ui::setServices(nullptr);
    // The forwarding methods use m_inner without a test, so it must not be null.
    if (!previous)
        previous = std::make_unique<ui::QtServices>();
    ui::setServices(std::make_unique<CommandLineServices>(std::move(previous)));
    s_qtHandler = qInstallMessageHandler(commandLineQtMessage);
}

bool EngineReportedErrors() {
    return s_errorShown;
}

std::string OneLineMessage(const std::string& text) {
    std::string line;
    for (char c : text) {
        // The cast matters: isspace is undefined for a negative char, which bytes from 0x80 up can
        // be.
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (space && (line.empty() || line.back() == ' '))
            continue;
        line += space ? ' ' : c;
    }
    // Runs of blanks were already collapsed, so at most one trailing space is left to remove.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsWarningMessage(const std::string& text) {
    // The engine draws the text in another face when the form's is missing.
    return text.rfind("The font:", 0) == 0;
}

} // namespace cli
