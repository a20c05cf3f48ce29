#include "db/connection.h"

#include "db/program.h"
#include "db/settings.h"
#include "db/sqlite_dialect.h"
#include "db/status.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <sqlite3.h>

namespace lumora::db {

namespace {

const QString kConnectionName = QStringLiteral("lumora");
constexpr qsizetype kPreparedLimit = 200;

struct Layer {
    ConnectionSettings settings;
    QString openText;          // the connection text the open connection was made with
    bool sqlite = false;
    bool open = false;
    QSqlDatabase db;           // the open connection, held so that statements need no lookup by name
    QHash<QString, QSqlQuery> prepared; // statements with values, prepared on db
    std::shared_ptr<RecordSet> shared = std::make_shared<RecordSet>();
    int transactionDepth = 0;
    bool rollbackOnly = false;
};

Layer &layer() {
    static Layer l;
    return l;
}

// ODBC-style "key=value;" texts; a value with ; { } or blanks around it goes in braces.
QString quoted(const QString &value) {
    if (!value.contains(';') && !value.contains('{') && !value.contains('}') && value.trimmed() == value)
        return value;
    QString v = value;
    v.replace('}', QStringLiteral("}}"));
    return '{' + v + '}';
}

QString pair(const QString &key, const QString &value) { return key + '=' + quoted(value) + ';'; }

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

QString errorStatus(const QSqlError &e) {
    bool numeric = false;
    const qint64 number = e.nativeErrorCode().toLongLong(&numeric);
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (!numeric && !e.nativeErrorCode().isEmpty())
        text = e.nativeErrorCode() + ' ' + text;
    return StatusText(numeric ? number : -1, text);
}

// MySQL client errors that mean the connection is gone: 2006 before the statement was sent,
// 2013 and 2055 while it ran.
bool connectionLost(const QSqlError &e) {
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("2006") || code == QLatin1String("2013") || code == QLatin1String("2055");
}

// Values as both engines give them back: date-times as "yyyy-mm-dd hh:mm:ss" texts.
QVariant normalised(const QVariant &v) {
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v;
    }
}

// A null QVariant binds NULL; a QString, even a null one, binds as text; dates bind as the texts
// they are stored as.
QVariant bindable(const QVariant &v) {
    if (v.isNull())
        return QVariant(QMetaType::fromType<QString>());
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return normalised(v);
    }
}

QSqlDatabase &connection() { return layer().db; }

void closeNow() {
    Layer &l = layer();
    l.prepared.clear();
    if (l.db.isValid())
        l.db.close();
    l.db = QSqlDatabase();
    if (QSqlDatabase::contains(kConnectionName))
        QSqlDatabase::removeDatabase(kConnectionName);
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
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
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
    // A file that is not a database, or is damaged, shows itself on the first read.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
        return errorStatus(probe.lastError());
    return kOk;
}

QString openMysql(const QHash<QString, QString> &parts) {
    QSqlDatabase &db = layer().db;
    db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kConnectionName);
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
    // Give up on an unreachable server after a while instead of freezing the window.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
    if (!db.open())
        return errorStatus(db.lastError());
    return kOk;
}

QString openOdbc(const QString &text) {
    QSqlDatabase &db = layer().db;
    db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), kConnectionName);
    db.setDatabaseName(text);
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=10"));
    if (!db.open())
        return errorStatus(db.lastError());
    return kOk;
}

// Opens the connection for the current settings unless it is open already.
QString ensureConnection() {
    Layer &l = layer();
    const QString text = BuildConnectionString();
    if (l.open && l.openText == text && connection().isOpen())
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
        static QSqlQuery none;
        return none;
    }
    return l.prepared.insert(sql, q).value();
}

QString execute(const QString &statement, const QVariantList &values, std::shared_ptr<RecordSet> *result,
                QSqlError *failure) {
    const QString sql = layer().sqlite ? ToSqliteDialect(statement) : statement;
    QSqlQuery plain(connection());
    bool ran;
    QSqlQuery *query = &plain;
    if (values.isEmpty()) {
        plain.setForwardOnly(true);
        plain.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        ran = plain.exec(sql);
    } else {
        bool ready = false;
        query = &preparedQuery(sql, &ready, failure);
        if (!ready)
            return errorStatus(*failure);
        for (int i = 0; i < values.size(); ++i)
            query->bindValue(i, bindable(values[i]));
        ran = query->exec();
    }
    QSqlQuery &q = *query;
    if (!ran) {
        *failure = q.lastError();
        layer().prepared.remove(sql);
        return errorStatus(*failure);
    }
    if (!q.isSelect()) {
        q.finish();
        return kOk;
    }
    const QSqlRecord record = q.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    QVector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << normalised(q.value(i));
        rows << std::move(row);
    }
    if (q.lastError().isValid()) {
        *failure = q.lastError();
        q.finish();
        return errorStatus(*failure);
    }
    q.finish();
    **result = RecordSet(std::move(columns), std::move(rows));
    return kOk;
}

