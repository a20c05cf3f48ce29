// The combined daily and monthly reports on a small house whose right answers are known by hand:
// change on a cash row and on a card row, a bill with change but no cash row, a voided row, the
// stored method names "餐卷" and "挂帐" beside a row spelled as the heading ("挂账"), a payment outside
// the window, a bill not checked out, a bill of a deleted table and the history tables. The reports'
// rows as tables of cases; the daily totals reconciled with the cashier report by payment method, the
// monthly day rows with the daily report of each day; the daily form driven through one query and one
// export, the workbook read back.
#include "db/cashrule.h"
#include "db/connection.h"
#include "db/settings.h"
#include "grid_rows.h"
#include "insightdesk/cashierbymethodstatements.h"
#include "insightdesk/combineddaily.h"
#include "insightdesk/combinedmonthly.h"
#include "insightdesk/combinedone.h"
#include "report/reportgrid.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::DatabaseTest;
using lumora::testing::GridRows;

namespace {

// A business day runs from 05:00:00 to 04:59:59 of the next calendar day, so this window reaches
// into the 27th. A bill checked out at 01:00 on the 27th belongs to it.
const report::TimeWindow kDay = report::BusinessDayWindow(QDate(2026, 12, 26));
const report::TimeWindow kMonday = report::BusinessDayWindow(QDate(2026, 12, 28));

// Builds a partial tick selection whose keys and names are the same strings. One helper therefore
// serves both filters: areas are ticked by their key, as "sy01", and payment methods by their
// stored name, as "现金".
report::TickSelection Only(const QStringList &keys) {
    report::TickSelection s;
    s.all = false;
    s.keys = keys;
    s.names = keys;
    return s;
}

// Gives each test the same small set of bills and payments, written anew in SetUp. The expected
// grids below are sums worked out from these rows, so a changed amount, time, table or staff name
// has to be followed through the expected rows, the totals and the workbook cells that depend on
// it.
class CombinedReportsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the inserts below would still run, against a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tables are emptied first because the tests compare whole grids and totals; one row
        // left over from elsewhere would add a bill or shift a sum.
        for (const char *table : {"kovarin_sy", "kovarin_th", "kovarin_dingdan", "kovarin_dingdan1",
                                  "kovarin_sybb", "kovarin_sybb1", "kovarin_qyxx"})
            exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
        // The house name opens the title line of the exported workbooks, which the form tests read
        // back from cell A1.
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq000001', '金湖酒楼')");
        // One area per table: bills at th01 fall under 大厅 and those at th02 under 包间. This is what
        // lets the area filter and the area groups split the bills.
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy01', '大厅', 1), ('sy02', '包间', "
             "2)");
        // th09, the table of B7, was deleted after the bill was paid.
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'),"
             " ('th02', '2', 'sy02')");
        // The column list is shared by the current and the history bill table, so both take rows
        // of the same shape. The three amounts are the sum before discount, the sum after it and
        // the sum received: B1 with 110, 100, 100 shows a discount of 10.
        const QString bills = "(udrfnbr, udtwh, udflag, udjztime, udnumber, udysjine, udzhjine, udssjine,"
                              " udwaiter, udssy, uddcczy) values ";
        // The 26th: B1 to B4 and B7 (B4 checked out at 01:00 of the 27th, still the 26th's business day).
        // The 27th's business day: B8, checked out a second before the 28th's. The 28th: B9 and B10 are
        // in; B5 (paid only after the window), B6 (not checked out) are not.
        exec(
            "insert into kovarin_dingdan " + bills +
            "('202612260001', 'th01', '完成', '2026-12-26 12:00:00', 4, 110, 100, 100, '王五', '张三', "
            "'赵六'),"
            "('202612260002', 'th02', '完成', '2026-12-26 05:00:00', 2, 200, 180, 180, '钱七', '李四', "
            "'孙八'),"
            "('202612260003', 'th01', '完成', '2026-12-26 18:00:00', NULL, 48, 48, 48, '钱七', '张三', "
            "'孙八'),"
            "('202612260004', 'th02', '完成', '2026-12-27 01:00:00', 3, 35, 35, 35, '钱七', '张三', '孙八'),"
            "('202612260007', 'th09', '完成', '2026-12-26 21:00:00', 1, 10, 10, 10, '王小二', '张三', "
            "'孙八'),"
            "('202612270001', 'th01', '完成', '2026-12-28 04:59:59', 1, 15, 15, 15, '钱七', '张三', '孙八'),"
            "('202612280001', 'th01', '完成', '2026-12-28 20:00:00', 1, 9, 9, 9, '钱七', '张三', '孙八'),"
            "('202612280002', 'th01', '进行中', NULL, 1, 0, 0, 0, '钱七', '张三', '孙八'),"
            "('202612280003', 'th02', '完成', '2026-12-28 10:00:00', 2, 120, 110, 110, '钱七', '李四', "
            "'孙八'),"
            "('202612280004', 'th01', '完成', '2026-12-28 11:00:00', 1, 40, 40, 40, '王五', '李四', '孙八')");
        // The only history bill is checked out within the same window as the bills of the 26th.
        // The window alone cannot keep it apart, so a report that read the wrong pair of tables
        // would show it or lose it.
        exec(
            "insert into kovarin_dingdan1 " + bills +
            "('202612200001', 'th02', '完成', '2026-12-26 20:00:00', 2, 90, 86, 86, '钱七', '张三', '孙八')");
        // Also shared by the current and the history payments. The reports' figures turn on four
        // of these columns: the method name, the amount handed over, the change and the flag,
        // where only '正常' rows count.
        const QString rows =
            "(syrfnbr, syudnbr, syid, syy, syfkfs, syfkjine, syss, syzhl, sytime, syflag) values ";
        exec("insert into kovarin_sybb " + rows +
             // B1: card 60 carrying the bill's change of 5, cash 45: cash 40.
             "('p01', '202612260001', 'us01', '张三', '会员卡', 60, 100, 5, '2026-12-26 12:00:00', '正常'),"
             "('p02', '202612260001', 'us01', '张三', '现金', 45, 0, 0, '2026-12-26 12:00:00', '正常'),"
             // B2: cash 200 with 20 change at the window's first second; a voided row counts nowhere.
             "('p03', '202612260002', 'us02', '李四', '现金', 200, 180, 20, '2026-12-26 05:00:00', '正常'),"
             "('p04', '202612260002', 'us02', '李四', '现金', 50, 50, 3, '2026-12-26 05:00:00', '作废'),"
             // B3: change without a cash row comes off nothing.
             "('p05', '202612260003', 'us01', '张三', '信用卡', 50, 48, 2, '2026-12-26 18:00:00', '正常'),"
             // B4: the stored names 餐卷 and 挂帐; a row spelled 挂账 is no method column's.
             "('p06', '202612260004', 'us01', '张三', '餐卷', 20, 35, 0, '2026-12-27 01:00:00', '正常'),"
             "('p07', '202612260004', 'us01', '张三', '挂帐', 10, 0, 0, '2026-12-27 01:00:00', '正常'),"
             "('p08', '202612260004', 'us01', '张三', '挂账', 5, 0, 0, '2026-12-27 01:00:00', '正常'),"
             "('p09', '202612260007', 'us01', '张三', '现金', 10, 10, 0, '2026-12-26 21:00:00', '正常'),"
             "('p10', '202612270001', 'us01', '张三', '会员卡', 15, 15, 0, '2026-12-28 04:00:00', '正常'),"
             "('p11', '202612280001', 'us01', '张三', '现金', 9, 9, 0, '2026-12-29 05:00:01', '正常'),"
             "('p12', '202612280001', 'us01', '张三', '现金', 9, 9, 0, '2026-12-28 20:00:00', '作废'),"
             "('p13', '202612280002', 'us01', '张三', '现金', 7, 7, 0, '2026-12-28 12:00:00', '正常'),"
             // B9: cash 100 with 20 change, and a card row paid after the window, which still counts.
             "('p14', '202612280003', 'us02', '李四', '现金', 100, 110, 20, '2026-12-28 10:00:00', '正常'),"
             "('p15', '202612280003', 'us02', '李四', '会员卡', 30, 0, 0, '2026-12-29 06:00:00', '正常'),"
             "('p16', '202612280004', 'us02', '李四', '会员卡', 40, 40, 0, '2026-12-28 11:00:00', '正常')");
        // The payment of the history bill: cash 88 less change 2 gives 86, the same as the bill's
        // received amount.
        exec("insert into kovarin_sybb1 " + rows +
             "('h01', '202612200001', 'us01', '张三', '现金', 88, 86, 2, '2026-12-26 20:00:00', '正常')");
    }

    // Report one's area groups, category groups, items and lines over the same bills: sales, a gift,
    // a returned line; B4 has a gift only; B7's table is gone.
    void WriteReportOneHouse() {
        // These tables are used only by report one's tests, so SetUp leaves them alone and they
        // are emptied here, for the same reason as the others: the expected sums allow no foreign
        // rows.
        for (const char *table : {"kovarin_syfz", "kovarin_sfrelation2", "kovarin_splbfz",
                                  "kovarin_ssrelation", "kovarin_sp", "kovarin_detail", "kovarin_detail1"})
            exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
        // The two area groups overlap on purpose: sf01 holds sy01 alone, sf02 holds sy01 and sy02.
        // The group columns therefore do not add up to the whole, and a report that summed them
        // would be caught.
        exec("insert into kovarin_syfz (sfrfnbr, sfname, sforder) values ('sf01', '一楼', 1), ('sf02', "
             "'全场', "
             "2)");
        exec("insert into kovarin_sfrelation2 (S2rfnbr, S2sfnbr, S2synbr) values ('s201', 'sf01', 'sy01'),"
             " ('s202', 'sf02', 'sy01'), ('s203', 'sf02', 'sy02')");
        // The category groups overlap as well: sz03 holds both categories, so its row must equal
        // 热菜 plus 酒水, as 103 + 225 = 328 in the sales case.
        exec("insert into kovarin_splbfz (szrfnbr, szname, szorder) values ('sz01', '热菜', 1), ('sz02', "
             "'酒水', "
             "2),"
             " ('sz03', '全部菜', 3)");
        exec("insert into kovarin_ssrelation (ssrfnbr, ssusnbr, sssznbr) values ('ss01', 'lb01', 'sz01'),"
             " ('ss02', 'lb02', 'sz02'), ('ss03', 'lb01', 'sz03'), ('ss04', 'lb02', 'sz03')");
        // One item per category, which ties each bill line to lb01 or lb02 and through it to the
        // category groups.
        exec("insert into kovarin_sp (sprfnbr, spusnbr) values ('sp01', 'lb01'), ('sp02', 'lb02')");
        // Each line has an amount before and after discount. A value in deutnbr marks a returned
        // line and one in dezsnbr a gift; a line with neither is a sale. The sales of 热菜 after
        // discount are d1 with 55 and d6 with 48, together 103: d3 is a gift, d5 was returned, and
        // d8 is on the bill whose table is gone.
        exec(
            "insert into kovarin_detail (derfnbr, deudnbr, despnbr, dejine, dezhjine, deutnbr, dezsnbr) "
            "values"
            " ('d1', '202612260001', 'sp01', 60, 55, NULL, NULL), ('d2', '202612260001', 'sp02', 50, 45, "
            "NULL, "
            "NULL),"
            " ('d3', '202612260001', 'sp01', 20, 20, NULL, 'zs01'), ('d4', '202612260002', 'sp02', 200, 180, "
            "NULL, NULL),"
            " ('d5', '202612260002', 'sp01', 30, 30, 'ut01', NULL), ('d6', '202612260003', 'sp01', 48, 48, "
            "NULL, NULL),"
            " ('d7', '202612260004', 'sp02', 40, 35, NULL, 'zs01'), ('d8', '202612260007', 'sp01', 10, 10, "
            "NULL, NULL)");
        // Writes the amount due on one payment row per bill, so summing over a bill's rows counts
        // it once. B1 has two rows, but only p01 carries its 110. B7 gets none, as its table is
        // gone and no area group can hold it.
        for (const auto &[row, due] :
             std::map<QString, int>{{"p01", 110}, {"p03", 200}, {"p05", 48}, {"p06", 35}})
            exec("update kovarin_sybb set syys = ? where syrfnbr = ?", {due, row});
    }

    // Report one over the day with both area groups and every method ticked.
    static CombinedOneFilter ReportOneDay() {
        // Names and keys of the methods are both the stored names, in the order in which the
        // report lists its method rows. The names use the stored spellings 餐卷 and 挂帐, without
        // which those rows would find no payments.
        CombinedOneFilter filter;
        filter.bills = Day();
        filter.bills.methods.names =
            QStringList{"现金", "支票", "信用卡", "餐卷", "会员卡", "挂帐", "自用", "免单"};
        filter.bills.methods.keys = filter.bills.methods.names;
        filter.groups.keys = QStringList{"sf01", "sf02"};
        filter.groups.names = QStringList{"一楼", "全场"};
        return filter;
    }

    // Returns a filter with only the window set, so a test states just what it changes. The
    // default is the 26th, the day with the most bills.
    static CombinedFilter Day(const report::TimeWindow &window = kDay) {
        CombinedFilter f;
        f.window = window;
        return f;
    }
};

