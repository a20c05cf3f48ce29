// This thread's connection: made for the program's settings, opened again when they change or the
// server dropped it, and the statements run on it (a statement the server never got, or a read that
// lost its connection, is sent again once).
#include "db/connection.h"

#include "db/cancelflag.h"
#include "db/columnwidths.h"
#include "db/connectionlayer.h"
#include "db/filehelpers.h"
#include "db/sqlite_dialect.h"
#include "db/statementwait.h"
#include "db/status.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDriver>
#include <QThread>

#include <mutex>
#include <mysqld_error.h>

namespace lumora::db {

namespace {

// The main thread's connection is "lumora", every other thread's "lumora-" and a number.
QString newConnectionName() {
    static std::atomic<int> next{0};
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        return QStringLiteral("lumora");
    return QStringLiteral("lumora-%1").arg(++next);
}

std::atomic_bool &engineTextsInStatus() {
    static std::atomic_bool shown{false};
    return shown;
}

} // namespace

namespace internal {

Layer::Layer() : connectionName(newConnectionName()) {}

Layer::~Layer() {
    if (db.isValid())
        closeNow();
}

Layer &layer() {
    thread_local Layer l;
    return l;
}

std::shared_ptr<const std::atomic_bool> &cancelFlag() {
    thread_local std::shared_ptr<const std::atomic_bool> flag;
    return flag;
}

// The engine's failure as a status: its number and its text, but for the failures a user mends by
// waiting or by calling the administrator (EngineFailureText), whose text goes to the program's log
// and the system's words to the user. A failure that lasts (a server down while the print service
// polls) is logged once, until a statement of this thread succeeds again.
QString errorStatus(const QSqlError &e) {
    bool numeric = false;
    const qint64 number = e.nativeErrorCode().toLongLong(&numeric);
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (!numeric && !e.nativeErrorCode().isEmpty())
        text = e.nativeErrorCode() + ' ' + text;
    // A failure that the driver told without a word (an error left empty) still says what it is.
    if (text.isEmpty()) {
        text = QStringLiteral("内部错误：数据库没有说明失败的原因");
        numeric = numeric && number != 0;
    }
    const QString status = StatusText(numeric ? number : -1, text);
    const QString driver = layer().db.driverName();
    const bool sqlite = driver == QLatin1String("QSQLITE");
    if (!numeric || (!sqlite && driver != QLatin1String("QMYSQL")) ||
        engineTextsInStatus().load(std::memory_order_relaxed))
        return status;
    // A figure beyond its column (MariaDB's strict mode refuses it) names the field as the layer does.
    if (!sqlite && (number == ER_WARN_DATA_OUT_OF_RANGE ||
                    (number == ER_CONSTRAINT_FAILED && text.contains(QLatin1String("`lumora_range_")))))
        return StatusText(number, OutOfRangeText(text));
    const QString words = EngineFailureText(sqlite ? Engine::Sqlite : Engine::Mysql, number);
    if (words.isEmpty())
        return status;
    if (QString &logged = layer().loggedFailure; logged != status) {
        logged = status;
        AppendLog(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) +
                  QStringLiteral("数据库：") + status);
    }
    return StatusText(number, words);
}

// MySQL client errors that mean the connection is gone: 2006 before the statement was sent,
// 2013 and 2055 while it ran.
bool connectionLost(const QSqlError &e) {
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("2006") || code == QLatin1String("2013") || code == QLatin1String("2055");
}

QSqlDatabase &connection() {
    return layer().db;
}

void finalizeSqliteReads() {
    Layer &l = layer();
    for (const SqliteRead &read : std::as_const(l.sqlitePrepared))
        sqlite3_finalize(read.statement);
    l.sqlitePrepared.clear();
}

void closeNow() {
    Layer &l = layer();
    l.prepared.clear();
    // The handle closes only once no statement of its own is left on it.
    finalizeSqliteReads();
    l.sqliteHandle = nullptr;
    l.client.close();
    if (l.db.isValid())
        l.db.close();
    l.db = QSqlDatabase();
    if (QSqlDatabase::contains(l.connectionName))
        QSqlDatabase::removeDatabase(l.connectionName);
    l.open = false;
    l.sqlite = false;
    l.openText.clear();
    l.transactionDepth = 0;
    l.rollbackOnly = false;
}

} // namespace internal

