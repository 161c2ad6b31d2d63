// Print jobs on Qt: a CUPS printer, or a PDF file standing in for one.
//
// The job's device context paints on a QPrinter at the printer's resolution;
// HORZRES / VERTRES are the printable area, and device coordinates start at
// its top-left corner as on a Windows printer. Setting TESSERA_PRINT_TO_PDF
// to a file pattern such as /tmp/out-%d.pdf makes the default printer a
// "PDF" device: every job then writes the next numbered file (Letter paper,
// no margins, 300 dpi), so printing works headless and can be checked. A
// pattern without %d gets "-%d" before its extension. Numbers continue after
// the highest one already in the directory, and a job never replaces a file:
// the job's PDF is made in memory and written by EndDoc under the first free
// number, whole or not at all.
#pragma once

#include "platform/ui/Services.h"

#include <memory>

class QBuffer;
class QPagedPaintDevice;
class QPdfWriter;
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
// Whether the settings name the "PDF" printer rather than a CUPS one.
bool IsPdfPrinter(const PrinterSettings& settings);
// The pattern with its first "%d" replaced by the job number ("-%d" put
// before the extension when it has none); the pattern is never used as a
// format string.
std::string PdfJobFileName(const std::string& pattern, int jobNumber);
// The highest job number of the pattern's files in its directory, 0 for none.
int HighestPdfJobNumber(const std::string& pattern);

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

    // The PDF file this job writes, empty for a printer; EndDoc moves it on
    // to the next free number when another job took it meanwhile.
    const std::string& outputFile() const { return m_outputFile; }

private:
    QtPrintJob(std::unique_ptr<QPrinter> printer);
    QtPrintJob(std::string pattern, int jobNumber, bool landscape);
    gdi::PainterDevice& device();
    QPagedPaintDevice& paged() const;
    bool painting() const;
    bool writeJobFile();

    enum class Stage { Created, InDocument, InPage, Ended };
    std::unique_ptr<QPrinter> m_printer;
    // A PDF job: the document in memory and the file pattern.
    std::unique_ptr<QBuffer> m_pdfBytes;
    std::unique_ptr<QPdfWriter> m_pdf;
    std::string m_pattern;
    int m_jobNumber = 0;
    std::unique_ptr<gdi::PainterDevice> m_device;
    std::string m_outputFile;
    Stage m_stage = Stage::Created;
    int m_pagesStarted = 0;
};

} // namespace ui