// Cells in order: bill key, guests, amount before discount, after discount, discount, received,
// then the eight methods from cash to 免单, and last 实收. Here the methods show 40 cash and 60 member
// card, which make up the 100.
const QString kB1 = "202612260001|4|110|100|10|100|40|0|0|0|60|0|0|0|100";
const QString kB2 = "202612260002|2|200|180|20|180|180|0|0|0|0|0|0|0|180";
// The card column keeps the full 50 although 2 went back as change, since change is taken off cash
// only and there is no cash row. 实收 is still 48, so the method columns need not add up to it.
const QString kB3 = "202612260003|0|48|48|0|48|0|0|50|0|0|0|0|0|48";
// The methods show 20 and 10, while 实收 is 35: the remaining 5 is the row spelled 挂账, which has no
// column of its own.
const QString kB4 = "202612260004|3|35|35|0|35|0|0|0|20|0|10|0|0|35";
const QString kB7 = "202612260007|1|10|10|0|10|10|0|0|0|0|0|0|0|10";
// Cash is 100 less 20 change, so 80. With the card row of 30, which was paid after the window, the
// bill comes to 110.
const QString kB9 = "202612280003|2|120|110|10|110|80|0|0|0|30|0|0|0|110";
const QString kB10 = "202612280004|1|40|40|0|40|0|0|0|0|40|0|0|0|40";

