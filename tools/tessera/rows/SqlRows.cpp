// SQL rows through Qt SQL: SQLite files (sqlite:PATH) and PostgreSQL
// (postgresql://... or postgres://..., libpq's own connection URI, so that
// passwords come from the environment or ~/.pgpass as libpq has them). The
// query is the user's and runs as given; rows are fetched forward only.
#include "tools/tessera/rows/RowSource.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QVariant>
#include <atomic>
#include <filesystem>

namespace rows {
namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

QString Decoded(const std::string& part) {
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(part));
}

// libpq's connection URI, postgresql://[user[:password]@][host][:port][/dbname][?key=value&...],
// set on a Qt connection: Qt's driver builds libpq's keyword string from its
// own fields, and takes every other key as a connect option.
bool ConfigurePostgres(QSqlDatabase& database, const std::string& url, std::string& error) {
    std::string rest = url.substr(url.find("//") + 2);
    std::string parameters;
    if (const std::size_t question = rest.find('?'); question != std::string::npos) {
        parameters = rest.substr(question + 1);
        rest.erase(question);
    }
    std::string path;
    if (const std::size_t slash = rest.find('/'); slash != std::string::npos) {
        path = rest.substr(slash + 1);
        rest.erase(slash);
    }
    if (const std::size_t at = rest.rfind('@'); at != std::string::npos) {
        const std::string userInfo = rest.substr(0, at);
        rest.erase(0, at + 1);
        const std::size_t colon = userInfo.find(':');
        database.setUserName(Decoded(userInfo.substr(0, colon)));
        if (colon != std::string::npos)
            database.setPassword(Decoded(userInfo.substr(colon + 1)));
    }
    std::string host = rest;
    if (!host.empty() && host.front() == '[') { // an IPv6 address
        const std::size_t close = host.find(']');
        const std::string port = close == std::string::npos ? "" : host.substr(close + 1);
        host = host.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        if (StartsWith(port, ":"))
            database.setPort(std::atoi(port.c_str() + 1));
    } else if (const std::size_t colon = host.rfind(':'); colon != std::string::npos) {
        database.setPort(std::atoi(host.c_str() + colon + 1));
        host.erase(colon);
    }
    if (!host.empty())
        database.setHostName(Decoded(host));
    if (!path.empty())
        database.setDatabaseName(Decoded(path));

    QStringList options;
    for (const QString& pair : QString::fromStdString(parameters).split('&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf('=');
        if (equals <= 0) {
            error = RedactedUrl(url) + ": '" + pair.toStdString() + "' is not a key=value parameter";
            return false;
        }
        const QString key = Decoded(pair.left(equals).toStdString());
        const QString value = Decoded(pair.mid(equals + 1).toStdString());
        if (key == "host")
            database.setHostName(value);
        else if (key == "port")
            database.setPort(value.toInt());
        else if (key == "user")
            database.setUserName(value);
        else if (key == "password")
            database.setPassword(value);
        else if (key == "dbname")
            database.setDatabaseName(value);
        else
            options << key + "=" + value;
    }
    database.setConnectOptions(options.join(';'));
    return true;
}

// Each source has its own connection, removed when the source goes.
class SqlRowSource : public RowSource {
public:
    explicit SqlRowSource(std::string url) : m_url(std::move(url)) {
        static std::atomic<int> counter{0};
        m_connectionName = QString("tessera-rows-%1").arg(counter++);
    }
    ~SqlRowSource() override {
        m_query.reset();
        {
            QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }

    bool open(const std::string& query, std::string& error) {
        QSqlDatabase database;
        if (StartsWith(m_url, "sqlite:")) {
            std::string path = m_url.substr(std::string("sqlite:").size());
            if (StartsWith(path, "//"))
                path.erase(0, 2); // sqlite:///abs/path and sqlite://relative
            std::error_code ec;
            if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
                error = RedactedUrl(m_url) + ": no SQLite database file " +
                        (path.empty() ? "named" : "'" + path + "'");
                return false;
            }
            database = QSqlDatabase::addDatabase("QSQLITE", m_connectionName);
            database.setDatabaseName(QString::fromStdString(path));
            // A merge only reads; opening read-only also keeps a mistyped
            // name from leaving an empty database behind.
            database.setConnectOptions("QSQLITE_OPEN_READONLY");
        } else if (StartsWith(m_url, "postgresql://") || StartsWith(m_url, "postgres://")) {
            if (!QSqlDatabase::isDriverAvailable("QPSQL")) {
                error = "PostgreSQL sources need Qt's PostgreSQL driver (Debian: libqt6sql6-psql)";
                return false;
            }
            database = QSqlDatabase::addDatabase("QPSQL", m_connectionName);
            if (!ConfigurePostgres(database, m_url, error))
                return false;
        } else {
            error = "'" + RedactedUrl(m_url) +
                    "' is not a database URL (sqlite:FILE or postgresql://[user@]host[:port]/database)";
            return false;
        }
        if (!database.open()) {
            error = RedactedUrl(m_url) + ": cannot connect (" +
                    database.lastError().text().trimmed().toStdString() + ")";
            return false;
        }
        m_query = std::make_unique<QSqlQuery>(database);
        m_query->setForwardOnly(true);
        // Numbers keep the database's own text (no trip through double).
        m_query->setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!m_query->exec(QString::fromStdString(query))) {
            error = RedactedUrl(m_url) + ": the query failed (" +
                    m_query->lastError().text().trimmed().toStdString() + ")";
            return false;
        }
        if (!m_query->isSelect()) {
            error = RedactedUrl(m_url) + ": the query returns no rows";
            return false;
        }
        const QSqlRecord record = m_query->record();
        for (int i = 0; i < record.count(); ++i)
            m_columns.push_back(record.fieldName(i).toStdString());
        return true;
    }

    const std::vector<std::string>& columns() const override { return m_columns; }

    bool next(Row& row, std::string& error) override {
        if (!m_query->next()) {
            if (m_query->lastError().isValid()) {
                error = RedactedUrl(m_url) + ": row " + std::to_string(m_rowNumber + 1) + ": " +
                        m_query->lastError().text().trimmed().toStdString();
            }
            return false;
        }
        row.number = ++m_rowNumber;
        row.values.resize(m_columns.size());
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const QVariant value = m_query->value(static_cast<int>(i));
            row.values[i] = value.isNull() ? std::string() : TextOf(value);
        }
        return true;
    }

