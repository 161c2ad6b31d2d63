#include "tools/tessera/Csv.h"

namespace cli {

std::optional<std::vector<CsvRecord>> parseCsv(std::string_view text, std::string& error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<CsvRecord> records;
    std::size_t line = 1;
    std::size_t pos = 0;
    const std::size_t end = text.size();
    auto atLineEnd = [&](std::size_t at) { return at >= end || text[at] == '\n' || text[at] == '\r'; };
    // Steps past a line end (CR LF, LF or CR) at pos.
    auto skipLineEnd = [&]() {
        if (pos < end && text[pos] == '\r')
            ++pos;
        if (pos < end && text[pos] == '\n')
            ++pos;
        ++line;
    };

    while (pos < end) {
        if (atLineEnd(pos)) {
            skipLineEnd();
            continue;
        }
        CsvRecord record;
        record.line = line;
        for (;;) {
            std::string field;
            if (pos < end && text[pos] == '"') {
                const std::size_t openedOn = line;
                ++pos;
                for (;;) {
                    if (pos >= end) {
                        error = "line " + std::to_string(openedOn) + ": a quoted field is not closed";
                        return std::nullopt;
                    }
                    char c = text[pos++];
                    if (c == '"') {
                        if (pos < end && text[pos] == '"') {
                            field += '"';
                            ++pos;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n')
                        ++line;
                    field += c;
                }
                if (pos < end && text[pos] != ',' && !atLineEnd(pos)) {
                    error = "line " + std::to_string(line) + ": text after the closing quote of a field";
                    return std::nullopt;
                }
            } else {
                while (pos < end && text[pos] != ',' && !atLineEnd(pos))
                    field += text[pos++];
            }
            record.fields.push_back(std::move(field));
            if (pos < end && text[pos] == ',') {
                ++pos;
                continue;
            }
            break;
        }
        records.push_back(std::move(record));
        if (pos < end)
            skipLineEnd();
    }
    return records;
}

} // namespace cli
