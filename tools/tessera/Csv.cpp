/*
 * Turns a stream of bytes into CSV records, one per call of next(), holding no more than one chunk
 * and the record being built. Bytes pass from the source through fill() into a fixed buffer, and
 * the parser sees them through peek() and get(), which refill it when it runs dry. An error sets
 * m_error and ends the reader for good. Since a failed read looks like the end of the data to the
 * parser, callers have to ask error() once next() gives none.
 */
#include "tools/tessera/Csv.h"

#include <cerrno>
#include <cstring>

namespace cli {

namespace {

constexpr std::size_t CHUNK_BYTES = 64 * 1024;

std::string megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

} // namespace

CsvReader::CsvReader(Source source, CsvLimits limits)
    : m_source(std::move(source)), m_limits(limits), m_buffer(CHUNK_BYTES) {}

// The lambda keeps a view, not a copy, so the text must outlive the reader. Each call cuts what it
// handed out off the front, and an empty rest returns 0, the end of the data.
CsvReader::CsvReader(std::string_view text, CsvLimits limits)
    : CsvReader(
          [text](char* buffer, std::size_t size) mutable -> long {
              const std::size_t count = std::min(size, text.size());
              std::memcpy(buffer, text.data(), count);
              text.remove_prefix(count);
              return static_cast<long>(count);
          },
          limits) {}

bool CsvReader::fill() {
    if (m_finished)
        return false;
    for (;;) {
        const long count = m_source(m_buffer.data(), m_buffer.size());
        // A signal can interrupt a read before any byte arrives; that is no failure, so the read
        // is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            m_error = std::string("cannot be read: ") + std::strerror(errno);
            m_finished = true;
            return false;
        }
        m_at = 0;
        m_end = static_cast<std::size_t>(count);
        m_finished = count == 0;
        return count > 0;
    }
}

int CsvReader::peek() {
    if (m_at == m_end && !fill())
        return -1;
    // Through unsigned char a byte 0xFF is 255 and cannot be mistaken for the -1 of the end.
    return static_cast<unsigned char>(m_buffer[m_at]);
}

int CsvReader::get() {
    const int c = peek();
    if (c >= 0)
        ++m_at;
    return c;
}

bool CsvReader::refuse(const std::string& message) {
    m_error = message;
    m_finished = true;
    return false;
}

std::optional<CsvRecord> CsvReader::next() {
    if (!m_error.empty())
        return std::nullopt;
    if (!m_started) {
        m_started = true;
        // A byte-order mark is dropped; anything else that starts like one is data.
        static constexpr char mark[] = "\xEF\xBB\xBF";
        // peek() has to come first: it loads the first chunk, without which m_end - m_at is 0.
        if (peek() == 0xEF && m_end - m_at >= 3 && std::memcmp(&m_buffer[m_at], mark, 3) == 0)
            m_at += 3;
    }
    // The end of the data counts as a line end, so a last record without one is still complete and
    // the loops below stop there.
    auto atLineEnd = [&](int c) { return c < 0 || c == '\n' || c == '\r'; };
    // Steps past a line end (CR LF, LF or CR).
    auto skipLineEnd = [&]() {
        if (peek() == '\r')
            get();
        if (peek() == '\n')
            get();
        ++m_line;
    };
    while (peek() >= 0 && atLineEnd(peek()))
        skipLineEnd();
    if (peek() < 0)
        return std::nullopt;

    CsvRecord record;
    record.line = m_line;
    const std::size_t number = ++m_records;
    std::size_t recordBytes = 0;
    // Asked at every character: the message is made only when refusing.
    auto tooLong = [&](const std::string& field) {
        if (field.size() <= m_limits.fieldBytes && recordBytes + field.size() <= m_limits.recordBytes)
            return false;
        const std::string where =
            "record " + std::to_string(number) + " (line " + std::to_string(record.line) + ")";
        if (field.size() > m_limits.fieldBytes)
            return !refuse(where + ": field " + std::to_string(record.fields.size() + 1) + " is over " +
                           megabytes(m_limits.fieldBytes));
        if (recordBytes + field.size() > m_limits.recordBytes)
            return !refuse(where + ": the record is over " + megabytes(m_limits.recordBytes));
        return false;
    };
    for (;;) {
        std::string field;
        if (peek() == '"') {
            const std::size_t openedOn = m_line;
            get();
            for (;;) {
                const int c = get();
                if (c < 0) {
                    if (m_error.empty())
                        refuse("line " + std::to_string(openedOn) + ": a quoted field is not closed");
                    return std::nullopt;
                }
                if (c == '"') {
                    if (peek() == '"') {
                        field += '"';
                        get();
                        continue;
                    }
                    break;
                }
                if (c == '\n')
                    ++m_line;
                field += static_cast<char>(c);
                if (tooLong(field))
                    return std::nullopt;
            }
            if (peek() != ',' && !atLineEnd(peek())) {
                refuse("line " + std::to_string(m_line) + ": text after the closing quote of a field");
                return std::nullopt;
            }
        } else {
            while (peek() != ',' && !atLineEnd(peek())) {
                field += static_cast<char>(get());
                if (tooLong(field))
                    return std::nullopt;
            }
        }
        if (!m_error.empty())
            return std::nullopt; // the source failed inside the record
        recordBytes += field.size();
        record.fields.push_back(std::move(field));
        // A comma promises another field, even an empty one: "a," at the end of a line gives two
        // fields.
        if (peek() == ',') {
            get();
            continue;
        }
        break;
    }
    if (!m_error.empty())
        return std::nullopt;
    if (peek() >= 0)
        skipLineEnd();
    return record;
}

std::optional<std::vector<CsvRecord>> parseCsv(std::string_view text, std::string& error) {
    CsvReader reader(text);
    std::vector<CsvRecord> records;
    while (auto record = reader.next())
        records.push_back(std::move(*record));
    // next() gives none both at the end and on an error; records read before an error are dropped.
    if (!reader.error().empty()) {
        error = reader.error();
        return std::nullopt;
    }
    return records;
}

} // namespace cli
