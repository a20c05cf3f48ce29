// The archive transfer on both engines: a generated month moved to history and back, the
// refusals, a transfer that fails part way through, units that cannot move or changed after the
// check, the storeroom vouchers that book stock still reads, and the window that runs a transfer on
// a worker thread.
#include "db/connection.h"
#include "db/status.h"
#include "masterdata/archive.h"
#include "masterdata/archiveform.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/salesoutbound.h"
#include "test_database.h"
#include "test_messages.h"
#include "tools/lumora-db/demo.h"

#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <mutex>

using namespace lumora;
using namespace lumora::masterdata;
using lumora::testing::DatabaseTest;

namespace {
// Both ends belong to the window. The demo has bills on 1 June as well, which lie outside it and
// show that a transfer stops at the end.
const QString kStart = QStringLiteral("2026-05-01 00:00:00"), kEnd = QStringLiteral("2026-05-31 23:59:59");
// A table and its key column. The history table has the same name with "1" appended, which the
// tests build by hand.
struct Pair {
    const char *table, *key;
};
// The four tables that hold a bill: the bill itself, its lines, its payments and the promotion
// links. A link goes by the key of its line, so it can only be traced to its bill through that
// line.
const Pair kFront[] = {{"kovarin_dingdan", "udrfnbr"},
                       {"kovarin_detail", "derfnbr"},
                       {"kovarin_sybb", "syrfnbr"},
                       {"kovarin_screlation", "scdenbr"}};
} // namespace

class Archive : public DatabaseTest {
protected:
    // Each test starts from demo data of 31 days that end on 1 June, so the bills begin on 2 May
    // and 1 May has none. The day in June matters twice: its bills must stay, and as the last day
    // it may not be moved.
    void SetUp() override {
        DatabaseTest::SetUp();
        // The base may have skipped or failed, which does not end this function, so both are
        // checked before any data is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        setup::DemoOptions options;
        options.days = 31;
        options.lastDay = QDate(2026, 6, 1); // May and the first of June
        options.billsPerDay = 6;
        ASSERT_EQ(setup::WriteDemo(options), db::kOk);
        // Promotion links on a few lines of May, so that they travel with their bills.
        exec("insert into kovarin_screlation (scdenbr, sccxnbr) select derfnbr, 'cx000001' from "
             "kovarin_detail, "
             "kovarin_dingdan where deudnbr = udrfnbr and udday < '2026-06-01' and derfnbr like '%1'");
    }
    int count(const QString &table) { return scalar("select count(*) from " + table).toInt(); }
    // The transfer and the query window of the form.
    static void setWindow(QWidget &form, const QString &start, const QString &end) {
        // Date picker n is followed by its time picker n + 1. The loop gives pickers 1 to 4 the
        // transfer window and 5 to 8 the query window: with first = 5, pickers 5 and 6 take the
        // start, 7 and 8 the end.
        const auto set = [&](int picker, const QString &value) {
            const QDateTime t = QDateTime::fromString(value, "yyyy-MM-dd hh:mm:ss");
            form.findChild<QDateEdit *>(QString("DTPicker%1").arg(picker))->setDate(t.date());
            form.findChild<QTimeEdit *>(QString("DTPicker%1").arg(picker + 1))->setTime(t.time());
        };
        for (int first : {1, 5}) {
            set(first, start);
            set(first + 2, end);
        }
    }
    // Waits until the form's run has ended and its end is shown.
    static bool waitForRun(const ArchiveForm &form) {
        // qWaitFor keeps the event loop going, which the worker's signals to the form need; a wait
        // that blocked this thread would not see the run end.
        return QTest::qWaitFor([&] { return !form.transferRunning(); }, 120000);
    }
    // The rows of a bill in one set: the bill, its lines, their links and its payments.
    QString rowsOfBill(const QString &bill, const char *suffix) {
        // Gives the counts as text, such as "1/4/1/1" for a bill with four lines, one link and one
        // payment, and "0/0/0/0" for a bill that is not in that set. Links are found through the
        // lines of the same set, so a link parted from its line is not counted.
        return scalar(
            QStringLiteral("select concat((select count(*) from kovarin_dingdan%1 where udrfnbr = ?), "
                           "'/', (select count(*) from kovarin_detail%1 where deudnbr = ?), '/', "
                           "(select count(*) from kovarin_screlation%1 s, kovarin_detail%1 d where "
                           "s.scdenbr = d.derfnbr and d.deudnbr = ?), '/', (select count(*) from "
                           "kovarin_sybb%1 where syudnbr = ?))")
                .arg(suffix),
            {bill, bill, bill, bill});
    }
    // Counts the keys that stand in both sets, as they would if a row were copied and not deleted.
    // The "1" is passed as %3 because QString would read %11 as marker number 11.
    int inBoth(const Pair &p) {
        return scalar(QStringLiteral("select count(*) from %1 a, %1%3 b where a.%2 = b.%2")
                          .arg(p.table, p.key, "1"))
            .toInt();
    }
};

TEST_P(Archive, AMonthGoesToHistoryAndBackWithEverythingOfItsBills) {
    QMap<QString, int> before;
    for (const Pair &p : kFront)
        before[p.table] = count(p.table);
    // Without links in the data the checks on that table would only compare zeros.
    ASSERT_GT(before["kovarin_screlation"], 0);
    const int juneBills = scalar("select count(*) from kovarin_dingdan where udday >= '2026-06-01'").toInt();
    ASSERT_GT(juneBills, 0);

    QString status;
    EXPECT_EQ(TransferRefusal(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, &status), "");
    int lastHandled = 0, lastFound = 0;
    ArchiveOptions options;
    // Each report overwrites the one before, so the last one remains; after a full run the units
    // handled must equal those found.
    options.progress = [&](const ArchiveResult &soFar) {
        lastHandled = soFar.handled, lastFound = soFar.found;
    };
    const ArchiveResult run =
        RunTransfer(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, options);
    ASSERT_EQ(run.status, db::kOk);
    EXPECT_EQ(run.moved, before["kovarin_dingdan"] - juneBills);
    EXPECT_EQ(run.found, run.moved);
    EXPECT_EQ(lastHandled, lastFound);
    EXPECT_EQ(lastFound, run.found);
    EXPECT_TRUE(run.passedOver.isEmpty());
    EXPECT_EQ(count("kovarin_dingdan"), juneBills);
    // A line left behind without its bill would not show in the count of bills, so such lines are
    // looked for on their own.
    EXPECT_EQ(scalar("select count(*) from kovarin_detail d where not exists (select 1 from kovarin_dingdan "
                     "where udrfnbr = d.deudnbr)"),
              "0");
    for (const Pair &p : kFront) {
        // The two sets together must hold as many rows as before. The sum alone would miss one row
        // lost while another was doubled, so the next check looks for keys in both.
        EXPECT_EQ(count(p.table) + count(QString(p.table) + "1"), before[p.table]) << p.table;
        EXPECT_EQ(inBoth(p), 0) << p.table;
        // The counts are the rows moved.
        EXPECT_EQ(run.rows.value(p.table), count(QString(p.table) + "1")) << p.table;
    }
    // A second run finds nothing left to move.
    const ArchiveResult again = RunTransfer(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd);
    ASSERT_EQ(again.status, db::kOk);
    EXPECT_EQ(again.moved, 0);

    ASSERT_EQ(RunTransfer(ArchiveKind::Front, ArchiveDirection::ToCurrent, kStart, kEnd).status, db::kOk);
    for (const Pair &p : kFront) {
        EXPECT_EQ(count(p.table), before[p.table]) << p.table;
        EXPECT_EQ(count(QString(p.table) + "1"), 0) << p.table;
    }
    // RunTransfer itself logs nothing: this entry, written after three runs, gets the first key.
    ASSERT_EQ(
        WriteTransferLog(ArchiveKind::Front, ArchiveDirection::ToCurrent, kStart, kEnd, "赵敏", db::kOk),
        db::kOk);
    EXPECT_EQ(scalar("select jlto from kovarin_jl where jlrfnbr = 'jl000001'"), "转移至当前库");
}

