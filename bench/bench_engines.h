#pragma once
// The engines a benchmark runs on: the embedded database always, and MariaDB when
// LUMORA_TEST_MYSQL_HOST (PORT, USER, PASSWORD) names a server, in a database of the benchmark's own.
#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "demo.h"
#include "setup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

struct st_mysql;
struct st_mysql_stmt;
struct sqlite3;
struct sqlite3_stmt;

namespace lumora::bench {

// With LUMORA_BENCH_KEEP_DEMO set, copies the embedded demo database to that file (for a look at the
// engine's plans afterwards). A connection of its own reads the log of the bare one still open, so the
// copy is whole.
inline void KeepDemoCopy() {
    const QString keep = qEnvironmentVariable("LUMORA_BENCH_KEEP_DEMO");
    if (keep.isEmpty())
        return;
    QFile::remove(keep);
    bool copied = false;
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("keep"));
        copy.setDatabaseName(db::EmbeddedDatabasePath());
        if (copy.open()) {
            QSqlQuery vacuum(copy);
            copied = vacuum.prepare(QStringLiteral("vacuum into ?"));
            vacuum.addBindValue(keep);
            copied = copied && vacuum.exec();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("keep"));
    if (!copied)
        std::fprintf(stderr, "The demo was not copied to %s.\n", keep.toUtf8().constData());
}

struct Engine {
    std::string name;
    db::ConnectionSettings settings;
};

inline std::vector<Engine> Engines(const QString &mysqlDatabase) {
    std::vector<Engine> engines;
    db::ConnectionSettings sqlite;
    sqlite.type = db::kTypeAccess;
    engines.push_back({"SQLite", sqlite});
    const QString host = qEnvironmentVariable("LUMORA_TEST_MYSQL_HOST");
    if (host.isEmpty()) {
        std::fprintf(stderr, "No MariaDB server given (LUMORA_TEST_MYSQL_HOST): SQLite only.\n");
        return engines;
    }
    db::ConnectionSettings mysql;
    mysql.type = db::kTypeMysql;
    mysql.server = host + ':' + qEnvironmentVariable("LUMORA_TEST_MYSQL_PORT", "3306");
    mysql.user = qEnvironmentVariable("LUMORA_TEST_MYSQL_USER");
    mysql.password = qEnvironmentVariable("LUMORA_TEST_MYSQL_PASSWORD");
    mysql.database = mysqlDatabase;
    engines.push_back({"MariaDB", mysql});
    return engines;
}

