// Services for tests: answers come from queues, everything asked is logged,
// and the printer is a recording.
//
// Each kind of request has its own queue. When a queue is empty the request
// gets what a headless run gets: a message box its default button, a file or
// colour dialog Cancel, print setup OK without changes, a modal dialog its
// OK button. The scripted printer hands out device contexts that record each
// page as a metafile (so a test reads back exactly which calls a page got,
// e.g. the viewport origin and extent it was played at) and report the
// configured device capabilities.
#pragma once

#include "platform/gdi/Metafile.h"
#include "platform/ui/Services.h"

#include <deque>
#include <functional>

namespace ui {

struct MessageRecord {
    std::string text;
    std::string caption;
    unsigned flags = 0;
    std::uint16_t owner = 0;
    int answer = 0;
};

struct HelpRecord {
    std::string helpFile;
    HelpCommand command = HelpCommand::Index;
    unsigned long context = 0;
};

// One job on the scripted printer, kept after the job itself is gone.
struct PrintJobRecord {
    PrinterSettings settings; // as given to CreatePrinterDC
    std::string documentName;
    bool started = false; // StartDoc succeeded
    bool ended = false;   // EndDoc succeeded
    bool aborted = false;
    int pagesStarted = 0;
    std::vector<gdi::Metafile> pages; // one per EndPage
};

// The scripted printer. Sizes are those of the portrait page; a landscape
// job swaps them, as a printer driver does.
struct ScriptedPrinter {
    bool hasDefaultPrinter = true;
    std::string device = "Scripted Printer";
    int logPixelsX = 300;
    int logPixelsY = 300;
    int horzRes = 2400;
    int vertRes = 3150;
    bool failCreateDC = false;
    bool failStartDoc = false;
    bool failStartPage = false;
    bool failEndPage = false;
    bool failEndDoc = false;
};

class ModalDialog;
// A dialog script sets controls and presses buttons (ModalDialog::
// PressButton); the dialog's result afterwards is the answer.
using DialogScript = std::function<void(ModalDialog&)>;

class ScriptedServices : public Services {
public:
    // --- Answers ----------------------------------------------------------
    void queueMessageBoxAnswer(int answer);
    void queueFileName(std::optional<std::string> fileName); // nullopt = Cancel
    void queueColor(std::optional<gdi::COLORREF> color);     // nullopt = Cancel
    // ok = false cancels; chosen replaces the settings on OK.
    void queuePrintSetup(bool ok, std::optional<PrinterSettings> chosen = std::nullopt);
    void queueDialog(DialogScript script);
    // Answers queued but not yet asked for, all kinds together.
    std::size_t pendingAnswers() const;

    ScriptedPrinter& printer() { return m_printer; }
    void setClipboardBusy(bool busy) { m_clipboardBusy = busy; }

    // --- What was asked ---------------------------------------------------
    const std::vector<MessageRecord>& messages() const { return m_messages; }
    std::vector<std::string> messageTexts() const;
    const std::vector<FileDialogRequest>& fileRequests() const { return m_fileRequests; }
    const std::vector<gdi::COLORREF>& colorRequests() const { return m_colorRequests; }
    const std::vector<PrinterSettings>& printSetupRequests() const { return m_printSetupRequests; }
    const std::vector<std::string>& dialogCaptions() const { return m_dialogCaptions; }
    // Texts that reached the clipboard; the last is what it holds.
    const std::vector<std::string>& clipboardTexts() const { return m_clipboardTexts; }
    const std::vector<HelpRecord>& helpCalls() const { return m_helpCalls; }
    const std::vector<CursorShape>& cursorChanges() const { return m_cursorChanges; }
    // Every job created, in order, as it stands now (a live job keeps
    // writing to its record; this is a copy).
    std::vector<PrintJobRecord> printJobs() const;
    void clearLog();

    // --- Services -----------------------------------------------------------
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                   std::uint16_t owner = 0) override;
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
    std::optional<gdi::COLORREF> ChooseColor(gdi::COLORREF initial) override;
    std::optional<PrinterSettings> GetDefaultPrinter() override;
    std::unique_ptr<PrintJob> CreatePrinterDC(const PrinterSettings& settings) override;
    bool PrintSetup(PrinterSettings& settings) override;
    bool SetClipboardText(const std::string& text) override;
    bool SetClipboardData(const std::string& mimeType, const std::vector<std::uint8_t>& bytes,
                          const std::string& text) override;
    std::optional<std::vector<std::uint8_t>> ClipboardData(const std::string& mimeType) override;
    void Help(const std::string& helpFile, HelpCommand command, unsigned long context = 0) override;
    void SetCursor(CursorShape shape) override;
    int RunModalDialog(ModalDialog& dialog) override;

private:
    struct PrintSetupAnswer {
        bool ok;
        std::optional<PrinterSettings> chosen;
    };

    std::deque<int> m_messageAnswers;
    std::deque<std::optional<std::string>> m_fileAnswers;
    std::deque<std::optional<gdi::COLORREF>> m_colorAnswers;
    std::deque<PrintSetupAnswer> m_printSetupAnswers;
    std::deque<DialogScript> m_dialogScripts;

    ScriptedPrinter m_printer;
    bool m_clipboardBusy = false;

    std::vector<MessageRecord> m_messages;
    std::vector<FileDialogRequest> m_fileRequests;
    std::vector<gdi::COLORREF> m_colorRequests;
    std::vector<PrinterSettings> m_printSetupRequests;
    std::vector<std::string> m_dialogCaptions;
    std::vector<std::string> m_clipboardTexts;
    std::string m_clipboardType;
    std::vector<std::uint8_t> m_clipboardData;
    std::vector<HelpRecord> m_helpCalls;
    std::vector<CursorShape> m_cursorChanges;
    std::vector<std::shared_ptr<PrintJobRecord>> m_printJobs; // shared with the jobs
};

} // namespace ui