TEST_P(Archive, RefusalsChangeNothing) {
    struct Case {
        ArchiveKind kind;
        QString start, end, setup, message;
    };
    // The setups build on each other, so their order counts: the third case sets one bill to 存单,
    // the fourth turns it into 预定, and the fifth sets all bills to 完成 so that only the end on the
    // last day is left to refuse. A window whose start equals its end is refused like a reversed
    // one.
    const Case cases[] = {
        {ArchiveKind::Front, kEnd, kStart, "", "截止时间必须晚于开始时间，不能转移数据！"},
        {ArchiveKind::Front, kStart, kStart, "", "截止时间必须晚于开始时间，不能转移数据！"},
        {ArchiveKind::Front, kStart, kEnd,
         "update kovarin_dingdan set udflag = '存单' where udrfnbr = (select min(udrfnbr) from "
         "kovarin_dingdan)",
         "您选择的时间范围内有未结帐的帐单，不能转移数据！"},
        {ArchiveKind::Front, kStart, kEnd, "update kovarin_dingdan set udflag = '预定' where udflag = '存单'",
         "您选择的时间范围内有预定的帐单，不能转移数据！"},
        {ArchiveKind::Front, kStart, "2026-06-01 10:00:00", "update kovarin_dingdan set udflag = '完成'",
         "最后一天的前台营业数据不能转移！"},
        {ArchiveKind::Storeroom, kStart, kEnd, "", "当前后台库房数据为空，不能转移数据！"},
    };
    for (const Case &c : cases) {
        if (!c.setup.isEmpty())
            exec(c.setup);
        QString status;
        EXPECT_EQ(TransferRefusal(c.kind, ArchiveDirection::ToHistory, c.start, c.end, &status), c.message);
        // A refusal is not a database error: the reason is the return value, while status stays
        // OK.
        EXPECT_EQ(status, db::kOk);
    }
    QString status;
    // The way back is not refused for this window, even with nothing in history.
    EXPECT_EQ(TransferRefusal(ArchiveKind::Front, ArchiveDirection::ToCurrent, kStart, kEnd, &status), "");
}

TEST_P(Archive, AFailingStatementLeavesItsBillWhereItWas) {
    QMap<QString, int> before;
    for (const Pair &p : kFront)
        before[p.table] = count(p.table);
    // The copy of the payments of a bill halfway through the month is refused by the database, after
    // that bill's lines and links went over in its transaction.
    const QString bill = scalar("select min(syudnbr) from kovarin_sybb where sytime >= '2026-05-15'");
    ASSERT_FALSE(bill.isEmpty());
    // A trigger left over from a broken run would make the create fail.
    exec("drop trigger if exists archive_refuses");
    // Each engine has its own way to make an insert fail: SIGNAL in MySQL, a WHEN clause with
    // RAISE(ABORT) in SQLite. Only the chosen bill is hit, so the run is well under way when it
    // fails.
    exec(onMysql()
             ? QString("create trigger archive_refuses before insert on kovarin_sybb1 for each row begin "
                       "if new.syudnbr = '%1' then signal sqlstate '45000' set message_text = "
                       "'refused'; end if; end")
                   .arg(bill)
             : QString("create trigger archive_refuses before insert on kovarin_sybb1 when "
                       "new.syudnbr = '%1' begin select raise(abort, 'refused'); end")
                   .arg(bill));

    const ArchiveResult run = RunTransfer(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd);
    exec("drop trigger archive_refuses");
    EXPECT_NE(run.status, db::kOk);
    EXPECT_EQ(run.failedUnit, "帐单 " + bill);
    // The bills before it moved, that bill and those after it did not.
    EXPECT_GT(run.moved, 0);
    EXPECT_EQ(QString::number(run.moved), scalar("select count(*) from kovarin_dingdan1"));
    // Bills go over in the order of their keys, so all those with a smaller key have left the
    // current tables.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udrfnbr < ?", {bill}), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan1 where udrfnbr = ?", {bill}), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udrfnbr = ?", {bill}), "1");
    EXPECT_EQ(scalar("select count(*) from kovarin_detail1 where deudnbr = ?", {bill}), "0");
    // Looks for a link in history whose line is still current, which would mean that only part of
    // the bill was rolled back.
    EXPECT_EQ(
        scalar("select count(*) from kovarin_screlation1 s, kovarin_detail d where s.scdenbr = d.derfnbr "
               "and d.deudnbr = ?",
               {bill}),
        "0");
    for (const Pair &p : kFront) {
        EXPECT_EQ(count(p.table) + count(QString(p.table) + "1"), before[p.table]) << p.table;
        EXPECT_EQ(inBoth(p), 0) << p.table;
    }
    // Run again: the rest goes over.
    ASSERT_EQ(RunTransfer(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd).status, db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udday < '2026-06-01'"), "0");
}

TEST_P(Archive, VouchersTravelWithTheirLinesAndSupplierPaymentsByTheirDate) {
    struct Case {
        ArchiveKind kind;
        QString master, detail;
    };
    const Case cases[] = {{ArchiveKind::Storeroom, "kovarin_ylmaster", "kovarin_yldetail"},
                          {ArchiveKind::Beverage, "js_master", "js_detail"}};
    // One payment lies in the window and one after it. Neither belongs to a voucher, so its own
    // date decides.
    exec("insert into kovarin_yfjl (yfrfnbr, yfdate, yfjine) values ('yf000001', '2026-05-03 10:00:00', 5), "
         "('yf000002', '2026-06-03 10:00:00', 7)");
    for (const Case &c : cases) {
        exec("insert into " + c.master +
             " (ylmarfnbr, ylmadate) values ('m1', '2026-05-02 09:00:00'), "
             "('m2', '2026-05-20 09:00:00'), ('m3', '2026-06-05 09:00:00')");
        // Two lines on the first voucher and one on each of the others: three lines go and d4
        // stays.
        exec("insert into " + c.detail +
             " (ylderfnbr, yldemanbr) values ('d1', 'm1'), ('d2', 'm1'), ('d3', 'm2'), "
             "('d4', 'm3')");
        if (c.kind == ArchiveKind::Storeroom) {
            // Vouchers of a storeroom settled at the end of May, with a line for their item.
            exec("update kovarin_ylmaster set ylmato = 'fk900001'");
            // The settlement below lists one item, so the lines must carry that item to count as
            // settled.
            exec("update kovarin_yldetail set yldespnbr = 'sp900001'");
            exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
                 "('202605001', '结算单', '2026-05-31 23:59:59', '正常', 'fk900001')");
            exec("insert into kovarin_kfpddetail (ylderfnbr, yldemanbr, yldespnbr, ylqmmany, ylqmjine) "
                 "values ('2026050010001', '202605001', 'sp900001', 1, 1)");
        } else {
            // Vouchers of a bar storeroom stocktaken through the end of May (the stocktake itself, saved
            // in June, stays).
            exec("update js_master set ylmato = 'fk900001'");
            exec("insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmadate1, ylmadate2, ylmaflag, "
                 "ylmato) "
                 "values ('20260601001', '酒水盘点', '2026-06-01 09:00:00', '2026-04-01 05:00:00', "
                 "'2026-05-31 23:59:59', '正常', 'fk900001')");
        }
        QString status;
        ASSERT_EQ(TransferRefusal(c.kind, ArchiveDirection::ToHistory, kStart, kEnd, &status), "")
            << qPrintable(c.master);
        const ArchiveResult run = RunTransfer(c.kind, ArchiveDirection::ToHistory, kStart, kEnd);
        ASSERT_EQ(run.status, db::kOk);
        EXPECT_EQ(run.moved, c.kind == ArchiveKind::Storeroom ? 3 : 2)
            << qPrintable(c.master); // two vouchers and a payment
        EXPECT_EQ(run.rows.value(c.detail), 3) << qPrintable(c.master);
        EXPECT_EQ(scalar("select count(*) from " + c.master + "1"), "2");
        EXPECT_EQ(scalar("select count(*) from " + c.detail + "1"), "3");
        EXPECT_EQ(scalar("select yldemanbr from " + c.detail), "m3");
        ASSERT_EQ(RunTransfer(c.kind, ArchiveDirection::ToCurrent, kStart, kEnd).status, db::kOk);
        // The null type picks the three vouchers made above and leaves out the stocktake, which
        // also sits in js_master.
        EXPECT_EQ(scalar("select count(*) from " + c.master + " where ylmatype is null"), "3");
        EXPECT_EQ(scalar("select count(*) from " + c.detail), "4");
        EXPECT_EQ(scalar("select count(*) from " + c.detail + "1"), "0");
    }
    // The supplier payment of May went to history and came back with the storeroom run.
    EXPECT_EQ(scalar("select count(*) from kovarin_yfjl"), "2");
    EXPECT_EQ(scalar("select count(*) from kovarin_yfjl1"), "0");
}

