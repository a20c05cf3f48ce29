// The returned-dish, cancelled-dish and gift reports on one small house whose answers are known by
// hand: two returned lines and two cancelled lines that agree in every shown column (both must count),
// a category linked to two departments (its lines count once), a category linked to none, NULL
// amounts, a bill checked out at the window's first second, one still open, one just after the window
// and an archived bill. Each report as a table of (filters, grid rows); the cancelled-dish form driven
// through a query and an export, the workbook read back.
#include "db/connection.h"
#include "insightdesk/cancelleddishes.h"
#include "insightdesk/gifts.h"
#include "insightdesk/returneddishes.h"
#include "sales_fixture.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::kDay;

namespace {

using lumora::testing::GridRows;

// A row of width cells, empty but for the given ones.
QString Row(int width, const std::map<int, QString> &cells) {
    // A width of 4 with cells 0 and 2 set to a and b gives "a||b|". Cells numbered at or beyond
    // the width are dropped without notice.
    QStringList out;
    for (int c = 0; c < width; ++c)
        out << (cells.count(c) ? cells.at(c) : QString());
    return out.join('|');
}

using lumora::testing::Ticked;

// The tail of a grid row for the first bill: order taker, waiter, cashier, opening time, settling
// time. It begins with a separator so that it can be appended straight to the line's own cells.
const QString kB1 = "|赵六|王五|李四|2026-12-26 11:00:00|2026-12-26 12:00:00";
// One cell shorter than the tail above: this bill's order taker is NULL, which one report shows as
// 0 and another as nothing, so each expected row writes that cell itself before appending this.
const QString kB2 = "|孙七|李四|2026-12-26 04:30:00|2026-12-26 05:00:00";

class UnchargedReportsTest : public lumora::testing::ReportHouseTest {
protected:
    // The rows are laid so that each rule of the reports changes a figure when it is broken;
    // altering an amount, a link or a time here means reworking the expected grids of the tests
    // below.
    void SetUp() override {
        if (!openHouse({"kovarin_splb", "kovarin_sp", "kovarin_sfrelation1", "kovarin_fkf", "kovarin_sy",
                        "kovarin_th", "kovarin_syfrelation", "kovarin_tcyy", "kovarin_zs", "kovarin_dingdan",
                        "kovarin_dingdan1", "kovarin_detail", "kovarin_detail1"}))
            return;
        // Clears just the two users about to be inserted, so that rows already present under these
        // keys cannot clash with them.
        exec("delete from kovarin_user where usrfnbr in ('us01', 'us02')");
        exec("insert into kovarin_user (usrfnbr, uslogid, usname) values ('us01', 'zs', '张三'),"
             " ('us02', 'ls', '李四')");
        // The raw-material category has the lowest order number, so it would head the form's
        // category list if the list failed to leave it out.
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb01', '热菜', '商品类', "
             "1),"
             " ('lb02', '凉菜', '商品类', 2), ('lb03', '酒水', '商品类', 3), ('lb09', '干货', '原料类', 0)");
        exec("insert into kovarin_sp (sprfnbr, spname_cn, spusnbr) values ('sp01', '宫保鸡丁', 'lb01'),"
             " ('sp02', '拍黄瓜', 'lb02'), ('sp03', '啤酒', 'lb03')");
        // 热菜 goes to both the kitchen and the bar; 酒水 to no department; 仓库 serves nothing.
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '厨房', 1), ('fk02', "
             "'吧台', 2),"
             " ('fk03', '仓库', 3)");
        // A plain join of lines to these links would yield each 热菜 line twice, once per
        // department. 酒水 has no row here, so a join would lose its lines altogether.
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb01', 'fk01'), ('lb01', 'fk02'),"
             " ('lb02', 'fk02')");
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy01', '大厅', 1), ('sy02', '包间', "
             "2)");
        // Areas are linked to departments separately from categories: the kitchen takes 热菜 but
        // serves only 大厅, which lets a test tell the two conditions apart.
        exec(
            "insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk01'), ('sy02', 'fk02')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'),"
             " ('th02', '2', 'sy02')");
        // The cost flag belongs to the reason, not to the line. 太慢 is used by an archived line
        // only, so it must be absent from the summary of current bills.
        exec("insert into kovarin_tcyy (utrfnbr, utname, utchengben) values ('ut01', '上错菜', '有成本'),"
             " ('ut02', '客人不要', '无成本'), ('ut03', '太慢', '有成本')");
        exec("insert into kovarin_zs (zsrfnbr, zsname) values ('zs01', '老客户'), ('zs02', '经理赠送')");
        // One column list serves the current and the archive table, so both inserts must give
        // their values in this order.
        const QString bills = "(udrfnbr, udtwh, udflag, udwaiter, uddcczy, udssy, udday, udjztime) values ";
        // B1 at table 1 (大厅, the kitchen's); B2 at table 2 (包间, the bar's), settled at the window's
        // first second by an unnamed order taker; B3 still open; B4 settled a second after the window.
        exec("insert into kovarin_dingdan " + bills +
             "('202612260001', 'th01', '完成', '王五', '赵六', '李四', '2026-12-26 11:00:00', '2026-12-26 "
             "12:00:00'),"
             " ('202612260002', 'th02', '完成', '孙七', NULL, '李四', '2026-12-26 04:30:00', '2026-12-26 "
             "05:00:00'),"
             " ('202612260003', 'th01', '进行中', '王五', '赵六', NULL, '2026-12-26 13:00:00', NULL),"
             " ('202612270001', 'th02', '完成', '孙七', '赵六', '李四', '2026-12-27 04:00:00', '2026-12-27 "
             "05:00:00')");
        // Settled inside the same day as the current bills, so only the history switch, not the
        // window, decides whether it shows.
        exec("insert into kovarin_dingdan1 " + bills +
             "('202612200001', 'th01', '完成', '王五', '赵六', '张三', '2026-12-26 19:00:00', '2026-12-26 "
             "20:00:00')");
        // Shared by the current and the archived lines. What makes a line a return, a cancel or a
        // gift is a negative quantity, a reason in deutnbr or one in dezsnbr.
        const QString lines =
            "(derfnbr, deudnbr, despnbr, deunit, deprice, dejiajia, demany, dejine, dezhjine,"
            " deutnbr, dezsnbr, deczyid, deczyname) values ";
        // The amount is quantity times price plus extra: 2 x (38 + 2) = 80, and 72 after discount;
        // each returned portion takes back 40 and 36. The cancels carry a deczyid whose user is
        // not the deczyname, so that a report mixing up the two shows the wrong person.
        exec(
            "insert into kovarin_detail " + lines +
            // B1: a sale, two equal returned lines, two equal cancels with cost (sent back by 李四, taken
            // by 赵六), a cancel without cost whose amount after discount is NULL, two gifts, one of a
            // category no department takes.
            "('202612260001001', '202612260001', 'sp01', '份', 38, 2, 2, 80, 72, NULL, NULL, 'us01', '赵六'),"
            " ('202612260001002', '202612260001', 'sp01', '份', 38, 2, -1, -40, -36, NULL, NULL, 'us01', "
            "'赵六'),"
            " ('202612260001003', '202612260001', 'sp01', '份', 38, 2, -1, -40, -36, NULL, NULL, 'us01', "
            "'赵六'),"
            " ('202612260001004', '202612260001', 'sp02', '份', 12, 0, 1, 12, 12, 'ut01', NULL, 'us02', "
            "'赵六'),"
            " ('202612260001005', '202612260001', 'sp02', '份', 12, 0, 1, 12, 12, 'ut01', NULL, 'us02', "
            "'赵六'),"
            " ('202612260001006', '202612260001', 'sp01', '份', 38, 0, 1, 38, NULL, 'ut02', NULL, 'us01', "
            "'赵六'),"
            " ('202612260001007', '202612260001', 'sp02', '份', 12, 0, 2, 24, 24, NULL, 'zs01', 'us01', "
            "'赵六'),"
            " ('202612260001008', '202612260001', 'sp03', '瓶', 10, 0, 1, 10, 10, NULL, 'zs02', 'us01', "
            "'赵六'),"
            // B2: a return, a cancel with cost (sent back by 张三), a gift with NULL amounts.
            " ('202612260002001', '202612260002', 'sp01', '份', 38, 0, -2, -76, -76, NULL, NULL, 'us01', "
            "'孙七'),"
            " ('202612260002002', '202612260002', 'sp01', '份', 38, 0, 1, 38, 38, 'ut01', NULL, 'us01', "
            "'赵六'),"
            " ('202612260002003', '202612260002', 'sp01', '份', 38, 0, 1, NULL, NULL, NULL, 'zs01', 'us01', "
            "'赵六'),"
            // B3 (open) and B4 (after the window): a line of every kind that no report may show.
            " ('202612260003001', '202612260003', 'sp01', '份', 38, 0, -1, -38, -38, 'ut01', 'zs01', 'us01', "
            "'赵六'),"
            " ('202612270001001', '202612270001', 'sp01', '份', 38, 0, -1, -38, -38, 'ut01', 'zs01', 'us01', "
            "'赵六')");
        // One line of each kind for the archived bill, so each report's history case has exactly
        // one line to show.
        exec("insert into kovarin_detail1 " + lines +
             "('202612200001001', '202612200001', 'sp02', '份', 12, 0, -1, -12, -12, NULL, NULL, 'us01', "
             "'赵六'),"
             " ('202612200001002', '202612200001', 'sp02', '份', 12, 0, 1, 12, 12, 'ut03', NULL, 'us02', "
             "'赵六'),"
             " ('202612200001003', '202612200001', 'sp01', '份', 38, 0, 1, 38, 38, NULL, 'zs02', 'us01', "
             "'赵六')");
    }

    // A filter holding nothing but the window, which the cases treat as every list ticked and
    // every text box empty.
    static UnchargedFilter Day() {
        UnchargedFilter f;
        f.window = kDay;
        return f;
    }
};

