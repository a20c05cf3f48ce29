// The failed tickets of the print queue as the desks read them: both failed states count, a waiting
// ticket does not, each printer is named once by its profile's name (its key when no profile has
// it), and a read that fails leaves what the caller held.
#include "db/connection.h"
#include "db/keycodes.h"
#include "db/printfailures.h"
#include "db/status.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;

class PrintFailures : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_printer (prrfnbr, prname) values ('pr000001', ' 热菜打印机 '), "
             "('pr000002', '收银打印机')");
    }
    void queue(const QString &key, const QString &kind, const QString &printer, const QString &state,
               const QString &reason, const QString &time) {
        exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddprnbr, ddstate, ddreason, ddtime, "
             "ddattempts) "
             "values (?, ?, ?, ?, ?, ?, 1)",
             {key, kind, printer, state, reason, time});
    }
    void queueTheFloor() {
        queue("dd00000001", "点菜单", "pr000002", "失败", "打印机没有响应", "2024-01-05 11:58:02");
        queue("dd00000002", " 预结单 ", "pr000001", "无法打印", "没有要打印的记录！", "2024-01-05 12:00:00");
        queue("dd00000003", "点菜单", "pr000001", "", "", "2024-01-05 12:01:00"); // waiting: no failure
        queue("dd00000004", "结帐单", "pr000001", "失败", "纸张用完", "2024-01-05 12:02:30");
        queue("dd00000005", "排队序号", "pr000077", "无法打印", "没有该打印机！", "2024-01-05 12:03:00");
        // A ticket the writer queued without its state: it waits.
        exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddprnbr) values ('dd00000006', '菜单', "
             "'pr000002')");
    }
};

TEST_P(PrintFailures, BothFailedStatesCountEachPrinterOnceAndAMissingProfileByItsKey) {
    PrintFailureSummary summary{7, {"旧的"}};
    ASSERT_EQ(ReadPrintFailureSummary(&summary), kOk);
    EXPECT_EQ(summary.count, 0);
    EXPECT_TRUE(summary.printers.isEmpty()) << "nothing of the summary before";
    EXPECT_EQ(PrintFailureText(summary), "");

    queueTheFloor();
    ASSERT_EQ(ReadPrintFailureSummary(&summary), kOk);
    EXPECT_EQ(summary.count, 4);
    EXPECT_EQ(summary.printers, QStringList({"热菜打印机", "收银打印机", "pr000077"}))
        << "by the printers' keys";
    EXPECT_EQ(PrintFailureText(summary), "打印失败 4 张（热菜打印机、收银打印机、pr000077）");

    QVector<FailedTicket> tickets;
    ASSERT_EQ(ReadFailedTickets(&tickets), kOk);
    ASSERT_EQ(tickets.size(), 4);
    const struct {
        const char *key, *kind, *printer, *reason, *time, *state;
    } expected[] = {
        {"dd00000001", "点菜单", "收银打印机", "打印机没有响应", "2024-01-05 11:58:02", "失败"},
        {"dd00000002", "预结单", "热菜打印机", "没有要打印的记录！", "2024-01-05 12:00:00", "无法打印"},
        {"dd00000004", "结帐单", "热菜打印机", "纸张用完", "2024-01-05 12:02:30", "失败"},
        {"dd00000005", "排队序号", "pr000077", "没有该打印机！", "2024-01-05 12:03:00", "无法打印"},
    };
    for (int i = 0; i < tickets.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(tickets[i].key, expected[i].key);
        EXPECT_EQ(tickets[i].kind, expected[i].kind);
        EXPECT_EQ(tickets[i].printer, expected[i].printer);
        EXPECT_EQ(tickets[i].reason, expected[i].reason);
        EXPECT_EQ(tickets[i].time, expected[i].time);
        EXPECT_EQ(tickets[i].state, expected[i].state);
    }
    EXPECT_EQ(tickets[3].printerKey, "pr000077");

    // Printed and deleted, or a ticket printed again after a failure: it no longer counts.
    exec("delete from kovarin_dayinduilie where ddrfnbr in ('dd00000001', 'dd00000005')");
    exec("update kovarin_dayinduilie set ddstate = '' where ddrfnbr = 'dd00000002'");
    ASSERT_EQ(ReadPrintFailureSummary(&summary), kOk);
    EXPECT_EQ(PrintFailureText(summary), "打印失败 1 张（热菜打印机）");
}

