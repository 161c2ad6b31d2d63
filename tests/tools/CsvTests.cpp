// The CSV reader of the merge command.
#include "tools/tessera/Csv.h"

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

} // namespace
