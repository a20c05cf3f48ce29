// The print-queue row writer.
#include "db/connection.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "test_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;

class PrintQueue : public DatabaseTest {};

TEST_P(PrintQueue, WritesOneRowWithTheNextKeyAndTheStationClock) {
    ASSERT_EQ(QueuePrintJob("点菜单", "张三", "202401050001", "'202401050001001','202401050001002'", "",
                            "pr000001", "fk000001", "热菜"),
              kOk);
    ASSERT_EQ(RunSql("select * from kovarin_dayinduilie"), kOk);
    const auto rs = GetRecordset();
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("ddrfnbr"), "dd00000001");
    EXPECT_EQ(rs->text("ddtype"), "点菜单");
    EXPECT_EQ(rs->text("ddperson"), "张三");
    EXPECT_EQ(rs->text("ddzhangdanid"), "202401050001");
    EXPECT_EQ(rs->text("dddesc"), "'202401050001001','202401050001002'");
    EXPECT_EQ(rs->text("ddprnbr"), "pr000001");
    EXPECT_EQ(rs->text("ddxnbr"), "fk000001");
    EXPECT_EQ(rs->text("ddto"), "热菜");
    const QDateTime queued = QDateTime::fromString(rs->text("ddtime"), "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(queued.isValid()) << rs->text("ddtime").toStdString();
    EXPECT_LE(qAbs(queued.secsTo(QDateTime::currentDateTime())), 5);
    // Empty arguments and the period start are empty texts, never NULL: printhub hands them on.
    EXPECT_FALSE(rs->isNull("ddprintname"));
    EXPECT_FALSE(rs->isNull("ddstart"));
    EXPECT_EQ(rs->text("ddstart"), "");
}

TEST_P(PrintQueue, KeysFollowTheQueueAndNeverComeBackAfterPrinting) {
    exec("insert into kovarin_dayinduilie (ddrfnbr) values ('dd00000041')");
    ASSERT_EQ(QueuePrintJob("打印通知", "李四", "", "请到前台", "", "pr000001", "", ""), kOk);
    EXPECT_EQ(scalar("select max(ddrfnbr) from kovarin_dayinduilie"), "dd00000042");
    EXPECT_EQ(scalar("select ddzhangdanid from kovarin_dayinduilie where ddrfnbr = 'dd00000042'"), "");
    exec("delete from kovarin_dayinduilie"); // printhub has printed everything
    ASSERT_EQ(QueuePrintJob("菜单", "李四", "", "", "", "", "", ""), kOk);
    EXPECT_EQ(scalar("select ddrfnbr from kovarin_dayinduilie"), "dd00000043");
}

TEST_P(PrintQueue, AFailedKeyDrawWritesNothing) {
    exec("insert into kovarin_dayinduilie (ddrfnbr) values ('dd0000001x')");
    const QString status = QueuePrintJob("菜单", "李四", "", "", "", "", "", "");
    EXPECT_TRUE(status.startsWith("13: ")) << status.toStdString();
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "1");
}

LUMORA_ON_BOTH_ENGINES(PrintQueue);
