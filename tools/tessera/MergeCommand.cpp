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
#include <fstream>
#include <iostream>
#include <limits>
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
  --jobs N           render in N worker processes (default: one a core, for
                     merges large enough to gain from it)
  --quiet            no progress line on a terminal
  --encoding NAME    read CSV rows in that encoding (UTF-8, windows-1252,
                     ISO-8859-2, Shift_JIS ... any that keeps ASCII as it is);
                     without it each value that is valid UTF-8 is read as
                     UTF-8, any other as windows-1252
Text prints in every script a Windows code page has, left to right.
)";

constexpr int PDF_DOTS_PER_INCH = 300;
constexpr std::size_t PROGRESS_EVERY = 100;

// A column of the data and the field it fills.
struct FieldColumn {
    std::size_t column = 0;
    std::string fieldId; // by I.D.
    int fieldNumber = 0; // by number
};

struct MergeInput {
    std::string templatePath;
    std::string formPath;
    FormFileHeader page;
    std::vector<FieldColumn> columns;
    std::vector<CsvRecord> rows;     // UTF-8, as the engine takes them
    std::vector<std::string> header; // the column names as the data gave them
    std::size_t firstRowNumber = 1;  // of the whole data, for messages and shards
};

// The rows' bytes as they come: a file, a pipe or standard input.
class DataSource {
public:
    // Standard input when path is empty.
    explicit DataSource(const std::string& path) {
        if (path.empty())
            return;
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (m_fd < 0 || ::fstat(m_fd, &info) != 0)
            m_error = std::string("cannot be opened: ") + std::strerror(errno);
        else if (S_ISDIR(info.st_mode))
            m_error = "a directory, not a file of rows";
    }
    ~DataSource() {
        if (m_fd > 0)
            ::close(m_fd);
    }
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    long read(char* buffer, std::size_t size) { return static_cast<long>(::read(m_fd, buffer, size)); }

private:
    int m_fd = 0;
    std::string m_error;
};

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
        FieldColumn column{i, heading, 0};
        bool matched = false;
        if (byNumber) {
            auto number = wholeNumber(heading);
            if (!number) {
                error = dataPath + ": the heading of column " + std::to_string(i + 1) + ", '" + header[i] +
                        "', is not a field number";
                return std::nullopt;
            }
            column.fieldNumber = *number;
            matched = *number >= 1 && *number <= static_cast<int>(fields.size());
        } else {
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

// One document takes at most as many rows as it has pages; a run in workers
// (one document each, at most MAX_WORKERS) or a shard of a larger run reads
// more and splits them.
constexpr std::size_t MAX_ROWS = static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());
constexpr std::size_t MAX_WORKERS = 256;

// Every row of the data, the column names first, as CSV records: a CSV file
// or stream, JSON rows or a query's result.
bool readRecords(const CommandLine& cmd, const std::string& dataPath, bool fromStandardInput,
                 std::vector<CsvRecord>& records, std::string& error) {
    // A sharded run may read more rows than its workers' documents hold: it
    // keeps only its own range.
    const bool oneDocument = cmd.has("print") || cmd.value("jobs") == std::optional<std::string>("1");
    const std::size_t limit = cmd.has("shard") ? std::numeric_limits<std::size_t>::max()
                              : oneDocument    ? MAX_ROWS
                                               : MAX_ROWS * MAX_WORKERS;
    const auto tooMany = [&] {
        error = dataPath + ": more rows than " +
                (oneDocument ? "a document has pages" : "the workers' documents hold") + " (" +
                std::to_string(limit) + "); split the run with --shard";
        return false;
    };
    if (cmd.value("db") || (!fromStandardInput && rows::IsJsonRowsPath(dataPath))) {
        std::unique_ptr<rows::RowSource> source =
            cmd.value("db") ? rows::OpenSqlRows(*cmd.value("db"), cmd.value("query").value_or(""), error)
                            : rows::OpenJsonRows(dataPath, error);
        if (!source)
            return false;
        records.push_back({0, source->columns()});
        rows::Row row;
        while (source->next(row, error)) {
            if (records.size() > limit)
                return tooMany();
            records.push_back({row.number, std::move(row.values)});
        }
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
        if (records.size() > limit)
            return tooMany();
        // CSV's own characters are ASCII, so each value is decoded on its own.
        for (std::string& value : record->fields) {
            std::optional<std::string> text = decodeData(value, encoding, decodeError);
            if (!text) {
                error = dataPath + ": line " + std::to_string(record->line) + ": " + decodeError;
                return false;
            }
            value = std::move(*text);
        }
        records.push_back(std::move(*record));
    }
    if (!reader.error().empty()) {
        error = dataPath + ": " + reader.error();
        return false;
    }
    return true;
}

