// The kitchen ticket routing: destinations and their lines, the print settings of a kind, the lines
// of a bill, and the rows the bill window's tickets queue, on both engines.
#include "db/connection.h"
#include "db/status.h"
#include "dining/kitchenrouter.h"
#include "kitchen_floor.h"
#include "kitchen_route_cases.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::KitchenFloor;
using lumora::testing::RouteText;

namespace {

QVector<RouteLine> Lines(const QStringList &keys) {
    return lumora::testing::KitchenLines(keys);
}

QStringList KeysOf(const QVector<RouteLine> &lines) {
    QStringList keys;
    for (const RouteLine &l : lines)
        keys << l.lineKey;
    return keys;
}

} // namespace

class KitchenRouter : public KitchenFloor {
protected:
    // The bill window's kitchen ticket of kind on B1 at th000001, to every destination its settings
    // name.
    static QString QueueEverywhere(const QString &kind, const QVector<RouteLine> &lines,
                                   int *rows = nullptr) {
        KitchenQueued queued;
        const QString status =
            QueueKitchenTickets(kind, "B1", "th000001", lines, KitchenReach::Everywhere, kCashier, &queued);
        if (rows)
            *rows = queued.rows;
        return status;
    }
};

TEST_P(KitchenRouter, RoutesLinesToTheDepartmentsOfTheAreaAndTheirStations) {
    for (const lumora::testing::RouteCase &c : lumora::testing::KitchenRouteCases()) {
        Route route;
        ASSERT_EQ(RouteLines(c.lines, c.table, &route), db::kOk) << c.what;
        EXPECT_EQ(RouteText(route), c.route) << c.what;
    }
    // The names and printer keys come with the destinations.
    Route route;
    ASSERT_EQ(RouteLines(Lines({"L2"}), "th000001", &route), db::kOk);
    ASSERT_EQ(route.departments.size(), 1);
    EXPECT_EQ(route.departments[0].name, "凉菜");
    EXPECT_EQ(route.departments[0].printerKey, "pr000002");
    ASSERT_EQ(route.stations.size(), 1);
    EXPECT_EQ(route.stations[0].name, "凉菜口");
    EXPECT_EQ(route.stations[0].printerKey, "pr000006");
}

TEST_P(KitchenRouter, ASwitchIsOnOnlyForYesWithinBlanksAndTheFirstRowCounts) {
    struct Case {
        QVariant value;
        bool on;
    };
    const Case cases[] = {{"是", true}, {" 是 ", true},      {"是  ", true}, {"Y", false},
                          {"", false},  {QVariant(), false}, {"否", false},  {"是的", false}};
    for (const Case &c : cases) {
        settings("催菜单", c.value, c.value, c.value);
        PrintSwitches s;
        ASSERT_EQ(ReadPrintSwitches("催菜单", &s), db::kOk);
        EXPECT_TRUE(s.found);
        EXPECT_EQ(s.local, c.on) << c.value.toString().toStdString();
        EXPECT_EQ(s.kitchen, c.on) << c.value.toString().toStdString();
        EXPECT_EQ(s.pass, c.on) << c.value.toString().toStdString();
    }
    // Each column is its own switch; a second row of the kind does not count.
    settings("点菜单", "是", "否", "是");
    exec("insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcbddy, dfcchuda, dfcccbda) "
         "values ('dfc99999', '点菜单', '否', '是', '否')");
    PrintSwitches s;
    ASSERT_EQ(ReadPrintSwitches("点菜单", &s), db::kOk);
    EXPECT_TRUE(s.local && !s.kitchen && s.pass);
    dropSettings("退菜单");
    ASSERT_EQ(ReadPrintSwitches("退菜单", &s), db::kOk);
    EXPECT_FALSE(s.found || s.local || s.kitchen || s.pass);
    EXPECT_EQ(MissingSettingsMessage("退菜单"), "请先到masterdata定义退菜单的打印类型！");
}

