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

// The drill's command line: the run's options, and the internal ones a station process is started
// with.
struct Options {
    QCommandLineOption engine{QStringLiteral("engine"), QStringLiteral("sqlite or mariadb"),
                              QStringLiteral("engine"), QStringLiteral("sqlite")};
    QCommandLineOption stations{QStringLiteral("stations"), QStringLiteral("station processes"),
                                QStringLiteral("n"), QStringLiteral("12")};
    QCommandLineOption seconds{QStringLiteral("seconds"), QStringLiteral("length of the run"),
                               QStringLiteral("s"), QStringLiteral("30")};
    QCommandLineOption minutes{QStringLiteral("minutes"), QStringLiteral("length of the run"),
                               QStringLiteral("m")};
    QCommandLineOption seed{QStringLiteral("seed"), QStringLiteral("random seed"), QStringLiteral("k"),
                            QStringLiteral("1")};
    QCommandLineOption kills{QStringLiteral("kills"), QStringLiteral("station processes to kill"),
                             QStringLiteral("k"), QStringLiteral("0")};
    QCommandLineOption blockPrinter{QStringLiteral("block-printer"),
                                    QStringLiteral("take a kitchen printer's folder away for a while")};
    QCommandLineOption holdLock{QStringLiteral("hold-lock"),
                                QStringLiteral("hold a write transaction for 3 s in the middle of the run")};
    QCommandLineOption ownServer{QStringLiteral("own-server"),
                                 QStringLiteral("run a MariaDB server of the drill's own")};
    QCommandLineOption restartServer{QStringLiteral("restart-server"),
                                     QStringLiteral("restart the drill's own MariaDB server once")};
    QCommandLineOption crashServer{
        QStringLiteral("crash-server"),
        QStringLiteral("kill the drill's own MariaDB server once and start it again")};
    QCommandLineOption printServices{QStringLiteral("print-services"),
                                     QStringLiteral("print service processes"), QStringLiteral("n"),
                                     QStringLiteral("1")};
    QCommandLineOption keep{QStringLiteral("keep"),
                            QStringLiteral("keep the drill's folder, logs and database afterwards")};
    QCommandLineOption database{QStringLiteral("database"), QStringLiteral("MariaDB database"),
                                QStringLiteral("name"), QStringLiteral("canyin_drill")};
    QCommandLineOption host{QStringLiteral("host"), QStringLiteral("MariaDB host"), QStringLiteral("h")};
    QCommandLineOption port{QStringLiteral("port"), QStringLiteral("MariaDB port"), QStringLiteral("p")};
    QCommandLineOption user{QStringLiteral("user"), QStringLiteral("MariaDB user"), QStringLiteral("u")};
    QCommandLineOption station{QStringLiteral("station"), QStringLiteral("(internal) station kind"),
                               QStringLiteral("kind")};
    QCommandLineOption id{QStringLiteral("id"), QStringLiteral("(internal) station id"), QStringLiteral("i"),
                          QStringLiteral("0")};
    QCommandLineOption log{QStringLiteral("log"), QStringLiteral("(internal) station log"),
                           QStringLiteral("path")};
    QCommandLineOption start{QStringLiteral("start"), QStringLiteral("(internal) drill start"),
                             QStringLiteral("time")};

    void declare(QCommandLineParser *parser) const {
        parser->addHelpOption();
        parser->addOptions({engine,       stations, seconds,   minutes,       seed,        kills,
                            blockPrinter, holdLock, ownServer, restartServer, crashServer, printServices,
                            keep,         database, host,      port,          user,        station,
                            id,           log,      start});
    }
};

// The print service paints its tickets, which needs a graphical application (offscreen).
std::unique_ptr<QCoreApplication> MakeApplication(int &argc, char *argv[]) {
    bool printService = false;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--station" &&
            (QByteArray(argv[i + 1]) == "printer" || QByteArray(argv[i + 1]) == "drain"))
            printService = true;
    if (!printService)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The engine and the MariaDB login, from the options or the environment ("OK" or what is wrong).
