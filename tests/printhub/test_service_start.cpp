// The print service's start on both engines, as its main runs it: one service per computer and
// database, so a second start for the database a running service holds says so and ends before it opens
// a window, while another house's service on the same computer is no reason to stop.
#include "db/connection.h"
#include "db/status.h"
#include "platform/singleinstance.h"
#include "session/programstart.h"
#include "setup.h"
#include "test_database.h"
#include "test_messages.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::DatabaseTest;

namespace {

const QString kSecondService = "打印服务已经在本机为该数据库运行，不能再启动一个！";

class ServiceStart : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(setup::WriteStationConfig(station().folder(), db::CurrentConnectionSettings()), db::kOk);
        // The locks of this test's services, apart from any of this computer.
        hadTemp_ = qEnvironmentVariableIsSet("TMPDIR");
        oldTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
    }
    void TearDown() override {
        if (hadTemp_)
            qputenv("TMPDIR", oldTemp_);
        else
            qunsetenv("TMPDIR");
        DatabaseTest::TearDown();
    }

    // Starts the service as main does; the window factory stands in for its window.
    static int start(const session::MainWindowFactory &window) {
        return session::StartWithoutSignIn("printhub", window,
                                           session::OneCopyPerDatabase("printhub", kSecondService));
    }
    static QString lockName() {
        return platform::DatabaseInstanceName("printhub", db::CurrentConnectionSettings());
    }

    QTemporaryDir temp_;
    bool hadTemp_ = false;
    QByteArray oldTemp_;
    lumora::testing::MessageRecorder messages;
};

} // namespace

TEST_P(ServiceStart, ASecondServiceForTheSameDatabaseSaysSoAndEnds) {
    const platform::SingleInstance running(lockName());
    ASSERT_TRUE(running.first());
    bool opened = false;
    EXPECT_EQ(start([&]() -> QWidget * {
                  opened = true;
                  return nullptr;
              }),
              0);
    EXPECT_FALSE(opened) << "no window";
    EXPECT_EQ(messages.shown, QStringList{kSecondService});
}

TEST_P(ServiceStart, AnotherHousesServiceOnThisComputerDoesNotStopIt) {
    db::ConnectionSettings elsewhere;
    elsewhere.type = db::kTypeMysql;
    elsewhere.server = "10.0.0.9";
    const platform::SingleInstance otherHouse(platform::DatabaseInstanceName("printhub", elsewhere));
    ASSERT_TRUE(otherHouse.first());
    bool opened = false;
    EXPECT_EQ(start([&]() -> QWidget * {
                  opened = true;
                  // While it runs it holds its database's lock.
                  const platform::SingleInstance second(lockName());
                  EXPECT_FALSE(second.first());
                  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
                  return nullptr;
              }),
              0);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();
    const platform::SingleInstance afterwards(lockName());
    EXPECT_TRUE(afterwards.first()) << "the lock goes with the service's end";
}

LUMORA_ON_BOTH_ENGINES(ServiceStart);
