// Statements on both engines: bound values, result sets that outlive later statements, status
// texts of refused statements and failed connections, and the transaction scope.
#include "db/connection.h"
#include "db/gbk.h"
#include "db/schema.h"
#include "db/settings.h"
#include "db/status.h"
#include "test_database.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;
using lumora::testing::StopWaitingForLocks;
using lumora::testing::TempStation;

namespace {

// The number may be negative and the description must start with a non-blank character: "1205: x"
// and "-1: x" match, while "5: " and "x: 5" do not. The dot stops at a line break, so a
// description running over several lines fails as well.
const QRegularExpression kStatusShape(QStringLiteral("^-?\\d+: \\S.*$"));

// A print-queue row with just a key and a text: the smallest row the tests can write.
QString insertRow(const QString &key, const QVariant &text) {
    // The text is taken as a QVariant so that a caller can bind a NULL (an empty QVariant) as well
    // as an empty text; the values fill the question marks in order.
    return RunSql("insert into kovarin_dayinduilie (ddrfnbr, dddesc) values (?, ?)", {key, text});
}

} // namespace

// Adds nothing to DatabaseTest; a class of its own gives these tests their own suite name, under
// which they are instantiated for the engines below.
class Statements : public DatabaseTest {};

// Each change must also replace the shared result set with a closed one, so that no caller takes
// the rows of an earlier select for the answer to its update.
TEST_P(Statements, ChangesAnswerOkAndLeaveAClosedResultSet) {
    for (const char *sql : {"insert into kovarin_dayinduilie (ddrfnbr, ddtype) values ('dd00000001', '菜单')",
                            "update kovarin_dayinduilie set ddtype = '结帐单'",
                            "delete from kovarin_dayinduilie where ddrfnbr = 'none'"}) {
        ASSERT_EQ(RunSql(sql), kOk) << sql;
        EXPECT_FALSE(GetRecordset()->isOpen()) << sql;
    }
    // A select that finds nothing differs from a change: its set is open with a count of 0 and
    // already at its end, so a loop on eof() runs zero times.
    ASSERT_EQ(RunSql("select * from kovarin_dayinduilie where ddrfnbr = ?", {"none"}), kOk);
    const auto rs = GetRecordset();
    EXPECT_TRUE(rs->isOpen());
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_TRUE(rs->eof());
}

TEST_P(Statements, BoundValuesAreStoredExactlyAsGiven) {
    // Each value would break some shortcut: quotes and backslashes a text pasted into the SQL,
    // question marks a count of markers that looks inside values, outer blanks a trim. The
    // character 𠮷 takes two UTF-16 units and four UTF-8 bytes, and the empty text must not turn
    // into a NULL.
    const QString values[] = {
        "O'Brien",          "a''b",       "C:\\temp\\n", "\\'", "what?", "? ? ?", "--; drop table x",
        "宫保鸡丁（微辣）", "  blanks  ", "𠮷野家",      ""};
    int n = 0;
    for (const QString &v : values) {
        // Pads the counter to eight digits, so the eleven values get the keys dd00000001 to
        // dd00000011 and no insert meets a key already used.
        const QString key = QString("dd%1").arg(++n, 8, 10, QChar('0'));
        ASSERT_EQ(insertRow(key, v), kOk) << v.toStdString();
        // The value is bound a second time in the condition, so a row is found only if what was
        // stored and what is compared went through the same conversion; the key keeps the answer
        // to one row.
        ASSERT_EQ(RunSql("select dddesc from kovarin_dayinduilie where ddrfnbr = ? and dddesc = ?", {key, v}),
                  kOk);
        const auto rs = GetRecordset();
        ASSERT_EQ(rs->recordCount(), 1) << v.toStdString();
        // The engine's own comparison may be looser than equality, for instance about trailing
        // blanks, so the text read back is compared here exactly.
        EXPECT_EQ(rs->text("dddesc"), v);
        EXPECT_FALSE(rs->isNull("dddesc"));
    }
}

TEST_P(Statements, NullStaysApartFromTheEmptyText) {
    ASSERT_EQ(insertRow("dd00000001", QVariant()), kOk);
    ASSERT_EQ(insertRow("dd00000002", QString()), kOk); // a null QString is still a text
    ASSERT_EQ(RunSql("select ddrfnbr, dddesc from kovarin_dayinduilie order by ddrfnbr"), kOk);
    const auto rs = GetRecordset();
    ASSERT_EQ(rs->recordCount(), 2);
    // The first row holds the NULL. The text of a NULL reads as empty too, so isNull() is what
    // tells the two rows apart.
    EXPECT_TRUE(rs->isNull("dddesc"));
    rs->moveNext();
    // The name is in capitals on purpose: a field is found whatever the case of its name.
    EXPECT_FALSE(rs->isNull("DDDESC"));
    EXPECT_EQ(rs->text("dddesc"), "");
}

