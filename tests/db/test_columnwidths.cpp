// Texts longer than their column: the layer refuses them with one message on both engines before
// anything is written, counting characters (not UTF-16 units), and leaves every other value and
// every statement of another form to the database.
#include "db/connection.h"
#include "db/status.h"
#include "test_database.h"

#include <QAtomicInt>
#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;

namespace {

const QString kFlagTooLong = QStringLiteral("“udflag”最多 10 个字符！");

QString Repeated(const QString &piece, int times) {
    return piece.repeated(times);
}

} // namespace

class ColumnWidths : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        exec("insert into kovarin_dingdan (udrfnbr, udflag, uddesc) values ('b0', '进行中', 'old')");
    }
};

TEST_P(ColumnWidths, TextsPastTheirWidthAreRefusedBeforeWriting) {
    const QString ten = Repeated("a", 10), eleven = Repeated("a", 11);
    const QString chinese10 = Repeated("预", 10), chinese11 = Repeated("预", 11);
    const QString outside10 = Repeated("\U00020000", 10); // 20 UTF-16 units, 10 characters
    const QString memo = Repeated("单", 300);
    const char *insert = "insert into kovarin_dingdan (udrfnbr, udflag, uddesc) values (?, ?, ?)";
    const char *update = "update kovarin_dingdan set uddesc = ?, udflag = ? where udrfnbr = ?";
    struct Case {
        const char *what;
        QString statement;
        QVariantList values;
        QString refusal;              // empty: written
        QString check, expected = {}; // a query after the write and what it answers
    } cases[] = {
        {"insert at width",
         insert,
         {"b1", ten, "x"},
         {},
         "select udflag from kovarin_dingdan where udrfnbr = 'b1'",
         ten},
        {"insert past width",
         insert,
         {"b1", eleven, "x"},
         kFlagTooLong,
         "select count(*) from kovarin_dingdan where udrfnbr = 'b1'",
         "0"},
        {"Chinese at width",
         insert,
         {"b1", chinese10, "x"},
         {},
         "select udflag from kovarin_dingdan where udrfnbr = 'b1'",
         chinese10},
        {"Chinese past width",
         insert,
         {"b1", chinese11, "x"},
         kFlagTooLong,
         "select count(*) from kovarin_dingdan where udrfnbr = 'b1'",
         "0"},
        {"outside the basic plane",
         insert,
         {"b1", outside10, "x"},
         {},
         "select udflag from kovarin_dingdan where udrfnbr = 'b1'",
         outside10},
        {"names in capitals",
         "INSERT INTO kovarin_dingdan (UDRFNBR, UDFLAG) VALUES (?, ?)",
         {"b1", eleven},
         kFlagTooLong,
         "select count(*) from kovarin_dingdan where udrfnbr = 'b1'",
         "0"},
        {"the history twin",
         "insert into kovarin_dingdan1 (udrfnbr, udflag) values (?, ?)",
         {"b1", eleven},
         kFlagTooLong,
         "select count(*) from kovarin_dingdan1",
         "0"},
        {"several rows",
         "insert into kovarin_dingdan (udrfnbr, udflag) values (?, ?), (?, ?)",
         {"b1", ten, "b2", chinese11},
         kFlagTooLong,
         "select count(*) from kovarin_dingdan",
         "1"},
        {"update at width",
         update,
         {"new", chinese10, "b0"},
         {},
         "select udflag from kovarin_dingdan where udrfnbr = 'b0'",
         chinese10},
        {"update past width",
         update,
         {"new", chinese11, "b0"},
         kFlagTooLong,
         "select concat(udflag, uddesc) from kovarin_dingdan where udrfnbr = 'b0'",
         "进行中old"},
        {"update with an alias",
         "update kovarin_dingdan d set d.udflag = ? where d.udrfnbr = ?",
         {eleven, "b0"},
         kFlagTooLong,
         "select udflag from kovarin_dingdan where udrfnbr = 'b0'",
         "进行中"},
        {"another width",
         update,
         {Repeated("x", 201), "ok", "b0"},
         QStringLiteral("“uddesc”最多 200 个字符！"),
         "select uddesc from kovarin_dingdan where udrfnbr = 'b0'",
         "old"},
        // A value for no text column, or no value of a column at all, is the database's.
        {"a memo",
         "insert into kovarin_dayinduilie (ddrfnbr, dddesc) values (?, ?)",
         {"dd1", memo},
         {},
         "select dddesc from kovarin_dayinduilie",
         memo},
        {"a number column given a text",
         "update kovarin_dingdan set udnumber = ? where udrfnbr = ?",
         {"000000000012", "b0"},
         {},
         "select udnumber from kovarin_dingdan where udrfnbr = 'b0'",
         "12"},
        {"a long text in the condition",
         "update kovarin_dingdan set udflag = ? where uddesc <> ?",
         {"完成", memo},
         {},
         "select udflag from kovarin_dingdan",
         "完成"},
        {"an expression among the values",
         "insert into kovarin_dingdan (udrfnbr, uddesc, udflag) values (?, concat(?, ?), ?)",
         {"b1", Repeated("长", 15), Repeated("长", 15), "ok"},
         {},
         "select length(uddesc) > 0 from kovarin_dingdan where udrfnbr = 'b1'",
         "1"},
        {"a statement of another form",
         "insert into kovarin_dingdan1 (udflag, udrfnbr) select 'x', udrfnbr from kovarin_dingdan where "
         "uddesc <> ?",
         {memo},
         {},
         "select count(*) from kovarin_dingdan1",
         "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec("delete from kovarin_dingdan where udrfnbr <> 'b0'");
        exec("delete from kovarin_dingdan1");
        exec("delete from kovarin_dayinduilie");
        exec("update kovarin_dingdan set udflag = '进行中', uddesc = 'old', udnumber = null");
        const Outcome out = Write(c.statement, c.values);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(out.status, kOk);
        } else {
            EXPECT_EQ(out.status, c.refusal);
            EXPECT_EQ(out.rows, 0);
            EXPECT_FALSE(out.refused) << "a text too long is no guard that found its row gone";
        }
        EXPECT_EQ(scalar(c.check), c.expected);
    }
}