// One row of a report's table: set narrows the plain day filter, and grid holds the expected rows
// with their cells joined by bars, subtotals and total included.
struct Case {
    const char *what;
    std::function<void(UnchargedFilter &)> set;
    QStringList grid;
};

// The same statement is run under each filter and its records are laid out by the report's own
// layout, so the subtotals per bill and the total are checked along with the lines.
TEST_P(UnchargedReportsTest, ReturnedLinesBillByBill) {
    // Expected twice in the grid, because two stored lines agree in all these cells. Were they
    // merged as duplicates, the subtotal would be -40 instead of -80.
    const QString l1 = "202612260001|热菜|宫保鸡丁|份|38|2|-1|-40|-36" + kB1;
    // The 0 before the tail is the order taker's cell, left NULL in the bill.
    const QString l2 = "202612260002|热菜|宫保鸡丁|份|38|0|-2|-76|-76|0" + kB2;
    // Subtotals and totals fill the caption, the quantity and the two amounts; the other ten of
    // the fourteen cells stay empty.
    const auto sub = [](const char *caption, const char *q, const char *before, const char *after) {
        return Row(14, {{0, caption}, {6, q}, {7, before}, {8, after}});
    };
    // The total adds both bills: -2 - 2 = -4, -80 - 76 = -156 and -72 - 76 = -148. With no lines
    // at all the subtotal's figures are blank, while the total's are 0.
    const Case cases[] = {
        {"every list ticked: two equal returned lines both count; a NULL order taker shows 0; open bills, "
         "bills after the window and positive lines never show",
         [](UnchargedFilter &) {},
         {l1, l1, sub("小计：", "-2", "-80", "-72"), l2, sub("小计：", "-2", "-76", "-76"),
          sub("合计：", "-4", "-156", "-148")}},
        {"the kitchen: only bills in an area it serves",
         [](UnchargedFilter &f) { f.departments = Ticked({"fk01"}); },
         {l1, l1, sub("小计：", "-2", "-80", "-72"), sub("合计：", "-2", "-80", "-72")}},
        {"the bar serves 包间 and takes 热菜 too",
         [](UnchargedFilter &f) { f.departments = Ticked({"fk02"}); },
         {l2, sub("小计：", "-2", "-76", "-76"), sub("合计：", "-2", "-76", "-76")}},
        {"a department serving no area and taking no category",
         [](UnchargedFilter &f) { f.departments = Ticked({"fk03"}); },
         {sub("小计：", "", "", ""), sub("合计：", "0", "0", "0")}},
        {"a table",
         [](UnchargedFilter &f) { f.tables = Ticked({"th02"}); },
         {l2, sub("小计：", "-2", "-76", "-76"), sub("合计：", "-2", "-76", "-76")}},
        {"a category with no returned line",
         [](UnchargedFilter &f) { f.categories = Ticked({"lb02"}); },
         {sub("小计：", "", "", ""), sub("合计：", "0", "0", "0")}},
        {"bill number and waiter are contained",
         [](UnchargedFilter &f) {
             // Found inside 202612260001 but not in 202612260002, so part of a number is enough to
             // pick the first bill.
             f.bill = "60001";
             f.waiter = "王";
         },
         {l1, l1, sub("小计：", "-2", "-80", "-72"), sub("合计：", "-2", "-80", "-72")}},
        {"order taker and cashier are contained",
         [](UnchargedFilter &f) {
             // This condition does the narrowing: the second bill's order taker is NULL and
             // matches no text, while 李 fits the cashier of both bills.
             f.opener = "赵";
             f.cashier = "李";
         },
         {l1, l1, sub("小计：", "-2", "-80", "-72"), sub("合计：", "-2", "-80", "-72")}},
        {"history",
         [](UnchargedFilter &f) { f.history = true; },
         {"202612200001|凉菜|拍黄瓜|份|12|0|-1|-12|-12|赵六|王五|张三|2026-12-26 19:00:00|2026-12-26 "
          "20:00:00",
          sub("小计：", "-1", "-12", "-12"), sub("合计：", "-1", "-12", "-12")}},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh filter, so nothing set by an earlier one carries over.
        UnchargedFilter filter = Day();
        c.set(filter);
        const report::RunResult result = RunUnchargedStatement(ReturnedReport().statement, filter);
        // Has to be an ASSERT, as the next line dereferences the rows of the result.
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        EXPECT_EQ(GridRows(ReturnedLayout(), *result.rows), c.grid) << c.what;
    }
}