TEST_P(Statements, ValuesComeBackAlikeFromBothEngines) {
    // The column udgjdate is left out, so it stays NULL for the check below. The time is given
    // without seconds, which must come back as ":00".
    exec("insert into kovarin_dingdan (udrfnbr, udnumber, udday, udysjine, udzkl, udflag) values (?, ?, ?, "
         "?, ?, ?)",
         {"202401050001", 4, QDateTime(QDate(2024, 1, 5), QTime(9, 5)), 128.5, 88, "进行中"});
    ASSERT_EQ(RunSql("select udday, udnumber, udysjine, udzkl, udflag, udgjdate from kovarin_dingdan"), kOk);
    const auto rs = GetRecordset();
    // text() gives a date-time one fixed shape, with zeros filled in: 9:05 on 5 January reads
    // "2024-01-05 09:05:00" on either engine.
    EXPECT_EQ(rs->text("udday"), "2024-01-05 09:05:00");
    EXPECT_EQ(rs->value("udnumber").toInt(), 4);
    EXPECT_DOUBLE_EQ(rs->value("udysjine").toDouble(), 128.5);
    EXPECT_DOUBLE_EQ(rs->value("udzkl").toDouble(), 88);
    EXPECT_EQ(rs->text("udflag"), "进行中");
    EXPECT_TRUE(rs->isNull("udgjdate"));
    // Date-times compare in time order on both engines.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udday >= ? and udday < ?",
                     {"2024-01-05 00:00:00", "2024-01-06 00:00:00"}),
              "1");
}

TEST_P(Statements, RowsAlikeInSomeFieldsKeepEachTheirOwnValues) {
    // Equal texts of neighbouring rows are read once and shared: a NULL, an empty text, a date-time
    // and a changed text between them must each still come back as stored.
    const struct {
        const char *key;
        QVariant text;
        QVariant time;
    } rows[] = {
        {"dd00000001", "现金", QDateTime(QDate(2025, 3, 1), QTime(12, 0))},
        {"dd00000002", "现金", QDateTime(QDate(2025, 3, 1), QTime(12, 0))},
        {"dd00000003", "", QDateTime(QDate(2025, 3, 1), QTime(12, 0, 1))},
        {"dd00000004", QVariant(), QVariant()},
        {"dd00000005", "", QVariant()},
        {"dd00000006", "现金 ", QDateTime(QDate(2025, 3, 1), QTime(12, 0, 1))},
        {"dd00000007", "现金", QDateTime(QDate(2025, 3, 1), QTime(12, 0, 1))},
    };
    // The order of the keys is the order in which the rows are read, and so decides which values
    // are neighbours: "现金" twice, then an empty text, a NULL, an empty text again, "现金" with a
    // trailing blank and at last without it.
    for (const auto &r : rows)
        exec("insert into kovarin_dayinduilie (ddrfnbr, dddesc, ddtime) values (?, ?, ?)",
             {r.key, r.text, r.time});
    ASSERT_EQ(RunSql("select ddrfnbr, dddesc, ddtime from kovarin_dayinduilie order by ddrfnbr"), kOk);
    const auto rs = GetRecordset();
    ASSERT_EQ(rs->recordCount(), static_cast<int>(std::size(rows)));
    for (const auto &r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(rs->text("ddrfnbr"), r.key);
        // Since a NULL and an empty text both read as "", rows 3, 4 and 5 differ only in this
        // check; a value carried over from the row before would show here.
        EXPECT_EQ(rs->isNull("dddesc"), r.text.isNull());
        EXPECT_EQ(rs->text("dddesc"), r.text.toString());
        EXPECT_EQ(rs->isNull("ddtime"), r.time.isNull());
        // For a NULL time the QDateTime is invalid and its toString() is empty, so the same line
        // also demands an empty text from a NULL. Rows 2 and 3 are one second apart, which a
        // comparison by the minute would miss.
        EXPECT_EQ(rs->text("ddtime"), r.time.toDateTime().toString("yyyy-MM-dd HH:mm:ss"));
        rs->moveNext();
    }
}

