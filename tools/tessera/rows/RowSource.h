// Where merge rows come from: a CSV file, JSON rows (an array of objects, or
// one object per line), or the result of an SQL query. Every source gives
// its column names first and then its rows, one at a time, as UTF-8 text;
// a source never splices anything into the user's query.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rows {

struct Row {
    std::size_t number = 0; // 1-based among the data rows, for messages
    // One value per column, in column order; a value the source left out (a
    // short CSV line, a missing JSON key, SQL NULL) is empty.
    std::vector<std::string> values;
};

class RowSource {
public:
    virtual ~RowSource() = default;
    // The column names, in order: a CSV's header row, the first JSON row's
    // keys, the query's result columns.
    virtual const std::vector<std::string>& columns() const = 0;
    // The next row; false at the end or on a fault, with error set for a
    // fault ("row 7: ...", naming the source).
    virtual bool next(Row& row, std::string& error) = 0;
    // Notes for the user that are not faults (keys left out ...), once each.
    std::vector<std::string> takeWarnings() { return std::move(m_warnings); }

protected:
    void warn(std::string message) { m_warnings.push_back(std::move(message)); }

private:
    std::vector<std::string> m_warnings;
};

// What the user named: a data file (its kind from the extension: .json,
// .ndjson and .jsonl are JSON, anything else CSV) or a database URL with a
// query.
struct SourceSpec {
    std::string dataPath;
    std::string databaseUrl;
    std::string query;
};

// Opens the source, or none with error set. A CSV's bytes go through
// decodeCsv (the caller's choice of encoding) before parsing.
std::unique_ptr<RowSource> OpenJsonRows(const std::string& path, std::string& error);
std::unique_ptr<RowSource> OpenSqlRows(const std::string& url, const std::string& query, std::string& error);

// True for the file names taken as JSON rows.
bool IsJsonRowsPath(const std::string& path);
// The URL with any password replaced by "***", for messages.
std::string RedactedUrl(const std::string& url);

} // namespace rows
