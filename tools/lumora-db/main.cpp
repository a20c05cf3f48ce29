// lumora-db: sets up the database of the suite and a station's config.ini.
//
//   lumora-db create [options]   creates the tables and columns the database lacks, and config.ini
//                                when the station has none yet
//   lumora-db config [options]   writes section "数据库" of config.ini (a station of a server database)
//   lumora-db config --seal SECTION/KEY [--value-file FILE]
//                                writes one setting of config.ini in protected form (a password of a
//                                program, such as the upload account's [设置] 密码), its value read
//                                from the file's first line or typed on the terminal without echo
//   lumora-db demo [--days N]    fills a new database with the demo restaurant, and N days of bills
//                                and of stock vouchers (about 30 a day)
#include "db/connection.h"
#include "db/program.h"
#include "db/settings.h"
#include "db/status.h"
#include "demo.h"
#include "passwords.h"
#include "setup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <optional>

using namespace lumora;

namespace {

void say(const QString &line) {
    std::printf("%s\n", line.toUtf8().constData());
}

int fail(const QString &line) {
    std::fprintf(stderr, "lumora-db: %s\n", line.toUtf8().constData());
    return 1;
}

// One line that says what went wrong, in the administrator's terms.
QString explained(const QString &status, const db::ConnectionSettings &s) {
    const QString code = status.section(':', 0, 0);
    if (code == QLatin1String("2002") || code == QLatin1String("2003") || code == QLatin1String("2005"))
        return QStringLiteral("连接不上数据库服务器 %1（%2）").arg(s.server, status);
    if (code == QLatin1String("1045") || code == QLatin1String("1044"))
        return QStringLiteral("数据库服务器拒绝了登录 %1（%2）").arg(s.user, status);
    return status;
}

// One password option on the command line: its value, "-" to type it without echo, or NAME-file with
// it in the first line.
struct PasswordOptions {
    PasswordOptions(const setup::PasswordOption &of, const QString &what)
        : option(of),
          value(of.name, what + QStringLiteral("（- 表示在终端上输入，不显示）"), QStringLiteral("password")),
          file(of.name + QStringLiteral("-file"), QStringLiteral("从文件的第一行读") + of.label,
               QStringLiteral("file")) {}

    // Reads the password as the command line gives it; *password stays nullopt when it gives none.
    QString read(const QCommandLineParser &parser, std::optional<QString> *password) const {
        setup::PasswordGiven given;
        if (parser.isSet(value))
            given.value = parser.value(value);
        if (parser.isSet(file))
            given.file = parser.value(file);
        return setup::ReadPassword(option, given, password);
    }

    setup::PasswordOption option;
    QCommandLineOption value, file;
};

// The tool's command line.
struct Options {
    QCommandLineOption folder{QStringLiteral("folder"),
                              QStringLiteral("工作站的程序文件夹（默认：lumora-db 所在的文件夹）"),
                              QStringLiteral("dir")};
    QCommandLineOption type{QStringLiteral("type"),
                            QStringLiteral("数据库类型 access 或 mysql（默认 access）"),
                            QStringLiteral("type"), QStringLiteral("access")};
    QCommandLineOption server{QStringLiteral("server"), QStringLiteral("数据库服务器地址，可带 :端口"),
                              QStringLiteral("host")};
    QCommandLineOption database{QStringLiteral("database"), QStringLiteral("数据库名（默认 canyin）"),
                                QStringLiteral("name"), QStringLiteral("canyin")};
    QCommandLineOption user{QStringLiteral("db-user"), QStringLiteral("数据库登录名"),
                            QStringLiteral("user")};
    PasswordOptions password{setup::kDbPasswordOption, QStringLiteral("数据库登录密码")};
    PasswordOptions filePassword{setup::kFilePasswordOption, QStringLiteral("嵌入式数据库的密码设置")};
    QCommandLineOption defaults{QStringLiteral("defaults"),
                                QStringLiteral("登录默认值文件（默认：station-defaults.ini）"),
                                QStringLiteral("file")};
    PasswordOptions adminPassword{setup::kAdminPasswordOption,
                                  QStringLiteral("新数据库的管理员 admin 的密码，只存单向形式")};
    QCommandLineOption replace{QStringLiteral("replace"), QStringLiteral("删除已有的数据表和数据，重新建立")};
    QCommandLineOption days{QStringLiteral("days"),
                            QStringLiteral("demo：写入最近 N 天的已结账账单（默认 0）"), QStringLiteral("N"),
                            QStringLiteral("0")};
    QCommandLineOption billsPerDay{QStringLiteral("bills-per-day"),
                                   QStringLiteral("demo：每天大约多少张账单（默认 274）"),
                                   QStringLiteral("N"), QStringLiteral("274")};
    QCommandLineOption seal{QStringLiteral("seal"),
                            QStringLiteral("config：把 config.ini 的一个设置加密写入，例如 设置/密码"),
                            QStringLiteral("section/key")};
    // The value never comes from the command line: a file or the terminal.
    QCommandLineOption sealValueFile{
        QStringLiteral("value-file"),
        QStringLiteral("config --seal：从文件的第一行读要加密的值（不给时在终端上输入，不显示）"),
        QStringLiteral("file")};

