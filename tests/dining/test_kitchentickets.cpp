// The kitchen tickets of chosen lines on both engines: the router narrowed to a reach, the lines a
// ticket carries and those it does not, the hurry ticket, and the return ticket that marks its line
// only when a row carries it.
#include "db/connection.h"
#include "db/status.h"
#include "dining/kitchenrouter.h"
#include "dining/kitchentickets.h"
#include "kitchen_bill.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::KitchenBill;

class KitchenTickets : public KitchenBill {};

TEST_P(KitchenTickets, TheReachNarrowsTheRoutedRowsAndEveryLineIsCarriedOrNamed) {
    struct Case {
        KitchenReach reach;
        const char *local;
        QStringList rows;
        QStringList carried, unreached;
    };
    // L1 宫保鸡丁 → 热菜/出菜口, L2 拍黄瓜 → 凉菜/凉菜口, L3 可乐 nowhere, L6 包间特色 only 出菜口.
    const QStringList all = {"L1", "L2", "L3", "L6"};
    const Case cases[] = {
        {KitchenReach::Everywhere,
         "是",
         {":'L1','L2','L3','L6'", "fk000001:'L1'", "fk000002:'L2'", "ccb00001:'L1','L6'", "ccb00003:'L2'"},
         all,
         {}},
        {KitchenReach::StationsOnly,
         "是",
         {":'L1','L2','L3','L6'", "ccb00001:'L1','L6'", "ccb00003:'L2'"},
         all,
         {}},
        {KitchenReach::DepartmentsOnly, "否", {"fk000001:'L1'", "fk000002:'L2'"}, {"L1", "L2"}, {"L3", "L6"}},
        {KitchenReach::StationsOnly,
         "否",
         {"ccb00001:'L1','L6'", "ccb00003:'L2'"},
         {"L1", "L2", "L6"},
         {"L3"}},
    };
    for (const Case &c : cases) {
        exec("delete from kovarin_dayinduilie");
        settings("重送厨", c.local, "是", "是");
        QVector<RouteLine> lines;
        ASSERT_EQ(ReadBillLinesByKeys("B1", all, &lines), db::kOk);
        KitchenQueued queued;
        ASSERT_EQ(QueueKitchenTickets("重送厨", "B1", "th000001", lines, c.reach, kCashier, &queued),
                  db::kOk);
        EXPECT_EQ(rowsOf("重送厨"), c.rows) << int(c.reach) << c.local;
        EXPECT_EQ(queued.rows, c.rows.size());
        EXPECT_EQ(queued.carried, c.carried) << int(c.reach) << c.local;
        EXPECT_EQ(queued.unreached, c.unreached) << int(c.reach) << c.local;
    }
}

TEST_P(KitchenTickets, AHurryTicketAnswersOkOnlyWhenEveryLineWasCarried) {
    struct Case {
        QStringList keys;
        QString answer;
        QStringList rows;
    };
    const Case cases[] = {
        {{"L1", "L2"}, db::kOk, {"fk000001:'L1'", "fk000002:'L2'", "ccb00001:'L1'", "ccb00003:'L2'"}},
        {{"L1", "L3", "L7"}, NoKitchenMessage({"可乐", "无类别"}), {"fk000001:'L1'", "ccb00001:'L1'"}},
        // Keys of another bill drop out; a list of only such keys queues nothing and says nothing.
        {{"M1", "x') or ('1'='1"}, db::kOk, {}},
    };
    line("M1", "B9", "sp000001");
    for (const Case &c : cases) {
        exec("delete from kovarin_dayinduilie");
        EXPECT_EQ(QueueHurryTickets("B1", "th000001", c.keys, kCashier), c.answer)
            << c.keys.join(',').toStdString();
        EXPECT_EQ(rowsOf("催菜单"), c.rows) << c.keys.join(',').toStdString();
    }
    // A hurry ticket changes no state of the lines.
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where dechuda is not null"), "0");
    dropSettings("催菜单");
    EXPECT_EQ(QueueHurryTickets("B1", "th000001", {"L1"}, kCashier),
              "请先到masterdata定义催菜单的打印类型！");
}

TEST_P(KitchenTickets, TheReturnTicketMarksItsLineOnlyWhenARowCarriesIt) {
    exec("update kovarin_detail set dechuda = '未打印'");
    line("L8", "B1", "sp000003", "tc000001");
    exec("update kovarin_detail set despname = '可乐', dechuda = '未打印' where derfnbr = 'L8'");
    struct Case {
        QString line;
        QString answer;
        QStringList rows;
        QString printed;
    };
    const Case cases[] = {
        {"L5", db::kOk, {"fk000001:'L5'", "ccb00001:'L5'"}, "已打印"},
        {"L8", NoKitchenMessage({"可乐"}), {}, "未打印"},
    };
    for (const Case &c : cases) {
        exec("delete from kovarin_dayinduilie");
        EXPECT_EQ(QueueReturnTicket("B1", "th000001", c.line, kCashier), c.answer);
        EXPECT_EQ(rowsOf("退菜单"), c.rows);
        EXPECT_EQ(scalar("select dechuda from kovarin_detail where derfnbr = ?", {c.line}), c.printed);
    }

    // A line that is not on the bill is no return to announce.
    EXPECT_EQ(QueueReturnTicket("B1", "th000001", "M1", kCashier), kReturnLineGone);
    EXPECT_EQ(QueueReturnTicket("B2", "th000001", "L5", kCashier), kReturnLineGone);

    // No settings, or a queue write that fails part-way: no row stays and the line stays unprinted.
    exec("update kovarin_detail set dechuda = '未打印' where derfnbr = 'L5'");
    exec("delete from kovarin_dayinduilie");
    exec("insert into kovarin_dayinduilie (ddrfnbr) values ('dd99999998')");
    EXPECT_NE(QueueReturnTicket("B1", "th000001", "L5", kCashier), db::kOk);
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(scalar("select dechuda from kovarin_detail where derfnbr = 'L5'"), "未打印");
    dropSettings("退菜单");
    EXPECT_EQ(QueueReturnTicket("B1", "th000001", "L5", kCashier), "请先到masterdata定义退菜单的打印类型！");
    EXPECT_EQ(scalar("select dechuda from kovarin_detail where derfnbr = 'L5'"), "未打印");
}

LUMORA_ON_BOTH_ENGINES(KitchenTickets);
