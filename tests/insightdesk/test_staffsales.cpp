// The sales reports by staff on a small house whose answers are known by hand: a bill paid by two
// methods, a gift and a return line, a bill still open, one checked out before the window, one whose
// only live payment lies after the window, a table in an area no department serves, a category with
// no department and one with two, lines without a staff name (NULL and empty), and the history tables;
// bills and payments at the window's last second and one second after it.
// Each case runs the detail and the summary: the rows as a table, and the summary's rows and total
// checked against the detail's subtotals and total. The form driven through one query and one export.
#include "db/decimal.h"
#include "insightdesk/staffsales.h"
#include "sales_fixture.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::kDay;

namespace {

using Shown = lumora::testing::ShownGrid;
using lumora::testing::ShowGrid;
using lumora::testing::Ticked;

// The summary's staff rows and total against the detail: each summary row's quantity is the sum of
// its lines, its amounts its "小计：" row's, and the two "合计：" rows agree.
void ExpectLevelsAgree(const Shown &detail, const Shown &summary, const char *what) {
    std::vector<QStringList> groups; // per group: quantity, before, after
    // The quantity has to be added up from the lines because the subtotal rows leave it blank,
    // even for 赵六, whose lines are all in 瓶.
    db::Quantity quantity;
    for (size_t r = 0; r < detail.kinds.size(); ++r) {
        const QStringList cells = detail.rows[r].split('|');
        if (detail.kinds[r] == report::RowKind::Data) {
            quantity += db::Quantity::Parse(cells[3]).value_or(db::Quantity());
        } else if (detail.kinds[r] == report::RowKind::Subtotal && !cells[6].isEmpty()) {
            // A result without lines still has a "小计：" row, with blank amounts. The test on cell 6
            // keeps it from counting as a group, since the summary has no staff row to match it.
            groups.push_back({quantity.text(), cells[6], cells[7]});
            // Starting again from zero keeps one person's quantity out of the next person's.
            quantity = db::Quantity();
        }
    }
    // The one row more is the summary's total. The check must stop the helper on a mismatch,
    // because the loop below indexes the summary by the detail's groups.
    ASSERT_EQ(groups.size() + 1, summary.rows.size()) << what;
    for (size_t g = 0; g < groups.size(); ++g) {
        const QStringList cells = summary.rows[g].split('|');
        // Summary cells 1, 2 and 4 are quantity, amount before and amount after discount; 3 and 5
        // are averages, which the detail does not have. Groups are paired by position, so both
        // grids must list the staff in the same order.
        EXPECT_EQ((QStringList{cells[1], cells[2], cells[4]}), groups[g]) << what << ", group " << g;
    }
    // The amounts are in cells 6 and 7 for every role: the cashier's layout moves only the columns
    // behind them.
    const QStringList total = detail.rows.last().split('|');
    const QStringList summed = summary.rows.last().split('|');
    EXPECT_EQ(summed[2], total[6]) << what;
    EXPECT_EQ(summed[4], total[7]) << what;
}

// The house is made for grouping by person: one bill can belong to 张三 as waiter, 李四 as cashier and
// 王五 as order taker, and the three reports must still reach the same total of 93 and 87. SetUp
// runs before each TEST_P, so the rows a test adds are not expected by the others.
class StaffSalesTest : public lumora::testing::ReportHouseTest {
protected:
    void SetUp() override {
        // The names cover the tables filled below, with bills, lines and payments both current and
        // archived. If the house does not open, nothing is inserted.
        if (!openHouse({"kovarin_splb", "kovarin_sp", "kovarin_fkf", "kovarin_sfrelation1", "kovarin_sy",
                        "kovarin_th", "kovarin_syfrelation", "kovarin_jsfs", "kovarin_dingdan",
                        "kovarin_dingdan1", "kovarin_detail", "kovarin_detail1", "kovarin_sybb",
                        "kovarin_sybb1"}))
            return;
        // 拍黄瓜's category belongs to no department; 热菜 to two; the raw-material category is not listed.
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb01', '热菜', '商品类', "
             "1),"
             " ('lb02', '酒水', '商品类', 2), ('lb03', '原料', '原料类', 3), ('lb04', '凉菜', '商品类', 4)");
        // One item per listed category, so a category filter and an item stand for each other:
        // lb04 is 拍黄瓜 and nothing else.
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum) values ('sp01', 'lb01', "
             "'宫保鸡丁',"
             " '001'), ('sp02', 'lb02', '啤酒', '002'), ('sp03', 'lb04', '拍黄瓜', '003')");
        // 面点 has neither an area nor a category. Its presence makes a tick of the other two
        // departments a partial list, and only a partial list sets a condition.
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '热菜部', 1), ('fk02', "
             "'吧台', 2),"
             " ('fk03', '面点', 3)");
        // 热菜 hangs on both departments and 酒水 on 吧台 alone, so fk01 by itself leaves just the 宫保鸡丁
        // lines.
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb01', 'fk01'), ('lb01', 'fk02'),"
             " ('lb02', 'fk02')");
        // 露台 is served by no department.
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy01', '大厅', 1), ('sy02', '包间', "
             "2),"
             " ('sy03', '露台', 3)");
        // 包间 is served by 吧台 only. With fk01 ticked, B2 therefore drops out by its area as well as
        // by its category.
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk01'), ('sy01', 'fk02'),"
             " ('sy02', 'fk02')");
        // Table 3 ties B4 to 露台. Whenever departments are ticked B4 must go, and it must stay when
        // the lists are all ticked.
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'), ('th02', '2',"
             " 'sy02'), ('th03', '3', 'sy03')");
        // With two methods in the list, ticking either one alone is already a partial choice and
        // makes the report look at the payments.
        exec("insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj01', '现金', 1), ('uj02', "
             "'会员卡', 2)");
        // The order is waiter udwaiter, cashier udssy, order taker uddcczy, and here the opening
        // time udday precedes the checkout time. The archive insert below shares this list.
        const QString bills = "(udrfnbr, udtwh, udwaiter, udssy, uddcczy, udflag, udday, udjztime) values ";
        // B1 paid cash and member card; B3 and B8 without a waiter (NULL, empty); B5 still open; B6's
        // live payment after the window (its cash row voided); B7 checked out before the window.
        exec("insert into kovarin_dingdan " + bills +
             "('B1', 'th01', '张三', '李四', '王五', '完成', '2026-12-26 11:00:00', '2026-12-26 12:00:00'),"
             "('B2', 'th02', '赵六', '李四', '王五', '完成', '2026-12-26 13:00:00', '2026-12-26 14:00:00'),"
             "('B3', 'th01', NULL, '钱七', NULL, '完成', '2026-12-26 15:00:00', '2026-12-26 16:00:00'),"
             "('B4', 'th03', '张三', '钱七', NULL, '完成', '2026-12-26 16:30:00', '2026-12-26 17:00:00'),"
             "('B5', 'th01', '张三', NULL, NULL, '进行中', '2026-12-26 16:40:00', NULL),"
             "('B6', 'th01', '张三', NULL, NULL, '完成', '2026-12-26 17:30:00', '2026-12-26 18:00:00'),"
             "('B7', 'th01', '张三', '李四', NULL, '完成', '2026-12-26 04:00:00', '2026-12-26 04:59:59'),"
             "('B8', 'th01', '', '李四', NULL, '完成', '2026-12-26 18:30:00', '2026-12-26 19:00:00')");
        // B9 has the same waiter and cashier as B1, so a query that mixed the archive into the
        // current bills would raise 张三's figures from 57.5 to 77.5.
        exec("insert into kovarin_dingdan1 " + bills +
             "('B9', 'th02', '张三', '李四', NULL, '完成', '2026-12-26 19:30:00', '2026-12-26 20:00:00')");
        // dezsnbr and deutnbr are set on B1003 and B1004 alone, and these two lines appear in no
        // expected grid. deunit2 and demany2 hold a second unit and its quantity.
        const QString lines =
            "(derfnbr, deudnbr, despnbr, deprice, dejiajia, demany, dejine, dezhjine, deunit,"
            " deunit2, demany2, dezsnbr, deutnbr) values ";
        // Counted lines per bill, before and after discount: B1 40 and 35, B2 10 and 10, B3 20.5
        // twice, B4 12.5 twice, B6 5 twice, B8 5 and 4. They add up to 93 and 87.
        exec("insert into kovarin_detail " + lines +
             "('B1001', 'B1', 'sp01', 12.5, 0, 2, 25, 20, '份', NULL, NULL, NULL, NULL),"
             "('B1002', 'B1', 'sp02', 5, 0, 3, 15, 15, '瓶', '箱', 0.25, NULL, NULL),"
             "('B1003', 'B1', 'sp01', 12.5, 0, 1, 12.5, 12.5, '份', NULL, NULL, 'zs01', NULL),"
             "('B1004', 'B1', 'sp02', 5, 0, 1, 5, 5, '瓶', NULL, NULL, NULL, 'ut01'),"
             "('B2001', 'B2', 'sp02', 5, 0, 2, 10, 10, '瓶', NULL, NULL, NULL, NULL),"
             "('B3001', 'B3', 'sp01', 12.5, 0, 1, 12.5, 12.5, '份', NULL, NULL, NULL, NULL),"
             "('B3002', 'B3', 'sp03', 8, 0, 1, 8, 8, '份', NULL, NULL, NULL, NULL),"
             "('B4001', 'B4', 'sp01', 12.5, 0, 1, 12.5, 12.5, '份', NULL, NULL, NULL, NULL),"
             "('B5001', 'B5', 'sp01', 12.5, 0, 1, 12.5, 12.5, '份', NULL, NULL, NULL, NULL),"
             "('B6001', 'B6', 'sp02', 5, 0, 1, 5, 5, '瓶', NULL, NULL, NULL, NULL),"
             "('B7001', 'B7', 'sp01', 12.5, 0, 1, 12.5, 12.5, '份', NULL, NULL, NULL, NULL),"
             "('B8001', 'B8', 'sp02', 5, 0, 1, 5, 4, '瓶', NULL, NULL, NULL, NULL)");
        // 4 x 5 = 20 before and 18 after discount; the different amounts show which of the two a
        // column took.
        exec("insert into kovarin_detail1 " + lines +
             "('B9001', 'B9', 'sp02', 5, 0, 4, 20, 18, '瓶', NULL, NULL, NULL, NULL)");
        const QString payments = "(syrfnbr, syudnbr, syfkfs, syfkjine, sytime, syflag) values ";
        // B1's two rows add up to its 35. B6 has a cash row inside the window that is voided and a
        // valid one after it, so neither alone nor together do they let the bill pass a method
        // filter.
        exec("insert into kovarin_sybb " + payments +
             "('p1', 'B1', '现金', 20, '2026-12-26 12:00:00', '正常'),"
             "('p2', 'B1', '会员卡', 15, '2026-12-26 12:00:00', '正常'),"
             "('p3', 'B2', '会员卡', 10, '2026-12-26 14:00:00', '正常'),"
             "('p4', 'B3', '现金', 20.5, '2026-12-26 16:00:00', '正常'),"
             "('p5', 'B4', '现金', 12.5, '2026-12-26 17:00:00', '正常'),"
             "('p6', 'B6', '现金', 5, '2026-12-26 18:00:00', '作废'),"
             "('p7', 'B6', '现金', 5, '2026-12-27 06:00:00', '正常'),"
             "('p8', 'B8', '现金', 4, '2026-12-26 19:00:00', '正常')");
        // The history case filters by 现金, so it finds B9 only if the payment is looked up here
        // too.
        exec("insert into kovarin_sybb1 " + payments +
             "('h1', 'B9', '现金', 18, '2026-12-26 20:00:00', '正常')");
    }

    // Just the window is set; a case that adds nothing runs with no list or text condition.
    static SalesFilter Day() {
        SalesFilter f;
        f.window = kDay;
        return f;
    }
};

