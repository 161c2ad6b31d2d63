// Comma-separated values as RFC 4180 has them: fields quoted or not, a
// doubled quote for a quote inside a quoted field, line breaks inside quoted
// fields, records ended by CR LF (a bare LF is taken too). Blank lines are
// skipped; a UTF-8 byte-order mark at the start is dropped.
//
// The reader takes its bytes as they come (a pipe, standard input, a query's
// output), so what one record may hold is bounded: a field over a megabyte or
// a record over 16 megabytes is refused with the record's number.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct CsvRecord {
    std::size_t line = 0; // 1-based line the record starts on
    std::vector<std::string> fields;
};

struct CsvLimits {
    std::size_t fieldBytes = std::size_t(1) << 20;
    std::size_t recordBytes = std::size_t(16) << 20;
};

class CsvReader {
public:
    // Fills buffer with up to size bytes; 0 at the end, negative (with
    // errno set) when the source cannot be read.
    using Source = std::function<long(char* buffer, std::size_t size)>;

    explicit CsvReader(Source source, CsvLimits limits = {});
    // Over text already in memory.
    explicit CsvReader(std::string_view text, CsvLimits limits = {});

    // The next record; none at the end or on an error, which error() then
    // says ("line N: ...", "record N (line M): ...").
    std::optional<CsvRecord> next();
    const std::string& error() const { return m_error; }

private:
    int get();  // the next byte, or -1 at the end or on an error
    int peek(); // the same without taking it
    bool fill();
    bool refuse(const std::string& message);

    Source m_source;
    CsvLimits m_limits;
    std::vector<char> m_buffer;
    std::size_t m_at = 0;
    std::size_t m_end = 0;
    bool m_finished = false;
    bool m_started = false;
    std::size_t m_line = 1;
    std::size_t m_records = 0;
    std::string m_error;
};

// The records, or none with error set ("line N: ...") for a quoted field that
// is never closed or has text after its closing quote.
std::optional<std::vector<CsvRecord>> parseCsv(std::string_view text, std::string& error);

} // namespace cli