TEST_P(Statements, AHandleOutlivesLaterStatementsAndTheConnection) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(insertRow(QString("dd0000000%1").arg(i), QString::number(i)), kOk);
    ASSERT_EQ(RunSql("select ddrfnbr, dddesc from kovarin_dayinduilie order by ddrfnbr"), kOk);
    // The handle is fetched once and kept. Calling GetRecordset() again inside the loop would give
    // the set of the latest statement instead.
    const auto outer = GetRecordset();
    QStringList seen;
    for (; !outer->eof(); outer->moveNext()) {
        seen << outer->text("dddesc");
        // Statements inside the loop replace the shared set, not ours.
        ASSERT_EQ(RunSql("select count(*) from kovarin_dayinduilie"), kOk);
        // Changes the very row the loop stands on, which must neither move the outer set nor
        // disturb the rows it has still to give.
        ASSERT_EQ(
            RunSql("update kovarin_dayinduilie set ddtype = 'x' where ddrfnbr = ?", {outer->text("ddrfnbr")}),
            kOk);
    }
    EXPECT_EQ(seen, QStringList({"1", "2", "3"}));
    // With the connection gone nothing can be fetched any more, so going back to the first row
    // works only if the handle holds all its rows itself.
    CloseConnection();
    outer->moveFirst();
    EXPECT_EQ(outer->text("dddesc"), "1");
    EXPECT_EQ(outer->recordCount(), 3);
}

// SQLite's statements are kept rewritten by their text: each text answers its own rows and column,
// run again and again, texts alike but for a name or a quoted part, past the bound of texts kept, and
// a refused one refused each time.
TEST_P(Statements, EachTextAnswersItsOwnRunAgainAndAgain) {
    // The second round repeats the same 250 texts, so it meets both texts still kept and texts
    // dropped since, and both must answer as in the first round.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 250; ++i) {
            // One arg() call fills both %1 markers, and the loop number is then added to the
            // column's name. For i = 123 the text ends in "right('x3', 1)) as a3123" and the bound
            // value is "v123w".
            const QString sql = QString("select concat(left(?, 2), right('x%1', 1)) as a%1").arg(i % 10);
            ASSERT_EQ(RunSql(sql + QString::number(i), {QString("v%1w").arg(i)}), kOk) << i;
            const auto rows = GetRecordset();
            EXPECT_EQ(rows->fieldName(0), QString("a%1%2").arg(i % 10).arg(i)) << i;
            // For i = 123 the left two characters of "v123w" are "v1" and the right one of 'x3' is
            // "3", so the answer is "v13". A rewritten text mixed up with a similar one would give
            // another last digit or column name.
            EXPECT_EQ(rows->value(0).toString(), QString("v%1%2").arg(QString::number(i).left(1)).arg(i % 10))
                << i;
        }
        const QString refused = RunSql("select left(nosuchcolumn, 1) from kovarin_dayinduilie");
        EXPECT_TRUE(kStatusShape.match(refused).hasMatch()) << refused.toStdString();
    }
}

TEST_P(Statements, ARefusedStatementAnswersNumberAndDescription) {
    ASSERT_EQ(RunSql("select count(*) as n from kovarin_dayinduilie"), kOk);
    // Held across all the failures below, to show at the end that they close the shared set but
    // leave a handle taken earlier alone.
    const auto before = GetRecordset();
    // Four different reasons for refusal: an unknown table, an unknown column, a syntax error, and
    // a marker for which no value is given.
    for (const char *sql :
         {"select * from kovarin_nosuchtable", "select nosuchcolumn from kovarin_dayinduilie", "selec 1",
          "insert into kovarin_dayinduilie (ddrfnbr) values (?)"}) {
        const QString status = RunSql(sql);
        EXPECT_TRUE(kStatusShape.match(status).hasMatch()) << sql << " -> " << status.toStdString();
        EXPECT_FALSE(GetRecordset()->isOpen()) << sql;
    }
    // A key violation, and the first row is still there alone.
    ASSERT_EQ(insertRow("dd00000001", "a"), kOk);
    const QString status = insertRow("dd00000001", "b");
    EXPECT_TRUE(kStatusShape.match(status).hasMatch()) << status.toStdString();
    EXPECT_EQ(scalar("select dddesc from kovarin_dayinduilie"), "a");
    // The table holds one row by now, yet the old handle still reads 0: a result set is what the
    // select saw, not a view of the table.
    EXPECT_EQ(before->value("n").toInt(), 0);
}

