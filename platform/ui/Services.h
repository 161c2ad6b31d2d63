// The UI services seam: everything the system asks of the user or of the
// desktop goes through one Services object.
//
// The Qt implementation shows real dialogs; without a display (offscreen
// platform, the command line) message boxes write their text to stderr and
// take their default button, so a script never blocks. Tests install a
// ScriptedServices (ScriptedServices.h) that answers from a queue and keeps
// a log of everything shown.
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
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_ICONHAND = 0x0010,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_DEFBUTTON2 = 0x0100,
};
enum DialogResult : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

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

enum class HelpCommand { Index, Contents, Context, Quit };
enum class CursorShape { Arrow, Wait };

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
    // The print setup dialog of the designer; false when cancelled.
    virtual bool PrintSetup(PrinterSettings& settings) = 0;

    // One block of text on the clipboard; false when the clipboard is busy.
    virtual bool SetClipboardText(const std::string& text) = 0;
    virtual void Help(const std::string& helpFile, HelpCommand command, unsigned long context = 0) = 0;
    virtual void SetCursor(CursorShape shape) = 0;
};

// The process's services: the Qt implementation unless one was installed.
Services& services();
// Installs replacement services (tests); returns the previous ones.
std::unique_ptr<Services> setServices(std::unique_ptr<Services> replacement);

// Splits a Windows filter text into (description, pattern) pairs.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter);

} // namespace ui