// Both shapes of the report are covered, and the cost flag splits the lines in each of them: the
// default filter takes the reasons with cost.
TEST_P(UnchargedReportsTest, CancelledLinesByReasonAndCostFlag) {
    // The empty cell after the amounts is the bill's NULL order taker, shown here as nothing. 赵六
    // and 张三 further on are the line's order taker and the one who sent the dish back.
    const QString b2 =
        "上错菜|热菜|宫保鸡丁|份|38|0|1|38|38||孙七|李四|赵六|张三|2026-12-26 04:30:00|2026-12-26 05:00:00";
    // Listed after the row above although its bill number is lower: within a reason the lines
    // follow the waiter, not the bill.
    const QString b1 =
        "上错菜|凉菜|拍黄瓜|份|12|0|1|12|12|赵六|王五|李四|赵六|李四|2026-12-26 11:00:00|2026-12-26 12:00:00";
    // Sixteen cells here, for the detail only; the summary's rows have five and are written out in
    // the cases.
    const auto sub = [](const char *caption, const char *q, const char *before, const char *after) {
        return Row(16, {{0, caption}, {6, q}, {7, before}, {8, after}});
    };
    // The reason's figures come from three lines: quantity 1 + 1 + 1 = 3 and amount 12 + 12 + 38 =
    // 62.
    const Case cases[] = {
        {"summary with cost: the reason's lines summed once each; a reason without lines is not listed",
         [](UnchargedFilter &) {},
         {"上错菜|0|3|62|62", "合计：||3|62|62"}},
        {"two departments of three: 热菜, linked to both, still counts once",
         [](UnchargedFilter &f) {
             // With a line repeated for each of its departments, the 热菜 line would count twice and
             // the row would read 4 and 100 instead of 3 and 62.
             f.departments = Ticked({"fk01", "fk02"});
         },
         {"上错菜|0|3|62|62", "合计：||3|62|62"}},
        {"summary without cost: a NULL amount counts as 0",
         [](UnchargedFilter &f) { f.cost = kWithoutCost; },
         {"客人不要|0|1|38|0", "合计：||1|38|0"}},
        {"summary of nothing: the total row stays empty",
         [](UnchargedFilter &f) { f.bill = "9999"; },
         {"合计：||||"}},
        {"detail: by reason, then waiter; two equal lines both listed; under 取消菜员 the name of deczyid, "
         "under 点菜员 deczyname",
         [](UnchargedFilter &f) { f.detail = true; },
         {b2, b1, b1, sub("小计：", "3", "62", "62"), sub("合计：", "3", "62", "62")}},
        {"detail of history",
         [](UnchargedFilter &f) {
             // Detail and history are independent switches; the archived cancel is found only with
             // the second.
             f.detail = true;
             f.history = true;
         },
         {"太慢|凉菜|拍黄瓜|份|12|0|1|12|12|赵六|王五|张三|赵六|李四|2026-12-26 19:00:00|2026-12-26 20:00:00",
          sub("小计：", "1", "12", "12"), sub("合计：", "1", "12", "12")}},
        {"detail of nothing: an empty subtotal, a total of 0",
         [](UnchargedFilter &f) {
             // Table 2 has one cancelled line in the window and its reason carries a cost, so
             // asking for those without cost leaves nothing.
             f.detail = true;
             f.tables = Ticked({"th02"});
             f.cost = kWithoutCost;
         },
         {sub("小计：", "", "", ""), sub("合计：", "0", "0", "0")}},
    };
    for (const Case &c : cases) {
        UnchargedFilter filter = Day();
        c.set(filter);
        const report::RunResult result = RunUnchargedStatement(CancelledReport().statement, filter);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        // The layout must be taken for the same detail flag as the statement, since summary and
        // detail differ in their columns.
        EXPECT_EQ(GridRows(CancelledLayout(filter.detail), *result.rows), c.grid) << c.what;
    }
}

