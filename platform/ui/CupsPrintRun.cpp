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
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
        const QPageLayout::Orientation orientation =
            landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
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

// A job of a batch: its pages in the batch's PDF and what goes with it.
struct BatchJob {
    std::string title;
    const CupsOptions* options = nullptr;
    int firstPage = 0;
    int count = 0;
};
struct Batch {
    QByteArray pdf;
    std::vector<BatchJob> jobs;
};

// Cuts batches into their jobs and hands them to the queue, in order, on a
// thread of its own, so that the next batch is painted meanwhile. After a
// refusal every later job is dropped.
class BatchSubmitter {
public:
    explicit BatchSubmitter(std::string queue) : m_queue(std::move(queue)) {}
    ~BatchSubmitter() {
        Wait();
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // False once a job was refused; the batch is then dropped. At most two
    // batches wait, so a slow scheduler holds back the painting rather than
    // letting the batches pile up.
    bool Submit(Batch batch) {
        std::unique_lock lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_changed.wait(lock, [this] { return m_failed || m_waiting.size() < 2; });
        if (m_failed)
            return false;
        m_waiting.push_back(std::move(batch));
        m_changed.notify_all();
        return true;
    }
    // Waits until every batch submitted is with the queue; false when a job
    // was refused.
    bool Wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting.empty() && !m_busy; });
        return !m_failed;
    }
    bool failed() {
        std::lock_guard lock(m_mutex);
        return m_failed;
    }

private:
    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            if (m_waiting.empty())
                return;
            Batch batch = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_busy = true;
            lock.unlock();
            const bool accepted = submit(batch);
            lock.lock();
            m_busy = false;
            if (!accepted) {
                m_failed = true;
                m_waiting.clear();
            }
            m_changed.notify_all();
        }
    }
    bool submit(const Batch& batch) const {
        PdfPages pages(batch.pdf.constData(), static_cast<std::size_t>(batch.pdf.size()));
        for (const BatchJob& job : batch.jobs) {
            const std::optional<std::string> part = pages.Part(job.firstPage, job.count);
            if (!part || !SubmitPdfJob(m_queue, job.title, *job.options, part->data(), part->size()))
                return false;
        }
        return true;
    }

    const std::string m_queue;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_waiting;
    bool m_busy = false;
    bool m_failed = false;
    bool m_stopping = false;
    std::thread m_thread;
};

class CupsPrintRun : public PrintRun {
public:
    CupsPrintRun(std::string queue, CupsPrinterSetup setup)
        : m_setup(std::move(setup)), m_submitter(std::move(queue)) {
        m_pdf.setOutputFormat(QPrinter::PdfFormat);
        m_pdf.setResolution(m_setup.resolution);
        m_pdf.setColorMode(m_setup.colorMode);
        m_pdf.setFullPage(false);
    }
    ~CupsPrintRun() override { Finish(); }

    std::unique_ptr<PrintJob> CreateJob(bool landscape) override;
    bool Finish() override { return flush() && m_submitter.Wait(); }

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
        if (m_submitter.failed() || dc.painter() == nullptr || !dc.painter()->isActive())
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
            m_pending.push_back({title, &m_setup.options[orientationIndex(landscape)], firstPage, count});
        if (m_batchPages >= kPagesPerBatch)
            return flush();
        return !m_submitter.failed();
    }
    // Its pages stay in the batch's PDF but no job takes them.
    void abortJob(int savedState) {
        if (m_device)
            m_device->RestoreDC(savedState);
    }

private:
    void openBatch(bool landscape) {
        m_pdf.setOutputFileName(m_dir.filePath("batch.pdf"));
        m_pdf.setPageLayout(m_setup.layouts[orientationIndex(landscape)]);
        const QRect printable = m_pdf.pageLayout().paintRectPixels(m_setup.resolution);
        m_device = std::make_unique<gdi::PainterDevice>(&m_pdf, m_setup.resolution, m_setup.resolution,
                                                        printable.width(), printable.height(), false);
        m_batchLandscape = landscape;
        m_batchPages = 0;
    }

    // Ends the batch's PDF and hands it with its jobs to the submitter.
    bool flush() {
        if (!m_device)
            return !m_submitter.failed();
        const bool written =
            m_device->painter() != nullptr && m_device->painter()->isActive() && m_device->painter()->end();
        m_device.reset();
        Batch batch;
        batch.jobs.swap(m_pending);
        QFile file(m_pdf.outputFileName());
        if (written && file.open(QIODevice::ReadOnly))
            batch.pdf = file.readAll();
        file.close();
        file.remove();
        if (batch.jobs.empty())
            return !m_submitter.failed();
        return m_submitter.Submit(std::move(batch));
    }

    CupsPrinterSetup m_setup;
    QTemporaryDir m_dir;
    QPrinter m_pdf{QPrinter::HighResolution};
    std::unique_ptr<gdi::PainterDevice> m_device;
    bool m_batchLandscape = false;
    int m_batchPages = 0;
    std::vector<BatchJob> m_pending;
    // Last: its thread ends before the rest goes.
    BatchSubmitter m_submitter;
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

} // namespace ui

ui::PrintRun* tessera_start_cups_print_run(const ui::PrinterSettings* settings) {
    std::optional<ui::CupsPrinterSetup> setup = ui::readPrinterSetup(*settings);
    if (!setup)
        return nullptr;
    return new ui::CupsPrintRun(ui::CupsQueueName(settings->device), std::move(*setup));
}