TEST_P(StaffSalesTest, RowsFollowEveryFilterAndTheSummaryAddsUpTheDetail) {
    struct Case {
        const char *what;
        StaffRole role;
        std::function<void(SalesFilter &)> set;
        QStringList summary;
        // Where the detail is left empty its rows are not spelled out, but it is run all the same
        // and compared with the summary through its subtotals.
        QStringList detail; // empty: not listed, still checked against the summary
    };
    // Traced for the first case: group 0 joins B3 (NULL) and B8 (empty) to 12.5+8+5 = 25.5, and
    // 24.5/3 shows 8.17. By cashier, 李四 has 8 pieces for 49, and 6.125 shows as 6.13, so a half is
    // rounded up and not to the even digit.
    const Case cases[] = {
        {"every list ticked: no list condition, so B4 (露台) and B6 (paid after the window) count; the gift,"
         " the return, the open bill and the bill before the window never; NULL and empty names one group",
         StaffRole::Waiter,
         [](SalesFilter &) {},
         {"0|3|25.5|8.50|24.5|8.17|0", "张三|7|57.5|8.21|52.5|7.50|0.25", "赵六|2|10|5.00|10|5.00|0",
          "合计：||93||87||"},
         {"0|宫保鸡丁|份|1|12.5|0|12.5|12.5|2026-12-26 15:00:00|2026-12-26 16:00:00||0",
          "0|拍黄瓜|份|1|8|0|8|8|2026-12-26 15:00:00|2026-12-26 16:00:00||0",
          "0|啤酒|瓶|1|5|0|5|4|2026-12-26 18:30:00|2026-12-26 19:00:00||0", "小计：||||||25.5|24.5||||",
          "张三|宫保鸡丁|份|2|12.5|0|25|20|2026-12-26 11:00:00|2026-12-26 12:00:00||0",
          "张三|啤酒|瓶|3|5|0|15|15|2026-12-26 11:00:00|2026-12-26 12:00:00|箱|0.25",
          "张三|宫保鸡丁|份|1|12.5|0|12.5|12.5|2026-12-26 16:30:00|2026-12-26 17:00:00||0",
          "张三|啤酒|瓶|1|5|0|5|5|2026-12-26 17:30:00|2026-12-26 18:00:00||0", "小计：||||||57.5|52.5||||",
          "赵六|啤酒|瓶|2|5|0|10|10|2026-12-26 13:00:00|2026-12-26 14:00:00||0", "小计：||||||10|10||||",
          "合计：||||||93|87||||"}},
        {"cash: B1 counts whole with its member-card share; B2 (card only) and B6 (voided cash, live row"
         " after the window) do not",
         StaffRole::Waiter,
         [](SalesFilter &f) { f.methods = Ticked({"现金"}); },
         {"0|3|25.5|8.50|24.5|8.17|0", "张三|6|52.5|8.75|47.5|7.92|0.25", "合计：||78||72||"},
         {}},
        {"member card: B1 whole, B2",
         StaffRole::Waiter,
         [](SalesFilter &f) { f.methods = Ticked({"会员卡"}); },
         {"张三|5|40|8.00|35|7.00|0.25", "赵六|2|10|5.00|10|5.00|0", "合计：||50||45||"},
         {}},
        {"one area, through the bill's table",
         StaffRole::Waiter,
         [](SalesFilter &f) { f.areas = Ticked({"sy02"}); },
         {"赵六|2|10|5.00|10|5.00|0", "合计：||10||10||"},
         {"赵六|啤酒|瓶|2|5|0|10|10|2026-12-26 13:00:00|2026-12-26 14:00:00||0", "小计：||||||10|10||||",
          "合计：||||||10|10||||"}},
        {"one department: its areas' tables and its categories, both",
         StaffRole::Waiter,
         [](SalesFilter &f) { f.departments = Ticked({"fk01"}); },
         {"0|1|12.5|12.50|12.5|12.50|0", "张三|2|25|12.50|20|10.00|0", "合计：||37.5||32.5||"},
         {}},
        {"two of three departments: 热菜 linked to both counts once; 露台 and 凉菜 are served by neither",
         StaffRole::Waiter,
         [](SalesFilter &f) {
             // 热菜 matches through both departments. Counted twice, 张三 would have 25 more than the
             // expected 25+15+5 = 45. B4 is out by its area, and B3 loses its 拍黄瓜 and keeps 12.5.
             f.departments = Ticked({"fk01", "fk02"});
         },
         {"0|2|17.5|8.75|16.5|8.25|0", "张三|6|45|7.50|40|6.67|0.25", "赵六|2|10|5.00|10|5.00|0",
          "合计：||72.5||66.5||"},
         {}},
        {"one category",
         StaffRole::Waiter,
         [](SalesFilter &f) { f.categories = Ticked({"lb02"}); },
         {"0|1|5|5.00|4|4.00|0", "张三|4|20|5.00|20|5.00|0.25", "赵六|2|10|5.00|10|5.00|0",
          "合计：||35||34||"},
         {}},
        {"the order-taker box by containment",
         StaffRole::Waiter,
         [](SalesFilter &f) { f.orderTaker = "王"; },
         {"张三|5|40|8.00|35|7.00|0.25", "赵六|2|10|5.00|10|5.00|0", "合计：||50||45||"},
         {}},
        {"the cashier box by containment; a typed quote is a text like any other",
         StaffRole::Waiter,
         [](SalesFilter &f) { f.cashier = "钱"; },
         {"0|2|20.5|10.25|20.5|10.25|0", "张三|1|12.5|12.50|12.5|12.50|0", "合计：||33||33||"},
         {}},
        {"a typed quote matches no name and breaks no statement",
         StaffRole::Waiter,
         [](SalesFilter &f) { f.cashier = "李' or '1'='1"; },
         {"合计：||||||"},
         {"小计：|||||||||||", "合计：|||||||||||"}},
        {"history: bills, lines and payments from the archive",
         StaffRole::Waiter,
         [](SalesFilter &f) {
             // Both settings matter: history alone would not show where the payments are read. The
             // single line gives 18/4 = 4.50 as the average after discount.
             f.history = true;
             f.methods = Ticked({"现金"});
         },
         {"张三|4|20|5.00|18|4.50|0", "合计：||20||18||"},
         {}},
        {"start after end: nothing",
         StaffRole::Waiter,
         [](SalesFilter &f) {
             // A reversed window is run as it stands and gives an empty result with a good status.
             // The summary then has its total row alone, the detail a blank subtotal and a blank
             // total.
             f.window = {kDay.end, kDay.start};
         },
         {"合计：||||||"},
         {"小计：|||||||||||", "合计：|||||||||||"}},
        {"by cashier: a missing cashier shows 0 in both grids; the times stand last",
         StaffRole::Cashier,
         [](SalesFilter &) {},
         {"0|1|5|5.00|5|5.00|0", "李四|8|55|6.88|49|6.13|0.25", "钱七|3|33|11.00|33|11.00|0",
          "合计：||93||87||"},
         {}},
        {"by cashier, its 开单人 box",
         StaffRole::Cashier,
         [](SalesFilter &f) { f.orderTaker = "王五"; },
         {"李四|7|50|7.14|45|6.43|0.25", "合计：||50||45||"},
         {"李四|宫保鸡丁|份|2|12.5|0|25|20||0|2026-12-26 11:00:00|2026-12-26 12:00:00",
          "李四|啤酒|瓶|3|5|0|15|15|箱|0.25|2026-12-26 11:00:00|2026-12-26 12:00:00",
          "李四|啤酒|瓶|2|5|0|10|10||0|2026-12-26 13:00:00|2026-12-26 14:00:00", "小计：||||||50|45||||",
          "合计：||||||50|45||||"}},
        {"by order taker: the bills without one form one group",
         StaffRole::OrderTaker,
         [](SalesFilter &f) { f.categories = Ticked({"lb01"}); },
         {"0|2|25|12.50|25|12.50|0", "王五|2|25|12.50|20|10.00|0", "合计：||50||45||"},
         {}},
    };
    for (const Case &c : cases) {
        const StaffMember &member = StaffMemberOf(c.role);
        SalesFilter filter = Day();
        c.set(filter);
        // The index is the detail flag itself: shown[0] holds the summary and shown[1] the detail.
        Shown shown[2];
        for (const bool detail : {false, true}) {
            // The flag goes into the filter before the run, and the layout is made with the same
            // value, so rows and columns belong to one mode.
            filter.detail = detail;
            const report::RunResult result = RunStaffSales(member, filter);
            // A failed run ends the test here, because the next line reads the rows.
            ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
            shown[detail] = ShowGrid(StaffSalesLayout(member, detail), *result.rows);
        }
        EXPECT_EQ(shown[0].rows, c.summary) << c.what;
        if (!c.detail.isEmpty()) {
            EXPECT_EQ(shown[1].rows, c.detail) << c.what;
        }
        // This check also covers the cases without a listed detail. The detail comes first in the
        // call, the summary second.
        ExpectLevelsAgree(shown[1], shown[0], c.what);
    }
}