// Gifts are grouped by reason in the summary and by bill in the detail, so the subtotals of the
// detail do not correspond to the rows of the summary.
TEST_P(UnchargedReportsTest, GiftLinesByBillOrReason) {
    // Thirteen cells with the quantity at 5 and a single amount at 6, one place further left than
    // in the other two reports because there is no column for the extra price.
    const auto sub = [](const char *caption, const char *q, const char *amount) {
        return Row(13, {{0, caption}, {5, q}, {6, amount}});
    };
    // 老客户 collects 2 + 1 portions and 24 + 0, the NULL amount adding nothing; 经理赠送 has 1 and 10,
    // which gives the total of 4 and 34.
    const Case cases[] = {
        {"summary: a NULL amount counts as 0; every department ticked keeps the unlinked category's gift",
         [](UnchargedFilter &) {},
         {"经理赠送|1|10", "老客户|3|24", "合计：|4|34"}},
        {"two departments of three: the unlinked category drops out, 热菜 counts once",
         [](UnchargedFilter &f) {
             // The lost beer takes 经理赠送 with it, leaving 3 and 24. The quantity shows that the 热菜
             // gift was not doubled, as its amount is 0 and would hide it.
             f.departments = Ticked({"fk01", "fk02"});
         },
         {"老客户|3|24", "合计：|3|24"}},
        {"summary of nothing", [](UnchargedFilter &f) { f.bill = "9999"; }, {"合计：||"}},
        {"detail: by bill, a NULL amount shows 0 and a NULL order taker nothing",
         [](UnchargedFilter &f) { f.detail = true; },
         {"202612260001|凉菜|拍黄瓜|份|12|2|24|老客户" + kB1,
          "202612260001|酒水|啤酒|瓶|10|1|10|经理赠送" + kB1, sub("小计：", "3", "34"),
          "202612260002|热菜|宫保鸡丁|份|38|1|0|老客户|" + kB2, sub("小计：", "1", "0"),
          sub("合计：", "4", "34")}},
        {"detail of history",
         [](UnchargedFilter &f) {
             // The archived gift alone: 38 with its reason, its subtotal and a total of the same
             // figures.
             f.detail = true;
             f.history = true;
         },
         {"202612200001|热菜|宫保鸡丁|份|38|1|38|经理赠送|赵六|王五|张三|2026-12-26 19:00:00|2026-12-26 "
          "20:00:00",
          sub("小计：", "1", "38"), sub("合计：", "1", "38")}},
    };
    for (const Case &c : cases) {
        UnchargedFilter filter = Day();
        c.set(filter);
        const report::RunResult result = RunUnchargedStatement(GiftReport().statement, filter);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        EXPECT_EQ(GridRows(GiftLayout(filter.detail), *result.rows), c.grid) << c.what;
    }
}