TEST_P(Archive, TheFormMovesAWindowAndListsBothSets) {
    lumora::testing::MessageRecorder recorder;
    recorder.answer = QMessageBox::Yes;
    // The log entry takes its user from the session, so one must be set; it is cleared at the end
    // because it outlives the form.
    session::SetCurrentUser({"u0001", "赵敏"});
    ArchiveForm form;
    EXPECT_EQ(form.objectName(), "frmsjzy");
    const auto set = [&](const char *date, const char *time, const QString &value) {
        const QDateTime t = QDateTime::fromString(value, "yyyy-MM-dd hh:mm:ss");
        form.findChild<QDateEdit *>(date)->setDate(t.date());
        form.findChild<QTimeEdit *>(time)->setTime(t.time());
    };
    set("DTPicker1", "DTPicker2", kStart);
    set("DTPicker3", "DTPicker4", kEnd);
    set("DTPicker5", "DTPicker6", kStart);
    set("DTPicker7", "DTPicker8", kEnd);
    const int may = scalar("select count(*) from kovarin_dingdan where udday <= ?", {kEnd}).toInt();
    form.findChild<QPushButton *>("Command8")->click();
    EXPECT_EQ(form.findChild<QLabel *>("Label6")->text(), QString("共 %1 条").arg(may));

    form.findChild<QPushButton *>("Command1")->click();
    ASSERT_TRUE(waitForRun(form));
    ASSERT_EQ(recorder.shown.size(), 2);
    EXPECT_EQ(recorder.shown[0],
              "您确认要将前台营业数据由当前库转移到历史库吗？开始时间：" + kStart + " 截止时间：" + kEnd);
    EXPECT_EQ(recorder.shown[1], "前台营业数据转移成功！");
    const auto *bar = form.findChild<QProgressBar *>("ProgressBar1");
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(scalar("select jlto from kovarin_jl"), "前台营业数据转移至历史库");
    EXPECT_EQ(scalar("select jluser from kovarin_jl"), "赵敏");
    EXPECT_EQ(scalar("select jldesc from kovarin_jl"), "OK");
    form.findChild<QPushButton *>("Command8")->click();
    EXPECT_EQ(form.findChild<QLabel *>("Label6")->text(), "共 0 条");

    // A reversed window is refused and logs nothing.
    set("DTPicker1", "DTPicker2", kEnd);
    set("DTPicker3", "DTPicker4", kStart);
    // Object names are matched with their case, and the name of this button begins with a small
    // letter.
    form.findChild<QPushButton *>("command3")->click();
    // The refusal is the fourth message and not the third: one more box came up between the end of
    // the first run and this one.
    EXPECT_EQ(recorder.shown.value(3), "截止时间必须晚于开始时间，不能转移数据！");
    EXPECT_EQ(scalar("select count(*) from kovarin_jl"), "1");
    // No to the question changes nothing.
    recorder.answer = QMessageBox::No;
    set("DTPicker1", "DTPicker2", kStart);
    set("DTPicker3", "DTPicker4", kEnd);
    form.findChild<QPushButton *>("command3")->click();
    EXPECT_FALSE(form.transferRunning());
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan1"), QString::number(may));
    session::ClearCurrentUser();
}

