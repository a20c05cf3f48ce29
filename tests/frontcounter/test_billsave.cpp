// Saving a bill on both engines: the new lines saved, stamped and sent, exactly the routed lines
// marked printed, the table count applied once, a line added mid-save left for the next save, and
// the refusals that write nothing.
#include "db/connection.h"
#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/billsave.h"
#include "dining/kitchentickets.h"
#include "frontcounter/kitchenactions.h"
#include "kitchen_bill_desk.h"
#include "test_messages.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::BillLine;
using lumora::testing::KitchenBillDesk;

class BillSave : public KitchenBillDesk {
protected:
    // N1 goes to 热菜, N2 (可乐) reaches no kitchen, N3 is kept from the kitchen, S1 was saved and
    // sent before, R1 is a return.
    void orderLines() {
        add({"N1", "sp000001", "未存", "未打印", "等叫", "2"});
        add({"N2", "sp000003"});
        add({"N3", "sp000002", "未存", "免打印"});
        add({"S1", "sp000001", "已存", "已打印"});
        add({"R1", "sp000001", "已存", "未打印", "叫起", "1", "tc000001"});
    }
    QString save(SaveResult *result, const std::optional<QString> &remark = std::nullopt) {
        return SaveBill("B2", remark, kCashier, result);
    }
};

TEST_P(BillSave, SavesTheNewLinesAndMarksPrintedOnlyWhatATicketCarries) {
    orderLines();
    exec("update kovarin_detail set dedytime = '2020-01-01 10:00:00' where derfnbr = 'S1'");
    SaveResult result;
    ASSERT_EQ(save(&result, QStringLiteral("  少辣 ")), db::kOk);
    EXPECT_EQ(billState(), "存单");
    EXPECT_EQ(scalar("select uddesc from kovarin_dingdan where udrfnbr = 'B2'"), "少辣");
    // A held line goes to the kitchen held; a return and a line kept from the kitchen do not.
    EXPECT_EQ(states("N1"), "已存/已打印/等叫");
    EXPECT_EQ(states("N2"), "已存/未打印/叫起");
    EXPECT_EQ(states("N3"), "已存/免打印/叫起");
    EXPECT_EQ(states("S1"), "已存/已打印/叫起");
    EXPECT_EQ(states("R1"), "已存/未打印/叫起");
    EXPECT_EQ(result.printed, QStringList{"N1"});
    EXPECT_EQ(result.unreachedNames, QStringList{"可乐"});
    EXPECT_EQ(rowsOf("菜单"), QStringList{":'N1','N2','N3'"});
    EXPECT_EQ(rowsOf("点菜单"), (QStringList{"fk000001:'N1'", "ccb00001:'N1'"}));
    EXPECT_EQ(result.stamped, 3);
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where deudnbr = 'B2' and dedytime is not null and "
                     "derfnbr in ('N1', 'N2', 'N3')"),
              "3");
    EXPECT_TRUE(scalar("select dedytime from kovarin_detail where derfnbr = 'S1'").startsWith("2020-01-01"));

    // Saving again sends nothing new, but names again the dish that still reached no kitchen.
    exec("delete from kovarin_dayinduilie");
    ASSERT_EQ(save(&result), db::kOk);
    EXPECT_EQ(rowsOf("点菜单"), QStringList{});
    EXPECT_EQ(rowsOf("菜单"), QStringList{});
    EXPECT_EQ(result.unreachedNames, QStringList{"可乐"});
    EXPECT_EQ(scalar("select uddesc from kovarin_dingdan where udrfnbr = 'B2'"), "少辣"); // no box: kept
}