// Texts holding quotes and SQL are put into a text box value and a tick list, then each statement
// is checked both as text and by running it.
TEST_P(UnchargedReportsTest, TypedTextsAreBoundNeverPasted) {
    UnchargedFilter filter = Day();
    // Pasted into the statement this would close the quote and make the condition true for every
    // bill.
    filter.bill = "1' or '1'='1";
    filter.waiter = "王五' --";
    filter.departments = Ticked({"fk01' or 1=1 --"});
    using Statement = QString (*)(const UnchargedFilter &, QVariantList *);
    // Three statements in two shapes each: all six must keep the typed values out of their text.
    for (bool detail : {false, true})
        for (Statement statement : {&ReturnedStatement, &CancelledStatement, &GiftStatement}) {
            filter.detail = detail;
            QVariantList values;
            const QString sql = statement(filter, &values);
            // One fragment from each of the three inputs: the waiter, the bill number and the
            // ticked department.
            EXPECT_FALSE(sql.contains("王五") || sql.contains("'1'") || sql.contains("fk01"))
                << sql.toStdString();
            // Every placeholder needs its value; a filter that added one without the other would
            // shift the values of those after it.
            EXPECT_EQ(sql.count('?'), values.size()) << sql.toStdString();
            const report::RunResult result = RunUnchargedStatement(sql, values);
            ASSERT_TRUE(result.ok()) << result.status.toStdString();
            // Taken as plain values, the texts match no bill, so the statement returns no record
            // even in summary form.
            EXPECT_EQ(result.rows->recordCount(), 0) << sql.toStdString();
        }
}

