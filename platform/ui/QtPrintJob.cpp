#include "platform/ui/QtPrintJob.h"

#include "platform/gdi/PainterDevice.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>

namespace ui {

namespace {

constexpr int kPdfResolution = 300;

int s_pdfJobCount = 0;

QPageLayout::Orientation orientationOf(const PrinterSettings& settings) {
    return settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

bool isPdfPrinter(const PrinterSettings& settings) {
    return settings.driver == kPdfDevice || settings.device == kPdfDevice;
}

} // namespace

std::optional<PrinterSettings> PdfPrinterFromEnvironment() {
    const char* pattern = std::getenv(kPrintToPdfVariable);
    if (pattern == nullptr || *pattern == '\0')
        return std::nullopt;
    return PrinterSettings{kPdfDevice, kPdfDevice, pattern, false};
}

std::string PdfJobFileName(const std::string& pattern, int jobNumber) {
    std::string name = pattern;
    if (const std::size_t at = name.find("%d"); at != std::string::npos)
        name.replace(at, 2, std::to_string(jobNumber));
    return name;
}

std::unique_ptr<QtPrintJob> QtPrintJob::Create(const PrinterSettings& settings) {
    if (isPdfPrinter(settings)) {
        std::string pattern = settings.port;
        if (pattern.empty()) {
            if (auto fromEnvironment = PdfPrinterFromEnvironment())
                pattern = fromEnvironment->port;
        }
        if (pattern.empty())
            return nullptr;
        const std::string fileName = PdfJobFileName(pattern, ++s_pdfJobCount);
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(fileName));
        printer->setResolution(kPdfResolution);
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), orientationOf(settings),
                                           QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        return std::unique_ptr<QtPrintJob>(new QtPrintJob(std::move(printer), fileName));
    }

    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(settings.device));
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    printer->setPageOrientation(orientationOf(settings));
    return std::unique_ptr<QtPrintJob>(new QtPrintJob(std::move(printer), {}));
}

QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer, std::string outputFile)
    : m_printer(std::move(printer)), m_outputFile(std::move(outputFile)) {}

QtPrintJob::~QtPrintJob() {
    // A job dropped before EndDoc is not printed, as DeleteDC without
    // EndDoc discards the spooled pages.
    if (m_stage != Stage::Ended && m_device)
        AbortDoc();
    m_device.reset();
}

gdi::PainterDevice& QtPrintJob::device() {
    if (!m_device) {
        const int resolution = m_printer->resolution();
        const QRect printable = m_printer->pageLayout().paintRectPixels(resolution);
        m_device = std::make_unique<gdi::PainterDevice>(m_printer.get(), resolution, resolution,
                                                        printable.width(), printable.height(), false);
    }
    return *m_device;
}

gdi::DeviceContext& QtPrintJob::dc() {
    return device();
}

bool QtPrintJob::painting() const {
    return m_device && m_device->painter() != nullptr && m_device->painter()->isActive();
}

bool QtPrintJob::StartDoc(const std::string& documentName) {
    if (m_stage != Stage::Created)
        return false;
    if (!m_printer->paintingActive() && !documentName.empty())
        m_printer->setDocName(QString::fromStdString(documentName));
    device();
    if (!painting())
        return false;
    m_stage = Stage::InDocument;
    return true;
}

bool QtPrintJob::StartPage() {
    if (m_stage != Stage::InDocument)
        return false;
    // Painting opens the first page itself; later pages need a new sheet.
    if (m_pagesStarted > 0 && !m_printer->newPage())
        return false;
    ++m_pagesStarted;
    m_stage = Stage::InPage;
    return true;
}

bool QtPrintJob::EndPage() {
    if (m_stage != Stage::InPage)
        return false;
    m_stage = Stage::InDocument;
    return true;
}

bool QtPrintJob::EndDoc() {
    if (m_stage != Stage::InDocument && m_stage != Stage::InPage)
        return false;
    const bool ended = painting() && m_device->painter()->end();
    m_stage = Stage::Ended;
    if (!ended)
        return false;
    return m_outputFile.empty() || QFile(QString::fromStdString(m_outputFile)).size() > 0;
}

void QtPrintJob::AbortDoc() {
    if (m_stage == Stage::Ended)
        return;
    // The PDF engines cannot abort; what they wrote is removed instead.
    m_printer->abort();
    if (painting())
        m_device->painter()->end();
    if (!m_outputFile.empty())
        QFile::remove(QString::fromStdString(m_outputFile));
    m_stage = Stage::Ended;
}

} // namespace ui