TEST_P(Archive, TwoStationsMovingTheMonthBySetsLoseNothing) {
    // Both move May to history and back, with sets of many bills: a set meets the other station's
    // set under way, waits, and passes over what that one took.
    QMap<QString, int> before;
    for (const Pair &p : kFront)
        before[p.table] = count(p.table);
    // The two stations run at the same time and share the list, so entries are added under the
    // lock. It is taken after the transfer; held during the transfer, it would make the stations
    // take turns.
    std::mutex m;
    QStringList failures;
    lumora::testing::RunStations(2, [&](int station) {
        ArchiveOptions options;
        options.unitsPerTransaction = 25;
        for (int round = 0; round < 4; ++round) {
            // Rounds 0 and 2 go to history, 1 and 3 back, so the stations can also meet while
            // moving in opposite directions.
            const auto direction = round % 2 == 0 ? ArchiveDirection::ToHistory : ArchiveDirection::ToCurrent;
            const ArchiveResult run = RunTransfer(ArchiveKind::Front, direction, kStart, kEnd, options);
            std::lock_guard lock(m);
            // A bill that the other station took first is no failure and is not reported, so
            // passedOver must stay empty.
            if (run.status != db::kOk || !run.passedOver.isEmpty())
                failures << QString("station %1 round %2: %3 %4")
                                .arg(station)
                                .arg(round)
                                .arg(run.status, run.passedOver.join(' '));
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // Which set a bill ends in depends on the timing, so only the sum and the lack of doubles can
    // be checked.
    for (const Pair &p : kFront) {
        EXPECT_EQ(count(p.table) + count(QString(p.table) + "1"), before[p.table]) << p.table;
        EXPECT_EQ(inBoth(p), 0) << p.table;
    }
}

TEST_P(Archive, AUnitWithAKeyInBothSetsIsPassedOverAndTheRunGoesOn) {
    // Three bills of May, each with one row whose key history holds already: the bill itself, one of
    // its lines, one of its payments.
    struct Case {
        const char *table, *key, *ofBill, *said;
    };
    // The first two columns tell where the clash is planted, ofBill names the column that leads
    // back to the bill; for the bill itself both are udrfnbr.
    const Case cases[] = {
        {"kovarin_dingdan", "udrfnbr", "udrfnbr", "帐单 %1 在当前库和历史库中都有，没有转移。"},
        {"kovarin_detail", "derfnbr", "deudnbr", "帐单 %1 的明细 %2 在当前库和历史库中都有，没有转移。"},
        {"kovarin_sybb", "syrfnbr", "syudnbr", "帐单 %1 的付款记录 %2 在当前库和历史库中都有，没有转移。"},
    };
    QStringList bills, expected;
    QMap<QString, QString> rowsBefore;
    for (const Case &c : cases) {
        // Offsets 40, 80 and 120 in key order spread the three clashes over the month, so the run
        // has to go on after each of them.
        const QString bill =
            scalar("select udrfnbr from kovarin_dingdan where udday <= ? order by udrfnbr limit 1 offset ?",
                   {kEnd, 40 * (bills.size() + 1)});
        const QString key =
            scalar(QString("select min(%1) from %2 where %3 = ?").arg(c.key, c.table, c.ofBill), {bill});
        // Only the key is filled in, so the planted row has no date: it can collide, but a run
        // back will not find it in its window.
        exec(QString("insert into %1 (%2) values (?)").arg(QString(c.table) + "1", c.key), {key});
        bills << bill;
        rowsBefore[bill] = rowsOfBill(bill, "");
        expected << QString(c.said).arg(bill, key);
    }
    expected.sort();
    const int may = scalar("select count(*) from kovarin_dingdan where udday <= ?", {kEnd}).toInt();
    // A second run meets them again and goes on again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const ArchiveResult run = RunTransfer(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd);
        ASSERT_EQ(run.status, db::kOk);
        // In the first round all but the three go; in the second there is nothing left that can.
        EXPECT_EQ(run.moved, round == 0 ? may - 3 : 0);
        QStringList said = run.passedOver;
        said.sort();
        EXPECT_EQ(said, expected);
        for (const QString &bill : bills)
            EXPECT_EQ(rowsOfBill(bill, ""), rowsBefore[bill]) << qPrintable(bill);
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udday <= ?", {kEnd}), "3");

    // Back to the current tables: a bill whose key the current tables hold meanwhile stays in history.
    const QString back = scalar("select min(udrfnbr) from kovarin_dingdan1 where udday is not null");
    // The bill was picked among those with a date, which leaves out the planted row that is only a
    // key.
    const QString inHistory = rowsOfBill(back, "1");
    // The row is dated 1 June, outside the window, so it gets in the way only through its key.
    exec("insert into kovarin_dingdan (udrfnbr, udflag, udday) values (?, '完成', '2026-06-01 12:00:00')",
         {back});
    const ArchiveResult run = RunTransfer(ArchiveKind::Front, ArchiveDirection::ToCurrent, kStart, kEnd);
    ASSERT_EQ(run.status, db::kOk);
    // Three bills never left the current tables and one now collides, so four fewer than May had
    // come back.
    EXPECT_EQ(run.moved, may - 4);
    EXPECT_EQ(run.passedOver, QStringList{"帐单 " + back + " 在当前库和历史库中都有，没有转移。"});
    EXPECT_EQ(rowsOfBill(back, "1"), inHistory);
}

TEST_P(Archive, WhatChangesAfterTheCheckIsHonouredInEachSetsTransaction) {
    // After the check and the first set, three of the last bills of May are opened again and another
    // station moves a fourth: the three stay with everything of theirs, the fourth is not counted.
    const QStringList flags = {"进行中", "存单", "预定"};
    QStringList last;
    // Bills are handled by ascending key, so the last four come in the last sets and are still
    // untouched when the first set is reported.
    for (int i = 0; i < 4; ++i)
        last << scalar(
            "select udrfnbr from kovarin_dingdan where udday <= ? order by udrfnbr desc limit 1 offset ?",
            {kEnd, i});
    QMap<QString, QString> rowsBefore;
    for (const QString &bill : last)
        rowsBefore[bill] = rowsOfBill(bill, "");
    const int may = scalar("select count(*) from kovarin_dingdan where udday <= ?", {kEnd}).toInt();
    QString status;
    ASSERT_EQ(TransferRefusal(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, &status), "");

    bool changed = false;
    ArchiveResult other;
    ArchiveOptions options;
    options.unitsPerTransaction = 10;
    // The report comes between two transactions, so the changes made in it need not wait for locks
    // of the run itself. The exchange returns the old value, which lets the block below run on the
    // first report and not again.
    options.progress = [&](const ArchiveResult &) {
        if (std::exchange(changed, true))
            return;
        for (int i = 0; i < 3; ++i)
            exec("update kovarin_dingdan set udflag = ? where udrfnbr = ?", {flags[i], last[i]});
        const QString day = scalar("select udday from kovarin_dingdan where udrfnbr = ?", {last[3]});
        // Start and end are the same second. TransferRefusal turns such a window down, but
        // RunTransfer takes it and moves the bills with exactly this udday.
        lumora::testing::RunStations(
            1, [&](int) { other = RunTransfer(ArchiveKind::Front, ArchiveDirection::ToHistory, day, day); });
    };
    const ArchiveResult run =
        RunTransfer(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, options);
    ASSERT_EQ(run.status, db::kOk);
    ASSERT_EQ(other.status, db::kOk);
    // More than one bill can share that second, so the sum below uses the real count.
    ASSERT_GE(other.moved, 1);
    EXPECT_EQ(run.found, may);
    // Bills kept back or taken by the other station count as handled too, so the progress still
    // reaches its end.
    EXPECT_EQ(run.handled, may);
    // Taken off May's bills are the three opened again and those the other station moved; a bill
    // is counted by the station that moved it.
    EXPECT_EQ(run.moved, may - 3 - other.moved);
    QStringList expected;
    for (int i = 0; i < 3; ++i) {
        expected << QString("帐单 %1 的状态是“%2”，没有转移。").arg(last[i], flags[i]);
        EXPECT_EQ(rowsOfBill(last[i], ""), rowsBefore[last[i]]) << qPrintable(flags[i]);
        EXPECT_EQ(rowsOfBill(last[i], "1"), "0/0/0/0") << qPrintable(flags[i]);
    }
    QStringList said = run.passedOver;
    said.sort();
    expected.sort();
    EXPECT_EQ(said, expected);
    EXPECT_EQ(rowsOfBill(last[3], "1"), rowsBefore[last[3]]);
}

TEST_P(Archive, TheWindowRunsATransferOnAWorkerAndShowsTheRowsItMoved) {
    lumora::testing::MessageRecorder recorder;
    recorder.answer = QMessageBox::Yes;
    session::SetCurrentUser({"u0001", "赵敏"});
    // One bill of May stands in history already: it is found but not moved.
    const QString clash = scalar("select min(udrfnbr) from kovarin_dingdan");
    exec("insert into kovarin_dingdan1 (udrfnbr) values (?)", {clash});
    const int may = scalar("select count(*) from kovarin_dingdan where udday <= ?", {kEnd}).toInt();
    ArchiveForm form;
    setWindow(form, kStart, kEnd);
    const QStringList transfers = {"Command1", "command3", "Command4", "Command5", "Command6", "Command7"};
    const auto anyEnabled = [&] {
        for (const QString &name : transfers)
            if (form.findChild<QPushButton *>(name)->isEnabled())
                return true;
        return false;
    };
    auto *bar = form.findChild<QProgressBar *>("ProgressBar1");
    QList<int> values;
    bool enabledMeanwhile = false;
    // The slot runs at each step of the bar, so it looks at the buttons while the run is under
    // way.
    QObject::connect(bar, &QProgressBar::valueChanged, &form, [&](int value) {
        values << value;
        enabledMeanwhile = enabledMeanwhile || anyEnabled();
    });

    {
        // While this station holds a bill of May the worker waits for it, and the window meanwhile
        // answers: its query runs, and what would start a second run is disabled.
        db::Transaction hold;
        // The update changes no value; it is there for the lock, which lasts until the commit.
        exec("update kovarin_dingdan set udflag = udflag where udrfnbr = ?", {clash});
        form.findChild<QPushButton *>("Command1")->click();
        EXPECT_TRUE(form.transferRunning());
        // Gives the worker time to start and reach the held bill, and the window time to handle
        // its events.
        QTest::qWait(100);
        form.findChild<QPushButton *>("Command8")->click();
        EXPECT_EQ(form.findChild<QLabel *>("Label6")->text(), QString("共 %1 条").arg(may));
        EXPECT_TRUE(form.transferRunning());
        EXPECT_FALSE(anyEnabled());
        // The commit must come before waitForRun: this station holds the lock that the worker
        // waits for, so waiting first would end only at a time limit.
        EXPECT_EQ(hold.commit(), db::kOk);
    }
    ASSERT_TRUE(waitForRun(form));
    EXPECT_TRUE(anyEnabled());
    EXPECT_FALSE(enabledMeanwhile);
    ASSERT_GE(values.size(), 2);
    // The bar must not go back, and it ends at the number of bills found, the one passed over
    // included.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(bar->maximum(), may);
    EXPECT_EQ(bar->value(), may);
    // The counts are the rows that went over, the planted bill not among them.
    EXPECT_EQ(form.findChild<QLabel *>("Label7")->text(),
              QString("已转移帐单 %1 张，明细 %2 行，促销记录 %3 行，付款记录 %4 行；1 个没有转移")
                  .arg(count("kovarin_dingdan1") - 1)
                  .arg(count("kovarin_detail1"))
                  .arg(count("kovarin_screlation1"))
                  .arg(count("kovarin_sybb1")));
    // The planted row is taken off the count of history, and the bill it blocks is taken off
    // May's.
    EXPECT_EQ(count("kovarin_dingdan1") - 1, may - 1);
    auto *report = form.findChild<QListWidget *>("List1");
    ASSERT_EQ(report->count(), 1);
    EXPECT_EQ(report->item(0)->text(), "帐单 " + clash + " 在当前库和历史库中都有，没有转移。");
    // The success message comes even though a bill was passed over; a further box then gives the
    // number, and the log still says OK.
    EXPECT_EQ(recorder.shown,
              QStringList(
                  {"您确认要将前台营业数据由当前库转移到历史库吗？开始时间：" + kStart + " 截止时间：" + kEnd,
                   "前台营业数据转移成功！", "有 1 个帐单没有转移，原因见窗口中的记录。"}));
    EXPECT_EQ(scalar("select jldesc from kovarin_jl"), "OK");
    EXPECT_EQ(scalar("select jluser from kovarin_jl"), "赵敏");
    session::ClearCurrentUser();
}

TEST_P(Archive, ExitClosesTheChildWindowAndARunUnderWayStopsBetweenSets) {
    lumora::testing::MessageRecorder recorder;
    recorder.answer = QMessageBox::Yes;
    QMap<QString, int> before;
    for (const Pair &p : kFront)
        before[p.table] = count(p.table);
    QMdiArea area;
    // The sub-window takes over the form and destroys it when it closes, so the pointer may not be
    // used after the wait below.
    auto *form = new ArchiveForm;
    // QPointer turns null when the window is destroyed, which is how the test sees that it is
    // gone.
    QPointer<QMdiSubWindow> child = area.addSubWindow(form);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    setWindow(*form, kStart, kEnd);
    // 退出 as soon as the first set has gone over.
    bool closed = false;
    // The flag is set before the click, so steps of the bar that arrive while the form is closing
    // do not press 退出 again.
    QObject::connect(form->findChild<QProgressBar *>("ProgressBar1"), &QProgressBar::valueChanged, form, [&] {
        if (!std::exchange(closed, true))
            form->findChild<QPushButton *>("Command2")->click();
    });
    form->findChild<QPushButton *>("Command1")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.isNull(); }, 120000));
    EXPECT_TRUE(area.subWindowList().isEmpty());
    // Closing waited for the worker, which stopped after the set at hand: the run is logged, and no
    // bill stands in both sets or in neither.
    EXPECT_EQ(count("kovarin_jl"), 1);
    const QString logged = scalar("select jldesc from kovarin_jl");
    EXPECT_TRUE(logged.startsWith("转移已中止")) << qPrintable(logged);
    // Some bills in history and some of May still current: the run really stopped part way.
    EXPECT_GT(count("kovarin_dingdan1"), 0);
    EXPECT_GT(scalar("select count(*) from kovarin_dingdan where udday <= ?", {kEnd}).toInt(), 0);
    for (const Pair &p : kFront) {
        EXPECT_EQ(count(p.table) + count(QString(p.table) + "1"), before[p.table]) << p.table;
        EXPECT_EQ(inBoth(p), 0) << p.table;
    }
    // Nothing of the run's end is shown on a closed window.
    QTest::qWait(50);
    EXPECT_EQ(recorder.shown.size(), 1);
}

