#pragma once
// Database tests run on both engines: a fresh SQLite file for every test, and, where a MariaDB
// server is given by the environment, a database of this test program's own on it, emptied before
// every test. Without a server the MariaDB half says so loudly and skips; with
// LUMORA_REQUIRE_MYSQL=1 (as CI sets it) a missing server fails the test.
//
//   LUMORA_TEST_MYSQL_HOST, LUMORA_TEST_MYSQL_PORT, LUMORA_TEST_MYSQL_USER, LUMORA_TEST_MYSQL_PASSWORD
#include "db/connection.h"
#include "setup.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

// Readable failures for Qt texts.
inline void PrintTo(const QString &text, std::ostream *os) {
    *os << '"' << text.toStdString() << '"';
}

namespace lumora::testing {

enum class Engine { Sqlite, Mysql };

struct MysqlServer {
    QString host;
    int port = 3306;
    QString user;
    QString password;
};

// The administrator's password in the test databases.
inline const QString kTestAdminPassword = QStringLiteral("admin-test");
setup::CreateOptions TestCreateOptions();

std::optional<MysqlServer> MysqlFromEnvironment();

// The database server's time "yyyy-mm-dd hh:mm:ss"; a failure to read it fails the test.
QString ServerTime();

// While it lives, every statement of the layer fails as with no server to reach (3706), the
// server's clock among them; the connection comes back when it goes.
class ServerOutOfReach {
public:
    ServerOutOfReach();
    ~ServerOutOfReach();
    ServerOutOfReach(const ServerOutOfReach &) = delete;
    ServerOutOfReach &operator=(const ServerOutOfReach &) = delete;

private:
    db::ConnectionSettings settings_;
};

// The bytes of a file, empty when it cannot be read.
QByteArray FileBytes(const QString &path);

// The connection settings of a server database named database on the test server.
db::ConnectionSettings MysqlSettings(const MysqlServer &server, const QString &database);

// A program folder of its own for the test (LUMORA_HOME) and a key folder (XDG_CONFIG_HOME). The
// folder holds an empty config.ini, as a station that lumora-db set up holds its file: a program
// writes its keys into a file that is there, never makes one.
class TempStation {
public:
    TempStation();
    ~TempStation();
    QString folder() const { return dir_.path(); }
    QString path(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_;
};

// While it lives, the test's database cannot be reached, as when its server is stopped or its file is
// gone: on MariaDB the settings name a port of this computer where nothing listens (2002 or 2003,
// "连接不上数据库服务器，请稍后再试"), on SQLite the database file is moved away (53, "找不到数据库文件").
// This thread's connection is closed first, so its next statement fails; the database comes back
// when this goes.
class DatabaseStopped {
public:
    explicit DatabaseStopped(const TempStation &station);
    ~DatabaseStopped();
    DatabaseStopped(const DatabaseStopped &) = delete;
    DatabaseStopped &operator=(const DatabaseStopped &) = delete;

    // Whether status is the failure a statement meets meanwhile.
    bool says(const QString &status) const;

private:
    db::ConnectionSettings settings_;
    QString file_; // the SQLite file moved away; empty on MariaDB
};

// Fixture of the tests that run on both engines: the layer is connected to a fresh database with
// every table of the suite, in a station folder of its own.
class DatabaseTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine engine() const { return GetParam(); }
    bool onMysql() const { return GetParam() == Engine::Mysql; }
    const TempStation &station() const { return *station_; }

    // Runs a statement and fails the test unless it answers "OK".
    void exec(const QString &sql, const QVariantList &values = {});
    // The first field of the first row of a query, as text.
    QString scalar(const QString &sql, const QVariantList &values = {});

private:
    std::unique_ptr<TempStation> station_;
};

std::string EngineName(const ::testing::TestParamInfo<Engine> &info);

// Plays n stations on the test's database at once: body(station) runs on a thread of its own with
// a connection of its own (0 <= station < n), all starting together; returns when all are done.
void RunStations(int n, const std::function<void(int station)> &body);

// Makes this thread's connection give up at once on a write lock another station holds (the
// database's on SQLite, a row's on MariaDB) instead of waiting for it, so that a station run at a
// chosen moment tells whether the lock is held just then: its transaction fails. Until the
// connection closes (a station's closes when its body ends).
QString StopWaitingForLocks();

} // namespace lumora::testing

#define LUMORA_ON_BOTH_ENGINES(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(                                                                                \
        Engines, Suite,                                                                                      \
        ::testing::Values(::lumora::testing::Engine::Sqlite, ::lumora::testing::Engine::Mysql),              \
        ::lumora::testing::EngineName)