// The guarded write and a plain statement answer the same message, and inside a transaction the
// refusal takes back what the transaction wrote before it.
TEST_P(ColumnWidths, EveryWritePathRefusesAlike) {
    const QString eleven = Repeated("否", 11);
    const Outcome guarded =
        GuardedWrite("update kovarin_dingdan set udflag = ? where udrfnbr = ? and udflag = ?",
                     {eleven, "b0", "进行中"}, "该帐单已经结帐！");
    EXPECT_EQ(guarded.status, kFlagTooLong);
    EXPECT_FALSE(guarded.refused);
    EXPECT_TRUE(guarded.failed());

    EXPECT_EQ(RunSql("insert into kovarin_dingdan (udrfnbr, udflag) values (?, ?)", {"b1", eleven}),
              kFlagTooLong);
    EXPECT_EQ(GetRecordset()->recordCount(), 0);

    const QString status = RunTransaction([&] {
        const Outcome first =
            Write("update kovarin_dingdan set uddesc = ? where udrfnbr = ?", {"changed", "b0"});
        if (!first.ok())
            return first.status;
        return Write("update kovarin_dingdan set udflag = ? where udrfnbr = ?", {eleven, "b0"}).status;
    });
    EXPECT_EQ(status, kFlagTooLong);
    EXPECT_EQ(scalar("select concat(udflag, uddesc) from kovarin_dingdan"), "进行中old");
}

// Stations writing the same statements at once (the print service's threads, two tills) each get
// their own answer: every text that fits is written and every one too long refused.
TEST_P(ColumnWidths, StationsAtOnceEachGetTheirOwnAnswer) {
    constexpr int kStations = 4, kWrites = 24;
    QAtomicInt refused, failed;
    RunStations(kStations, [&](int station) {
        for (int i = 0; i < kWrites; ++i) {
            const bool tooLong = i % 2 == 1;
            const QString key = QStringLiteral("s%1-%2").arg(station).arg(i);
            // A statement text of each station's own too, so that the shared plans grow while others read.
            const QString statement =
                i % 5 == 0 ? QStringLiteral("insert into kovarin_dingdan (udrfnbr, udflag, udname) "
                                            "values (?, ?, '%1')")
                                 .arg(station)
                           : QStringLiteral("insert into kovarin_dingdan (udrfnbr, udflag) values (?, ?)");
            const Outcome out = Write(statement, {key, Repeated(tooLong ? "满" : "空", tooLong ? 11 : 10)});
            if (out.status == kFlagTooLong && tooLong)
                refused.ref();
            else if (!out.ok() || tooLong)
                failed.ref();
        }
    });
    EXPECT_EQ(failed.loadRelaxed(), 0);
    EXPECT_EQ(refused.loadRelaxed(), kStations * kWrites / 2);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udrfnbr like 's%'"),
              QString::number(kStations * (kWrites - kWrites / 2)));
}

LUMORA_ON_BOTH_ENGINES(ColumnWidths);