QString ReadLogin(const QCommandLineParser &parser, const Options &o, Login *login) {
    login->engine =
        parser.value(o.engine) == QLatin1String("mysql") ? QStringLiteral("mariadb") : parser.value(o.engine);
    if (login->engine != QLatin1String("sqlite") && login->engine != QLatin1String("mariadb"))
        return QStringLiteral("--engine must be sqlite or mariadb");
    login->database = parser.value(o.database);
    login->host = parser.isSet(o.host) ? parser.value(o.host)
                                       : QString::fromLocal8Bit(qgetenv("LUMORA_TEST_MYSQL_HOST"));
    if (login->host.isEmpty())
        login->host = QStringLiteral("127.0.0.1");
    const QString port = parser.isSet(o.port) ? parser.value(o.port)
                                              : QString::fromLocal8Bit(qgetenv("LUMORA_TEST_MYSQL_PORT"));
    if (!port.isEmpty())
        login->port = port.toInt();
    login->user = parser.isSet(o.user) ? parser.value(o.user)
                                       : QString::fromLocal8Bit(qgetenv("LUMORA_TEST_MYSQL_USER"));
    login->password = QString::fromLocal8Bit(qgetenv("LUMORA_TEST_MYSQL_PASSWORD"));
    return QStringLiteral("OK");
}

// A station process: plays the station its options name until its time is up.
int RunStationProcess(const QCommandLineParser &parser, const Options &o, const Login &login, int seconds,
                      unsigned seed) {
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
    args.kind = parser.value(o.station);
    args.id = parser.value(o.id).toInt();
    args.seconds = seconds;
    args.seed = seed;
    args.logPath = parser.value(o.log);
    args.drillStart = parser.value(o.start);
    return drill::RunStation(args);
}

// What the parent's run is asked to do.
struct Plan {
    int stations = 0, printServices = 0, seconds = 0, kills = 0;
    unsigned seed = 1;
    bool ownServer = false, restartServer = false, crashServer = false;
    bool blockPrinter = false, holdLock = false, keep = false;
};

// The run the options ask for ("OK" or why it cannot be run).
QString ReadPlan(const QCommandLineParser &parser, const Options &o, const Login &login, Plan *plan) {
    plan->stations = parser.value(o.stations).toInt();
    plan->printServices = parser.value(o.printServices).toInt();
    if (plan->printServices < 1)
        return QStringLiteral("--print-services must be at least 1");
    if (plan->stations < plan->printServices + 2 || plan->seconds < 1)
        return QStringLiteral("--stations must be at least the print services and 2 more, and --seconds at "
                              "least 1");
    plan->ownServer = parser.isSet(o.ownServer);
    plan->restartServer = parser.isSet(o.restartServer);
    plan->crashServer = parser.isSet(o.crashServer);
    if (plan->ownServer && login.engine != QLatin1String("mariadb"))
        return QStringLiteral("--own-server is for --engine mariadb");
    if ((plan->restartServer || plan->crashServer) && !plan->ownServer)
        return QStringLiteral("--restart-server and --crash-server need --own-server (the drill "
                              "restarts only its own server)");
    plan->kills = parser.value(o.kills).toInt();
    plan->blockPrinter = parser.isSet(o.blockPrinter);
    plan->holdLock = parser.isSet(o.holdLock);
    plan->keep = parser.isSet(o.keep);
    return QStringLiteral("OK");
}

// The mix: the print services, one reception, one pass, the rest waiters and cashiers.
QStringList StationKinds(int stations, int printServices) {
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
    return kinds;
}

// A check's report line, and at most 20 of its breaches; answers how many breaches it found.
int PrintCheck(const drill::Check &c) {
    std::printf("  [%s] %s\n", c.breaches.isEmpty() ? "OK  " : "违反", qPrintable(c.name));
    const int shown = std::min<int>(int(c.breaches.size()), 20);
    for (int i = 0; i < shown; ++i)
        std::printf("         %s\n", qPrintable(c.breaches[i]));
    if (c.breaches.size() > shown)
        std::printf("         ... 共 %lld 处\n", static_cast<long long>(c.breaches.size()));
    return int(c.breaches.size());
}