private:
    // The database's text form: dates as ISO dates, times of day without a
    // 'T' between date and time, as both databases print them.
    static std::string TextOf(const QVariant& value) {
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
        if (value.typeId() == QMetaType::QByteArray)
            return value.toByteArray().toStdString();
        return value.toString().toStdString();
    }

    std::string m_url;
    QString m_connectionName;
    std::unique_ptr<QSqlQuery> m_query;
    std::vector<std::string> m_columns;
    std::size_t m_rowNumber = 0;
};

} // namespace

std::string RedactedUrl(const std::string& url) {
    std::string redacted = url;
    // scheme://user:password@host...: the password lies between the first
    // ':' after "//" and the '@' that ends the user part.
    const std::size_t authority = redacted.find("//");
    if (authority != std::string::npos) {
        const std::size_t at = redacted.find('@', authority + 2);
        const std::size_t slash = redacted.find('/', authority + 2);
        const std::size_t colon = redacted.find(':', authority + 2);
        if (at != std::string::npos && (slash == std::string::npos || at < slash) &&
            colon != std::string::npos && colon < at)
            redacted.replace(colon + 1, at - colon - 1, "***");
    }
    // password=... among the URI's parameters, libpq's other spelling.
    const std::size_t password = redacted.find("password=");
    if (password != std::string::npos) {
        const std::size_t from = password + std::string("password=").size();
        const std::size_t end = redacted.find('&', from);
        redacted.replace(from, (end == std::string::npos ? redacted.size() : end) - from, "***");
    }
    return redacted;
}

std::unique_ptr<RowSource> OpenSqlRows(const std::string& url, const std::string& query, std::string& error) {
    auto source = std::make_unique<SqlRowSource>(url);
    if (!source->open(query, error))
        return nullptr;
    return source;
}

} // namespace rows
