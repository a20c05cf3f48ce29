#include "setup.h"

#include "db/keycodes.h"
#include "db/secret.h"
#include "db/settings.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumora::setup {

using namespace lumora::db;

QString ReadStationDefaults(const QString &path, StationLogin *login) {
    if (!QFileInfo::exists(path))
        return StatusText(err::FileNotFound, QStringLiteral("找不到 %1").arg(path));
    const QString section = QStringLiteral("login");
    QString status = ReadIniFile(path, section, QStringLiteral("DBUSER"), login->user);
    if (IsOk(status))
        status = ReadIniFile(path, section, QStringLiteral("DBPASSWORD"), login->password);
    if (IsOk(status))
        status = ReadIniFile(path, section, QStringLiteral("MDBPASSWORD"), login->filePassword);
    return status;
}

QString WriteStationConfig(const QString &folder, const ConnectionSettings &s) {
    const QString path = QDir(folder).filePath(QStringLiteral("config.ini"));
    QString status = WriteIniFile(path, kSectionDatabase, QStringLiteral("TYPE"), s.type);
    if (IsOk(status) && s.type != kTypeAccess)
        status = WriteIniFile(path, kSectionDatabase, QStringLiteral("IP"), s.server);
    if (IsOk(status))
        status = WriteIniFile(path, kSectionDatabase, QStringLiteral("DBUSER"), s.user);
    if (IsOk(status))
        status = WriteProtectedIniFile(path, kSectionDatabase, QStringLiteral("DBPASSWORD"), s.password);
    if (IsOk(status))
        status = WriteProtectedIniFile(path, kSectionDatabase, QStringLiteral("MDBPASSWORD"), s.filePassword);
    return status;
}

namespace {

// Opens the embedded database, making the file when it is missing (*made tells).
QString prepareSqliteFile(bool replace, bool *made) {
    const QString path = EmbeddedDatabasePath();
    *made = false;
    if (replace) {
        CloseConnection();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    }
    if (QFileInfo::exists(path))
        return OpenConnection(BuildConnectionString());
    if (!QFileInfo(path).dir().exists())
        return StatusText(err::PathNotFound, QStringLiteral("程序文件夹不存在：%1").arg(QFileInfo(path).absolutePath()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return StatusText(err::FileAccess, QStringLiteral("无法建立 %1：%2").arg(path, file.errorString()));
    file.close();
    *made = true;
    QString status = OpenConnection(BuildConnectionString());
    // Readers go on while a station writes.
    if (IsOk(status))
        status = RunSql(QStringLiteral("pragma journal_mode=wal"));
    return status;
}

// Connects to the server database, making the database when it is missing (*made tells).
QString prepareMysqlDatabase(const Progress &progress, bool *made) {
    *made = false;
    QString status = OpenConnection(BuildConnectionString());
    if (!status.startsWith(QLatin1String("1049: ")))
        return status;
    // The database does not exist yet: make it on the server.
    const ConnectionSettings wanted = CurrentConnectionSettings();
    if (!IsPlainIdentifier(wanted.database))
        return StatusText(err::InvalidArgument, QStringLiteral("无效的数据库名：%1").arg(wanted.database));
    ConnectionSettings bare = wanted;
    bare.database.clear();
    SetConnectionSettings(bare);
    status = RunSql(QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_general_ci")
                        .arg(wanted.database));
    SetConnectionSettings(wanted);
    CloseConnection();
    if (!IsOk(status))
        return status;
    *made = true;
    if (progress)
        progress(QStringLiteral("已建立数据库 %1").arg(wanted.database));
    return OpenConnection(BuildConnectionString());
}

// Takes back a database that could not be made whole: the file or server database this run made,
// or else the tables it made.
void undoCreation(bool madeContainer, const QStringList &madeTables) {
    const ConnectionSettings settings = CurrentConnectionSettings();
    if (madeContainer && settings.type == kTypeAccess) {
        CloseConnection();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(EmbeddedDatabasePath() + QLatin1String(suffix));
        return;
    }
    if (madeContainer && IsPlainIdentifier(settings.database)) {
        ConnectionSettings bare = settings;
        bare.database.clear();
        SetConnectionSettings(bare);
        RunSql(QStringLiteral("drop database if exists %1").arg(settings.database));
        SetConnectionSettings(settings);
        CloseConnection();
        return;
    }
    for (const QString &table : madeTables)
        RunSql(QStringLiteral("drop table if exists %1").arg(table));
}

} // namespace

QStringList SeedStatements(QString *error) {
    QStringList statements;
    QDir dir(QStringLiteral(":/seed"));
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("cannot read seed ") + name;
            return {};
        }
        // A statement ends with ";" at the end of a line; lines that begin with "--" are comments.
        QString current;
        for (const QString &raw : QString::fromUtf8(file.readAll()).split('\n')) {
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1String("--")))
                continue;
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + line;
            if (current.endsWith(';')) {
                current.chop(1);
                statements << current;
                current.clear();
            }
        }
        if (!current.isEmpty()) {
            if (error)
                *error = QStringLiteral("seed %1 ends inside a statement").arg(name);
            return {};
        }
    }
    return statements;
}

