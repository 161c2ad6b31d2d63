/*
 * Runs a print job either on a system printer through QPrinter or into a numbered PDF file. Create
 * chooses between them, and both then go through the same calls: StartDoc, StartPage and EndPage
 * for each page, EndDoc, with m_stage refusing calls out of order. Drawing goes to a single
 * painter device made on first use. A PDF is collected in memory and gets its file in EndDoc, so
 * an aborted job leaves none behind.
 */
#include "platform/ui/QtPrintJob.h"

#include "platform/gdi/Metafile.h"
#include "platform/gdi/PainterDevice.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace ui {

namespace {

constexpr int kPdfResolution = 300;

// The last number a job of this process took, per pattern: jobs created
// before either ends still get numbers of their own.
std::map<std::string, int>& lastPdfJobNumbers() {
    static std::map<std::string, int> numbers;
    return numbers;
}

// A pattern's file name around its number: the directory, the text before
// and the text after.
struct JobNamePattern {
    std::filesystem::path directory;
    std::string before;
    std::string after;
};

// Puts "-%d" before the extension when the pattern has no number place: "out/run.pdf" becomes
// "out/run-%d.pdf". A dot in a directory name or at the start of the file name is not an
// extension, so "out.d/run" becomes "out.d/run-%d".
std::string withNumberPlace(const std::string& pattern) {
    if (pattern.find("%d") != std::string::npos)
        return pattern;
    const std::size_t slash = pattern.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = pattern.find_last_of('.');
    if (dot == std::string::npos || dot <= nameStart)
        return pattern + "-%d";
    return pattern.substr(0, dot) + "-%d" + pattern.substr(dot);
}

JobNamePattern splitPattern(const std::string& pattern) {
    const std::filesystem::path full(withNumberPlace(pattern));
    const std::string name = full.filename().string();
    // When "%d" stands only in the directory, it is not found here and the whole file name goes
    // into before. HighestPdfJobNumber handles that case before it scans.
    const std::size_t at = name.find("%d");
    JobNamePattern parts{full.parent_path(), name.substr(0, at), {}};
    if (at != std::string::npos)
        parts.after = name.substr(at + 2);
    return parts;
}

QPageLayout::Orientation orientationOf(const PrinterSettings& settings) {
    return settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

bool IsPdfPrinter(const PrinterSettings& settings) {
    return settings.driver == kPdfDevice || settings.device == kPdfDevice;
}

std::optional<PrinterSettings> PdfPrinterFromEnvironment() {
    const char* pattern = std::getenv(kPrintToPdfVariable);
    // An empty variable counts as unset.
    if (pattern == nullptr || *pattern == '\0')
        return std::nullopt;
    return PrinterSettings{kPdfDevice, kPdfDevice, pattern, false};
}

// Fills in the first number place: "out/run.pdf" with job 7 gives "out/run-7.pdf".
std::string PdfJobFileName(const std::string& pattern, int jobNumber) {
    std::string name = withNumberPlace(pattern);
    if (const std::size_t at = name.find("%d"); at != std::string::npos)
        name.replace(at, 2, std::to_string(jobNumber));
    return name;
}

int HighestPdfJobNumber(const std::string& pattern) {
    const JobNamePattern parts = splitPattern(pattern);
    if (parts.directory.string().find("%d") != std::string::npos)
        return 0; // a number in the directory's name: nothing to scan
    int highest = 0;
    std::error_code error;
    // With the error code, a directory that is missing or cannot be opened gives an empty loop and
    // the answer 0, so numbering starts at 1.
    for (const auto& entry : std::filesystem::directory_iterator(
             parts.directory.empty() ? std::filesystem::path(".") : parts.directory, error)) {
        const std::string name = entry.path().filename().string();
        // The length test guarantees at least one character between the two parts and keeps them
        // from overlapping, which the substr below relies on. For "run-%d.pdf", "run-.pdf" (8 <= 4
        // + 4) is skipped and "run-12.pdf" leaves "12".
        if (name.size() <= parts.before.size() + parts.after.size() || name.rfind(parts.before, 0) != 0 ||
            name.compare(name.size() - parts.after.size(), parts.after.size(), parts.after) != 0)
            continue;
        const std::string digits =
            name.substr(parts.before.size(), name.size() - parts.before.size() - parts.after.size());
        // Nine digits are the most that fit an int whatever their value, so stoi cannot overflow.
        // Checking each character also drops signs and names like "run-1b.pdf".
        if (digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        highest = std::max(highest, std::stoi(digits));
    }
    return highest;
}

std::unique_ptr<QtPrintJob> QtPrintJob::Create(const PrinterSettings& settings) {
    if (IsPdfPrinter(settings)) {
        std::string pattern = settings.port;
        // The port of a PDF printer holds the file name pattern; the environment's pattern stands
        // in when it is empty.
        if (pattern.empty()) {
            if (auto fromEnvironment = PdfPrinterFromEnvironment())
                pattern = fromEnvironment->port;
        }
        if (pattern.empty())
            return nullptr;
        // The larger of this process's last number and the highest on disk, plus one. If the last
        // was 3 and the directory holds 5, the job gets 6; a second job created before that file
        // exists gets 7, because last is kept through the reference.
        int& last = lastPdfJobNumbers()[pattern];
        last = std::max(last, HighestPdfJobNumber(pattern)) + 1;
        return std::unique_ptr<QtPrintJob>(new QtPrintJob(pattern, last, settings.landscape));
    }

    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(settings.device));
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    // Must be set before device() is first called, which takes its size from the page layout.
    printer->setPageOrientation(orientationOf(settings));
    return std::unique_ptr<QtPrintJob>(new QtPrintJob(std::move(printer)));
}

QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

QtPrintJob::QtPrintJob(std::string pattern, int jobNumber, bool landscape)
    : m_pdfBytes(std::make_unique<QBuffer>()), m_pattern(std::move(pattern)), m_jobNumber(jobNumber) {
    m_outputFile = PdfJobFileName(m_pattern, m_jobNumber);
    m_pdfBytes->open(QIODevice::WriteOnly);
    m_pdf = std::make_unique<QPdfWriter>(m_pdfBytes.get());
    m_pdf->setResolution(kPdfResolution);
    // With no margins the printable area is the full sheet: Letter at 300 dots per inch is 2550 by
    // 3300 pixels, or 3300 by 2550 in landscape.
    m_pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

// One of the two constructors ran, so exactly one of printer and PDF writer exists.
QPagedPaintDevice& QtPrintJob::paged() const {
    if (m_printer)
        return *m_printer;
    return *m_pdf;
}

bool QtPrintJob::writeJobFile() {
    m_pdfBytes->close();
    const QByteArray& bytes = m_pdfBytes->data();
    if (bytes.isEmpty())
        return false;
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                static_cast<std::size_t>(bytes.size()));
    // Another run may have taken the number since the job was created.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Fails with EEXIST when the name is taken. errno has to be read straight after the call,
        // before anything else can change it; other errors end the attempts.
        if (gdi::WriteNewFileAtomically(m_outputFile, content))
            return true;
        if (errno != EEXIST)
            return false;
        // Moves past both the job's own number and what is on disk now: if another run wrote 6
        // first, this job tries 7. The shared counter is raised too, so later jobs do not get the
        // same number.
        m_jobNumber = std::max(m_jobNumber, HighestPdfJobNumber(m_pattern)) + 1;
        int& last = lastPdfJobNumbers()[m_pattern];
        last = std::max(last, m_jobNumber);
        m_outputFile = PdfJobFileName(m_pattern, m_jobNumber);
    }
    return false;
}

QtPrintJob::~QtPrintJob() {
    // A job dropped before EndDoc is not printed, as DeleteDC without
    // EndDoc discards the spooled pages.
    if (m_stage != Stage::Ended && m_device)
        AbortDoc();
    // The device paints on the printer or PDF writer, so it goes first, while they still exist.
    m_device.reset();
}

gdi::PainterDevice& QtPrintJob::device() {
    // Made on the first request, from either dc() or StartDoc, and kept for the whole job. Layout
    // changes after that would not reach its size.
    if (!m_device) {
        const int resolution = m_printer ? m_printer->resolution() : m_pdf->resolution();
        const QRect printable = paged().pageLayout().paintRectPixels(resolution);
        m_device = std::make_unique<gdi::PainterDevice>(&paged(), resolution, resolution, printable.width(),
                                                        printable.height(), false);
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
    // The name can be set only while painting has not begun. If dc() was asked for earlier and
    // painting already runs, the job goes on without it.
    if (!paged().paintingActive() && !documentName.empty()) {
        if (m_printer)
            m_printer->setDocName(QString::fromStdString(documentName));
        else
            m_pdf->setTitle(QString::fromStdString(documentName));
    }
    // Makes the device if dc() has not done so; the check after it tells whether its painter could
    // start. On failure the stage stays Created.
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
    if (m_pagesStarted > 0 && !paged().newPage())
        return false;
    // Counted only once the sheet is there: after a failed newPage the job is still between pages
    // and the call can be repeated.
    ++m_pagesStarted;
    m_stage = Stage::InPage;
    return true;
}

// Only the stage changes. The next sheet is opened by StartPage, so the last page is not followed
// by a blank one.
bool QtPrintJob::EndPage() {
    if (m_stage != Stage::InPage)
        return false;
    m_stage = Stage::InDocument;
    return true;
}

bool QtPrintJob::EndDoc() {
    // A page still open is accepted and goes out with the document.
    if (m_stage != Stage::InDocument && m_stage != Stage::InPage)
        return false;
    // Ending the painter completes the PDF in the buffer, so the file can be written only
    // afterwards. The stage becomes Ended even on failure, which keeps the destructor from
    // aborting the job again.
    const bool ended = painting() && m_device->painter()->end();
    m_stage = Stage::Ended;
    if (!ended)
        return false;
    return m_printer || writeJobFile();
}

// Also ends a job that was not started, so a later StartDoc is refused. The printer is aborted
// before the painter ends, since ending it first would complete the job.
void QtPrintJob::AbortDoc() {
    if (m_stage == Stage::Ended)
        return;
    // A PDF job's document is only in memory until EndDoc: it is dropped.
    if (m_printer)
        m_printer->abort();
    if (painting())
        m_device->painter()->end();
    m_stage = Stage::Ended;
}

} // namespace ui