// A text of several statements runs them in order and answers the first one's rows or changes; the
// first that fails answers its own error and how far the text went, and none after it runs.
TEST_P(Statements, ATextOfSeveralStatementsRunsThemInOrderAndTellsWhichFailed) {
    // The second select runs too, but its rows must not take the place of the first one's in the
    // shared set.
    ASSERT_EQ(RunSql("select 1 as one; select 2 as two"), kOk);
    EXPECT_EQ(GetRecordset()->fieldName(0), "one");
    EXPECT_EQ(GetRecordset()->value(0).toInt(), 1);
    // The text is split at semicolons outside quotes and comments only: the one in 'a;b' is data,
    // and "-- two;" after the last statement is no third statement.
    const Outcome both =
        Write("insert into kovarin_dayinduilie (ddrfnbr, dddesc) values ('dd00000001', 'a;b');\n"
              "insert into kovarin_dayinduilie (ddrfnbr) values ('dd00000002'); -- two;");
    ASSERT_EQ(both.status, kOk);
    // Each insert changes one row, so 1 rather than 2 shows that the counts are not added up.
    EXPECT_EQ(both.rows, 1);
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddrfnbr = 'dd00000002'"), "1");
    EXPECT_EQ(scalar("select dddesc from kovarin_dayinduilie where ddrfnbr = 'dd00000001'"), "a;b");

    const QString failed = RunSql("insert into kovarin_dayinduilie (ddrfnbr) values ('dd00000003'); "
                                  "insert into kovarin_nosuchtable (x) values (1); "
                                  "insert into kovarin_dayinduilie (ddrfnbr) values ('dd00000004')");
    EXPECT_TRUE(kStatusShape.match(failed).hasMatch()) << failed.toStdString();
    EXPECT_TRUE(failed.contains("kovarin_nosuchtable")) << failed.toStdString();
    // The suffix says that statement 2 failed, that the 1 before it was carried out and that those
    // after it were not. A caller can tell from it what is already in the database.
    EXPECT_TRUE(failed.endsWith("（第 2 条语句失败，前 1 条已执行，其后的未执行）")) << failed.toStdString();
    EXPECT_FALSE(GetRecordset()->isOpen());
    // The row dd00000003 stays: a text of several statements is no transaction, and a failure does
    // not undo the statements before it. Whoever needs all or nothing must open a Transaction.
    EXPECT_EQ(
        scalar("select count(*) from kovarin_dayinduilie where ddrfnbr in ('dd00000003', 'dd00000004')"),
        "1");
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie where ddrfnbr = 'dd00000004'"), "0");

    // Values belong to no statement of such a text in particular: it is refused whole.
    EXPECT_NE(RunSql("insert into kovarin_dayinduilie (ddrfnbr) values (?); "
                     "insert into kovarin_dayinduilie (ddrfnbr) values (?)",
                     {"dd00000005", "dd00000006"}),
              kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "3");
}

// A figure too large for a Money (a DECIMAL on MariaDB, a real on SQLite, a whole number on both)
// fails the read that meets it, which names it, on every way a read goes: it never reads as none, or
// as 0. The widest Money reads as itself.
TEST_P(Statements, AFigureTooLargeForAMoneyFailsItsRead) {
    ASSERT_EQ(
        RunSql("select 999999999999.99 as v, -999999999999.99 as w, 999999999999 as x, -999999999999 as y"),
        kOk);
    const auto widest = GetRecordset();
    EXPECT_EQ(Money::FromValue(widest->value("v")), Money::Parse("999999999999.99"));
    EXPECT_EQ(Money::FromValue(widest->value("w")), Money::Parse("-999999999999.99"));
    EXPECT_EQ(Money::FromValue(widest->value("x")), Money::Parse("999999999999"));
    EXPECT_EQ(Money::FromValue(widest->value("y")), Money::Parse("-999999999999"));
    // The figures lie just past the limit or far beyond it: 999999999999.99 + 0.01 is the first
    // sum that no longer fits. Several are asked both plainly and with a bound value ("1 = ?"),
    // and some stand between the good rows 1.5 and 2.5, so that a failure in mid-read is met too.
    const struct {
        const char *sql;
        QVariantList values;
    } cases[] = {
        {"select 1000000000000.00 as v", {}},
        {"select 12345678901234567.89 as v", {}},
        {"select v from (select 12345678901234567.89 as v) t where 1 = ?", {1}},
        {"select v from (select 1.5 as v union all select -12345678901234567.89 union all select 2.5) t", {}},
        {"select v from (select 1.5 as v union all select -12345678901234567.89 union all select 2.5) t "
         "where 1 = ?",
         {1}},
        {"select sum(v) as v from (select 999999999999.99 as v union all select 0.01) t", {}},
        {"with t as (select 12345678901234567.89 as v) select v from t", {}},
        {"select 1000000000000 as v", {}},
        {"select v from (select -1000000000000 as v) t where 1 = ?", {1}},
        {"select cast(1000000000000 as unsigned) as v", {}},
        {"select sum(v) as v from (select 999999999999 as v union all select 1) t", {}},
        {"select sum(v) as v from (select 999999999999 as v union all select 1) t where 1 = ?", {1}},
    };
    for (const auto &c : cases) {
        const QString status = RunSql(c.sql, c.values);
        EXPECT_TRUE(status.startsWith("6: 查询结果“v”的值 ")) << c.sql << " -> " << status.toStdString();
        EXPECT_TRUE(status.endsWith(" 超出金额和数量的范围，无法读取！")) << c.sql;
        // Even where the first row is good, as with 1.5, no part of the set is handed out; a
        // caller adding up rows would otherwise get a sum that lacks some.
        EXPECT_FALSE(GetRecordset()->isOpen()) << c.sql;
        // A read broken off halfway can leave rows waiting on the connection, which would spoil
        // the next statement; this select shows that none are left.
        EXPECT_EQ(scalar("select 7"), "7") << "the connection is free after " << c.sql;
    }
}