QString execRaw(const QString &sql) {
    QSqlQuery q(connection());
    if (!q.exec(sql))
        return errorStatus(q.lastError());
    return kOk;
}

} // namespace

const ConnectionSettings &CurrentConnectionSettings() { return layer().settings; }

void SetConnectionSettings(const ConnectionSettings &settings) { layer().settings = settings; }

QString LoadConnectionSettings() {
    ConnectionSettings s = layer().settings;
    QString status = ReadIni(kSectionDatabase, QStringLiteral("TYPE"), s.type);
    if (IsOk(status))
        status = ReadIni(kSectionDatabase, QStringLiteral("IP"), s.server);
    if (IsOk(status))
        status = ReadIni(kSectionDatabase, QStringLiteral("DBUSER"), s.user);
    if (IsOk(status))
        status = ReadProtectedIni(kSectionDatabase, QStringLiteral("DBPASSWORD"), s.password);
    if (IsOk(status))
        status = ReadProtectedIni(kSectionDatabase, QStringLiteral("MDBPASSWORD"), s.filePassword);
    layer().settings = s;
    return status;
}

QString EmbeddedDatabasePath() { return ProgramPath(kEmbeddedDatabaseFile); }

QString BuildConnectionString() {
    const ConnectionSettings &s = layer().settings;
    if (s.type == kTypeAccess)
        return pair(QStringLiteral("driver"), QStringLiteral("QSQLITE")) +
               pair(QStringLiteral("database"), EmbeddedDatabasePath());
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

QString OpenConnection(const QString &connectionText) {
    Layer &l = layer();
    closeNow();
    if (connectionText.isEmpty())
        return StatusText(err::NoDatabaseType,
                          QStringLiteral("config.ini 的 [数据库] TYPE 必须是 access、sqlserver 或 mysql"));
    const QHash<QString, QString> parts = parseConnectionText(connectionText);
    const QString driver = parts.value(QStringLiteral("driver"));
    if (driver != QLatin1String("QSQLITE") && parts.value(QStringLiteral("uid")).isEmpty())
        return StatusText(err::NoLogin,
                          QStringLiteral("config.ini 的 [数据库] 没有 DBUSER 和 DBPASSWORD：请用 lumora-db config 写入数据库登录"));
    if (driver != QLatin1String("QSQLITE") && parts.value(QStringLiteral("server")).isEmpty())
        return StatusText(err::NoLogin, QStringLiteral("config.ini 的 [数据库] 没有服务器地址 IP"));
    QString status;
    if (driver == QLatin1String("QSQLITE"))
        status = openSqlite(parts);
    else if (driver == QLatin1String("QMYSQL"))
        status = openMysql(parts);
    else
        status = openOdbc(QStringLiteral("DRIVER={FreeTDS};SERVER=%1;UID=%2;PWD=%3;DATABASE=%4;ClientCharset=UTF-8;")
                              .arg(quoted(parts.value("server")), quoted(parts.value("uid")),
                                   quoted(parts.value("pwd")), quoted(parts.value("database"))));
    if (!IsOk(status)) {
        closeNow();
        return status;
    }
    l.open = true;
    l.sqlite = driver == QLatin1String("QSQLITE");
    l.openText = connectionText;
    static bool cleanupRegistered = false;
    if (!cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(closeNow);
        cleanupRegistered = true;
    }
    return kOk;
}

QString RunSql(const QString &statement, const QVariantList &values) {
    Layer &l = layer();
    for (int attempt = 0;; ++attempt) {
        const QString opened = ensureConnection();
        if (!IsOk(opened))
            return opened;
        l.shared = std::make_shared<RecordSet>();
        QSqlError failure;
        const QString status = execute(statement, values, &l.shared, &failure);
        if (IsOk(status) || !connectionLost(failure))
            return status;
        // The server dropped the connection: open it afresh next time. A statement that never
        // reached the server (2006) is sent once more, unless it belonged to a transaction.
        const bool retry = attempt == 0 && failure.nativeErrorCode() == QLatin1String("2006") &&
                           l.transactionDepth == 0;
        if (l.transactionDepth == 0)
            closeNow();
        else
            l.open = false;
        if (!retry)
            return status;
    }
}

std::shared_ptr<RecordSet> GetRecordset() { return layer().shared; }

std::shared_ptr<RecordSet> QueryRows(const QString &statement, const QVariantList &values, QString *status) {
    *status = RunSql(statement, values);
    return IsOk(*status) ? GetRecordset() : nullptr;
}

void CloseConnection() { closeNow(); }

bool ConnectedToSqlite() { return layer().open && layer().sqlite; }

Transaction::Transaction() {
    Layer &l = layer();
    if (l.transactionDepth > 0) {
        ++l.transactionDepth;
        active_ = true;
        status_ = kOk;
        return;
    }
    status_ = ensureConnection();
    if (!IsOk(status_))
        return;
    // On SQLite the write lock is taken at once, so two stations never deadlock half-way.
    status_ = l.sqlite ? execRaw(QStringLiteral("BEGIN IMMEDIATE"))
                       : (connection().transaction() ? kOk : errorStatus(connection().lastError()));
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