    void declare(QCommandLineParser *parser) const {
        parser->setApplicationDescription(QStringLiteral("建立 Lumora 的数据库和工作站的 config.ini"));
        parser->addHelpOption();
        parser->addPositionalArgument(QStringLiteral("command"), QStringLiteral("create、config 或 demo"));
        parser->addOptions({folder, type, server, database, user, password.value, password.file,
                            filePassword.value, filePassword.file, defaults, adminPassword.value,
                            adminPassword.file, replace, days, billsPerDay, seal, sealValueFile});
    }
};

// The station's program folder, given or the tool's own ("OK" or why not), made with its parents when
// it is not there, whichever the command; *made receives the folders made, which a command that fails
// takes away again.
QString FindStation(const QCommandLineParser &parser, const Options &o, QString *station, QStringList *made) {
    *station = QDir(parser.isSet(o.folder) ? parser.value(o.folder) : QCoreApplication::applicationDirPath())
                   .absolutePath();
    return setup::MakeStationFolder(*station, made);
}

// config --seal: one setting of the station's config.ini written in protected form, its value read
// from --value-file or typed on the terminal.
int SealSetting(const QCommandLineParser &parser, const Options &o, const QString &station) {
    QString section, key;
    QString status = setup::ParseSettingName(parser.value(o.seal), &section, &key);
    if (!db::IsOk(status))
        return fail(status);
    setup::PasswordGiven given;
    if (parser.isSet(o.sealValueFile))
        given.file = parser.value(o.sealValueFile);
    else
        given.value = QStringLiteral("-");
    const setup::PasswordOption option{setup::kSealValueOption.name,
                                       QStringLiteral("[%1] %2 的值").arg(section, key)};
    std::optional<QString> value;
    status = setup::ReadPassword(option, given, &value);
    if (db::IsOk(status))
        status = setup::SealSetting(station, parser.value(o.seal), value.value_or(QString()));
    if (!db::IsOk(status))
        return fail(status);
    say(QStringLiteral("已把 [%1] %2 加密写入 %3/config.ini").arg(section, key, station));
    return 0;
}

// The database type and, for demo, how many days and bills ("OK" or what is wrong with them).
QString ReadDatabaseOptions(const QCommandLineParser &parser, const Options &o, setup::DemoOptions *demo) {
    if (parser.value(o.type) != db::kTypeAccess && parser.value(o.type) != db::kTypeMysql &&
        parser.value(o.type) != db::kTypeSqlServer)
        return QStringLiteral("数据库类型必须是 access、mysql 或 sqlserver");
    if (parser.value(o.type) != db::kTypeAccess && parser.value(o.server).isEmpty())
        return QStringLiteral("服务器数据库需要 --server");
    bool okDays = false, okBills = false;
    demo->days = parser.value(o.days).toInt(&okDays);
    demo->billsPerDay = parser.value(o.billsPerDay).toInt(&okBills);
    demo->stockVouchersPerDay = 30; // the storerooms' vouchers over the same days
    if (!okDays || demo->days < 0 || demo->days > 3660 || !okBills || demo->billsPerDay < 1 ||
        demo->billsPerDay > 5000)
        return QStringLiteral("--days 应为 0 到 3660，--bills-per-day 应为 1 到 5000");
    return QStringLiteral("OK");
}

struct Passwords {
    std::optional<QString> database, file, admin;
};

// The passwords, typed or read from their files before anything else happens.
QString ReadPasswords(const QCommandLineParser &parser, const Options &o, Passwords *passwords) {
    QString read = o.password.read(parser, &passwords->database);
    if (db::IsOk(read))
        read = o.filePassword.read(parser, &passwords->file);
    if (db::IsOk(read))
        read = o.adminPassword.read(parser, &passwords->admin);
    return read;
}

// The connection the options give, with the login defaults' user and passwords where they give none.
QString GivenSettings(const QCommandLineParser &parser, const Options &o, const Passwords &passwords,
                      db::ConnectionSettings *settings) {
    setup::StationLogin login;
    const QString defaultsPath =
        parser.isSet(o.defaults)
            ? parser.value(o.defaults)
            : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("station-defaults.ini"));
    if (!parser.isSet(o.user) || !passwords.database || !passwords.file) {
        const QString status = setup::ReadStationDefaults(defaultsPath, &login);
        if (!db::IsOk(status))
            return status;
    }
    settings->type = parser.value(o.type);
    settings->server = parser.value(o.server);
    settings->database = parser.value(o.database);
    settings->user = parser.isSet(o.user) ? parser.value(o.user) : login.user;
    settings->password = passwords.database.value_or(login.password);
    settings->filePassword = passwords.file.value_or(login.filePassword);
    return QStringLiteral("OK");
}

