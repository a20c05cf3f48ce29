// A database server that hangs, drops a connection or is restarted: a desk gets a clear answer in
// bounded time, a read is sent again, a write never twice.
#include "db/connection.h"
#include "db/gbk.h"
#include "db/status.h"
#include "test_database.h"

#include <QDate>
#include <QDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;

class ServerFaults : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!onMysql())
            GTEST_SKIP() << "a server's faults; the embedded database has none of these";
    }
    void TearDown() override {
        SetThreadStatementTimeout(std::nullopt);
        DatabaseTest::TearDown();
    }

    // Runs statement on this station while another station drops its connection after a moment.
    QString dropConnectionDuring(const QString &statement) {
        const QString id = scalar("select connection_id()");
        QString status;
        std::thread killer([&] {
            QThread::msleep(400);
            RunSql("kill connection " + id); // the server's own statement takes no placeholder
            CloseConnection();
        });
        status = RunSql(statement);
        killer.join();
        return status;
    }
};

TEST_P(ServerFaults, AStatementWithoutAnswerFailsWithinItsBound) {
    // Answered, the statement would be "OK" after six seconds: the timeout text says the bound
    // cut it short.
    SetThreadStatementTimeout(1);
    const QString status = RunSql("select sleep(6)");
    EXPECT_TRUE(status.contains("秒内没有回答")) << status.toStdString();
    EXPECT_EQ(RunSql("select 1"), kOk) << "the next statement opens a new connection";
    // A report's worker waits as long as its query takes.
    SetThreadStatementTimeout(0);
    EXPECT_EQ(RunSql("select sleep(2)"), kOk);
}

TEST_P(ServerFaults, AReadThatLostItsConnectionIsSentAgainAWriteIsNot) {
    EXPECT_EQ(dropConnectionDuring("select sleep(1.5) as waited"), kOk);
    EXPECT_EQ(GetRecordset()->recordCount(), 1);

    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    const QString status = dropConnectionDuring(
        "insert into kovarin_dingdan (udrfnbr) select '202401050001' from dual where sleep(1.5) = 0");
    EXPECT_NE(status, kOk) << "a write that may have been done is not done twice";
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan"), "0");
    // The desk reads what it can do; the log keeps what the server said.
    const QString number = status.section(':', 0, 0);
    EXPECT_TRUE(QStringList({"2006", "2013", "2055"}).contains(number)) << status.toStdString();
    EXPECT_EQ(status, number + ": 数据库连接中断，请稍后再试");
    const QString log = DecodeGbk(lumora::testing::FileBytes(
        station().path("log/log" + QDate::currentDate().toString("yyyyMMdd") + ".txt")));
    EXPECT_TRUE(log.contains("数据库：" + number + ": ") && !log.contains("请稍后再试")) << log.toStdString();
}

TEST_P(ServerFaults, ATransactionCutOffIsNeitherSentAgainNorCommitted) {
    Transaction t;
    ASSERT_EQ(t.status(), kOk);
    ASSERT_EQ(RunSql("insert into kovarin_dingdan (udrfnbr) values ('202401050001')"), kOk);
    EXPECT_NE(dropConnectionDuring("select sleep(1.5)"), kOk);
    EXPECT_NE(t.commit(), kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan"), "0");
}

TEST_P(ServerFaults, ATransactionBegunAfterTheServerDroppedAnIdleConnectionReconnects) {
    // The server drops a connection left idle past its wait_timeout; the station does not know
    // until it next sends something, and here that is the begin of a transaction.
    ASSERT_EQ(RunSql("set session wait_timeout = 1"), kOk);
    QThread::msleep(2500);
    Transaction t;
    ASSERT_EQ(t.status(), kOk);
    ASSERT_EQ(RunSql("insert into kovarin_dingdan (udrfnbr) values ('202401050001')"), kOk);
    EXPECT_EQ(t.commit(), kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan"), "1");
}

LUMORA_ON_BOTH_ENGINES(ServerFaults);
