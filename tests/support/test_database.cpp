/*
 * Gives each test a station folder and a database in a known state, and undoes both afterwards.
 * DatabaseTest::SetUp makes the TempStation first, then either copies an SQLite template into it
 * or empties and reseeds this program's MariaDB database. The expensive creation happens once per
 * program and is kept in function statics. The settings guards save the current connection
 * settings, replace them, and put them back when destroyed, so they must be nested, not
 * interleaved.
 */
#include "test_database.h"

#include "db/keycodes.h"
#include "db/program.h"
#include "db/secret.h"
#include "db/status.h"
#include "setup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <latch>
#include <thread>
#include <vector>

namespace lumora::testing {

using namespace lumora::db;

std::optional<MysqlServer> MysqlFromEnvironment() {
    const QString host = qEnvironmentVariable("LUMORA_TEST_MYSQL_HOST");
    if (host.isEmpty())
        return std::nullopt;
    MysqlServer s;
    s.host = host;
    s.port = qEnvironmentVariableIntValue("LUMORA_TEST_MYSQL_PORT");
    // An unset or unreadable port comes back as 0, which selects the default.
    if (s.port == 0)
        s.port = 3306;
    s.user = qEnvironmentVariable("LUMORA_TEST_MYSQL_USER");
    s.password = qEnvironmentVariable("LUMORA_TEST_MYSQL_PASSWORD");
    return s;
}

QString ServerTime() {
    QString status;
    const QString now = db::ServerNow(&status);
    EXPECT_EQ(status, db::kOk);
    return now;
}

// The settings are copied in the initialiser, before the body replaces them, so the destructor
// restores what was in force.
ServerOutOfReach::ServerOutOfReach() : settings_(db::CurrentConnectionSettings()) {
    db::ConnectionSettings none = settings_;
    none.type = QStringLiteral("none");
    db::SetConnectionSettings(none);
}

ServerOutOfReach::~ServerOutOfReach() {
    db::SetConnectionSettings(settings_);
}

DatabaseStopped::DatabaseStopped(const TempStation &station) : settings_(db::CurrentConnectionSettings()) {
    CloseConnection();
    if (settings_.type == kTypeAccess) {
        file_ = station.path(kEmbeddedDatabaseFile);
        EXPECT_TRUE(QFile::rename(file_, file_ + QStringLiteral(".stopped"))) << file_.toStdString();
        return;
    }
    // Only the address changes; user, password and database stay as they were.
    db::ConnectionSettings stopped = settings_;
    stopped.server = QStringLiteral("127.0.0.1:1"); // nothing listens there
    db::SetConnectionSettings(stopped);
}

// An empty file_ means the constructor took the server branch and there is nothing to move back.
// QFile::rename does not overwrite, so a new file at the old path would make the expectation fail.
DatabaseStopped::~DatabaseStopped() {
    CloseConnection();
    if (!file_.isEmpty()) {
        EXPECT_TRUE(QFile::rename(file_ + QStringLiteral(".stopped"), file_)) << file_.toStdString();
    }
    db::SetConnectionSettings(settings_);
}

bool DatabaseStopped::says(const QString &status) const {
    // file_ also tells which engine's failure to expect. For a server, only the code and the
    // ending are compared, leaving the text between them open.
    if (!file_.isEmpty())
        return status.startsWith(QStringLiteral("53: 找不到数据库文件"));
    return (status.startsWith(QStringLiteral("2002: ")) || status.startsWith(QStringLiteral("2003: "))) &&
           status.endsWith(QStringLiteral(": 连接不上数据库服务器，请稍后再试"));
}

QByteArray FileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ConnectionSettings MysqlSettings(const MysqlServer &server, const QString &database) {
    ConnectionSettings s;
    s.type = kTypeMysql;
    s.server = server.host + ':' + QString::number(server.port);
    s.user = server.user;
    s.password = server.password;
    s.database = database;
    return s;
}

// Both variables are read in the initialisers, before the body overwrites them.
TempStation::TempStation() : oldHome_(qgetenv("LUMORA_HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("LUMORA_HOME", QFile::encodeName(dir_.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral(".config"))));
    QFile config(dir_.filePath(QStringLiteral("config.ini")));
    EXPECT_TRUE(config.open(QIODevice::WriteOnly)) << "config.ini of the test's station";
}

TempStation::~TempStation() {
    // The connection goes before dir_, whose destructor removes the folder with any database file
    // in it.
    CloseConnection();
    qputenv("LUMORA_HOME", oldHome_);
    qputenv("XDG_CONFIG_HOME", oldConfig_);
}

namespace {

// This test program's own database on the server, so that test programs run side by side.
QString mysqlDatabaseName() {
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The name goes unquoted into SQL, where a hyphen would not parse: a program "orders-test"
    // gets "canyin_orders_test".
    name.replace('-', '_');
    return QStringLiteral("canyin_") + name;
}

// The tables once per test program, then every row deleted before each test.
QString prepareMysql(const MysqlServer &server) {
    static bool created = false;
    static QStringList tables;
    SetConnectionSettings(MysqlSettings(server, mysqlDatabaseName()));
    if (!created) {
        // Connects without naming a database, since on a first run the named one does not exist
        // yet. The drop clears what an earlier run left.
        ConnectionSettings bare = MysqlSettings(server, QString());
        SetConnectionSettings(bare);
        QString status = RunSql(QStringLiteral("drop database if exists ") + mysqlDatabaseName());
        if (!IsOk(status))
            return status;
        SetConnectionSettings(MysqlSettings(server, mysqlDatabaseName()));
        status = setup::CreateSuiteDatabase(TestCreateOptions());
        if (!IsOk(status))
            return status;
        status = RunSql(QStringLiteral("show tables"));
        if (!IsOk(status))
            return status;
        const auto rs = GetRecordset();
        for (; !rs->eof(); rs->moveNext())
            tables << rs->value(0).toString();
        // Set only after everything succeeded, so a failed attempt starts over from the drop at
        // the next test. The first test returns here with the new database; emptying and seeding
        // begin with the second.
        created = true;
        return kOk;
    }
    for (const QString &t : tables) {
        const QString status = RunSql(QStringLiteral("delete from ") + t);
        if (!IsOk(status))
            return status;
    }
    // Hashed once per program and reused for every reseeding.
    static const QString adminHash = HashPassword(kTestAdminPassword);
    return setup::LoadSeed(adminHash);
}

// One database made with the schema and seed per test program, copied for every test.
QString copySqliteTemplate(const QString &target) {
    static QTemporaryDir folder;
    static QString status;
    const QString made = folder.filePath(kEmbeddedDatabaseFile);
    // An empty status means the template was not tried yet. A failure is kept too, so later tests
    // report it again instead of retrying.
    if (status.isEmpty()) {
        const QByteArray home = qgetenv("LUMORA_HOME");
        // LUMORA_HOME points at the template's folder only while it is made, then returns to the
        // test's station.
        qputenv("LUMORA_HOME", QFile::encodeName(folder.path()));
        status = setup::CreateSuiteDatabase(TestCreateOptions());
        CloseConnection(); // folds the journal into the file
        qputenv("LUMORA_HOME", home);
    }
    if (!IsOk(status))
        return status;
    return QFile::copy(made, target) ? kOk : StatusText(err::FileAccess, "cannot copy the template database");
}

} // namespace

setup::CreateOptions TestCreateOptions() {
    setup::CreateOptions options;
    options.adminPassword = kTestAdminPassword;
    return options;
}

void DatabaseTest::SetUp() {
    station_ = std::make_unique<TempStation>();
    SetProgramName(QString());
    if (engine() == Engine::Mysql) {
        const auto server = MysqlFromEnvironment();
        if (!server) {
            // FAIL and GTEST_SKIP both return from SetUp; the test body does not run, but TearDown
            // still does.
            if (qEnvironmentVariable("LUMORA_REQUIRE_MYSQL") == QLatin1String("1"))
                FAIL() << "LUMORA_REQUIRE_MYSQL=1 but no MariaDB server is given (LUMORA_TEST_MYSQL_HOST)";
            GTEST_SKIP() << "\n*** NO MARIADB SERVER: the MariaDB half of this test is SKIPPED. ***\n"
                            "*** Run scripts/test, or set LUMORA_TEST_MYSQL_HOST/PORT/USER/PASSWORD. ***";
        }
        const QString status = prepareMysql(*server);
        ASSERT_EQ(status, kOk) << "MariaDB test database";
        return;
    }
    ConnectionSettings s;
    s.type = kTypeAccess;
    SetConnectionSettings(s);
    const QString status = copySqliteTemplate(station_->path(kEmbeddedDatabaseFile));
    ASSERT_EQ(status, kOk) << "SQLite test database";
}

void DatabaseTest::TearDown() {
    SetProgramName(QString());
    station_.reset();
}

// The assertion leaves only this helper; the calling test goes on after a failure.
void DatabaseTest::exec(const QString &sql, const QVariantList &values) {
    const QString status = RunSql(sql, values);
    ASSERT_EQ(status, kOk) << sql.toStdString();
}

QString DatabaseTest::scalar(const QString &sql, const QVariantList &values) {
    const QString status = RunSql(sql, values);
    EXPECT_EQ(status, kOk) << sql.toStdString();
    const auto rs = GetRecordset();
    // No row gives an empty string, the same as an empty field.
    return rs->recordCount() > 0 ? rs->value(0).toString() : QString();
}

void RunStations(int n, const std::function<void(int station)> &body) {
    // Counts down once per thread: with n = 3, two wait until the third arrives, then all go on.
    std::latch start(n);
    std::vector<std::thread> stations;
    stations.reserve(n);
    for (int i = 0; i < n; ++i)
        stations.emplace_back([&, i] {
            start.arrive_and_wait();
            body(i);
            // Closed on the station's own thread, as the connection belongs to it.
            CloseConnection();
        });
    for (std::thread &t : stations)
        t.join();
}

QString StopWaitingForLocks() {
    // The setting applies to one connection only, so that connection is opened first and its
    // engine is then known.
    if (const QString opened = RunSql(QStringLiteral("select 1")); !IsOk(opened))
        return opened;
    return RunSql(ConnectedToSqlite() ? QStringLiteral("pragma busy_timeout = 0")
                                      : QStringLiteral("set session innodb_lock_wait_timeout = 0"));
}

// Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores.
std::string EngineName(const ::testing::TestParamInfo<Engine> &info) {
    return info.param == Engine::Sqlite ? "SQLite" : "MariaDB";
}

} // namespace lumora::testing
