// Merge rows from JSON files, SQLite files and a real PostgreSQL server that
// the test starts on a private socket.
#include "tests/support/TestSupport.h"
#include "tools/tessera/rows/RowSource.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct Drained {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::string error; // the fault that ended the rows, if any
};

Drained Drain(rows::RowSource& source) {
    Drained drained{source.columns(), {}, {}};
    rows::Row row;
    while (source.next(row, drained.error)) {
        EXPECT_EQ(row.number, drained.rows.size() + 1);
        drained.rows.push_back(row.values);
    }
    return drained;
}

using Table = std::vector<std::vector<std::string>>;

TEST(JsonRows, ArraysAndLinesGiveTheFirstRowsKeysAsColumns) {
    testsupport::ScratchDir dir;
    const std::string array = R"([{"CUSTOMER": "Ann \"A\" Archer", "AMOUNT": 10.5, "PAID": true},
                                   {"AMOUNT": 20, "CUSTOMER": "Bob", "NOTE": "left out"},
                                   {"CUSTOMER": null, "PAID": false}])";
    const std::string lines = "{\"CUSTOMER\": \"Ann \\\"A\\\" Archer\", \"AMOUNT\": 10.5, \"PAID\": true}\n\n"
                              "{\"AMOUNT\": 20, \"CUSTOMER\": \"Bob\", \"NOTE\": \"left out\"}\r\n"
                              "{\"CUSTOMER\": null, \"PAID\": false}\n";
    const Table expected = {{"Ann \"A\" Archer", "10.5", "true"}, {"Bob", "20", ""}, {"", "", "false"}};
    for (const auto& [name, text] :
         {std::pair{"rows.json", array}, {"rows.ndjson", lines}, {"rows.JSONL", lines}}) {
        WriteText(dir / name, text);
        std::string error;
        auto source = rows::OpenJsonRows((dir / name).string(), error);
        ASSERT_TRUE(source) << name << ": " << error;
        const Drained drained = Drain(*source);
        EXPECT_EQ(drained.error, "") << name;
        EXPECT_EQ(drained.columns, (std::vector<std::string>{"CUSTOMER", "AMOUNT", "PAID"})) << name;
        EXPECT_EQ(drained.rows, expected) << name;
        const auto warnings = source->takeWarnings();
        ASSERT_EQ(warnings.size(), 1u) << name;
        EXPECT_NE(warnings[0].find("key 'NOTE' of row 2"), std::string::npos) << warnings[0];
    }
}

TEST(JsonRows, MalformedAndNestedRowsAreRefusedNamingTheRow) {
    testsupport::ScratchDir dir;
    struct Case {
        const char* name;
        std::string text;
        std::string fault; // in the open's error, or in the error that ends the rows
    } cases[] = {
        {"a.json", "[{\"A\": 1}, {\"A\": ", "not JSON"},
        {"b.json", "{\"A\": 1}", "must be an array of objects"},
        {"c.json", "[{\"A\": 1}, [1, 2]]", "row 2 is an array"},
        {"d.json", "[{\"A\": 1}, {\"A\": {\"B\": 2}}]", "row 2: the value of 'A' is an object"},
        {"e.json", "[]", "no data rows"},
        {"f.ndjson", "{\"A\": 1}\n{\"A\": [1]}\n", "row 2: the value of 'A' is an array"},
        {"g.ndjson", "{\"A\": 1}\n\n{\"A\": 2\n", "row 2 (line 3) is not JSON"},
        {"h.ndjson", "7\n", "row 1 is a value"},
    };
    for (const Case& c : cases) {
        WriteText(dir / c.name, c.text);
        std::string error;
        auto source = rows::OpenJsonRows((dir / c.name).string(), error);
        if (source)
            error = Drain(*source).error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.name), std::string::npos) << "names the file: " << error;
    }
}