std::optional<MergeInput> readInput(const CommandLine& cmd, std::string& error) {
    MergeInput input;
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

    std::vector<CsvRecord> records;
    if (!readRecords(cmd, dataPath, fromStandardInput, records, error))
        return std::nullopt;
    if (records.size() < 2) {
        error = dataPath + (records.empty() ? ": no header row" : ": no data rows after the header row");
        return std::nullopt;
    }
    input.header = records.front().fields;
    const std::vector<std::string>& header = input.header;
    auto columns = matchColumns(header, formats::DataFieldsOf(templateFile->records), cmd.has("by-number"),
                                dataPath, error);
    if (!columns)
        return std::nullopt;
    input.columns = std::move(*columns);
    for (std::size_t r = 1; r < records.size(); ++r) {
        CsvRecord& row = records[r];
        if (row.fields.size() > header.size()) {
            error = dataPath + ": line " + std::to_string(row.line) + " has " +
                    std::to_string(row.fields.size()) + " fields, the header row " +
                    std::to_string(header.size());
            return std::nullopt;
        }
        input.rows.push_back(std::move(row));
    }
    if (auto shardText = cmd.value("shard")) {
        auto shard = parseShard(*shardText, error);
        if (!shard)
            return std::nullopt;
        const RowRange range = shardRows(input.rows.size(), *shard);
        input.firstRowNumber = range.first + 1;
        input.rows = std::vector<CsvRecord>(std::make_move_iterator(input.rows.begin() + range.first),
                                            std::make_move_iterator(input.rows.begin() + range.last));
    }
    return input;
}

// How a run tells the user (or the parent of a worker) how far it is.
struct ProgressReport {
    bool quiet = false;
    bool toParent = false; // a worker: rows done on standard output, one count a line
};

// Builds one page per row in the engine's instance; false with error set
// when the engine refuses a page or the form.
bool buildPages(const MergeInput& input, const ProgressReport& report, std::string& error) {
    const FormFileHeader& page = input.page;
    const std::string title = std::filesystem::path(input.templatePath).filename().string();
    ProgressLine progress(input.rows.size(), report.quiet || report.toParent);
    for (std::size_t n = 0; n < input.rows.size(); ++n) {
        const std::size_t rowNumber = input.firstRowNumber + n;
        if (!RVADDPAGE(input.templatePath.c_str(), title.c_str(), page.pageWidth, page.pageHeight,
                       page.resolution, 0)) {
            error = "the engine could not start the page of row " + std::to_string(rowNumber);
            return false;
        }
        // The previous row's fields were drawn as its page closed: a barcode
        // its data cannot make is that row's fault.
        if (n > 0 && EngineReportedErrors()) {
            error = "row " + std::to_string(rowNumber - 1) + " could not be drawn";
            return false;
        }
        if (!RVMERGETSWFORM(input.formPath.c_str())) {
            error = input.formPath + ": not a standard metafile the engine can merge";
            return false;
        }
        const std::vector<std::string>& values = input.rows[n].fields;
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
        progress.update(n + 1);
        if (report.toParent && ((n + 1) % PROGRESS_EVERY == 0 || n + 1 == input.rows.size()))
            std::cout << n + 1 << std::endl;
    }
    // Closes the last page (drawing nothing), so that its fields are drawn
    // and judged before anything is written.
    RVDRAWPAGE(0, nullptr, 0);
    if (!input.rows.empty() && EngineReportedErrors()) {
        error = "row " + std::to_string(input.firstRowNumber + input.rows.size() - 1) + " could not be drawn";
        return false;
    }
    return true;
}

// A parallel run: the rows in as many CSV parts as workers, each merged by a
// worker process into its own PDF, the PDFs joined in row order. The parts
// are UTF-8 CSV whatever the data was, with the data's own column names.
bool mergeInWorkers(const MergeInput& input, const Args& args, std::size_t workers,
                    const std::string& outPath, bool quiet, std::string& error) {
    char pattern[] = "/tmp/tessera-merge-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) {
        error = std::string("cannot make a folder for the workers: ") + std::strerror(errno);
        return false;
    }
    const std::filesystem::path folder(made);
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    } cleanup{folder};

    // The worker gets the parent's template, form and field options; the
    // rows come from its part.
    std::vector<std::string> common = {"merge",   input.templatePath,  "--form", input.formPath,
                                       "--quiet", "--report-progress", "--jobs", "1"};
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i] == "--by-number")
            common.push_back(args[i]);

    std::vector<Worker> plan;
    std::vector<std::string> parts;
    for (std::size_t k = 1; k <= workers; ++k) {
        const RowRange range = shardRows(input.rows.size(), {k, workers});
        const std::filesystem::path csv = folder / ("part-" + std::to_string(k) + ".csv");
        const std::filesystem::path pdf = folder / ("part-" + std::to_string(k) + ".pdf");
        std::ofstream file(csv, std::ios::binary);
        file << csvRecord(input.header);
        for (std::size_t r = range.first; r < range.last; ++r) {
            file << csvRecord(input.rows[r].fields);
        }
        if (!file.flush()) {
            error = writeFailure(csv.string());
            return false;
        }
        Worker worker{common};
        worker.args.insert(worker.args.end(), {"--data", csv.string(), "-o", pdf.string(), "--row-offset",
                                               std::to_string(input.firstRowNumber - 1 + range.first)});
        plan.push_back(std::move(worker));
        parts.push_back(pdf.string());
    }
    ProgressLine progress(input.rows.size(), quiet);
    if (!runWorkers(
            plan, [&](std::size_t done) { progress.update(done); }, error))
        return false;
    auto joined = joinedPdf(parts, error);
    if (!joined)
        return false;
    // Written as every output: whole or not at all, the previous file kept.
    if (!gdi::WriteFileAtomically(outPath, *joined)) {
        error = writeFailure(outPath);
        return false;
    }
    return true;
}

