// merge: a data template filled once per CSV row over a fixed form, through
// the engine's own calls, into a PDF or to the printer. The CSV's header row
// names the field each column fills: by field I.D., or by field number.
#include "designer/document/DataTemplateFile.h"
#include "designer/document/DesignDoc.h"
#include "engine/include/rvdll.h"
#include "platform/gdi/Metafile.h"
#include "tools/tessera/AnsiText.h"
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"
#include "tools/tessera/Csv.h"
#include "tools/tessera/DocumentFiles.h"
#include "tools/tessera/EngineMessages.h"
#include "tools/tessera/MergeWorkers.h"
#include "tools/tessera/PdfJoin.h"
#include "tools/tessera/Progress.h"
#include "tools/tessera/WorkingDirectory.h"
#include "tools/tessera/rows/RowSource.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <malloc.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace cli {

namespace {

const char* const mergeUsage =
    R"(usage: tessera merge TEMPLATE.tf --form FIXED.wmf (--data ROWS | --db URL --query SQL)
                     (-o OUT.pdf | --print) [--by-number] [--shard K/N] [--jobs N] [--quiet]

Makes one page per data row: the page of the data template's size and
resolution, the fixed form FIXED.wmf (a standard metafile) merged on it, and
the template's data fields filled from the row. Each column's name is the
field I.D. it fills, or with --by-number the field number; columns that match
no field are left out. A barcode field draws its value as its symbology; a
value the symbology cannot take stops the run naming the row, and nothing is
written or printed.
  --data ROWS.csv    a CSV file whose first row names the columns; - reads
                     standard input (a field may hold up to 1 MB, a row 16 MB)
  --data ROWS.json   an array of objects, or .ndjson/.jsonl with one object a
                     line: the first object's keys are the columns
  --db URL --query SQL
                     the rows of a query: sqlite:FILE or postgresql://... (a
                     libpq URI; passwords from PGPASSWORD or ~/.pgpass). NULL
                     prints as an empty field
  -o OUT.pdf         write the pages into a PDF
  --print            send them to the default printer instead
  --shard K/N        only the K-th of N equal row ranges (join the shards'
                     PDFs with tessera join)
  --jobs N           render in N worker processes whose PDFs are joined at
                     the end (default: one a core from 2,000 rows on, one
                     process below); --jobs 1 writes each page as it is
                     made, never holding the rows
  --quiet            no progress line on a terminal
  --encoding NAME    read CSV rows in that encoding (UTF-8, windows-1252,
                     ISO-8859-2, Shift_JIS ... any that keeps ASCII as it is);
                     without it each value that is valid UTF-8 is read as
                     UTF-8, any other as windows-1252
Text prints in every script a Windows code page has, left to right.
)";

constexpr int PDF_DOTS_PER_INCH = 300;
constexpr std::size_t PROGRESS_EVERY = 100;
// A worker takes at least this many rows; a merge of fewer than
// PARALLEL_ROWS runs in one process unless --jobs asks for more, since
// starting workers and joining their PDFs costs more than it gains.
constexpr std::size_t ROWS_PER_WORKER = 200, PARALLEL_ROWS = 2000, PARTS_PER_WORKER = 2;

// A column of the data and the field it fills.
struct FieldColumn {
    // Position in the header, and equally in each row's values.
    std::size_t column = 0;
    std::string fieldId; // by I.D.
    // Stays 0 when fields are matched by I.D.; buildPages chooses the engine call by testing for a
    // number above 0.
    int fieldNumber = 0; // by number
};

struct MergeInput {
    std::string templatePath;
    std::string formPath;
    FormFileHeader page;
    std::vector<FieldColumn> columns;
    std::vector<CsvRecord> rows;     // UTF-8, as the engine takes them (none when streamed)
    std::size_t rowCount = 0;        // the rows read
    std::vector<std::string> header; // the column names as the data gave them
    std::size_t firstRowNumber = 1;  // of the whole data, for messages and shards
    RowRange taken;                  // of the rows read, those the run takes (a shard's)
};