// The faults the parent injects; two planned for the same moment come in this order.
enum class Fault {
    KillStation,      // a waiter or a cashier, started again in its place
    BlockPrinter,     // a kitchen printer's folder taken away
    UnblockPrinter,   // and given back
    HoldLock,         // a write transaction held for 3 s
    RestartServer,    // the drill's own server shut down and started again
    StopInside,       // a waiter or a cashier stopped inside its next save or checkout
    KillPrintService, // a print service killed while it prints, started again
    CrashServer,      // the drill's own server killed and started again
};

// The parent's run: the drill's folder and server, the station processes, the faults injected into
// them, the last print pass, and the checks and figures of the report.
class Drill {
public:
    Drill(const Plan &plan, const Login &login) : plan_(plan), login_(login), random_(plan.seed) {}
    // Answers the exit code: 0 when everything held, 1 on a breach, 2 when the drill could not run.
    int run();

private:
    QString prepareFolder();
    QString makeDatabase();
    void planFaults();
    void startStations();
    void start(const QString &kind, int id, int forSeconds);
    void startAgain(QString kind);
    void replaceCut();
    void lookAtTables();
    void waitUntil(qint64 at);
    QString injectFaults();
    QString restartServer(Fault fault);
    void holdLock();
    void blockPrinter(Fault fault);
    void hitStation(Fault fault);
    void waitForStations();
    QStringList drainQueue(qint64 *drainFrom);
    int checkAndReport(const QStringList &queueAtEnd, qint64 drainFrom);
    void tellWhatIsKept() const;

    const Plan plan_;
    Login login_;
    QTemporaryDir home_;
    drill::PrivateServer server_;
    drill::Baseline baseline_;
    std::mt19937 random_;
    std::vector<std::pair<int, Fault>> planned_; // moment in ms, fault
    QString blocked_;                            // the blocked printer's folder
    QStringList logPaths_;
    std::vector<Running> running_;
    QElapsedTimer clock_;
    int nextId_ = 0, killed_ = 0, cutInside_ = 0, stationFailures_ = 0;
    drill::Faults faults_;                // restarts and crashes of the server, print services killed
    QVector<drill::Outage> faultWindows_; // restarts, crashes and held transactions
    QSet<QString> seenTwice_;
    qint64 lastLook_ = 0;
};

int Drill::run() {
    QString status = prepareFolder();
    if (db::IsOk(status))
        status = makeDatabase();
    if (!db::IsOk(status))
        return Fail(status);
    planFaults();
    db::CloseConnection();
    startStations();
    status = injectFaults();
    if (!db::IsOk(status))
        return Fail(status);
    waitForStations();
    qint64 drainFrom = 0;
    const QStringList queueAtEnd = drainQueue(&drainFrom);
    const int breaches = checkAndReport(queueAtEnd, drainFrom);
    if (plan_.keep) {
        server_.stop();
        tellWhatIsKept();
    }
    return breaches == 0 ? 0 : 1;
}