// The consumption and bar fixtures derive from this one, but each needs an instantiation of its
// own; the tests above do not run again for them.
LUMORA_ON_BOTH_ENGINES(Archive);

// The bills wait for the kitchen's consumption: 主库房 (fk000005, shared in the demo, serving every
// area) books its 销售出库 by business day (05:00 to 04:59:59 of the next day); 面点间 is shared too but
// never booked. The demo's bills run from the 2nd of May: the 1st has none.
class ArchiveConsumption : public Archive {
protected:
    static inline const QString kBooked = "fk000005";
    static inline const QString kRefused = "共用库房“主库房”还没有做完该日的销售出库，不能转移！";
    static inline const QDate kFirst{2026, 5, 2}, kLast{2026, 5, 31};
    static QString unbooked(int day) {
        return QString("库房“主库房”2026-05-%1的销售出库还没有做，不能转移！").arg(day, 2, 10, QChar('0'));
    }
    void SetUp() override {
        Archive::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // This storeroom never books, so the cases also show that a shared storeroom without any
        // 销售出库 holds nothing back.
        exec("insert into kovarin_dict (dttype, dtnbr) values ('共用库房', 'fk000003')");
    }
    // The voucher has no lines and an amount of 0: its type, date, flag and storeroom are enough
    // for the check.
    void book(const QString &key, const QString &at, const QString &room = kBooked,
              const QString &flag = "正常") {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato, yljine) values "
             "(?, '销售出库', ?, ?, ?, 0)",
             {key, at, flag, room});
    }
    // One key per day, such as 20260520000001, so that voidDay can find the voucher again from the
    // date alone.
    static QString bookedKey(const QDate &day) { return day.toString("yyyyMMdd") + "000001"; }
    // 主库房's 销售出库 of every day from first to last but the days of skip, at 23:00.
    void bookDays(const QDate &first, const QDate &last, const QList<int> &skip = {}) {
        // The days to skip go by the day of the month. 23:00 lies in the business day of the same
        // date, which ends at 04:59:59 the next morning.
        for (QDate day = first; day <= last; day = day.addDays(1))
            if (!skip.contains(day.day()))
                book(bookedKey(day), day.toString("yyyy-MM-dd") + " 23:00:00");
    }
    void voidDay(const QDate &day) {
        exec("update kovarin_ylmaster set ylmaflag = '作废' where ylmarfnbr = ?", {bookedKey(day)});
    }
    // The bills of the window checked out on the business day of May `day`.
    QString billsOfDay(int day, const QString &what = "count(*)", const char *suffix = "") {
        // A bill counts by its checkout time, while udday only limits it to the window. With the
        // suffix "1" the same question goes to history.
        const stock::BusinessDay window = stock::BusinessDayOf(QDate(2026, 5, day));
        return scalar(QString("select %1 from kovarin_dingdan%2 where udjztime >= ? and udjztime <= ? and "
                              "udday <= ?")
                          .arg(what, suffix),
                      {window.from, window.to, kEnd});
    }
    // The bills of the business day of May `day` checked out at 23:00 of the day before instead, but
    // the first of them at `oneAt` when given.
    void emptyDay(int day, const QString &oneAt = {}) {
        // The key is read before the update, which empties the day and would leave nothing to pick
        // from.
        const QString first = billsOfDay(day, "min(udrfnbr)");
        const stock::BusinessDay window = stock::BusinessDayOf(QDate(2026, 5, day));
        // 23:00 of the day before belongs to the business day before, so these bills now wait for
        // that day's voucher.
        exec("update kovarin_dingdan set udjztime = ? where udjztime >= ? and udjztime <= ?",
             {QDate(2026, 5, day - 1).toString("yyyy-MM-dd") + " 23:00:00", window.from, window.to});
        if (!oneAt.isEmpty())
            exec("update kovarin_dingdan set udjztime = ? where udrfnbr = ?", {oneAt, first});
        // The times can be compared as text because they share one format. For the 20th, 04:59:59
        // lies before the start at 05:00:00 and leaves the day with 0 bills; 05:00:00 itself
        // leaves it with 1.
        ASSERT_EQ(billsOfDay(day), oneAt.isEmpty() || oneAt < window.from ? "0" : "1");
    }
    // A bill of May 31 checked out at the given time.
    void checkOutLate(const QString &at) {
        // Only the checkout time changes; udday stays in May, so the bill remains in the window
        // although it is paid in June.
        exec("update kovarin_dingdan set udjztime = ? where udrfnbr = (select max(udrfnbr) from "
             "kovarin_dingdan "
             "where udday <= ?)",
             {at, kEnd});
    }
};