// Runs the daily report once per case and compares every row, the total included, so a bill
// wrongly let in shows up as an extra row and not just as a different sum.
TEST_P(CombinedReportsTest, DailyRowsFollowEveryFilter) {
    // The setter receives a filter already set to the 26th and changes only what the case is
    // about. The grid lists the expected rows in order, ending with the total row.
    struct Case {
        const char *what;
        std::function<void(CombinedFilter &)> set;
        QStringList grid;
    };
    // In the first case the total's method columns add up to 230 + 50 + 20 + 60 + 10 = 370, while
    // 实收 is 373: the 5 spelled 挂账 is added and the 2 change of B3 taken off. In the case with
    // quotes in the waiter box, pasted text would turn the condition true for other bills; as a
    // bound value it is looked for literally, and no waiter's name contains it.
    const Case cases[] = {
        {"the 26th: checked-out bills by key, cash net of change, a NULL guest count as 0, 挂账 in 实收 only",
         [](CombinedFilter &) {},
         {kB1, kB2, kB3, kB4, kB7, "合计:|10|403|373|30|373|230|0|50|20|60|10|0|0|373"}},
        {"one area: through the bill's current table; the deleted table's bill is out",
         [](CombinedFilter &f) { f.areas = Only({"sy01"}); },
         {kB1, kB3, "合计:|4|158|148|10|148|40|0|50|0|60|0|0|0|148"}},
        {"staff boxes by containment",
         [](CombinedFilter &f) { f.waiter = "王"; },
         {kB1, kB7, "合计:|5|120|110|10|110|50|0|0|0|60|0|0|0|110"}},
        {"cashier and order taker",
         [](CombinedFilter &f) {
             f.cashier = "李";
             f.orderTaker = "孙";
         },
         {kB2, "合计:|2|200|180|20|180|180|0|0|0|0|0|0|0|180"}},
        {"typed text is bound, never pasted",
         [](CombinedFilter &f) { f.waiter = "王' or '1'='1"; },
         {"合计:|0|0|0|0|0|0|0|0|0|0|0|0|0|0"}},
        {"history: both twins",
         [](CombinedFilter &f) { f.history = true; },
         {"202612200001|2|90|86|4|86|86|0|0|0|0|0|0|0|86", "合计:|2|90|86|4|86|86|0|0|0|0|0|0|0|86"}},
        {"the 28th: a bill paid after the window and one not checked out are out; a payment after the "
         "window of a bill in counts",
         [](CombinedFilter &f) { f.window = kMonday; },
         {kB9, kB10, "合计:|3|160|150|10|150|80|0|0|0|70|0|0|0|150"}},
        {"cash ticked: a bill with a cash row counts in full, its card row too",
         [](CombinedFilter &f) {
             f.window = kMonday;
             f.methods = Only({"现金"});
         },
         {kB9, "合计:|2|120|110|10|110|80|0|0|0|30|0|0|0|110"}},
        {"member card ticked: only a card row within the window chooses its bill",
         [](CombinedFilter &f) {
             f.window = kMonday;
             f.methods = Only({"会员卡"});
         },
         {kB10, "合计:|1|40|40|0|40|0|0|0|0|40|0|0|0|40"}},
        {"the heading's spelling is no stored method: 挂账 chooses B4 by its own row only",
         [](CombinedFilter &f) { f.methods = Only({"挂账"}); },
         {kB4, "合计:|3|35|35|0|35|0|0|0|20|0|10|0|0|35"}},
        {"a day without bills: the total row alone, with 0",
         [](CombinedFilter &f) { f.window = report::BusinessDayWindow(QDate(2026, 12, 30)); },
         {"合计:|0|0|0|0|0|0|0|0|0|0|0|0|0|0"}},
    };
    // Each case starts from a fresh filter, so no setting carries over into the next. The status
    // is asserted before the rows are dereferenced.
    for (const Case &c : cases) {
        CombinedFilter filter = Day();
        c.set(filter);
        const report::RunResult result = RunCombinedDaily(filter);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        EXPECT_EQ(GridRows(CombinedDailyLayout(), *result.rows), c.grid) << c.what;
    }
}