TEST_P(StaffSalesTest, TheWindowHoldsItsLastSecondAndNothingAfter) {
    // 孙八 (waiter, cashier and order taker) checks out B10 at the window's last second by member card
    // and B11 one second later; B4 gets a member-card row one second after the window.
    exec("insert into kovarin_dingdan (udrfnbr, udtwh, udwaiter, udssy, uddcczy, udflag, udday, udjztime) "
         "values ('B10', 'th01', '孙八', '孙八', '孙八', '完成', '2026-12-27 04:00:00', '2026-12-27 "
         "04:59:59'),"
         " ('B11', 'th01', '孙八', '孙八', '孙八', '完成', '2026-12-27 04:30:00', '2026-12-27 05:00:00')");
    // B10 sells 1 for 5 and B11 sells 2 for 10. Were B11 let in, 孙八 would show 3 and 15 in place
    // of 1 and 5.
    exec(
        "insert into kovarin_detail (derfnbr, deudnbr, despnbr, deprice, dejiajia, demany, dejine, dezhjine, "
        "deunit) values ('B10001', 'B10', 'sp02', 5, 0, 1, 5, 5, '瓶'), ('B11001', 'B11', 'sp02', 5, 0, 2, "
        "10, 10, '瓶')");
    // The payments have the same limits as the checkouts: p10 is on the last second and counts,
    // p12 is one second late. B4 was checked out in time, so only the payment's date can keep it
    // out of the member-card report.
    exec("insert into kovarin_sybb (syrfnbr, syudnbr, syfkfs, syfkjine, sytime, syflag) values "
         "('p10', 'B10', '会员卡', 5, '2026-12-27 04:59:59', '正常'),"
         " ('p11', 'B11', '会员卡', 10, '2026-12-27 05:00:00', '正常'),"
         " ('p12', 'B4', '会员卡', 12.5, '2026-12-27 05:00:00', '正常')");
    // The pattern is anchored and ends at the cell border, so a name matches a whole first cell
    // and not the beginning of a longer one. The name goes in unescaped, which suits names without
    // pattern characters.
    const auto rowsOf = [](const QStringList &rows, const QString &name) {
        return rows.filter(QRegularExpression("^" + name + "\\|"));
    };
    for (const StaffRole role : {StaffRole::Waiter, StaffRole::Cashier, StaffRole::OrderTaker}) {
        const StaffMember &member = StaffMemberOf(role);
        // Without the card filter only the checkout time decides; with it a payment in the window
        // is needed as well. 孙八's row must be the same both times and for the three roles.
        for (const bool card : {false, true}) {
            SalesFilter filter = Day();
            if (card)
                filter.methods = Ticked({"会员卡"});
            const report::RunResult result = RunStaffSales(member, filter);
            ASSERT_TRUE(result.ok()) << result.status.toStdString();
            const QStringList rows = ShowGrid(StaffSalesLayout(member, false), *result.rows).rows;
            EXPECT_EQ(rowsOf(rows, "孙八"), QStringList{"孙八|1|5|5.00|5|5.00|0"})
                << StaffSalesReport(role).name.toStdString() << (card ? ", member card" : "");
            // 张三 stays at B1's 5 pieces for 40. With B4 let in by its late card row he would have
            // 6 for 52.5.
            if (card && role == StaffRole::Waiter) {
                EXPECT_EQ(rowsOf(rows, "张三"), QStringList{"张三|5|40|8.00|35|7.00|0.25"}) << "B4 stays out";
            }
        }
    }
}

