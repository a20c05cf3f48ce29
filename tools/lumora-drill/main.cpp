// lumora-drill: many stations at once against one database, faults injected, nothing lost.
//
//   lumora-drill --engine sqlite|mariadb --stations N (--seconds S | --minutes M) [--seed K]
//                [--print-services N] [--kills K] [--block-printer] [--hold-lock]
//                [--own-server [--restart-server] [--crash-server]] [--keep]
//                [--database NAME] [--host H] [--port P] [--user U]
//
// The MariaDB login comes from the options or from LUMORA_TEST_MYSQL_HOST/PORT/USER/PASSWORD (the
// password only from the environment, so that it never stands in the process list); with
// --own-server the drill runs a MariaDB server of its own in its folder instead, which
// --restart-server shuts down and starts again once in the middle of the run and --crash-server
// kills (SIGKILL) and starts again later on. The drill makes a fresh demo database, starts the
// station processes of itself (--station KIND --id I), gathers their logs, lets one last print
// service try what still waits, checks what must hold and prints the figures; any breach exits
// with 1. --keep leaves the folder with the logs and the database for a look afterwards.
#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "demo.h"
#include "drill.h"
#include "server.h"
#include "setup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <memory>
#include <random>

using namespace lumora;

namespace {

struct Login {
    QString engine, database, host, user, password;
    int port = 3306;
};

db::ConnectionSettings SettingsOf(const Login &login, bool withDatabase = true) {
    db::ConnectionSettings s;
    if (login.engine == QLatin1String("sqlite")) {
        s.type = db::kTypeAccess;
        return s;
    }
    s.type = db::kTypeMysql;
    s.server = login.host + ':' + QString::number(login.port);
    s.user = login.user;
    s.password = login.password;
    s.database = withDatabase ? login.database : QString();
    return s;
}

int Fail(const QString &text) {
    std::fprintf(stderr, "lumora-drill: %s\n", text.toUtf8().constData());
    return 2;
}

// A fresh database with the demo house and a few days of bills.
QString MakeDemo(const Login &login) {
    if (login.engine != QLatin1String("sqlite")) {
        db::SetConnectionSettings(SettingsOf(login, false));
        const QString dropped = db::RunSql(QStringLiteral("drop database if exists ") + login.database);
        if (!db::IsOk(dropped))
            return dropped;
        db::CloseConnection();
    }
    db::SetConnectionSettings(SettingsOf(login));
    setup::CreateOptions create;
    create.adminPassword = QStringLiteral("drill-admin");
    create.replace = login.engine == QLatin1String("sqlite");
    QString status = setup::CreateSuiteDatabase(create);
    if (!db::IsOk(status))
        return status;
    setup::DemoOptions demo;
    demo.days = 3;
    // The demo's last business day runs to half past one after its midnight; ending it the day
    // before yesterday keeps every demo bill before the drill's start, which tells the drill's own.
    demo.lastDay = QDate::currentDate().addDays(-2);
    demo.billsPerDay = 60;
    return setup::WriteDemo(demo);
}

// The pdf folder of the printer of the first kitchen department, relative to the program folder.
QString BlockedFolder(const QString &home) {
    if (!db::IsOk(db::RunSql(QStringLiteral("select p.prprinter from kovarin_fkf f join kovarin_printer p on "
                                            "p.prrfnbr = f.fkprnbr order by f.fkrfnbr"))))
        return QString();
    const auto rs = db::GetRecordset();
    if (!rs || rs->rows().isEmpty())
        return QString();
    const QString device = rs->rows().first().value(0).toString().trimmed();
    if (!device.startsWith(QStringLiteral("pdf:")))
        return QString();
    return QDir(home).absoluteFilePath(device.mid(4));
}

bool BlockFolder(const QString &folder) {
    QDir().mkpath(folder);
    QDir().rename(folder, folder + QStringLiteral(".away"));
    QFile stand(folder);
    return stand.open(QIODevice::WriteOnly);
}

bool UnblockFolder(const QString &folder) {
    QFile::remove(folder);
    return QDir().rename(folder + QStringLiteral(".away"), folder);
}

struct Running {
    QString kind;
    int id = 0;
    QString log;
    std::unique_ptr<QProcess> process;
    bool killed = false; // by the parent, or by itself inside an operation
};

// How long the print services go on after the other stations stopped, for the tickets of the last
// saves; what still waits then is the queue left at the end of the evening.
constexpr int kPrintGraceSeconds = 5;

// Waits until the print service's log tells of a ticket printed (so that it is in the middle of a
// batch, whose printed rows are deleted at its end), at most waitMs; answers whether it did.
bool WaitForPrinting(const QString &log, int waitMs) {
    QFile file(log);
    qint64 seen = 0;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < waitMs) {
        // A service started a moment ago may not have written its log yet.
        if (!file.isOpen() && file.open(QIODevice::ReadOnly))
            seen = file.size();
        if (file.isOpen() && file.size() > seen) {
            file.seek(seen);
            const QByteArray added = file.read(file.size() - seen);
            seen += added.size();
            if (added.startsWith("print\t") || added.contains("\nprint\t"))
                return true;
        }
        QThread::msleep(1);
    }
    return false;
}

