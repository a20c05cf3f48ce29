// Texts longer than their column: the layer refuses them with one message on both engines before
// anything is written, counting characters (not UTF-16 units), in every form of insert and update
// the suite writes with; it leaves every other value to the database, and refuses a write of a form
// it cannot read rather than let its texts pass unheld.
#include "db/connection.h"
#include "db/status.h"
#include "test_database.h"

#include <QAtomicInt>
#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;

namespace {

// The refusal stands alone as the status, with no leading number such as the "5: " of a form not
// read. It names udflag by its column name, while uddesc and uuname are named by a Chinese label
// in their own messages.
const QString kFlagTooLong = QStringLiteral("“udflag”最多 10 个字符！");

// The count is of pieces, not of UTF-16 units: ten of a character outside the basic plane make a
// QString of size 20 that still counts as 10 characters.
QString Repeated(const QString &piece, int times) {
    return piece.repeated(times);
}

} // namespace

class ColumnWidths : public DatabaseTest {
protected:
    // Leaves one order, b0, whose flag and memo have known texts. The tests compare against
    // exactly these after a refusal, so a change here must be carried into their expected strings
    // and their reset statements.
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the insert needs a connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_dingdan (udrfnbr, udflag, uddesc) values ('b0', '进行中', 'old')");
    }
};

// Each case writes once and then queries the table, so a refusal is proved by the stored rows as
// well as by the message. The later cases must be written although they bind long texts, because
// those texts go to a condition, a memo, a number column or an expression.
TEST_P(ColumnWidths, TextsPastTheirWidthAreRefusedBeforeWriting) {
    const QString ten = Repeated("a", 10), eleven = Repeated("a", 11);
    const QString chinese10 = Repeated("预", 10), chinese11 = Repeated("预", 11);
    const QString outside10 = Repeated("\U00020000", 10); // 20 UTF-16 units, 10 characters
    // At 300 characters this is longer than both udflag (10) and uddesc (200), so it gets through
    // only where it is not held to either width.
    const QString memo = Repeated("单", 300);
    const char *insert = "insert into kovarin_dingdan (udrfnbr, udflag, uddesc) values (?, ?, ?)";
    // The marks stand in another order than in the insert: uddesc comes first here and udflag
    // second. A text matched to the wrong column would therefore name the wrong column in its
    // refusal, or pass.
    const char *update = "update kovarin_dingdan set uddesc = ?, udflag = ? where udrfnbr = ?";
    // In the case with concat(?, ?) four marks fill three columns. Matching marks to columns by
    // plain count would give the second 15-character text to udflag and refuse it; the marks
    // inside the expression have to be passed over, so that "ok" is the one held to 10.
    struct Case {
        const char *what;
        QString statement;
        QVariantList values;
        QString refusal;              // empty: written
        // The check runs for refused writes too, where it must answer the state before the write.
        // For several rows that is "1", b0 alone: the first new row fits, yet it is not written
        // either.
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
         QStringLiteral("“备注”最多 200 个字符！"),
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
        {"a long text in an insert's select condition",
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
        // No condition is needed, since only b0 is left by now. udnumber is cleared as well
        // because one case sets it to 12.
        exec("update kovarin_dingdan set udflag = '进行中', uddesc = 'old', udnumber = null");
        const Outcome out = Write(c.statement, c.values);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(out.status, kOk);
        } else {
            // The whole status is compared, so a database error about the length, in either
            // engine's own words, would fail here.
            EXPECT_EQ(out.status, c.refusal);
            EXPECT_EQ(out.rows, 0);
            EXPECT_FALSE(out.refused) << "a text too long is no guard that found its row gone";
        }
        EXPECT_EQ(scalar(c.check), c.expected);
    }
}