// The rows' bytes as they come: a file, a pipe or standard input.
class DataSource {
public:
    // Standard input when path is empty.
    explicit DataSource(const std::string& path) {
        // The descriptor keeps its initial 0, which is standard input.
        if (path.empty())
            return;
        // Close-on-exec keeps the descriptor out of programs that this process starts.
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        // When the open fails, fstat is skipped, so errno still belongs to the call that failed.
        if (m_fd < 0 || ::fstat(m_fd, &info) != 0)
            m_error = std::string("cannot be opened: ") + std::strerror(errno);
        else if (S_ISDIR(info.st_mode))
            m_error = "a directory, not a file of rows";
    }
    // The test for more than 0 leaves standard input open and also passes over the -1 of a failed
    // open.
    ~DataSource() {
        if (m_fd > 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    // Gives 0 at the end of the data and a negative number on failure, as read does.
    long read(char* buffer, std::size_t size) { return static_cast<long>(::read(m_fd, buffer, size)); }

private:
    int m_fd = 0;
    std::string m_error;
};

// The whole text must be a number that fits an int: "12" gives 12, while "12a", " 12", "+12" and
// an empty heading give none. "-3" is accepted here and fails the range test in matchColumns.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Matches the header row to the template's fields; unmatched columns are
// reported and left out.
std::optional<std::vector<FieldColumn>> matchColumns(const std::vector<std::string>& header,
                                                     const std::vector<const formats::FormRecord*>& fields,
                                                     bool byNumber, const std::string& dataPath,
                                                     std::string& error) {
    std::vector<FieldColumn> columns;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& heading = header[i];
        // The heading is stored as the I.D. in both modes; by number, the fieldNumber set below
        // takes precedence when the page is filled.
        FieldColumn column{i, heading, 0};
        bool matched = false;
        if (byNumber) {
            // A heading that is no number stops the run, whereas a number without a field only
            // loses its column. With five fields, "x" is an error and "7" is reported and left
            // out.
            auto number = wholeNumber(heading);
            if (!number) {
                error = dataPath + ": the heading of column " + std::to_string(i + 1) + ", '" + header[i] +
                        "', is not a field number";
                return std::nullopt;
            }
            column.fieldNumber = *number;
            matched = *number >= 1 && *number <= static_cast<int>(fields.size());
        } else {
            // Stored I.D.s are converted to UTF-8 first, because the headings already are. Two
            // columns with the same heading both match, and both are kept in column order.
            for (const formats::FormRecord* field : fields)
                matched = matched || ansiToUtf8(field->m_id) == heading;
        }
        if (matched)
            columns.push_back(std::move(column));
        else
            std::cerr << "tessera: " << dataPath << ": column " << i + 1 << " ('" << header[i]
                      << "') matches no field of the template and is left out\n";
    }
    return columns;
}

// A printed merge is one engine document, which takes at most as many rows
// as it has pages; a merge into a PDF makes a new document every few hundred
// pages and takes any number.
constexpr std::size_t MAX_ROWS = static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());

// Every record of the data in order, the column names first, as CSV
// records: a CSV file or stream, JSON rows or a query's result. take returns
// false (with error set) to stop.
bool forEachRecord(const CommandLine& cmd, const std::string& dataPath, bool fromStandardInput,
                   const std::function<bool(CsvRecord&&)>& take, std::string& error) {
    if (cmd.value("db") || (!fromStandardInput && rows::IsJsonRowsPath(dataPath))) {
        std::unique_ptr<rows::RowSource> source =
            cmd.value("db") ? rows::OpenSqlRows(*cmd.value("db"), cmd.value("query").value_or(""), error)
                            : rows::OpenJsonRows(dataPath, error);
        if (!source || !take({0, source->columns()}))
            return false;
        rows::Row row;
        while (source->next(row, error))
            if (!take({row.number, std::move(row.values)}))
                return false;
        for (const std::string& warning : source->takeWarnings())
            std::cerr << "tessera: " << warning << "\n";
        return error.empty();
    }
    const std::optional<std::string> encoding = cmd.value("encoding");
    std::string decodeError;
    if (encoding && !decodeData("", encoding, decodeError)) {
        error = decodeError;
        return false;
    }
    DataSource data(fromStandardInput ? std::string() : dataPath);
    if (!data.ok()) {
        error = dataPath + ": " + data.error();
        return false;
    }
    CsvReader reader([&data](char* buffer, std::size_t size) { return data.read(buffer, size); });
    while (auto record = reader.next()) {
        // CSV's own characters are ASCII, so each value is decoded on its own.
        for (std::string& value : record->fields) {
            std::optional<std::string> text = decodeData(value, encoding, decodeError);
            if (!text) {
                error = dataPath + ": line " + std::to_string(record->line) + ": " + decodeError;
                return false;
            }
            value = std::move(*text);
        }
        if (!take(std::move(*record)))
            return false;
    }
    if (!reader.error().empty()) {
        error = dataPath + ": " + reader.error();
        return false;
    }
    return true;
}

