/*
 * Sets up a station's program folder and config.ini, and builds, completes or rebuilds the suite's
 * database on SQLite or MySQL/MariaDB. CreateSuiteDatabase drives the database part: it opens or
 * makes the container, lets the Find functions compare the database with the schema and the seed,
 * and then has their Add and Change partners carry out the differences. New tables and the seed
 * come last. These functions work on the current connection settings and the shared connection, so
 * settings must be in place before the call. Status strings carry the outcome throughout, and
 * undoCreation takes back what a failed run created.
 */
#include "setup.h"

#include "db/keycodes.h"
#include "db/schema.h"
#include "db/secret.h"
#include "db/settings.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "passwords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lumora::setup {

using namespace lumora::db;

// The keys are read one after another and the first failure ends the reading, so on an error login
// may already hold the earlier values.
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

// The list of missing folders is gathered before anything is created, because afterwards nobody
// could tell new folders from old ones. A folder that already exists returns at once and leaves
// *made as it was.
QString MakeStationFolder(const QString &folder, QStringList *made) {
    if (QFileInfo(folder).isDir())
        return kOk;
    QStringList missing; // the deepest first
    // Walks upwards until something exists. For /opt/a/b with only /opt present, the list becomes
    // /opt/a/b, /opt/a. The symlink test stops at a dangling link, which exists() reports as
    // missing although its name is taken.
    for (QString f = QDir(folder).absolutePath(); !QFileInfo(f).exists() && !QFileInfo(f).isSymLink();) {
        missing << f;
        const QString parent = QFileInfo(f).absolutePath();
        // The root is its own parent, so without this test the loop would never end when even the
        // root is reported missing.
        if (parent == f)
            break;
        f = parent;
    }
    std::error_code error;
    // The error_code overload reports failure without throwing. It may have created some of the
    // folders before it failed, which is why the failure branch removes what is on the list.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()),
                                        error);
    if (error || !QFileInfo(folder).isDir()) {
        RemoveMadeFolders(missing);
        return StatusText(err::PathNotFound,
                          QStringLiteral("无法建立程序文件夹 %1：%2")
                              .arg(folder, error ? QString::fromLocal8Bit(error.message().c_str())
                                                 : QStringLiteral("路径上有同名的文件")));
    }
    // The caller may pass null when it has no need to undo the folders later; otherwise the list
    // is in the order RemoveMadeFolders expects.
    if (made)
        *made = missing;
    return kOk;
}

// Expects the deepest folder first, as MakeStationFolder lists them. rmdir removes empty folders
// only, so one that has been given content stays, and the walk ends there because its parents
// cannot be empty either. Entries that were never created are passed over.
void RemoveMadeFolders(const QStringList &made) {
    for (const QString &f : made)
        if (QFileInfo(f).isDir() && !QDir().rmdir(f))
            return;
}

// An access station works on a local file, so IP and the database name are written for the other
// types only. Keys left out here are not passed to the writer at all. The trailing true on both
// passwords is the same flag SealSetting sets for its value.
QString WriteStationConfig(const QString &folder, const ConnectionSettings &s) {
    QList<IniKey> keys{{kSectionDatabase, QStringLiteral("TYPE"), s.type}};
    if (s.type != kTypeAccess)
        keys << IniKey{kSectionDatabase, QStringLiteral("IP"), s.server}
             << IniKey{kSectionDatabase, kDatabaseNameKey, s.database};
    keys << IniKey{kSectionDatabase, QStringLiteral("DBUSER"), s.user}
         << IniKey{kSectionDatabase, QStringLiteral("DBPASSWORD"), s.password, true}
         << IniKey{kSectionDatabase, QStringLiteral("MDBPASSWORD"), s.filePassword, true};
    return WriteIniFileKeys(QDir(folder).filePath(QStringLiteral("config.ini")), keys, IniFileMissing::Make);
}

// Splits at the first slash and trims both halves: "a/b/c" gives section "a" and key "b/c". A
// missing slash (-1) and a leading one (0) both leave the two outputs empty, and so fail the test
// below. The outputs are written even when the result is an error.
QString ParseSettingName(const QString &name, QString *section, QString *key) {
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    *section = slash > 0 ? name.left(slash).trimmed() : QString();
    *key = slash > 0 ? name.mid(slash + 1).trimmed() : QString();
    if (section->isEmpty() || key->isEmpty())
        return StatusText(
            err::InvalidArgument,
            QStringLiteral("--seal 要写成 节/键，例如 --seal 设置/密码（给的是“%1”）").arg(name));
    return kOk;
}

// Writes one value into the same config.ini that WriteStationConfig fills. The name is parsed
// first, so a malformed one leaves the file untouched.
QString SealSetting(const QString &folder, const QString &name, const QString &value) {
    QString section, key;
    const QString status = ParseSettingName(name, &section, &key);
    if (!IsOk(status))
        return status;
    return WriteIniFileKeys(QDir(folder).filePath(QStringLiteral("config.ini")),
                            {{section, key, value, true}}, IniFileMissing::Make);
}

