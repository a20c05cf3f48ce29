#pragma once
// The shared database: connection settings, the program's connection, statements run into
// in-memory result sets, and a transaction scope for operations of several steps.
//
// Database types: "access" is the embedded SQLite file db.sqlite in the program folder, "mysql" a
// MariaDB or MySQL server (utf8mb4), "sqlserver" a SQL Server through ODBC with FreeTDS. Every
// statement is written in MySQL's dialect; on SQLite the layer supplies MySQL's functions.
//
// Each thread keeps one connection (the program's main thread one, a second station in a test or a
// report's worker one of its own) and reuses it while the settings stay the same; it is opened again
// when the settings change or the server dropped it. Each statement outside a transaction is
// committed by itself, so it sees what other stations committed before it.
#include "db/recordset.h"

#include "db/status.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace lumora::db {

inline const QString kTypeAccess = QStringLiteral("access");
inline const QString kTypeSqlServer = QStringLiteral("sqlserver");
inline const QString kTypeMysql = QStringLiteral("mysql");
inline const QString kEmbeddedDatabaseFile = QStringLiteral("db.sqlite");

// Held for the program's run; set by the sign-in or, in the programs without one, at their start.
struct ConnectionSettings {
    QString type;   // "access", "sqlserver" or "mysql", compared exactly
    QString server; // host name or address, optionally ":port"
    QString database = QStringLiteral("canyin");
    QString user;              // DBUSER
    QString password;          // DBPASSWORD, in clear in memory only
    QString filePassword;      // MDBPASSWORD; an SQLite file has no password of its own
    int statementTimeout = 30; // TIMEOUT: seconds a server may take to answer; 0 waits for ever
};

inline const QString kStatementTimeoutKey = QStringLiteral("TIMEOUT");
// The key of section "数据库" that names the database on the server (lumora-db writes it); without
// it the name stays as it is, "canyin" unless set otherwise.
inline const QString kDatabaseNameKey = QStringLiteral("DBNAME");
constexpr int kDefaultStatementTimeout = 30;

// The program's settings; every thread's connection is made from them.
ConnectionSettings CurrentConnectionSettings();
void SetConnectionSettings(const ConnectionSettings &settings);

// The connection settings as the programs take them from section "数据库" of config.ini: each key
// is read only where the database type uses it, so that a key the type has no use for (a damaged
// DBPASSWORD at a station on the embedded database) never stands in a sign-in's way.
//
// Reads "TYPE" and makes it the program's database type. For "access" the server's address and
// login are emptied: the embedded file needs none of them (MDBPASSWORD is the business of the
// embedded file's connection, which needs no password). The sign-in dialog calls it once, when it
// opens; a file that cannot be read leaves the type empty, which counts as a server.
QString LoadDatabaseType();
// For a server type reads "IP", "DBNAME", "DBUSER", "DBPASSWORD" (sealed) and "TIMEOUT" into the
// program's settings; for "access" reads nothing and answers "OK". The sign-in calls it at every OK press, so
// that an address saved in the server-address dialog counts from the next press on. A key that
// cannot be read answers its status and leaves the settings as they were. "TYPE" is not read again.
QString LoadServerLogin();

// Both at once, for the programs without a sign-in and the setup tool: TYPE, then what it uses.
QString LoadConnectionSettings();

// A bound of this thread's own on a statement's answer, in place of the program's setting: a
// report's worker runs its long queries with 0 (no bound). nullopt goes back to the setting. The
// connection is opened again when the bound changes.
void SetThreadStatementTimeout(std::optional<int> seconds);

// The embedded database file of the program folder.
QString EmbeddedDatabasePath();

// The connection text for the configured type; the empty text for any other type (also "Access").
QString BuildConnectionString();

// Opens the program's connection with the given text, replacing (and closing) the previous one.
QString OpenConnection(const QString &connectionText);

// Runs one statement with its values bound in order to its "?" placeholders (a QString binds as
// text, numbers as numbers, a null QVariant as NULL, dates as "yyyy-mm-dd hh:mm:ss"). A statement
// that yields rows leaves them in a new shared result set; one that yields none leaves a closed set.
// A failed connection leaves the previous shared result set; a refused statement a closed one.
QString RunSql(const QString &statement, const QVariantList &values = {});

// The shared result set as the last RunSql left it. The handle stays the caller's: later statements
// replace the shared set but leave every handle already taken as it was.
std::shared_ptr<RecordSet> GetRecordset();

