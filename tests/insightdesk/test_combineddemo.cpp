// The combined report one on a day of the demo restaurant, over both of its area groups: each group's
// column counts the bills of its areas, and the two, holding no area in common, make up the whole.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "demo.h"
#include "demo_test.h"
#include "insightdesk/combinedonestatements.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::insightdesk;

class CombinedOneOnTheDemo : public lumora::testing::DemoTest {
protected:
    CombinedOneOnTheDemo() : DemoTest(1, 30, QDate(2026, 6, 13)) {}
};

TEST_P(CombinedOneOnTheDemo, EachAreaGroupCountsTheBillsOfItsAreas) {
    CombinedOneFilter filter;
    filter.bills.window = report::BusinessDayWindow(QDate(2026, 6, 13));
    filter.groups.all = true;
    ASSERT_EQ(db::RunSql("select sfrfnbr, sfname from kovarin_syfz order by sforder"), db::kOk);
    for (const auto rs = db::GetRecordset(); !rs->eof(); rs->moveNext()) {
        filter.groups.keys << rs->text("sfrfnbr").trimmed();
        filter.groups.names << rs->text("sfname").trimmed();
    }
    ASSERT_EQ(filter.groups.names, (QStringList{"一楼", "二楼"}));
    const report::RunResult result = RunCombinedOne(filter);
    ASSERT_TRUE(result.ok()) << result.status.toStdString();
    ASSERT_EQ(result.rows->columns(), (QStringList{"xiangmu", "zongjine", "g1", "g2"}));
    bool received = false;
    for (const QVariantList &row : result.rows->rows()) {
        if (row.value(0).toString() != "实收")
            continue;
        received = true;
        const db::Money whole = db::Money::FromValueOrZero(row.value(1));
        const db::Money first = db::Money::FromValueOrZero(row.value(2));
        const db::Money second = db::Money::FromValueOrZero(row.value(3));
        EXPECT_GT(first, db::Money());
        EXPECT_GT(second, db::Money());
        EXPECT_EQ(whole, first + second);
    }
    EXPECT_TRUE(received) << "a row 实收";
}

LUMORA_ON_BOTH_ENGINES(CombinedOneOnTheDemo);