// Page size in inches: centimetre templates measure their page in centimetres.
double inchesOf(float measuringUnits, std::int16_t resolution) {
    return resolution == CENTIMETRE_RESOLUTION ? measuringUnits / 2.54 : measuringUnits;
}

bool writePdf(const MergeInput& input, const std::string& outPath, std::string& error) {
    const double widthInches = inchesOf(input.page.pageWidth, input.page.resolution);
    const double heightInches = inchesOf(input.page.pageHeight, input.page.resolution);
    RV_HDC pdf = RVCREATEPDFDC(outPath.c_str(), static_cast<float>(widthInches),
                               static_cast<float>(heightInches), PDF_DOTS_PER_INCH);
    if (!pdf) {
        error = "could not create " + outPath;
        return false;
    }
    RV_RECT rect = {0, 0, static_cast<std::int16_t>(std::lround(widthInches * PDF_DOTS_PER_INCH)),
                    static_cast<std::int16_t>(std::lround(heightInches * PDF_DOTS_PER_INCH))};
    for (std::size_t n = 1; n <= input.rows.size(); ++n) {
        // Each page at its own size, should a template ever give pages of two.
        if (n > 1 &&
            !RVNEWSIZEDPDFPAGE(pdf, static_cast<float>(widthInches), static_cast<float>(heightInches))) {
            RVCLOSEDC(pdf);
            error = "could not start page " + std::to_string(n) + " of " + outPath;
            return false;
        }
        RVDRAWPAGE(pdf, &rect, static_cast<std::int16_t>(n));
    }
    if (!RVCLOSEDC(pdf)) {
        error = writeFailure(outPath);
        return false;
    }
    return true;
}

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
    auto input = readInput(cmd, error);
    if (!input)
        return fail(ExitBadInput, error);
    if (rowOffset)
        input->firstRowNumber += static_cast<std::size_t>(*rowOffset);
    const std::string outPath = out ? std::filesystem::absolute(*out).string() : std::string();
    const ProgressReport report{cmd.has("quiet"), cmd.has("report-progress")};

    // Workers pay for their start-up and the join; a few hundred rows each
    // make it worth it. Printing keeps one job a page in one process.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = jobs ? static_cast<std::size_t>(*jobs) : cores;
    // Enough workers that each one's document holds its rows.
    const std::size_t needed = (input->rows.size() + MAX_ROWS - 1) / MAX_ROWS;
    const std::size_t workers =
        print ? 1 : std::max(needed, std::min(wanted, std::max<std::size_t>(1, input->rows.size() / 200)));
    if (workers > MAX_WORKERS || (workers == 1 && input->rows.size() > MAX_ROWS))
        return fail(ExitBadInput, input->templatePath + ": " + std::to_string(input->rows.size()) +
                                      " rows are more than one run makes; split it with --shard");
    if (workers > 1) {
        if (!mergeInWorkers(*input, args, workers, outPath, report.quiet, error))
            return fail(ExitBadInput, error);
        std::cout << "Merged " << input->rows.size() << " rows into " << outPath << " in " << workers
                  << " workers\n";
        return ExitOk;
    }

    // The engine opens the template's font list by bare name.
    WorkingDirectory cwd(std::filesystem::path(input->templatePath).parent_path());
    if (!cwd.ok())
        return fail(ExitBadInput, "cannot enter the template's directory");
    RVINITINSTANCE(0, std::filesystem::path(input->templatePath).filename().c_str());
    RVSETTEXTENCODING(RV_TEXT_UTF8);
    bool done = buildPages(*input, report, error);
    if (done && EngineReportedErrors()) {
        // A page without its data is no merge: nothing is written or printed.
        done = false;
        error = print ? "nothing printed" : "nothing written to " + outPath;
    } else if (done && print) {
        RVSETPRINTDIALOG(0);
        done = RVPRINTONLY() != 0 && !EngineReportedErrors();
        if (!done)
            error = "the pages could not all be printed";
    } else if (done) {
        done = writePdf(*input, outPath, error);
    }
    RVEXITINSTANCE();
    if (!done)
        return fail(ExitBadInput, error);
    if (report.toParent)
        return ExitOk;
    std::cout << "Merged " << input->rows.size() << " rows into "
              << (print ? std::string("the default printer") : outPath) << "\n";
    return ExitOk;
}

} // namespace cli