using namespace internal;

namespace {

QString openSqlite(const QHash<QString, QString> &parts) {
    const QString path = parts.value(QStringLiteral("database"));
    const QFileInfo info(path);
    if (!info.dir().exists())
        return StatusText(err::PathNotFound, QStringLiteral("程序文件夹不存在：%1").arg(info.absolutePath()));
    if (!info.exists())
        return StatusText(err::FileNotFound,
                          QStringLiteral("找不到数据库文件 %1（用 lumora-db create 建立）").arg(path));
    QSqlDatabase &db = layer().db;
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), layer().connectionName);
    db.setDatabaseName(path);
    if (!db.open())
        return errorStatus(db.lastError());
    const QVariant handle = db.driver()->handle();
    sqlite3 *raw = nullptr;
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        raw = *static_cast<sqlite3 *const *>(handle.data());
    if (!raw || !RegisterMysqlFunctions(raw))
        return StatusText(-1, QStringLiteral("无法在嵌入式数据库上登记函数"));
    // A lock another connection or program holds is waited for kSqliteBusyMs, the wait noticed.
    WaitForSqliteLocks(raw);
    layer().sqliteHandle = raw;
    // A file that is not a database, or is damaged, shows itself on the first read.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
        return errorStatus(probe.lastError());
    // Keep the planner's statistics fresh: without them a day's sum of bills takes the wrong index.
    // Cheap when nothing changed; a database another station holds busy is simply left as it is.
    probe.exec(QStringLiteral("PRAGMA optimize"));
    return kOk;
}

QString openMysql(const QHash<QString, QString> &parts, int timeout) {
    QSqlDatabase &db = layer().db;
    db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), layer().connectionName);
    QString host = parts.value(QStringLiteral("server"));
    int port = 3306;
    const qsizetype colon = host.lastIndexOf(':');
    if (colon > 0 && !host.contains(']')) {
        bool ok = false;
        const int p = host.mid(colon + 1).toInt(&ok);
        if (ok) {
            port = p;
            host = host.left(colon);
        }
    }
    db.setHostName(host);
    db.setPort(port);
    db.setUserName(parts.value(QStringLiteral("uid")));
    db.setPassword(parts.value(QStringLiteral("pwd")));
    db.setDatabaseName(parts.value(QStringLiteral("database")));
    // Give up on an unreachable server after a while instead of freezing the window, and on a
    // statement the server does not answer within the bound. Changed rows count the rows a write
    // matched, as on SQLite, so that a guarded update that sets a value it already had still counts.
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10;CLIENT_FOUND_ROWS=1");
    if (timeout > 0)
        options += QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1").arg(timeout);
    db.setConnectOptions(options);
    if (!db.open())
        return errorStatus(db.lastError());
    // The client library waits for the server's answers in the layer's slices, the wait noticed.
    if (st_mysql *mysql = ClientHandle(db.driver()->handle()))
        WaitForMysqlAnswers(mysql);
    // Each statement sees what other stations committed before it, and a search takes no gap locks
    // that two stations writing side by side would deadlock on.
    QSqlQuery isolation(db);
    if (!isolation.exec(QStringLiteral("set session transaction isolation level read committed")))
        return errorStatus(isolation.lastError());
    // A figure its column cannot hold is refused (1264), never cut to the column's largest, whatever the
    // server's own mode.
    QSqlQuery strict(db);
    if (!strict.exec(QStringLiteral(
            "set session sql_mode = concat_ws(',', nullif(@@session.sql_mode, ''), 'STRICT_TRANS_TABLES')")))
        return errorStatus(strict.lastError());
    return kOk;
}

QString openOdbc(const QString &text) {
    QSqlDatabase &db = layer().db;
    db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), layer().connectionName);
    db.setDatabaseName(text);
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=10"));
    if (!db.open())
        return errorStatus(db.lastError());
    return kOk;
}