// Receives each data row as it is read, in place of keeping it in the
// input; false (with error set) stops the run.
using RowHandler = std::function<bool(const MergeInput&, CsvRecord&&, std::string&)>;

// The template, the form and the rows, numbered from rowOffset + 1. With
// onRow the rows go to it one by one as they are read and the input keeps
// none of them.
std::optional<MergeInput> readInput(const CommandLine& cmd, std::string& error, std::size_t rowOffset,
                                    const RowHandler& onRow = {}) {
    MergeInput input;
    input.firstRowNumber = rowOffset + 1;
    input.templatePath = std::filesystem::absolute(cmd.positional()[0]).string();
    input.formPath = std::filesystem::absolute(*cmd.value("form")).string();
    const std::string dataArgument = cmd.value("data").value_or("");
    const bool fromStandardInput = dataArgument == "-";
    const std::string dataPath = cmd.value("db")     ? rows::RedactedUrl(*cmd.value("db"))
                                 : fromStandardInput ? std::string("standard input")
                                                     : std::filesystem::absolute(dataArgument).string();

    auto templateFile = readFormFile(input.templatePath, error);
    if (!templateFile)
        return std::nullopt;
    input.page = templateFile->header;
    const FormFileHeader& page = input.page;
    if (page.resolution <= 0 || !(page.pageWidth > 0) || !(page.pageHeight > 0) ||
        page.pageWidth * page.resolution > std::numeric_limits<std::int16_t>::max() ||
        page.pageHeight * page.resolution > std::numeric_limits<std::int16_t>::max()) {
        error = input.templatePath + ": the template gives no usable page size and resolution";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(input.formPath)) {
        error = input.formPath + ": no such file";
        return std::nullopt;
    }

    // A printed run is one engine document; a sharded run keeps only its
    // own range of the rows it reads.
    const std::size_t limit =
        cmd.has("print") && !cmd.has("shard") ? MAX_ROWS : std::numeric_limits<std::size_t>::max();
    bool haveHeader = false;
    std::size_t rowCount = 0;
    const auto take = [&](CsvRecord&& record) {
        if (!haveHeader) {
            haveHeader = true;
            input.header = std::move(record.fields);
            auto columns = matchColumns(input.header, formats::DataFieldsOf(templateFile->records),
                                        cmd.has("by-number"), dataPath, error);
            if (!columns)
                return false;
            input.columns = std::move(*columns);
            return true;
        }
        if (++rowCount > limit) {
            error = dataPath + ": more rows than a printed document has pages (" + std::to_string(limit) +
                    "); print them in parts with --shard";
            return false;
        }
        if (record.fields.size() > input.header.size()) {
            error = dataPath + ": line " + std::to_string(record.line) + " has " +
                    std::to_string(record.fields.size()) + " fields, the header row " +
                    std::to_string(input.header.size());
            return false;
        }
        if (onRow)
            return onRow(input, std::move(record), error);
        input.rows.push_back(std::move(record));
        return true;
    };
    if (!forEachRecord(cmd, dataPath, fromStandardInput, take, error))
        return std::nullopt;
    if (rowCount == 0) {
        error = dataPath + (haveHeader ? ": no data rows after the header row" : ": no header row");
        return std::nullopt;
    }
    input.rowCount = rowCount;
    input.taken = {0, rowCount};
    if (auto shardText = cmd.value("shard")) {
        auto shard = parseShard(*shardText, error);
        if (!shard)
            return std::nullopt;
        input.taken = shardRows(rowCount, *shard);
        input.firstRowNumber = rowOffset + input.taken.first + 1;
        input.rowCount = input.taken.last - input.taken.first;
        if (!onRow) // else the handler has them all, and takes the range
            input.rows =
                std::vector<CsvRecord>(std::make_move_iterator(input.rows.begin() + input.taken.first),
                                       std::make_move_iterator(input.rows.begin() + input.taken.last));
    }
    return input;
}

