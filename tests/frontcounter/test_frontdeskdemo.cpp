// The cash desk's reports on a day of the demo restaurant, every area group ticked as the report
// windows tick them when they open: the groups hold the demo's areas, so the day's bills count.
#include "db/connection.h"
#include "db/status.h"
#include "demo.h"
#include "demo_test.h"
#include "frontcounter/cashiersummarystatements.h"
#include "frontcounter/floorobservationstatements.h"
#include "frontcounter/frontdeskstatements.h"
#include "frontcounter/salessummarystatements.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;

// Runs the sales summary, the cashier summary and the floor observation over one demo business day
// and checks their figures. The test first fills a filter from the area groups in the database,
// and all three reports and the control query use that filter's window. The overloaded helper
// picks a single figure out of a report by its row name, from figure rows or from a run result.
// The bill count must match the database exactly, while the money figures are only compared with
// the text 0.
class FrontDeskReportsOnTheDemo : public lumora::testing::DemoTest {
protected:
    FrontDeskReportsOnTheDemo() : DemoTest(1, 30, kDay) {}
    // The demo day with every group of the tick list.
    FrontDeskFilter everyGroup() {
        FrontDeskFilter filter;
        filter.window = report::BusinessDayWindow(kDay);
        QString status;
        const auto groups = ReadAreaGroups(&status);
        EXPECT_EQ(status, db::kOk);
        // Both lists grow in the same pass, so an index means the same group in groups and
        // groupNames. A null result skips the loop and leaves the filter without groups.
        for (; groups && !groups->eof(); groups->moveNext()) {
            filter.groups << groups->text("sfrfnbr").trimmed();
            filter.groupNames << groups->text("sfname").trimmed();
        }
        return filter;
    }
    static QString value(const QVector<FigureRow> &rows, const QString &name) {
        for (const FigureRow &row : rows)
            if (row.name == name)
                return row.value;
        return "no row " + name;
    }
    static QString value(const report::RunResult &result, const QString &name) {
        for (const QVariantList &row : result.rows->rows())
            if (row.value(0).toString() == name)
                return row.value(1).toString();
        return "no row " + name;
    }
    inline static const QDate kDay{2026, 6, 13};
};

TEST_P(FrontDeskReportsOnTheDemo, CountTheDaysBillsInTheAreaGroups) {
    const FrontDeskFilter filter = everyGroup();
    EXPECT_EQ(filter.groupNames, (QStringList{"一楼", "二楼"}));
    // Counts straight from the bills, by settling time with both window ends included and without
    // an area filter.
    const QString bills = scalar("select count(*) from kovarin_dingdan where udflag = '完成' and "
                                 "udjztime >= ? and udjztime <= ?",
                                 {filter.window.startText(), filter.window.endText()});
    // On a day without settled bills the comparison below would hold as 0 against 0 and prove
    // nothing.
    ASSERT_GT(bills.toInt(), 0);

    QVector<FigureRow> sales;
    ASSERT_EQ(ReadSalesSummary(filter, &sales), db::kOk);
    EXPECT_EQ(value(sales, "结单总数"), bills) << "every table of the demo stands in a group";
    EXPECT_NE(value(sales, "折后金额"), "0");

    QVector<FigureRow> cashier;
    ASSERT_EQ(ReadCashierSummary(filter, &cashier), db::kOk);
    EXPECT_NE(value(cashier, "实收"), "0");
    EXPECT_NE(value(cashier, "应收金额"), "0");

    const report::RunResult observed = RunObservation(filter);
    ASSERT_EQ(observed.status, db::kOk);
    EXPECT_NE(value(observed, "已付金额"), "0");
    EXPECT_NE(value(observed, "已结台位数"), "0");
}

LUMORA_ON_BOTH_ENGINES(FrontDeskReportsOnTheDemo);