// What a write did: its status and the rows it changed (matched, on both engines). A guarded write
// that changed nothing is refused: status then holds the caller's message and refused is set, so
// that a refusal is never mistaken for a failure of the database.
struct Outcome {
    QString status = kOk;
    qint64 rows = 0;
    bool refused = false;
    qint64 insertId = 0; // MariaDB's last_insert_id after the write (the key drawer's counter)
    bool ok() const { return IsOk(status); }
    bool failed() const { return !ok() && !refused; }
};

// Runs an insert, update or delete like RunSql and answers the rows it changed.
Outcome Write(const QString &statement, const QVariantList &values = {});

// A write whose own condition guards it ("... where udflag = ?", "... and not exists (...)"):
// changing no row answers refusal as the status, with refused set.
Outcome GuardedWrite(const QString &statement, const QVariantList &values, const QString &refusal);

// Runs a query and answers its rows, or nullptr with the status text in *status.
std::shared_ptr<RecordSet> QueryRows(const QString &statement, const QVariantList &values, QString *status);

// As QueryRows, with the statement prepared for this run alone and not kept. MariaDB runs a kept
// statement again with each table's covering indexes as the connection's last statement on that
// table left them: after one that read a column outside an index, a read that is quick only from
// the index alone reads every row instead. Such a read asks for a fresh prepare.
std::shared_ptr<RecordSet> QueryRowsPreparedAfresh(const QString &statement, const QVariantList &values,
                                                   QString *status);

// Called before every statement of the program's connection is sent, with the statement and
// whether it runs inside a transaction; an empty function removes it. One for the whole process, on
// every thread: set it while no other thread runs statements. A fault drill stops a station process
// through it in the middle of an operation, and tests hold a station there; the programs never set it.
using StatementObserver = std::function<void(const QString &statement, bool inTransaction)>;
void SetStatementObserver(StatementObserver observer);

// Told when a statement of the interface thread has waited kWaitShownAfterMs for the database (the
// embedded file locked by another program, a row another station's transaction holds, a server slow
// to answer), or a read or write of config.ini for the lock another program holds (settings.h): true
// then, on the interface thread inside the wait, and false once that wait has ended. A wait that
// ends sooner tells nothing, nor does one of another thread (a report's worker). One for the whole
// process, set at the program's start; empty removes it.
using WaitIndicator = std::function<void(bool waiting)>;
void SetWaitIndicator(WaitIndicator indicator);
constexpr int kWaitShownAfterMs = 300;

// Closes the program's connection (at the end of the program, or when a test resets the layer).
void CloseConnection();

// Whether the program's connection is on the embedded SQLite database.
bool ConnectedToSqlite();

// Whether this thread's connection is inside a transaction.
bool InTransaction();

constexpr int kTransactionAttempts = 5;

// Runs body in one transaction and commits when it answers "OK"; any other answer rolls back and
// is answered. A transaction that died of a deadlock or a lock wait is run again whole, up to
// kTransactionAttempts times, before its status is answered: body must therefore do nothing
// outside the database that it cannot do twice. Inside another transaction it joins it and
// leaves the decision to the outer one.
QString RunTransaction(const std::function<QString()> &body);

// Whether the engines' own texts stand in the statuses in place of the system's words for the
// failures waiting or the administrator mends (status.h, EngineFailureText): for the setup tool,
// whose reader is the administrator. Off unless set; one for the whole process.
void SetEngineTextsInStatus(bool on);

// How many times this process ran a transaction again after a deadlock or a lock wait time-out.
qint64 TransactionReruns();

// Inside a transaction: waits until no other station's transaction holds the lock name (at most
// the lock wait of the server), then holds it until this transaction ends. For writes whose
// outcome depends on rows they do not change, such as "replace the links of this owner": two such
// transactions on one owner run one after the other. SQLite's transactions run one at a time
// anyway, so there it only checks that a transaction is open.
QString LockForWrite(const QString &name);

// Inside a transaction: LockForWrite of "table:key" for each of these rows (keys trimmed), each once
// and in key order on every station, so two transactions that lock several rows of one table never
// wait for each other in a circle.
QString LockRowsForWrite(const QString &table, QStringList keys);

// A transaction on the program's connection for an operation of several statements: every RunSql
// between construction and commit() belongs to it; leaving the scope without commit() rolls back.
// A scope opened inside another joins it: only the outermost one commits, and a joined scope that
// ends without commit() makes the whole transaction roll back. A begin that finds the connection
// dropped by the server (an idle one past its wait_timeout) is sent again once on a new connection.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // The status of the begin; statements run only when it is "OK".
    const QString &status() const { return status_; }
    QString commit();
    QString rollback();

private:
    QString status_;
    bool active_ = false;
    bool outermost_ = false;
};

} // namespace lumora::db