// A SQLite file made with Qt's own driver.
void MakeSqlite(const std::filesystem::path& path, int extraRows) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
        db.setDatabaseName(QString::fromStdString(path.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE orders (id INTEGER, customer TEXT, amount REAL, due DATE)"));
        ASSERT_TRUE(q.exec("INSERT INTO orders VALUES (1, 'O''Brien \"Pat\"', 10.25, '2026-12-24'),"
                           " (2, NULL, 3, NULL)"));
        db.transaction();
        q.prepare("INSERT INTO orders VALUES (?, ?, 1.5, '2027-01-01')");
        for (int i = 0; i < extraRows; ++i) {
            q.addBindValue(3 + i);
            q.addBindValue(QString("Customer %1").arg(3 + i));
            ASSERT_TRUE(q.exec());
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("maker");
}

TEST(SqlRows, SqliteRowsComeInQueryOrderWithNullsEmpty) {
    testsupport::ScratchDir dir;
    MakeSqlite(dir / "orders.db", 9998);
    std::string error;
    auto source =
        rows::OpenSqlRows("sqlite:" + (dir / "orders.db").string(),
                          "SELECT customer AS CUSTOMER, amount, due FROM orders ORDER BY id", error);
    ASSERT_TRUE(source) << error;
    const Drained drained = Drain(*source);
    EXPECT_EQ(drained.error, "");
    EXPECT_EQ(drained.columns, (std::vector<std::string>{"CUSTOMER", "amount", "due"}));
    ASSERT_EQ(drained.rows.size(), 10000u);
    EXPECT_EQ(drained.rows[0], (std::vector<std::string>{"O'Brien \"Pat\"", "10.25", "2026-12-24"}));
    EXPECT_EQ(drained.rows[1], (std::vector<std::string>{"", "3", ""}));
    EXPECT_EQ(drained.rows[9999], (std::vector<std::string>{"Customer 10000", "1.5", "2027-01-01"}));
}

TEST(SqlRows, BadSourcesSayWhatIsWrongAndLeaveNoFileBehind) {
    testsupport::ScratchDir dir;
    MakeSqlite(dir / "orders.db", 0);
    const std::string db = "sqlite:" + (dir / "orders.db").string();
    struct Case {
        std::string url, query, fault;
    } cases[] = {
        {"sqlite:" + (dir / "missing.db").string(), "SELECT 1", "no SQLite database file"},
        {db, "SELECT nothing FROM nowhere", "the query failed"},
        {db, "DELETE FROM orders", "the query failed"}, // opened read-only
        {"mysql://host/db", "SELECT 1", "is not a database URL"},
        {"postgresql://tessera:secret@127.0.0.1:1/none?connect_timeout=2", "SELECT 1", "cannot connect"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(rows::OpenSqlRows(c.url, c.query, error)) << c.url;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_EQ(error.find("secret"), std::string::npos) << "the password is never shown: " << error;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.db"));
}

TEST(SqlRows, PasswordsAreRedactedInEverySpelling) {
    const std::pair<std::string, std::string> cases[] = {
        {"postgresql://ann:pw@db.example/orders", "postgresql://ann:***@db.example/orders"},
        {"postgresql://ann@db/orders?password=pw&sslmode=require",
         "postgresql://ann@db/orders?password=***&sslmode=require"},
        {"postgresql://db:5432/orders", "postgresql://db:5432/orders"},
        {"sqlite:a:b@c", "sqlite:a:b@c"},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(rows::RedactedUrl(url), shown);
}

// A PostgreSQL server of the test's own, on a Unix socket only.
class PostgresRows : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("tessera-pg-" + std::to_string(getpid()));
        const std::string command = std::string(SERVICES_DIR) + "/start_postgres.sh '" + m_dir.string() +
                                    "' " + std::to_string(getpid());
        std::string output;
        int status = -1;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
                output.append(buffer, n);
            status = pclose(pipe);
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
            // Never skipped in CI, whose setup installs the server.
            if (std::getenv("CI"))
                FAIL() << output;
            GTEST_SKIP() << output;
        }
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        const std::size_t space = output.find(' ');
        m_socket = output.substr(0, space);
        m_user = output.substr(space + 1, output.find('\n') - space - 1);
        m_url = "postgresql:///tessera?host=" + m_socket + "&user=" + m_user;
    }
    void TearDown() override {
        if (!m_dir.empty())
            std::system((std::string(SERVICES_DIR) + "/stop_postgres.sh '" + m_dir.string() + "'").c_str());
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    void Sql(const std::string& statements) {
        const std::string file = (m_dir / "setup.sql").string();
        WriteText(file, statements);
        ASSERT_EQ(std::system(("psql -q -v ON_ERROR_STOP=1 -h '" + m_socket + "' -U " + m_user +
                               " -d tessera -f '" + file + "' >/dev/null")
                                  .c_str()),
                  0);
    }

    std::filesystem::path m_dir;
    std::string m_socket, m_user, m_url;
};

TEST_F(PostgresRows, ColumnsByNameNullsAsEmptyAndTheDatabasesOwnText) {
    Sql("CREATE TABLE orders (id int, \"Customer Name\" text, amount numeric(10,2), due date, paid boolean);"
        "INSERT INTO orders SELECT i, 'Customer ' || i, i * 1.5, DATE '2026-12-24' + i, i % 2 = 0"
        " FROM generate_series(3, 10000) AS i;"
        "INSERT INTO orders VALUES (1, 'O''Brien \"Pat\"', 10.10, '2026-12-24', true), (2, NULL, NULL, NULL, "
        "NULL)");
    std::string error;
    auto source =
        rows::OpenSqlRows(m_url, "SELECT \"Customer Name\", amount, due FROM orders ORDER BY id", error);
    ASSERT_TRUE(source) << error;
    const Drained drained = Drain(*source);
    EXPECT_EQ(drained.error, "");
    EXPECT_EQ(drained.columns, (std::vector<std::string>{"Customer Name", "amount", "due"}));
    ASSERT_EQ(drained.rows.size(), 10000u);
    EXPECT_EQ(drained.rows[0], (std::vector<std::string>{"O'Brien \"Pat\"", "10.10", "2026-12-24"}));
    EXPECT_EQ(drained.rows[1], (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(drained.rows[9999], (std::vector<std::string>{"Customer 10000", "15000.00", "2054-05-11"}));
}

TEST_F(PostgresRows, AFailingQueryAndARefusedConnectionAreReported) {
    std::string error;
    EXPECT_FALSE(rows::OpenSqlRows(m_url, "SELECT * FROM no_such_table", error));
    EXPECT_NE(error.find("the query failed"), std::string::npos) << error;
    EXPECT_NE(error.find("no_such_table"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(rows::OpenSqlRows("postgresql:///no_such_database?host=" + m_socket + "&user=" + m_user,
                                   "SELECT 1", error));
    EXPECT_NE(error.find("cannot connect"), std::string::npos) << error;
}

} // namespace