// Covers the database and its two SQLite companion files, since recent rows may still sit in the
// -wal file. The method can be called again at no cost: files that are absent or already closed to
// group and others are skipped.
QString KeepDatabaseFilePrivate(const QString &path) {
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const char *suffix : {"", "-wal", "-shm"}) {
        QFile file(path + QLatin1String(suffix));
        // Any single group or other bit is enough to act: mode 0644 becomes 0600, while 0600 and
        // 0700 are left as they are.
        if (!file.exists() || !(file.permissions() & others))
            continue;
        if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return StatusText(err::FileAccess, QStringLiteral("无法把 %1 改为只有本用户能读写：%2")
                                                   .arg(file.fileName(), FileFailureText(file)));
    }
    return kOk;
}

namespace {

// Opens the embedded database, making the file when it is missing (*made tells). With replace the
// old file goes first, once a new one can be made in its place.
QString prepareSqliteFile(bool replace, bool *made) {
    const QString path = EmbeddedDatabasePath();
    const QFileInfo info(path);
    *made = false;
    if (!info.dir().exists())
        return StatusText(err::PathNotFound, QStringLiteral("程序文件夹不存在：%1").arg(info.absolutePath()));
    if (replace && info.exists()) {
        // Creating and deleting files both need write access to the folder, so this is tested
        // while the old database is still whole.
        if (!QFileInfo(info.absolutePath()).isWritable())
            return StatusText(err::FileAccess,
                              QStringLiteral("无法在 %1 里建立数据库文件").arg(info.absolutePath()));
        // The shared connection may have the old file open; it has to let go before the file is
        // deleted and another takes its name.
        CloseConnection();
        // The -wal and -shm files belong to the old database and must go with it, or SQLite would
        // find them beside the new file of the same name.
        for (const char *suffix : {"", "-wal", "-shm"}) {
            QFile old(path + QLatin1String(suffix));
            if (old.exists() && !old.remove())
                return StatusText(
                    err::FileAccess,
                    QStringLiteral("无法删除 %1：%2").arg(old.fileName(), FileFailureText(old)));
        }
    }
    // After a replace the path is free again, so control falls through to the creation below. A
    // file that was kept has its mode tightened before it is opened.
    if (QFileInfo::exists(path)) {
        const QString tightened = KeepDatabaseFilePrivate(path);
        return IsOk(tightened) ? OpenConnection(BuildConnectionString()) : tightened;
    }
    // Made readable by its owner alone before anything is written into it; SQLite gives its journal
    // files the same mode.
    QFile file(path);
    // NewOnly makes the open fail if a file has appeared since the check above, so an existing
    // file is never truncated here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return StatusText(err::FileAccess,
                          QStringLiteral("无法建立 %1：%2").arg(path, FileFailureText(file)));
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
    // 1049 is the server's error number for an unknown database. Every other result, success
    // included, goes straight back to the caller with *made still false.
    QString status = OpenConnection(BuildConnectionString());
    if (!status.startsWith(QLatin1String("1049: ")))
        return status;
    // The database does not exist yet: make it on the server.
    const ConnectionSettings wanted = CurrentConnectionSettings();
    // The name is placed in the SQL text, because an identifier cannot be bound as a parameter;
    // hence it must be a plain one.
    if (!IsPlainIdentifier(wanted.database))
        return StatusText(err::InvalidArgument, QStringLiteral("无效的数据库名：%1").arg(wanted.database));
    ConnectionSettings bare = wanted;
    // Connecting with the missing name is what just failed, so the create statement runs under
    // settings without a database.
    bare.database.clear();
    SetConnectionSettings(bare);
    status = RunSql(QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_general_ci")
                        .arg(wanted.database));
    // The wanted settings are restored before the status is looked at, so a failed creation leaves
    // them in place too. Closing drops the connection that was made without a database; the final
    // open then starts from the full settings.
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
    // Held as a copy, because the current settings are replaced further down and put back from it.
    const ConnectionSettings settings = CurrentConnectionSettings();
    if (madeContainer && settings.type == kTypeAccess) {
        CloseConnection();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(EmbeddedDatabasePath() + QLatin1String(suffix));
        return;
    }
    // A server database made by this run is dropped whole, so madeTables is not needed then. The
    // drop runs under settings without a database name, as the creation did.
    if (madeContainer && IsPlainIdentifier(settings.database)) {
        ConnectionSettings bare = settings;
        bare.database.clear();
        SetConnectionSettings(bare);
        RunSql(QStringLiteral("drop database if exists %1").arg(settings.database));
        SetConnectionSettings(settings);
        CloseConnection();
        return;
    }
    // Reached when the database was there before this run. With an empty list nothing is touched,
    // which makes the call harmless on early failures against an existing database.
    for (const QString &table : madeTables)
        RunSql(QStringLiteral("drop table if exists %1").arg(table));
}

} // namespace

