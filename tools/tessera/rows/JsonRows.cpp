// JSON rows: a file holding one array of objects (.json), or one object per
// line (.ndjson, .jsonl), read a line at a time so that a pipe can feed it.
// The first object's keys are the columns; a later row may leave keys out
// (empty values) and keys the first row lacks are left out with a warning.
#include "tools/tessera/rows/RowSource.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace rows {
namespace {

using Json = nlohmann::ordered_json;

// Rows and values are bounded so that a runaway line cannot take the machine.
constexpr std::size_t kMaxRowBytes = 16u << 20;
constexpr std::size_t kMaxValueBytes = 1u << 20;

bool EndsWith(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

const char* KindOf(const Json& value) {
    return value.is_object() ? "an object" : value.is_array() ? "an array" : "a value";
}

// The text a field shows for a JSON value, or false with error set.
bool ValueText(const Json& value, std::string& text, std::string& error) {
    switch (value.type()) {
    case Json::value_t::null:
        text.clear();
        return true;
    case Json::value_t::string:
        text = value.get<std::string>();
        break;
    case Json::value_t::boolean:
        text = value.get<bool>() ? "true" : "false";
        return true;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        text = value.dump();
        return true;
    default:
        error = std::string("is ") + KindOf(value) + "; a field takes text, a number, true, false or null";
        return false;
    }
    if (text.size() > kMaxValueBytes) {
        error = "is longer than a field may be (1 MB)";
        return false;
    }
    return true;
}

class JsonRowSource : public RowSource {
public:
    JsonRowSource(std::string path, bool perLine) : m_path(std::move(path)), m_perLine(perLine) {}

    bool open(std::string& error) {
        m_file.open(m_path, std::ios::binary);
        if (!m_file) {
            error = m_path + ": cannot be read";
            return false;
        }
        if (!m_perLine && !readArray(error))
            return false;
        // The columns come from the first row, which is then kept for next().
        Json first;
        if (!nextObject(first, error)) {
            if (error.empty())
                error = m_path + ": no data rows";
            return false;
        }
        for (const auto& item : first.items())
            m_columns.push_back(item.key());
        m_pending = std::move(first);
        m_hasPending = true;
        return true;
    }

    const std::vector<std::string>& columns() const override { return m_columns; }

    bool next(Row& row, std::string& error) override {
        Json object;
        if (m_hasPending) {
            object = std::move(m_pending);
            m_hasPending = false;
        } else if (!nextObject(object, error)) {
            return false;
        }
        row.number = m_rowNumber;
        row.values.assign(m_columns.size(), std::string());
        for (const auto& item : object.items()) {
            const auto column = std::find(m_columns.begin(), m_columns.end(), item.key());
            if (column == m_columns.end()) {
                if (m_unknownKeys.insert(item.key()).second)
                    warn(m_path + ": key '" + item.key() + "' of row " + std::to_string(m_rowNumber) +
                         " is not among the first row's and is left out");
                continue;
            }
            std::string reason;
            if (!ValueText(item.value(), row.values[static_cast<std::size_t>(column - m_columns.begin())],
                           reason)) {
                error = m_path + ": row " + std::to_string(m_rowNumber) + ": the value of '" + item.key() +
                        "' " + reason;
                return false;
            }
        }
        return true;
    }

private:
    bool readArray(std::string& error) {
        std::string text((std::istreambuf_iterator<char>(m_file)), std::istreambuf_iterator<char>());
        try {
            m_array = Json::parse(text);
        } catch (const Json::parse_error& fault) {
            error = m_path + ": not JSON (" + fault.what() + ")";
            return false;
        }
        if (!m_array.is_array()) {
            error = m_path + ": the rows must be an array of objects, one per row";
            return false;
        }
        return true;
    }

    // The next row's object; false at the end (error empty) or on a fault.
    bool nextObject(Json& object, std::string& error) {
        ++m_rowNumber;
        if (!m_perLine) {
            if (m_nextIndex >= m_array.size())
                return false;
            object = std::move(m_array[m_nextIndex++]);
        } else {
            std::string line;
            for (;;) {
                if (!std::getline(m_file, line))
                    return false;
                ++m_lineNumber;
                if (line.size() > kMaxRowBytes) {
                    error = m_path + ": row " + std::to_string(m_rowNumber) +
                            " is longer than a row may be (16 MB)";
                    return false;
                }
                if (line.find_first_not_of(" \t\r") != std::string::npos)
                    break;
            }
            try {
                object = Json::parse(line);
            } catch (const Json::parse_error& fault) {
                error = m_path + ": row " + std::to_string(m_rowNumber) + " (line " +
                        std::to_string(m_lineNumber) + ") is not JSON (" + fault.what() + ")";
                return false;
            }
        }
        if (!object.is_object()) {
            error = m_path + ": row " + std::to_string(m_rowNumber) + " is " + KindOf(object) +
                    ", not an object of column values";
            return false;
        }
        return true;
    }

    std::string m_path;
    bool m_perLine;
    std::ifstream m_file;
    Json m_array;
    std::size_t m_nextIndex = 0;
    std::size_t m_rowNumber = 0;
    std::size_t m_lineNumber = 0;
    std::vector<std::string> m_columns;
    Json m_pending;
    bool m_hasPending = false;
    std::set<std::string> m_unknownKeys;
};

} // namespace

bool IsJsonRowsPath(const std::string& path) {
    return EndsWith(path, ".json") || EndsWith(path, ".ndjson") || EndsWith(path, ".jsonl");
}

std::unique_ptr<RowSource> OpenJsonRows(const std::string& path, std::string& error) {
    auto source = std::make_unique<JsonRowSource>(path, !EndsWith(path, ".json"));
    if (!source->open(error))
        return nullptr;
    return source;
}

} // namespace rows