// How a run tells the user (or the parent of a worker) how far it is.
struct ProgressReport {
    bool quiet = false;
    bool toParent = false; // a worker: rows done on standard output, one count a line
};

// Builds the page of a row (rowNumber of the whole data) in the engine's
// instance; false with error set
// when the engine refuses the page or the form.
bool buildPage(const MergeInput& input, const CsvRecord& row, std::size_t rowNumber, std::string& error) {
    const FormFileHeader& page = input.page;
    const std::string title = std::filesystem::path(input.templatePath).filename().string();
    if (!RVADDPAGE(input.templatePath.c_str(), title.c_str(), page.pageWidth, page.pageHeight,
                   page.resolution, 0)) {
        error = "the engine could not start the page of row " + std::to_string(rowNumber);
        return false;
    }
    if (!RVMERGETSWFORM(input.formPath.c_str())) {
        error = input.formPath + ": not a standard metafile the engine can merge";
        return false;
    }
    const std::vector<std::string>& values = row.fields;
    for (const FieldColumn& column : input.columns) {
        if (column.column >= values.size())
            continue; // a short row leaves its last fields empty
        const char* value = values[column.column].c_str();
        if (column.fieldNumber > 0)
            RVFILLFIELDNUMBER(static_cast<std::int16_t>(column.fieldNumber), value);
        else
            RVFILLFIELDID(column.fieldId.c_str(), value);
    }
    if (EngineReportedErrors()) {
        error = "row " + std::to_string(rowNumber) + " could not be drawn";
        return false;
    }
    return true;
}

// Tells the user, or a worker's parent, how many rows are done; total is 0
// when the rows are not known before they are read.
class RowsDone {
public:
    RowsDone(std::size_t total, const ProgressReport& report)
        : m_toParent(report.toParent), m_progress(total, report.quiet || report.toParent) {}
    void update(std::size_t done) {
        m_progress.update(done);
        if (m_toParent && done % PROGRESS_EVERY == 0)
            std::cout << done << std::endl;
    }
    void finish(std::size_t done) {
        if (m_toParent && done % PROGRESS_EVERY != 0)
            std::cout << done << std::endl;
    }

private:
    bool m_toParent;
    ProgressLine m_progress;
};

// A fresh engine instance for the rows of a merge. The engine opens the
// template's font list by bare name, so the caller is in its folder.
void startInstance(const MergeInput& input) {
    RVINITINSTANCE(0, std::filesystem::path(input.templatePath).filename().c_str());
    RVSETTEXTENCODING(RV_TEXT_UTF8);
}

// Builds one page per row in one engine instance, for the printer.
bool buildPages(const MergeInput& input, const ProgressReport& report, std::string& error) {
    RowsDone done(input.rows.size(), report);
    for (std::size_t n = 0; n < input.rows.size(); ++n) {
        if (!buildPage(input, input.rows[n], input.firstRowNumber + n, error))
            return false;
        // The fields are drawn as the page closes: a barcode its data cannot
        // make is this row's fault.
        RVDRAWPAGE(0, nullptr, 0);
        if (EngineReportedErrors()) {
            error = "row " + std::to_string(input.firstRowNumber + n) + " could not be drawn";
            return false;
        }
        done.update(n + 1);
    }
    done.finish(input.rows.size());
    return true;
}