// The form is driven as a user would, with a control changed between the query and the print, to
// show that the print follows the controls and not the grid left by the query.
TEST_P(UnchargedReportsTest, TheCancelledFormPrintsTheRunOfTheControlsAtTheClick) {
    lumora::testing::MessageRecorder messages;
    lumora::testing::ExportSession exports(station());
    // Both templates are written in advance, as the detail is printed first and the summary later
    // in the same test.
    ASSERT_TRUE(exports.writeTemplates({kCancelledDetailWorkbook, kCancelledSummaryWorkbook}));
    // A reference, not a copy: the list grows with each print and is read again after both.
    const QStringList &opened = exports.opened;

    // Declared after the recorder and the export session, so the form is destroyed before them.
    std::unique_ptr<QWidget> widget(MakeCancelledDishesForm());
    auto *form = qobject_cast<CancelledDishesForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "取消菜报表");
    auto *type = form->findChild<QComboBox *>("Combo5");
    auto *cost = form->findChild<QComboBox *>("Combo4");
    ASSERT_TRUE(type && cost);
    EXPECT_EQ(cost->count(), 2);
    EXPECT_EQ(cost->currentText(), "有成本");
    auto *categories = form->findChild<report::TickList *>();
    ASSERT_NE(categories, nullptr);
    // Three of the four stored categories: the raw-material one is left out.
    EXPECT_EQ(categories->count(), 3) << "the menu's categories only";
    // Every list ticked but a department: the filter line names the ticked ones.
    const auto lists = form->findChildren<report::TickList *>();
    // Must hold before the lists are indexed below.
    ASSERT_EQ(lists.size(), 3);
    EXPECT_EQ(lists[1]->name(), "部门");
    // Unticks the third department, 仓库. It has neither category nor area, so the figures stay the
    // same and only the filter line shows the change.
    lists[1]->setTicked(2, false);

    form->setWindow(kDay);
    // The query runs on a worker, so the grid may be read only after the wait below.
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // The caption row, the one reason and the total.
    ASSERT_EQ(form->grid()->rows(), 3) << "the summary";

    // The type changed after the query: the print runs the detail first, the grid shows it, and the
    // template, its rows, the cost line and the filter line are all of that run.
    type->setCurrentText("明细");
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // The caption row, three lines, a subtotal and a total; the count label leaves out the caption
    // row and says 5.
    ASSERT_EQ(form->grid()->rows(), 6);
    EXPECT_EQ(form->countLabel()->text(), "共 5 条");
    // Row 0 is the first data row for the span, whereas text(0, c) below reads the caption row.
    EXPECT_EQ(form->grid()->rowSpan(0, 0), 3) << "the reason shows once over its lines";
    QStringList captions;
    // The last four of the sixteen columns, where the two staff columns could be mistaken for each
    // other.
    for (int c = 12; c < form->grid()->columns(); ++c)
        captions << form->grid()->text(0, c);
    EXPECT_EQ(captions, (QStringList{"点菜员", "取消菜员", "取消菜时间", "结帐时间"}));
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/取消菜报表")));
    // Needed beside the prefix check above, which the summary's file name would pass as well.
    EXPECT_FALSE(opened[0].contains("汇总"));
    const lumora::testing::WorkbookSheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--取消菜报表（明细）");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59");
    EXPECT_EQ(s.text("A3"), "取消类型：有成本");
    // Only the label is compared, since the time after it changes with each run.
    EXPECT_EQ(s.qtext("F3").left(5), "打印时间：");
    // Data starts at row 5 of the sheet: the three lines take rows 5 to 7, the subtotal row 8 and
    // the total row 9.
    EXPECT_EQ(s.text("A5"), "上错菜");
    // Column N is 取消菜员, and the first line is the second bill's, sent back by 张三.
    EXPECT_EQ(s.text("N5"), "张三");
    EXPECT_EQ(s.text("A8"), "小计：");
    EXPECT_EQ(s.text("H8"), "62");
    EXPECT_EQ(s.text("A9"), "合计：");
    EXPECT_EQ(s.text("G9"), "3");
    EXPECT_EQ(s.text("M12"), "制单人：张三");
    EXPECT_EQ(s.text("A13"),
              "查询条件：  部门：（厨房,吧台）；商品类别：（全部）；台位：（全部）；帐单编号：（）；"
              "服务员：（）；开单人：（）；收银员：（）；按成本：（有成本）");
    // The reason is merged over its three lines; the signature and the filter line are merged up
    // to P, the last of the sixteen columns.
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A7", "M12:P12", "A13:P13"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // The summary without cost: its own template, no merge, the print time in B3.
    type->setCurrentText("汇总");
    // Both boxes are changed before the query this time, so the print finds the grid already
    // showing the run it needs.
    cost->setCurrentText("无成本");
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form->grid()->rows(), 3);
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 2) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[1].startsWith(station().path("temp/取消菜报表（汇总）")));
    const lumora::testing::WorkbookSheet summary(opened[1]);
    EXPECT_EQ(summary.text("A1"), "金湖酒楼--取消菜报表（汇总）");
    EXPECT_EQ(summary.text("A3"), "取消类型：无成本");
    EXPECT_EQ(summary.qtext("B3").left(5), "打印时间：");
    EXPECT_EQ(summary.text("A5"), "客人不要");
    // The total after discount is 0 because the only line's amount there is NULL.
    EXPECT_EQ(summary.text("E6"), "0");
    EXPECT_EQ(summary.text("D9"), "制单人：张三");
    // Each reason has a single row in the summary, so only the signature and the filter line are
    // merged, three and four rows below the total.
    EXPECT_EQ(summary.merges, (std::set<std::string>{"D9:E9", "A10:E10"}));
}

