// A report run's one state: every statement of a run reads the tables as they stood at its first
// read, whatever a writer commits between two of them. The boxes' containment and the staff lookup
// taking "%", "_" and "!" as they are typed.
#include "db/cancelflag.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "like_cases.h"
#include "report/reportrun.h"
#include "test_database.h"
#include "test_wait.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace lumora;
using namespace lumora::report;
using lumora::testing::DatabaseTest;

namespace {

class ReportRunStateTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("delete from kovarin_user");
        exec("insert into kovarin_user (usrfnbr, uslogid, usname, usgonghao, uspinyin, uszkl) values "
             "('us000001', 'zhang', '张三', '007', 'zs', 90.5), ('us000002', 'li', '李四', '008', 'ls', 70), "
             "('us000003', 'wang', '王五', '009', 'ww', 80)");
    }
};

// The figures of a run: the total row of its first statement and the rows of its second.
struct Figures {
    QString count, sum;
    int rows = 0;
    db::Money rowSum;
};

TEST_P(ReportRunStateTest, AWriterCommittingBetweenTwoStatementsIsNotSeenByTheRun) {
    // The writer changes one row, adds one and removes another: a run that read two states would
    // show rows that disagree with its total row.
    const QStringList writes = {
        "update kovarin_user set uszkl = uszkl + 15 where usrfnbr = 'us000001'",
        "insert into kovarin_user (usrfnbr, uslogid, usname, usgonghao, uspinyin, uszkl) values "
        "('us000004', 'zhao', '赵六', '010', 'zl', 60), ('us000005', 'sun', '孙七', '011', 'sq', 5)",
        "delete from kovarin_user where usrfnbr = 'us000002'",
    };
    auto wrote = std::make_shared<std::atomic_bool>(false);
    auto writerStatus = std::make_shared<QString>();
    Figures seen;
    bool delivered = false;
    ReportRun run;
    ASSERT_TRUE(run.start(
        [&seen, wrote, writerStatus, writes](const RunToken &) {
            RunResult result = QueryResult("select count(*), sum(uszkl) from kovarin_user", {});
            if (!result.ok())
                return result;
            result.rows->moveFirst();
            seen.count = result.rows->value(0).toString();
            seen.sum = db::Money::FromValueOrZero(result.rows->value(1)).text();
            // Another station commits its writes between the run's two statements.
            std::thread writer([writerStatus, writes] {
                for (const QString &w : writes) {
                    *writerStatus = db::RunSql(w);
                    if (!db::IsOk(*writerStatus))
                        break;
                }
                db::CloseConnection();
            });
            writer.join();
            *wrote = true;
            RunResult rows = QueryResult("select usname, uszkl from kovarin_user order by usrfnbr", {});
            if (!rows.ok())
                return rows;
            for (rows.rows->moveFirst(); !rows.rows->eof(); rows.rows->moveNext()) {
                ++seen.rows;
                seen.rowSum += db::Money::FromValueOrZero(rows.rows->value(1));
            }
            return rows;
        },
        [&delivered](const RunResult &result) {
            EXPECT_EQ(result.status, db::kOk);
            delivered = true;
        }));
    ASSERT_TRUE(WaitForReportWorkers());
    ASSERT_TRUE(*wrote);
    ASSERT_EQ(*writerStatus, db::kOk) << "the writer is not held up by the run";
    EXPECT_TRUE(delivered);
    EXPECT_EQ(seen.count, "3");
    EXPECT_EQ(seen.sum, "240.5");
    EXPECT_EQ(seen.rows, 3) << "the rows agree with the total row read before the writer";
    EXPECT_EQ(seen.rowSum.text(), seen.sum);
    // The writes were committed, and the next run sees them.
    EXPECT_EQ(scalar("select count(*) from kovarin_user"), "4");
    EXPECT_EQ(db::Money::FromValueOrZero(scalar("select sum(uszkl) from kovarin_user")).text(), "250.5");
    EXPECT_EQ(scalar("select count(*) from kovarin_user where usrfnbr = 'us000004'"), "1");
}

TEST_P(ReportRunStateTest, TheRunsStateEndsWithItAndLeavesNoTransactionBehind) {
    // A failing statement inside the run ends the state like a good one: the next run starts afresh
    // and a writer afterwards is seen by it.
    for (const char *sql : {"select nosuchcolumn from kovarin_user", "select count(*) from kovarin_user"}) {
        QString status;
        ReportRun run;
        ASSERT_TRUE(run.start([sql](const RunToken &) { return QueryResult(sql, {}); },
                              [&status](const RunResult &r) { status = r.status; }));
        ASSERT_TRUE(WaitForReportWorkers());
        EXPECT_EQ(db::IsOk(status), QString(sql).contains("count")) << sql << ": " << status.toStdString();
    }
    exec("update kovarin_user set uszkl = 1");
    QString sum;
    ReportRun run;
    ASSERT_TRUE(
        run.start([](const RunToken &) { return QueryResult("select sum(uszkl) from kovarin_user", {}); },
                  [&sum](const RunResult &r) {
                      r.rows->moveFirst();
                      sum = db::Money::FromValueOrZero(r.rows->value(0)).text();
                  }));
    ASSERT_TRUE(WaitForReportWorkers());
    EXPECT_EQ(sum, "3");
}