// The rows are made by hand, which allows values the house does not have, such as a zero or
// missing quantity, so no database is needed.
TEST(StaffSalesAverages, AreRoundedQuotientsAndNeverDivideByNothing) {
    // Amounts come both as numbers and as text and must give the same kind of result: 20/3 shows
    // 6.67. A zero or NULL quantity, or a NULL amount, shows a bare 0 without decimals.
    const struct {
        QVariant amount, quantity;
        const char *shown;
    } cases[] = {{25, 2, "12.50"},
                 {20, 2, "10.00"},
                 {QStringLiteral("10"), 3, "3.33"},
                 {QStringLiteral("20"), 3, "6.67"},
                 {25, 0, "0"},
                 {25, QVariant(), "0"},
                 {QVariant(), 2, "0"}};
    // One summary row per case, each under its own name; 平均折前单价 and 平均折后单价 are its columns 3
    // and 5.
    QVector<QVariantList> rows;
    for (const auto &c : cases)
        rows << QVariantList{QString("s%1").arg(rows.size()), c.quantity, c.amount, c.amount, QVariant()};
    // The values of each row follow this order of fields. The case's amount goes into dejine and
    // dezhjine alike, so one expected text serves both averages.
    const db::RecordSet set({"udwaiter", "demany", "dejine", "dezhjine", "demany2"}, std::move(rows));
    const QStringList shown = ShowGrid(StaffSalesLayout(StaffMemberOf(StaffRole::Waiter), false), set).rows;
    // Row i belongs to case i because every name forms a group of its own. The total row after
    // them is not looked at.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QStringList cells = shown.value(int(i)).split('|');
        const std::string what =
            cases[i].amount.toString().toStdString() + " / " + cases[i].quantity.toString().toStdString();
        EXPECT_EQ(cells.value(3), cases[i].shown) << what;
        EXPECT_EQ(cells.value(5), cases[i].shown) << what;
    }
}

