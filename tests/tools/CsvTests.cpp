// The CSV reader of the merge command.
#include "tools/tessera/Csv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows fieldsOf(const std::vector<cli::CsvRecord>& records) {
    Rows rows;
    for (const auto& record : records)
        rows.push_back(record.fields);
    return rows;
}

TEST(Csv, ReadsQuotedAndPlainFields) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    } cases[] = {
        {"plain, CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"bare LF, no final line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"empty fields", ",x,\r\n", {{"", "x", ""}}},
        {"quoted comma and doubled quote", "\"Smith, \"\"Jr\"\"\",2\r\n", {{"Smith, \"Jr\"", "2"}}},
        {"line break inside quotes", "\"two\r\nlines\",x\r\n", {{"two\r\nlines", "x"}}},
        {"empty quoted field", "\"\",a\r\n", {{"", "a"}}},
        {"blank lines skipped", "a\r\n\r\n\nb\r\n", {{"a"}, {"b"}}},
        {"byte-order mark dropped", "\xEF\xBB\xBFid\r\n", {{"id"}}},
        {"quote inside a plain field is text", "5\" disk,x\r\n", {{"5\" disk", "x"}}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto records = cli::parseCsv(c.text, error);
        ASSERT_TRUE(records) << c.name << ": " << error;
        EXPECT_EQ(fieldsOf(*records), c.rows) << c.name;
    }
}

TEST(Csv, NumbersRecordsByTheLineTheyStartOn) {
    std::string error;
    auto records = cli::parseCsv("h\r\n\"a\r\nb\"\r\n\r\nc\r\n", error);
    ASSERT_TRUE(records) << error;
    ASSERT_EQ(records->size(), 3u);
    EXPECT_EQ((*records)[1].line, 2u);
    EXPECT_EQ((*records)[2].line, 5u);
}

TEST(Csv, RefusesBrokenQuotingNamingTheLine) {
    // An unclosed field is reported at the line where it opens, not at the end of the text where
    // the fault shows.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"a\r\n\"never closed,b\r\n", "line 2: a quoted field is not closed"},
        {"a\r\nb\r\n\"x\"y,z\r\n", "line 3: text after the closing quote of a field"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(cli::parseCsv(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// A source that hands out its text a few bytes at a time, then fails or ends.
cli::CsvReader::Source trickle(std::string text, std::size_t step, bool failAtEnd) {
    // The closure owns its text and position, so successive calls continue where the last stopped.
    // It returns a byte count, 0 at the end, or -1 with errno set, which the reader turns into its
    // message.
    return [text, step, failAtEnd, at = std::size_t(0)](char* buffer, std::size_t size) mutable -> long {
        if (at == text.size()) {
            if (!failAtEnd)
                return 0;
            errno = EIO;
            return -1;
        }
        const std::size_t count = std::min({size, step, text.size() - at});
        std::memcpy(buffer, text.data() + at, count);
        at += count;
        return static_cast<long>(count);
    };
}

TEST(CsvReader, ReadsAStreamInPiecesAndBoundsWhatOneRecordHolds) {
    // A field may hold 8 bytes and a record 12. The fields 1234, 5678 and 90123 each fit, but
    // together they make 13. Limits this small show as 0 MB in the message.
    const cli::CsvLimits small{8, 12};
    struct Case {
        const char* name;
        std::string text;
        bool failAtEnd;
        std::size_t records; // read before the end or the error
        std::string error;
    } cases[] = {
        {"quoted line breaks across pieces", "a,\"b\r\nc\"\r\n\xEF\xBB\xBF,d\r\n", false, 2, ""},
        {"a field at the limit", "12345678\r\n", false, 1, ""},
        {"a field over the limit", "ok\r\n123456789\r\n", false, 1,
         "record 2 (line 2): field 1 is over 0 MB"},
        {"a quoted field over the limit", "\"123456789\"\r\n", false, 0,
         "record 1 (line 1): field 1 is over"},
        {"a record over the limit", "x\r\n1234,5678,90123\r\n", false, 1,
         "record 2 (line 2): the record is over"},
        {"a source that fails", "a,b\r\nc,d", true, 1, "cannot be read: Input/output error"},
    };
    for (const Case& c : cases) {
        // Pieces of 3 bytes split the first case's CR LF after the closing quote, and also the
        // byte-order mark in its second record. The failing source ends inside "c,d", so that
        // unfinished record is not counted.
        cli::CsvReader reader(trickle(c.text, 3, c.failAtEnd), small);
        std::size_t records = 0;
        while (reader.next())
            ++records;
        EXPECT_EQ(records, c.records) << c.name;
        // Expected errors may be just the beginning of the message. An empty one would match any
        // message, so the next check also compares whether there is an error at all.
        EXPECT_EQ(reader.error().substr(0, c.error.size()), c.error) << c.name << ": " << reader.error();
        EXPECT_EQ(reader.error().empty(), c.error.empty()) << c.name;
    }
}

} // namespace