// A printer that does not answer (a ticket of it failed so, or a claim on it has not printed in the
// printer's time) holds up every ticket of it: its waiting tickets count as failed, shown with that
// reason, as long as it does not answer. A printer that answered with a reason, or whose claim is
// young, keeps its waiting tickets out of the count.
TEST_P(PrintFailures, AWaitingTicketCountsWhileItsPrinterDoesNotAnswer) {
    QString status;
    const QDateTime server = ReadServerClock(&status);
    ASSERT_EQ(status, kOk);
    const struct {
        const char *key, *printer, *state, *reason;
        int claimAge; // seconds a service has held it; -1 when none holds it
        bool counted;
    } rows[] = {
        {"dd00000001", "pr000001", "失败", "打印机没有响应！", -1, true},
        {"dd00000002", "pr000001", "", "纸张用完", -1, true}, // waiting, a reason left from before
        {"dd00000003", "pr000002", "失败", "纸张用完", -1, true},
        {"dd00000004", "pr000002", "", "", -1, false},
        {"dd00000005", "pr000003", "", "", kPrinterAnswerSeconds + 5, true},
        {"dd00000006", "pr000003", "", "", -1, true},
        {"dd00000007", "pr000004", "", "", 2, false},
        {"dd00000008", "pr000004", "", "", -1, false},
    };
    QStringList counted;
    for (const auto &r : rows) {
        queue(r.key, "点菜单", r.printer, r.state, r.reason, "2024-01-05 12:00:00");
        if (r.claimAge >= 0)
            exec("update kovarin_dayinduilie set ddclaimer = 'S/1/0', ddclaimedat = ? where ddrfnbr = ?",
                 {server.addSecs(-r.claimAge).toString("yyyy-MM-dd HH:mm:ss"), QString(r.key)});
        if (r.counted)
            counted << r.key;
    }
    PrintFailureSummary summary;
    ASSERT_EQ(ReadPrintFailureSummary(&summary), kOk);
    EXPECT_EQ(PrintFailureText(summary), "打印失败 5 张（热菜打印机、收银打印机、pr000003）");
    QVector<FailedTicket> tickets;
    ASSERT_EQ(ReadFailedTickets(&tickets), kOk);
    QStringList listed;
    for (const FailedTicket &t : tickets) {
        listed << t.key;
        const QString shown =
            t.key == "dd00000003" ? "失败/纸张用完" : kPrintStateFailed + "/" + kPrinterNotAnswering;
        EXPECT_EQ(t.state + "/" + t.reason, shown) << t.key.toStdString();
    }
    EXPECT_EQ(listed, counted);

    // Its ticket printed after all: the printer answers, and what waits for it is no failure.
    exec("delete from kovarin_dayinduilie where ddrfnbr = 'dd00000001'");
    ASSERT_EQ(ReadPrintFailureSummary(&summary), kOk);
    EXPECT_EQ(PrintFailureText(summary), "打印失败 3 张（收银打印机、pr000003）");
}

TEST_P(PrintFailures, PrintersWithoutANameOfTheirOwnAndProfilesSharingOne) {
    exec("insert into kovarin_printer (prrfnbr, prname) values ('pr000003', '收银打印机'), ('pr000004', '')");
    queue("dd00000001", "预结单", "pr000002", "失败", "a", "2024-01-05 12:00:00");
    queue("dd00000002", "预结单", "pr000003", "失败", "b", "2024-01-05 12:00:01"); // the same name
    queue("dd00000003", "预结单", "pr000004", "失败", "c", "2024-01-05 12:00:02"); // an empty name
    queue("dd00000004", "预结单", "", "无法打印", "d", "2024-01-05 12:00:03");     // no printer at all
    PrintFailureSummary summary;
    ASSERT_EQ(ReadPrintFailureSummary(&summary), kOk);
    EXPECT_EQ(PrintFailureText(summary), "打印失败 4 张（--无打印机--、收银打印机、pr000004）");
    QVector<FailedTicket> tickets;
    ASSERT_EQ(ReadFailedTickets(&tickets), kOk);
    ASSERT_EQ(tickets.size(), 4);
    EXPECT_EQ(tickets[2].printer, "pr000004");
    EXPECT_EQ(tickets[3].printer, "--无打印机--");
}

TEST_P(PrintFailures, AFailedReadLeavesWhatTheCallerHeld) {
    queueTheFloor();
    PrintFailureSummary summary;
    QVector<FailedTicket> tickets;
    ASSERT_EQ(ReadPrintFailureSummary(&summary), kOk);
    ASSERT_EQ(ReadFailedTickets(&tickets), kOk);
    exec(onMysql() ? "rename table kovarin_dayinduilie to kovarin_dayinduilie_away"
                   : "alter table kovarin_dayinduilie rename to kovarin_dayinduilie_away");
    const QString summaryStatus = ReadPrintFailureSummary(&summary);
    const QString listStatus = ReadFailedTickets(&tickets);
    exec(onMysql() ? "rename table kovarin_dayinduilie_away to kovarin_dayinduilie"
                   : "alter table kovarin_dayinduilie_away rename to kovarin_dayinduilie");
    EXPECT_NE(summaryStatus, kOk);
    EXPECT_NE(listStatus, kOk);
    EXPECT_EQ(summary.count, 4);
    EXPECT_EQ(tickets.size(), 4);
}

LUMORA_ON_BOTH_ENGINES(PrintFailures);