// The third header line differs for one print alone, the waiter's summary, which gives the date
// where the others give date and time. The cases set the same moment for all, so the difference
// can come only from the report kind and its mode.
TEST(StaffSalesWorkbook, TheWaitersSummaryIsDatedAndTheOthersTimed) {
    // The signature starts in the last column but one, counted from 1: column 6 of the summary's 7
    // and column 11 of the detail's 12.
    const struct {
        StaffRole role;
        bool detail;
        const char *title, *workbook, *a3;
        int signatureFirst;
    } cases[] = {
        {StaffRole::Waiter, false, "按服务员销售报表（汇总）", "服务员（汇总）", "打印日期：2026-12-26", 6},
        {StaffRole::Waiter, true, "按服务员销售报表（明细）", "服务员（明细）",
         "打印时间：2026-12-26 10:00:00", 11},
        {StaffRole::Cashier, false, "按收银员销售报表（汇总）", "收银员（汇总）",
         "打印时间：2026-12-26 10:00:00", 6},
        {StaffRole::OrderTaker, true, "按开单人销售报表（明细）", "开单人（明细）",
         "打印时间：2026-12-26 10:00:00", 11}};
    for (const auto &c : cases) {
        const SalesReportKind &kind = StaffSalesReport(c.role);
        SalesFilter filter;
        filter.detail = c.detail;
        // The text and the flag describe the same choice and are set together; SalesHeads and the
        // fill are both given this filter.
        filter.typeText = c.detail ? "明细" : "汇总";
        report::ExportTake take;
        take.header = report::HeaderLines("金湖酒楼", kDay, QDateTime(QDate(2026, 12, 26), QTime(10, 0, 0)),
                                          SalesHeads(kind, filter));
        const report::WorkbookFill fill =
            SalesWorkbook(kind, filter, StaffSalesLayout(StaffMemberOf(c.role), c.detail), std::move(take));
        // The count is checked with ASSERT since header[2] is read below.
        ASSERT_EQ(fill.header.size(), 3u);
        EXPECT_EQ(fill.header[0].text, QString("金湖酒楼--") + c.title);
        EXPECT_EQ(fill.header[2].text, c.a3) << kind.name.toStdString();
        EXPECT_EQ(fill.templateBaseName, c.workbook);
        EXPECT_EQ(fill.outputPrefix, c.workbook);
        EXPECT_EQ(fill.signatureFirstColumn, c.signatureFirst);
    }
}