// The daily report's columns against the cashier report by payment method over the same window and
// bills: each method column's total is that method's takings, the cash column the closing line's cash
// balance, 实收 its 实收合计.
TEST_P(CombinedReportsTest, DailyTotalsReconcileWithTheCashierReportByMethod) {
    // Both pairs of tables are reconciled: the current one comes to 373 received and the history
    // one to 86.
    for (const bool history : {false, true}) {
        CombinedFilter filter = Day();
        filter.history = history;
        const report::RunResult combined = RunCombinedDaily(filter);
        ASSERT_TRUE(combined.ok()) << combined.status.toStdString();
        report::ReportGridModel grid;
        grid.fill(CombinedDailyLayout(), *combined.rows);
        // The total is the last row of the filled grid. Its kind is asserted next, so that the
        // comparisons below cannot read a bill's row by mistake.
        const int total = grid.rowCount() - 1;
        ASSERT_EQ(grid.kind(total), report::RowKind::Total);

        // The cashier report gets the same window and the same choice of tables, and all methods.
        // With any of the three different, the two reports would cover different payments and
        // could not agree.
        ByMethodFilter byMethod;
        byMethod.window = kDay;
        byMethod.history = history;
        byMethod.method = QStringLiteral("--全部--");
        const report::RunResult cashier = RunCashierByMethod(byMethod);
        ASSERT_TRUE(cashier.ok()) << cashier.status.toStdString();
        // Takings by stored method name. A method without payments may have no entry here, as 支票
        // on this day, so the comparison below looks before it reads and expects "0" instead.
        std::map<QString, QString> taken;
        for (const QVariantList &row : cashier.rows->rows())
            taken[row.value(0).toString()] = db::Money::FromValueOrZero(row.value(1)).text();
        const ByMethodClosing closing = ByMethodClosingOf(cashier);

        // The report's own method list drives the loop, so column 6 + m and the method name stay
        // in step: index 0 is the first method column, after the key, the guests and the four
        // sales figures.
        const auto &methods = CombinedMethods();
        for (int m = 0; m < methods.size(); ++m) {
            const QString shown = grid.cell(total, 6 + m);
            // Cash is the one method shown net of change, so it is held against the cash balance
            // and not against the takings. On the 26th the cash rows are 45 + 200 + 10 = 255, and
            // the change of those bills is 5 + 20 = 25, which leaves 230.
            if (methods[m].method == db::kCashMethod)
                EXPECT_EQ(shown, closing.cashBalance().text()) << "history " << history;
            else
                EXPECT_EQ(shown, taken.count(methods[m].method) ? taken[methods[m].method] : QString("0"))
                    << methods[m].method.toStdString() << ", history " << history;
        }
        // Column 14 is 实收, the one after the eight methods. It is compared on its own because it
        // also holds payments that have no method column.
        EXPECT_EQ(grid.cell(total, 14), db::Money::FromValueOrZero(closing.received).text()) << history;
    }
}

TEST_P(CombinedReportsTest, MonthlyDaysAreTheDailyReportOfEachDay) {
    // The range sets the days of the monthly report, not the filter's window: Day() covers the
    // 26th alone, yet four days come back. It starts a day before the first bill, so an empty day
    // is covered too.
    const MonthRange range{QDate(2026, 12, 25), QDate(2026, 12, 28)};
    const report::RunResult month = RunCombinedMonthly(Day(), range);
    ASSERT_TRUE(month.ok()) << month.status.toStdString();
    const QStringList rows = GridRows(CombinedMonthlyLayout(), *month.rows);
    // After the date and weekday come the number of bills and then the daily report's figures. The
    // 25th has no bills and still gets its row of zeros. The 27th holds only the bill checked out
    // at 04:59:59 on the 28th. The total adds the days: 5 + 1 + 2 = 8 bills, 10 + 1 + 3 = 14
    // guests.
    EXPECT_EQ(rows, (QStringList{"2026-12-25|五|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0",
                                 "2026-12-26|六|5|10|403|373|30|373|230|0|50|20|60|10|0|0|373",
                                 "2026-12-27|日|1|1|15|15|0|15|0|0|0|0|15|0|0|0|15",
                                 "2026-12-28|一|2|3|160|150|10|150|80|0|0|0|70|0|0|0|150",
                                 "合计:||8|14|578|538|40|538|310|0|50|20|145|10|0|0|538"}));
    // Runs the daily report for each date of the range and holds its total row against the month's
    // row of that date, so the two reports are checked against each other as well as against the
    // numbers above.
    for (int k = 0; k < 4; ++k) {
        const QDate date = range.first.addDays(k);
        const report::RunResult day = RunCombinedDaily(Day(report::BusinessDayWindow(date)));
        ASSERT_TRUE(day.ok());
        const QStringList daily = GridRows(CombinedDailyLayout(), *day.rows);
        // Date, weekday and bill count are cut from the month's row and the caption "合计:" from the
        // daily total. What is left on both sides starts at the guests and has the same columns.
        QStringList dayCells = rows[k].split('|').mid(3);
        EXPECT_EQ(dayCells, daily.last().split('|').mid(1)) << date.toString().toStdString();
        // The daily grid has one row per bill and the total row, so its size less one must be the
        // month's bill count: six rows on the 26th for 5 bills.
        EXPECT_EQ(rows[k].split('|')[2].toInt(), daily.size() - 1) << date.toString().toStdString();
    }

    struct Case {
        const char *what;
        MonthRange range;
        std::function<void(CombinedFilter &)> set;
        QStringList grid;
    };
    // In the first case the cash filter leaves only B9 of the two bills on the 28th, so the day
    // row and the total row carry the same figures. A range that runs backwards is not an error:
    // the report succeeds and returns its total row.
    const Case cases[] = {
        {"one day, the filters as the daily report's",
         {QDate(2026, 12, 28), QDate(2026, 12, 28)},
         [](CombinedFilter &f) { f.methods = Only({"现金"}); },
         {"2026-12-28|一|1|2|120|110|10|110|80|0|0|0|30|0|0|0|110",
          "合计:||1|2|120|110|10|110|80|0|0|0|30|0|0|0|110"}},
        {"the end before the start: no day, the total row of zeros",
         {QDate(2026, 12, 28), QDate(2026, 12, 27)},
         [](CombinedFilter &) {},
         {"合计:||0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"}},
    };
    // The window in the filter stays on the 26th for both cases; the range passed beside it
    // decides which days are read.
    for (const Case &c : cases) {
        CombinedFilter filter = Day();
        c.set(filter);
        const report::RunResult result = RunCombinedMonthly(filter, c.range);
        ASSERT_TRUE(result.ok()) << c.what;
        EXPECT_EQ(GridRows(CombinedMonthlyLayout(), *result.rows), c.grid) << c.what;
    }
    // The form's window, kept as full date-times, gives the business dates it covers.
    const MonthRange covered = MonthRangeOf(
        {QDateTime(QDate(2026, 12, 1), QTime(5, 0)), QDateTime(QDate(2027, 1, 1), QTime(4, 59, 59))});
    // The end of the window, 04:59:59 on 1 January, still belongs to the business day of 31
    // December. Taking its calendar date would add a day to the month.
    EXPECT_EQ(covered.first, QDate(2026, 12, 1));
    EXPECT_EQ(covered.last, QDate(2026, 12, 31));
}