// Three prints share one message recorder and one export session, each with a form of its own; the
// gift form appears twice, once switched to detail and once left as it opens.
TEST_P(UnchargedReportsTest, TheReturnedAndGiftFormsPrintTheRunOfTheControlsAtTheClick) {
    lumora::testing::MessageRecorder messages;
    lumora::testing::ExportSession exports(station());
    ASSERT_TRUE(exports.writeTemplates({kReturnedWorkbook, kGiftDetailWorkbook, kGiftSummaryWorkbook}));
    const QStringList &opened = exports.opened;
    // All that differs between the prints is held here, so the loop below stays the same for each.
    struct FormCase {
        QWidget *(*make)();
        const char *title;
        const char *detailBox; // set to 明细 after the query, before the print; none for 退菜报表
        int rows;              // grid rows with the caption row, as the print's run fills them
        const char *count;
        const char *file; // the copy's name in temp/ up to its stamp
        const char *a1;
        std::set<std::string> merges;
        const char *signatureCell;
        const char *filterCell;
        const char *filterLine;
    };
    // The rows follow from the fixture: both detail grids have three lines, two subtotals, a total
    // and the caption row, 7 in all; the gift summary has two reasons, a total and the caption
    // row, 4. A5:A6 merges the first bill's number over its two lines, while the second bill's
    // single line needs no merge.
    const FormCase forms[] = {
        {&MakeReturnedDishesForm,
         "退菜报表",
         nullptr,
         7,
         "共 6 条",
         "退菜报表",
         "金湖酒楼--退菜报表",
         {"A5:A6", "M13:N13", "A14:N14"},
         "M13",
         "A14",
         "查询条件：  "
         "部门：（全部）；商品类别：（全部）；台位：（全部）；帐单编号：（）；服务员：（）；开单人：（）"
         "；范围：（当前记录）；收银员：（）"},
        {&MakeGiftsForm,
         "赠送报表",
         "Combo4",
         7,
         "共 6 条",
         "赠送报表（明细）",
         "金湖酒楼--赠送报表（明细）",
         {"A5:A6", "L13:M13", "A14:M14"},
         "L13",
         "A14",
         "查询条件：  "
         "部门：（全部）；商品类别：（全部）；台位：（全部）；帐单编号：（）；类型：（明细）；范围：（当前"
         "记录）；服务员：（）；开单人：（）；收银员：（）"},
        {&MakeGiftsForm,
         "赠送报表",
         nullptr,
         4,
         "共 3 条",
         "赠送报表（汇总）",
         "金湖酒楼--赠送报表（汇总）",
         {"A11:C11"},
         "C10",
         "A11",
         "查询条件：  "
         "部门：（全部）；商品类别：（全部）；台位：（全部）；帐单编号：（）；类型：（汇总）；范围：（当前"
         "记录）；服务员：（）；开单人：（）；收银员：（）"},
    };
    for (const FormCase &c : forms) {
        // A new form for each case, so the type box is back at its default and does not keep the
        // detail chosen before.
        std::unique_ptr<QWidget> widget(c.make());
        auto *form = qobject_cast<report::ReportForm *>(widget.get());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), c.title);
        form->setWindow(kDay);
        form->findChild<QPushButton *>("Command2")->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
        // Done after the query on purpose: the print has to run again for the new type, and the
        // row count checked below is that of the detail.
        if (c.detailBox)
            form->findChild<QComboBox *>(c.detailBox)->setCurrentText("明细");
        // The list holds the earlier cases' files too, so the check is for exactly one more than
        // before the click.
        const qsizetype before = opened.size();
        form->findChild<QPushButton *>("Command3")->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
        EXPECT_EQ(form->grid()->rows(), c.rows) << c.title;
        EXPECT_EQ(form->countLabel()->text(), c.count) << c.title;
        ASSERT_EQ(opened.size(), before + 1) << messages.shown.join("; ").toStdString();
        // The digit is the start of the stamp, so it must follow the name at once; a copy with
        // anything else between the two fails.
        EXPECT_TRUE(opened.last().startsWith(station().path(QStringLiteral("temp/") + c.file + "4")))
            << opened.last().toStdString();
        const lumora::testing::WorkbookSheet s(opened.last());
        EXPECT_EQ(s.text("A1"), c.a1);
        EXPECT_EQ(s.qtext("A3").left(5), "打印时间：") << c.file;
        EXPECT_EQ(s.merges, c.merges) << c.file;
        // The signature stands three rows below the total, in row 13 or row 10 as the grid is long
        // or short.
        EXPECT_EQ(s.text(c.signatureCell), "制单人：张三") << c.file;
        EXPECT_EQ(s.text(c.filterCell), c.filterLine) << c.file;
    }
    // Checked once after the loop, as the recorder has gathered the messages of all three forms.
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

} // namespace

// TEST_P bodies run only for the parameters their suite is given, and this line gives them, so the
// tests above run once per engine.
LUMORA_ON_BOTH_ENGINES(UnchargedReportsTest);