// n rows of one statement on either engine (up to ten million): seven tables of ten digits crossed.
QString Numbers(int n) {
    QStringList digits;
    for (int i = 0; i < 10; ++i)
        digits << QString("select %1 as i").arg(i);
    return QString(
               "with d as (%1) select a.i + 10 * b.i + 100 * c.i + 1000 * e.i + 10000 * f.i + 100000 * g.i"
               " + 1000000 * h.i from d a, d b, d c, d e, d f, d g, d h limit %2")
        .arg(digits.join(" union all "))
        .arg(n);
}

TEST_P(ReportRunStateTest, ACancelStopsTheStatementAtHandAndSendsNoOther) {
    // A set flag ends a query's reading at its next slice of rows, and no statement is sent after it.
    auto flag = std::make_shared<std::atomic_bool>(false);
    db::SetThreadCancelFlag(flag);
    QString status;
    auto rows = db::QueryRows(Numbers(3 * db::kRowsPerSlice), {}, &status);
    ASSERT_TRUE(rows) << status.toStdString();
    EXPECT_EQ(rows->recordCount(), 3 * db::kRowsPerSlice);
    flag->store(true);
    EXPECT_FALSE(db::QueryRows(Numbers(3 * db::kRowsPerSlice), {}, &status));
    EXPECT_EQ(status, "3712: 查询已取消");
    EXPECT_EQ(db::RunSql("select 1"), "3712: 查询已取消");
    db::SetThreadCancelFlag(nullptr);
    EXPECT_EQ(db::RunSql("select 1"), db::kOk);

    // A run cancelled while its worker reads a long result: the reading stops and the worker ends.
    auto started = std::make_shared<std::atomic_bool>(false);
    auto workStatus = std::make_shared<QString>();
    bool delivered = false;
    {
        ReportRun run;
        ASSERT_TRUE(run.start(
            [started, workStatus](const RunToken &) {
                started->store(true);
                RunResult result = QueryResult(Numbers(2000000), {});
                *workStatus = result.status;
                return result;
            },
            [&delivered](const RunResult &) { delivered = true; }));
        while (!started->load())
            QThread::msleep(1);
        run.cancel();
    }
    ASSERT_TRUE(WaitForReportWorkers(600000));
    EXPECT_EQ(*workStatus, "3712: 查询已取消");
    EXPECT_FALSE(delivered);
}

// A statement the server works on before its first row comes has no slice of rows to stop at, so on
// MariaDB a cancel stops the statement the server is running: the run's worker ends with the cancel's
// answer long before the statement's own end, and the server runs it no more.
TEST_P(ReportRunStateTest, ACancelStopsTheStatementTheServerIsRunning) {
    if (!onMysql())
        GTEST_SKIP() << "SQLite's statements stop between two slices of rows";
    const QString running =
        "select count(*) from information_schema.processlist where info = 'select sleep(600)'";
    auto workStatus = std::make_shared<QString>();
    bool delivered = false;
    {
        ReportRun run;
        ASSERT_TRUE(run.start(
            [workStatus](const RunToken &) {
                RunResult result = QueryResult("select sleep(600)", {});
                *workStatus = result.status;
                return result;
            },
            [&delivered](const RunResult &) { delivered = true; }));
        // The cancel comes once the server runs the statement.
        while (scalar(running) != "1" && RunningReportWorkers() > 0)
            QThread::msleep(5);
        ASSERT_EQ(scalar(running), "1");
        run.cancel();
    }
    ASSERT_TRUE(WaitForReportWorkers(lumora::testing::kEventWaitMs)) << "the statement ran on";
    EXPECT_EQ(RunningReportWorkers(), 0);
    EXPECT_EQ(*workStatus, "3712: 查询已取消");
    EXPECT_FALSE(delivered);
    EXPECT_EQ(scalar(running), "0");
}

// Users named by the texts of kLikeTexts; the login ids put the last name first, so a lookup that
// matched every user would answer it.
class TypedBoxTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("delete from kovarin_user");
        const QStringList &names = lumora::testing::kLikeTexts;
        for (int i = 0; i < names.size(); ++i)
            exec("insert into kovarin_user (usrfnbr, uslogid, usname, usgonghao) values (?, ?, ?, ?)",
                 {QString("us%1").arg(i), QString("z%1").arg(9 - i), names[i], QString("g%1").arg(i)});
    }
};

TEST_P(TypedBoxTest, ContainsAndTheStaffLookUpTakeWildcardsAsTyped) {
    using lumora::testing::Sorted;
    for (const lumora::testing::LikeCase &c : lumora::testing::kLikeCases) {
        Conditions where;
        where.contains("usname", c.typed);
        QString status;
        const auto rows =
            db::QueryRows("select usname from kovarin_user" + where.where(), where.values(), &status);
        ASSERT_TRUE(rows) << c.typed << ": " << status.toStdString();
        QStringList found;
        for (const QVariantList &row : rows->rows())
            found << row.value(0).toString();
        EXPECT_EQ(Sorted(found), Sorted(c.found)) << c.typed;

        QString name = "(kept)";
        ASSERT_EQ(LookUpStaff(c.typed, &name), db::kOk) << c.typed;
        if (c.found.isEmpty())
            EXPECT_EQ(name, "(kept)") << c.typed;
        else
            EXPECT_TRUE(c.found.contains(name)) << c.typed << " found " << name.toStdString();
    }
}

} // namespace

LUMORA_ON_BOTH_ENGINES(ReportRunStateTest);
LUMORA_ON_BOTH_ENGINES(TypedBoxTest);