// Reads the seed files from the Qt resources in name order, so the file names decide the order in
// which statements run. On failure the list is empty and *error is set. *error is not cleared on
// success, so callers pass an empty string and test that, not the list.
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
        // Trimmed lines are joined by one space: "insert into t" and "values (1);" become "insert
        // into t values (1)". Seed text must therefore not rely on line breaks or outer blanks
        // inside a quoted value, nor end a line within one on ";".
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
        // Leftover text means that the last statement lacks its closing ";". The whole seed is
        // refused, including the files read before, so that no shortened seed is loaded.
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
bool tableExists(const QString &table) {
    // Any failure of the query counts as a missing table. The name goes into the SQL as it stands,
    // so callers pass constants, schema names or names already checked.
    return IsOk(RunSql(QStringLiteral("select 1 from %1 where 1 = 0").arg(table)));
}

// The administrator's password in one-way form.
QString hashAdmin(const QString &password, QString *hash) {
    // A hash that is already filled is kept. CreateSuiteDatabase relies on this: for a replace it
    // computes the hash before the old data goes, and its later call reuses the result.
    if (hash->isEmpty())
        *hash = HashPassword(password);
    return hash->isEmpty() ? StatusText(-1, QStringLiteral("无法计算管理员密码的单向形式")) : kOk;
}

} // namespace