// The bound on a statement's answer for this thread: its own, or the program's setting.
int effectiveTimeout(const ConnectionTarget &target = connectionTarget()) {
    const Layer &l = layer();
    return l.statementTimeout ? *l.statementTimeout : target.timeout;
}

} // namespace

namespace internal {

// Opens the connection for the current settings unless it is open already.
QString ensureConnection() {
    Layer &l = layer();
    const ConnectionTarget &target = connectionTarget();
    const QString text = target.text; // a copy: opening may make the target again
    if (l.open && l.openText == text && l.openTimeout == effectiveTimeout(target) && connection().isOpen())
        return kOk;
    if (l.transactionDepth > 0)
        return StatusText(-1, QStringLiteral("事务进行中，数据库连接已断开"));
    return OpenConnection(text);
}

} // namespace internal

namespace {

// A statement that only reads: sending it again changes nothing.
bool onlyReads(const QString &statement) {
    const QString head = statement.trimmed().left(6).toLower();
    return head == QLatin1String("select") || head.startsWith(QLatin1String("show"));
}

StatementObserver &statementObserver() {
    static StatementObserver observer;
    return observer;
}

// Runs one statement, reopening a connection the server dropped. A statement that never reached
// the server (2006) is sent again once; so is a read that lost its connection (2013) before its
// time was up, as after a restart of the server. A write that lost its connection is not sent
// again: it may have been done. Nothing is sent again inside a transaction.
QString run(const QString &statement, const QVariantList &values, qint64 *rowsChanged, qint64 *insertId) {
    Layer &l = layer();
    // A text its column refuses (too long, or with a control character), or a figure it cannot hold,
    // is refused here, before anything is sent, alike on both engines.
    if (QString refusal = BoundValueRefusal(statement, values); !refusal.isEmpty()) {
        l.shared = std::make_shared<RecordSet>();
        *rowsChanged = 0;
        *insertId = 0;
        return refusal;
    }
    if (const StatementObserver &observe = statementObserver())
        observe(statement, l.transactionDepth > 0);
    const StatementWatch watch;
    if (const auto &cancelled = cancelFlag(); cancelled && cancelled->load()) {
        l.shared = std::make_shared<RecordSet>();
        *rowsChanged = 0;
        *insertId = 0;
        return StatusText(kCancelledNumber, QStringLiteral("查询已取消"));
    }
    for (int attempt = 0;; ++attempt) {
        const QString opened = ensureConnection();
        if (!IsOk(opened))
            return opened;
        l.shared = std::make_shared<RecordSet>();
        QSqlError failure;
        *rowsChanged = 0;
        *insertId = 0;
        int done = 0;
        QElapsedTimer clock;
        clock.start();
        const QString status = execute(statement, values, &l.shared, rowsChanged, insertId, &failure, &done);
        // A statement stopped on the server for a cancel (MariaDB's 1317) answers as cancelled.
        if (const auto &cancelled = cancelFlag(); !IsOk(status) && cancelled && cancelled->load())
            return StatusText(kCancelledNumber, QStringLiteral("查询已取消"));
        if (IsOk(status)) {
            l.loggedFailure.clear();
            return status;
        }
        // A later statement of a text failed: the text says how far it went, and is never sent again.
        const auto told = [done](const QString &failed) {
            return done == 0 ? failed
                             : failed + QStringLiteral("（第 %1 条语句失败，前 %2 条已执行，其后的未执行）")
                                            .arg(done + 1)
                                            .arg(done);
        };
        if (!connectionLost(failure))
            return told(status);
        const QString code = failure.nativeErrorCode();
        const int timeout = l.openTimeout;
        const bool timedOut = timeout > 0 && clock.elapsed() >= qint64(timeout) * 1000 - 250;
        if (l.transactionDepth == 0)
            closeNow();
        else
            l.open = false;
        if (timedOut)
            return told(StatusText(
                code.toLongLong(),
                QStringLiteral("数据库服务器 %1 秒内没有回答，语句已放弃（%2）").arg(timeout).arg(code)));
        const bool resend =
            attempt == 0 && done == 0 && l.transactionDepth == 0 &&
            (code == QLatin1String("2006") || (code == QLatin1String("2013") && onlyReads(statement)));
        if (!resend)
            return told(status);
    }
}

} // namespace

