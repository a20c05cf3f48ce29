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
    // The station's clock, read around the write, to the second it stores.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-999);
    ASSERT_EQ(QueuePrintJob("点菜单", "张三", "202401050001", "'202401050001001','202401050001002'", "",
                            "pr000001", "fk000001", "热菜"),
              kOk);
    const QDateTime after = QDateTime::currentDateTime();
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
    EXPECT_TRUE(before <= queued && queued <= after) << rs->text("ddtime").toStdString();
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

// The texts a desk writes into a row and printhub reads back: what goes in comes out, whatever it holds.
TEST(PrintQueueTexts, LineKeyListsParseBackIntoTheirKeys) {
    EXPECT_EQ(LineKeyList({"202401050001001", "202401050001002"}), "'202401050001001','202401050001002'");
    EXPECT_EQ(LineKeyList({}), "");
    struct Case {
        QString list;
        QStringList keys;
    };
    const Case cases[] = {
        {"'k1','k2'", {"k1", "k2"}},
        {" 'k1' , 'k2' ", {"k1", "k2"}}, // blanks between the entries
        {"k1,k2", {"k1", "k2"}},         // unquoted entries
        {"'k1',,''", {"k1"}},            // empty entries
        {"", {}},
        {"'k1", {"k1"}},                          // an unclosed quote ends with the text
        {"'k1') or ('1'='1", {"k1) or ('1'='1"}}, // one key, bound as it is
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseLineKeyList(c.list), c.keys) << c.list.toStdString();
    const QStringList hostile = {"a'b",   "x','y", "'); delete from kovarin_detail; --",
                                 " pad ", "逗,号", "''"};
    EXPECT_EQ(ParseLineKeyList(LineKeyList(hostile)), hostile);
}

TEST(PrintQueueTexts, PackedFieldsUnpackIntoTheSameFields) {
    // Fields without "#" or "\" keep the stored form.
    const QStringList plain = {"8", "张三", "4", "2026-01-05 18:00:00", "李四"};
    EXPECT_EQ(PackTicketFields(plain), "8###张三###4###2026-01-05 18:00:00###李四");
    EXPECT_EQ(UnpackTicketFields("8###张三###4###2026-01-05 18:00:00###李四"), plain);
    const QList<QStringList> hostile = {
        {"a###b", "c"}, {"#", "##", "###", "####"}, {"\\", "\\#", "x\\"}, {"", "", ""}, {"end#", "#start"},
    };
    for (const QStringList &fields : hostile)
        EXPECT_EQ(UnpackTicketFields(PackTicketFields(fields)), fields)
            << PackTicketFields(fields).toStdString();
    // A lone "#" of an older writer stays in its field.
    EXPECT_EQ(UnpackTicketFields("A#1###b"), (QStringList{"A#1", "b"}));
}

LUMORA_ON_BOTH_ENGINES(PrintQueue);