TEST_P(KitchenRouter, ReadsTheLinesOfABillAndOnlyOfThatBill) {
    line("L8", "B1", "sp000002", "");   // an empty return reason is no return
    line("L9", "B1", "sp000002", "  "); // nor are blanks
    line("M1", "B2", "sp000001");
    QVector<RouteLine> lines;
    ASSERT_EQ(ReadBillLines("B1", BillLines::All, &lines), db::kOk);
    EXPECT_EQ(KeysOf(lines).join(','), "L1,L2,L3,L4,L5,L6,L7,L8,L9");
    EXPECT_EQ(lines[3].itemKey, "sp000004");
    ASSERT_EQ(ReadBillLines(" B1 ", BillLines::NotReturned, &lines), db::kOk);
    EXPECT_EQ(KeysOf(lines).join(','), "L1,L2,L3,L4,L6,L7,L8,L9");
    ASSERT_EQ(ReadBillLines("", BillLines::All, &lines), db::kOk);
    EXPECT_TRUE(lines.isEmpty());

    // Chosen keys: whatever their state, other bills' keys and hostile texts drop out, bound as values.
    const QStringList keys = {
        "L5", " L1 ", "M1", "'L2'", "L1') or ('1'='1", "x'); delete from kovarin_detail; --"};
    ASSERT_EQ(ReadBillLinesByKeys("B1", keys, &lines), db::kOk);
    EXPECT_EQ(KeysOf(lines).join(','), "L1,L5");
    EXPECT_EQ(scalar("select count(*) from kovarin_detail"), "10");
}

TEST_P(KitchenRouter, KitchenTicketsQueueOneRowPerDestinationAsTheSwitchesSay) {
    struct Case {
        const char *local, *kitchen, *pass;
        QStringList rows;
    };
    const QString head = "点菜单|王收银|B1|";
    const QString local = head + "'L1','L2','L3'||pr000009||";
    const QString fk1 = head + "'L1'||pr000001|fk000001|热菜";
    const QString fk2 = head + "'L2'||pr000002|fk000002|凉菜";
    const QString ccb1 = head + "'L1'||pr000004|ccb00001|出菜口";
    const QString ccb3 = head + "'L2'||pr000006|ccb00003|凉菜口";
    const Case cases[] = {
        {"是", "是", "是", {local, fk1, fk2, ccb1, ccb3}},
        {"否", "否", " 是", {ccb1, ccb3}}, // the stations do not need the departments switched on
        {"否", "是", "否", {fk1, fk2}},
        {"是", "Y", "", {local}},
        {"否", "否", "否", {}},
    };
    for (const Case &c : cases) {
        exec("delete from kovarin_dayinduilie");
        settings("点菜单", c.local, c.kitchen, c.pass);
        int rows = -1;
        ASSERT_EQ(QueueEverywhere("点菜单", Lines({"L1", "L2", "L3"}), &rows), db::kOk);
        EXPECT_EQ(queue(), c.rows) << c.local << c.kitchen << c.pass;
        EXPECT_EQ(rows, c.rows.size());
    }
}

TEST_P(KitchenRouter, KitchenTicketEdges) {
    // A department without a printer key is still queued: printhub logs that it has no printer.
    exec("update kovarin_fkf set fkprnbr = null where fkrfnbr = 'fk000001'");
    settings("催菜单", "否", "是", "否");
    ASSERT_EQ(QueueEverywhere("催菜单", Lines({"L1"})), db::kOk);
    EXPECT_EQ(queue(), QStringList{"催菜单|王收银|B1|'L1'|||fk000001|热菜"});

    // No lines: not even the local row (a list is never empty).
    exec("delete from kovarin_dayinduilie");
    settings("叫起单", "是", "是", "是");
    ASSERT_EQ(QueueEverywhere("叫起单", {}), db::kOk);
    EXPECT_EQ(queued(), 0);

    // A missing settings row names the kind and writes nothing.
    dropSettings("退菜单");
    EXPECT_EQ(QueueEverywhere("退菜单", Lines({"L5"})), "请先到masterdata定义退菜单的打印类型！");
    EXPECT_EQ(queued(), 0);
}

TEST_P(KitchenRouter, AFailurePartWayWritesNoneOfTheRows) {
    // The key drawer can hand out one more queue key only: the second row fails.
    exec("insert into kovarin_dayinduilie (ddrfnbr) values ('dd99999998')");
    settings("点菜单", "是", "是", "是");
    int rows = -1;
    const QString status = QueueEverywhere("点菜单", Lines({"L1", "L2"}), &rows);
    EXPECT_NE(status, db::kOk);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(queued(), 1);
}

LUMORA_ON_BOTH_ENGINES(KitchenRouter);