TEST_P(Statements, SettingsChangedMeansANewConnection) {
    ASSERT_EQ(RunSql("select 1"), kOk);
    ConnectionSettings s = CurrentConnectionSettings();
    // Kept before the type is spoilt, so that the working settings can be put back at the end.
    const ConnectionSettings good = s;
    s.type = "Access"; // with a capital letter: no type at all
    SetConnectionSettings(s);
    EXPECT_EQ(BuildConnectionString(), "");
    // The connection opened by the first select would still work, so the refusal shows that
    // changed settings are not served by the old connection.
    const QString status = RunSql("select 1");
    EXPECT_TRUE(status.startsWith("3706: ")) << status.toStdString();
    SetConnectionSettings(good);
    EXPECT_EQ(RunSql("select 1"), kOk);
}

TEST_P(Statements, AChangedStatementBoundMeansANewConnectionAndNothingElseDoes) {
    // A temporary table lives as long as its connection: it tells whether the layer opened anew.
    ASSERT_EQ(RunSql("create temporary table kept_while_open (n int)"), kOk);
    // Runs a statement, and so also gives the layer the occasion to open anew; on a new connection
    // the temporary table is unknown and the select is refused.
    const auto stillOpen = [] { return RunSql("select count(*) from kept_while_open") == kOk; };
    const ConnectionSettings good = CurrentConnectionSettings();
    SetConnectionSettings(good);
    EXPECT_EQ(RunSql("select 1"), kOk);
    EXPECT_TRUE(stillOpen()) << "the same settings set again";

    ConnectionSettings other = good;
    other.statementTimeout = good.statementTimeout + 5;
    SetConnectionSettings(other);
    EXPECT_FALSE(stillOpen()) << "the program's statement bound changed";
    // The table went with the old connection and must be made again; without it the next check
    // would find it missing whether or not a new connection was opened.
    ASSERT_EQ(RunSql("create temporary table kept_while_open (n int)"), kOk);
    // The bound in force goes from +5 to +7 here and back to +5 when the thread's own is taken
    // away. The two figures differ so that each step is a real change.
    SetThreadStatementTimeout(good.statementTimeout + 7);
    EXPECT_FALSE(stillOpen()) << "this thread's own bound set";
    ASSERT_EQ(RunSql("create temporary table kept_while_open (n int)"), kOk);
    SetThreadStatementTimeout(std::nullopt);
    EXPECT_FALSE(stillOpen()) << "this thread's own bound taken away";
    SetConnectionSettings(good);
    EXPECT_EQ(RunSql("select 1"), kOk);
}

