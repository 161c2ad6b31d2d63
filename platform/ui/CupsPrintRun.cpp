#include "platform/ui/CupsPrintRun.h"

#include "platform/gdi/PainterDevice.h"
#include "platform/ui/CupsQueue.h"
#include "platform/ui/PdfPages.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

namespace ui {

namespace {

// Pages painted into one PDF before it is cut into jobs: enough that the
// font embedding is paid rarely, few enough that a refused job wastes little
// painting and the first jobs reach the printer soon.
constexpr int kPagesPerBatch = 100;

// What Qt's print support makes of the printer for a job, in each
// orientation.
struct CupsPrinterSetup {
    QPageLayout layouts[2]; // portrait, landscape
    CupsOptions options[2];
    int resolution = 0;
    QPrinter::ColorMode colorMode = QPrinter::Color;
};

int orientationIndex(bool landscape) {
    return landscape ? 1 : 0;
}

// The "sides" option Qt sends for a duplex mode in an orientation.
std::string sidesOption(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation) {
    switch (duplex) {
    case QPrinter::DuplexAuto:
        return orientation == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge";
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    case QPrinter::DuplexNone:
        break;
    }
    return "one-sided";
}

std::optional<CupsPrinterSetup> readPrinterSetup(const PrinterSettings& settings) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(settings.device));
    if (info.isNull())
        return std::nullopt;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return std::nullopt;
    CupsPrinterSetup setup;
    setup.resolution = printer.resolution();
    setup.colorMode = printer.colorMode();
    for (const bool landscape : {false, true}) {
        const QPageLayout::Orientation orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        printer.setPageOrientation(orientation);
        QPageLayout& layout = setup.layouts[orientationIndex(landscape)];
        layout = printer.pageLayout();
        CupsOptions& options = setup.options[orientationIndex(landscape)];
        options.emplace_back("media", layout.pageSize().key().toStdString());
        options.emplace_back("sides", sidesOption(printer.duplex(), orientation));
        if (landscape)
            options.emplace_back("landscape", "");
    }
    return setup;
}

class CupsPrintRun : public PrintRun {
public:
    CupsPrintRun(std::string queue, CupsPrinterSetup setup)
        : m_queue(std::move(queue)), m_setup(std::move(setup)) {
        m_pdf.setOutputFormat(QPrinter::PdfFormat);
        m_pdf.setResolution(m_setup.resolution);
        m_pdf.setColorMode(m_setup.colorMode);
        m_pdf.setFullPage(false);
    }
    ~CupsPrintRun() override { Finish(); }

    std::unique_ptr<PrintJob> CreateJob(bool landscape) override;
    bool Finish() override { return flush(); }

    // The batch's context, the batch in the job's orientation.
    gdi::PainterDevice& device(bool landscape) {
        if (m_device && m_batchLandscape != landscape)
            flush();
        if (!m_device)
            openBatch(landscape);
        return *m_device;
    }
    // A job's document starts; false when the batch cannot be painted or a
    // job before it was refused. savedState is what endJob restores.
    bool beginJob(bool landscape, int& firstPage, int& savedState) {
        gdi::PainterDevice& dc = device(landscape);
        if (m_failed || dc.painter() == nullptr || !dc.painter()->isActive())
            return false;
        firstPage = m_batchPages;
        savedState = dc.SaveDC();
        return true;
    }
    bool startPage() {
        // Painting opened the batch's first page itself.
        if (m_batchPages > 0 && !m_pdf.newPage())
            return false;
        ++m_batchPages;
        return true;
    }
    // A job whose pages go to the printer; count 0 sends nothing.
    bool endJob(const std::string& title, bool landscape, int firstPage, int count, int savedState) {
        m_device->RestoreDC(savedState);
        if (count > 0)
            m_pending.push_back({title, landscape, firstPage, count});
        if (m_batchPages >= kPagesPerBatch)
            return flush();
        return !m_failed;
    }
    // Its pages stay in the batch's PDF but no job takes them.
    void abortJob(int savedState) {
        if (m_device)
            m_device->RestoreDC(savedState);
    }

private:
    struct PendingJob {
        std::string title;
        bool landscape = false;
        int firstPage = 0;
        int count = 0;
    };

