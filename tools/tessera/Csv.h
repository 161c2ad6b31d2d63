// Comma-separated values as RFC 4180 has them: fields quoted or not, a
// doubled quote for a quote inside a quoted field, line breaks inside quoted
// fields, records ended by CR LF (a bare LF is taken too). Blank lines are
// skipped; a UTF-8 byte-order mark at the start is dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct CsvRecord {
    std::size_t line = 0; // 1-based line the record starts on
    std::vector<std::string> fields;
};

// The records, or none with error set ("line N: ...") for a quoted field that
// is never closed or has text after its closing quote.
std::optional<std::vector<CsvRecord>> parseCsv(std::string_view text, std::string& error);

} // namespace cli