// The tables with more than one open bill at this moment, as report lines; none when the database
// cannot be read just now (a restart).
QStringList TablesWithTwoOpenBills() {
    QStringList out;
    for (const auto &r :
         drill::Rows(QStringLiteral(
                         "select udtwh, count(*) from kovarin_dingdan where udflag in (?, ?) group by udtwh "
                         "having count(*) > 1"),
                     {QStringLiteral("进行中"), QStringLiteral("存单")}))
        out << r.value(0).toString().trimmed();
    return out;
}

} // namespace

int main(int argc, char *argv[]) {
    // The print service paints its tickets, which needs a graphical application (offscreen).
    bool printService = false;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--station" &&
            (QByteArray(argv[i + 1]) == "printer" || QByteArray(argv[i + 1]) == "drain"))
            printService = true;
    std::unique_ptr<QCoreApplication> application;
    if (printService) {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *application;
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption engineOption(QStringLiteral("engine"), QStringLiteral("sqlite or mariadb"),
                                          QStringLiteral("engine"), QStringLiteral("sqlite"));
    const QCommandLineOption stationsOption(QStringLiteral("stations"), QStringLiteral("station processes"),
                                            QStringLiteral("n"), QStringLiteral("12"));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("length of the run"),
                                           QStringLiteral("s"), QStringLiteral("30"));
    const QCommandLineOption minutesOption(QStringLiteral("minutes"), QStringLiteral("length of the run"),
                                           QStringLiteral("m"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("random seed"),
                                        QStringLiteral("k"), QStringLiteral("1"));
    const QCommandLineOption killsOption(QStringLiteral("kills"), QStringLiteral("station processes to kill"),
                                         QStringLiteral("k"), QStringLiteral("0"));
    const QCommandLineOption blockOption(QStringLiteral("block-printer"),
                                         QStringLiteral("take a kitchen printer's folder away for a while"));
    const QCommandLineOption holdOption(
        QStringLiteral("hold-lock"),
        QStringLiteral("hold a write transaction for 3 s in the middle of the run"));
    const QCommandLineOption ownServerOption(QStringLiteral("own-server"),
                                             QStringLiteral("run a MariaDB server of the drill's own"));
    const QCommandLineOption restartOption(QStringLiteral("restart-server"),
                                           QStringLiteral("restart the drill's own MariaDB server once"));
    const QCommandLineOption crashOption(
        QStringLiteral("crash-server"),
        QStringLiteral("kill the drill's own MariaDB server once and start it again"));
    const QCommandLineOption printServicesOption(QStringLiteral("print-services"),
                                                 QStringLiteral("print service processes"),
                                                 QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption keepOption(
        QStringLiteral("keep"), QStringLiteral("keep the drill's folder, logs and database afterwards"));
    const QCommandLineOption databaseOption(QStringLiteral("database"), QStringLiteral("MariaDB database"),
                                            QStringLiteral("name"), QStringLiteral("canyin_drill"));
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("MariaDB host"),
                                        QStringLiteral("h"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("MariaDB port"),
                                        QStringLiteral("p"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("MariaDB user"),
                                        QStringLiteral("u"));
    const QCommandLineOption stationOption(QStringLiteral("station"),
                                           QStringLiteral("(internal) station kind"), QStringLiteral("kind"));
    const QCommandLineOption idOption(QStringLiteral("id"), QStringLiteral("(internal) station id"),
                                      QStringLiteral("i"), QStringLiteral("0"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("(internal) station log"),
                                       QStringLiteral("path"));
    const QCommandLineOption startOption(QStringLiteral("start"), QStringLiteral("(internal) drill start"),
                                         QStringLiteral("time"));
    parser.addOptions({engineOption, stationsOption,      secondsOption, minutesOption,   seedOption,
                       killsOption,  blockOption,         holdOption,    ownServerOption, restartOption,
                       crashOption,  printServicesOption, keepOption,    databaseOption,  hostOption,
                       portOption,   userOption,          stationOption, idOption,        logOption,
                       startOption});
    parser.process(app);

    Login login;
    login.engine = parser.value(engineOption) == QLatin1String("mysql") ? QStringLiteral("mariadb")
                                                                        : parser.value(engineOption);
    if (login.engine != QLatin1String("sqlite") && login.engine != QLatin1String("mariadb"))
        return Fail(QStringLiteral("--engine must be sqlite or mariadb"));
    login.database = parser.value(databaseOption);
    login.host = parser.isSet(hostOption) ? parser.value(hostOption)
                                          : QString::fromLocal8Bit(qgetenv("LUMORA_TEST_MYSQL_HOST"));
    if (login.host.isEmpty())
        login.host = QStringLiteral("127.0.0.1");
    const QString port = parser.isSet(portOption) ? parser.value(portOption)
                                                  : QString::fromLocal8Bit(qgetenv("LUMORA_TEST_MYSQL_PORT"));
    if (!port.isEmpty())
        login.port = port.toInt();
    login.user = parser.isSet(userOption) ? parser.value(userOption)
                                          : QString::fromLocal8Bit(qgetenv("LUMORA_TEST_MYSQL_USER"));
    login.password = QString::fromLocal8Bit(qgetenv("LUMORA_TEST_MYSQL_PASSWORD"));
    int seconds = parser.value(secondsOption).toInt();
    if (parser.isSet(minutesOption))
        seconds = parser.value(minutesOption).toInt() * 60;
    const unsigned seed = parser.value(seedOption).toUInt();

    if (parser.isSet(stationOption)) {
        // After a restart of the server the driver complains of every statement handle it could
        // not free on the dropped connection; that is expected and says nothing of the drill.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (text.startsWith(QLatin1String("QMYSQLResult::cleanup")))
                return;
            std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "",
                         text.toLocal8Bit().constData());
        });
        db::SetConnectionSettings(SettingsOf(login));
        drill::StationArgs args;
        args.kind = parser.value(stationOption);
        args.id = parser.value(idOption).toInt();
        args.seconds = seconds;
        args.seed = seed;
        args.logPath = parser.value(logOption);
        args.drillStart = parser.value(startOption);
        return drill::RunStation(args);
    }

    const int stations = parser.value(stationsOption).toInt();
    const int printServices = parser.value(printServicesOption).toInt();
    if (printServices < 1)
        return Fail(QStringLiteral("--print-services must be at least 1"));
    if (stations < printServices + 2 || seconds < 1)
        return Fail(
            QStringLiteral("--stations must be at least the print services and 2 more, and --seconds at "
                           "least 1"));
    const bool ownServer = parser.isSet(ownServerOption);
    if (ownServer && login.engine != QLatin1String("mariadb"))
        return Fail(QStringLiteral("--own-server is for --engine mariadb"));
    if ((parser.isSet(restartOption) || parser.isSet(crashOption)) && !ownServer)
        return Fail(QStringLiteral("--restart-server and --crash-server need --own-server (the drill "
                                   "restarts only its own server)"));
    QTemporaryDir home;
    if (!home.isValid())
        return Fail(QStringLiteral("no temporary folder"));
    const bool keep = parser.isSet(keepOption);
    home.setAutoRemove(!keep);
    drill::PrivateServer server;
    if (ownServer) {
        const QString started = server.start(home.filePath(QStringLiteral("mariadb")));
        if (started != QLatin1String("OK"))
            return Fail(started);
        login.host = QStringLiteral("127.0.0.1");
        login.port = server.port();
        login.user = server.user();
        login.password = server.password();
        // The stations read the password from the environment, never from their command line.
        qputenv("LUMORA_TEST_MYSQL_PASSWORD", server.password().toUtf8());
    }
    qputenv("LUMORA_HOME", QFile::encodeName(home.path()));
    // The print services' graphical application wants a runtime folder of its own user.
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("runtime"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    QDir(home.path()).mkpath(QStringLiteral("config"));
    QDir(home.path()).mkpath(QStringLiteral("logs"));

    std::printf("lumora-drill: %s, %d stations, %d s, seed %u, folder %s\n", qPrintable(login.engine),
                stations, seconds, seed, qPrintable(home.path()));
    std::fflush(stdout);
    const QString made = MakeDemo(login);
    if (!db::IsOk(made))
        return Fail(QStringLiteral("demo database: ") + made);
    drill::Baseline baseline;
    const QString based = drill::TakeBaseline(&baseline);
    if (!db::IsOk(based))
        return Fail(QStringLiteral("baseline: ") + based);

    // The mix: the print services, one reception, one pass, the rest waiters and cashiers.
    QStringList kinds;
    for (int i = 0; i < printServices; ++i)
        kinds << drill::kPrinter;
    kinds << drill::kReception << drill::kPass;
    const int rest = stations - int(kinds.size());
    const int cashiers = std::max(1, rest * 2 / 5);
    for (int i = 0; i < rest; ++i)
        kinds << (i < rest - cashiers ? drill::kWaiter : drill::kCashier);
    if (rest == 0)
        kinds << drill::kWaiter << drill::kCashier;

    QStringList logPaths;
    std::vector<Running> running;
    auto start = [&](const QString &kind, int id, int forSeconds) {
        Running r;
        r.kind = kind;
        r.id = id;
        const QString log = home.filePath(QStringLiteral("logs/%1-%2.log").arg(kind).arg(id));
        logPaths << log;
        r.log = log;
        // The print services go on a little longer, for the tickets of the last saves.
        if (kind == drill::kPrinter)
            forSeconds += kPrintGraceSeconds;
        r.process = std::make_unique<QProcess>();
        r.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        r.process->setStandardOutputFile(QProcess::nullDevice());
        r.process->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--engine"),   login.engine,
                          QStringLiteral("--database"), login.database,
                          QStringLiteral("--host"),     login.host,
                          QStringLiteral("--port"),     QString::number(login.port),
                          QStringLiteral("--user"),     login.user,
                          QStringLiteral("--station"),  kind,
                          QStringLiteral("--id"),       QString::number(id),
                          QStringLiteral("--seconds"),  QString::number(forSeconds),
                          QStringLiteral("--seed"),     QString::number(seed),
                          QStringLiteral("--log"),      log,
                          QStringLiteral("--start"),    baseline.drillStart});
        r.process->waitForStarted();
        running.push_back(std::move(r));
    };

    // Faults: kill a waiter or a cashier at random moments and start another in its place, stop one
    // inside its next save or checkout, or kill a print service while it prints and start it again
    // (in turn); take one kitchen printer's folder away for the middle third of the run (a file
    // stands in its place, so its tickets fail), then give it back.
    std::mt19937 random(seed);
    const int kills = parser.value(killsOption).toInt();
    // moment in ms, 0 kill / 1 block / 2 unblock / 3 hold a lock / 4 restart the server / 5 stop a
    // station inside its next save or checkout / 6 kill a print service / 7 crash the server
    std::vector<std::pair<int, int>> events;
    for (int i = 0; i < kills; ++i)
        events.push_back({std::uniform_int_distribution<int>(1, std::max(1, seconds * 1000 - 3000))(random),
                          i % 3 == 0   ? 0
                          : i % 3 == 1 ? 5
                                       : 6});
    if (parser.isSet(restartOption))
        events.push_back({seconds * 600, 4});
    if (parser.isSet(crashOption))
        events.push_back({seconds * 750, 7});
    const QString blocked = parser.isSet(blockOption) ? BlockedFolder(home.path()) : QString();
    if (!blocked.isEmpty()) {
        events.push_back({seconds * 1000 / 3, 1});
        events.push_back({seconds * 2000 / 3, 2});
    }
    if (parser.isSet(holdOption))
        events.push_back({seconds * 1000 / 2, 3});
    std::sort(events.begin(), events.end());
    db::CloseConnection();
    for (int i = 0; i < kinds.size(); ++i)
        start(kinds[i], i, seconds);
    QElapsedTimer clock;
    clock.start();
    int nextId = int(kinds.size());
    int killed = 0, cutInside = 0, stationFailures = 0;
    drill::Faults faults;                // restarts and crashes of the server, print services killed
    QVector<drill::Outage> faultWindows; // restarts, crashes and held transactions
    // A waiter or cashier that stopped itself inside an operation is started again like a killed
    // one; any other station that died by itself is a failure of the drill (and is started again).
    auto replaceCut = [&] {
        for (size_t i = 0; i < running.size(); ++i) {
            Running &r = running[i];
            if (r.killed || r.process->state() != QProcess::NotRunning ||
                r.process->exitStatus() != QProcess::CrashExit)
                continue;
            r.killed = true;
            if (r.kind == drill::kWaiter || r.kind == drill::kCashier) {
                ++cutInside;
                std::printf("  %s-%d stopped itself inside an operation at %.1f s\n", qPrintable(r.kind),
                            r.id, clock.elapsed() / 1000.0);
            } else {
                ++stationFailures;
                std::printf("  station %s-%d crashed at %.1f s\n", qPrintable(r.kind), r.id,
                            clock.elapsed() / 1000.0);
            }
            std::fflush(stdout);
            const int left = seconds - int(clock.elapsed() / 1000);
            if (left > 1)
                start(r.kind, nextId++, left);
        }
    };
    // From the checker's side, while the stations run: no table may carry two open bills.
    QSet<QString> seenTwice;
    qint64 lastLook = 0;
    auto lookAtTables = [&] {
        if (clock.elapsed() - lastLook < 2000)
            return;
        lastLook = clock.elapsed();
        for (const QString &table : TablesWithTwoOpenBills())
            if (!seenTwice.contains(table)) {
                seenTwice.insert(table);
                faults.openBillsSeen << QStringLiteral("运行到 %1 s 时台 %2 有两张以上未结帐单")
                                            .arg(clock.elapsed() / 1000.0, 0, 'f', 1)
                                            .arg(table);
            }
    };
    auto waitUntil = [&](qint64 at) {
        while (clock.elapsed() < at) {
            QCoreApplication::processEvents();
            replaceCut();
            lookAtTables();
            QThread::msleep(10);
        }
    };
    for (const auto &[at, what] : events) {
        waitUntil(at);
        if (what == 4 || what == 7) {
            db::CloseConnection();
            drill::Outage outage;
            outage.from = QDateTime::currentMSecsSinceEpoch();
            const QString restarted = what == 4 ? server.restart() : server.crash();
            outage.until = QDateTime::currentMSecsSinceEpoch();
            faults.outages << outage;
            faultWindows << outage;
            std::printf("  %s the MariaDB server at %.1f s, answering again in %.1f s: %s\n",
                        what == 4 ? "restarted" : "crashed (SIGKILL) and started", clock.elapsed() / 1000.0,
                        (outage.until - outage.from) / 1000.0, qPrintable(restarted));
            std::fflush(stdout);
            if (restarted != QLatin1String("OK"))
                return Fail(restarted);
            continue;
        }
        if (what == 3) {
            // Another process holds a write transaction for a few seconds: on SQLite the whole
            // file, on MariaDB the queue counter's row.
            db::SetConnectionSettings(SettingsOf(login));
            const QElapsedTimer held = [] {
                QElapsedTimer t;
                t.start();
                return t;
            }();
            QString status;
            drill::Outage window;
            window.from = QDateTime::currentMSecsSinceEpoch();
            {
                db::Transaction hold;
                status = hold.status();
                if (db::IsOk(status))
                    status = db::RunSql(QStringLiteral("update kovarin_xh set xh = xh"));
                if (db::IsOk(status))
                    QThread::sleep(3);
                hold.rollback();
            }
            window.until = QDateTime::currentMSecsSinceEpoch();
            faultWindows << window;
            std::printf("  held a write transaction for %.1f s at %.1f s: %s\n", held.elapsed() / 1000.0,
                        clock.elapsed() / 1000.0, qPrintable(status));
            std::fflush(stdout);
            continue;
        }
        if (what == 1 || what == 2) {
            const bool done = what == 1 ? BlockFolder(blocked) : UnblockFolder(blocked);
            std::printf("  %s %s at %.1f s%s\n", what == 1 ? "blocked" : "gave back", qPrintable(blocked),
                        clock.elapsed() / 1000.0, done ? "" : " (could not)");
            std::fflush(stdout);
            continue;
        }
        std::vector<size_t> victims;
        for (size_t i = 0; i < running.size(); ++i)
            if ((what == 6 ? running[i].kind == drill::kPrinter
                           : running[i].kind == drill::kWaiter || running[i].kind == drill::kCashier) &&
                !running[i].killed && running[i].process->state() == QProcess::Running)
                victims.push_back(i);
        if (victims.empty())
            continue;
        const size_t v = victims[std::uniform_int_distribution<size_t>(0, victims.size() - 1)(random)];
        if (what == 6) {
            // In the middle of a batch: right after a ticket of it printed.
            const bool printing = WaitForPrinting(running[v].log, 5000);
            running[v].process->kill();
            running[v].killed = true;
            ++faults.printServiceKills;
            std::printf("  killed print service %s-%d at %.1f s%s\n", qPrintable(running[v].kind),
                        running[v].id, clock.elapsed() / 1000.0,
                        printing ? " while it printed" : " (it printed nothing for 5 s)");
            std::fflush(stdout);
            const int left = seconds - int(clock.elapsed() / 1000);
            if (left > 1)
                start(drill::kPrinter, nextId++, left);
            continue;
        }
        if (what == 5) {
            ::kill(pid_t(running[v].process->processId()), SIGUSR1);
            std::printf("  asked %s-%d to stop inside its next save or checkout at %.1f s\n",
                        qPrintable(running[v].kind), running[v].id, clock.elapsed() / 1000.0);
            std::fflush(stdout);
            continue;
        }
        running[v].process->kill();
        running[v].killed = true;
        ++killed;
        const QString kind = running[v].kind;
        std::printf("  killed %s-%d at %.1f s\n", qPrintable(kind), running[v].id, clock.elapsed() / 1000.0);
        std::fflush(stdout);
        const int left = seconds - int(clock.elapsed() / 1000);
        if (left > 1)
            start(kind, nextId++, left);
    }

    waitUntil(qint64(seconds) * 1000);
    for (size_t i = 0; i < running.size(); ++i) {
        Running &r = running[i];
        if (r.process->state() != QProcess::NotRunning && !r.process->waitForFinished(180 * 1000)) {
            std::printf("  station %s-%d did not finish, killed\n", qPrintable(r.kind), r.id);
            r.process->kill();
            r.process->waitForFinished();
            ++stationFailures;
        } else if (!r.killed && r.process->exitStatus() == QProcess::CrashExit &&
                   (r.kind == drill::kWaiter || r.kind == drill::kCashier)) {
            r.killed = true; // stopped itself inside an operation near the end
            ++cutInside;
        } else if (!r.killed && r.process->exitStatus() == QProcess::CrashExit) {
            std::printf("  station %s-%d crashed\n", qPrintable(r.kind), r.id);
            ++stationFailures;
        } else if (!r.killed && r.process->exitCode() != 0) {
            std::printf("  station %s-%d ended with %d\n", qPrintable(r.kind), r.id, r.process->exitCode());
            ++stationFailures;
        }
    }

    // The queue as the evening left it; then one last print service tries what still waits.
    db::SetConnectionSettings(SettingsOf(login));
    qint64 queuedAtEnd = 0;
    const QStringList queueAtEnd = drill::DescribeQueue(&queuedAtEnd);
    db::CloseConnection();
    const qint64 drainFrom = QDateTime::currentMSecsSinceEpoch();
    start(drill::kDrain, nextId++, seconds);
    if (!running.back().process->waitForFinished(600 * 1000)) {
        std::printf("  the last print pass did not finish, killed\n");
        running.back().process->kill();
        running.back().process->waitForFinished();
        ++stationFailures;
    } else if (running.back().process->exitStatus() != QProcess::NormalExit ||
               running.back().process->exitCode() != 0) {
        std::printf("  the last print pass ended with %d\n", running.back().process->exitCode());
        ++stationFailures;
    }

    db::SetConnectionSettings(SettingsOf(login));
    const drill::GatheredLogs logs = drill::ReadLogs(logPaths);
    drill::PrintFigures(logs, seconds, faultWindows, queueAtEnd, drainFrom);
    const QVector<drill::Check> checks = drill::CheckInvariants(baseline, logs, faults);
    std::printf("\n== 检查 ==\n");
    int breaches = stationFailures;
    for (const drill::Check &c : checks) {
        std::printf("  [%s] %s\n", c.breaches.isEmpty() ? "OK  " : "违反", qPrintable(c.name));
        const int shown = std::min<int>(int(c.breaches.size()), 20);
        for (int i = 0; i < shown; ++i)
            std::printf("         %s\n", qPrintable(c.breaches[i]));
        if (c.breaches.size() > shown)
            std::printf("         ... 共 %lld 处\n", static_cast<long long>(c.breaches.size()));
        breaches += int(c.breaches.size());
    }
    if (killed || cutInside || faults.printServiceKills)
        std::printf("  杀掉的站点：%d，在保存或结帐中自行中断的站点：%d（记下的中断操作 %lld "
                    "个），杀掉的打印服务：%d\n",
                    killed, cutInside, static_cast<long long>(logs.cut.size()), faults.printServiceKills);
    std::printf("\n%s：%d 处违反\n", breaches == 0 ? "通过" : "失败", breaches);
    db::CloseConnection();
    if (keep) {
        server.stop();
        std::printf("\n留下的文件夹：%s\n  站点日志：%s\n", qPrintable(home.path()),
                    qPrintable(home.filePath(QStringLiteral("logs"))));
        if (login.engine == QLatin1String("sqlite"))
            std::printf("  数据库：%s\n", qPrintable(home.filePath(db::kEmbeddedDatabaseFile)));
        else if (ownServer)
            std::printf("  数据库：%s（MariaDB 数据目录 %s，已停止；以 mariadbd --no-defaults --datadir=%s "
                        "--socket=%s "
                        "启动后用 mariadb --no-defaults --socket=%s -uroot 查看）\n",
                        qPrintable(login.database), qPrintable(home.filePath(QStringLiteral("mariadb/data"))),
                        qPrintable(home.filePath(QStringLiteral("mariadb/data"))),
                        qPrintable(home.filePath(QStringLiteral("mariadb/sock"))),
                        qPrintable(home.filePath(QStringLiteral("mariadb/sock"))));
        else
            std::printf("  数据库：%s（%s:%d）\n", qPrintable(login.database), qPrintable(login.host),
                        login.port);
    }
    return breaches == 0 ? 0 : 1;
}