// A station that is set up already keeps its own database settings unless others are given: reads
// the type its config.ini names into *configured (empty: none yet, or no file) and takes the
// database it names unless --database names another. A config.ini that cannot be read (a folder,
// not a text file) is named as such, never taken for a station that has none.
QString ReadConfigured(const QCommandLineParser &parser, const Options &o, QString *configured,
                       db::ConnectionSettings *settings) {
    QString configuredDatabase;
    QString readConfig = db::ReadIni(db::kSectionDatabase, QStringLiteral("TYPE"), *configured);
    if (readConfig.startsWith(QStringLiteral("%1: ").arg(db::err::FileNotFound)))
        return QStringLiteral("OK"); // the tool writes the station's first file
    if (db::IsOk(readConfig))
        readConfig = db::ReadIni(db::kSectionDatabase, db::kDatabaseNameKey, configuredDatabase);
    if (!db::IsOk(readConfig))
        return readConfig;
    if (!parser.isSet(o.database) && !configuredDatabase.isEmpty())
        settings->database = configuredDatabase;
    return QStringLiteral("OK");
}

// The station's own settings, with the database --database names in place of its DBNAME.
QString LoadStation(const QCommandLineParser &parser, const Options &o,
                    const db::ConnectionSettings &settings) {
    db::SetConnectionSettings(settings);
    const QString status = db::LoadConnectionSettings();
    if (db::IsOk(status) && parser.isSet(o.database)) {
        db::ConnectionSettings loaded = db::CurrentConnectionSettings();
        loaded.database = settings.database;
        db::SetConnectionSettings(loaded);
    }
    return status;
}

// demo: the demo restaurant written into the station's database.
int WriteDemo(const QCommandLineParser &parser, const Options &o, const QString &station,
              const QString &configured, const db::ConnectionSettings &settings,
              const setup::DemoOptions &demo) {
    if (configured.isEmpty())
        return fail(QStringLiteral("%1 还没有 config.ini：先用 lumora-db create 建立数据库").arg(station));
    const QString status = LoadStation(parser, o, settings);
    if (!db::IsOk(status))
        return fail(status);
    const QString written = setup::WriteDemo(demo, say);
    db::CloseConnection();
    if (!db::IsOk(written))
        return fail(explained(written, db::CurrentConnectionSettings()));
    say(QStringLiteral("演示数据已写入"));
    return 0;
}