// A parallel run: the rows the run takes in CSV parts, each merged by a
// worker process (workers of them at a time) into its own PDF, the PDFs
// joined in row order. The parts are UTF-8 CSV whatever the data was, with the data's own
// column names.
bool mergeInWorkers(const MergeInput& input, RowSpool& spool, const Args& args, std::size_t workers,
                    PartsFolder& parts, const std::string& outPath, bool quiet, std::string& error) {
    const std::filesystem::path folder = parts.path(error);
    if (folder.empty())
        return false;
    // The worker gets the parent's template, form and field options; the
    // rows come from its part.
    std::vector<std::string> common = {"merge",   input.templatePath,  "--form", input.formPath,
                                       "--quiet", "--report-progress", "--jobs", "1"};
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i] == "--by-number")
            common.push_back(args[i]);

    // Two parts a worker, the next starting as one ends: a worker slowed by
    // the machine's other work holds the run up by half as much.
    const std::size_t count =
        std::max(workers, std::min(workers * PARTS_PER_WORKER, input.rowCount / ROWS_PER_WORKER));
    std::vector<Worker> plan;
    std::vector<std::string> pdfs;
    for (std::size_t k = 1; k <= count; ++k) {
        const RowRange range = shardRows(input.rowCount, {k, count});
        const std::filesystem::path csv = folder / ("part-" + std::to_string(k) + ".csv");
        const std::filesystem::path pdf = folder / ("part-" + std::to_string(k) + ".pdf");
        const std::size_t first = input.taken.first + range.first;
        if (!spool.writePart(input.header, {first, first + range.last - range.first}, csv, error))
            return false;
        Worker worker{common};
        worker.args.insert(worker.args.end(), {"--data", csv.string(), "-o", pdf.string(), "--row-offset",
                                               std::to_string(input.firstRowNumber - 1 + range.first)});
        plan.push_back(std::move(worker));
        pdfs.push_back(pdf.string());
    }
    ProgressLine progress(input.rowCount, quiet);
    if (!runWorkers(
            plan, workers, [&](std::size_t done) { progress.update(done); }, error))
        return false;
    return joinPdfs(pdfs, outPath, error);
}

// Page size in inches: centimetre templates measure their page in centimetres.
double inchesOf(float measuringUnits, std::int16_t resolution) {
    // A page 21 cm wide gives 21 / 2.54 = 8.27 inches.
    return resolution == CENTIMETRE_RESOLUTION ? measuringUnits / 2.54 : measuringUnits;
}

// A merge into a PDF, a row at a time. The engine's document keeps its
// pages; the merge draws each page into the PDF (which writes it out as it
// goes) and starts a new document every few hundred pages, so that a run of
// any length needs the memory of one batch.
class PdfMerge {
public:
    static constexpr std::size_t PAGES_PER_DOCUMENT = 200;

    PdfMerge(std::string outPath, const ProgressReport& report)
        : m_outPath(std::move(outPath)), m_done(0, report) {}
    // A merge that did not finish leaves no file, and the previous one as it was.
    ~PdfMerge() {
        if (m_instance)
            RVEXITINSTANCE();
        if (m_pdf)
            RVDISCARDDC(m_pdf);
    }
    PdfMerge(const PdfMerge&) = delete;
    PdfMerge& operator=(const PdfMerge&) = delete;

