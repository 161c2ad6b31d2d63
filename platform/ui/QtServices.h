// The services on Qt: real dialogs when there is a display; without one
// (offscreen platform, no application) message boxes write "caption: text"
// to stderr and take their default button, file and colour dialogs answer
// Cancel, modal dialogs keep their initial values (Services::RunModalDialog),
// and nothing ever waits for a user.
#pragma once

#include "platform/ui/Services.h"

#include <QStringList>

namespace ui {

class QtServices : public Services {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                   std::uint16_t owner = 0) override;
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
    std::optional<gdi::COLORREF> ChooseColor(gdi::COLORREF initial) override;

    // The CUPS default printer, or the "PDF" printer when
    // TESSERA_PRINT_TO_PDF is set (QtPrintJob.h).
    std::optional<PrinterSettings> GetDefaultPrinter() override;
    std::unique_ptr<PrintJob> CreatePrinterDC(const PrinterSettings& settings) override;
    // A CUPS printer's run batches its jobs (CupsPrintRun.h); the "PDF"
    // printer's jobs are made one by one.
    std::unique_ptr<PrintRun> StartPrintRun(const PrinterSettings& settings) override;
    bool PrintSetup(PrinterSettings& settings) override;

    bool SetClipboardText(const std::string& text) override;
    bool SetClipboardData(const std::string& mimeType, const std::vector<std::uint8_t>& bytes,
                          const std::string& text) override;
    std::optional<std::vector<std::uint8_t>> ClipboardData(const std::string& mimeType) override;
    // Opens the page of the help file's book (HelpBooks.h) in the help
    // window; a book that is not installed is reported as "Cannot find the
    // help file NAME.".
    void Help(const std::string& helpFile, HelpCommand command, unsigned long context = 0) override;
    void SetCursor(CursorShape shape) override;

private:
    bool m_waitCursorShown = false;
};

// Converts a Windows filter ("Tessera File (*.tsw)|*.TSW|All Files
// (*.*)|*.*") to Qt name filters ("Tessera File (*.tsw)", "All Files (*)"):
// "*.*" becomes "*", ';' lists become spaces, and a description whose
// parenthesised patterns differ from the real ones gets the real ones added.
QStringList QtNameFilters(const std::string& windowsFilter);

// The name chosen in a file dialog with the default extension appended when
// it has none.
std::string WithDefaultExtension(const std::string& fileName, const std::string& extension);

} // namespace ui