// What the engines say when a user can only wait or call the administrator reaches the user in the
// system's words, under the engine's number; the engine's own text goes to the log, once while the
// failure lasts.
TEST_P(Statements, ALockedOrFullDatabaseIsToldInTheSystemsWordsAndTheEnginesTextLogged) {
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    // Reads the log of the current day each time it is called; the file is in GBK and has to be
    // decoded before it can be searched for Chinese text.
    const auto log = [this] {
        return DecodeGbk(lumora::testing::FileBytes(
            station().path("log/log" + QDate::currentDate().toString("yyyyMMdd") + ".txt")));
    };
    exec("insert into kovarin_dayinduilie (ddrfnbr) values ('dd00000001')");
    {
        // Holds its uncommitted update until the end of the block, so the other station's updates
        // have to meet the lock while this object lives.
        Transaction holder;
        ASSERT_EQ(holder.status(), kOk);
        ASSERT_EQ(RunSql("update kovarin_dayinduilie set dddesc = 'held' where ddrfnbr = 'dd00000001'"), kOk);
        QStringList answers;
        RunStations(1, [&](int) {
            // Has to come before the updates in the same station, which would otherwise wait for
            // the lock as long as the engine's setting allows.
            ASSERT_EQ(StopWaitingForLocks(), kOk);
            // Two refusals in a row: the user must be told both times, whereas the log may hold
            // the engine's text only once, as the count below checks.
            for (int i = 0; i < 2; ++i)
                answers << RunSql(
                    "update kovarin_dayinduilie set dddesc = 'other' where ddrfnbr = 'dd00000001'");
        });
        const QString told = onMysql() ? "1205: 数据正被另一台机器修改，请稍后再试"
                                       : "5: 数据库正被另一个程序使用，请稍后再试";
        EXPECT_EQ(answers, QStringList({told, told}));
    }
    const QString logged = log();
    EXPECT_EQ(logged.count("数据库："), 1) << logged.toStdString();
    EXPECT_TRUE(logged.contains(onMysql() ? "数据库：1205: Lock wait timeout exceeded"
                                          : "数据库：5: database is locked"))
        << logged.toStdString();
    if (onMysql())
        return;
    // SQLite's file may grow no further: as on a full disk.
    ASSERT_EQ(RunSql("create table t_full (x blob)"), kOk);
    // The limit is set to the pages the file already has, so it cannot grow by even one. The table
    // must be created before that, since it needs a page itself.
    ASSERT_EQ(RunSql("pragma page_count"), kOk);
    ASSERT_EQ(RunSql("pragma max_page_count = " + GetRecordset()->value(0).toString()), kOk);
    // A blob of 100000 bytes is larger than SQLite's largest page of 65536 bytes, so it cannot fit
    // into room left on an existing page.
    EXPECT_EQ(RunSql("insert into t_full values (randomblob(100000))"), "13: 数据库空间已满，请通知管理员");
    EXPECT_TRUE(log().contains("数据库：13: database or disk is full")) << log().toStdString();
}

TEST(EngineFailures, EachNumberOfTheTableHasItsWordsOnItsOwnEngineAlone) {
    // SQLite's extended numbers carry the basic one in their low byte: 517 = 2 * 256 + 5 is a busy
    // and 4874 = 19 * 256 + 10 a disk error. The cases with empty words give one engine the
    // other's numbers, such as 5 and 13 to MariaDB or 2013 to SQLite, or numbers that have no
    // words, such as a key violation.
    const struct {
        Engine engine;
        qint64 number;
        QString words; // empty: the engine's text stands
    } cases[] = {
        {Engine::Mysql, 2002, "连接不上数据库服务器，请稍后再试"},
        {Engine::Mysql, 1045,
         "数据库服务器不接受本机的登录名或密码，请通知管理员用 lumora-db config 重新写入本机的登录"},
        {Engine::Mysql, 1044,
         "数据库服务器不让本机的登录名使用本机所设的数据库，请通知管理员给这个登录名授权"},
        {Engine::Mysql, 1049,
         "数据库服务器上没有本机所设的数据库，请通知管理员用 lumora-db create 建立它，或用 lumora-db config "
         "改正本机的设置"},
        {Engine::Mysql, 2013, "数据库连接中断，请稍后再试"},
        {Engine::Mysql, 1213, "数据正被几台机器同时修改，请稍后再试"},
        {Engine::Mysql, 1021, "数据库空间已满，请通知管理员"},
        {Engine::Mysql, 1026, "数据库读写磁盘出错，请通知管理员"},
        {Engine::Sqlite, 517, "数据库正被另一个程序使用，请稍后再试"}, // an extended busy
        {Engine::Sqlite, 4874, "数据库读写磁盘出错，请通知管理员"},
        {Engine::Mysql, 1062, ""},
        {Engine::Mysql, 5, ""},
        {Engine::Mysql, 13, ""},
        {Engine::Sqlite, 2013, ""},
        {Engine::Sqlite, 1555, ""},
        {Engine::Sqlite, -1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EngineFailureText(c.engine, c.number), c.words) << c.number;
}

class Transactions : public DatabaseTest {};

TEST_P(Transactions, CommitKeepsAndLeavingTheScopeUndoes) {
    {
        Transaction t;
        ASSERT_EQ(t.status(), kOk);
        ASSERT_EQ(insertRow("dd00000001", "kept"), kOk);
        ASSERT_EQ(t.commit(), kOk);
    }
    {
        // Both an insert and a delete are left uncommitted, so the undoing has to work in both
        // directions: the new row goes and the deleted one returns.
        Transaction t;
        ASSERT_EQ(t.status(), kOk);
        ASSERT_EQ(insertRow("dd00000002", "undone"), kOk);
        ASSERT_EQ(RunSql("delete from kovarin_dayinduilie where ddrfnbr = 'dd00000001'"), kOk);
    } // no commit
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "1");
    EXPECT_EQ(scalar("select dddesc from kovarin_dayinduilie"), "kept");
}