// Every form of insert and update the suite runs, on both engines: a text at its width is written,
// one past it refused with the width's message and nothing of the statement written. "T" in the
// values stands for the text.
TEST_P(ColumnWidths, EveryFormOfWriteIsHeldToTheWidths) {
    // uuname's width of 20 is reached only by statements without a column list, so the column has
    // to be found from the place of the value in the table.
    const QString unitTooLong = QStringLiteral("“单位名称”最多 20 个字符！");
    // "T" marks the one value that varies, and table and column say where it must arrive. An empty
    // refusal means udflag's message. Literals take a column but no mark: in values (?, 'ok'), (?,
    // ?) the third bound value belongs to udflag of the second row.
    struct Case {
        const char *what;
        QString statement;
        QVariantList values;
        QString table, column, refusal = {};
    } cases[] = {
        {"insert with a column list",
         "insert into kovarin_dingdan (udrfnbr, udflag) values (?, ?)",
         {"b1", "T"},
         "kovarin_dingdan",
         "udflag"},
        {"several rows, the last too long",
         "insert into kovarin_dingdan (udrfnbr, udflag) values (?, 'ok'), (?, ?)",
         {"b1", "b2", "T"},
         "kovarin_dingdan",
         "udflag"},
        {"back-quoted names",
         "insert into `kovarin_dingdan` (`udrfnbr`, `UDFLAG`) values (?, ?)",
         {"b1", "T"},
         "kovarin_dingdan",
         "udflag"},
        {"replace",
         "replace into kovarin_dingdan (udrfnbr, udflag) values (?, ?)",
         {"b1", "T"},
         "kovarin_dingdan",
         "udflag"},
        {"without a column list",
         "insert into kovarin_unit values (?, ?)",
         {"zf000009", "T"},
         "kovarin_unit",
         "uuname",
         unitTooLong},
        // The form of every guarded save (db::SaveRow with guards: cards, vouchers, ...).
        {"a guarded insert's select",
         "insert into kovarin_dingdan (udrfnbr, udflag, uddesc) select ?, ?, ? from (select 1 as one) o "
         "where not exists (select 1 from kovarin_dingdan where udrfnbr = ?)",
         {"b1", "T", "x", "b1"},
         "kovarin_dingdan",
         "udflag"},
        {"a select with aliases",
         "insert into kovarin_dingdan (udrfnbr, udflag) select ? as k, ? f",
         {"b1", "T"},
         "kovarin_dingdan",
         "udflag"},
        {"a select of a union",
         "insert into kovarin_dingdan (udrfnbr, udflag) select ?, 'ok' union all select ?, ?",
         {"b1", "b2", "T"},
         "kovarin_dingdan",
         "udflag"},
        {"a select without a column list",
         "insert into kovarin_unit select ?, ?",
         {"zf000009", "T"},
         "kovarin_unit",
         "uuname",
         unitTooLong},
        {"an update of several columns",
         "update kovarin_dingdan set uddesc = ?, udflag = ? where udrfnbr = ?",
         {"new", "T", "b0"},
         "kovarin_dingdan",
         "udflag"},
        {"an update through an alias",
         "update kovarin_dingdan as d set udflag = ? where d.udrfnbr = ?",
         {"T", "b0"},
         "kovarin_dingdan",
         "udflag"},
        {"an update of back-quoted names",
         "update `kovarin_dingdan` set `udflag` = ? where `udrfnbr` = ?",
         {"T", "b0"},
         "kovarin_dingdan",
         "udflag"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString refusal = c.refusal.isEmpty() ? kFlagTooLong : c.refusal;
        // The width follows from the refusal: 10 for the default message, 20 for a case that gives
        // its own. A case on a column of any other width needs this line changed too.
        const int width = c.refusal.isEmpty() ? 10 : 20;
        for (const bool tooLong : {false, true}) {
            // Both passes start from b0 alone. The guarded insert depends on it: if b1 were left
            // from the pass before, its "not exists" would select no row and nothing would be
            // written.
            exec("delete from kovarin_dingdan where udrfnbr <> 'b0'");
            exec("delete from kovarin_unit");
            exec("update kovarin_dingdan set udflag = '进行中', uddesc = 'old'");
            const QString text = Repeated("长", tooLong ? width + 1 : width);
            // A fresh copy for each pass, since the placeholder is overwritten and the second pass
            // has to find "T" again.
            QVariantList values = c.values;
            for (QVariant &v : values)
                if (v.toString() == "T")
                    v = text;
            const Outcome out = Write(c.statement, values);
            if (!tooLong) {
                EXPECT_EQ(out.status, kOk);
                // Exactly one row may hold the text: a row written with 'ok' beside it does not
                // count. The names are put into the statement because a table or column cannot be
                // bound.
                EXPECT_EQ(
                    scalar(QString("select count(*) from %1 where %2 = ?").arg(c.table, c.column), {text}),
                    "1");
                continue;
            }
            EXPECT_EQ(out.status, refusal);
            EXPECT_FALSE(out.refused);
            EXPECT_EQ(scalar("select count(*) from kovarin_unit"), "0");
            // The update of several columns sets uddesc to "new" ahead of the long flag; "old"
            // here shows that the fitting column was not written by itself.
            EXPECT_EQ(scalar("select group_concat(concat(udrfnbr, udflag, uddesc)) from kovarin_dingdan"),
                      "b0进行中old");
        }
    }
}

// A write of a form the layer does not read, to a table of the schema, is refused whenever it binds
// a text (its texts could not be held to their widths); nothing is sent.
TEST_P(ColumnWidths, AWriteOfAFormNotReadIsRefusedWhenItBindsAText) {
    const QString refused = QStringLiteral("5: 内部错误：无法核对写入 kovarin_dingdan 的文字，语句未执行");
    // The bound texts are at most two characters long, so it is the form of the statement that is
    // refused here and not a length.
    const char *statements[] = {
        "insert into kovarin_dingdan (udrfnbr, udflag) values (?, ?) on duplicate key update udflag = ?",
        "update kovarin_dingdan, kovarin_detail set udflag = ? where udrfnbr = ? and derfnbr = ?",
    };
    for (const char *statement : statements) {
        SCOPED_TRACE(statement);
        const Outcome out = Write(statement, {"b0", "完成", "x"});
        EXPECT_EQ(out.status, refused);
        EXPECT_FALSE(out.refused);
        EXPECT_EQ(scalar("select concat(udrfnbr, udflag) from kovarin_dingdan"), "b0进行中");
    }
}

// The guarded write and a plain statement answer the same message, and inside a transaction the
// refusal takes back what the transaction wrote before it.
TEST_P(ColumnWidths, EveryWritePathRefusesAlike) {
    const QString eleven = Repeated("否", 11);
    // b0 does stand at 进行中, so the guard itself would hold and its message must not appear. The
    // outcome has failed() true with refused false, which lets a caller tell a text too long from
    // a row that was gone.
    const Outcome guarded =
        GuardedWrite("update kovarin_dingdan set udflag = ? where udrfnbr = ? and udflag = ?",
                     {eleven, "b0", "进行中"}, "该帐单已经结帐！");
    EXPECT_EQ(guarded.status, kFlagTooLong);
    EXPECT_FALSE(guarded.refused);
    EXPECT_TRUE(guarded.failed());

    EXPECT_EQ(RunSql("insert into kovarin_dingdan (udrfnbr, udflag) values (?, ?)", {"b1", eleven}),
              kFlagTooLong);
    // After the refusal the recordset can still be asked for, and it counts no rows.
    EXPECT_EQ(GetRecordset()->recordCount(), 0);

    const QString status = RunTransaction([&] {
        // This write fits and succeeds, so there is something to take back when the second one is
        // refused.
        const Outcome first =
            Write("update kovarin_dingdan set uddesc = ? where udrfnbr = ?", {"changed", "b0"});
        // Returning the first write's own status keeps its failure from passing for the width
        // refusal expected below.
        if (!first.ok())
            return first.status;
        return Write("update kovarin_dingdan set udflag = ? where udrfnbr = ?", {eleven, "b0"}).status;
    });
    // RunTransaction hands back the status its function returned, unchanged.
    EXPECT_EQ(status, kFlagTooLong);
    EXPECT_EQ(scalar("select concat(udflag, uddesc) from kovarin_dingdan"), "进行中old");
}

// Stations writing the same statements at once (the print service's threads, two tills) each get
// their own answer: every text that fits is written and every one too long refused.
TEST_P(ColumnWidths, StationsAtOnceEachGetTheirOwnAnswer) {
    // Keep kWrites even. The refusals are the odd i, 12 of 24 for each station; with 25 writes
    // there would still be 12, while kStations * kWrites / 2 would give 50 instead of 48.
    constexpr int kStations = 4, kWrites = 24;
    QAtomicInt refused, failed;
    RunStations(kStations, [&](int station) {
        for (int i = 0; i < kWrites; ++i) {
            const bool tooLong = i % 2 == 1;
            // Station and count together make each key unique, so no insert meets another's row,
            // and the leading s keeps b0 out of the final count.
            const QString key = QStringLiteral("s%1-%2").arg(station).arg(i);
            // A statement text of each station's own too, so that the shared plans grow while others read.
            const QString statement =
                i % 5 == 0 ? QStringLiteral("insert into kovarin_dingdan (udrfnbr, udflag, udname) "
                                            "values (?, ?, '%1')")
                                 .arg(station)
                           : QStringLiteral("insert into kovarin_dingdan (udrfnbr, udflag) values (?, ?)");
            const Outcome out = Write(statement, {key, Repeated(tooLong ? "满" : "空", tooLong ? 11 : 10)});
            // Everything but the two right answers counts as failed: a fitting text not written, a
            // long one written, or a long one refused with another message, as when a station gets
            // an answer meant for its neighbour.
            if (out.status == kFlagTooLong && tooLong)
                refused.ref();
            else if (!out.ok() || tooLong)
                failed.ref();
        }
    });
    EXPECT_EQ(failed.loadRelaxed(), 0);
    // 4 * 24 / 2 = 48 refusals, and below 4 * (24 - 12) = 48 rows written, so each write is
    // accounted for once.
    EXPECT_EQ(refused.loadRelaxed(), kStations * kWrites / 2);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udrfnbr like 's%'"),
              QString::number(kStations * (kWrites - kWrites / 2)));
}

// The TEST_P bodies above run only through an instantiation, which gives the suite its engines.
LUMORA_ON_BOTH_ENGINES(ColumnWidths);