void SetThreadStatementTimeout(std::optional<int> seconds) {
    layer().statementTimeout = seconds;
}

QString OpenConnection(const QString &connectionText) {
    Layer &l = layer();
    closeNow();
    if (connectionText.isEmpty())
        return StatusText(err::NoDatabaseType,
                          QStringLiteral("config.ini 的 [数据库] TYPE 必须是 access、sqlserver 或 mysql"));
    const QHash<QString, QString> parts = parseConnectionText(connectionText);
    const QString driver = parts.value(QStringLiteral("driver"));
    if (driver != QLatin1String("QSQLITE") && parts.value(QStringLiteral("uid")).isEmpty())
        return StatusText(
            err::NoLogin,
            QStringLiteral(
                "config.ini 的 [数据库] 没有 DBUSER 和 DBPASSWORD：请用 lumora-db config 写入数据库登录"));
    if (driver != QLatin1String("QSQLITE") && parts.value(QStringLiteral("server")).isEmpty())
        return StatusText(err::NoLogin, QStringLiteral("config.ini 的 [数据库] 没有服务器地址 IP"));
    const int timeout = effectiveTimeout();
    QString status;
    if (driver == QLatin1String("QSQLITE"))
        status = openSqlite(parts);
    else if (driver == QLatin1String("QMYSQL"))
        status = openMysql(parts, timeout);
    else
        status = openOdbc(
            QStringLiteral("DRIVER={FreeTDS};SERVER=%1;UID=%2;PWD=%3;DATABASE=%4;ClientCharset=UTF-8;")
                .arg(quoted(parts.value("server")), quoted(parts.value("uid")), quoted(parts.value("pwd")),
                     quoted(parts.value("database"))));
    if (!IsOk(status)) {
        closeNow();
        return status;
    }
    l.open = true;
    l.sqlite = driver == QLatin1String("QSQLITE");
    l.openText = connectionText;
    l.openTimeout = timeout;
    static std::once_flag cleanupRegistered;
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        std::call_once(cleanupRegistered, [] { qAddPostRoutine(closeNow); });
    return kOk;
}

void SetStatementObserver(StatementObserver observer) {
    statementObserver() = std::move(observer);
}

QString RunSql(const QString &statement, const QVariantList &values) {
    qint64 rows = 0, id = 0;
    return run(statement, values, &rows, &id);
}

Outcome Write(const QString &statement, const QVariantList &values) {
    Outcome out;
    out.status = run(statement, values, &out.rows, &out.insertId);
    if (!out.ok())
        out.rows = 0;
    return out;
}

Outcome GuardedWrite(const QString &statement, const QVariantList &values, const QString &refusal) {
    Outcome out = Write(statement, values);
    if (out.ok() && out.rows == 0) {
        out.status = refusal;
        out.refused = true;
    }
    return out;
}

void SetThreadCancelFlag(std::shared_ptr<const std::atomic_bool> flag) {
    cancelFlag() = std::move(flag);
}

std::shared_ptr<RecordSet> GetRecordset() {
    return layer().shared;
}

std::shared_ptr<RecordSet> QueryRows(const QString &statement, const QVariantList &values, QString *status) {
    *status = RunSql(statement, values);
    return IsOk(*status) ? GetRecordset() : nullptr;
}

std::shared_ptr<RecordSet> QueryRowsPreparedAfresh(const QString &statement, const QVariantList &values,
                                                   QString *status) {
    layer().prepareAfresh = true;
    *status = RunSql(statement, values);
    layer().prepareAfresh = false;
    return IsOk(*status) ? GetRecordset() : nullptr;
}

void CloseConnection() {
    closeNow();
}

bool ConnectedToSqlite() {
    return layer().open && layer().sqlite;
}

void SetEngineTextsInStatus(bool on) {
    engineTextsInStatus().store(on, std::memory_order_relaxed);
}

} // namespace lumora::db