TEST_P(BillSave, TheSwitchesDecideWhichDishesReachNoKitchen) {
    struct Case {
        const char *local, *kitchen, *pass;
        QStringList printed;
        QStringList unreached;
    };
    // The local ticket carries every line, so with it on no dish goes unreached. 包间特色 is cooked
    // only outside the hall, but 出菜口 also serves 热菜 of the hall and takes it.
    const Case cases[] = {
        {"是", "否", "否", {"N1", "N2", "N4", "N5"}, {}},
        {"否", "是", "否", {"N1", "N4"}, {"可乐", "包间特色"}},
        {"否", "否", "是", {"N1", "N4", "N5"}, {"可乐"}},
        {"否", "否", "否", {}, {"宫保鸡丁", "可乐", "拼盘", "包间特色"}},
    };
    for (const Case &c : cases) {
        exec("delete from kovarin_detail where deudnbr = 'B2'");
        exec("update kovarin_dingdan set udflag = '进行中' where udrfnbr = 'B2'");
        add({"N1", "sp000001"});
        add({"N2", "sp000003"});
        add({"N4", "sp000004"});
        add({"N5", "sp000005"});
        settings("点菜单", c.local, c.kitchen, c.pass);
        SaveResult result;
        ASSERT_EQ(save(&result), db::kOk);
        EXPECT_EQ(result.printed, c.printed) << c.local << c.kitchen << c.pass;
        EXPECT_EQ(result.unreachedNames, c.unreached) << c.local << c.kitchen << c.pass;
        EXPECT_EQ(
            scalar("select count(*) from kovarin_detail where deudnbr = 'B2' and dechuda = '已打印'").toInt(),
            c.printed.size());
    }
}

TEST_P(BillSave, TheTableCountIsAppliedOnceToTheNewLines) {
    struct Case {
        QString count;
        int applied; // 0: refused
    };
    const Case cases[] = {{"10", 10}, {"2.5", 2}, {"3.5", 4}, {"1", 1}, {"0", 0}, {"0.4", 0}, {"40000", 0}};
    for (const Case &c : cases) {
        exec("delete from kovarin_detail where deudnbr = 'B2'");
        exec("update kovarin_dingdan set udflag = '进行中' where udrfnbr = 'B2'");
        add({"N1", "sp000001", "未存", "未打印", "叫起", "2"});
        add({"N2", "sp000002", "未存", "未打印", "叫起", "1.5"});
        add({"S1", "sp000001", "已存", "已打印", "叫起", "3"});
        add({"R1", "sp000001", "已存", "未打印", "叫起", "1", "tc000001"});
        add({"T1", "sp000003", "未存", "未打印", "叫起", c.count, {}, "桌数"});
        add({"T2", "sp000003", "未存", "未打印", "叫起", "7", {}, "桌数"}); // only the first counts
        exec("insert into kovarin_screlation (scdenbr, sccxnbr) values ('T1', 'cx000001'), ('N1', "
             "'cx000001')");
        SaveResult result;
        const QString status = save(&result);
        const QString what = c.count;
        if (c.applied == 0) {
            EXPECT_EQ(status, kBadTableCount) << what.toStdString();
            EXPECT_EQ(billState(), "进行中");
            EXPECT_EQ(states("T1"), "未存/未打印/叫起");
            EXPECT_EQ(scalar("select demany from kovarin_detail where derfnbr = 'N1'").toDouble(), 2);
            continue;
        }
        ASSERT_EQ(status, db::kOk) << what.toStdString();
        const QString n = QString::number(c.applied);
        EXPECT_EQ(result.tableCount, c.applied);
        auto row = [&](const QString &key) {
            const QStringList f = {"demany", "dejine", "dezhjine", "demany2", "dehcnum"};
            QStringList out;
            for (const QString &column : f)
                out << db::Quantity::FromValueOrZero(
                           db::RunSql("select " + column + " from kovarin_detail where derfnbr = ?", {key}) ==
                                   db::kOk
                               ? db::GetRecordset()->value(0)
                               : QVariant())
                           .text();
            return out.join(' ');
        };
        auto times = [&](const char *quantity, const char *amount) {
            const db::Quantity q = *db::Quantity::Parse(quantity) * c.applied;
            const db::Money m = *db::Money::Parse(amount) * c.applied;
            return QStringList{q.text(), m.text(), m.text(), q.text(), n}.join(' ');
        };
        EXPECT_EQ(row("N1"), times("2", "20")) << what.toStdString();
        EXPECT_EQ(row("N2"), times("1.5", "15")) << what.toStdString();
        EXPECT_EQ(row("S1"), "3 30 30 3 1"); // saved before: untouched
        EXPECT_EQ(row("R1"), "1 10 10 1 1"); // a return: untouched
        EXPECT_EQ(states("T1"), "");
        EXPECT_EQ(states("T2"), "");
        EXPECT_EQ(scalar("select count(*) from kovarin_screlation where scdenbr = 'T1'"), "0");
        EXPECT_EQ(scalar("select count(*) from kovarin_screlation where scdenbr = 'N1'"), "1");
        exec("delete from kovarin_screlation");
        // A second press finds nothing left to multiply.
        ASSERT_EQ(save(&result), db::kOk);
        EXPECT_EQ(row("N1"), times("2", "20")) << what.toStdString();
        EXPECT_EQ(result.tableCount, 0);
    }
}

