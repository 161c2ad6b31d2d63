// Print jobs on Qt: a CUPS printer, or a PDF file standing in for one.
//
// The job's device context paints on a QPrinter at the printer's resolution;
// HORZRES / VERTRES are the printable area, and device coordinates start at
// its top-left corner as on a Windows printer. Setting TESSERA_PRINT_TO_PDF
// to a file pattern such as /tmp/out-%d.pdf makes the default printer a
// "PDF" device: every job then writes the next numbered file (Letter paper,
// no margins, 300 dpi), so printing works headless and can be checked.
#pragma once

#include "platform/ui/Services.h"

#include <memory>

class QPrinter;

namespace gdi {
class PainterDevice;
}

namespace ui {

inline constexpr const char* kPrintToPdfVariable = "TESSERA_PRINT_TO_PDF";
inline constexpr const char* kPdfDevice = "PDF";

// The "PDF" printer when TESSERA_PRINT_TO_PDF is set: driver and device
// "PDF", the port holding the file pattern.
std::optional<PrinterSettings> PdfPrinterFromEnvironment();
// The pattern with its first "%d" replaced by the job number; the pattern is
// never used as a format string.
std::string PdfJobFileName(const std::string& pattern, int jobNumber);

class QtPrintJob : public PrintJob {
public:
    // Null when the printer is unknown or cannot be opened.
    static std::unique_ptr<QtPrintJob> Create(const PrinterSettings& settings);
    ~QtPrintJob() override;

    // Painting starts with the first use of the context (or StartDoc), so
    // the document name given to StartDoc reaches the spooler when StartDoc
    // comes first.
    gdi::DeviceContext& dc() override;
    bool StartDoc(const std::string& documentName) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;

    // The PDF file this job writes, empty for a printer.
    const std::string& outputFile() const { return m_outputFile; }

private:
    QtPrintJob(std::unique_ptr<QPrinter> printer, std::string outputFile);
    gdi::PainterDevice& device();
    bool painting() const;

    enum class Stage { Created, InDocument, InPage, Ended };
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<gdi::PainterDevice> m_device;
    std::string m_outputFile;
    Stage m_stage = Stage::Created;
    int m_pagesStarted = 0;
};

} // namespace ui
