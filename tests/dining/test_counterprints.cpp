// The cash desk's print requests: the rows each one queues and what it answers, on both engines.
#include "db/connection.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/counterprints.h"
#include "kitchen_floor.h"

#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::KitchenFloor;

// The cases compare queue() with rows of eight parts joined by "|": ticket kind, cashier, bill
// key, body (line keys or notice text), a part that stays empty here, printer key, destination key
// and destination name. A part without a value keeps its separators, so a row for pr000008 without
// a destination ends in "pr000008||".
class CounterPrints : public KitchenFloor {
protected:
    // Writes a bill header without lines and with an empty table number, so the "8" in a notice
    // text must come from the caller's argument.
    void bill(const QString &key, const QString &table, const QString &state) {
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag) values (?, ?, '', ?)",
             {key, table, state});
    }
};

TEST_P(CounterPrints, PreBillCarriesTheAreaOfTheTableAndTheChosenLocalPrinter) {
    struct Case {
        QString table, which, row;
    };
    // The blanks in " th000002" and in " B1 " must be trimmed: the area is still found and the row
    // carries plain B1. The printer depends on the key in which alone, not on the area.
    const Case cases[] = {
        {"th000001", kLocalCashierPrinter, "预结单|王收银|B1|||pr000008|sy000001|大厅"},
        {" th000002", kLocalMenuPrinter, "预结单|王收银|B1|||pr000009|sy000002|包间"},
        {"th000003", kLocalCashierPrinter, "预结单|王收银|B1|||pr000008||"}, // no area: written without
        {"th000001", "厨房", "预结单|王收银|B1||||sy000001|大厅"},           // no such key: no printer key
    };
    for (const Case &c : cases) {
        exec("delete from kovarin_dayinduilie");
        ASSERT_EQ(QueuePreBill(" B1 ", c.table, c.which, kCashier), db::kOk);
        EXPECT_EQ(queue(), QStringList{c.row}) << c.table.toStdString();
    }
    exec("delete from kovarin_dayinduilie");
    // A blank bill key counts as no bill and is refused before any row is written.
    EXPECT_EQ(QueuePreBill(" ", "th000001", kLocalCashierPrinter, kCashier),
              "该台位没有开台，不能打印预结单！");
    EXPECT_EQ(queued(), 0);
}

TEST_P(CounterPrints, OrderListCarriesTheBillsOrdinaryLines) {
    bool queuedOne = false;
    ASSERT_EQ(QueueWholeOrderList("B1", kCashier, &queuedOne), db::kOk);
    EXPECT_TRUE(queuedOne);
    // L5 is on B1 too but was returned, so it is left out. The keys share one row, quoted and
    // joined by commas.
    EXPECT_EQ(queue(), QStringList{"菜单|王收银|B1|'L1','L2','L3','L4','L6','L7'||pr000009||"});

    // Only returned lines, or no bill: nothing written, nothing to show.
    exec("delete from kovarin_dayinduilie");
    line("M1", "B2", "sp000001", "tc000001");
    for (const QString &key : {QString("B2"), QString(""), QString("B9")}) {
        // Starts as true, so the false expected below must have been written by the call.
        queuedOne = true;
        ASSERT_EQ(QueueWholeOrderList(key, kCashier, &queuedOne), db::kOk);
        EXPECT_FALSE(queuedOne);
    }
    EXPECT_EQ(queued(), 0);

    // The sharing window's and the reservation query's order list follow the local switch of "菜单".
    struct Case {
        QVariant local;
        bool drop;
        int rows;
    };
    // 是 switches on with blanks around it ignored; 否, null and a missing settings row all mean
    // off. The missing row is no error here: the call still answers ok, unlike the notices, which
    // answer with a message.
    const Case cases[] = {
        {"是", false, 1}, {" 是", false, 1}, {"否", false, 0}, {QVariant(), false, 0}, {{}, true, 0}};
    for (const Case &c : cases) {
        exec("delete from kovarin_dayinduilie");
        if (c.drop)
            dropSettings("菜单");
        else
            settings("菜单", c.local, "否", "否");
        ASSERT_EQ(QueueWholeOrderListIfLocalOn("B1", kCashier), db::kOk);
        EXPECT_EQ(queued(), c.rows) << c.local.toString().toStdString() << c.drop;
    }
}

TEST_P(CounterPrints, QuickPreBillsQueueEverySavedBillToTheCashierPrinter) {
    // Takes B1 out of the saved state, so the first call finds no saved bill. The count starts at
    // -1 to show that the call itself sets it to 0.
    exec("update kovarin_dingdan set udflag = '进行中' where udrfnbr = 'B1'");
    int count = -1;
    ASSERT_EQ(QueueQuickPreBills(kCashier, &count), db::kOk);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(queued(), 0);

    // B3 goes in before B2 but its row is expected second, so insertion order plays no part. B4 is
    // finished and B5 only reserved; both are skipped, which leaves a count of 2.
    bill("B3", "th000003", "存单");
    bill("B2", "th000002", "存单");
    bill("B4", "th000001", "完成");
    bill("B5", "th000001", "预定");
    ASSERT_EQ(QueueQuickPreBills(kCashier, &count), db::kOk);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(queue(),
              (QStringList{"预结单|王收银|B2|||pr000008|sy000002|包间", "预结单|王收银|B3|||pr000008||"}));
}