// A table count some new line's quantity or amount, multiplied, could not hold is refused with the
// largest one every line takes, and nothing of the save is written.
TEST_P(BillSave, ATableCountPastWhatALineTakesNamesTheLargest) {
    add({"N1", "sp000001", "未存", "未打印", "叫起", "99999999"});
    add({"N2", "sp000002", "未存", "未打印", "叫起", "1"});
    add({"T1", "sp000003", "未存", "未打印", "叫起", "2000", {}, "桌数"});
    SaveResult result;
    EXPECT_EQ(save(&result), "“桌数”超出范围，最大为 1000！");
    EXPECT_EQ(billState(), "进行中");
    EXPECT_EQ(states("T1"), "未存/未打印/叫起");
    EXPECT_EQ(scalar("select demany from kovarin_detail where derfnbr = 'N2'").toDouble(), 1);
    EXPECT_TRUE(IsTableCountRefusal("“桌数”超出范围，最大为 1000！"));
}

TEST_P(BillSave, TwoStationsSavingOneBillApplyTheTableCountOnce) {
    add({"N1", "sp000001", "未存", "未打印", "叫起", "2"});
    add({"T1", "sp000003", "未存", "未打印", "叫起", "3", {}, "桌数"});
    QString answers[2];
    lumora::testing::RunStations(2, [&](int station) {
        SaveResult result;
        answers[station] = SaveBill("B2", std::nullopt, kCashier, &result);
    });
    EXPECT_EQ(answers[0], db::kOk);
    EXPECT_EQ(answers[1], db::kOk);
    EXPECT_EQ(scalar("select demany from kovarin_detail where derfnbr = 'N1'").toDouble(), 6);
    EXPECT_EQ(rowsOf("点菜单"), (QStringList{"fk000001:'N1'", "ccb00001:'N1'"}));
}

TEST_P(BillSave, ALineAddedDuringTheSaveStaysUnprintedAndGoesWithTheNextSave) {
    add({"N1", "sp000001"});
    const QString now = lumora::testing::ServerTime();
    SaveResult result;
    const QString status = db::RunTransaction([&] {
        const db::Outcome hold = HoldOpenBill("B2");
        if (!hold.ok())
            return hold.status;
        BillForSave read;
        QString s = ReadBillForSave("B2", &read);
        if (!db::IsOk(s))
            return s;
        // Another writer's line, after the save has read the bill.
        add({"N9", "sp000002"});
        return ApplySave(read, now, std::nullopt, SaveOptions(), kCashier, &result);
    });
    ASSERT_EQ(status, db::kOk);
    EXPECT_EQ(states("N1"), "已存/已打印/叫起");
    EXPECT_EQ(states("N9"), "未存/未打印/叫起");
    EXPECT_EQ(scalar("select dedytime from kovarin_detail where derfnbr = 'N9'"), "");
    EXPECT_EQ(rowsOf("点菜单"), (QStringList{"fk000001:'N1'", "ccb00001:'N1'"}));

    exec("delete from kovarin_dayinduilie");
    ASSERT_EQ(SaveBill("B2", std::nullopt, kCashier, &result), db::kOk);
    EXPECT_EQ(states("N9"), "已存/已打印/叫起");
    EXPECT_EQ(rowsOf("点菜单"), (QStringList{"fk000002:'N9'", "ccb00003:'N9'"}));
    EXPECT_EQ(rowsOf("菜单"), QStringList{":'N9'"});
}

// The header's write carries its own state condition: a bill checked out after the save read it (its
// hold is not the only guard) refuses the save, and the transaction takes back the lines' writes.
TEST_P(BillSave, AHeaderWhoseStateChangedAfterTheReadIsRefused) {
    add({"N1", "sp000001"});
    const QString now = lumora::testing::ServerTime();
    for (const char *state : {"完成", "取消"}) {
        SaveResult result;
        const QString status = db::RunTransaction([&] {
            const db::Outcome hold = HoldOpenBill("B2");
            if (!hold.ok())
                return hold.status;
            BillForSave read;
            if (const QString s = ReadBillForSave("B2", &read); !db::IsOk(s))
                return s;
            exec("update kovarin_dingdan set udflag = ? where udrfnbr = 'B2'", {QString::fromUtf8(state)});
            return ApplySave(read, now, QString("备注"), SaveOptions(), kCashier, &result);
        });
        EXPECT_EQ(status, kBillClosed) << state;
        EXPECT_EQ(billState(), "进行中") << state;
        EXPECT_EQ(states("N1"), "未存/未打印/叫起") << state;
        EXPECT_EQ(queued(), 0) << state;
    }
}