TEST_P(ArchiveConsumption, TheBillsWaitForEveryDayOfTheSharedStoreroomsSalesOutbound) {
    struct Case {
        const char *what;
        std::function<void()> setup;
        QString message; // empty: the month moves
    };
    // The 10th and the 20th must have bills, or their missing vouchers would not matter.
    ASSERT_GT(billsOfDay(10).toInt(), 0);
    ASSERT_GT(billsOfDay(20).toInt(), 0);
    // Two refusals are told apart. Bills after the last valid voucher give kRefused: with the 31st
    // void, the last booked day is the 30th. A gap before the last booked day names the first such
    // day that has bills: with the 10th and the 20th missing it is the 10th, with only the 31st
    // booked it is the 2nd. Without any 销售出库 nothing is refused.
    const Case cases[] = {
        {"no shared storeroom booked one", [] {}, ""},
        {"booked up to the 20th", [&] { bookDays(kFirst, QDate(2026, 5, 20)); }, kRefused},
        {"booked every day with bills (the 1st has none)", [&] { bookDays(kFirst, kLast); }, ""},
        {"the 31st's voucher void, the others valid",
         [&] {
             bookDays(kFirst, kLast);
             voidDay(kLast);
         },
         kRefused},
        {"the 20th's voucher voided to be made again",
         [&] {
             bookDays(kFirst, kLast);
             voidDay(QDate(2026, 5, 20));
         },
         unbooked(20)},
        {"the 20th void and the 10th never booked",
         [&] {
             bookDays(kFirst, kLast, {10});
             voidDay(QDate(2026, 5, 20));
         },
         unbooked(10)},
        {"only the 31st booked", [&] { bookDays(kLast, kLast); }, unbooked(2)},
        {"a storeroom not shared booked the 20th alone",
         [&] {
             book("20260520000009", "2026-05-20 14:00:00", "fk000001");
             bookDays(kFirst, kLast);
         },
         ""},
        {"a bill of the 31st checked out at 04:59:59 of the 1st",
         [&] {
             bookDays(kFirst, kLast);
             // 04:59:59 still belongs to the business day of 31 May, which is booked. One second
             // later, in the next case, the bill falls on 1 June, after the last booked day.
             checkOutLate("2026-06-01 04:59:59");
         },
         ""},
        {"a bill of the 31st checked out at 05:00:00 of the 1st",
         [&] {
             bookDays(kFirst, kLast);
             checkOutLate("2026-06-01 05:00:00");
         },
         kRefused},
        {"the 20th without bills but one checked out at 04:59:59, its voucher void",
         [&] {
             bookDays(kFirst, kLast);
             voidDay(QDate(2026, 5, 20));
             emptyDay(20, "2026-05-20 04:59:59");
         },
         ""},
        {"the 20th without bills but one checked out at 05:00:00, its voucher void",
         [&] {
             bookDays(kFirst, kLast);
             voidDay(QDate(2026, 5, 20));
             emptyDay(20, "2026-05-20 05:00:00");
         },
         unbooked(20)},
        {"the 15th without bills and never booked",
         [&] {
             bookDays(kFirst, kLast, {15});
             emptyDay(15);
         },
         ""},
    };
    const QString before =
        rowsOfBill(scalar("select max(udrfnbr) from kovarin_dingdan where udday <= ?", {kEnd}), "");
    const int month = scalar("select count(*) from kovarin_dingdan where udday <= ?", {kEnd}).toInt();
    ASSERT_GT(month, 0);
    for (const Case &c : cases) {
        // Puts back the checkout times that the case before may have moved; its vouchers were
        // deleted at the end of its round.
        exec("update kovarin_dingdan set udjztime = udday where udday <= ?", {kEnd});
        c.setup();
        QString status;
        EXPECT_EQ(TransferRefusal(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, &status),
                  c.message)
            << c.what;
        EXPECT_EQ(status, db::kOk);
        // The transfer is started whatever TransferRefusal said: it makes the same check itself
        // and must end with the same message and nothing moved.
        const ArchiveResult run = RunTransfer(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd);
        if (c.message.isEmpty()) {
            EXPECT_EQ(run.status, db::kOk) << c.what;
            EXPECT_EQ(run.moved, month) << c.what;
            // Brought back so that the next case finds the whole month in the current tables.
            ASSERT_EQ(RunTransfer(ArchiveKind::Front, ArchiveDirection::ToCurrent, kStart, kEnd).status,
                      db::kOk);
        } else {
            EXPECT_EQ(run.status, c.message) << c.what;
            EXPECT_TRUE(run.refused) << c.what;
            EXPECT_EQ(run.moved, 0) << c.what;
        }
        EXPECT_EQ(count("kovarin_dingdan1") + count("kovarin_detail1") + count("kovarin_sybb1"), 0) << c.what;
        exec("delete from kovarin_ylmaster where ylmatype = '销售出库'");
    }
    // After several trips to history and back the bill must still have all its rows.
    EXPECT_EQ(rowsOfBill(scalar("select max(udrfnbr) from kovarin_dingdan where udday <= ?", {kEnd}), ""),
              before);
}

TEST_P(ArchiveConsumption, AVoucherVoidedAfterTheCheckStopsTheSetThatHoldsItsDay) {
    // Every day booked; after the first set another station voids one day's 销售出库. The run goes on up
    // to the set that holds the first bill (by key) of that day and ends there refused: the 31st is
    // then past the last booked day, the 20th a day without one.
    const struct {
        int day;
        QString message;
    } cases[] = {{31, kRefused}, {20, unbooked(20)}};
    const int total = count("kovarin_dingdan");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day);
        bookDays(kFirst, kLast);
        QString status;
        ASSERT_EQ(TransferRefusal(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, &status),
                  "");
        bool voided = false;
        ArchiveOptions options;
        options.unitsPerTransaction = 4;
        options.progress = [&](const ArchiveResult &) {
            if (std::exchange(voided, true))
                return;
            // The void is made as another station's, so it stands by itself and the run meets it
            // when it checks its next set.
            lumora::testing::RunStations(1, [&](int) {
                status = db::RunSql("update kovarin_ylmaster set ylmaflag = '作废' where ylmarfnbr = ?",
                                    {bookedKey(QDate(2026, 5, c.day))});
            });
        };
        // The bills before the set that holds the day's first bill.
        const int before = scalar("select count(*) from kovarin_dingdan where udrfnbr < ?",
                                  {billsOfDay(c.day, "min(udrfnbr)")})
                               .toInt();
        // More than two sets must lie before the day's first bill; otherwise the stop could fall
        // on the first set, which had gone over before the void.
        ASSERT_GT(before, 8);
        const ArchiveResult run =
            RunTransfer(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, options);
        ASSERT_EQ(status, db::kOk);
        EXPECT_EQ(run.status, c.message);
        EXPECT_TRUE(run.refused);
        // Integer division drops the set that holds the day's first bill: with 114 bills before
        // it, 114 / 4 * 4 = 112 go over, and the other two stay behind with their set.
        EXPECT_EQ(run.moved, before / 4 * 4);
        EXPECT_EQ(QString::number(run.moved), scalar("select count(*) from kovarin_dingdan1"));
        EXPECT_EQ(billsOfDay(c.day, "count(*)", "1"), "0");
        EXPECT_EQ(count("kovarin_dingdan") + run.moved, total);
        ASSERT_EQ(RunTransfer(ArchiveKind::Front, ArchiveDirection::ToCurrent, kStart, kEnd).status, db::kOk);
        exec("delete from kovarin_ylmaster where ylmatype = '销售出库'");
    }
}

LUMORA_ON_BOTH_ENGINES(ArchiveConsumption);