TEST_P(CounterPrints, WholeTableNoticesFollowTheCallUpSettingsAndCountReturnedLines) {
    const QString call = "打印通知|王收银||8台整单叫起。||";
    const QString hurry = "打印通知|王收银||8台整单催菜。||";
    settings("叫起单", "是", "是", "是");
    settings("催菜单", "否", "否", "否"); // plays no part in the hurry notice
    // The number " 8 " is trimmed into the text. The bill key part stays empty although B1 is
    // passed, because the bill only serves to find the destinations. The local row comes first,
    // then the departments, then the stations.
    ASSERT_EQ(PrintCallUpNotice("B1", "th000001", " 8 ", kCashier), db::kOk);
    EXPECT_EQ(queue(), (QStringList{call + "pr000009||", call + "pr000001|fk000001|热菜",
                                    call + "pr000002|fk000002|凉菜", call + "pr000004|ccb00001|出菜口",
                                    call + "pr000006|ccb00003|凉菜口"}));

    // A department whose only line on the bill is returned is still told.
    exec("delete from kovarin_dayinduilie");
    bill("B2", "th000001", "存单");
    line("M1", "B2", "sp000002", "tc000001");
    // The switches are given as local, department, station, so the station 凉菜口 gets no row. That a
    // row appears at all shows the hurry notice reading 叫起单, as 催菜单 is still switched off.
    settings("叫起单", "否", "是", "否");
    ASSERT_EQ(PrintHurryNotice("B2", "th000001", "8", kCashier), db::kOk);
    EXPECT_EQ(queue(), QStringList{hurry + "pr000002|fk000002|凉菜"});

    // Without a bill only the local row can be written.
    exec("delete from kovarin_dayinduilie");
    settings("叫起单", "是", "是", "是");
    // All three switches are on, but without a bill there are no lines from which to find
    // departments or stations.
    ASSERT_EQ(PrintHurryNotice("", "th000001", "8", kCashier), db::kOk);
    EXPECT_EQ(queue(), QStringList{hurry + "pr000009||"});

    // All switches off: nothing. No settings row: both notices say so and write nothing.
    exec("delete from kovarin_dayinduilie");
    settings("叫起单", "否", "否", "否");
    ASSERT_EQ(PrintCallUpNotice("B1", "th000001", "8", kCashier), db::kOk);
    dropSettings("叫起单");
    EXPECT_EQ(PrintCallUpNotice("B1", "th000001", "8", kCashier), "请先到masterdata定义叫起单的打印类型！");
    EXPECT_EQ(PrintHurryNotice("B1", "th000001", "8", kCashier), "请先到masterdata定义叫起单的打印类型！");
    EXPECT_EQ(queued(), 0);
}