// The drill's folder (removed afterwards unless --keep), the drill's own server in it when asked
// for, and what the stations find in their environment.
QString Drill::prepareFolder() {
    if (!home_.isValid())
        return QStringLiteral("no temporary folder");
    home_.setAutoRemove(!plan_.keep);
    if (plan_.ownServer) {
        const QString started = server_.start(home_.filePath(QStringLiteral("mariadb")));
        if (started != QLatin1String("OK"))
            return started;
        login_.host = QStringLiteral("127.0.0.1");
        login_.port = server_.port();
        login_.user = server_.user();
        login_.password = server_.password();
        // The stations read the password from the environment, never from their command line.
        qputenv("LUMORA_TEST_MYSQL_PASSWORD", server_.password().toUtf8());
    }
    qputenv("LUMORA_HOME", QFile::encodeName(home_.path()));
    // The print services' graphical application wants a runtime folder of its own user.
    QDir(home_.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home_.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home_.filePath(QStringLiteral("runtime"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
    QDir(home_.path()).mkpath(QStringLiteral("config"));
    QDir(home_.path()).mkpath(QStringLiteral("logs"));
    return QStringLiteral("OK");
}

// The run's first report line, the fresh demo database, and what holds before the stations start.
QString Drill::makeDatabase() {
    std::printf("lumora-drill: %s, %d stations, %d s, seed %u, folder %s\n", qPrintable(login_.engine),
                plan_.stations, plan_.seconds, plan_.seed, qPrintable(home_.path()));
    std::fflush(stdout);
    const QString made = MakeDemo(login_);
    if (!db::IsOk(made))
        return QStringLiteral("demo database: ") + made;
    const QString based = drill::TakeBaseline(&baseline_);
    if (!db::IsOk(based))
        return QStringLiteral("baseline: ") + based;
    return QStringLiteral("OK");
}

// Faults: kill a waiter or a cashier at random moments and start another in its place, stop one
// inside its next save or checkout, or kill a print service while it prints and start it again
// (in turn); take one kitchen printer's folder away for the middle third of the run (a file
// stands in its place, so its tickets fail), then give it back.
void Drill::planFaults() {
    const int seconds = plan_.seconds;
    for (int i = 0; i < plan_.kills; ++i)
        planned_.push_back(
            {std::uniform_int_distribution<int>(1, std::max(1, seconds * 1000 - 3000))(random_),
             i % 3 == 0   ? Fault::KillStation
             : i % 3 == 1 ? Fault::StopInside
                          : Fault::KillPrintService});
    if (plan_.restartServer)
        planned_.push_back({seconds * 600, Fault::RestartServer});
    if (plan_.crashServer)
        planned_.push_back({seconds * 750, Fault::CrashServer});
    blocked_ = plan_.blockPrinter ? BlockedFolder(home_.path()) : QString();
    if (!blocked_.isEmpty()) {
        planned_.push_back({seconds * 1000 / 3, Fault::BlockPrinter});
        planned_.push_back({seconds * 2000 / 3, Fault::UnblockPrinter});
    }
    if (plan_.holdLock)
        planned_.push_back({seconds * 1000 / 2, Fault::HoldLock});
    std::sort(planned_.begin(), planned_.end());
}

void Drill::startStations() {
    const QStringList kinds = StationKinds(plan_.stations, plan_.printServices);
    for (int i = 0; i < kinds.size(); ++i)
        start(kinds[i], i, plan_.seconds);
    clock_.start();
    nextId_ = int(kinds.size());
}

void Drill::start(const QString &kind, int id, int forSeconds) {
    Running r;
    r.kind = kind;
    r.id = id;
    const QString log = home_.filePath(QStringLiteral("logs/%1-%2.log").arg(kind).arg(id));
    logPaths_ << log;
    r.log = log;
    // The print services go on a little longer, for the tickets of the last saves.
    if (kind == drill::kPrinter)
        forSeconds += kPrintGraceSeconds;
    r.process = std::make_unique<QProcess>();
    r.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    r.process->setStandardOutputFile(QProcess::nullDevice());
    r.process->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--engine"),   login_.engine,
                      QStringLiteral("--database"), login_.database,
                      QStringLiteral("--host"),     login_.host,
                      QStringLiteral("--port"),     QString::number(login_.port),
                      QStringLiteral("--user"),     login_.user,
                      QStringLiteral("--station"),  kind,
                      QStringLiteral("--id"),       QString::number(id),
                      QStringLiteral("--seconds"),  QString::number(forSeconds),
                      QStringLiteral("--seed"),     QString::number(plan_.seed),
                      QStringLiteral("--log"),      log,
                      QStringLiteral("--start"),    baseline_.drillStart});
    r.process->waitForStarted();
    running_.push_back(std::move(r));
}

// A station of kind in place of one that is gone, for what is left of the evening (none in its last
// second).
void Drill::startAgain(QString kind) {
    const int left = plan_.seconds - int(clock_.elapsed() / 1000);
    if (left > 1)
        start(kind, nextId_++, left);
}

// A waiter or cashier that stopped itself inside an operation is started again like a killed
// one; any other station that died by itself is a failure of the drill (and is started again).
void Drill::replaceCut() {
    for (size_t i = 0; i < running_.size(); ++i) {
        Running &r = running_[i];
        if (r.killed || r.process->state() != QProcess::NotRunning ||
            r.process->exitStatus() != QProcess::CrashExit)
            continue;
        r.killed = true;
        if (r.kind == drill::kWaiter || r.kind == drill::kCashier) {
            ++cutInside_;
            std::printf("  %s-%d stopped itself inside an operation at %.1f s\n", qPrintable(r.kind), r.id,
                        clock_.elapsed() / 1000.0);
        } else {
            ++stationFailures_;
            std::printf("  station %s-%d crashed at %.1f s\n", qPrintable(r.kind), r.id,
                        clock_.elapsed() / 1000.0);
        }
        std::fflush(stdout);
        startAgain(r.kind);
    }
}

// From the checker's side, while the stations run: no table may carry two open bills.
void Drill::lookAtTables() {
    if (clock_.elapsed() - lastLook_ < 2000)
        return;
    lastLook_ = clock_.elapsed();
    for (const auto &r : drill::TablesWithTwoOpenBills()) {
        const QString table = r.value(0).toString().trimmed();
        if (!seenTwice_.contains(table)) {
            seenTwice_.insert(table);
            faults_.openBillsSeen << QStringLiteral("运行到 %1 s 时台 %2 有两张以上未结帐单")
                                         .arg(clock_.elapsed() / 1000.0, 0, 'f', 1)
                                         .arg(table);
        }
    }
}

void Drill::waitUntil(qint64 at) {
    while (clock_.elapsed() < at) {
        QCoreApplication::processEvents();
        replaceCut();
        lookAtTables();
        QThread::msleep(10);
    }
}

// Each planned fault at its moment; answers "OK", or why the server could not be started again.
QString Drill::injectFaults() {
    for (const auto &[at, fault] : planned_) {
        waitUntil(at);
        switch (fault) {
        case Fault::RestartServer:
        case Fault::CrashServer: {
            const QString restarted = restartServer(fault);
            if (restarted != QLatin1String("OK"))
                return restarted;
            break;
        }
        case Fault::HoldLock:
            holdLock();
            break;
        case Fault::BlockPrinter:
        case Fault::UnblockPrinter:
            blockPrinter(fault);
            break;
        case Fault::KillStation:
        case Fault::StopInside:
        case Fault::KillPrintService:
            hitStation(fault);
            break;
        }
    }
    return QStringLiteral("OK");
}

// The drill's own server shut down, or killed, and started again: an outage, from the moment it
// went until it answered again.
QString Drill::restartServer(Fault fault) {
    db::CloseConnection();
    drill::Outage outage;
    outage.from = QDateTime::currentMSecsSinceEpoch();
    const QString restarted = fault == Fault::RestartServer ? server_.restart() : server_.crash();
    outage.until = QDateTime::currentMSecsSinceEpoch();
    faults_.outages << outage;
    faultWindows_ << outage;
    std::printf("  %s the MariaDB server at %.1f s, answering again in %.1f s: %s\n",
                fault == Fault::RestartServer ? "restarted" : "crashed (SIGKILL) and started",
                clock_.elapsed() / 1000.0, (outage.until - outage.from) / 1000.0, qPrintable(restarted));
    std::fflush(stdout);
    return restarted;
}

// Another process holds a write transaction for a few seconds: on SQLite the whole file, on
// MariaDB the queue counter's row.
void Drill::holdLock() {
    db::SetConnectionSettings(SettingsOf(login_));
    QElapsedTimer held;
    held.start();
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
    faultWindows_ << window;
    std::printf("  held a write transaction for %.1f s at %.1f s: %s\n", held.elapsed() / 1000.0,
                clock_.elapsed() / 1000.0, qPrintable(status));
    std::fflush(stdout);
}

void Drill::blockPrinter(Fault fault) {
    const bool block = fault == Fault::BlockPrinter;
    const bool done = block ? BlockFolder(blocked_) : UnblockFolder(blocked_);
    std::printf("  %s %s at %.1f s%s\n", block ? "blocked" : "gave back", qPrintable(blocked_),
                clock_.elapsed() / 1000.0, done ? "" : " (could not)");
    std::fflush(stdout);
}

// A station picked at random among those running of the kinds the fault hits: a print service
// killed right after a ticket of its batch printed, a waiter or cashier asked to stop inside its
// next save or checkout, or one killed; a killed station is started again.
void Drill::hitStation(Fault fault) {
    std::vector<size_t> victims;
    for (size_t i = 0; i < running_.size(); ++i)
        if ((fault == Fault::KillPrintService
                 ? running_[i].kind == drill::kPrinter
                 : running_[i].kind == drill::kWaiter || running_[i].kind == drill::kCashier) &&
            !running_[i].killed && running_[i].process->state() == QProcess::Running)
            victims.push_back(i);
    if (victims.empty())
        return;
    Running &v = running_[victims[std::uniform_int_distribution<size_t>(0, victims.size() - 1)(random_)]];
    if (fault == Fault::KillPrintService) {
        // In the middle of a batch: right after a ticket of it printed.
        const bool printing = WaitForPrinting(v.log, 5000);
        v.process->kill();
        v.killed = true;
        ++faults_.printServiceKills;
        std::printf("  killed print service %s-%d at %.1f s%s\n", qPrintable(v.kind), v.id,
                    clock_.elapsed() / 1000.0,
                    printing ? " while it printed" : " (it printed nothing for 5 s)");
        std::fflush(stdout);
        startAgain(drill::kPrinter);
        return;
    }
    if (fault == Fault::StopInside) {
        ::kill(pid_t(v.process->processId()), SIGUSR1);
        std::printf("  asked %s-%d to stop inside its next save or checkout at %.1f s\n", qPrintable(v.kind),
                    v.id, clock_.elapsed() / 1000.0);
        std::fflush(stdout);
        return;
    }
    v.process->kill();
    v.killed = true;
    ++killed_;
    std::printf("  killed %s-%d at %.1f s\n", qPrintable(v.kind), v.id, clock_.elapsed() / 1000.0);
    std::fflush(stdout);
    startAgain(v.kind);
}

// The end of the evening, then of every station: one that does not end within 3 minutes is killed.
void Drill::waitForStations() {
    waitUntil(qint64(plan_.seconds) * 1000);
    for (size_t i = 0; i < running_.size(); ++i) {
        Running &r = running_[i];
        if (r.process->state() != QProcess::NotRunning && !r.process->waitForFinished(180 * 1000)) {
            std::printf("  station %s-%d did not finish, killed\n", qPrintable(r.kind), r.id);
            r.process->kill();
            r.process->waitForFinished();
            ++stationFailures_;
        } else if (!r.killed && r.process->exitStatus() == QProcess::CrashExit &&
                   (r.kind == drill::kWaiter || r.kind == drill::kCashier)) {
            r.killed = true; // stopped itself inside an operation near the end
            ++cutInside_;
        } else if (!r.killed && r.process->exitStatus() == QProcess::CrashExit) {
            std::printf("  station %s-%d crashed\n", qPrintable(r.kind), r.id);
            ++stationFailures_;
        } else if (!r.killed && r.process->exitCode() != 0) {
            std::printf("  station %s-%d ended with %d\n", qPrintable(r.kind), r.id, r.process->exitCode());
            ++stationFailures_;
        }
    }
}

// The queue as the evening left it, answered; then one last print service tries what still waits,
// from the moment *drainFrom.
QStringList Drill::drainQueue(qint64 *drainFrom) {
    db::SetConnectionSettings(SettingsOf(login_));
    qint64 queuedAtEnd = 0;
    const QStringList queueAtEnd = drill::DescribeQueue(&queuedAtEnd);
    db::CloseConnection();
    *drainFrom = QDateTime::currentMSecsSinceEpoch();
    start(drill::kDrain, nextId_++, plan_.seconds);
    QProcess &drain = *running_.back().process;
    if (!drain.waitForFinished(600 * 1000)) {
        std::printf("  the last print pass did not finish, killed\n");
        drain.kill();
        drain.waitForFinished();
        ++stationFailures_;
    } else if (drain.exitStatus() != QProcess::NormalExit || drain.exitCode() != 0) {
        std::printf("  the last print pass ended with %d\n", drain.exitCode());
        ++stationFailures_;
    }
    return queueAtEnd;
}

// The figures, the checks (one line each) and the verdict; answers how many breaches were found.
int Drill::checkAndReport(const QStringList &queueAtEnd, qint64 drainFrom) {
    db::SetConnectionSettings(SettingsOf(login_));
    const drill::GatheredLogs logs = drill::ReadLogs(logPaths_);
    drill::PrintFigures(logs, plan_.seconds, faultWindows_, queueAtEnd, drainFrom);
    const QVector<drill::Check> checks = drill::CheckInvariants(baseline_, logs, faults_);
    std::printf("\n== 检查 ==\n");
    int breaches = stationFailures_;
    for (const drill::Check &c : checks)
        breaches += PrintCheck(c);
    if (killed_ || cutInside_ || faults_.printServiceKills)
        std::printf("  杀掉的站点：%d，在保存或结帐中自行中断的站点：%d（记下的中断操作 %lld "
                    "个），杀掉的打印服务：%d\n",
                    killed_, cutInside_, static_cast<long long>(logs.cut.size()), faults_.printServiceKills);
    std::printf("\n%s：%d 处违反\n", breaches == 0 ? "通过" : "失败", breaches);
    db::CloseConnection();
    return breaches;
}

// Where the kept folder, the stations' logs and the database are (the drill's own server stopped).
void Drill::tellWhatIsKept() const {
    std::printf("\n留下的文件夹：%s\n  站点日志：%s\n", qPrintable(home_.path()),
                qPrintable(home_.filePath(QStringLiteral("logs"))));
    if (login_.engine == QLatin1String("sqlite"))
        std::printf("  数据库：%s\n", qPrintable(home_.filePath(db::kEmbeddedDatabaseFile)));
    else if (plan_.ownServer)
        std::printf("  数据库：%s（MariaDB 数据目录 %s，已停止；以 mariadbd --no-defaults --datadir=%s "
                    "--socket=%s "
                    "启动后用 mariadb --no-defaults --socket=%s -uroot 查看）\n",
                    qPrintable(login_.database), qPrintable(home_.filePath(QStringLiteral("mariadb/data"))),
                    qPrintable(home_.filePath(QStringLiteral("mariadb/data"))),
                    qPrintable(home_.filePath(QStringLiteral("mariadb/sock"))),
                    qPrintable(home_.filePath(QStringLiteral("mariadb/sock"))));
    else
        std::printf("  数据库：%s（%s:%d）\n", qPrintable(login_.database), qPrintable(login_.host),
                    login_.port);
}

} // namespace

int main(int argc, char *argv[]) {
    const std::unique_ptr<QCoreApplication> application = MakeApplication(argc, argv);
    QCommandLineParser parser;
    const Options o;
    o.declare(&parser);
    parser.process(*application);

    Login login;
    const QString given = ReadLogin(parser, o, &login);
    if (!db::IsOk(given))
        return Fail(given);
    int seconds = parser.value(o.seconds).toInt();
    if (parser.isSet(o.minutes))
        seconds = parser.value(o.minutes).toInt() * 60;
    const unsigned seed = parser.value(o.seed).toUInt();
    if (parser.isSet(o.station))
        return RunStationProcess(parser, o, login, seconds, seed);

    Plan plan;
    plan.seconds = seconds;
    plan.seed = seed;
    const QString planned = ReadPlan(parser, o, login, &plan);
    if (!db::IsOk(planned))
        return Fail(planned);
    Drill drill(plan, login);
    return drill.run();
}