// Storeroom vouchers and book stock: two settled storerooms and one never settled, two items.
// 主库房 closed April with both items and May with 猪肉 alone (白菜 still opens from April); 厨房
// closed May with both. April and May are past reading, June is read.
class ArchiveBookStock : public DatabaseTest {
protected:
    static inline const QString kMain = "fk900001", kKitchen = "fk900002", kCold = "fk900003";
    static inline const QString kPork = "sp900001", kCabbage = "sp900002";
    static inline const QString kFrom = "2026-04-01 00:00:00", kTo = "2026-05-31 23:59:59";
    // The third field means two things: settle stores it as the amount for the whole quantity,
    // voucher as the price of one unit. 猪肉 with 20 and 100 in a settlement is 20 for 100 in total;
    // 猪肉 with 3 and 6 in a voucher is 3 at 6 each, 18 together.
    struct Line {
        QString item, quantity, price;
    };

    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_fkf (fkrfnbr, fkname) values (?, '主库房'), (?, '厨房'), (?, '冷库')",
             {kMain, kKitchen, kCold});
        settle("202604001", kMain, "2026-04-30 23:59:59", {{kPork, "10", "30"}, {kCabbage, "6", "12"}});
        settle("202605001", kMain, "2026-05-31 23:59:59", {{kPork, "20", "100"}});
        settle("202605002", kKitchen, "2026-05-31 23:59:59", {{kPork, "4", "22"}, {kCabbage, "1", "2"}});
        voucher("20260420000001", "入库", "2026-04-20 09:00:00", "", kMain, {{kCabbage, "3", "2"}});
        voucher("20260510000001", "入库", "2026-05-10 08:00:00", "", kMain, {{kPork, "10", "2.5"}});
        // Dated the very second of the settlement, it still belongs to the closed period: book
        // stock does not read it, and it may move.
        voucher("20260531000001", "调拨", "2026-05-31 23:59:59", kMain, kKitchen, {{kPork, "4", "5"}});
        voucher("20260610000001", "入库", "2026-06-10 10:00:00", "", kMain,
                {{kPork, "3", "6"}, {kCabbage, "2", "2.5"}});
        voucher("20260612000001", "损耗", "2026-06-12 10:00:00", "", kKitchen, {{kPork, "1", "5"}});
        voucher("20260615000001", "调拨", "2026-06-15 10:00:00", kMain, kKitchen, {{kPork, "2", "5"}});
        exec("insert into kovarin_yfjl (yfrfnbr, yfdate, yfjine) values ('yf000001', '2026-05-03 10:00:00', "
             "5)");
    }
    void settle(const QString &key, const QString &room, const QString &at, const QList<Line> &lines) {
        exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
             "(?, '结算单', ?, '正常', ?)",
             {key, at, room});
        int n = 0;
        for (const Line &l : lines)
            exec("insert into kovarin_kfpddetail (ylderfnbr, yldemanbr, yldespnbr, ylqmmany, ylqmjine, "
                 "ylqmmany2) values (?, ?, ?, ?, ?, 0)",
                 {key + QString::number(++n).rightJustified(4, '0'), key, l.item, l.quantity, l.price});
    }
    void voucher(const QString &key, const QString &type, const QString &at, const QString &from,
                 const QString &to, const QList<Line> &lines) {
        // An empty source is stored as NULL; in these tests only the 调拨 vouchers name a storeroom
        // that the goods leave.
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmastart, ylmato) "
             "values (?, ?, ?, '正常', ?, ?)",
             {key, type, at, from.isEmpty() ? QVariant() : QVariant(from), to});
        int n = 0;
        for (const Line &l : lines)
            exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldemany2, "
                 "yldeprice) values (?, ?, ?, ?, 0, ?)",
                 {key + QString::number(++n).rightJustified(5, '0'), key, l.item, l.quantity, l.price});
    }
    // Quantity, second-unit quantity and average cost of every storeroom and item.
    QStringList bookStock() {
        // Six texts in a fixed order: 主库房 with 猪肉 and 白菜, then 厨房, then 冷库, so index 0 is the pork
        // of 主库房 and index 2 that of the kitchen. As plain text, two readings can be compared
        // exactly.
        QStringList figures;
        for (const QString &room : {kMain, kKitchen, kCold})
            for (const QString &item : {kPork, kCabbage}) {
                stock::StockFigure stock;
                // EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that
                // returns a value.
                EXPECT_EQ(stock::StockQuantity(item, room, &stock), db::kOk);
                QString status;
                const db::UnitCost cost = stock::AverageCost(item, room, &status);
                EXPECT_EQ(status, db::kOk);
                figures << QString("%1/%2: %3 %4 @ %5")
                               .arg(room, item, stock.quantity.text(), stock.quantity2.text(), cost.text());
            }
        return figures;
    }
    int count(const QString &table) { return scalar("select count(*) from " + table).toInt(); }
};

TEST_P(ArchiveBookStock, VouchersPastReadingMoveAndBookStockStaysTheSame) {
    const QStringList before = bookStock();
    // 主库房's pork holds 20 + 3 − 2 at (100 + 18) ÷ 23; the kitchen's 4 − 1 + 2 at (22 + 10) ÷ 6.
    ASSERT_EQ(before[0], QString("%1/%2: 21 0 @ 5.130435").arg(kMain, kPork));
    // The loss of 1 lowers the quantity but not the cost: 22 + 2 × 5 = 32 over 4 + 2 = 6 gives
    // 5.333333, while 4 − 1 + 2 = 5 are in stock.
    ASSERT_EQ(before[2], QString("%1/%2: 5 0 @ 5.333333").arg(kKitchen, kPork));
    QString status;
    ASSERT_EQ(TransferRefusal(ArchiveKind::Storeroom, ArchiveDirection::ToHistory, kFrom, kTo, &status), "");
    const ArchiveResult run = RunTransfer(ArchiveKind::Storeroom, ArchiveDirection::ToHistory, kFrom, kTo);
    ASSERT_EQ(run.status, db::kOk);
    EXPECT_FALSE(run.refused);
    EXPECT_EQ(run.rows.value("kovarin_ylmaster"), 3); // April, May and the transfer at the settlement
    EXPECT_EQ(run.rows.value("kovarin_yfjl"), 1);
    EXPECT_EQ(scalar("select min(ylmadate) from kovarin_ylmaster").left(10), "2026-06-10");
    // This is what the rule protects: the moved vouchers were closed by a settlement, so neither
    // quantity nor cost changes in the three storerooms.
    EXPECT_EQ(bookStock(), before);
}

TEST_P(ArchiveBookStock, AVoucherBookStockStillReadsRefusesTheRunAndNothingMoves) {
    const QString readAfter = "库房“%1”在该日期之后的单据仍用于库存计算，不能转移！";
    const QString neverSettled = "库房“%1”还没有结算过，不能转移！";
    struct Case {
        const char *what;
        QString end;
        std::function<void()> setup;
        QString message;
    };
    // Book stock opens for each item from the newest valid settlement that lists it. 白菜 in 主库房
    // therefore opens on 30 April, and a voucher of 15 May is still read although the storeroom
    // was settled on 31 May. A transfer is checked at both ends, so one out of 冷库 is refused
    // though it goes to 主库房. Voiding the only settlement of 厨房 leaves it as if it had never been
    // settled.
    const Case cases[] = {
        {"past the newest settlement", "2026-06-10 23:59:59", [] {}, readAfter.arg("主库房")},
        {"an item the newest settlement left out", kTo,
         [&] {
             voucher("x1", "入库", "2026-05-15 10:00:00", "", kMain, {{kCabbage, "1", "2"}});
         },
         readAfter.arg("主库房")},
        {"a storeroom never settled", kTo,
         [&] {
             voucher("x1", "入库", "2026-05-15 10:00:00", "", kCold, {{kPork, "1", "2"}});
         },
         neverSettled.arg("冷库")},
        {"a transfer out of a storeroom never settled", kTo,
         [&] {
             voucher("x1", "调拨", "2026-05-15 10:00:00", kCold, kMain, {{kPork, "1", "2"}});
         },
         neverSettled.arg("冷库")},
        {"a storeroom whose only settlement is void", kTo,
         [&] { exec("update kovarin_kfpdmaster set ylmaflag = '作废' where ylmato = ?", {kKitchen}); },
         neverSettled.arg("厨房")},
    };
    for (const Case &c : cases) {
        c.setup();
        // Taken after the setup, because an added voucher or a voided settlement changes book
        // stock by itself.
        const QStringList before = bookStock();
        QString status;
        EXPECT_EQ(TransferRefusal(ArchiveKind::Storeroom, ArchiveDirection::ToHistory, kFrom, c.end, &status),
                  c.message)
            << c.what;
        EXPECT_EQ(status, db::kOk);
        const ArchiveResult run =
            RunTransfer(ArchiveKind::Storeroom, ArchiveDirection::ToHistory, kFrom, c.end);
        EXPECT_EQ(run.status, c.message) << c.what;
        EXPECT_TRUE(run.refused) << c.what;
        // The supplier payment belongs to no voucher, yet it stays as well: a refused run moves
        // nothing.
        EXPECT_EQ(count("kovarin_ylmaster1") + count("kovarin_yldetail1") + count("kovarin_yfjl1"), 0)
            << c.what;
        EXPECT_EQ(bookStock(), before) << c.what;
        // These statements undo whichever setup ran; where a case made no such voucher or void,
        // they change nothing.
        exec("delete from kovarin_yldetail where yldemanbr = 'x1'");
        exec("delete from kovarin_ylmaster where ylmarfnbr = 'x1'");
        exec("update kovarin_kfpdmaster set ylmaflag = '正常'");
    }
}

