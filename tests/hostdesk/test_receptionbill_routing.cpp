// The reception's kitchen tickets through the cash desk's one router: the router's own cases run
// through the reception's save for the order ticket and through its cancel for the cancel ticket,
// and the reception's save on the kitchen floor.
#include "../dining/kitchen_floor.h"
#include "../dining/kitchen_route_cases.h"
#include "db/decimal.h"
#include "db/status.h"
#include "dining/billsave.h"
#include "dining/kitchenrouter.h"
#include "dining/kitchentickets.h"
#include "hostdesk/receptionbillrecords.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using namespace lumora::hostdesk;
using lumora::testing::KitchenFloor;

class ReceptionRouting : public KitchenFloor {
protected:
    // The department and station rows of the queue as the router's case text:
    // "fk000001:L1,L4 fk000002:L2 | ccb00001:L1".
    QString queuedRoute(const QString &kind) {
        QStringList departments, stations;
        for (const QString &row : queue()) {
            const QStringList f = row.split('|');
            EXPECT_EQ(f.value(0), kind);
            const QString keys = QString(f.value(3)).remove('\'');
            const QString text = f.value(6) + ':' + keys;
            (f.value(6).startsWith("ccb") ? stations : departments) << text;
        }
        return departments.join(' ') + " | " + stations.join(' ');
    }
    // Bill B1 on table with only lineKeys still to print, saved, and returned or not: what the
    // save (not returned) or the cancel (returned) takes next.
    void onlyToPrint(const QStringList &lineKeys, const QString &table, bool returned) {
        exec("delete from kovarin_dayinduilie");
        exec("update kovarin_dingdan set udtwh = ? where udrfnbr = 'B1'", {table});
        exec("update kovarin_detail set decdflag = '已存', dechuda = '已打印', deutnbr = null");
        for (const QString &key : lineKeys)
            exec("update kovarin_detail set dechuda = '未打印', deutnbr = ? where derfnbr = ?",
                 {returned ? QVariant("tc000001") : QVariant(), key});
    }
};

TEST_P(ReceptionRouting, TheRoutersCasesHoldOnTheReceptionsPath) {
    settings(kOrderTicketKind, "否", "是", "是");
    settings(kCancelTicketKind, "否", "是", "是");
    for (const lumora::testing::RouteCase &c : lumora::testing::KitchenRouteCases()) {
        QStringList keys;
        for (const RouteLine &l : c.lines)
            keys << l.lineKey;
        if (keys.contains(QString()))
            continue; // a notice about items, not lines: no reception ticket is one
        onlyToPrint(keys, c.table, false);
        SaveResult saved;
        ASSERT_EQ(SaveReceptionBill("B1", std::nullopt, &saved), db::kOk) << c.what;
        EXPECT_EQ(queuedRoute(kOrderTicketKind), c.route) << "save: " << c.what;

        onlyToPrint(keys, c.table, true);
        LineTickets cancelled;
        ASSERT_EQ(QueueCancelTickets("B1", c.table, session::CurrentUser(), &cancelled), db::kOk) << c.what;
        EXPECT_EQ(queuedRoute(kCancelTicketKind), c.route) << "cancel: " << c.what;
    }
}

TEST_P(ReceptionRouting, TheSaveMarksPrintedOnlyTheLinesATicketCarries) {
    exec("update kovarin_detail set decdflag = '未存', dechuda = '未打印'");
    settings(kOrderTicketKind, "否", "是", "否");
    SaveResult result;
    ASSERT_EQ(SaveReceptionBill("B1", QString(), &result), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where decdflag = '已存'"), "7");
    // L3 and L7 have no kitchen, L6's kitchen does not serve the hall, L5 is a return.
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where dechuda = '已打印'"), "3");
    EXPECT_EQ(result.printed, QStringList({"L1", "L2", "L4"}));
    EXPECT_EQ(result.unreachedNames.size(), 3);

    // A "桌数" line is an ordinary dish here: it is saved and routed like any other.
    exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, demany, dejine, dezhjine, "
         "decdflag, "
         "dechuda) values ('L8', 'B1', 'sp000001', '桌数', 3, 0, 0, '未存', '未打印')");
    ASSERT_EQ(SaveReceptionBill("B1", std::nullopt, &result), db::kOk);
    EXPECT_EQ(result.tableCount, 0);
    EXPECT_EQ(
        db::Quantity::FromValue(scalar("select demany from kovarin_detail where derfnbr = 'L8'"))->text(),
        "3");
    EXPECT_EQ(scalar("select decdflag from kovarin_detail where derfnbr = 'L8'"), "已存");
    EXPECT_EQ(scalar("select dechuda from kovarin_detail where derfnbr = 'L8'"), "已打印");
}

LUMORA_ON_BOTH_ENGINES(ReceptionRouting);