namespace {

// The seed's rights: code and parent of each insert into kovarin_right, with its statement.
struct SeedRight {
    QString code, parent, statement;
};

// Picks the rights out of the seed by pattern and keeps their order. Statements that do not match
// are ignored without an error.
QString seedRights(QVector<SeedRight> *rights) {
    rights->clear();
    QString error;
    const QStringList statements = SeedStatements(&error);
    if (!error.isEmpty())
        return StatusText(-1, error);
    // The column list must start with rtrfnbr, rtpnbr, because the first two quoted values are
    // taken as code and parent. "insert into kovarin_right (rtrfnbr, rtpnbr) values ('rt1',
    // 'rt900007')" gives code rt1 and parent rt900007. Only the first row of a statement is
    // captured, so the seed needs one insert per right.
    static const QRegularExpression right(
        QStringLiteral(
            "^insert\\s+into\\s+kovarin_right\\s*\\(\\s*rtrfnbr\\s*,\\s*rtpnbr\\b[^)]*\\)\\s*values\\s*"
            "\\(\\s*'([^']+)'\\s*,\\s*'([^']+)'"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &statement : statements)
        if (const QRegularExpressionMatch m = right.match(statement); m.hasMatch())
            rights->append({m.captured(1), m.captured(2), statement});
    return kOk;
}

// The entry codes of the programs whose node gains rights: a user group that enters the program holds
// one of them (as the sign-in checks them).
QStringList entryCodesUnder(const QString &node) {
    // For any other node the list is empty, and AddMissingRights then gives the new right to the
    // admin user alone.
    if (node == QLatin1String("rt900007")) // cellarkeeper
        return {QStringLiteral("rt000005"), QStringLiteral("rt000007"), QStringLiteral("rt000008"),
                QStringLiteral("rt000009"), QStringLiteral("rt000033"), QStringLiteral("rt000034"),
                QStringLiteral("rt000035"), QStringLiteral("rt000037"), QStringLiteral("rt000038"),
                QStringLiteral("rt000064"), QStringLiteral("rt000093"), QStringLiteral("rt000119")};
    return {};
}

} // namespace

// Reports the codes the seed has and the table lacks, in seed order. Without the table nothing is
// reported, since a table that is created new receives its rights with the whole seed.
QString FindMissingRights(QStringList *codes) {
    codes->clear();
    if (!tableExists(QStringLiteral("kovarin_right")))
        return kOk;
    QVector<SeedRight> rights;
    QString status = seedRights(&rights);
    if (!IsOk(status))
        return status;
    const auto rs = QueryRows(QStringLiteral("select rtrfnbr from kovarin_right"), {}, &status);
    if (!IsOk(status))
        return status;
    QSet<QString> present;
    // Codes are trimmed before they are compared, so blanks around a stored value do not make a
    // right look missing.
    for (; !rs->eof(); rs->moveNext())
        present.insert(rs->value(0).toString().trimmed());
    for (const SeedRight &r : std::as_const(rights))
        if (!present.contains(r.code))
            *codes << r.code;
    return kOk;
}

// Takes the codes from FindMissingRights and reads the seed again for their statements. Everything
// runs in one transaction, so a failure at a later right also takes back the earlier ones and
// their grants; progress is told only after success.
QString AddMissingRights(const QStringList &codes, const Progress &progress) {
    if (codes.isEmpty())
        return kOk;
    QVector<SeedRight> rights;
    QString status = seedRights(&rights);
    if (!IsOk(status))
        return status;
    status = RunTransaction([&]() -> QString {
        for (const SeedRight &r : std::as_const(rights)) {
            if (!codes.contains(r.code))
                continue;
            const Outcome added = Write(r.statement);
            if (!added.ok())
                return added.status + QStringLiteral("（") + r.code + QStringLiteral("）");
            // The not exists test keeps an existing grant from being doubled. If there is no user
            // 'admin', the select yields no rows, and the statement succeeds without inserting.
            const Outcome admin = Write(
                QStringLiteral(
                    "insert into kovarin_udrrrelation (usnbr, rtnbr) select u.usrfnbr, ? from kovarin_user "
                    "u where u.uslogid = 'admin' and not exists (select 1 from kovarin_udrrrelation g where "
                    "g.usnbr = u.usrfnbr and g.rtnbr = ?)"),
                {r.code, r.code});
            if (!admin.ok())
                return admin.status;
            const QStringList entry = entryCodesUnder(r.parent);
            if (entry.isEmpty())
                continue;
            QStringList marks;
            // The values must follow the order of the question marks: the new code for the select,
            // the entry codes for the in list, and the new code again for the not exists test.
            // With the twelve codes of rt900007 that makes 14 values for 14 marks.
            QVariantList values{r.code};
            for (const QString &code : entry) {
                marks << QStringLiteral("?");
                values << code;
            }
            values << r.code;
            // Distinct gives a group one new row even if it holds several of the entry codes. The
            // coalesce calls treat null and empty text alike, and rows that also carry a usnbr or
            // dpnbr are not taken as a group's own.
            const Outcome granted = Write(
                QStringLiteral(
                    "insert into kovarin_udrrrelation (rlnbr, rtnbr) select distinct e.rlnbr, ? from "
                    "kovarin_udrrrelation e where e.rtnbr in (%1) and coalesce(e.rlnbr, '') <> '' and "
                    "coalesce(e.usnbr, '') = '' and coalesce(e.dpnbr, '') = '' and not exists (select 1 "
                    "from kovarin_udrrrelation h where h.rlnbr = e.rlnbr and h.rtnbr = ? and "
                    "coalesce(h.usnbr, '') = '')")
                    .arg(marks.join(QStringLiteral(", "))),
                values);
            if (!granted.ok())
                return granted.status;
        }
        return kOk;
    });
    if (IsOk(status) && progress)
        progress(
            QStringLiteral("已补上权限 %1 项：%2").arg(codes.size()).arg(codes.join(QStringLiteral("、"))));
    return status;
}

// Tells whether the database already has its initial data, by looking for a row in any table that
// loading the seed would write. One row is enough, because CreateSuiteDatabase loads the seed in a
// single transaction.
QString FindSeed(bool *present) {
    *present = false;
    QString error;
    const QStringList statements = SeedStatements(&error);
    if (!error.isEmpty())
        return StatusText(-1, error);
    // LoadSeed writes these two tables itself, so they are on the list whatever the seed files
    // contain. The others come from the insert statements, each once regardless of case.
    QStringList written{QStringLiteral("kovarin_user"), QStringLiteral("kovarin_udrrrelation")};
    static const QRegularExpression insert(QStringLiteral("^insert\\s+into\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QString &statement : statements) {
        const QRegularExpressionMatch match = insert.match(statement);
        if (match.hasMatch() && !written.contains(match.captured(1), Qt::CaseInsensitive))
            written << match.captured(1);
    }
    for (const QString &table : written) {
        // A table that is missing cannot hold seed data and is skipped. This lets the function run
        // before the tables are created.
        if (!IsPlainIdentifier(table) || !tableExists(table))
            continue;
        const QString status = RunSql(QStringLiteral("select 1 from %1 limit 1").arg(table));
        if (!IsOk(status))
            return status;
        // Reads the recordset of the query just run, so no other statement may come between the
        // two.
        if (GetRecordset()->recordCount() > 0) {
            *present = true;
            return kOk;
        }
    }
    return kOk;
}

// Neither begins nor commits a transaction: the caller wraps it in one, and a failure halfway
// relies on that to leave no partial seed. The seed statements must run first, because the last
// insert copies its rights from kovarin_right.
QString LoadSeed(const QString &adminHash) {
    QString error;
    const QStringList statements = SeedStatements(&error);
    if (!error.isEmpty())
        return StatusText(-1, error);
    for (const QString &statement : statements) {
        const QString status = RunSql(statement);
        // The first 80 characters of the statement are added to the error, enough to find it in
        // the seed files without printing a long insert.
        if (!IsOk(status))
            return status + QStringLiteral("（") + statement.left(80) + QStringLiteral("）");
    }
    // The administrator, hidden and protected by accessdesk, holds every right.
    QString key;
    // The new key comes back in key, and both grants below use it to refer to the user just
    // inserted.
    QString status =
        InsertWithNewKey(
            {QStringLiteral("kovarin_user"), QStringLiteral("usrfnbr"), QStringLiteral("us"), 6, {}},
            QStringLiteral("insert into kovarin_user (usrfnbr, uslogid, uspwd, usname, usflag, uszkl, "
                           "usdesc) values (?, 'admin', ?, '系统管理员', '正常', 0, '')"),
            {adminHash}, &key)
            .status;
    if (IsOk(status))
        status = RunSql(QStringLiteral("insert into kovarin_udrrrelation (usnbr, dpnbr) values (?, 'dp00')"),
                        {key});
    if (IsOk(status))
        status = RunSql(
            QStringLiteral(
                "insert into kovarin_udrrrelation (usnbr, rtnbr) select ?, rtrfnbr from kovarin_right"),
            {key});
    return status;
}

namespace {

// The columns every table of the database has, by table, names in lower case (both engines compare
// names without regard to case). A table the database lacks has none.
QString readColumns(const QVector<Table> &tables, Engine engine, QHash<QString, QSet<QString>> *columns) {
    QString status;
    // One query covers the whole server database, so the result also holds tables outside the
    // schema; callers look up the names they need.
    if (engine == Engine::Mysql) {
        const auto rows =
            QueryRows(QStringLiteral("select table_name, column_name from information_schema.columns "
                                     "where table_schema = database()"),
                      {}, &status);
        if (!rows)
            return status;
        for (; !rows->eof(); rows->moveNext())
            (*columns)[rows->value(0).toString().toLower()].insert(rows->value(1).toString().toLower());
        return kOk;
    }
    for (const Table &table : tables) {
        if (!IsPlainIdentifier(table.name))
            return StatusText(err::InvalidArgument, QStringLiteral("无效的数据表名：%1").arg(table.name));
        const auto rows = QueryRows(QStringLiteral("pragma table_info(%1)").arg(table.name), {}, &status);
        if (!rows)
            return status;
        for (; !rows->eof(); rows->moveNext())
            (*columns)[table.name.toLower()].insert(rows->text(QStringLiteral("name")).toLower());
    }
    return kOk;
}

// Why the column cannot be added to a table that holds rows; empty when it can.
QString whyNotAddable(const Table &table, const Column &column) {
    // Only key columns are refused. A default value does not change the decision, just the reason
    // given in the message.
    if (!column.key)
        return {};
    const QString what = column.defaultValue.isEmpty() ? QStringLiteral("它是主键的列，不能为空又没有默认值")
                                                       : QStringLiteral("它是主键的列");
    return QStringLiteral("数据表 %1 缺少列 %2：%3，补不到已有的数据表上").arg(table.name, column.name, what);
}

} // namespace

// Works out the columns to add without changing the database. It is all or nothing: one column
// that cannot be added empties the whole list and fails the call. The checking still goes on to
// the end, so the message names every such column at once.
QString FindMissingColumns(const QVector<Table> &tables, Engine engine, QVector<ColumnsToAdd> *toAdd) {
    toAdd->clear();
    QHash<QString, QSet<QString>> existing;
    const QString status = readColumns(tables, engine, &existing);
    if (!IsOk(status))
        return status;
    QStringList refusals;
    for (const Table &table : tables) {
        const QSet<QString> has = existing.value(table.name.toLower());
        if (has.isEmpty())
            continue; // a missing table: created whole
        // If the schema has columns a, b and c and the database has A and b, only c is collected,
        // because both sides are compared in lower case.
        ColumnsToAdd lacking{table, {}};
        for (const Column &column : table.columns) {
            if (has.contains(column.name.toLower()))
                continue;
            const QString why = whyNotAddable(table, column);
            if (why.isEmpty())
                lacking.columns << column;
            else
                refusals << why;
        }
        if (!lacking.columns.isEmpty())
            toAdd->append(lacking);
    }
    if (refusals.isEmpty())
        return kOk;
    toAdd->clear();
    return StatusText(err::InvalidArgument,
                      refusals.join(QStringLiteral("；")) + QStringLiteral("。数据库没有改动。"));
}

// Carries out what FindMissingColumns collected, and reports progress only once every table has
// its columns.
QString AddColumns(const QVector<ColumnsToAdd> &toAdd, Engine engine, const Progress &progress) {
    if (toAdd.isEmpty())
        return kOk;
    const auto addTo = [engine](const ColumnsToAdd &lacking) {
        for (const QString &statement : AddColumnStatements(lacking.table, lacking.columns, engine)) {
            const QString status = RunSql(statement);
            if (!IsOk(status))
                return status + QStringLiteral("（") + lacking.table.name + QStringLiteral("）");
        }
        return kOk;
    };
    QString status;
    // SQLite can roll back schema changes, so there all tables are altered together or not at all.
    // The server commits each alter by itself; a transaction would not help, and the loop just
    // stops at the first failure, keeping the columns already added.
    if (engine == Engine::Sqlite) {
        status = RunTransaction([&] {
            for (const ColumnsToAdd &lacking : toAdd) {
                const QString added = addTo(lacking);
                if (!IsOk(added))
                    return added;
            }
            return kOk;
        });
    } else {
        for (const ColumnsToAdd &lacking : toAdd) {
            status = addTo(lacking);
            if (!IsOk(status))
                break;
        }
    }
    if (!IsOk(status) || !progress)
        return status;
    for (const ColumnsToAdd &lacking : toAdd) {
        QStringList names;
        for (const Column &column : lacking.columns)
            names << column.name;
        progress(QStringLiteral("已给数据表 %1 补上列 %2")
                     .arg(lacking.table.name, names.join(QStringLiteral("、"))));
    }
    return status;
}

// Compares indexes by name only, so a changed index is noticed through its changed name. If the
// database has ix_t_a and the schema now defines ix_t_b, the first goes on the drop list and the
// second on the add list.
QString FindIndexChanges(const QVector<Table> &tables, Engine engine, IndexChanges *changes) {
    *changes = {};
    QHash<QString, QSet<QString>> columns;
    QString status = readColumns(tables, engine, &columns);
    if (!IsOk(status))
        return status;
    // The names of the indexes of every table, in lower case (both engines compare them so).
    const auto rows =
        QueryRows(engine == Engine::Mysql
                      ? QStringLiteral("select distinct table_name, index_name from "
                                       "information_schema.statistics where table_schema = database()")
                      : QStringLiteral("select tbl_name, name from sqlite_master where type = 'index'"),
                  {}, &status);
    if (!rows)
        return status;
    QHash<QString, QSet<QString>> indexes;
    for (; !rows->eof(); rows->moveNext())
        indexes[rows->value(0).toString().toLower()].insert(rows->value(1).toString().toLower());
    for (const Table &table : tables) {
        const QString name = table.name.toLower();
        if (!columns.contains(name))
            continue; // a missing table: created with its indexes
        QSet<QString> defined;
        for (const QStringList &index : table.indexes) {
            const QString indexName = IndexName(table, index).toLower();
            defined.insert(indexName);
            if (!indexes.value(name).contains(indexName))
                changes->add.append({table, index, {}});
        }
        const QString ours = IndexName(table, {}).toLower(); // "ix_TABLE_"
        QStringList replaced;
        // Only names with this table's own prefix are candidates for dropping. Primary key indexes
        // and those made by hand under other names stay.
        for (const QString &has : indexes.value(name))
            if (has.startsWith(ours) && !defined.contains(has))
                replaced << has;
        // A QSet has no fixed order; sorting makes the drops and their messages come out the same
        // on each run.
        replaced.sort();
        for (const QString &has : replaced)
            changes->drop.append({table, {}, has});
    }
    return kOk;
}

// New indexes are made before replaced ones are dropped, so a failure while adding leaves the old
// ones in service. There is no transaction here: finished steps stay, and a later run finds just
// the remaining differences.
QString ChangeIndexes(const IndexChanges &changes, Engine engine, const Progress &progress) {
    for (const IndexChanges::Index &lacking : changes.add) {
        const QString status = RunSql(IndexStatement(lacking.table, lacking.columns));
        if (!IsOk(status))
            return status + QStringLiteral("（") + lacking.table.name + QStringLiteral("）");
        if (progress)
            progress(QStringLiteral("已给数据表 %1 补上索引 %2")
                         .arg(lacking.table.name, lacking.columns.join(QStringLiteral("、"))));
    }
    for (const IndexChanges::Index &replaced : changes.drop) {
        const QString status = RunSql(
            engine == Engine::Mysql
                ? QStringLiteral("drop index if exists %1 on %2").arg(replaced.name, replaced.table.name)
                : QStringLiteral("drop index if exists %1").arg(replaced.name));
        if (!IsOk(status))
            return status + QStringLiteral("（") + replaced.table.name + QStringLiteral("）");
        if (progress)
            progress(
                QStringLiteral("已去掉数据表 %1 被取代的索引 %2").arg(replaced.table.name, replaced.name));
    }
    return kOk;
}

// Lists the tables whose guards are missing or differ. On SQLite the stored trigger text is
// compared with the statement that would make it, so a changed range shows up. On the server only
// the presence of the constraint counts.
QString FindRangeGuardChanges(const QVector<Table> &tables, Engine engine, QVector<Table> *toGuard) {
    toGuard->clear();
    QHash<QString, QSet<QString>> columns;
    QString status = readColumns(tables, engine, &columns);
    if (!IsOk(status))
        return status;
    // The guards the database has: SQLite's triggers by name with the text it keeps, MariaDB's check
    // constraints by table and name (a constraint is made once and kept).
    const auto rows = QueryRows(
        engine == Engine::Mysql
            ? QStringLiteral("select table_name, constraint_name from information_schema.check_constraints "
                             "where constraint_schema = database()")
            : QStringLiteral("select tbl_name, name, sql from sqlite_master where type = 'trigger'"),
        {}, &status);
    if (!rows)
        return status;
    QHash<QString, QString> made; // by lower-case table and name, SQLite's text
    // The key joins both names, as in "table.guard". The server rows have no third column, so a
    // fixed non-empty word stands for presence there.
    for (; !rows->eof(); rows->moveNext())
        made.insert(rows->value(0).toString().toLower() + '.' + rows->value(1).toString().toLower(),
                    engine == Engine::Mysql ? QStringLiteral("made") : rows->value(2).toString());
    for (const Table &table : tables) {
        if (!columns.contains(table.name.toLower()))
            continue; // a missing table: created with its guards
        const QVector<RangeGuard> guards = RangeGuards(table, engine);
        // For a table without guards all_of is true on the empty list, so such a table is never
        // put on toGuard.
        const bool same = std::all_of(guards.cbegin(), guards.cend(), [&](const RangeGuard &guard) {
            const QString has = made.value(table.name.toLower() + '.' + guard.name.toLower());
            return engine == Engine::Mysql ? !has.isEmpty()
                                           : has.compare(guard.make, Qt::CaseInsensitive) == 0;
        });
        if (!same)
            toGuard->append(table);
    }
    return kOk;
}

// Goes through all guards of a listed table, not just the one that differed. The drop comes before
// the make, because the old guard would still hold the name; a guard with an empty statement skips
// that step.
QString ChangeRangeGuards(const QVector<Table> &toGuard, Engine engine, const Progress &progress) {
    for (const Table &table : toGuard) {
        for (const RangeGuard &guard : RangeGuards(table, engine))
            for (const QString &statement : {guard.drop, guard.make})
                if (!statement.isEmpty())
                    if (const QString status = RunSql(statement); !IsOk(status))
                        return status + QStringLiteral("（") + table.name + QStringLiteral("）");
    }
    if (progress && !toGuard.isEmpty())
        progress(QStringLiteral("已给数据表 %1 张补上数值范围的检查").arg(toGuard.size()));
    return kOk;
}

// Can be run again on an existing database: it adds what is missing and reports no change when
// nothing is. The current connection settings choose the engine and the place. All differences are
// collected before the first change to an existing database, apart from the clearing that a
// replace asks for.
QString CreateSuiteDatabase(const CreateOptions &options, const Progress &progress) {
    QString schemaError;
    const QVector<Table> tables = SuiteTables(&schemaError);
    if (!schemaError.isEmpty())
        return StatusText(-1, schemaError);
    const ConnectionSettings &s = CurrentConnectionSettings();
    Engine engine;
    if (s.type == kTypeAccess)
        engine = Engine::Sqlite;
    else if (s.type == kTypeMysql)
        engine = Engine::Mysql;
    else
        return StatusText(err::NoDatabaseType,
                          QStringLiteral("lumora-db 只能建立 access 或 mysql 类型的数据库"));

    // Every check comes before anything is destroyed: the administrator's password, then the connection.
    QString status;
    if (options.replace && options.adminPassword.isEmpty())
        return StatusText(err::InvalidArgument,
                          QStringLiteral("重建数据库需要管理员 admin 的密码（--admin-password）"));
    // A password that was given is checked even if the database turns out not to need it.
    if (!options.adminPassword.isEmpty()) {
        status = CheckPassword(kAdminPasswordOption, options.adminPassword);
        if (!IsOk(status))
            return status;
    }
    QString adminHash;
    // Hashing now means that a failure to hash shows up while the old database still exists.
    if (options.replace) {
        status = hashAdmin(options.adminPassword, &adminHash);
        if (!IsOk(status))
            return status;
    }
    bool madeContainer = false;
    if (engine == Engine::Sqlite)
        status = prepareSqliteFile(options.replace, &madeContainer);
    else
        status = prepareMysqlDatabase(progress, &madeContainer);
    if (!IsOk(status)) {
        // If the container was there before, madeContainer is false and this call does nothing.
        // The same holds for the checks below that pass an empty list.
        undoCreation(madeContainer, {});
        return status;
    }
    // On the server a replace keeps the database and drops only the tables of the schema, so other
    // tables in it survive. For SQLite the file itself has already been replaced.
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
    // True when none of the schema's tables exist, as in a new database or after a replace. From
    // here on it only selects which message is given.
    const bool fresh = missing.size() == tables.size();
    bool seeded = false;
    status = FindSeed(&seeded);
    if (!IsOk(status)) {
        undoCreation(madeContainer, {});
        return status;
    }
    // Columns a later schema added to tables the database has: every one is checked before anything
    // is changed.
    QVector<ColumnsToAdd> toAdd;
    status = FindMissingColumns(tables, engine, &toAdd);
    if (!IsOk(status)) {
        undoCreation(madeContainer, {});
        return status;
    }
    // Indexes a later schema gave to tables the database has, or replaced.
    IndexChanges indexChanges;
    status = FindIndexChanges(tables, engine, &indexChanges);
    if (!IsOk(status)) {
        undoCreation(madeContainer, {});
        return status;
    }
    // Range guards an older build did not make, or made otherwise.
    QVector<Table> toGuard;
    status = FindRangeGuardChanges(tables, engine, &toGuard);
    if (!IsOk(status)) {
        undoCreation(madeContainer, {});
        return status;
    }
    // Rights a later version brought, for a database that has its seed.
    QStringList newRights;
    if (seeded) {
        status = FindMissingRights(&newRights);
        if (!IsOk(status)) {
            undoCreation(madeContainer, {});
            return status;
        }
    }
    if (missing.isEmpty() && seeded && toAdd.isEmpty() && indexChanges.isEmpty() && toGuard.isEmpty() &&
        newRights.isEmpty()) {
        if (progress) {
            progress(QStringLiteral("数据库已有全部 %1 张数据表和它们的列，未改动（--replace 重建）")
                         .arg(tables.size()));
            if (!options.adminPassword.isEmpty())
                progress(QStringLiteral("数据库已有管理员 admin，--admin-password 没有用上"));
        }
        return kOk;
    }
    // A database whose creation was cut off after its tables (MariaDB commits each create table by
    // itself) is finished here: it gets the seed and the administrator as a new one does.
    if (!seeded && options.adminPassword.isEmpty()) {
        // Without a password no administrator can be made, so a file or server database created a
        // moment ago is removed and the run leaves nothing behind.
        undoCreation(madeContainer, {});
        if (fresh)
            return StatusText(err::InvalidArgument,
                              QStringLiteral("建立新数据库需要管理员 admin 的密码（--admin-password）"));
        return StatusText(err::InvalidArgument,
                          QStringLiteral("数据库有数据表但没有初始数据和管理员 admin（上次建立没有完成）："
                                         "补上它们需要管理员 admin 的密码（--admin-password）"));
    }
    // Added columns stay when a later step fails: they only complete tables that were there.
    status = AddColumns(toAdd, engine, progress);
    // Indexes and range guards follow the columns, because they may refer to a column that was
    // added just before.
    if (IsOk(status))
        status = ChangeIndexes(indexChanges, engine, progress);
    if (IsOk(status))
        status = ChangeRangeGuards(toGuard, engine, progress);
    if (!IsOk(status)) {
        undoCreation(madeContainer, {});
        return status;
    }
    // MariaDB commits each create table by itself, so a failure takes the made tables back by hand.
    QStringList made;
    for (const Table &table : tables) {
        if (!missing.contains(table.name))
            continue;
        for (const QString &statement : CreateStatements(table, engine)) {
            status = RunSql(statement);
            if (!IsOk(status)) {
                // The failing table is put on the list too, since an earlier statement of its set
                // may already have created it. The undo uses "if exists", so it does not matter if
                // it was never made.
                undoCreation(madeContainer, made << table.name);
                return status + QStringLiteral("（") + table.name + QStringLiteral("）");
            }
        }
        made << table.name;
    }
    if (progress && !made.isEmpty())
        progress(QStringLiteral("已建立数据表 %1 张，共 %2 张").arg(made.size()).arg(tables.size()));
    // A database that has its data gets only the rights it lacks. Loading the seed again would
    // repeat rows and add a second admin.
    if (seeded)
        return AddMissingRights(newRights, progress);
    status = hashAdmin(options.adminPassword, &adminHash);
    if (IsOk(status)) {
        // The block ends the Transaction object before undoCreation can run, so the drops are not
        // issued while it is still open.
        Transaction transaction;
        status = transaction.status();
        if (IsOk(status))
            status = LoadSeed(adminHash);
        if (IsOk(status))
            status = transaction.commit();
    }
    if (!IsOk(status)) {
        // Only tables made in this run are dropped. Tables left from an unfinished earlier run
        // stay, and another run with the password can complete them.
        undoCreation(madeContainer, made);
        return status;
    }
    if (progress)
        progress(fresh ? QStringLiteral("已载入初始数据和管理员 admin")
                       : QStringLiteral("已补上初始数据和管理员 admin（上次建立没有完成）"));
    return kOk;
}

} // namespace lumora::setup