// The start of a benchmark program: Google Benchmark takes its flags, and the station's folder and
// key folder are a temporary one of the run's own. Answers the --benchmark_filter given ("" for
// every benchmark), so that a program writes the demo only for the engines the filter names.
inline std::string StartBenchmarks(int *argc, char **argv, const QTemporaryDir &station) {
    std::string filter;
    for (int i = 1; i < *argc; ++i)
        if (std::string arg = argv[i]; arg.rfind("--benchmark_filter=", 0) == 0)
            filter = arg.substr(19);
    benchmark::Initialize(argc, argv);
    qputenv("LUMORA_HOME", QFile::encodeName(station.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(station.filePath(QStringLiteral(".config"))));
    return filter;
}

// Whether the filter asks for this benchmark (or this engine): it does when it matches the name, and
// also when it names this engine or no engine at all, so that a filter of benchmark names still
// prepares the engines they run on.
inline bool Wanted(const std::string &filter, const std::string &name) {
    if (filter.empty() || std::regex_search(name, std::regex(filter)))
        return true;
    bool namesAnEngine = false;
    for (const char *engine : {"SQLite", "MariaDB"}) {
        if (filter.find(engine) == std::string::npos)
            continue;
        namesAnEngine = true;
        if (name.find(engine) != std::string::npos)
            return true;
    }
    return !namesAnEngine;
}

// Makes the engine's database anew and writes the demo restaurant with `days` days of bills (ending
// on lastDay, yesterday when invalid). Answers whether it went; a failure is printed.
// A new database on e with the demo of options written into it; what names the demo in the line the
// run prints meanwhile.
inline bool PrepareDemo(const Engine &e, const setup::DemoOptions &options, const char *what) {
    db::SetConnectionSettings(e.settings);
    setup::CreateOptions create;
    create.adminPassword = QStringLiteral("bench");
    create.replace = true;
    QString status = setup::CreateSuiteDatabase(create);
    if (db::IsOk(status)) {
        std::fprintf(stderr, "%s: writing the demo of %s...\n", e.name.c_str(), what);
        status = setup::WriteDemo(options);
    }
    if (!db::IsOk(status))
        std::fprintf(stderr, "%s: %s\n", e.name.c_str(), status.toUtf8().constData());
    return db::IsOk(status);
}

inline bool PrepareDemo(const Engine &e, int days, const QDate &lastDay = QDate()) {
    setup::DemoOptions demo;
    demo.days = days;
    if (lastDay.isValid())
        demo.lastDay = lastDay;
    const std::string what = std::to_string(days) + " days";
    return PrepareDemo(e, demo, what.c_str());
}

// Whether a step of an engine's preparation went; a failure is printed with the engine's name.
inline bool Went(const Engine &e, const QString &status) {
    if (!db::IsOk(status))
        std::fprintf(stderr, "%s: %s\n", e.name.c_str(), status.toUtf8().constData());
    return db::IsOk(status);
}

// Widgets and tickets paint offscreen unless a display is asked for (QT_QPA_PLATFORM); call before the
// application is made.
inline void OffscreenUnlessAsked() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The run of a benchmark program once its application stands: a station folder of its own with its log
// folder, Google Benchmark's flags, then for each engine the filter wants (MariaDB in `database`)
// prepareAndRegister(e), which prepares the engine and registers its benchmarks, or prints why it
// cannot; then the benchmarks run and the connection closes. Answers main's exit code.
inline int RunOnEngines(int &argc, char **argv, const QString &database,
                        const std::function<void(const Engine &)> &prepareAndRegister) {
    QTemporaryDir station;
    const std::string filter = StartBenchmarks(&argc, argv, station);
    QDir(station.path()).mkpath(QStringLiteral("log"));
    for (const Engine &e : Engines(database))
        if (Wanted(filter, e.name))
            prepareAndRegister(e);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db::CloseConnection();
    return 0;
}

// A separate connection to the same database as the layer's, opened once, for bare statements: what
// the layer's figures are measured against.
inline QSqlDatabase BareConnection(const Engine &e) {
    const QString name = QString::fromStdString("bare-" + e.name);
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    const bool sqlite = e.settings.type == db::kTypeAccess;
    QSqlDatabase bare =
        QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QMYSQL"), name);
    if (sqlite) {
        bare.setDatabaseName(db::EmbeddedDatabasePath());
    } else {
        const QStringList hostPort = e.settings.server.split(':');
        bare.setHostName(hostPort.value(0));
        bare.setPort(hostPort.value(1, QStringLiteral("3306")).toInt());
        bare.setUserName(e.settings.user);
        bare.setPassword(e.settings.password);
        bare.setDatabaseName(e.settings.database);
    }
    bare.open();
    return bare;
}

// The bare statements of one run on the engine's plain connection, every row and value read, as the
// layer reads each engine. On SQLite they read on the connection's own sqlite3 handle, as the layer
// reads its selects: a statement is prepared (one with values once for the run), its values bound as
// the layer binds them (texts as texts, whole numbers and reals as numbers, dates as their texts, a
// decimal as the real it is kept as, null as NULL) and every row stepped, each field read in its own
// form (a whole number, a real, a text's or a blob's bytes), a value no QVariant is made of. On
// MariaDB they read through the client library, as the layer reads: a statement without values is
// sent as it is and its rows read as they come; one with values is prepared, its values bound as the
// layer binds them (texts as utf8, whole numbers and reals as numbers, dates as their texts, a decimal
// as its exact text, null as NULL) and its rows fetched as they come, each field bound as the layer
// binds it (a real as a real, any other as its text), a value no QVariant is made of.
class BareReader {
public:
    explicit BareReader(const Engine &e);
    ~BareReader();
    BareReader(const BareReader &) = delete;
    BareReader &operator=(const BareReader &) = delete;

    // One statement, every row and value read: the rows read, or -1 with the engine's error (SQLite's
    // or the client library's message) in *error. afresh prepares a statement with values for this
    // read alone, for the bare of a statement the layer reads by db::QueryRowsPreparedAfresh.
    int read(const QString &sql, const QVariantList &values, QString *error, bool afresh = false);

private:
    int readText(const QString &sql, QString *error);
    int readPrepared(const QString &sql, const QVariantList &values, QString *error);
    int readOnSqlite(const QString &sql, const QVariantList &values, QString *error, bool afresh);
    void drop(const QString &sql);

    QSqlDatabase bare_;
    bool sqlite_;
    st_mysql *mysql_ = nullptr; // MariaDB's client library under the plain connection
    // MariaDB's statements with values, prepared once for the run and closed at its end. The layer keeps
    // a statement prepared on its connection, so its report pays the prepare once and not at every run;
    // a bare prepared afresh at every read would pay a round trip and a parse the layer does not, and
    // stand above the layer's floor. Closed with the run rather than kept for the connection, so that
    // each bare benchmark prepares its statements once as its report does, whatever the program's
    // other bare statements ran on the connection before. One the layer prepares afresh for each run
    // (its kept statement runs again slower on MariaDB) the bare prepares afresh too (read's afresh).
    QHash<QString, st_mysql_stmt *> prepared_;
    sqlite3 *sqliteHandle_ = nullptr; // SQLite's own handle under the plain connection
    // SQLite's statements with values, kept for the run as MariaDB's are (one read afresh is not) and
    // finalized at its end: the plain connection closes only once no statement is left on its handle.
    QHash<QString, sqlite3_stmt *> sqlitePrepared_;
};

// A bare statement and its values.
struct BareStatement {
    QString sql;
    QVariantList values;
};

// The statements one after another on the engine's plain connection, every row and value read, as one
// run each time; the counter rows gives the last statement's rows.
inline void RunBareStatements(benchmark::State &state, const Engine &e,
                              const std::vector<BareStatement> &statements) {
    BareReader bare(e);
    int rows = 0;
    for (auto _ : state) {
        for (const BareStatement &statement : statements) {
            QString error;
            rows = bare.read(statement.sql, statement.values, &error);
            if (rows < 0) {
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
        }
    }
    state.counters["rows"] = rows;
}

inline void RunBareStatement(benchmark::State &state, const Engine &e, const QString &sql,
                             const QVariantList &values) {
    RunBareStatements(state, e, {{sql, values}});
}

} // namespace lumora::bench
