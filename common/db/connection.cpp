#include "db/connection.h"

#include "db/boundvalues.h"
#include "db/cancelflag.h"
#include "db/clientrows.h"
#include "db/columnwidths.h"
#include "db/decimal.h"
#include "db/filehelpers.h"
#include "db/program.h"
#include "db/schema.h"
#include "db/settings.h"
#include "db/sqlite_dialect.h"
#include "db/status.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTime>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace lumora::db {

namespace {

constexpr qsizetype kPreparedLimit = 200;

// The connection settings are the program's; every thread that talks to the database (a second
// station in a test, a report's worker) has a connection of its own made from them.
struct ProgramSettings {
    QMutex mutex;
    ConnectionSettings settings;
    std::atomic<quint64> generation{0}; // one more at every change of the settings
};

ProgramSettings &programSettings() {
    static ProgramSettings s;
    return s;
}

ConnectionSettings settingsNow() {
    QMutexLocker lock(&programSettings().mutex);
    return programSettings().settings;
}

QString connectionText(const ConnectionSettings &s, const QString &databasePath);

// What this thread's statements connect with: the connection text and the program's statement
// bound, made again only when the settings or the program folder changed since.
struct ConnectionTarget {
    quint64 generation = 0;
    QString folder;
    QString text;
    int timeout = 0;
    bool made = false;
};

const ConnectionTarget &connectionTarget() {
    thread_local ConnectionTarget target;
    ProgramSettings &program = programSettings();
    const QString folder = ProgramFolder();
    if (target.made && target.generation == program.generation.load(std::memory_order_acquire) &&
        target.folder == folder)
        return target;
    ConnectionSettings s;
    quint64 generation = 0;
    {
        QMutexLocker lock(&program.mutex);
        s = program.settings;
        generation = program.generation.load(std::memory_order_relaxed);
    }
    target = {generation, folder, connectionText(s, ProgramPath(kEmbeddedDatabaseFile)), s.statementTimeout,
              true};
    return target;
}

// The main thread's connection is "lumora", every other thread's "lumora-" and a number.
QString newConnectionName() {
    static std::atomic<int> next{0};
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        return QStringLiteral("lumora");
    return QStringLiteral("lumora-%1").arg(++next);
}

void closeNow();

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

struct Layer {
    Layer() : connectionName(newConnectionName()) {}
    ~Layer() {
        if (db.isValid())
            closeNow();
    }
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

Layer &layer() {
    thread_local Layer l;
    return l;
}

std::shared_ptr<const std::atomic_bool> &cancelFlag() {
    thread_local std::shared_ptr<const std::atomic_bool> flag;
    return flag;
}

// ODBC-style "key=value;" texts; a value with ; { } or blanks around it goes in braces.
QString quoted(const QString &value) {
    if (!value.contains(';') && !value.contains('{') && !value.contains('}') && value.trimmed() == value)
        return value;
    QString v = value;
    v.replace('}', QStringLiteral("}}"));
    return '{' + v + '}';
}

QString pair(const QString &key, const QString &value) {
    return key + '=' + quoted(value) + ';';
}

QHash<QString, QString> parseConnectionText(const QString &text) {
    QHash<QString, QString> out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype eq = text.indexOf('=', i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        QString value;
        qsizetype j = eq + 1;
        if (j < text.size() && text[j] == '{') {
            ++j;
            while (j < text.size()) {
                if (text[j] == '}') {
                    if (j + 1 < text.size() && text[j + 1] == '}') {
                        value += '}';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            const qsizetype semi = text.indexOf(';', j);
            j = semi < 0 ? text.size() : semi;
        } else {
            const qsizetype semi = text.indexOf(';', j);
            const qsizetype end = semi < 0 ? text.size() : semi;
            value = text.mid(j, end - j);
            j = end;
        }
        out.insert(key, value);
        i = j + 1;
    }
    return out;
}

std::atomic_bool &engineTextsInStatus() {
    static std::atomic_bool shown{false};
    return shown;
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
    const QString status = StatusText(numeric ? number : -1, text);
    const QString driver = layer().db.driverName();
    const bool sqlite = driver == QLatin1String("QSQLITE");
    if (!numeric || (!sqlite && driver != QLatin1String("QMYSQL")) ||
        engineTextsInStatus().load(std::memory_order_relaxed))
        return status;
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

// Whether normalised changes the value: a NULL (typed or not), a date or a time.
bool needsNormalising(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return true;
    default:
        return v.isNull();
    }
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
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        return errorStatus(db.lastError());
    const QVariant handle = db.driver()->handle();
    sqlite3 *raw = nullptr;
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        raw = *static_cast<sqlite3 *const *>(handle.data());
    if (!raw || !RegisterMysqlFunctions(raw))
        return StatusText(-1, QStringLiteral("无法在嵌入式数据库上登记函数"));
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
    // Each statement sees what other stations committed before it, and a search takes no gap locks
    // that two stations writing side by side would deadlock on.
    QSqlQuery isolation(db);
    if (!isolation.exec(QStringLiteral("set session transaction isolation level read committed")))
        return errorStatus(isolation.lastError());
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

// A statement with values, prepared once per connection and run again with new values: the forms
// repeat the same statements, and a bulk write repeats one thousands of times.
QSqlQuery &preparedQuery(const QString &sql, bool *ready, QSqlError *failure) {
    Layer &l = layer();
    auto it = l.prepared.find(sql);
    if (it != l.prepared.end()) {
        *ready = true;
        return it.value();
    }
    if (l.prepared.size() >= kPreparedLimit)
        l.prepared.clear();
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    *ready = q.prepare(sql);
    if (!*ready) {
        *failure = q.lastError();
        static thread_local QSqlQuery none;
        return none;
    }
    return l.prepared.insert(sql, q).value();
}

// On MariaDB: the statement through the client library, its rows straight into the result set.
QString executeOnClient(st_mysql *mysql, const QString &sql, const QVariantList &values,
                        std::shared_ptr<RecordSet> *result, qint64 *rowsChanged, qint64 *insertId,
                        QSqlError *failure, int *done) {
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant &v : values)
        bound << BindableValue(v, false);
    ClientOutcome out;
    bool cancelled = false;
    *failure = layer().client.run(mysql, sql, bound, cancelFlag(), &out, &cancelled, layer().prepareAfresh);
    if (cancelled)
        return StatusText(kCancelledNumber, QStringLiteral("查询已取消"));
    if (failure->isValid()) {
        *done = out.statementsDone;
        return errorStatus(*failure);
    }
    if (!out.tooLargeColumn.isEmpty())
        return FigureTooLarge(out.tooLargeColumn, out.tooLargeValue);
    if (!out.select) {
        *rowsChanged = out.changed;
        *insertId = out.insertId;
        return kOk;
    }
    **result = std::move(out.rows);
    return kOk;
}

// The engine's failure as QSQLITE reports it: its code and its message.
QString sqliteFailure(sqlite3 *handle, const QString &what, int code, QSqlError *failure) {
    *failure = QSqlError(what, QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                         QString::number(code));
    return errorStatus(*failure);
}

// On SQLite a read runs on the connection's own handle, its rows straight into the result set with the
// values QSQLITE would give (whole numbers as qlonglong, reals as double, texts, blobs, NULL), a text
// equal to one met before told by its bytes before a QString is made of it. A read with values is
// prepared once per connection, as the other statements are.
QString readOnSqlite(sqlite3 *handle, const QString &sql, const QVariantList &values,
                     std::shared_ptr<RecordSet> *result, QSqlError *failure) {
    Layer &l = layer();
    const bool kept = !values.isEmpty() && !l.prepareAfresh;
    SqliteRead once;
    SqliteRead *entry = &once;
    if (kept)
        if (auto found = l.sqlitePrepared.find(sql); found != l.sqlitePrepared.end())
            entry = &found.value();
    if (!entry->statement) {
        const int prepared = sqlite3_prepare16_v2(handle, sql.utf16(), int(sql.size() * sizeof(char16_t)),
                                                  &once.statement, nullptr);
        if (prepared != SQLITE_OK || !once.statement) {
            sqlite3_finalize(once.statement);
            return sqliteFailure(handle, QStringLiteral("Unable to execute statement"), prepared, failure);
        }
        if (kept) {
            if (l.sqlitePrepared.size() >= kPreparedLimit)
                finalizeSqliteReads();
            entry = &l.sqlitePrepared.insert(sql, std::move(once)).value();
        }
    }
    sqlite3_stmt *const statement = entry->statement;
    // However the read ends, the statement holds no rows (nor the engine's read lock) after it; a
    // statement that failed is prepared afresh next time.
    const auto finish = [&](bool failed) {
        if (!kept) {
            sqlite3_finalize(statement);
        } else if (failed) {
            l.sqlitePrepared.remove(sql);
            sqlite3_finalize(statement);
        } else {
            sqlite3_reset(statement);
        }
    };
    if (sqlite3_bind_parameter_count(statement) != values.size()) {
        finish(true);
        *failure =
            QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError);
        return errorStatus(*failure);
    }
    for (int i = 0; i < values.size(); ++i)
        if (const int bound = BindOnSqlite(statement, i + 1, BindableValue(values[i], true));
            bound != SQLITE_OK) {
            const QString status =
                sqliteFailure(handle, QStringLiteral("Unable to bind parameters"), bound, failure);
            finish(true);
            return status;
        }
    // The columns are those after the first step: the engine prepares the statement anew there when
    // the tables changed since it was prepared.
    int step = sqlite3_step(statement);
    RecordSet::Builder rows(entry->columnsNow());
    const int fields = int(entry->names.size());
    const std::shared_ptr<const std::atomic_bool> &cancelled = cancelFlag();
    for (qsizetype read = 0;; ++read, step = sqlite3_step(statement)) {
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW) {
            const QString status =
                sqliteFailure(handle, QStringLiteral("Unable to fetch row"), step, failure);
            finish(true);
            return status;
        }
        if (cancelled && read % kRowsPerSlice == 0 && cancelled->load()) {
            finish(false);
            return StatusText(kCancelledNumber, QStringLiteral("查询已取消"));
        }
        // Each field is taken from the statement once and read as the value it is: the connection is
        // this thread's alone, so the value needs none of the statement's locking per read.
        for (int i = 0; i < fields; ++i) {
            sqlite3_value *field = sqlite3_column_value(statement, i);
            switch (sqlite3_value_type(field)) {
            case SQLITE_INTEGER:
                rows.addWhole(sqlite3_value_int64(field));
                break;
            case SQLITE_FLOAT: {
                const double real = sqlite3_value_double(field);
                if (BeyondMoney(real)) {
                    finish(false);
                    return FigureTooLarge(entry->columns.at(i), QString::number(real, 'g', 17));
                }
                rows.addReal(real);
                break;
            }
            case SQLITE_NULL:
                rows.addNull();
                break;
            case SQLITE_BLOB: {
                const auto *blob = static_cast<const char *>(sqlite3_value_blob(field));
                rows.add(QVariant(QByteArray(blob, sqlite3_value_bytes(field))));
                break;
            }
            default: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(field));
                rows.addText(text, sqlite3_value_bytes(field));
            }
            }
        }
    }
    finish(false);
    **result = rows.take();
    return kOk;
}

// A statement that only reads, in the embedded engine's words.
bool selects(const QString &sql) {
    return QStringView(sql).trimmed().left(6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0;
}

// A statement in SQLite's dialect, rewritten once per text: the forms and reports send the same texts
// again and again.
QString sqliteText(const QString &statement) {
    QHash<QString, QString> &texts = layer().sqliteTexts;
    auto found = texts.constFind(statement);
    if (found == texts.cend()) {
        if (texts.size() >= kPreparedLimit)
            texts.clear();
        found = texts.insert(statement, ToSqliteDialect(statement));
    }
    return found.value();
}

// One statement on Qt's driver (on SQLite in its dialect), a read on SQLite on its own handle.
QString executeOne(const QString &sql, const QVariantList &values, std::shared_ptr<RecordSet> *result,
                   qint64 *rowsChanged, qint64 *insertId, QSqlError *failure) {
    if (sqlite3 *handle = layer().sqliteHandle; handle && layer().sqlite && selects(sql))
        return readOnSqlite(handle, sql, values, result, failure);
    QSqlQuery plain(connection());
    bool ran;
    QSqlQuery *query = &plain;
    if (values.isEmpty()) {
        plain.setForwardOnly(true);
        plain.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        ran = plain.exec(sql);
    } else {
        bool ready = false;
        if (layer().prepareAfresh) {
            plain.setForwardOnly(true);
            plain.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
            if (!(ready = plain.prepare(sql)))
                *failure = plain.lastError();
        } else {
            query = &preparedQuery(sql, &ready, failure);
        }
        if (!ready)
            return errorStatus(*failure);
        for (int i = 0; i < values.size(); ++i)
            query->bindValue(i, BindableValue(values[i], layer().sqlite));
        ran = query->exec();
    }
    QSqlQuery &q = *query;
    if (!ran) {
        *failure = q.lastError();
        layer().prepared.remove(sql);
        return errorStatus(*failure);
    }
    if (!q.isSelect()) {
        *rowsChanged = q.numRowsAffected();
        *insertId = q.lastInsertId().toLongLong();
        q.finish();
        return kOk;
    }
    const QSqlRecord record = q.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    const int fields = static_cast<int>(columns.size());
    RecordSet::Builder rows(std::move(columns));
    // MariaDB knows its row count ahead; SQLite does not and the rows grow as read.
    if (const int known = q.size(); known > 0)
        rows.reserve(known);
    const std::shared_ptr<const std::atomic_bool> &cancelled = cancelFlag();
    for (qsizetype read = 0; q.next(); ++read) {
        if (cancelled && read % kRowsPerSlice == 0 && cancelled->load()) {
            q.finish();
            return StatusText(kCancelledNumber, QStringLiteral("查询已取消"));
        }
        for (int i = 0; i < fields; ++i) {
            const QVariant v = q.value(i);
            if (v.typeId() == QMetaType::Double && BeyondMoney(v.toDouble())) {
                q.finish();
                return FigureTooLarge(record.fieldName(i), QString::number(v.toDouble(), 'g', 17));
            }
            if (needsNormalising(v))
                rows.add(NormalisedValue(v));
            else
                rows.add(v); // not copied: a year of fields spends a while on copies
        }
    }
    if (q.lastError().isValid()) {
        *failure = q.lastError();
        q.finish();
        return errorStatus(*failure);
    }
    q.finish();
    **result = rows.take();
    return kOk;
}

// A statement, or on SQLite a text of several, which SQLite's driver refuses whole: they run one
// after the other, as MariaDB runs them. The text answers its first statement's rows or changes, or
// the error of the first that failed, *done counting those that ran before it; none after it runs.
// Values would belong to none of the statements in particular: such a text is not run.
QString execute(const QString &statement, const QVariantList &values, std::shared_ptr<RecordSet> *result,
                qint64 *rowsChanged, qint64 *insertId, QSqlError *failure, int *done) {
    if (!layer().sqlite) {
        if (st_mysql *mysql = ClientHandle(connection().driver()->handle()))
            return executeOnClient(mysql, statement, values, result, rowsChanged, insertId, failure, done);
        return executeOne(statement, values, result, rowsChanged, insertId, failure);
    }
    const QString sql = sqliteText(statement);
    if (!sql.contains(u';'))
        return executeOne(sql, values, result, rowsChanged, insertId, failure);
    const QStringList statements = SplitStatements(sql);
    if (statements.size() <= 1)
        return executeOne(statements.value(0, sql), values, result, rowsChanged, insertId, failure);
    if (!values.isEmpty())
        return StatusText(
            err::InvalidArgument,
            QStringLiteral("内部错误：带值的语句文字含有 %1 条语句，语句未执行").arg(statements.size()));
    for (qsizetype i = 0; i < statements.size(); ++i) {
        auto dropped = std::make_shared<RecordSet>();
        qint64 changed = 0, id = 0;
        const QString status = i == 0 ? executeOne(statements[i], {}, result, rowsChanged, insertId, failure)
                                      : executeOne(statements[i], {}, &dropped, &changed, &id, failure);
        if (!IsOk(status)) {
            **result = RecordSet();
            *done = int(i);
            return status;
        }
    }
    return kOk;
}

QString execRaw(const QString &sql) {
    QSqlQuery q(connection());
    if (!q.exec(sql))
        return errorStatus(q.lastError());
    return kOk;
}

// A statement that only reads: sending it again changes nothing.
bool onlyReads(const QString &statement) {
    const QString head = statement.trimmed().left(6).toLower();
    return head == QLatin1String("select") || head.startsWith(QLatin1String("show"));
}

// Runs one statement, reopening a connection the server dropped. A statement that never reached
// the server (2006) is sent again once; so is a read that lost its connection (2013) before its
// time was up, as after a restart of the server. A write that lost its connection is not sent
// again: it may have been done. Nothing is sent again inside a transaction.
StatementObserver &statementObserver() {
    static StatementObserver observer;
    return observer;
}

QString run(const QString &statement, const QVariantList &values, qint64 *rowsChanged, qint64 *insertId) {
    Layer &l = layer();
    // A text its column refuses (too long, or with a control character) is refused here, before
    // anything is sent, alike on both engines.
    if (QString refusal = BoundTextRefusal(statement, values); !refusal.isEmpty()) {
        l.shared = std::make_shared<RecordSet>();
        *rowsChanged = 0;
        *insertId = 0;
        return refusal;
    }
    if (const StatementObserver &observe = statementObserver())
        observe(statement, l.transactionDepth > 0);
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

// Failures after which the whole transaction may simply be run again: MariaDB's deadlock (1213)
// and lock wait time-out (1205). SQLite takes its write lock at the start of a transaction and
// waits for it there, so it meets neither.
bool worthRerunning(const QString &status) {
    return status.startsWith(QLatin1String("1213: ")) || status.startsWith(QLatin1String("1205: "));
}

} // namespace

ConnectionSettings CurrentConnectionSettings() {
    return settingsNow();
}

void SetConnectionSettings(const ConnectionSettings &settings) {
    QMutexLocker lock(&programSettings().mutex);
    programSettings().settings = settings;
    programSettings().generation.fetch_add(1, std::memory_order_release);
}

QString LoadDatabaseType() {
    ConnectionSettings s = CurrentConnectionSettings();
    QString type;
    const QString status = ReadIni(kSectionDatabase, QStringLiteral("TYPE"), type);
    s.type = type;
    if (type == kTypeAccess) {
        // Nothing of a server's login stays in memory on a station that does not use one.
        s.server.clear();
        s.user.clear();
        s.password.clear();
        s.filePassword.clear();
    }
    SetConnectionSettings(s);
    return status;
}

QString LoadServerLogin() {
    ConnectionSettings s = CurrentConnectionSettings();
    if (s.type == kTypeAccess)
        return kOk;
    QString timeout, database;
    QString status = ReadIni(kSectionDatabase, QStringLiteral("IP"), s.server);
    if (IsOk(status))
        status = ReadIni(kSectionDatabase, kDatabaseNameKey, database);
    if (IsOk(status))
        status = ReadIni(kSectionDatabase, QStringLiteral("DBUSER"), s.user);
    if (IsOk(status))
        status = ReadProtectedIni(kSectionDatabase, QStringLiteral("DBPASSWORD"), s.password);
    if (IsOk(status))
        status = ReadIni(kSectionDatabase, kStatementTimeoutKey, timeout);
    if (!IsOk(status))
        return status;
    // Whole seconds, 0 for no bound; anything else keeps the default.
    bool number = false;
    const int seconds = timeout.toInt(&number);
    s.statementTimeout = number && seconds >= 0 ? seconds : kDefaultStatementTimeout;
    if (!database.trimmed().isEmpty())
        s.database = database.trimmed();
    SetConnectionSettings(s);
    return kOk;
}

QString LoadConnectionSettings() {
    const QString status = LoadDatabaseType();
    return IsOk(status) ? LoadServerLogin() : status;
}

void SetThreadStatementTimeout(std::optional<int> seconds) {
    layer().statementTimeout = seconds;
}

QString EmbeddedDatabasePath() {
    return ProgramPath(kEmbeddedDatabaseFile);
}

QString BuildConnectionString() {
    return connectionText(settingsNow(), EmbeddedDatabasePath());
}

namespace {

QString connectionText(const ConnectionSettings &s, const QString &databasePath) {
    if (s.type == kTypeAccess)
        return pair(QStringLiteral("driver"), QStringLiteral("QSQLITE")) +
               pair(QStringLiteral("database"), databasePath);
    QString driver;
    if (s.type == kTypeMysql)
        driver = QStringLiteral("QMYSQL");
    else if (s.type == kTypeSqlServer)
        driver = QStringLiteral("{FreeTDS}");
    else
        return {};
    return QStringLiteral("driver=") + driver + ';' + pair(QStringLiteral("server"), s.server) +
           pair(QStringLiteral("uid"), s.user) + pair(QStringLiteral("pwd"), s.password) +
           pair(QStringLiteral("database"), s.database);
}

} // namespace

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

bool InTransaction() {
    return layer().transactionDepth > 0;
}

namespace {
std::atomic<qint64> &transactionReruns() {
    static std::atomic<qint64> reruns{0};
    return reruns;
}
} // namespace

void SetEngineTextsInStatus(bool on) {
    engineTextsInStatus().store(on, std::memory_order_relaxed);
}

bool LostConnection(const QString &status) {
    static const QRegularExpression lost(QStringLiteral("^(2002|2003|2006|2013|2055): "));
    return lost.match(status).hasMatch();
}

qint64 TransactionReruns() {
    return transactionReruns().load(std::memory_order_relaxed);
}

QString RunTransaction(const std::function<QString()> &body) {
    if (InTransaction()) {
        // Joined to the caller's transaction, which decides; a failure marks it for rollback.
        Transaction joined;
        const QString status = body();
        return IsOk(status) ? joined.commit() : status;
    }
    QString status;
    for (int attempt = 1;; ++attempt) {
        {
            Transaction t;
            status = t.status();
            if (IsOk(status)) {
                status = body();
                if (IsOk(status))
                    status = t.commit();
            }
        }
        if (!worthRerunning(status) || attempt >= kTransactionAttempts)
            return status;
        transactionReruns().fetch_add(1, std::memory_order_relaxed);
        // Let the other station finish; a little randomness keeps two from meeting again.
        QThread::msleep(static_cast<unsigned long>(10 * attempt + QRandomGenerator::global()->bounded(20)));
    }
}

QString LockForWrite(const QString &name) {
    if (!InTransaction())
        return StatusText(err::InvalidArgument, QStringLiteral("写入锁只能在事务中使用"));
    if (layer().sqlite)
        return kOk;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Outcome held =
            Write(QStringLiteral("update kovarin_writelock set wlname = wlname where wlname = ?"), {name});
        if (!held.ok() || held.rows > 0)
            return held.status;
        // The name's first use: its row is made here, and a station that made it at the same moment
        // holds it until it ends; then the update takes it.
        const QString made =
            RunSql(QStringLiteral("insert into kovarin_writelock (wlname) values (?)"), {name});
        if (!made.startsWith(QLatin1String("1062: ")))
            return made;
    }
    return StatusText(-1, QStringLiteral("无法取得写入锁 %1").arg(name));
}

QString LockRowsForWrite(const QString &table, QStringList keys) {
    for (QString &key : keys)
        key = key.trimmed();
    keys.sort();
    keys.removeDuplicates();
    for (const QString &key : keys)
        if (const QString status = LockForWrite(table + QLatin1Char(':') + key); !IsOk(status))
            return status;
    return kOk;
}

Transaction::Transaction() {
    Layer &l = layer();
    if (l.transactionDepth > 0) {
        ++l.transactionDepth;
        active_ = true;
        status_ = kOk;
        return;
    }
    // A server that dropped an idle connection is only noticed when the begin is sent; the begin
    // then goes again, once, on a new connection. Nothing has run in the transaction yet, so
    // sending it again cannot do anything twice.
    for (int attempt = 0;; ++attempt) {
        status_ = ensureConnection();
        if (!IsOk(status_))
            return;
        if (l.sqlite) {
            // On SQLite the write lock is taken at once, so two stations never deadlock half-way.
            status_ = execRaw(QStringLiteral("BEGIN IMMEDIATE"));
            break;
        }
        if (connection().transaction()) {
            status_ = kOk;
            break;
        }
        const QSqlError failure = connection().lastError();
        status_ = errorStatus(failure);
        if (!connectionLost(failure))
            break;
        closeNow();
        if (attempt > 0)
            break;
    }
    if (!IsOk(status_))
        return;
    l.transactionDepth = 1;
    l.rollbackOnly = false;
    active_ = true;
    outermost_ = true;
}

Transaction::~Transaction() {
    if (active_)
        rollback();
}

QString Transaction::commit() {
    Layer &l = layer();
    if (!active_)
        return IsOk(status_) ? StatusText(-1, QStringLiteral("事务已经结束")) : status_;
    active_ = false;
    if (!outermost_) {
        --l.transactionDepth;
        return kOk;
    }
    l.transactionDepth = 0;
    if (l.rollbackOnly) {
        l.rollbackOnly = false;
        if (l.open)
            l.sqlite ? execRaw(QStringLiteral("ROLLBACK")) : (connection().rollback(), kOk);
        return StatusText(-1, QStringLiteral("事务中有一步失败，全部撤销"));
    }
    if (!l.open) {
        closeNow();
        return StatusText(2006, QStringLiteral("数据库连接已断开，事务没有提交"));
    }
    const QString status = l.sqlite ? execRaw(QStringLiteral("COMMIT"))
                                    : (connection().commit() ? kOk : errorStatus(connection().lastError()));
    if (!IsOk(status))
        l.sqlite ? execRaw(QStringLiteral("ROLLBACK")) : (connection().rollback(), kOk);
    return status;
}

QString Transaction::rollback() {
    Layer &l = layer();
    if (!active_)
        return kOk;
    active_ = false;
    if (!outermost_) {
        --l.transactionDepth;
        l.rollbackOnly = true;
        return kOk;
    }
    l.transactionDepth = 0;
    l.rollbackOnly = false;
    if (!l.open) {
        closeNow();
        return kOk;
    }
    return l.sqlite ? execRaw(QStringLiteral("ROLLBACK"))
                    : (connection().rollback() ? kOk : errorStatus(connection().lastError()));
}

} // namespace lumora::db