// Report one over the same bills: 一楼 holds 大厅, 全场 both areas, so 大厅's bills count in both
// columns and once in 总金额; the category 热菜 stands in two groups, so its lines count in both rows.
TEST_P(CombinedReportsTest, ReportOneSumsLinesAndPaymentsPerAreaGroup) {
    // Adds the groups, items and lines to the bills that SetUp has written. It must run before the
    // first query, since report one finds its rows and columns through these tables.
    WriteReportOneHouse();
    // Makes an area group selection that counts as all only when both of the two groups are given,
    // so a single group is a real restriction.
    const auto groups = [](const QStringList &keys, const QStringList &names) {
        report::TickSelection s;
        s.all = keys.size() == 2;
        s.keys = keys;
        s.names = names;
        return s;
    };
    struct Case {
        const char *what;
        std::function<void(CombinedOneFilter &)> set;
        QStringList grid;
    };
    // Each row is the caption, the whole and one amount per ticked area group, so the case with a
    // single group has one cell fewer. In the first case 应收 is 110 + 200 + 48 = 358 and 实收 100 +
    // 180 + 48 = 328, which leaves 优惠 30. In the gift case B4 comes in with due 35 and received
    // 35, and with B1 gives 145 and 135. Where only cash is ticked, cash is the only method row.
    const Case cases[] = {
        {"sales after discount: B4 has no sales line, B7 no table; cash net of change, by bill",
         [](CombinedOneFilter &) {},
         {"热菜|103.00|103.00|103.00", "酒水|225.00|45.00|225.00", "全部菜|328.00|148.00|328.00",
          "现金|220.00|40.00|220.00", "支票|0.00|0.00|0.00", "信用卡|50.00|50.00|50.00",
          "餐卷|0.00|0.00|0.00", "会员卡|60.00|60.00|60.00", "挂帐|0.00|0.00|0.00", "自用|0.00|0.00|0.00",
          "免单|0.00|0.00|0.00", "应收|358.00|158.00|358.00", "优惠|30.00|10.00|30.00",
          "实收|328.00|148.00|328.00"}},
        {"gifts before discount: B1 and B4, each bill's payments once",
         [](CombinedOneFilter &f) {
             f.dataSet = "赠送数据";
             f.beforeDiscount = true;
         },
         {"热菜|20.00|20.00|20.00", "酒水|40.00|0.00|40.00", "全部菜|60.00|20.00|60.00",
          "现金|40.00|40.00|40.00", "支票|0.00|0.00|0.00", "信用卡|0.00|0.00|0.00", "餐卷|20.00|0.00|20.00",
          "会员卡|60.00|60.00|60.00", "挂帐|10.00|0.00|10.00", "自用|0.00|0.00|0.00", "免单|0.00|0.00|0.00",
          "应收|145.00|110.00|145.00", "优惠|10.00|10.00|10.00", "实收|135.00|100.00|135.00"}},
        {"cancellations: the returned line of B2",
         [](CombinedOneFilter &f) {
             f.dataSet = "取消数据";
             f.bills.methods = Only({"现金"});
         },
         {"热菜|30.00|0.00|30.00", "酒水|0.00|0.00|0.00", "全部菜|30.00|0.00|30.00",
          "现金|180.00|0.00|180.00", "应收|200.00|0.00|200.00", "优惠|20.00|0.00|20.00",
          "实收|180.00|0.00|180.00"}},
        {"one area group and cash only: B3, paid by card, is out",
         [&](CombinedOneFilter &f) {
             f.groups = groups({"sf01"}, {"一楼"});
             f.bills.methods = Only({"现金"});
         },
         {"热菜|55.00|55.00", "酒水|45.00|45.00", "全部菜|100.00|100.00", "现金|40.00|40.00",
          "应收|110.00|110.00", "优惠|10.00|10.00", "实收|100.00|100.00"}},
    };
    // The layout is built from the same filter as the run, because the number of amount columns
    // depends on the ticked area groups.
    for (const Case &c : cases) {
        CombinedOneFilter filter = ReportOneDay();
        c.set(filter);
        const report::RunResult result = RunCombinedOne(filter);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        EXPECT_EQ(GridRows(CombinedOneLayout(filter), *result.rows), c.grid) << c.what;
    }

    // The form: the amount setting read at the query, the area groups as columns, the workbook with
    // the run's heading row.
    lumora::testing::MessageRecorder messages;
    // The user's name is printed in the signature line of the workbook, checked in cell C21 below.
    session::SetCurrentUser({"us01", "张三"});
    QDir().mkpath(station().path("model"));
    // The export fills a template from the station's model folder, so the folder and the file are
    // put in place before the print button is clicked.
    ASSERT_EQ(
        report::WriteTemplate(*report::FindWorkbookTemplate(kCombinedOneWorkbook),
                              station().path("model/" + report::TemplateFileName(kCombinedOneWorkbook))),
        "OK");
    QStringList opened;
    // Takes the place of opening the finished workbook: the path is noted and success reported, so
    // no spreadsheet program starts. The function holds a reference to the local list, which is
    // why the previous opener is put back before the test ends.
    const report::WorkbookOpener previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    // Switches the sales amounts to those before discount. It has to be written before the query
    // is clicked, and shows in the first cell checked below: 60 + 48 = 108, where the amounts
    // after discount gave 103.
    ASSERT_EQ(db::WriteIni("设置", kSalesShowAmountKey, "折前"), "OK");
    std::unique_ptr<QWidget> widget(MakeCombinedOneForm());
    auto *form = qobject_cast<CombinedReportForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->dataSet()->count(), 4);
    EXPECT_EQ(form->dataSet()->currentText(), "销售数据");
    ASSERT_EQ(form->areas()->count(), 2);
    form->setWindow(kDay);
    form->findChild<QPushButton *>("Command2")->click();
    // The query runs on a worker, and the grid is filled only once that has finished. Reading the
    // grid without this wait would find it as it was before the click.
    ASSERT_TRUE(report::WaitForReportWorkers());
    // Fifteen rows are the heading and 14 report rows. Row 0 of the grid is the heading, so row 1
    // is 热菜 and its column 1 the whole amount.
    ASSERT_EQ(form->grid()->rows(), 15);
    EXPECT_EQ(form->grid()->text(0, 2), "一楼");
    EXPECT_EQ(form->grid()->text(1, 1), "108.00") << "before discount";
    EXPECT_EQ(form->countLabel()->text(), "共 14 条");
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/综合报表-综合报表一")));
    // Reads back the file that was written. Row 4 is the heading, so the 14 rows fill 5 to 18; the
    // signature stands three rows below the last one and the filter line four.
    const lumora::testing::WorkbookSheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--综合报表（综合报表一）销售报表");
    EXPECT_EQ(s.text("A4"), "项目");
    EXPECT_EQ(s.text("D4"), "全场");
    EXPECT_EQ(s.text("A5"), "热菜");
    EXPECT_EQ(s.text("A18"), "实收");
    EXPECT_EQ(s.text("C21"), "制单人：张三");
    EXPECT_EQ(s.text("A22"),
              "查询条件：统计项目：（销售数据）； 区域：（全部）；范围：（当前记录）；付款方式：（全部）；"
              "服务员：（）；收银员：（）；开单人：（）");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    // Opener and user are set for the whole process, so both are put back for the tests that
    // follow.
    report::SetWorkbookOpener(previous);
    session::ClearCurrentUser();
}

