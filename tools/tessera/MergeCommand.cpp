// merge: a data template filled once per CSV row over a fixed form, through
// the engine's own calls, into a PDF or to the printer. The CSV's header row
// names the field each column fills: by field I.D., or by field number.
#include "designer/document/DataTemplateFile.h"
#include "designer/document/DesignDoc.h"
#include "engine/include/rvdll.h"
#include "tools/tessera/AnsiText.h"
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"
#include "tools/tessera/Csv.h"
#include "tools/tessera/DocumentFiles.h"
#include "tools/tessera/EngineMessages.h"
#include "tools/tessera/WorkingDirectory.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

const char* const mergeUsage =
    R"(usage: tessera merge TEMPLATE.tf --form FIXED.wmf --data ROWS.csv (-o OUT.pdf | --print) [--by-number]
                     [--encoding NAME]

Makes one page per data row of ROWS.csv: the page of the data template's size
and resolution, the fixed form FIXED.wmf (a standard metafile) merged on it,
and the template's data fields filled from the row. The first row of ROWS.csv
is its header: each column's heading is the field I.D. it fills, or with
--by-number the field number. Columns that match no field are left out.
  -o OUT.pdf    write the pages into a PDF
  --print       send them to the default printer instead
  --data -      read the rows from standard input (a field may hold up to
                1 MB, a row up to 16 MB)
  --encoding NAME
                read the rows in that encoding (UTF-8, windows-1252,
                ISO-8859-2, Shift_JIS ... any that keeps ASCII as it is);
                without it each value that is valid UTF-8 is read as UTF-8,
                any other as windows-1252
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
    std::vector<CsvRecord> rows; // UTF-8, as the engine takes them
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

std::optional<MergeInput> readInput(const CommandLine& cmd, std::string& error) {
    MergeInput input;
    input.templatePath = std::filesystem::absolute(cmd.positional()[0]).string();
    input.formPath = std::filesystem::absolute(*cmd.value("form")).string();
    const std::string dataArgument = *cmd.value("data");
    const bool fromStandardInput = dataArgument == "-";
    const std::string dataPath =
        fromStandardInput ? std::string("standard input") : std::filesystem::absolute(dataArgument).string();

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

    const std::optional<std::string> encoding = cmd.value("encoding");
    std::string decodeError;
    if (encoding && !decodeData("", encoding, decodeError)) {
        error = decodeError;
        return std::nullopt;
    }
    DataSource data(fromStandardInput ? std::string() : dataPath);
    if (!data.ok()) {
        error = dataPath + ": " + data.error();
        return std::nullopt;
    }
    CsvReader reader([&data](char* buffer, std::size_t size) { return data.read(buffer, size); });
    std::vector<CsvRecord> records;
    while (auto record = reader.next()) {
        if (records.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
            error = dataPath + ": more rows than a document has pages (" +
                    std::to_string(std::numeric_limits<std::int16_t>::max()) + ")";
            return std::nullopt;
        }
        // CSV's own characters are ASCII, so each value is decoded on its own.
        for (std::string& value : record->fields) {
            std::optional<std::string> text = decodeData(value, encoding, decodeError);
            if (!text) {
                error = dataPath + ": line " + std::to_string(record->line) + ": " + decodeError;
                return std::nullopt;
            }
            value = std::move(*text);
        }
        records.push_back(std::move(*record));
    }
    if (!reader.error().empty()) {
        error = dataPath + ": " + reader.error();
        return std::nullopt;
    }
    if (records.size() < 2) {
        error = dataPath + (records.empty() ? ": no header row" : ": no data rows after the header row");
        return std::nullopt;
    }
    const std::vector<std::string>& header = records.front().fields;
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
    return input;
}

// Builds one page per row in the engine's instance; false with error set
// when the engine refuses a page or the form.
bool buildPages(const MergeInput& input, std::string& error) {
    const FormFileHeader& page = input.page;
    const std::string title = std::filesystem::path(input.templatePath).filename().string();
    for (std::size_t n = 0; n < input.rows.size(); ++n) {
        if (!RVADDPAGE(input.templatePath.c_str(), title.c_str(), page.pageWidth, page.pageHeight,
                       page.resolution, 0)) {
            error = "the engine could not start page " + std::to_string(n + 1);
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
        if ((n + 1) % PROGRESS_EVERY == 0)
            std::cerr << "tessera: merged " << n + 1 << " of " << input.rows.size() << " rows\n";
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
        if (n > 1 && !RVNEWSIZEDPDFPAGE(pdf, static_cast<float>(widthInches), static_cast<float>(heightInches))) {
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
                           valueOption({"encoding"}), flag({"by-number"}), flag({"print"})});
    if (cmd.wantsHelp()) {
        std::fputs(mergeUsage, stdout);
        return ExitOk;
    }
    auto out = cmd.value("output");
    const bool print = cmd.has("print");
    std::string usageError;
    if (!cmd.ok())
        usageError = cmd.error();
    else if (cmd.positional().size() != 1 || !cmd.value("form") || !cmd.value("data"))
        usageError = "merge needs one template file, --form FIXED.wmf and --data ROWS.csv";
    else if (print == out.has_value())
        usageError = "merge needs either -o OUT.pdf or --print";
    else if (out && extensionOf(*out) != "pdf")
        usageError = "merge writes PDF only: give -o OUT.pdf";
    if (!usageError.empty()) {
        std::fputs(mergeUsage, stderr);
        return fail(ExitUsage, usageError);
    }

    std::string error;
    auto input = readInput(cmd, error);
    if (!input)
        return fail(ExitBadInput, error);
    const std::string outPath = out ? std::filesystem::absolute(*out).string() : std::string();

    // The engine opens the template's font list by bare name.
    WorkingDirectory cwd(std::filesystem::path(input->templatePath).parent_path());
    if (!cwd.ok())
        return fail(ExitBadInput, "cannot enter the template's directory");
    RVINITINSTANCE(0, std::filesystem::path(input->templatePath).filename().c_str());
    RVSETTEXTENCODING(RV_TEXT_UTF8);
    bool done = buildPages(*input, error);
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
    std::cout << "Merged " << input->rows.size() << " rows into "
              << (print ? std::string("the default printer") : outPath) << "\n";
    return ExitOk;
}

} // namespace cli