TEST_P(ArchiveBookStock, ASettlementVoidedAfterTheCheckStopsTheNextSet) {
    QString status;
    ASSERT_EQ(TransferRefusal(ArchiveKind::Storeroom, ArchiveDirection::ToHistory, kFrom, kTo, &status), "");
    // The April voucher goes over in the first set; then another station voids 主库房's May settlement,
    // so that book stock reads May again.
    bool voided = false;
    ArchiveOptions options;
    options.progress = [&](const ArchiveResult &) {
        if (std::exchange(voided, true))
            return;
        lumora::testing::RunStations(1, [&](int) {
            status =
                db::RunSql("update kovarin_kfpdmaster set ylmaflag = '作废' where ylmarfnbr = '202605001'");
        });
    };
    const ArchiveResult run =
        RunTransfer(ArchiveKind::Storeroom, ArchiveDirection::ToHistory, kFrom, kTo, options);
    ASSERT_EQ(status, db::kOk);
    // With the May settlement void, the pork of 主库房 opens from 30 April again, so the voucher of
    // 10 May is read once more.
    EXPECT_EQ(run.status, "库房“主库房”在该日期之后的单据仍用于库存计算，不能转移！");
    EXPECT_TRUE(run.refused);
    // With the default options a set holds one voucher here, so one has gone over when the
    // settlement is voided.
    EXPECT_EQ(run.moved, 1);
    EXPECT_EQ(scalar("select ylmarfnbr from kovarin_ylmaster1"), "20260420000001");
    EXPECT_EQ(scalar("select count(*) from kovarin_ylmaster where ylmadate <= ?", {kTo}), "2");
    EXPECT_EQ(scalar("select count(*) from kovarin_yldetail where yldemanbr = '20260510000001'"), "1");
    // The payment of 3 May has not gone either, though it is older than the voucher that stopped
    // the run.
    EXPECT_EQ(count("kovarin_yfjl1"), 0);
}

LUMORA_ON_BOTH_ENGINES(ArchiveBookStock);

// The bar's data and the bills wait for the bar: its book stock opens from the latest valid 酒水盘点 of
// a storeroom and reads the vouchers and the sales at the tables it serves dated after that window.
class ArchiveBar : public Archive {
protected:
    static inline const QString kRefused = "酒水库房“吧台”在该日期之后已经盘点，不能转移！";
    void SetUp() override {
        Archive::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_fkf (fkrfnbr, fkname) values ('fk900101', '吧台')");
        // The bar serves the area of the busiest table of May.
        exec(
            "insert into kovarin_syfrelation (syfsynbr, syffknbr) select thsynbr, 'fk900101' from kovarin_th "
            "where thrfnbr = (select max(udtwh) from kovarin_dingdan where udday <= ?)",
            {kEnd});
        // The demo's own bar vouchers are cleared, so js_master holds just the three below, two in
        // May and one in June.
        exec("delete from js_detail");
        exec("delete from js_master");
        exec("insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
             "('20260502001', '酒水入库', '2026-05-02 10:00:00', '正常', 'fk900101'), "
             "('20260530001', '酒水退库', '2026-05-30 10:00:00', '正常', 'fk900101'), "
             "('20260605001', '酒水入库', '2026-06-05 10:00:00', '正常', 'fk900101')");
    }
    // The date of the voucher is the end of the stocktaken window, so end is bound twice: as
    // ylmadate, which decides whether the stocktake itself is moved, and as ylmadate2.
    void stocktake(const QString &key, const QString &start, const QString &end,
                   const QString &flag = "正常") {
        exec("insert into js_master (ylmarfnbr, ylmatype, ylmadate, ylmadate1, ylmadate2, ylmaflag, ylmato) "
             "values "
             "(?, '酒水盘点', ?, ?, ?, ?, 'fk900101')",
             {key, end, start, end, flag});
    }
};

TEST_P(ArchiveBar, VouchersAndBillsAfterTheBarsLastStocktakeStay) {
    struct Case {
        const char *what;
        std::function<void()> setup;
        QString vouchers, bills; // the refusals; empty: the month moves
    };
    // Never stocktaken, the bar reads all its vouchers, yet the bills may go. Stocktaken through
    // 20 May, the later one being void, it still reads the voucher of 30 May and the sales after
    // the 20th, so both stay. Stocktaken through 2 June it reads nothing of May. In the last case
    // the stocktake is dated 31 May and would itself go to history, and book stock opens from it,
    // so the vouchers stay while the bills go.
    const Case cases[] = {
        {"never stocktaken: its vouchers stay, the bills go", [] {}, kRefused, ""},
        {"stocktaken through the 20th",
         [&] {
             stocktake("20260601001", "2026-04-01 05:00:00", "2026-05-20 04:59:59");
             stocktake("20260601002", "2026-05-20 05:00:00", "2026-06-02 04:59:59", "作废");
         },
         kRefused, kRefused},
        {"stocktaken into June, the June stocktake stays",
         [&] {
             stocktake("20260601001", "2026-04-01 05:00:00", "2026-05-20 04:59:59");
             stocktake("20260602001", "2026-05-20 05:00:00", "2026-06-02 04:59:59");
         },
         "", ""},
        {"the latest stocktake lies in the window",
         [&] { stocktake("20260531001", "2026-04-01 05:00:00", "2026-05-31 23:00:00"); }, kRefused, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.setup();
        for (ArchiveKind kind : {ArchiveKind::Beverage, ArchiveKind::Front}) {
            const QString expected = kind == ArchiveKind::Beverage ? c.vouchers : c.bills;
            QString status;
            EXPECT_EQ(TransferRefusal(kind, ArchiveDirection::ToHistory, kStart, kEnd, &status), expected);
            EXPECT_EQ(status, db::kOk);
            const ArchiveResult run = RunTransfer(kind, ArchiveDirection::ToHistory, kStart, kEnd);
            // The run repeats the check on its own, so its status is the same message, with
            // refused set.
            EXPECT_EQ(run.status, expected.isEmpty() ? db::kOk : expected);
            EXPECT_EQ(run.refused, !expected.isEmpty());
            // Moved back, so that the second kind and the next case start from full current
            // tables.
            if (expected.isEmpty())
                ASSERT_EQ(RunTransfer(kind, ArchiveDirection::ToCurrent, kStart, kEnd).status, db::kOk);
            else
                EXPECT_EQ(run.moved, 0);
        }
        EXPECT_EQ(count("js_master1") + count("kovarin_dingdan1"), 0);
        exec("delete from js_master where ylmatype = '酒水盘点'");
    }
}

// A stocktake voided by another station after the run's check stops the next set in its transaction.
TEST_P(ArchiveBar, AStocktakeVoidedAfterTheCheckStopsTheNextSet) {
    // The two windows join without a gap. Voiding the second makes the first the latest, and the
    // bar then reads the sales after 04:59:59 on 10 May again.
    stocktake("20260510001", "2026-04-01 05:00:00", "2026-05-10 04:59:59");
    stocktake("20260602001", "2026-05-10 05:00:00", "2026-06-02 04:59:59");
    QString status;
    ASSERT_EQ(TransferRefusal(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, &status), "");
    bool voided = false;
    ArchiveOptions options;
    options.unitsPerTransaction = 4;
    options.progress = [&](const ArchiveResult &) {
        if (std::exchange(voided, true))
            return;
        lumora::testing::RunStations(1, [&](int) {
            status = db::RunSql("update js_master set ylmaflag = '作废' where ylmarfnbr = '20260602001'");
        });
    };
    const ArchiveResult run =
        RunTransfer(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, options);
    EXPECT_EQ(status, db::kOk);
    EXPECT_TRUE(voided);
    EXPECT_TRUE(run.refused);
    EXPECT_EQ(run.status, kRefused);
    EXPECT_GT(run.moved, 0) << "the first set went before the void";
    EXPECT_LT(run.moved, run.found);
}

LUMORA_ON_BOTH_ENGINES(ArchiveBar);