    bool add(const MergeInput& input, const CsvRecord& row, std::string& error) {
        const float width = static_cast<float>(inchesOf(input.page.pageWidth, input.page.resolution));
        const float height = static_cast<float>(inchesOf(input.page.pageHeight, input.page.resolution));
        const std::size_t n = m_pages++;
        if (!m_pdf) {
            m_pdf = RVCREATEPDFDC(m_outPath.c_str(), width, height, PDF_DOTS_PER_INCH);
            if (!m_pdf) {
                error = "could not create " + m_outPath;
                return false;
            }
        } else if (!RVNEWSIZEDPDFPAGE(m_pdf, width, height)) {
            // Each page at its own size, should a template ever give pages of two.
            error = "could not start page " + std::to_string(n + 1) + " of " + m_outPath;
            return false;
        }
        const std::size_t inDocument = n % PAGES_PER_DOCUMENT;
        if (inDocument == 0) {
            if (m_instance)
                RVEXITINSTANCE();
            startInstance(input);
            m_instance = true;
        }
        const std::size_t rowNumber = input.firstRowNumber + n;
        if (!buildPage(input, row, rowNumber, error))
            return false;
        const RV_RECT rect = {0, 0, static_cast<std::int16_t>(std::lround(width * PDF_DOTS_PER_INCH)),
                              static_cast<std::int16_t>(std::lround(height * PDF_DOTS_PER_INCH))};
        if (!RVDRAWPAGE(m_pdf, &rect, static_cast<std::int16_t>(inDocument + 1)) || EngineReportedErrors()) {
            // A page without its data is no merge: nothing is written.
            error =
                "row " + std::to_string(rowNumber) + " could not be drawn; nothing written to " + m_outPath;
            return false;
        }
        m_done.update(m_pages);
        return true;
    }

    // Writes the file; false with error set when it could not be written.
    bool finish(std::string& error) {
        if (m_instance)
            RVEXITINSTANCE();
        m_instance = false;
        m_done.finish(m_pages);
        const bool written = m_pdf && RVCLOSEDC(std::exchange(m_pdf, RV_HDC{0}));
        if (!written)
            error = writeFailure(m_outPath);
        return written;
    }

private:
    std::string m_outPath;
    RowsDone m_done;
    RV_HDC m_pdf = 0;
    bool m_instance = false;
    std::size_t m_pages = 0;
};

} // namespace

