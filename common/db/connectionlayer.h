#pragma once
// What the database layer's sources of the connection share, and nothing outside common/db includes:
// this thread's connection (its state, its open and close, the engine's failure as a status), the
// target the program's settings give it (connectionsettings.cpp), and the one entry into the paths a
// statement runs on (statementpaths.cpp). Everything here belongs to the thread that calls it.
#include "db/clientrows.h"
#include "db/connection.h"
#include "db/recordset.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumora::db::internal {

// How many statements a connection keeps prepared, and texts rewritten, before it starts afresh.
constexpr qsizetype kPreparedLimit = 200;

// A read prepared on SQLite's own handle, with the column names it last gave: the same statement gives
// the same names again (but after the engine prepares it anew, as a change of the tables may make it),
// and a read of a few rows need not make them again.
struct SqliteRead {
    sqlite3_stmt *statement = nullptr;
    std::vector<std::string> names; // as the engine gave them
    QStringList columns;            // the set's, made of them

    const QStringList &columnsNow() {
        const int count = sqlite3_column_count(statement);
        bool same = std::size_t(count) == names.size();
        for (int i = 0; same && i < count; ++i)
            same = names[std::size_t(i)] == sqlite3_column_name(statement, i);
        if (!same) {
            names.clear();
            columns.clear();
            columns.reserve(count);
            for (int i = 0; i < count; ++i) {
                names.emplace_back(sqlite3_column_name(statement, i));
                columns << QString::fromStdString(names.back()).remove(u'"');
            }
        }
        return columns;
    }
};

// This thread's connection and what it keeps for it.
struct Layer {
    Layer();
    ~Layer();
    QString connectionName;
    std::optional<int> statementTimeout; // this thread's own bound, when it has one
    QString openText;                    // the connection text the open connection was made with
    int openTimeout = 0;                 // the statement bound it was opened with, in seconds (0: none)
    bool sqlite = false;
    bool open = false;
    QSqlDatabase db;                    // the open connection, held so that statements need no lookup by name
    QHash<QString, QSqlQuery> prepared; // statements with values, prepared on db
    sqlite3 *sqliteHandle = nullptr;    // on SQLite: db's own handle, which its reads run on
    QHash<QString, SqliteRead> sqlitePrepared; // on SQLite: the reads with values, prepared on it
    QHash<QString, QString> sqliteTexts;       // on SQLite: statements in its dialect, by their text
    ClientStatements client;                   // on MariaDB: statements through the client library
    QString loggedFailure;      // the engine's failure last written to the log, until a statement succeeds
    bool prepareAfresh = false; // the statement now run is prepared for that run alone
    std::shared_ptr<RecordSet> shared = std::make_shared<RecordSet>();
    int transactionDepth = 0;
    bool rollbackOnly = false;
};

Layer &layer();
std::shared_ptr<const std::atomic_bool> &cancelFlag();
QSqlDatabase &connection(); // this thread's open connection (invalid when none is)

// The engine's failure as a status (the log takes the engine's own words of the failures a user
// mends by waiting or by calling the administrator).
QString errorStatus(const QSqlError &e);
// MySQL client errors that mean the connection is gone.
bool connectionLost(const QSqlError &e);

// Finalizes the reads prepared on SQLite's own handle.
void finalizeSqliteReads();
// Closes this thread's connection and forgets what it kept; a transaction it held is gone with it.
void closeNow();
// Opens the connection for the current settings unless it is open already.
QString ensureConnection();

// What this thread's statements connect with: the connection text and the program's statement
// bound, made again only when the settings or the program folder changed since.
struct ConnectionTarget {
    quint64 generation = 0;
    QString folder;
    QString text;
    int timeout = 0;
    bool made = false;
};

// This thread's target (connectionsettings.cpp).
const ConnectionTarget &connectionTarget();
// A value of a "key=value;" text, in braces when it holds ; { } or blanks around it.
QString quoted(const QString &value);
// The keys (lower case) and values of a "key=value;" text.
QHash<QString, QString> parseConnectionText(const QString &text);

// A statement, or on SQLite a text of several, which SQLite's driver refuses whole: they run one
// after the other, as MariaDB runs them. The text answers its first statement's rows or changes, or
// the error of the first that failed, *done counting those that ran before it; none after it runs.
// Values would belong to none of the statements in particular: such a text is not run.
QString execute(const QString &statement, const QVariantList &values, std::shared_ptr<RecordSet> *result,
                qint64 *rowsChanged, qint64 *insertId, QSqlError *failure, int *done);

} // namespace lumora::db::internal