TEST_P(Transactions, AFailedStepLeavesNothingWrittenHalf) {
    ASSERT_EQ(insertRow("dd00000001", "old"), kOk);
    // The usual shape of a write in steps: each step runs only while the status is ok, and the
    // first failure is what the caller gets. The early end needs no cleanup, as leaving the lambda
    // without commit() undoes what was written.
    auto move = [] {
        Transaction t;
        QString status = t.status();
        if (IsOk(status))
            status = insertRow("dd00000002", "new");
        if (IsOk(status))
            status = insertRow("dd00000001", "duplicate"); // refused
        if (IsOk(status))
            status = t.commit();
        return status;
    };
    EXPECT_NE(move(), kOk);
    // The insert of dd00000002 had succeeded by itself; a count of 1 shows that it was undone
    // together with the refused one.
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "1");
}

TEST_P(Transactions, AJoinedScopeThatFailsUndoesTheWhole) {
    Transaction outer;
    ASSERT_EQ(outer.status(), kOk);
    ASSERT_EQ(insertRow("dd00000001", "outer"), kOk);
    {
        // Opened while outer is still active, it joins that transaction instead of starting one of
        // its own, so it cannot be undone alone.
        Transaction inner;
        ASSERT_EQ(inner.status(), kOk);
        ASSERT_EQ(insertRow("dd00000002", "inner"), kOk);
    } // ends without commit
    // The outer scope must not report success after a part was given up: commit() is refused, and
    // the row "outer" is lost as well, though its own step went well.
    EXPECT_NE(outer.commit(), kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
}

// A TEST_P runs only for the parameters its suite is instantiated with, so a new fixture class
// needs a line of its own here.
LUMORA_ON_BOTH_ENGINES(Statements);
LUMORA_ON_BOTH_ENGINES(Transactions);

TEST(Connection, EmbeddedDatabaseMissingOrItsFolderMissing) {
    // The fresh folder holds no database file. SQLite by itself would create a missing file on
    // opening; the layer has to answer 53 instead of starting on an empty database.
    TempStation station;
    ConnectionSettings s;
    s.type = kTypeAccess;
    SetConnectionSettings(s);
    QString status = RunSql("select 1");
    EXPECT_TRUE(status.startsWith("53: ")) << status.toStdString();
    // Only the environment changes, not the settings, so the folder must be looked up again for
    // the next statement; a missing folder has a number of its own, 76.
    qputenv("LUMORA_HOME", QFile::encodeName(station.path("no/such/folder")));
    status = RunSql("select 1");
    EXPECT_TRUE(status.startsWith("76: ")) << status.toStdString();
}

TEST(Connection, AFileThatIsNoDatabaseIsRefused) {
    TempStation station;
    QFile f(station.path("db.sqlite"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A full block of bytes without SQLite's file header. SQLite may notice that only when it
    // first reads the file, so the refusal can come from opening or from the first statement.
    f.write(QByteArray(4096, 'x'));
    f.close();
    ConnectionSettings s;
    s.type = kTypeAccess;
    SetConnectionSettings(s);
    const QString status = RunSql("select 1");
    EXPECT_TRUE(kStatusShape.match(status).hasMatch()) << status.toStdString();
    EXPECT_NE(status, kOk);
}

TEST(Connection, UnreachableServerAndMissingLogin) {
    TempStation station;
    ConnectionSettings s;
    s.type = kTypeMysql;
    s.server = "127.0.0.1:1"; // nothing listens there
    s.user = "kovarin";
    s.password = "x";
    SetConnectionSettings(s);
    QString status = RunSql("select 1");
    // The client library has one number for a failed local or general connection and another for
    // an unreachable host, and either may come; the words for the user are the same.
    EXPECT_TRUE(status.startsWith("2002: ") || status.startsWith("2003: ")) << status.toStdString();
    EXPECT_TRUE(status.endsWith(": 连接不上数据库服务器，请稍后再试")) << status.toStdString();
    // The server is still unreachable, so 3709 instead of 2002 or 2003 shows that a missing login
    // is noticed before a connection is tried.
    s.user.clear();
    SetConnectionSettings(s);
    status = RunSql("select 1");
    EXPECT_TRUE(status.startsWith("3709: ")) << status.toStdString();
}

TEST(Connection, WrongLoginIsRefusedByTheServer) {
    // Needs a real server, as only that can refuse a password; without one the test is skipped and
    // does not count as failed.
    const auto server = lumora::testing::MysqlFromEnvironment();
    if (!server)
        GTEST_SKIP() << "no MariaDB server given (LUMORA_TEST_MYSQL_HOST)";
    TempStation station;
    ConnectionSettings s = lumora::testing::MysqlSettings(*server, "canyin");
    // Appending to the given password makes it wrong whatever it is, while host and user stay
    // right, so that the login alone is at fault.
    s.password += "-wrong";
    SetConnectionSettings(s);
    const QString status = RunSql("select 1");
    EXPECT_TRUE(status.startsWith("1045: ")) << status.toStdString();
}

TEST(Connection, SettingsComeFromConfigIni) {
    TempStation station;
    ASSERT_EQ(WriteIni("数据库", "TYPE", "mysql"), kOk);
    ASSERT_EQ(WriteIni("数据库", "IP", "db.example:3307"), kOk);
    ASSERT_EQ(WriteIni("数据库", "DBUSER", "kovarin"), kOk);
    ASSERT_EQ(WriteIniKeys({{"数据库", "DBPASSWORD", "p;w}d", true}}), kOk);
    ASSERT_EQ(LoadConnectionSettings(), kOk);
    const ConnectionSettings &s = CurrentConnectionSettings();
    EXPECT_EQ(s.type, "mysql");
    EXPECT_EQ(s.server, "db.example:3307");
    EXPECT_EQ(s.user, "kovarin");
    EXPECT_EQ(s.password, "p;w}d");
    // The password stands in braces, so its semicolon does not end the entry, and a closing brace
    // inside is doubled: p;w}d becomes {p;w}}d}.
    EXPECT_TRUE(BuildConnectionString().contains("pwd={p;w}}d};"));
    EXPECT_EQ(s.statementTimeout, kDefaultStatementTimeout);

    // The bound on a server's answer: whole seconds, 0 for none; anything else keeps the default.
    struct Case {
        // The order matters: "-3" follows " 120 ", so 30 shows that an unusable entry falls back
        // to the default and does not leave the value loaded before it.
        const char *typed;
        int seconds;
    } cases[] = {{"5", 5}, {"0", 0}, {" 120 ", 120}, {"-3", 30}, {"abc", 30}, {"", 30}};
    for (const Case &c : cases) {
        ASSERT_EQ(WriteIni("数据库", kStatementTimeoutKey, c.typed), kOk);
        ASSERT_EQ(LoadConnectionSettings(), kOk);
        EXPECT_EQ(CurrentConnectionSettings().statementTimeout, c.seconds) << c.typed;
    }
}

TEST(RecordSetMoves, FirstNextAndTo) {
    RecordSet rs({"code", "name"}, {{"sp01", "宫保鸡丁"}, {"sp02", QVariant()}, {"sp03", "鸡蛋汤"}});
    EXPECT_EQ(rs.position(), 0) << "an open set with rows stands on its first row";
    EXPECT_EQ(rs.text("CODE"), "sp01");
    // Any position before the first row is held at -1, where no row is current and values read as
    // null instead of failing.
    rs.moveTo(-5);
    EXPECT_EQ(rs.position(), -1);
    EXPECT_TRUE(rs.value("code").isNull());
    rs.moveTo(2);
    EXPECT_EQ(rs.text("code"), "sp03");
    // From the last row, position 2, this goes to 3, the number of rows, which is what eof()
    // means; further moves stay there.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.moveNext(); // stays after the last row
    EXPECT_EQ(rs.position(), 3);
    rs.moveFirst();
    rs.moveNext();
    EXPECT_TRUE(rs.isNull("name"));
    EXPECT_EQ(rs.text("name"), "");
    // An unknown field answers -1, so a caller must check the index before using it.
    EXPECT_EQ(rs.fieldIndex("nosuch"), -1);
}