int runMerge(const Args& args) {
    CommandLine cmd(args, {valueOption({"o", "output"}), valueOption({"form"}), valueOption({"data"}),
                           valueOption({"db"}), valueOption({"query"}), valueOption({"shard"}),
                           valueOption({"jobs"}), valueOption({"row-offset"}), valueOption({"encoding"}),
                           flag({"by-number"}), flag({"print"}), flag({"quiet"}), flag({"report-progress"})});
    if (cmd.wantsHelp()) {
        std::fputs(mergeUsage, stdout);
        return ExitOk;
    }
    auto out = cmd.value("output");
    const bool print = cmd.has("print");
    std::string usageError;
    if (!cmd.ok())
        usageError = cmd.error();
    else if (cmd.positional().size() != 1 || !cmd.value("form") || (!cmd.value("data") == !cmd.value("db")))
        usageError = "merge needs one template file, --form FIXED.wmf and either --data ROWS or --db URL";
    else if (cmd.value("db").has_value() != cmd.value("query").has_value())
        usageError = "--db URL and --query SQL go together";
    else if (print == out.has_value())
        usageError = "merge needs either -o OUT.pdf or --print";
    else if (out && extensionOf(*out) != "pdf")
        usageError = "merge writes PDF only: give -o OUT.pdf";
    if (!usageError.empty()) {
        std::fputs(mergeUsage, stderr);
        return fail(ExitUsage, usageError);
    }

    const std::optional<int> jobs = cmd.intValue("jobs", 1, 256);
    const std::optional<int> rowOffset = cmd.intValue("row-offset", 0, std::numeric_limits<int>::max());
    if (!cmd.ok()) {
        std::fputs(mergeUsage, stderr);
        return fail(ExitUsage, cmd.error());
    }

    std::string error;
    const std::string outPath = out ? std::filesystem::absolute(*out).string() : std::string();
    const ProgressReport report{cmd.has("quiet"), cmd.has("report-progress")};
    const std::size_t offset = rowOffset ? static_cast<std::size_t>(*rowOffset) : 0;
    const auto merged = [&](std::size_t rows, const std::string& where) {
        if (!report.toParent)
            std::cout << "Merged " << rows << " rows into " << where << "\n";
        return ExitOk;
    };

    // One process into a PDF: each row becomes a page as it is read, and
    // neither the rows nor the pages stay in memory.
    if (!print && !cmd.has("shard") && jobs && *jobs == 1) {
        // Every page allocates and frees the same few hundred kilobytes; the
        // C library would give the heap's top back to the system and ask for
        // it again each time, half the run spent in the kernel. It keeps up
        // to 16 MB of freed top instead, which the next page reuses.
        mallopt(M_TRIM_THRESHOLD, 16 << 20);
        PdfMerge pdf(outPath, report);
        std::optional<WorkingDirectory> cwd;
        const auto onRow = [&](const MergeInput& input, CsvRecord&& row, std::string& rowError) {
            if (!cwd) {
                // The engine opens the template's font list by bare name.
                cwd.emplace(std::filesystem::path(input.templatePath).parent_path());
                if (!cwd->ok()) {
                    rowError = "cannot enter the template's directory";
                    return false;
                }
            }
            return pdf.add(input, row, rowError);
        };
        auto input = readInput(cmd, error, offset, onRow);
        if (!input || !pdf.finish(error))
            return fail(ExitBadInput, error);
        return merged(input->rowCount, outPath);
    }

    if (!print) {
        // Workers as asked, a few hundred rows each at least; by default one
        // a core once the rows are enough to gain from them. The rows wait
        // for them in a spool file (the first few in memory, for a merge too
        // small to gain, which runs here).
        PartsFolder parts(outPath);
        RowSpool spool(parts, PARALLEL_ROWS);
        auto input =
            readInput(cmd, error, offset, [&spool](const MergeInput&, CsvRecord&& row, std::string& e) {
                return spool.add(std::move(row), e);
            });
        if (!input)
            return fail(ExitBadInput, error);
        const std::size_t rows = input->rowCount;
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t wanted = jobs ? static_cast<std::size_t>(*jobs) : rows >= PARALLEL_ROWS ? cores : 1;
        const std::size_t workers = std::min(wanted, std::max<std::size_t>(1, rows / ROWS_PER_WORKER));
        if (workers > 1 || spool.spilled()) {
            if (!mergeInWorkers(*input, spool, args, workers, parts, outPath, report.quiet, error))
                return fail(ExitBadInput, error);
            std::cout << "Merged " << rows << " rows into " << outPath << " in " << workers
                      << (workers == 1 ? " worker\n" : " workers\n");
            return ExitOk;
        }
        // The engine opens the template's font list by bare name.
        WorkingDirectory cwd(std::filesystem::path(input->templatePath).parent_path());
        if (!cwd.ok())
            return fail(ExitBadInput, "cannot enter the template's directory");
        PdfMerge pdf(outPath, report);
        for (std::size_t r = input->taken.first; r < input->taken.last; ++r)
            if (!pdf.add(*input, spool.rows()[r], error))
                return fail(ExitBadInput, error);
        if (!pdf.finish(error))
            return fail(ExitBadInput, error);
        return merged(rows, outPath);
    }

    // Printing keeps one job a page in one process.
    auto input = readInput(cmd, error, offset);
    if (!input)
        return fail(ExitBadInput, error);
    // The engine opens the template's font list by bare name.
    WorkingDirectory cwd(std::filesystem::path(input->templatePath).parent_path());
    if (!cwd.ok())
        return fail(ExitBadInput, "cannot enter the template's directory");
    startInstance(*input);
    bool done = buildPages(*input, report, error);
    if (done && EngineReportedErrors()) {
        // A page without its data is no merge: nothing is printed.
        done = false;
        error = "nothing printed";
    } else if (done) {
        RVSETPRINTDIALOG(0);
        done = RVPRINTONLY() != 0 && !EngineReportedErrors();
        if (!done)
            error = "the pages could not all be printed";
    }
    RVEXITINSTANCE();
    if (!done)
        return fail(ExitBadInput, error);
    return merged(input->rows.size(), "the default printer");
}

} // namespace cli