// create: the tables and columns the database lacks, on the station's own database unless --type
// names another; *settings becomes the connection it worked on. Answers "OK" or the failure as the
// administrator reads it.
QString CreateDatabase(const QCommandLineParser &parser, const Options &o, const QString &configured,
                       const Passwords &passwords, db::ConnectionSettings *settings) {
    if (!configured.isEmpty() && !parser.isSet(o.type)) {
        const QString status = LoadStation(parser, o, *settings);
        if (!db::IsOk(status))
            return status;
        *settings = db::CurrentConnectionSettings();
    }
    db::SetConnectionSettings(*settings);
    setup::CreateOptions options;
    options.adminPassword = passwords.admin.value_or(QString());
    options.replace = parser.isSet(o.replace);
    const QString status = setup::CreateSuiteDatabase(options, say);
    db::CloseConnection();
    if (!db::IsOk(status))
        return explained(status, *settings);
    if (settings->type == db::kTypeAccess)
        say(QStringLiteral("嵌入式数据库：%1").arg(db::EmbeddedDatabasePath()));
    return QStringLiteral("OK");
}

// The command on the station's folder: 0, or 1 when it failed (and said why).
int RunCommand(const QCommandLineParser &parser, const Options &o, const QString &command,
               const QString &station) {
    if (parser.isSet(o.sealValueFile) && !parser.isSet(o.seal))
        return fail(QStringLiteral("--value-file 只和 config --seal 一起用"));
    if (parser.isSet(o.seal)) {
        if (command != QLatin1String("config"))
            return fail(QStringLiteral("--seal 只用于 lumora-db config"));
        return SealSetting(parser, o, station);
    }

    setup::DemoOptions demo;
    Passwords passwords;
    db::ConnectionSettings settings;
    QString configured;
    QString status = ReadDatabaseOptions(parser, o, &demo);
    if (db::IsOk(status))
        status = ReadPasswords(parser, o, &passwords);
    if (db::IsOk(status))
        status = GivenSettings(parser, o, passwords, &settings);
    if (db::IsOk(status))
        status = ReadConfigured(parser, o, &configured, &settings);
    if (!db::IsOk(status))
        return fail(status);

    if (command == QLatin1String("demo"))
        return WriteDemo(parser, o, station, configured, settings, demo);
    if (command == QLatin1String("create")) {
        status = CreateDatabase(parser, o, configured, passwords, &settings);
        if (!db::IsOk(status))
            return fail(status);
    }
    // create leaves a station that is set up already as it is; config rewrites it.
    if (command == QLatin1String("create") && !configured.isEmpty()) {
        say(QStringLiteral("%1/config.ini 已有数据库设置（TYPE=%2），未改动；用 lumora-db config 改写")
                .arg(station, configured));
        return 0;
    }
    status = setup::WriteStationConfig(station, settings);
    if (!db::IsOk(status))
        return fail(status);
    say(QStringLiteral("已写入 %1/config.ini").arg(station));
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    // The tool holds the database and administrator passwords in clear: no core file may keep them.
    lumora::db::KeepMemoryOutOfDumps();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumora-db"));
    // The administrator reads what the server said, within the words of explained().
    lumora::db::SetEngineTextsInStatus(true);
    QCommandLineParser parser;
    const Options o;
    o.declare(&parser);
    parser.process(app);

    const QString command = parser.positionalArguments().value(0);
    if (command != QLatin1String("create") && command != QLatin1String("config") &&
        command != QLatin1String("demo"))
        return fail(QStringLiteral("用法：lumora-db create|config|demo [选项]（--help 看选项）"));
    QString station;
    QStringList made;
    const QString status = FindStation(parser, o, &station, &made);
    if (!db::IsOk(status))
        return fail(status);
    // The tool works as a station in that folder.
    qputenv("LUMORA_HOME", QFile::encodeName(station));
    const int code = RunCommand(parser, o, command, station);
    if (code != 0)
        setup::RemoveMadeFolders(made);
    return code;
}
