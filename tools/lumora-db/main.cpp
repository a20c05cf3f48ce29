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
#include <QFileInfo>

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

// One password option as the command line gives it: the value, "-" or the file option.
QString readPassword(const QCommandLineParser &parser, const setup::PasswordOption &option,
                     const QCommandLineOption &value, const QCommandLineOption &file,
                     std::optional<QString> *password) {
    setup::PasswordGiven given;
    if (parser.isSet(value))
        given.value = parser.value(value);
    if (parser.isSet(file))
        given.file = parser.value(file);
    return setup::ReadPassword(option, given, password);
}

} // namespace

int main(int argc, char *argv[]) {
    // The tool holds the database and administrator passwords in clear: no core file may keep them.
    lumora::db::KeepMemoryOutOfDumps();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumora-db"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("建立 Lumora 的数据库和工作站的 config.ini"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("create、config 或 demo"));
    const QCommandLineOption folder(QStringLiteral("folder"),
                                    QStringLiteral("工作站的程序文件夹（默认：lumora-db 所在的文件夹）"),
                                    QStringLiteral("dir"));
    const QCommandLineOption type(QStringLiteral("type"),
                                  QStringLiteral("数据库类型 access 或 mysql（默认 access）"),
                                  QStringLiteral("type"), QStringLiteral("access"));
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("数据库服务器地址，可带 :端口"),
                                    QStringLiteral("host"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("数据库名（默认 canyin）"),
                                      QStringLiteral("name"), QStringLiteral("canyin"));
    const QCommandLineOption user(QStringLiteral("db-user"), QStringLiteral("数据库登录名"),
                                  QStringLiteral("user"));
    // Each password: its value, "-" to type it without echo, or NAME-file with it in the first line.
    const auto passwordOptions = [](const setup::PasswordOption &option, const QString &what) {
        return std::pair{
            QCommandLineOption(option.name, what + QStringLiteral("（- 表示在终端上输入，不显示）"),
                               QStringLiteral("password")),
            QCommandLineOption(option.name + QStringLiteral("-file"),
                               QStringLiteral("从文件的第一行读") + option.label, QStringLiteral("file"))};
    };
    const auto [password, passwordFile] =
        passwordOptions(setup::kDbPasswordOption, QStringLiteral("数据库登录密码"));
    const auto [filePassword, filePasswordFile] =
        passwordOptions(setup::kFilePasswordOption, QStringLiteral("嵌入式数据库的密码设置"));
    const QCommandLineOption defaults(QStringLiteral("defaults"),
                                      QStringLiteral("登录默认值文件（默认：station-defaults.ini）"),
                                      QStringLiteral("file"));
    const auto [adminPassword, adminPasswordFile] = passwordOptions(
        setup::kAdminPasswordOption, QStringLiteral("新数据库的管理员 admin 的密码，只存单向形式"));
    const QCommandLineOption replace(QStringLiteral("replace"),
                                     QStringLiteral("删除已有的数据表和数据，重新建立"));
    const QCommandLineOption days(QStringLiteral("days"),
                                  QStringLiteral("demo：写入最近 N 天的已结账账单（默认 0）"),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption billsPerDay(QStringLiteral("bills-per-day"),
                                         QStringLiteral("demo：每天大约多少张账单（默认 274）"),
                                         QStringLiteral("N"), QStringLiteral("274"));
    const QCommandLineOption seal(QStringLiteral("seal"),
                                  QStringLiteral("config：把 config.ini 的一个设置加密写入，例如 设置/密码"),
                                  QStringLiteral("section/key"));
    // The value never comes from the command line: a file or the terminal.
    const QCommandLineOption sealValueFile(
        QStringLiteral("value-file"),
        QStringLiteral("config --seal：从文件的第一行读要加密的值（不给时在终端上输入，不显示）"),
        QStringLiteral("file"));
    parser.addOptions({folder, type, server, database, user, password, passwordFile, filePassword,
                       filePasswordFile, defaults, adminPassword, adminPasswordFile, replace, days,
                       billsPerDay, seal, sealValueFile});
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    if (command != QLatin1String("create") && command != QLatin1String("config") &&
        command != QLatin1String("demo"))
        return fail(QStringLiteral("用法：lumora-db create|config|demo [选项]（--help 看选项）"));

    const QString station =
        QDir(parser.isSet(folder) ? parser.value(folder) : QCoreApplication::applicationDirPath())
            .absolutePath();
    if (!QFileInfo(station).isDir())
        return fail(QStringLiteral("程序文件夹不存在：%1").arg(station));
    // The tool works as a station in that folder.
    qputenv("LUMORA_HOME", QFile::encodeName(station));

    if (parser.isSet(sealValueFile) && !parser.isSet(seal))
        return fail(QStringLiteral("--value-file 只和 config --seal 一起用"));
    if (parser.isSet(seal)) {
        if (command != QLatin1String("config"))
            return fail(QStringLiteral("--seal 只用于 lumora-db config"));
        QString section, key;
        QString status = setup::ParseSettingName(parser.value(seal), &section, &key);
        if (!db::IsOk(status))
            return fail(status);
        setup::PasswordGiven given;
        if (parser.isSet(sealValueFile))
            given.file = parser.value(sealValueFile);
        else
            given.value = QStringLiteral("-");
        const setup::PasswordOption option{setup::kSealValueOption.name,
                                           QStringLiteral("[%1] %2 的值").arg(section, key)};
        std::optional<QString> value;
        status = setup::ReadPassword(option, given, &value);
        if (db::IsOk(status))
            status = setup::SealSetting(station, parser.value(seal), value.value_or(QString()));
        if (!db::IsOk(status))
            return fail(status);
        say(QStringLiteral("已把 [%1] %2 加密写入 %3/config.ini").arg(section, key, station));
        return 0;
    }

    if (parser.value(type) != db::kTypeAccess && parser.value(type) != db::kTypeMysql &&
        parser.value(type) != db::kTypeSqlServer)
        return fail(QStringLiteral("数据库类型必须是 access、mysql 或 sqlserver"));
    if (parser.value(type) != db::kTypeAccess && parser.value(server).isEmpty())
        return fail(QStringLiteral("服务器数据库需要 --server"));

    bool okDays = false, okBills = false;
    setup::DemoOptions demo;
    demo.days = parser.value(days).toInt(&okDays);
    demo.billsPerDay = parser.value(billsPerDay).toInt(&okBills);
    demo.stockVouchersPerDay = 30; // the storerooms' vouchers over the same days
    if (!okDays || demo.days < 0 || demo.days > 3660 || !okBills || demo.billsPerDay < 1 ||
        demo.billsPerDay > 5000)
        return fail(QStringLiteral("--days 应为 0 到 3660，--bills-per-day 应为 1 到 5000"));

    // The passwords, typed or read from their files before anything else happens.
    std::optional<QString> dbPassword, fileDbPassword, admin;
    QString read = readPassword(parser, setup::kDbPasswordOption, password, passwordFile, &dbPassword);
    if (db::IsOk(read))
        read =
            readPassword(parser, setup::kFilePasswordOption, filePassword, filePasswordFile, &fileDbPassword);
    if (db::IsOk(read))
        read = readPassword(parser, setup::kAdminPasswordOption, adminPassword, adminPasswordFile, &admin);
    if (!db::IsOk(read))
        return fail(read);

    setup::StationLogin login;
    const QString defaultsPath =
        parser.isSet(defaults)
            ? parser.value(defaults)
            : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("station-defaults.ini"));
    if (!parser.isSet(user) || !dbPassword || !fileDbPassword) {
        const QString status = setup::ReadStationDefaults(defaultsPath, &login);
        if (!db::IsOk(status))
            return fail(status);
    }
    db::ConnectionSettings settings;
    settings.type = parser.value(type);
    settings.server = parser.value(server);
    settings.database = parser.value(database);
    settings.user = parser.isSet(user) ? parser.value(user) : login.user;
    settings.password = dbPassword.value_or(login.password);
    settings.filePassword = fileDbPassword.value_or(login.filePassword);

    // A station that is set up already keeps its own database settings unless others are given.
    // A config.ini that cannot be read (a folder, not a text file) is named as such, never taken
    // for a station that has none.
    QString configured, configuredDatabase;
    QString readConfig = db::ReadIni(db::kSectionDatabase, QStringLiteral("TYPE"), configured);
    if (db::IsOk(readConfig))
        readConfig = db::ReadIni(db::kSectionDatabase, db::kDatabaseNameKey, configuredDatabase);
    if (!db::IsOk(readConfig))
        return fail(readConfig);
    // The database the station names is the one to work on unless --database names another.
    if (!parser.isSet(database) && !configuredDatabase.isEmpty())
        settings.database = configuredDatabase;
    // The station's own settings, with the database --database names in place of its DBNAME.
    const auto loadStation = [&]() {
        db::SetConnectionSettings(settings);
        const QString status = db::LoadConnectionSettings();
        if (db::IsOk(status) && parser.isSet(database)) {
            db::ConnectionSettings loaded = db::CurrentConnectionSettings();
            loaded.database = settings.database;
            db::SetConnectionSettings(loaded);
        }
        return status;
    };
    if (command == QLatin1String("demo")) {
        if (configured.isEmpty())
            return fail(
                QStringLiteral("%1 还没有 config.ini：先用 lumora-db create 建立数据库").arg(station));
        const QString status = loadStation();
        if (!db::IsOk(status))
            return fail(status);
        const QString written = setup::WriteDemo(demo, say);
        db::CloseConnection();
        if (!db::IsOk(written))
            return fail(explained(written, db::CurrentConnectionSettings()));
        say(QStringLiteral("演示数据已写入"));
        return 0;
    }
    if (command == QLatin1String("create") && !configured.isEmpty() && !parser.isSet(type)) {
        const QString status = loadStation();
        if (!db::IsOk(status))
            return fail(status);
        settings = db::CurrentConnectionSettings();
    }
    if (command == QLatin1String("create")) {
        db::SetConnectionSettings(settings);
        setup::CreateOptions options;
        options.adminPassword = admin.value_or(QString());
        options.replace = parser.isSet(replace);
        const QString status = setup::CreateSuiteDatabase(options, say);
        db::CloseConnection();
        if (!db::IsOk(status))
            return fail(explained(status, settings));
        if (settings.type == db::kTypeAccess)
            say(QStringLiteral("嵌入式数据库：%1").arg(db::EmbeddedDatabasePath()));
    }
    // create leaves a station that is set up already as it is; config rewrites it.
    if (command == QLatin1String("create") && !configured.isEmpty()) {
        say(QStringLiteral("%1/config.ini 已有数据库设置（TYPE=%2），未改动；用 lumora-db config 改写")
                .arg(station, configured));
        return 0;
    }
    const QString status = setup::WriteStationConfig(station, settings);
    if (!db::IsOk(status))
        return fail(status);
    say(QStringLiteral("已写入 %1/config.ini").arg(station));
    return 0;
}