// Report one sums in the database per area, item category and method: forty more bills at one
// table, each a line of 10 paid in cash 12 with 2 change, make no statement read a row per bill, and
// each of them counts in full.
TEST_P(CombinedReportsTest, ReportOneReadsNoRowPerBill) {
    // The house comes first and the forty bills are added to it, so the expected figures are those
    // of the sales case with a fixed amount on top.
    WriteReportOneHouse();
    constexpr int kMore = 40;
    // The bill number is 100 + b padded to four digits, so the keys run from 202612260101 to
    // 202612260140 and never meet the fixture's 0001 to 0007. The line and payment keys are built
    // from the bill key and are unique with it.
    for (int b = 1; b <= kMore; ++b) {
        const QString bill = QStringLiteral("20261226%1").arg(100 + b, 4, 10, QLatin1Char('0'));
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udflag, udjztime, udnumber, udysjine, udzhjine,"
             " udssjine) values (?, 'th01', '完成', '2026-12-26 13:00:00', 1, 10, 10, 10)",
             {bill});
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, dejine, dezhjine) values (?, ?, 'sp01', "
             "10, 10)",
             {bill + "001", bill});
        exec(
            "insert into kovarin_sybb (syrfnbr, syudnbr, syfkfs, syfkjine, syys, syss, syzhl, sytime, syflag)"
            " values (?, ?, '现金', 12, 10, 10, 2, '2026-12-26 13:00:00', '正常')",
            {"q" + bill, bill});
    }
    // Each statement's rows stand as the layer's shared result set until the next one is sent.
    int most = 0;
    // The observer is called as a statement is sent, when the shared result set is still that of
    // the statement before it. So each call measures the previous statement's rows, and the last
    // one has to be measured after the run.
    db::SetStatementObserver(
        [&](const QString &, bool) { most = std::max(most, db::GetRecordset()->recordCount()); });
    const CombinedOneFilter filter = ReportOneDay();
    const report::RunResult result = RunCombinedOne(filter);
    // The observer refers to a local variable and must be removed before the test returns. The
    // line after it measures the last statement, which no further call has seen.
    db::SetStatementObserver({});
    most = std::max(most, db::GetRecordset()->recordCount());
    ASSERT_TRUE(result.ok()) << result.status.toStdString();
    // Fewer than 40 rows in the largest result set means that no statement returned a row for each
    // added bill, as that alone would be 40 or more.
    EXPECT_LT(most, kMore);
    // Each added bill brings 10 to 热菜, to cash as 12 less 2, to 应收 and to 实收, and nothing to 优惠.
    // So 103 becomes 503, 220 becomes 620 and 358 becomes 758. The bills are at th01, whose area
    // is in both groups, so both columns grow by 400.
    EXPECT_EQ(
        GridRows(CombinedOneLayout(filter), *result.rows),
        QStringList({"热菜|503.00|503.00|503.00", "酒水|225.00|45.00|225.00", "全部菜|728.00|548.00|728.00",
                     "现金|620.00|440.00|620.00", "支票|0.00|0.00|0.00", "信用卡|50.00|50.00|50.00",
                     "餐卷|0.00|0.00|0.00", "会员卡|60.00|60.00|60.00", "挂帐|0.00|0.00|0.00",
                     "自用|0.00|0.00|0.00", "免单|0.00|0.00|0.00", "应收|758.00|558.00|758.00",
                     "优惠|30.00|10.00|30.00", "实收|728.00|548.00|728.00"}));
}

// The tick-all boxes read as each window gives them: 综合日报's area box "全选" and its payment
// methods' "付款方式", both of 综合月报's and of 综合报表一's "全选".
TEST_P(CombinedReportsTest, TickAllBoxCaptions) {
    // Lists each form with the object name and caption of both its tick-all boxes, so a caption on
    // the wrong list is found as well as a wrong text.
    const struct {
        const char *form;
        QWidget *(*make)();
        QStringList captions;
    } forms[] = {{"综合日报", MakeCombinedDailyForm, {"Check1 全选", "Check4 付款方式"}},
                 {"综合月报", MakeCombinedMonthlyForm, {"Check1 全选", "Check4 全选"}},
                 {"综合报表一", MakeCombinedOneForm, {"Check1 全选", "Check4 全选"}}};
    for (const auto &f : forms) {
        std::unique_ptr<QWidget> form(f.make());
        QStringList captions;
        for (const report::TickList *list : form->findChildren<report::TickList *>())
            captions << list->tickAllBox()->objectName() + " " + list->tickAllBox()->text();
        // Sorted so that the comparison does not depend on the order in which the lists were added
        // to the form.
        captions.sort();
        EXPECT_EQ(captions, f.captions) << f.form;
    }
}

// 综合月报 takes dates only, "开始日期" and "截止日期": each date is a whole business day, and the dates
// are remembered at 00:00:00, where the next opening finds them again.
TEST_P(CombinedReportsTest, TheMonthlyFormTakesDates) {
    // The remembered window is written before the form is made, because the form takes its dates
    // from it when it is built.
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, report::kWindowStartKey, "2026-12-25 05:00:00"), db::kOk);
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, report::kWindowEndKey, "2026-12-29 04:59:59"), db::kOk);
    std::unique_ptr<QWidget> widget(MakeCombinedMonthlyForm());
    auto *month = qobject_cast<CombinedReportForm *>(widget.get());
    ASSERT_NE(month, nullptr);
    // The form has to be shown first: a Qt widget counts as visible only when its window is, so
    // without this each visibility check would report false.
    month->show();
    QStringList labels;
    // Only visible labels are collected, so a caption that exists but is hidden does not count.
    for (const QLabel *label : month->findChildren<QLabel *>())
        if (label->isVisible() && (label->text().startsWith(QStringLiteral("开始")) ||
                                   label->text().startsWith(QStringLiteral("截止"))))
            labels << label->text();
    EXPECT_EQ(labels, QStringList({"开始日期", "截止日期"}));
    EXPECT_TRUE(month->findChild<QDateEdit *>("DTPicker1")->isVisible());
    EXPECT_TRUE(month->findChild<QDateEdit *>("DTPicker3")->isVisible());
    // The two time boxes still exist in this form and are only hidden, so they can be found by
    // name.
    EXPECT_FALSE(month->findChild<QTimeEdit *>("DTPicker2")->isVisible());
    EXPECT_FALSE(month->findChild<QTimeEdit *>("DTPicker4")->isVisible());
    // The dates of the remembered window, each a whole business day.
    EXPECT_EQ(month->findChild<QDateEdit *>("DTPicker1")->date(), QDate(2026, 12, 25));
    // The date part of the remembered end is taken as it stands. 04:59:59 on the 29th would as a
    // moment belong to the business day of the 28th, but the box shows the 29th.
    EXPECT_EQ(month->findChild<QDateEdit *>("DTPicker3")->date(), QDate(2026, 12, 29));
    // The window covers whole business days: from 05:00:00 on the 25th to the end of the business
    // day of the 29th.
    EXPECT_EQ(month->window(), (report::TimeWindow{report::BusinessDayWindow(QDate(2026, 12, 25)).start,
                                                   report::BusinessDayWindow(QDate(2026, 12, 29)).end}));
    month->findChild<QDateEdit *>("DTPicker3")->setDate(QDate(2026, 12, 28));
    // Runs the query without the button. The range is now the 25th to the 28th, so four day rows
    // are counted, and the run also stores the dates that are read back below.
    month->runQuery();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(month->countLabel()->text(), "共 4 条");
    QString start, end;
    db::ReadIni(db::kSectionSettings, report::kWindowStartKey, start);
    db::ReadIni(db::kSectionSettings, report::kWindowEndKey, end);
    EXPECT_EQ(start + " " + end, "2026-12-25 00:00:00 2026-12-28 00:00:00");
    // A second form proves that the stored dates are usable: it opens on the changed end date, the
    // 28th, not on the one written at the start of the test.
    std::unique_ptr<QWidget> again(MakeCombinedMonthlyForm());
    EXPECT_EQ(again->findChild<QDateEdit *>("DTPicker3")->date(), QDate(2026, 12, 28));
}

