// The archive transfer on both engines: a generated month moved to history and back, the
// refusals, and a transfer that fails part way through a bill.
#include "db/connection.h"
#include "db/status.h"
#include "masterdata/archive.h"
#include "masterdata/archiveform.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"
#include "tools/lumora-db/demo.h"

#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::masterdata;
using lumora::testing::DatabaseTest;

namespace {
const QString kStart = QStringLiteral("2026-05-01 00:00:00"), kEnd = QStringLiteral("2026-05-31 23:59:59");
struct Pair {
    const char *table, *key;
};
const Pair kFront[] = {{"kovarin_dingdan", "udrfnbr"},
                       {"kovarin_detail", "derfnbr"},
                       {"kovarin_sybb", "syrfnbr"},
                       {"kovarin_screlation", "scdenbr"}};
} // namespace

class Archive : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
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
    ASSERT_GT(before["kovarin_screlation"], 0);
    const int juneBills = scalar("select count(*) from kovarin_dingdan where udday >= '2026-06-01'").toInt();
    ASSERT_GT(juneBills, 0);

    QString status;
    EXPECT_EQ(TransferRefusal(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, &status), "");
    int moved = 0, lastDone = 0, lastTotal = 0;
    ASSERT_EQ(TransferArchive(
                  ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd,
                  [&](int done, int total) { lastDone = done, lastTotal = total; }, &moved),
              db::kOk);
    EXPECT_EQ(moved, before["kovarin_dingdan"] - juneBills);
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_EQ(count("kovarin_dingdan"), juneBills);
    EXPECT_EQ(scalar("select count(*) from kovarin_detail d where not exists (select 1 from kovarin_dingdan "
                     "where udrfnbr = d.deudnbr)"),
              "0");
    for (const Pair &p : kFront) {
        EXPECT_EQ(count(p.table) + count(QString(p.table) + "1"), before[p.table]) << p.table;
        EXPECT_EQ(inBoth(p), 0) << p.table;
    }
    // A second run finds nothing left to move.
    ASSERT_EQ(TransferArchive(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, {}, &moved),
              db::kOk);
    EXPECT_EQ(moved, 0);

    ASSERT_EQ(TransferArchive(ArchiveKind::Front, ArchiveDirection::ToCurrent, kStart, kEnd), db::kOk);
    for (const Pair &p : kFront) {
        EXPECT_EQ(count(p.table), before[p.table]) << p.table;
        EXPECT_EQ(count(QString(p.table) + "1"), 0) << p.table;
    }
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
        EXPECT_EQ(status, db::kOk);
    }
    QString status;
    EXPECT_EQ(TransferRefusal(ArchiveKind::Front, ArchiveDirection::ToCurrent, kStart, kEnd, &status), "");
}

TEST_P(Archive, AFailingStatementLeavesItsBillWhereItWas) {
    QMap<QString, int> before;
    for (const Pair &p : kFront)
        before[p.table] = count(p.table);
    // A payment of a bill halfway through the month already waits in history under its key: the
    // copy of that bill's payments fails after its links went over.
    const QString bill = scalar("select min(syudnbr) from kovarin_sybb where sytime >= '2026-05-15'");
    const QString payment = scalar("select min(syrfnbr) from kovarin_sybb where syudnbr = ?", {bill});
    exec("insert into kovarin_sybb1 (syrfnbr, syudnbr) values (?, 'x')", {payment});

    int moved = 0;
    EXPECT_NE(TransferArchive(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd, {}, &moved),
              db::kOk);
    EXPECT_GT(moved, 0);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan1 where udrfnbr = ?", {bill}), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udrfnbr = ?", {bill}), "1");
    EXPECT_EQ(scalar("select count(*) from kovarin_detail1 where deudnbr = ?", {bill}), "0");
    EXPECT_EQ(
        scalar("select count(*) from kovarin_screlation1 s, kovarin_detail d where s.scdenbr = d.derfnbr "
               "and d.deudnbr = ?",
               {bill}),
        "0");
    exec("delete from kovarin_sybb1 where syudnbr = 'x'");
    for (const Pair &p : kFront) {
        EXPECT_EQ(count(p.table) + count(QString(p.table) + "1"), before[p.table]) << p.table;
        EXPECT_EQ(inBoth(p), 0) << p.table;
    }
    // Run again: the rest goes over.
    ASSERT_EQ(TransferArchive(ArchiveKind::Front, ArchiveDirection::ToHistory, kStart, kEnd), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udday < '2026-06-01'"), "0");
}

TEST_P(Archive, VouchersTravelWithTheirLinesAndSupplierPaymentsByTheirDate) {
    struct Case {
        ArchiveKind kind;
        QString master, detail;
    };
    const Case cases[] = {{ArchiveKind::Storeroom, "kovarin_ylmaster", "kovarin_yldetail"},
                          {ArchiveKind::Beverage, "js_master", "js_detail"}};
    exec("insert into kovarin_yfjl (yfrfnbr, yfdate, yfjine) values ('yf000001', '2026-05-03 10:00:00', 5), "
         "('yf000002', '2026-06-03 10:00:00', 7)");
    for (const Case &c : cases) {
        exec("insert into " + c.master +
             " (ylmarfnbr, ylmadate) values ('m1', '2026-05-02 09:00:00'), "
             "('m2', '2026-05-20 09:00:00'), ('m3', '2026-06-05 09:00:00')");
        exec("insert into " + c.detail +
             " (ylderfnbr, yldemanbr) values ('d1', 'm1'), ('d2', 'm1'), ('d3', 'm2'), "
             "('d4', 'm3')");
        QString status;
        ASSERT_EQ(TransferRefusal(c.kind, ArchiveDirection::ToHistory, kStart, kEnd, &status), "")
            << qPrintable(c.master);
        int moved = 0;
        ASSERT_EQ(TransferArchive(c.kind, ArchiveDirection::ToHistory, kStart, kEnd, {}, &moved), db::kOk);
        EXPECT_EQ(moved, c.kind == ArchiveKind::Storeroom ? 3 : 2)
            << qPrintable(c.master); // two vouchers and a payment
        EXPECT_EQ(scalar("select count(*) from " + c.master + "1"), "2");
        EXPECT_EQ(scalar("select count(*) from " + c.detail + "1"), "3");
        EXPECT_EQ(scalar("select yldemanbr from " + c.detail), "m3");
        ASSERT_EQ(TransferArchive(c.kind, ArchiveDirection::ToCurrent, kStart, kEnd), db::kOk);
        EXPECT_EQ(scalar("select count(*) from " + c.master), "3");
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
    form.findChild<QPushButton *>("command3")->click();
    EXPECT_EQ(recorder.shown.value(3), "截止时间必须晚于开始时间，不能转移数据！");
    EXPECT_EQ(scalar("select count(*) from kovarin_jl"), "1");
    // No to the question changes nothing.
    recorder.answer = QMessageBox::No;
    set("DTPicker1", "DTPicker2", kStart);
    set("DTPicker3", "DTPicker4", kEnd);
    form.findChild<QPushButton *>("command3")->click();
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan1"), QString::number(may));
    session::ClearCurrentUser();
}

LUMORA_ON_BOTH_ENGINES(Archive);