TEST_P(StaffSalesTest, TheFormQueriesAndExportsTheGridItShows) {
    lumora::testing::MessageRecorder messages;
    lumora::testing::ExportSession exports(station());
    // Templates are written for both modes of the waiter and the cashier, as an export can only be
    // filled into a workbook that is there.
    for (const StaffRole role : {StaffRole::Waiter, StaffRole::Cashier})
        ASSERT_TRUE(exports.writeTemplates(
            {StaffSalesReport(role).prints[1].templateName, StaffSalesReport(role).prints[0].templateName}));
    // The reference follows the session's list, which is read after the first print and again
    // after the last.
    const QStringList &opened = exports.opened;

    std::unique_ptr<QWidget> widget(MakeWaiterSalesForm());
    auto *form = qobject_cast<SalesReportForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "销售报表按服务员");
    EXPECT_EQ(form->windowTitle(), "销售报表-按服务员");
    // The house has four categories; 原料 is left out for its type.
    ASSERT_EQ(form->panel().categories->count(), 3) << "the menu's categories only";
    EXPECT_EQ(form->panel().methods->count(), 2);
    for (const char *box : {"Text1", "Text3"})
        EXPECT_NE(form->findChild<QLineEdit *>(box), nullptr) << box;

    // Nothing ticked: the first list is named.
    form->setWindow(kDay);
    // Two lists are emptied, yet one message is expected: the check stops at the first, and the
    // categories are asked about before the areas.
    form->panel().categories->tickAll(false);
    form->panel().areas->tickAll(false);
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(messages.shown, QStringList{"请选择商品类别！"});
    messages.shown.clear();
    form->panel().categories->tickAll(true);
    form->panel().areas->tickAll(true);

    // Cash only, the detail, queried for one order taker, the box cleared after the query: the print
    // runs the controls at the click first, the grid shows that run, and the workbook is all of it, its
    // filter block saying how a payment method counts.
    form->findChild<QComboBox *>("Combo9")->setCurrentText("明细");
    // Entry 1 is 会员卡, so cash is left. That keeps B1, B3, B4 and B8 and takes out B2 and B6, which
    // brings the total to 78 and 72.
    form->panel().methods->setTicked(1, false);
    form->findChild<QLineEdit *>("Text1")->setText("王五");
    // This run has the order taker 王五 and so covers less than the printed one. If the print used
    // it, the lines of group 0 would be missing from the workbook.
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_TRUE(form->filled());
    form->findChild<QLineEdit *>("Text1")->clear();
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // The captions, 3 lines and a subtotal for group 0, 3 lines and a subtotal for 张三 and the
    // total make 10 rows; the label leaves out the captions and says 9.
    ASSERT_EQ(form->grid()->rows(), 10);
    EXPECT_EQ(form->countLabel()->text(), "共 9 条");
    EXPECT_EQ(form->grid()->rowSpan(0, 0), 3) << "the lines without a waiter show one name cell";
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/服务员（明细）")));
    const lumora::testing::WorkbookSheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--按服务员销售报表（明细）");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59");
    // The print time is that of the click, so only the label is compared. It is five characters of
    // three bytes each in UTF-8, hence 15.
    EXPECT_EQ(s.text("A3").substr(0, 15), "打印时间：");
    EXPECT_EQ(s.text("A5"), "0");
    EXPECT_EQ(s.text("B6"), "拍黄瓜");
    EXPECT_EQ(s.text("A8"), "小计：");
    EXPECT_EQ(s.text("G8"), "25.5");
    EXPECT_EQ(s.text("A9"), "张三");
    // Row 10 is the second of 张三's lines, B1's beer with its 0.25 箱; the second quantity is the
    // last column of the waiter's detail.
    EXPECT_EQ(s.text("L10"), "0.25");
    EXPECT_EQ(s.text("A13"), "合计：");
    EXPECT_EQ(s.text("G13"), "78");
    EXPECT_EQ(s.text("H13"), "72");
    EXPECT_EQ(s.text("D13"), "") << "quantities of mixed units have no total";
    EXPECT_EQ(s.text("K16"), "制单人：张三");
    EXPECT_EQ(s.text("A17"),
              "查询条件：区域：（全部）；部门：（全部）；商品类别：（全部）；付款方式：（现金；"
              "帐单有一笔所选方式的付款即整单计入）；范围：（当前记录）；开单人：（）；收银员：（）；"
              "类型：（明细）");
    // The name cells span rows 5 to 7 and 9 to 11, leaving the subtotals in rows 8 and 12 free.
    // The signature takes two columns and the filter block the full width of twelve.
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A7", "A9:A11", "K16:L16", "A17:L17"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // The cashier's report refuses to print an empty result; the waiter's prints it.
    std::unique_ptr<QWidget> cashier(MakeCashierSalesForm());
    auto *byCashier = qobject_cast<SalesReportForm *>(cashier.get());
    ASSERT_NE(byCashier, nullptr);
    // No bill of the house falls into these days, so both forms get an empty result.
    const report::TimeWindow quiet{QDateTime(QDate(2025, 1, 1), QTime(5, 0, 0)),
                                   QDateTime(QDate(2025, 1, 2), QTime(4, 59, 59))};
    byCashier->setWindow(quiet);
    form->setWindow(quiet);
    // The two pointers are cast to their common base because the loop's list needs one type.
    for (report::ReportForm *f :
         {static_cast<report::ReportForm *>(byCashier), static_cast<report::ReportForm *>(form)}) {
        // The query is waited for before the print is clicked, so each form stands on its empty
        // result when it prints.
        f->findChild<QPushButton *>("Command2")->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
        f->findChild<QPushButton *>("Command3")->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
    }
    // One message and one more file between the two forms: the cashier's print stops with the
    // message, and the waiter's adds the second entry to the opened list.
    EXPECT_EQ(messages.shown, QStringList{"请选择要打印的记录！"});
    EXPECT_EQ(opened.size(), 2);
}

} // namespace

// The TEST_P cases of this suite run through this instantiation; the averages and workbook tests
// are plain TESTs and run once without it.
LUMORA_ON_BOTH_ENGINES(StaffSalesTest);
