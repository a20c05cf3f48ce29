// The three cashier reports on the demo restaurant: over a day, over both days and over a window of
// no bills, each summary's received total is the payment rows' own, and the three agree on the cash
// balance, which is the cash taken in less the change of the bills with a cash row, once per bill.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "demo.h"
#include "demo_test.h"
#include "insightdesk/cashierbybillstatements.h"
#include "insightdesk/cashierbycashierstatements.h"
#include "insightdesk/cashierbymethodstatements.h"
#include "report/businessday.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::DatabaseTest;

namespace {

db::Money Sum(const db::RecordSet &rows, const QString &column) {
    db::Money sum;
    const int index = rows.fieldIndex(column);
    for (const QVariantList &row : rows.rows())
        sum += db::Money::FromValueOrZero(row.value(index));
    return sum;
}

} // namespace

class CashierReportsOnTheDemo : public lumora::testing::DemoTest {
protected:
    CashierReportsOnTheDemo() : DemoTest(2, 40, QDate(2026, 12, 30)) {}
    db::Money scalarMoney(const QString &sql, const report::TimeWindow &w) {
        return db::Money::FromValueOrZero(scalar(sql, {w.startText(), w.endText()}));
    }
};

TEST_P(CashierReportsOnTheDemo, SummariesAgreeWithThePaymentRows) {
    const QDate first(2026, 12, 28);
    const report::TimeWindow day = report::BusinessDayWindow(first.addDays(1));
    const report::TimeWindow both{report::BusinessDayWindow(first).start,
                                  report::BusinessDayWindow(first.addDays(2)).end};
    const report::TimeWindow none = report::BusinessDayWindow(QDate(2020, 1, 1));
    for (const report::TimeWindow &w : {day, both, none}) {
        SCOPED_TRACE(w.startText().toStdString());
        const QString rows = " from kovarin_sybb where syflag = '正常' and sytime >= ? and sytime <= ?";
        const db::Money received = scalarMoney("select sum(syfkjine)" + rows, w);
        const db::Money cash = scalarMoney("select sum(syfkjine)" + rows + " and syfkfs = '现金'", w);
        // The change of the bills with a cash row: a bill without one sets none against cash.
        const db::Money change =
            scalarMoney("select sum(syzhl)" + rows +
                            " and syudnbr in (select c.syudnbr from kovarin_sybb c where "
                            "c.syflag = '正常' and c.syfkfs = '现金')",
                        w);

        CashierByCashierFilter byCashier;
        byCashier.window = w;
        const report::RunResult cashiers = RunCashierByCashier(byCashier);
        ASSERT_TRUE(cashiers.ok()) << cashiers.status.toStdString();
        CashierByBillFilter byBill;
        byBill.window = w;
        const report::RunResult bills = RunCashierByBill(byBill);
        ASSERT_TRUE(bills.ok()) << bills.status.toStdString();
        ByMethodFilter byMethod;
        byMethod.window = w;
        const report::RunResult methods = RunCashierByMethod(byMethod);
        ASSERT_TRUE(methods.ok()) << methods.status.toStdString();

        EXPECT_EQ(Sum(*cashiers.rows, "syfkjine"), received);
        EXPECT_EQ(Sum(*bills.rows, "syfkjine"), received);
        EXPECT_EQ(Sum(*methods.rows, "syfkjine"), received);
        EXPECT_EQ(Sum(*cashiers.rows, "xjye"), cash - change);
        EXPECT_EQ(Sum(*bills.rows, "xjye"), cash - change);
        EXPECT_EQ(ByMethodClosingOf(methods).cashBalance(), cash - change);
    }
    EXPECT_GT(scalarMoney("select sum(syfkjine) from kovarin_sybb where syflag = '正常' and sytime >= ? and "
                          "sytime <= ?",
                          day),
              db::Money())
        << "the demo has takings on the day";
}

LUMORA_ON_BOTH_ENGINES(CashierReportsOnTheDemo);
