// The UI services seam: everything the system asks of the user or of the
// desktop goes through one Services object.
//
// The Qt implementation shows real dialogs; without a display (offscreen
// platform, the command line) message boxes write their text to stderr and
// take their default button, so a script never blocks. Tests install a
// ScriptedServices (ScriptedServices.h) that answers from a queue and keeps
// a log of everything shown.
//
// Texts and paths are UTF-8, as the system spells file names; a caller that
// holds stored Windows ANSI text converts it first (platform/gdi/Ansi.h).
#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Message box styles and answers (the Windows values).
enum MessageBoxFlags : unsigned {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    MB_TYPEMASK = 0x000F,
    MB_ICONHAND = 0x0010,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_ICONMASK = 0x00F0,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,
    MB_DEFMASK = 0x0F00,
};
enum DialogResult : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7
};

struct FileDialogRequest {
    bool save = false;
    std::string title; // empty: the platform's "Open" / "Save As"
    // Windows filter text: "Form Files (*.tsw)|*.tsw|All Files (*.*)|*.*||"
    std::string filter;
    std::string defaultExtension; // without the dot
    std::string initialName;
    bool overwritePrompt = true;
    bool fileMustExist = true;
};

// The default printer's settings, obtained without a dialog.
struct PrinterSettings {
    std::string driver;
    std::string device; // printer (queue) name
    std::string port;
    bool landscape = false;
};

// A printer device context with its job control (StartDoc ... EndDoc).
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual gdi::DeviceContext& dc() = 0;
    virtual bool StartDoc(const std::string& documentName) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    virtual void AbortDoc() = 0;
};

// The jobs of one print on one printer, made one after another (a document
// printed page by page, a job each). A run may hand its jobs to the printer
// as they end or a few at a time; Finish waits until every job ended so far
// is with the printer.
class PrintRun {
public:
    virtual ~PrintRun() = default;
    // The next job; null when the printer context cannot be created.
    virtual std::unique_ptr<PrintJob> CreateJob(bool landscape) = 0;
    // False when the printer refused a job ended so far: the jobs after it
    // are dropped.
    virtual bool Finish() = 0;
};

enum class HelpCommand { Index, Contents, Context, Quit };
enum class CursorShape { Arrow, Wait };

class ModalDialog; // DialogSupport.h

class Services {
public:
    virtual ~Services() = default;

    // owner: window handle from the handle registry, 0 for none.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                           std::uint16_t owner = 0) = 0;
    virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<gdi::COLORREF> ChooseColor(gdi::COLORREF initial) = 0;

    virtual std::optional<PrinterSettings> GetDefaultPrinter() = 0;
    // Null when the printer context cannot be created.
    virtual std::unique_ptr<PrintJob> CreatePrinterDC(const PrinterSettings& settings) = 0;
    // A run of jobs on the printer; by default each job is CreatePrinterDC's
    // with the settings in the job's orientation, handed over by its EndDoc.
    virtual std::unique_ptr<PrintRun> StartPrintRun(const PrinterSettings& settings);
    // The print setup dialog of the designer; false when cancelled.
    virtual bool PrintSetup(PrinterSettings& settings) = 0;

    // One block of text on the clipboard; false when the clipboard is busy.
    virtual bool SetClipboardText(const std::string& text) = 0;
    // Data of a MIME type of the program's own, with plain text beside it for
    // other programs; false when the clipboard is busy.
    virtual bool SetClipboardData(const std::string& mimeType, const std::vector<std::uint8_t>& bytes,
                                  const std::string& text);
    // The clipboard's data of that type, none when it holds none.
    virtual std::optional<std::vector<std::uint8_t>> ClipboardData(const std::string& mimeType);
    virtual void Help(const std::string& helpFile, HelpCommand command, unsigned long context = 0) = 0;
    virtual void SetCursor(CursorShape shape) = 0;

    // Runs a modal dialog whose controls are already set up (ModalDialog::
    // DoModal calls this) and returns IDOK or IDCANCEL. With a display it
    // runs the dialog's own loop; without one it presses OK at once, so a
    // headless run takes the dialog's initial values and never blocks.
    virtual int RunModalDialog(ModalDialog& dialog);
};

// The process's services: the Qt implementation unless one was installed.
Services& services();
// Installs replacement services (tests); returns the previous ones.
std::unique_ptr<Services> setServices(std::unique_ptr<Services> replacement);

// The text of the last message box shown in this process (UTF-8), empty when
// none was shown since the start or since ClearLastMessage. Programs that
// drive the engine without a screen read the reason for a failed call here.
// Every Services implementation notes its message boxes with NoteMessage.
std::string LastMessage();
void ClearLastMessage();
void NoteMessage(const std::string& text);

// The answer a message box gives when nobody can press a button: IDOK for
// MB_OK / MB_OKCANCEL, IDYES for the Yes/No kinds, IDABORT, IDRETRY; the
// second or third button with MB_DEFBUTTON2 / MB_DEFBUTTON3.
int DefaultMessageBoxAnswer(unsigned flags);
// The answers of a message box's buttons, left to right (IDOK, IDCANCEL ...).
std::vector<int> MessageBoxButtons(unsigned flags);

// Splits a Windows filter text into (description, pattern) pairs. The list
// ends at the first empty part (the "||" terminator); a description without
// a pattern is dropped.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter);

} // namespace ui