TEST_P(CombinedReportsTest, TheDailyFormQueriesAndExportsTheGridItShows) {
    lumora::testing::MessageRecorder messages;
    session::SetCurrentUser({"us01", "张三"});
    QDir().mkpath(station().path("model"));
    ASSERT_EQ(
        report::WriteTemplate(*report::FindWorkbookTemplate(kCombinedDailyWorkbook),
                              station().path("model/" + report::TemplateFileName(kCombinedDailyWorkbook))),
        "OK");
    QStringList opened;
    // Notes the paths in the order the workbooks are written: the daily one at index 0, the
    // monthly one at index 1.
    const report::WorkbookOpener previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });

    std::unique_ptr<QWidget> widget(MakeCombinedDailyForm());
    auto *form = qobject_cast<CombinedReportForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "综合日报");
    EXPECT_EQ(form->windowTitle(), "综合报表-综合日报");
    // The area list is read from the database and shows the two areas from SetUp.
    ASSERT_EQ(form->areas()->count(), 2);
    // The list shows the stored name 餐卷, while the grid's heading for the same method is 餐券. The
    // stored name is what the payments are matched by.
    EXPECT_EQ(form->methods()->entryText(3), "餐卷") << "the methods as stored, in their order";
    EXPECT_TRUE(form->methods()->selection().all);
    // The form would otherwise open on its remembered window. The test needs the 26th, for which
    // the figures are known.
    form->setWindow(kDay);

    // No method ticked: refused, nothing read.
    form->methods()->tickAll(false);
    // The refusal comes at the click itself, before any worker starts, so there is nothing to wait
    // for here.
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown, QStringList{"请选择付款方式！"});
    EXPECT_FALSE(form->running());
    // The expected message is cleared so that the checks at the end can demand that no other was
    // shown.
    messages.shown.clear();

    form->methods()->tickAll(true);
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // Seven rows: the heading, five bills and the total, which therefore stands in row 6. The
    // method columns begin at 6, so 餐券 is column 9 and 挂账 column 11.
    ASSERT_EQ(form->grid()->rows(), 7);
    EXPECT_EQ(form->grid()->text(0, 9), "餐券");
    EXPECT_EQ(form->grid()->text(0, 11), "挂账");
    EXPECT_EQ(form->grid()->text(6, 0), "合计:");
    // Two heading rows: the sales figures and the payments each under its group's caption, the bill
    // and the guests down both rows.
    const QVector<report::ColumnGroup> groups = form->grid()->layout().groups;
    // Columns 0 and 1 are in no group, which is why their headings run down both heading rows.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].caption + QString(" %1-%2").arg(groups[0].first).arg(groups[0].last),
              "销售数据-金额合计 2-5");
    EXPECT_EQ(groups[1].caption + QString(" %1-%2").arg(groups[1].first).arg(groups[1].last),
              "收银数据-付款方式 6-14");
    // For comparison, the same layout without groups goes into a second grid with the same font.
    // The grouped header must be exactly twice as high, whatever the font's size is on this
    // machine.
    report::GridLayout ungrouped = form->grid()->layout();
    ungrouped.groups.clear();
    report::ReportGrid oneRow;
    oneRow.setFont(form->grid()->font());
    oneRow.clear(ungrouped);
    EXPECT_EQ(form->grid()->horizontalHeader()->sizeHint().height(),
              2 * oneRow.horizontalHeader()->sizeHint().height());
    EXPECT_EQ(form->countLabel()->text(), "共 5 条") << "the bills, not the total row";

    // The waiter box changed after the query: the print runs it first, the grid shows that run, and the
    // workbook is all of it.
    form->findChild<QLineEdit *>("Text2")->setText("钱");
    // The print button starts a new query because the filter has changed since the last one, so
    // the wait after it covers both the query and the export.
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // B2, B3 and B4 are served by 钱七. With the heading and the total that makes five rows.
    ASSERT_EQ(form->grid()->rows(), 5) << "the three bills of 钱七 and the total";
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/综合报表-综合日报")));
    // The heading takes rows 4 and 5, the three bills rows 6 to 8 and the total row 9. Its 实收 is
    // 180 + 48 + 35 = 263.
    const lumora::testing::WorkbookSheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--综合报表（综合日报）");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59");
    EXPECT_EQ(s.row(4, 'H'), "帐单号|消费人数|销售数据-金额合计||||收银数据-付款方式|");
    EXPECT_EQ(s.row(5, 'O'),
              "||折前金额|折后金额|优惠金额|实收金额|现金|支票|信用卡|餐券|会员卡|挂账|自用|免单|实收");
    EXPECT_EQ(s.text("A6"), "202612260002");
    EXPECT_EQ(s.text("G6"), "180");
    EXPECT_EQ(s.text("A9"), "合计:");
    EXPECT_EQ(s.text("O9"), "263");
    EXPECT_EQ(s.text("N12"), "制单人：张三");
    EXPECT_EQ(s.text("A13"),
              "查询条件：区域：（全部）；付款方式：（全部）；范围：（当前记录）；服务员：（钱）；"
              "收银员：（）；开单人：（）");
    // The complete set of merged ranges is compared, so an extra merge fails as much as a lacking
    // one: the two single headings go down, the group captions, the signature and the filter line
    // across.
    EXPECT_EQ(s.merges, (std::set<std::string>{"A4:A5", "B4:B5", "C4:F4", "G4:O4", "N12:O12", "A13:O13"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // The monthly form over the window of four business days: a row per day, the days counted, and
    // the workbook's date line naming the business dates.
    ASSERT_EQ(
        report::WriteTemplate(*report::FindWorkbookTemplate(kCombinedMonthlyWorkbook),
                              station().path("model/" + report::TemplateFileName(kCombinedMonthlyWorkbook))),
        "OK");
    std::unique_ptr<QWidget> monthWidget(MakeCombinedMonthlyForm());
    auto *month = qobject_cast<CombinedReportForm *>(monthWidget.get());
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->windowTitle(), "综合报表-综合月报");
    // The end is the first second of the 28th's business day. That is enough to include the date,
    // since the monthly form turns the window into business dates and counts each as a whole day.
    month->setWindow({kDay.start.addDays(-1), kMonday.start}); // the dates 12-25 to 12-28
    month->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // Six rows: the heading, four days and the total. Row 2 is the 26th, and its column 2 is the
    // number of bills.
    ASSERT_EQ(month->grid()->rows(), 6);
    EXPECT_EQ(month->grid()->text(2, 2), "5");
    EXPECT_EQ(month->countLabel()->text(), "共 4 条");
    month->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 2) << messages.shown.join("; ").toStdString();
    const lumora::testing::WorkbookSheet m(opened[1]);
    EXPECT_EQ(m.text("A1"), "金湖酒楼--综合报表（综合月报）");
    EXPECT_EQ(m.text("A2"), "开始日期：2026-12-25      截止日期：2026-12-28");
    EXPECT_EQ(m.text("E4") + "|" + m.text("I4") + "|" + m.text("E5"),
              "销售数据-金额合计|收银数据-付款方式|折前金额");
    EXPECT_EQ(m.text("A6"), "2026-12-25");
    EXPECT_EQ(m.text("A10"), "合计:");
    // Day rows fill 6 to 9, the total stands in row 10. Q is the 17th and last column, 实收 of the
    // whole range: 373 + 15 + 150 = 538.
    EXPECT_EQ(m.text("Q10"), "538");
    EXPECT_EQ(m.text("P13"), "制单人：张三");
    EXPECT_EQ(m.text("A14"),
              "查询条件：区域：（全部）；范围：（当前记录）；付款方式：（全部）；服务员：（）；"
              "收银员：（）；开单人：（）");
    // Four columns stand outside the groups here, the date, weekday, bills and guests, so there
    // are two more vertical merges than in the daily sheet and the groups start at E.
    EXPECT_EQ(m.merges, (std::set<std::string>{"A4:A5", "B4:B5", "C4:C5", "D4:D5", "E4:H4", "I4:Q4",
                                               "P13:Q13", "A14:Q14"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    report::SetWorkbookOpener(previous);
    session::ClearCurrentUser();
}

// A grid without rows (never queried) prints its second heading row in row 5 under the groups' row 4,
// the signature three rows below it and the filter line four, in the daily and the monthly sheet.
TEST_P(CombinedReportsTest, ASheetWithoutRowsStandsUnderItsTwoHeadingRows) {
    QDir().mkpath(station().path("model"));
    // Expected places for one report: the signature's cell, the merged range of the filter line,
    // and the two group ranges as one string with a space between them.
    struct Sheet {
        const CombinedReportKind &kind;
        const char *signature, *filter, *groups;
    };
    const Sheet sheets[] = {
        {CombinedDailyReport(), "N8", "A9:O9", "C4:F4 G4:O4"},
        {CombinedMonthlyReport(), "P8", "A9:Q9", "E4:H4 I4:Q4"},
    };
    for (const Sheet &sheet : sheets) {
        SCOPED_TRACE(sheet.kind.name.toStdString());
        const QString name = sheet.kind.print.templateName;
        ASSERT_EQ(report::WriteTemplate(*report::FindWorkbookTemplate(name),
                                        station().path("model/" + report::TemplateFileName(name))),
                  "OK");
        // The workbook is filled directly, without form or query, so the filter is needed only for
        // the layout and the heading and filter lines.
        CombinedFilter filter;
        filter.window = kDay;
        const report::GridLayout layout = sheet.kind.layout(filter);
        // Stands in for what the form would hand to the export. Only the house, the user and the
        // header lines are set and no rows are added, which gives the empty sheet.
        report::ExportTake take;
        take.company = "金湖酒楼";
        take.userName = "张三";
        take.header = report::HeaderLines(take.company, kDay, QDateTime(QDate(2026, 12, 27), QTime(9, 0)),
                                          CombinedHeads(sheet.kind, filter));
        // The export data is moved into the workbook description and is not used again afterwards;
        // the checks below use the written file and the layout.
        const report::WorkbookOutcome written =
            report::FillWorkbook(CombinedWorkbook(sheet.kind, filter, layout, std::move(take)));
        ASSERT_EQ(written.status, "OK");
        const lumora::testing::WorkbookSheet s(written.path);
        EXPECT_EQ(s.text("A4"), layout.columns[0].caption.toStdString());
        // Turns the index of the first grouped column into its letter: 2 gives C5 in the daily
        // sheet, 4 gives E5 in the monthly one. Row 5 must show that column's own caption, as row
        // 4 has the group's.
        EXPECT_EQ(s.text(std::string(1, char('A' + layout.groups[0].first)) + "5"),
                  layout.columns[layout.groups[0].first].caption.toStdString());
        EXPECT_EQ(s.text("A6"), "") << "no row below the heading";
        EXPECT_EQ(s.text(sheet.signature), "制单人：张三");
        // The first two characters of the range are its top left cell, A9, which holds the text of
        // a merged range.
        EXPECT_TRUE(s.text(std::string(sheet.filter).substr(0, 2)).starts_with("查询条件："));
        const std::string groups = sheet.groups;
        // The group string is cut at fixed places: five characters for the first range, one for
        // the space, then the rest. This holds as long as the columns have one letter and the rows
        // one digit.
        for (const std::string &range : {std::string(sheet.filter), groups.substr(0, 5), groups.substr(6)})
            EXPECT_TRUE(s.merges.count(range)) << range;
    }
}

} // namespace

// Value-parameterized tests run only once they are instantiated. This line does so for both
// database engines, so every test above has to give the same result on each.
LUMORA_ON_BOTH_ENGINES(CombinedReportsTest);