    void openBatch(bool landscape) {
        m_pdf.setOutputFileName(m_dir.filePath("batch.pdf"));
        m_pdf.setPageLayout(m_setup.layouts[orientationIndex(landscape)]);
        const QRect printable = m_pdf.pageLayout().paintRectPixels(m_setup.resolution);
        m_device = std::make_unique<gdi::PainterDevice>(&m_pdf, m_setup.resolution, m_setup.resolution,
                                                        printable.width(), printable.height(), false);
        m_batchLandscape = landscape;
        m_batchPages = 0;
    }

    // Ends the batch's PDF and hands its jobs to the queue in order.
    bool flush() {
        if (!m_device)
            return !m_failed;
        const bool written = m_device->painter() != nullptr && m_device->painter()->isActive() &&
                             m_device->painter()->end();
        m_device.reset();
        QFile file(m_pdf.outputFileName());
        const QByteArray bytes = written && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();
        file.remove();
        std::vector<PendingJob> jobs;
        jobs.swap(m_pending);
        if (jobs.empty())
            return !m_failed;
        PdfPages pages(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        for (const PendingJob& job : jobs) {
            if (m_failed)
                break;
            const std::optional<std::string> part = pages.Part(job.firstPage, job.count);
            m_failed = !part || !SubmitPdfJob(m_queue, job.title, m_setup.options[orientationIndex(job.landscape)],
                                              part->data(), part->size());
        }
        return !m_failed;
    }

    std::string m_queue;
    CupsPrinterSetup m_setup;
    QTemporaryDir m_dir;
    QPrinter m_pdf{QPrinter::HighResolution};
    std::unique_ptr<gdi::PainterDevice> m_device;
    bool m_batchLandscape = false;
    int m_batchPages = 0;
    std::vector<PendingJob> m_pending;
    bool m_failed = false;
};

class CupsRunJob : public PrintJob {
public:
    CupsRunJob(CupsPrintRun& run, bool landscape) : m_run(run), m_landscape(landscape) {}
    ~CupsRunJob() override { AbortDoc(); }

    gdi::DeviceContext& dc() override { return m_run.device(m_landscape); }
    bool StartDoc(const std::string& documentName) override {
        if (m_stage != Stage::Created || !m_run.beginJob(m_landscape, m_firstPage, m_savedState))
            return false;
        m_title = documentName;
        m_stage = Stage::InDocument;
        return true;
    }
    bool StartPage() override {
        if (m_stage != Stage::InDocument || !m_run.startPage())
            return false;
        ++m_pages;
        m_stage = Stage::InPage;
        return true;
    }
    bool EndPage() override {
        if (m_stage != Stage::InPage)
            return false;
        m_stage = Stage::InDocument;
        return true;
    }
    bool EndDoc() override {
        if (m_stage != Stage::InDocument && m_stage != Stage::InPage)
            return false;
        m_stage = Stage::Ended;
        return m_run.endJob(m_title, m_landscape, m_firstPage, m_pages, m_savedState);
    }
    void AbortDoc() override {
        if (m_stage == Stage::InDocument || m_stage == Stage::InPage)
            m_run.abortJob(m_savedState);
        m_stage = Stage::Ended;
    }

private:
    enum class Stage { Created, InDocument, InPage, Ended };
    CupsPrintRun& m_run;
    bool m_landscape;
    Stage m_stage = Stage::Created;
    std::string m_title;
    int m_firstPage = 0;
    int m_pages = 0;
    int m_savedState = 0;
};

std::unique_ptr<PrintJob> CupsPrintRun::CreateJob(bool landscape) {
    return std::make_unique<CupsRunJob>(*this, landscape);
}

} // namespace

std::unique_ptr<PrintRun> StartCupsPrintRun(const PrinterSettings& settings) {
    std::optional<CupsPrinterSetup> setup = readPrinterSetup(settings);
    if (!setup)
        return nullptr;
    return std::make_unique<CupsPrintRun>(CupsQueueName(settings.device), std::move(*setup));
}

} // namespace ui