TEST_P(BillSave, RefusalsAndMissingSettings) {
    SaveResult result;
    // An empty bill, and one with only a table-count line: nothing written.
    EXPECT_EQ(save(&result), kEmptyBill);
    add({"T1", "sp000003", "未存", "未打印", "叫起", "2", {}, "桌数"});
    EXPECT_EQ(save(&result), kEmptyBill);
    EXPECT_EQ(states("T1"), "未存/未打印/叫起");
    EXPECT_EQ(billState(), "进行中");

    // A closed bill stays as it was.
    exec("delete from kovarin_detail where deudnbr = 'B2'");
    add({"N1", "sp000001"});
    exec("update kovarin_dingdan set udflag = '完成' where udrfnbr = 'B2'");
    EXPECT_EQ(save(&result), kBillClosed);
    EXPECT_EQ(states("N1"), "未存/未打印/叫起");

    // Without order-ticket settings the bill is saved and its lines wait, unprinted, for the next save;
    // without order-list settings no list and no message.
    exec("update kovarin_dingdan set udflag = '进行中' where udrfnbr = 'B2'");
    dropSettings("点菜单");
    dropSettings("菜单");
    ASSERT_EQ(save(&result), db::kOk);
    EXPECT_EQ(result.kitchenNote, "请先到masterdata定义点菜单的打印类型！");
    EXPECT_EQ(states("N1"), "已存/未打印/叫起");
    EXPECT_EQ(queued(), 0);
}

TEST_P(BillSave, TheSaveButtonSavesTheRemarkItIsHandedAndSaysWhatReachedNoKitchen) {
    lumora::testing::MessageRecorder messages;
    add({"N1", "sp000001"});
    add({"N2", "sp000003"});
    QWidget window;
    BillContext c = bill();
    c.window = &window;
    c.remark = ""; // the remark box emptied by the user
    EXPECT_EQ(SaveBillAction(c), AfterAction::Close);
    EXPECT_EQ(messages.shown, QStringList{NoKitchenMessage({"可乐"})});
    EXPECT_EQ(scalar("select uddesc from kovarin_dingdan where udrfnbr = 'B2'"), "");
    EXPECT_EQ(billState(), "存单");

    // An empty bill still closes the window; a refused table count keeps the order on screen.
    messages.shown.clear();
    exec("delete from kovarin_detail where deudnbr = 'B2'");
    EXPECT_EQ(SaveBillAction(c), AfterAction::Close);
    EXPECT_EQ(messages.shown, QStringList{kEmptyBill});
    add({"N1", "sp000001"});
    add({"T1", "sp000003", "未存", "未打印", "叫起", "0", {}, "桌数"});
    EXPECT_EQ(SaveBillAction(c), AfterAction::Stay);
    EXPECT_EQ(messages.shown.last(), kBadTableCount);
}

// Each save of a bill stamps a sending time of its own, later than every one before it on the bill.
TEST(SendingTime, IsTheServersTimeUnlessTheBillHasOneAsLateAlready) {
    struct Case {
        QString now, lastSent, stamp;
    };
    for (const Case &c : {
             Case{"2026-12-31 12:00:00", "", "2026-12-31 12:00:00"},
             Case{"2026-12-31 12:00:00", "2026-12-31 11:59:59", "2026-12-31 12:00:00"},
             Case{"2026-12-31 12:00:00", "2026-12-31 12:00:00", "2026-12-31 12:00:01"}, // the same second
             Case{"2026-12-31 12:00:00", "2026-12-31 23:59:59", "2027-01-01 00:00:00"}, // a clock set back
             Case{"2026-03-29 02:00:00", "2026-03-29 02:30:00", "2026-03-29 02:30:01"}, // no zone's gap
             Case{"2026-12-31 12:00:00", "not a time", "2026-12-31 12:00:00"},
         })
        EXPECT_EQ(SendingTime(c.now, c.lastSent), c.stamp) << c.lastSent.toStdString();
}

LUMORA_ON_BOTH_ENGINES(BillSave);