TEST_P(CounterPrints, TableChangeNoticesRouteTheBillsOrdinaryLinesOrTheGivenItems) {
    bill("B2", "th000001", "存单");
    // M1 leads to 热菜 and 出菜口. M2 would add 凉菜 and 凉菜口 if returned lines counted, as they do for
    // the whole-table notices.
    line("M1", "B2", "sp000001");
    line("M2", "B2", "sp000002", "tc000001"); // a returned line draws no department
    struct Case {
        const char *what;
        QString kind, local;
        // Held as a function so that the call runs inside the loop, after the queue is emptied and
        // the settings of its kind are written.
        std::function<QString()> call;
        QStringList rows;
    };
    const QString move = "转台通知|王收银|B2|8转到9||";
    const QString merge = "合台通知|王收银|B2|9合到8||";
    const QString items = "转台通知|王收银|B2|8的“拍黄瓜”转到9||";
    // The local row of a merge notice fills both destination parts with 本地合台通知, whereas the
    // call-up notice leaves them empty and puts its local row first.
    const Case cases[] = {
        {"bill, move",
         "转台通知",
         "否",
         [] { return QueueBillNotice("转台通知", "B2", "th000001", "8转到9", kCashier); },
         {move + "pr000001|fk000001|热菜", move + "pr000004|ccb00001|出菜口"}},
        {"bill, merge, local row last",
         "合台通知",
         "是",
         [] { return QueueBillNotice("合台通知", "B2", "th000001", "9合到8", kCashier); },
         {merge + "pr000001|fk000001|热菜", merge + "pr000004|ccb00001|出菜口",
          merge + "pr000009|本地合台通知|本地合台通知"}},
        {"items, each department once, hostile keys bound",
         "转台通知",
         "否",
         [] {
             // The first two keys are one item once trimmed, so each destination gets one row. The
             // third could match every item if pasted into the SQL text and would then bring in
             // 热菜. Routing goes by the given items, not by the bill's lines: sp000002 is on B2
             // only as a returned line, yet its department is told.
             return QueueItemsNotice("转台通知", "B2", "th000001",
                                     {"sp000002", " sp000002 ", "sp000001') or ('1'='1"}, "8的“拍黄瓜”转到9",
                                     kCashier);
         },
         {items + "pr000002|fk000002|凉菜", items + "pr000006|ccb00003|凉菜口"}},
    };
    for (const Case &c : cases) {
        exec("delete from kovarin_dayinduilie");
        settings(c.kind, c.local, "是", "是");
        ASSERT_EQ(c.call(), db::kOk) << c.what;
        EXPECT_EQ(queue(), c.rows) << c.what;
    }

    // A missing settings row is a warning for the caller to show, not a silent success.
    exec("delete from kovarin_dayinduilie");
    dropSettings("转台通知");
    dropSettings("合台通知");
    EXPECT_EQ(QueueBillNotice("转台通知", "B2", "th000001", "8转到9", kCashier),
              "请先到masterdata定义转台通知的打印类型！");
    EXPECT_EQ(QueueItemsNotice("合台通知", "B2", "th000001", {"sp000001"}, "x", kCashier),
              "请先到masterdata定义合台通知的打印类型！");
    // 点菜单 is an order ticket, not a move or merge notice, and gets a status starting with "5: "
    // instead of the settings message.
    EXPECT_TRUE(QueueBillNotice("点菜单", "B2", "th000001", "x", kCashier).startsWith("5: "));
    EXPECT_EQ(queued(), 0);
}

TEST_P(CounterPrints, ReservationSplitTicketsGoToTheLocalPrinterNamingTheirDestination) {
    exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag) values ('R1', 'th000001', '8', "
         "'预定')");
    // R1a goes to 热菜 and 出菜口, R1b to 凉菜 and 凉菜口. R1d has a station but no department, so it
    // appears only beside R1a in the 出菜口 row. R1c is returned and appears nowhere.
    line("R1a", "R1", "sp000001");
    line("R1b", "R1", "sp000002");
    line("R1c", "R1", "sp000002", "tc000001");
    line("R1d", "R1", "sp000005");
    const QString head = "点菜单|王收银|R1|";
    settings("点菜单", "是", "是", "是"); // the local switch plays no part
    ASSERT_EQ(QueueReservationSplitTickets("R1", "th000001", kCashier), db::kOk);
    EXPECT_EQ(queue(),
              (QStringList{head + "'R1a'||pr000009|fk000001|热菜", head + "'R1b'||pr000009|fk000002|凉菜",
                           head + "'R1a','R1d'||pr000009|ccb00001|出菜口",
                           head + "'R1b'||pr000009|ccb00003|凉菜口"}));

    exec("delete from kovarin_dayinduilie");
    // With departments and stations off there is nothing to split by, and the local switch alone
    // must not produce a row.
    settings("点菜单", "是", "否", "否");
    ASSERT_EQ(QueueReservationSplitTickets("R1", "th000001", kCashier), db::kOk);
    // Every line of R1 is now returned, so the next call finds nothing to route even with both
    // switches on.
    exec("update kovarin_detail set deutnbr = 'tc000001' where deudnbr = 'R1'");
    settings("点菜单", "否", "是", "是");
    ASSERT_EQ(QueueReservationSplitTickets("R1", "th000001", kCashier), db::kOk); // no ordinary line
    dropSettings("点菜单");
    EXPECT_EQ(QueueReservationSplitTickets("R1", "th000001", kCashier),
              "请先到masterdata定义点菜单的打印类型！");
    EXPECT_EQ(queued(), 0);
}

TEST_P(CounterPrints, ReservationTicketKeepsItsFieldsApart) {
    // The name holds "###" and ends in a backslash, and the last field begins and ends with "#",
    // so a plain join could not be split back reliably. The row is checked only at its two ends;
    // the packed middle is judged by unpacking it.
    const QStringList fields = {"8", "张###三\\", "4", "2026-01-05 18:00:00", "#李#"};
    ASSERT_EQ(QueueReservationTicket(fields, kCashier), db::kOk);
    const QStringList rows = queue();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith("预定单|王收银||")) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith("||pr000009||")) << rows[0].toStdString();
    EXPECT_EQ(db::UnpackTicketFields(scalar("select dddesc from kovarin_dayinduilie")), fields);

    // Two fields instead of five are refused, and the count stays at the one row queued above.
    EXPECT_TRUE(QueueReservationTicket({"8", "张三"}, kCashier).startsWith("5: "));
    EXPECT_EQ(queued(), 1);
}

LUMORA_ON_BOTH_ENGINES(CounterPrints);
