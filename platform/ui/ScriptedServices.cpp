/*
 * Answers every UI request from queues filled beforehand and logs what was asked, so code that
 * needs a user or a printer can run unattended. A request takes the front entry of its own queue,
 * or a fixed default when that queue is empty. Printing goes through a job object that records
 * drawing calls page by page into a record shared with the services object, so the results outlive
 * the job. Switches on the configured printer make chosen printing steps fail.
 */
#include "platform/ui/ScriptedServices.h"

#include "platform/gdi/MetafileRecorder.h"
#include "platform/ui/DialogSupport.h"

namespace ui {

namespace {

// The outer optional tells an empty queue from a queued answer. When T is itself an optional, a
// queued nullopt comes back as a present value that holds nothing.
template <typename T> std::optional<T> takeFront(std::deque<T>& queue) {
    if (queue.empty())
        return std::nullopt;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

// The scripted printer's context: records like a metafile, answers the
// device capabilities of the configured printer.
class ScriptedPrinterDC : public gdi::MetafileRecorder {
public:
    // Landscape swaps both the page size and the resolutions: a 2400 x 3150 portrait page becomes
    // 3150 x 2400.
    ScriptedPrinterDC(const ScriptedPrinter& printer, bool landscape)
        : m_logPixelsX(landscape ? printer.logPixelsY : printer.logPixelsX),
          m_logPixelsY(landscape ? printer.logPixelsX : printer.logPixelsY),
          m_horzRes(landscape ? printer.vertRes : printer.horzRes),
          m_vertRes(landscape ? printer.horzRes : printer.vertRes) {}

    int GetDeviceCaps(int index) const override {
        switch (index) {
        case gdi::HORZRES:
        // The physical page equals the printable area, so this printer has no unprintable margins.
        case gdi::PHYSICALWIDTH:
            return m_horzRes;
        case gdi::VERTRES:
        case gdi::PHYSICALHEIGHT:
            return m_vertRes;
        case gdi::HORZSIZE:
            // Dots divided by dots per inch, times 25.4, kept in integers and rounded down: 2400
            // dots at 300 per inch give 609600 / 3000 = 203.
            return m_horzRes * 254 / (m_logPixelsX * 10); // millimetres
        case gdi::VERTSIZE:
            return m_vertRes * 254 / (m_logPixelsY * 10);
        default:
            return gdi::MetafileRecorder::GetDeviceCaps(index);
        }
    }

protected:
    int logPixelsX() const override { return m_logPixelsX; }
    int logPixelsY() const override { return m_logPixelsY; }

private:
    int m_logPixelsX, m_logPixelsY, m_horzRes, m_vertRes;
};

// Goes through StartDoc, then StartPage and EndPage for each page, then EndDoc or AbortDoc. A call
// out of that order returns false, except AbortDoc, which is accepted in any state. A job carries
// one document: once finished it cannot start another.
class ScriptedPrintJob : public PrintJob {
public:
    ScriptedPrintJob(const ScriptedPrinter& printer, std::shared_ptr<PrintJobRecord> record)
        : m_printer(printer), m_record(std::move(record)), m_dc(printer, m_record->settings.landscape) {}

    gdi::DeviceContext& dc() override { return m_dc; }

    bool StartDoc(const std::string& documentName) override {
        // Noted before the checks, so the record shows the name even when the start is refused.
        m_record->documentName = documentName;
        if (m_printer.failStartDoc || m_inDocument || m_finished)
            return false;
        m_inDocument = m_record->started = true;
        return true;
    }

    bool StartPage() override {
        if (m_printer.failStartPage || !m_inDocument || m_inPage)
            return false;
        m_dc.Close(); // what was drawn between pages is not on any page
        m_inPage = true;
        ++m_record->pagesStarted;
        return true;
    }

    bool EndPage() override {
        if (!m_inPage)
            return false;
        m_inPage = false;
        // The page is stored before the failure switch is looked at, so a failing EndPage still
        // leaves its page in the record.
        m_record->pages.push_back(m_dc.Close());
        return !m_printer.failEndPage;
    }

    bool EndDoc() override {
        if (!m_inDocument)
            return false;
        // A page still open is closed and recorded first; its result does not affect that of
        // EndDoc.
        if (m_inPage)
            EndPage();
        m_inDocument = false;
        // Set before the failure switch is tested, so a failed EndDoc also uses up the job and
        // leaves the record's ended flag false.
        m_finished = true;
        if (m_printer.failEndDoc)
            return false;
        m_record->ended = true;
        return true;
    }

    void AbortDoc() override {
        // Drawing on an open page is not added to the record, while pages already ended stay
        // there.
        m_inDocument = m_inPage = false;
        m_finished = true;
        m_record->aborted = true;
    }

private:
    ScriptedPrinter m_printer; // the switches as they were when the job began
    // Must be declared before m_dc, whose initializer reads the landscape setting through it.
    std::shared_ptr<PrintJobRecord> m_record;
    ScriptedPrinterDC m_dc;
    bool m_inDocument = false;
    bool m_inPage = false;
    bool m_finished = false;
};

} // namespace

void ScriptedServices::queueMessageBoxAnswer(int answer) {
    m_messageAnswers.push_back(answer);
}

void ScriptedServices::queueFileName(std::optional<std::string> fileName) {
    m_fileAnswers.push_back(std::move(fileName));
}

void ScriptedServices::queueColor(std::optional<gdi::COLORREF> color) {
    m_colorAnswers.push_back(color);
}

void ScriptedServices::queuePrintSetup(bool ok, std::optional<PrinterSettings> chosen) {
    m_printSetupAnswers.push_back({ok, std::move(chosen)});
}

void ScriptedServices::queueDialog(DialogScript script) {
    m_dialogScripts.push_back(std::move(script));
}

std::size_t ScriptedServices::pendingAnswers() const {
    return m_messageAnswers.size() + m_fileAnswers.size() + m_colorAnswers.size() +
           m_printSetupAnswers.size() + m_dialogScripts.size();
}

std::vector<std::string> ScriptedServices::messageTexts() const {
    std::vector<std::string> texts;
    for (const MessageRecord& message : m_messages)
        texts.push_back(message.text);
    return texts;
}

std::vector<PrintJobRecord> ScriptedServices::printJobs() const {
    std::vector<PrintJobRecord> jobs;
    for (const auto& job : m_printJobs)
        jobs.push_back(*job);
    return jobs;
}

// Clears only the log: queued answers, printer switches and typed clipboard data stay. A live job
// keeps its record through its own pointer, but printJobs no longer lists it.
void ScriptedServices::clearLog() {
    m_messages.clear();
    m_fileRequests.clear();
    m_colorRequests.clear();
    m_printSetupRequests.clear();
    m_dialogCaptions.clear();
    m_clipboardTexts.clear();
    m_helpCalls.clear();
    m_cursorChanges.clear();
    m_printJobs.clear();
}

int ScriptedServices::MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                                 std::uint16_t owner) {
    NoteMessage(text);
    // A queued answer is returned as it is, without checking it against the buttons in flags. With
    // none queued, MB_YESNO | MB_DEFBUTTON2 picks index 1 of IDYES, IDNO, so the answer is IDNO.
    const int answer = takeFront(m_messageAnswers).value_or(DefaultMessageBoxAnswer(flags));
    m_messages.push_back({text, caption, flags, owner, answer});
    return answer;
}

std::optional<std::string> ScriptedServices::FileDialog(const FileDialogRequest& request) {
    m_fileRequests.push_back(request);
    // An empty queue and a queued nullopt both end as Cancel.
    return takeFront(m_fileAnswers).value_or(std::nullopt);
}

std::optional<gdi::COLORREF> ScriptedServices::ChooseColor(gdi::COLORREF initial) {
    m_colorRequests.push_back(initial);
    return takeFront(m_colorAnswers).value_or(std::nullopt);
}

std::optional<PrinterSettings> ScriptedServices::GetDefaultPrinter() {
    if (!m_printer.hasDefaultPrinter)
        return std::nullopt;
    return PrinterSettings{"Scripted", m_printer.device, "LPT1:", false};
}

std::unique_ptr<PrintJob> ScriptedServices::CreatePrinterDC(const PrinterSettings& settings) {
    if (m_printer.failCreateDC)
        return nullptr;
    auto record = std::make_shared<PrintJobRecord>();
    record->settings = settings;
    // Stores a second pointer to the record before the job takes the first. A refused creation
    // returns earlier and leaves no record.
    m_printJobs.push_back(record);
    return std::make_unique<ScriptedPrintJob>(m_printer, std::move(record));
}

bool ScriptedServices::PrintSetup(PrinterSettings& settings) {
    // Logged before the answer is applied, so the log holds the settings the caller passed in.
    m_printSetupRequests.push_back(settings);
    const PrintSetupAnswer answer = takeFront(m_printSetupAnswers).value_or(PrintSetupAnswer{true, {}});
    // Cancel leaves the caller's settings alone even if replacements were queued with it.
    if (answer.ok && answer.chosen)
        settings = *answer.chosen;
    return answer.ok;
}

bool ScriptedServices::SetClipboardText(const std::string& text) {
    if (m_clipboardBusy)
        return false;
    m_clipboardTexts.push_back(text);
    // New plain text replaces typed data too: with the type cleared, ClipboardData finds nothing.
    m_clipboardType.clear();
    return true;
}

bool ScriptedServices::SetClipboardData(const std::string& mimeType, const std::vector<std::uint8_t>& bytes,
                                        const std::string& text) {
    // Has to come before the type is set, because it clears the type. When the clipboard is busy,
    // the earlier contents stay untouched.
    if (!SetClipboardText(text))
        return false;
    m_clipboardType = mimeType;
    m_clipboardData = bytes;
    return true;
}

std::optional<std::vector<std::uint8_t>> ScriptedServices::ClipboardData(const std::string& mimeType) {
    if (m_clipboardType.empty() || m_clipboardType != mimeType)
        return std::nullopt;
    return m_clipboardData;
}

void ScriptedServices::Help(const std::string& helpFile, HelpCommand command, unsigned long context) {
    m_helpCalls.push_back({helpFile, command, context});
}

void ScriptedServices::SetCursor(CursorShape shape) {
    m_cursorChanges.push_back(shape);
}

int ScriptedServices::RunModalDialog(ModalDialog& dialog) {
    m_dialogCaptions.push_back(dialog.windowTitle().toStdString());
    // Taken off the queue before it runs, so a dialog opened from inside the script gets the next
    // script.
    std::optional<DialogScript> script = takeFront(m_dialogScripts);
    if (!script)
        return dialog.PressDefaultButton();
    // Drops a result left from an earlier run, so that only what this script does can count as
    // IDOK.
    dialog.setResult(0);
    (*script)(dialog);
    // A script that leaves the dialog open (say, after a refused value) has
    // given up: the dialog is cancelled.
    if (dialog.result() == IDOK)
        return IDOK;
    dialog.done(IDCANCEL);
    return IDCANCEL;
}

} // namespace ui