namespace {

// Whether the table exists: a query of no rows on it succeeds.
bool tableExists(const QString &table) { return IsOk(RunSql(QStringLiteral("select 1 from %1 where 1 = 0").arg(table))); }

} // namespace

QString LoadSeed(const QString &adminHash) {
    QString error;
    const QStringList statements = SeedStatements(&error);
    if (!error.isEmpty())
        return StatusText(-1, error);
    for (const QString &statement : statements) {
        const QString status = RunSql(statement);
        if (!IsOk(status))
            return status + QStringLiteral("（") + statement.left(80) + QStringLiteral("）");
    }
    // The administrator, hidden and protected by accessdesk, holds every right.
    const QString key = NextCode(QStringLiteral("kovarin_user"), QStringLiteral("usrfnbr"), QStringLiteral("us"), 6);
    if (!IsKeyCode(key, QStringLiteral("us")))
        return key;
    QString status = RunSql(QStringLiteral("insert into kovarin_user (usrfnbr, uslogid, uspwd, usname, usflag, uszkl, usdesc) "
                                           "values (?, 'admin', ?, '系统管理员', '正常', 0, '')"),
                            {key, adminHash});
    if (IsOk(status))
        status = RunSql(QStringLiteral("insert into kovarin_udrrrelation (usnbr, dpnbr) values (?, 'dp00')"), {key});
    if (IsOk(status))
        status = RunSql(QStringLiteral("insert into kovarin_udrrrelation (usnbr, rtnbr) select ?, rtrfnbr from kovarin_right"),
                        {key});
    return status;
}

QString CreateSuiteDatabase(const CreateOptions &options, const Progress &progress) {
    QString schemaError;
    const QVector<Table> tables = SuiteTables(&schemaError);
    if (!schemaError.isEmpty())
        return StatusText(-1, schemaError);
    const ConnectionSettings &s = CurrentConnectionSettings();
    Engine engine;
    QString status;
    bool madeContainer = false;
    if (s.type == kTypeAccess) {
        engine = Engine::Sqlite;
        status = prepareSqliteFile(options.replace, &madeContainer);
    } else if (s.type == kTypeMysql) {
        engine = Engine::Mysql;
        status = prepareMysqlDatabase(progress, &madeContainer);
    } else {
        return StatusText(err::NoDatabaseType, QStringLiteral("lumora-db 只能建立 access 或 mysql 类型的数据库"));
    }
    if (!IsOk(status)) {
        undoCreation(madeContainer, {});
        return status;
    }
    if (options.replace && engine == Engine::Mysql) {
        for (const Table &table : tables) {
            status = RunSql(QStringLiteral("drop table if exists %1").arg(table.name));
            if (!IsOk(status))
                return status;
        }
    }
    QStringList missing;
    for (const Table &table : tables)
        if (!tableExists(table.name))
            missing << table.name;
    const bool fresh = missing.size() == tables.size();
    if (missing.isEmpty()) {
        if (progress)
            progress(QStringLiteral("数据库已有全部 %1 张数据表，未改动（--replace 重建）").arg(tables.size()));
        return kOk;
    }
    if (fresh && options.adminPassword.isEmpty()) {
        undoCreation(madeContainer, {});
        return StatusText(err::InvalidArgument, QStringLiteral("建立新数据库需要管理员 admin 的密码（--admin-password）"));
    }
    // MariaDB commits each create table by itself, so a failure takes the made tables back by hand.
    QStringList made;
    for (const Table &table : tables) {
        if (!missing.contains(table.name))
            continue;
        for (const QString &statement : CreateStatements(table, engine)) {
            status = RunSql(statement);
            if (!IsOk(status)) {
                undoCreation(madeContainer, made << table.name);
                return status + QStringLiteral("（") + table.name + QStringLiteral("）");
            }
        }
        made << table.name;
    }
    if (progress)
        progress(QStringLiteral("已建立数据表 %1 张，共 %2 张").arg(made.size()).arg(tables.size()));
    if (!fresh)
        return kOk;
    const QString hash = HashPassword(options.adminPassword);
    {
        Transaction transaction;
        status = transaction.status();
        if (IsOk(status) && hash.isEmpty())
            status = StatusText(-1, QStringLiteral("无法计算管理员密码的单向形式"));
        if (IsOk(status))
            status = LoadSeed(hash);
        if (IsOk(status))
            status = transaction.commit();
    }
    if (!IsOk(status)) {
        undoCreation(madeContainer, made);
        return status;
    }
    if (progress)
        progress(QStringLiteral("已载入初始数据和管理员 admin"));
    return kOk;
}

} // namespace lumora::setup
