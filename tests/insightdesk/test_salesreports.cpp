// The sales reports by item, by table and by item category on a small house whose answers are known
// by hand: a gift and a returned line, a line of a deleted item, a bill not checked out and one checked
// out after the window, bills at the window's first and last second, two items of one name, a category
// sold in two units, a category two departments share and one no department has, a voided payment
// row and a bill paid only after the window, and the history tables. Each report's rows as a table of
// cases; every filter run through the five grids, whose totals must agree and whose by-item summary
// must subtotal as its detail does; one form driven through a query and its workbook read back.
#include "db/connection.h"
#include "db/decimal.h"
#include "insightdesk/salesbycategory.h"
#include "insightdesk/salesbyitem.h"
#include "insightdesk/salesbytable.h"
#include "like_cases.h"
#include "sales_fixture.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::GridRows;
using lumora::testing::kDay;
using lumora::testing::Ticked;

namespace {

// GoogleTest runs SetUp before each TEST_P, so the house is filled anew for it and a test may add
// rows of its own, as the wildcard test does. The amounts are picked so that a line wrongly kept
// or dropped moves a total: B1 counts 60+25+30, B2 26+12, B3 5+32 and B6 25, together 215 before
// discount.
class SalesReportsTest : public lumora::testing::ReportHouseTest {
protected:
    void SetUp() override {
        // The list names the tables the inserts below write to, with the archive's
        // kovarin_dingdan1, kovarin_detail1 and kovarin_sybb1 among them; a new insert into
        // another table belongs here too. If the house does not open, SetUp returns before the
        // first insert.
        if (!openHouse({"kovarin_splb", "kovarin_sp", "kovarin_sy", "kovarin_th", "kovarin_fkf",
                        "kovarin_sfrelation1", "kovarin_syfrelation", "kovarin_jsfs", "kovarin_dingdan",
                        "kovarin_dingdan1", "kovarin_detail", "kovarin_detail1", "kovarin_sybb",
                        "kovarin_sybb1"}))
            return;
        // The category order is usorder: 热菜 1, 酒水 2, 凉菜 3, and the grids' groups are expected in
        // that order. 原料 has order 0 and another ustype, so if the type were not checked it would
        // lead the form's list, which must hold three entries.
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb01', '热菜', '商品类', "
             "1),"
             " ('lb02', '酒水', '商品类', 2), ('lb03', '原料', '原料类', 0), ('lb04', '凉菜', '商品类', 3)");
        // sp02 and sp03 share their name and pinyin code and differ in number code and id, so a
        // summary grouped by name would merge them. The codes also serve the item box: "gb" is
        // found in gbjd alone and "10" in 101 alone. There is no sp99, which line l12 refers to.
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spyxnum) values"
             " ('sp01', 'lb01', '宫保鸡丁', '001', 'gbjd'), ('sp02', 'lb01', '鱼香肉丝', '002', 'yxrs'),"
             " ('sp03', 'lb01', '鱼香肉丝', '003', 'yxrs'), ('sp04', 'lb02', '啤酒', '101', 'pj'),"
             " ('sp05', 'lb04', '拍黄瓜', '201', 'phg')");
        // Areas reach a bill through its table: udtwh names a table and the table's thsynbr names
        // the area. Only table 10 stands in 包间, so ticking that area leaves B2.
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy01', '大厅', 1), ('sy02', '包间', "
             "2)");
        // The table numbers are text. Sorted as text they run 1, 10, 2, the order in which the
        // by-table grids are expected.
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'),"
             " ('th02', '2', 'sy01'), ('th10', '10', 'sy02')");
        // 面点间 is linked to no area and no category. It keeps a tick of fk01 and fk02 from being
        // the full list, so the case with two departments does put its condition into the query.
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '热菜间', 1), ('fk02', "
             "'吧台', 2),"
             " ('fk03', '面点间', 3)");
        // 酒水 belongs to both 热菜间 and 吧台, 凉菜 to no department.
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb01', 'fk01'), ('lb02', 'fk02'),"
             " ('lb02', 'fk01')");
        // A department filter needs both links, the area here and the category above. 吧台 serves 大厅
        // only, while 热菜间 serves both areas.
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk01'), ('sy01', 'fk02'),"
             " ('sy02', 'fk01')");
        // No payment row uses 信用卡. It is there so that 现金 and 会员卡 together are still a partial
        // choice, which makes the payments count, unlike a fully ticked list.
        exec("insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj01', '现金', 1), ('uj02', "
             "'会员卡', 2),"
             " ('uj03', '信用卡', 3)");
        // One column list serves the current and the archive table, so the value tuples of both
        // must keep this order: the checkout time udjztime comes before the opening time udday.
        const QString bills =
            "(udrfnbr, udflag, udjztime, udday, udthtainum, udtwh, uddcczy, udwaiter, udssy) "
            "values ";
        // B2 and B3 are checked out at the window's first and last second; B4 is open, B5 after the window.
        exec("insert into kovarin_dingdan " + bills +
             "('B1', '完成', '2026-12-26 12:30:00', '2026-12-26 11:00:00', '1', 'th01', '王五', '小红', "
             "'张三'),"
             "('B2', '完成', '2026-12-26 05:00:00', '2026-12-26 04:30:00', '10', 'th10', '王五', '小明', "
             "'李四'),"
             "('B3', '完成', '2026-12-27 04:59:59', '2026-12-27 03:00:00', '2', 'th02', '赵六', '小红', "
             "'李四'),"
             "('B4', '进行中', NULL, '2026-12-26 13:00:00', '1', 'th01', '王五', '小红', NULL),"
             "('B5', '完成', '2026-12-27 05:00:00', '2026-12-27 05:00:00', '1', 'th01', '王五', '小红', "
             "'张三'),"
             "('B6', '完成', '2026-12-26 15:00:00', '2026-12-26 14:00:00', '2', 'th02', '赵六', '小刚', "
             "'张三')");
        // H1 lies inside the same window as the current bills. Only the table it is stored in
        // keeps it out of a current query, so a report that read the wrong set of tables would
        // show its 50.
        exec("insert into kovarin_dingdan1 " + bills +
             "('H1', '完成', '2026-12-26 20:00:00', '2026-12-26 19:00:00', '1', 'th01', '王五', '小红', "
             "'张三')");
        // dejine is the quantity times price plus addition, and dezhjine the amount after
        // discount: l09 is 1 x (30+2) = 32. A value in dezsnbr or deutnbr takes a line out of the
        // expected grids, as with l04 and l07.
        const QString lines =
            "(derfnbr, deudnbr, despnbr, deprice, dejiajia, demany, dejine, dezhjine, deunit, "
            "deunit2, demany2, dezsnbr, deutnbr) values ";
        // The lines left out are l04 and l07 for their marks, l10 with the open B4, l11 with the
        // late B5 and l12 for its unknown item. The other eight give 215 before and 203.5 after
        // discount. l08 is the one line with a second unit, 1.5 升.
        exec("insert into kovarin_detail " + lines +
             "('l01', 'B1', 'sp01', 30, 0, 2, 60, 54, '份', NULL, NULL, NULL, NULL),"
             "('l02', 'B1', 'sp02', 25, 0, 1, 25, 25, '份', NULL, NULL, NULL, NULL),"
             "('l03', 'B1', 'sp04', 10, 0, 3, 30, 30, '瓶', NULL, NULL, NULL, NULL),"
             "('l04', 'B1', 'sp01', 30, 0, 1, 30, 30, '份', NULL, NULL, 'zs01', NULL),"
             "('l05', 'B2', 'sp03', 26, 0, 1, 26, 20.5, '份', NULL, NULL, NULL, NULL),"
             "('l06', 'B2', 'sp05', 12, 0, 1, 12, 12, '份', NULL, NULL, NULL, NULL),"
             "('l07', 'B2', 'sp04', 10, 0, 2, 20, 20, '瓶', NULL, NULL, NULL, 'tc01'),"
             "('l08', 'B3', 'sp04', 10, 0, 0.5, 5, 5, '扎', '升', 1.5, NULL, NULL),"
             "('l09', 'B3', 'sp01', 30, 2, 1, 32, 32, '份', NULL, NULL, NULL, NULL),"
             "('l10', 'B4', 'sp01', 30, 0, 1, 30, 30, '份', NULL, NULL, NULL, NULL),"
             "('l11', 'B5', 'sp01', 30, 0, 1, 30, 30, '份', NULL, NULL, NULL, NULL),"
             "('l12', 'B1', 'sp99', 100, 0, 1, 100, 100, '份', NULL, NULL, NULL, NULL),"
             "('l13', 'B6', 'sp02', 25, 0, 1, 25, 25, '份', NULL, NULL, NULL, NULL)");
        // The archive line has the same item and price as l02 but the quantity 2, so its 50 cannot
        // be mistaken for the 25 of a current line.
        exec("insert into kovarin_detail1 " + lines +
             "('h01', 'H1', 'sp02', 25, 0, 2, 50, 50, '份', NULL, NULL, NULL, NULL)");
        // The amounts paid equal the counted lines of their bill after discount, for instance 109
        // = 54+25+30 for B1. The payment filter does not use the amount; it asks whether the bill
        // has a fitting row.
        const QString payments = "(syrfnbr, syudnbr, syfkfs, syfkjine, sytime, syflag) values ";
        // B3's cash row is voided; B6 was paid only after the window.
        exec("insert into kovarin_sybb " + payments +
             "('p1', 'B1', '现金', 109, '2026-12-26 12:30:00', '正常'),"
             "('p2', 'B2', '会员卡', 32.5, '2026-12-26 05:00:00', '正常'),"
             "('p3', 'B3', '现金', 37, '2026-12-27 04:59:59', '作废'),"
             "('p4', 'B3', '会员卡', 37, '2026-12-27 04:59:59', '正常'),"
             "('p6', 'B6', '现金', 25, '2026-12-27 05:30:00', '正常')");
        // The archived bill needs its payment in the archive as well: the history case ticks 现金,
        // and H1 would vanish if payments were looked up among the current ones.
        exec("insert into kovarin_sybb1 " + payments +
             "('q1', 'H1', '现金', 50, '2026-12-26 20:00:00', '正常')");
    }

    // Apart from the window the filter keeps its defaults, which set no list or text condition.
    // That is why B6 counts here although its payment came after the window.
    static SalesFilter Day() {
        SalesFilter f;
        f.window = kDay;
        return f;
    }
};

// The five grids of one filter: by item (detail, summary), by table (detail, summary), by category.
struct Grids {
    // Each string is one grid row with its cells joined by "|", subtotal and total rows included,
    // so a column is found by its position after a split.
    QStringList itemDetail, itemSummary, tableDetail, tableSummary, category;
};

// The filter is taken by value because run switches its detail flag from call to call; the
// caller's filter keeps its own. The by-category report has a single layout and is run with the
// flag off.
Grids RunAll(SalesFilter filter) {
    Grids g;
    // The flag is set on the filter before the runner reads it, and the caller passes the layout
    // made for the same flag. If the two differed, the rows would be put under the columns of the
    // other mode.
    const auto run = [&](auto runner, bool detail, auto layout) {
        filter.detail = detail;
        const report::RunResult result = runner(filter);
        EXPECT_TRUE(result.ok()) << result.status.toStdString();
        return GridRows(layout, *result.rows);
    };
    g.itemDetail = run(&RunSalesByItem, true, SalesByItemLayout(true));
    g.itemSummary = run(&RunSalesByItem, false, SalesByItemLayout(false));
    g.tableDetail = run(&RunSalesByTable, true, SalesByTableLayout(true));
    g.tableSummary = run(&RunSalesByTable, false, SalesByTableLayout(false));
    g.category = run(&RunSalesByCategory, false, SalesByCategoryLayout());
    return g;
}

// The given columns of the rows whose first cell is caption, joined by "|".
QStringList Cells(const QStringList &rows, const QString &caption, std::initializer_list<int> columns) {
    // A caption may stand in several rows, as "小计：" does once per category. The result has one
    // entry for each such row in grid order, so two grids can be compared subtotal by subtotal.
    QStringList out;
    for (const QString &row : rows) {
        // The split keeps empty cells, which holds the column positions steady:
        // "合计：|||||||215|203.5||||" still has 215 in cell 7.
        const QStringList cells = row.split('|');
        if (cells.value(0) != caption)
            continue;
        QStringList picked;
        // value() gives an empty string past the row's end, so a row that is too short fails the
        // comparison and does not stop the run.
        for (int c : columns)
            picked << cells.value(c);
        out << picked.join('|');
    }
    return out;
}

// Both ends of the window belong to it: B2 at 05:00:00 and B3 at 04:59:59 the next day count, and
// B5 one second after B3 does not. The same eight lines feed the five grids, so each total row
// says 215 and 203.5.
TEST_P(SalesReportsTest, EachReportShowsTheCompletedLinesOfItsWindow) {
    const Grids g = RunAll(Day());
    // Within a category the lines run by time, so B2's 鱼香肉丝 opens 热菜 and B3's line closes it. 热菜
    // has a quantity subtotal of 6, all in 份; 酒水 mixes 瓶 and 扎 and leaves it blank, and so does
    // the grand total.
    EXPECT_EQ(g.itemDetail,
              (QStringList{"热菜|鱼香肉丝|10|份|1|26|0|26|20.5|0|0|2026-12-26 04:30:00|2026-12-26 05:00:00",
                           "热菜|宫保鸡丁|1|份|2|30|0|60|54|0|0|2026-12-26 11:00:00|2026-12-26 12:30:00",
                           "热菜|鱼香肉丝|1|份|1|25|0|25|25|0|0|2026-12-26 11:00:00|2026-12-26 12:30:00",
                           "热菜|鱼香肉丝|2|份|1|25|0|25|25|0|0|2026-12-26 14:00:00|2026-12-26 15:00:00",
                           "热菜|宫保鸡丁|2|份|1|30|2|32|32|0|0|2026-12-27 03:00:00|2026-12-27 04:59:59",
                           "小计：||||6|||168|156.5||||",
                           "酒水|啤酒|1|瓶|3|10|0|30|30|0|0|2026-12-26 11:00:00|2026-12-26 12:30:00",
                           "酒水|啤酒|2|扎|0.5|10|0|5|5|升|1.5|2026-12-27 03:00:00|2026-12-27 04:59:59",
                           "小计：|||||||35|35||||",
                           "凉菜|拍黄瓜|10|份|1|12|0|12|12|0|0|2026-12-26 04:30:00|2026-12-26 05:00:00",
                           "小计：||||1|||12|12||||", "合计：|||||||215|203.5||||"}))
        << "gift, returned, deleted-item, open and late lines left out; quantities add up in one unit only";
    // The averages are amount over quantity: 宫保鸡丁 sold 2+1 for 60+32, so 92/3 shows 30.67. The 啤酒
    // row does add 3 瓶 and 0.5 扎 to 3.5, but the subtotal beneath it stays blank because the units
    // differ.
    EXPECT_EQ(
        g.itemSummary,
        (QStringList{"热菜|宫保鸡丁|3|92|30.67|86|28.67|0", "热菜|鱼香肉丝|2|50|25.00|50|25.00|0",
                     "热菜|鱼香肉丝|1|26|26.00|20.5|20.50|0", "小计：||6|168||156.5||",
                     "酒水|啤酒|3.5|35|10.00|35|10.00|1.5", "小计：|||35||35||",
                     "凉菜|拍黄瓜|1|12|12.00|12|12.00|0", "小计：||1|12||12||", "合计：|||215||203.5||"}))
        << "two items of one name are two rows";
    // The quantity rule works per table here: table 10 sold 份 only and shows 2, while tables 1 and
    // 2 each include beer in another unit and show none.
    EXPECT_EQ(g.tableDetail,
              (QStringList{"1|宫保鸡丁|份|2|30|0|60|54||0|2026-12-26 11:00:00|2026-12-26 12:30:00",
                           "1|鱼香肉丝|份|1|25|0|25|25||0|2026-12-26 11:00:00|2026-12-26 12:30:00",
                           "1|啤酒|瓶|3|10|0|30|30||0|2026-12-26 11:00:00|2026-12-26 12:30:00",
                           "小计：||||||115|109||||",
                           "10|鱼香肉丝|份|1|26|0|26|20.5||0|2026-12-26 04:30:00|2026-12-26 05:00:00",
                           "10|拍黄瓜|份|1|12|0|12|12||0|2026-12-26 04:30:00|2026-12-26 05:00:00",
                           "小计：|||2|||38|32.5||||",
                           "2|鱼香肉丝|份|1|25|0|25|25||0|2026-12-26 14:00:00|2026-12-26 15:00:00",
                           "2|宫保鸡丁|份|1|30|2|32|32||0|2026-12-27 03:00:00|2026-12-27 04:59:59",
                           "2|啤酒|扎|0.5|10|0|5|5|升|1.5|2026-12-27 03:00:00|2026-12-27 04:59:59",
                           "小计：||||||62|62||||", "合计：||||||215|203.5||||"}))
        << "table numbers in text order";
    // A table's own row adds its quantities whatever the unit: table 2 has 1+1+0.5 = 2.5, and
    // 62/2.5 gives 24.80.
    EXPECT_EQ(g.tableSummary, (QStringList{"1|6|115|19.17|109|18.17|0", "10|2|38|19.00|32.5|16.25|0",
                                           "2|2.5|62|24.80|62|24.80|1.5", "合计：||215||203.5||"}));
    // The key is category and unit together, so beer gives one row of 0.5 扎 and one of 3 瓶, each
    // with its own average. 热菜 is 156.5/6, shown as 26.08.
    EXPECT_EQ(g.category, (QStringList{"热菜|份|6|168|28.00|156.5|26.08||0",
                                       "酒水|扎|0.5|5|10.00|5|10.00|升|1.5", "酒水|瓶|3|30|10.00|30|10.00||0",
                                       "凉菜|份|1|12|12.00|12|12.00||0", "合计：|||215||203.5|||"}))
        << "a category sold in two units has a row per unit";
}

TEST_P(SalesReportsTest, EveryFilterNarrowsTheFiveGridsAlike) {
    // A case states the by-category rows in full and one pair of amounts. The loop derives the
    // category total row from them and holds the other four grids to the same pair.
    struct Case {
        const char *what;
        std::function<void(SalesFilter &)> set;
        QStringList category; // the by-category grid without its total row
        QString total;        // 折前金额|折后金额 of every grid's total row
    };
    // This is 热菜 without B6's single portion: 6-1 = 5, 168-25 = 143 and 156.5-25 = 131.5. The
    // cases in which B6 falls out for its payment date, and no other hot line does, use it.
    const QString hot5 = "热菜|份|5|143|28.60|131.5|26.30||0";
    // The jug row is listed before the bottle row, as the grid does; the cases that hold both must
    // keep that order, since the lists are compared row by row.
    const QString beerJug = "酒水|扎|0.5|5|10.00|5|10.00|升|1.5",
                  beerBottle = "酒水|瓶|3|30|10.00|30|10.00||0";
    const QString cold = "凉菜|份|1|12|12.00|12|12.00||0";
    // Where the sums come from, for the cashier case: 李四 has B2 and B3, so 热菜 is 26+32 = 58, beer
    // 5 and 凉菜 12, together 75. For the order taker 王五 the bills are B1 and B2, and 99.5/4 =
    // 24.875 shows as 24.88.
    const Case cases[] = {
        {"two of three methods: B6, paid after the window, is out; a fully ticked list would keep it",
         [](SalesFilter &f) {
             // With a partial list the bill needs a valid payment by a ticked method inside the
             // window. B1 and B2 have one, B3 has its card row, and B6 has none until 05:30 the
             // next day, so 215-25 = 190 remains.
             f.methods = Ticked({"现金", "会员卡"});
         },
         {hot5, beerJug, beerBottle, cold},
         "190|178.5"},
        {"cash: B3's cash row is voided",
         [](SalesFilter &f) { f.methods = Ticked({"现金"}); },
         {"热菜|份|3|85|28.33|79|26.33||0", beerBottle},
         "115|109"},
        {"history: bills, lines and payments of the archive",
         [](SalesFilter &f) {
             // The method is ticked along with history so that the payments, too, must come from
             // the archive. 2 portions at 25 give the 50.
             f.history = true;
             f.methods = Ticked({"现金"});
         },
         {"热菜|份|2|50|25.00|50|25.00||0"},
         "50|50"},
        {"one category",
         [](SalesFilter &f) { f.categories = Ticked({"lb02"}); },
         {beerJug, beerBottle},
         "35|35"},
        {"one area, through the bill's table",
         [](SalesFilter &f) { f.areas = Ticked({"sy02"}); },
         {"热菜|份|1|26|26.00|20.5|20.50||0", cold},
         "38|32.5"},
        {"one department: the areas it serves and the categories it has",
         [](SalesFilter &f) { f.departments = Ticked({"fk02"}); },
         {beerJug, beerBottle},
         "35|35"},
        {"two departments sharing 酒水: its lines count once; 凉菜 of no department is out",
         [](SalesFilter &f) {
             // 酒水 is linked to both ticked departments. A plain join over the links would list its
             // lines twice and show 70 for beer; counted once it is 35, and with 热菜 the total is
             // 168+35 = 203.
             f.departments = Ticked({"fk01", "fk02"});
         },
         {"热菜|份|6|168|28.00|156.5|26.08||0", beerJug, beerBottle},
         "203|191.5"},
        {"one table",
         [](SalesFilter &f) { f.tables = Ticked({"th02"}); },
         {"热菜|份|2|57|28.50|57|28.50||0", beerJug},
         "62|62"},
        {"waiter contains",
         [](SalesFilter &f) { f.waiter = "红"; },
         {"热菜|份|4|117|29.25|111|27.75||0", beerJug, beerBottle},
         "152|146"},
        {"cashier contains",
         [](SalesFilter &f) { f.cashier = "李四"; },
         {"热菜|份|2|58|29.00|52.5|26.25||0", beerJug, cold},
         "75|69.5"},
        {"order taker contains; 99.5 over 4 rounds half away",
         [](SalesFilter &f) { f.orderTaker = "王五"; },
         {"热菜|份|4|111|27.75|99.5|24.88||0", beerBottle, cold},
         "153|141.5"},
        {"item by name: both items of the name",
         [](SalesFilter &f) { f.item = "鱼香"; },
         {"热菜|份|3|76|25.33|70.5|23.50||0"},
         "76|70.5"},
        {"item by pinyin code",
         [](SalesFilter &f) { f.item = "gb"; },
         {"热菜|份|3|92|30.67|86|28.67||0"},
         "92|86"},
        {"item by number code", [](SalesFilter &f) { f.item = "10"; }, {beerJug, beerBottle}, "35|35"},
        {"a blank item box sets nothing",
         [](SalesFilter &f) { f.item = "  "; },
         {"热菜|份|6|168|28.00|156.5|26.08||0", beerJug, beerBottle, cold},
         "215|203.5"},
        {"typed text is bound, never pasted", [](SalesFilter &f) { f.waiter = "红' or '1'='1"; }, {}, "|"},
    };
    for (const Case &c : cases) {
        // Each case starts from a new filter, so no setting is carried over from the case before
        // it.
        SalesFilter filter = Day();
        c.set(filter);
        const Grids g = RunAll(filter);
        QStringList expected = c.category;
        // The quantity adds up where every row is in one unit.
        QSet<QString> units;
        // The expected quantity is added with the same decimal type as the database values, which
        // keeps 0.5 and its like exact and gives text() in the grid's form.
        db::Quantity quantity;
        for (const QString &row : c.category) {
            units << row.section('|', 1, 1);
            quantity += db::Quantity::Parse(row.section('|', 2, 2)).value_or(db::Quantity());
        }
        // The total shows a quantity only for exactly one unit. The area case has 1 份 of 热菜 and 1
        // 份 of 凉菜 and expects 2; the case of one table mixes 份 and 扎 and expects a blank. With no
        // rows there is no unit, so the cell is blank too.
        expected << "合计：||" + (units.size() == 1 ? quantity.text() : QString()) + "|" +
                        c.total.section('|', 0, 0) + "||" + c.total.section('|', 1, 1) + "|||";
        EXPECT_EQ(g.category, expected) << c.what;
        // The two amounts stand in other columns of each layout, hence the different index pairs
        // in these four checks. Comparing with a list of one entry also proves that the grid has a
        // single total row.
        EXPECT_EQ(Cells(g.itemDetail, "合计：", {7, 8}), QStringList{c.total}) << c.what;
        EXPECT_EQ(Cells(g.itemSummary, "合计：", {3, 5}), QStringList{c.total}) << c.what;
        EXPECT_EQ(Cells(g.tableDetail, "合计：", {6, 7}), QStringList{c.total}) << c.what;
        EXPECT_EQ(Cells(g.tableSummary, "合计：", {2, 4}), QStringList{c.total}) << c.what;
        // The totals could agree while lines sat in the wrong category, so the subtotals are
        // compared as well, one by one in grid order.
        EXPECT_EQ(Cells(g.itemSummary, "小计：", {3, 5}), Cells(g.itemDetail, "小计：", {7, 8}))
            << c.what << ": the summary's categories subtotal as the detail's";
    }
}

TEST_P(SalesReportsTest, TheItemBoxTakesWildcardsAsTyped) {
    const QStringList &texts = lumora::testing::kLikeTexts;
    for (int i = 0; i < texts.size(); ++i) {
        // Ids from sp50 on stay clear of the house's sp01 to sp05 and of the missing sp99 as long
        // as there are few texts. The new items have no pinyin or number code, so they can be
        // found by name alone.
        const QString item = QString("sp5%1").arg(i);
        // The names are bound as parameters because they hold the very characters under test;
        // pasted into the statement they could change its meaning.
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values (?, 'lb01', ?)", {item, texts[i]});
        // Every new item gets one line on B6, a completed bill in the window. Without a line it
        // would never show up in a sales report, however well its name matched.
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, deprice, dejiajia, demany, dejine, "
             "dezhjine, deunit) values (?, 'B6', ?, 1, 0, 1, 1, 1, '份')",
             {QString("w%1").arg(i), item});
    }
    using lumora::testing::Sorted;
    for (const lumora::testing::LikeCase &c : lumora::testing::kLikeCases) {
        SalesFilter f = Day();
        f.item = c.typed;
        // The rows are read from the result itself and not through a layout, so no subtotal or
        // total row gets among the names.
        const report::RunResult result = RunSalesByItem(f);
        ASSERT_TRUE(result.ok()) << c.typed << ": " << result.status.toStdString();
        QStringList found;
        const int name = result.rows->fieldIndex("spname_cn");
        for (const QVariantList &row : result.rows->rows())
            found << row.value(name).toString();
        // Both sides are sorted because the case is about which names are found, not their order.
        // A name too many fails just like a missing one.
        EXPECT_EQ(Sorted(found), Sorted(c.found)) << c.typed;
    }
}

// Nothing here reads the database, so this is a plain TEST: the fill is built from a filter, a
// layout and a hand-made take.
TEST(SalesWorkbooks, EachReportPrintsItsModesWorkbookAndFilterLine) {
    SalesFilter filter;
    filter.methods = Ticked({"现金"});
    filter.waiter = "小红";
    const QString methods = "付款方式：（现金，帐单有一笔所选方式的付款即整单计入）";
    // The filter line differs from report to report in the order of its clauses: by item puts 范围
    // after the staff boxes, and by table adds 台位 and ends with a semicolon. The strings are
    // therefore written out per case.
    const struct {
        const SalesReportKind &kind;
        const char *type;
        const char *workbook, *title;
        QString filterText;
    } cases[] = {
        {SalesByCategoryReport(), "汇总", "销售报表-按商品类别", "销售报表（按商品类别）",
         "区域：（全部）；部门：（全部）；商品类别：（全部）；" + methods +
             "；范围：（当前记录）；服务员：（小红）；收银员：（）；开单人：（）"},
        {SalesByItemReport(), "汇总", "商品类别汇总", "按商品（汇总）销售报表",
         "区域：（全部）；部门：（全部）；商品类别：（全部）；" + methods +
             "；服务员：（小红）；收银员：（）；开单人：（）；范围：（当前记录）；类型：（汇总）"},
        {SalesByTableReport(), "明细", "台位（明细）", "按台位销售报表（明细）",
         "区域：（全部）；部门：（全部）；商品类别：（全部）；台位：（全部）；" + methods +
             "；范围：（当前记录）；服务员：（小红）；收银员：（）；开单人：（）；类型：（明细）；"},
        {SalesByTableReport(), "汇总", "台位（汇总）", "按台位销售报表（汇总）",
         "区域：（全部）；部门：（全部）；商品类别：（全部）；台位：（全部）；" + methods +
             "；范围：（当前记录）；服务员：（小红）；收银员：（）；开单人：（）；类型：（汇总）；"},
    };
    for (const auto &c : cases) {
        filter.typeText = c.type;
        // The flag follows the type text, and both must be set before the layout is asked for: the
        // flag picks the columns, the text appears in the filter line.
        filter.detail = filter.typeText == "明细";
        const report::GridLayout layout = c.kind.query(filter).layout;
        report::ExportTake take;
        take.rows = {{"热菜"}};
        take.userName = "张三";
        take.header = report::HeaderLines("金湖酒楼", kDay, QDateTime(QDate(2026, 12, 26), QTime(10, 0, 0)),
                                          SalesHeads(c.kind, filter));
        // The take is moved into the fill and is not read again. The layout is passed without a
        // move because its column and level counts are compared below.
        const report::WorkbookFill fill = SalesWorkbook(c.kind, filter, layout, std::move(take));
        const std::string what = c.kind.name.toStdString() + " " + c.type;
        EXPECT_EQ(fill.templateBaseName, c.workbook) << what;
        EXPECT_EQ(fill.outputPrefix, c.workbook) << what;
        EXPECT_EQ(fill.header[0].text, QString("金湖酒楼--") + c.title) << what;
        EXPECT_EQ(fill.filterText, c.filterText) << what;
        EXPECT_EQ(fill.tableWidth, layout.columns.size()) << what;
        // Columns count from 1, so the signature begins in the last column but one and covers two;
        // the 13 columns of the by-item detail put it at L.
        EXPECT_EQ(fill.signatureFirstColumn, fill.tableWidth - 1) << what;
        EXPECT_EQ(fill.signature, "制单人：张三") << what;
        EXPECT_EQ(fill.rows.size(), 1u) << what;
        EXPECT_EQ(fill.groupLevels.size(), layout.levels.size()) << what;
    }
}

TEST_P(SalesReportsTest, TheFormQueriesAndExportsTheGridItShows) {
    // The recorder is set up before the form so that a message raised by a click lands in shown,
    // where the test can read it.
    lumora::testing::MessageRecorder messages;
    lumora::testing::ExportSession exports(station());
    ASSERT_TRUE(exports.writeTemplates({kSalesByItemDetailWorkbook, kSalesByItemSummaryWorkbook,
                                        kSalesByTableDetailWorkbook, kSalesByTableSummaryWorkbook,
                                        kSalesByCategoryWorkbook}));
    // This is a reference, so it also shows the files opened by the clicks further down.
    const QStringList &opened = exports.opened;

    std::unique_ptr<QWidget> widget(MakeSalesByItemForm());
    auto *form = qobject_cast<SalesReportForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "销售报表按商品");
    EXPECT_EQ(form->windowTitle(), "销售报表-按商品");
    const SalesPanel &panel = form->panel();
    // The list leaves out 原料 for its type; 凉菜 as entry 2 shows that the rest keep their usorder.
    ASSERT_EQ(panel.categories->count(), 3) << "menu categories only";
    EXPECT_EQ(panel.categories->entryText(2), "凉菜");
    EXPECT_EQ(panel.methods->tickAllBox()->objectName(), "Check4");
    EXPECT_TRUE(panel.departments->selection().all);
    EXPECT_NE(form->findChild<QLineEdit *>("Text4"), nullptr);

    form->setWindow(kDay);
    // An empty list is refused with a message naming it. The record is cleared afterwards so that
    // the check at the end of the test speaks for the later clicks only.
    panel.departments->tickAll(false);
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown, QStringList{"请选择部门！"});
    messages.shown.clear();
    panel.departments->tickAll(true);
    // Unticking the third method makes the list partial, which brings the payments in and drops
    // B6. The grid and the workbook below therefore show 143 for 热菜 and not 168.
    panel.methods->setTicked(2, false); // 信用卡
    form->findChild<QComboBox *>("Combo4")->setCurrentText("汇总");
    form->findChild<QLineEdit *>("Text2")->setText("小红");
    // The query runs on a worker, so the test waits for it before it looks at the form.
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_TRUE(form->filled());

    // Changed after the query: the print runs the controls at the click first, the grid shows that run,
    // and the template, its columns, its rows and the filter line are all of it.
    form->findChild<QComboBox *>("Combo4")->setCurrentText("明细");
    form->findChild<QLineEdit *>("Text2")->clear();
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // The caption row counts: 1, then 4+1 rows for 热菜, 2+1 for 酒水, 1+1 for 凉菜 and the total make
    // 12. The label gives 11, with subtotals and total counted but not the captions.
    ASSERT_EQ(form->grid()->rows(), 12);
    EXPECT_EQ(form->countLabel()->text(), "共 11 条");
    EXPECT_EQ(form->grid()->rowSpan(0, 0), 4) << "a category shows once over its lines";
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/商品类别明细")));
    // The sheet has its captions in row 4 and the grid's 11 rows in rows 5 to 15, so the 热菜
    // subtotal is row 9 and the total row 15. The signature stands in row 18 and the filter line
    // under it.
    const lumora::testing::WorkbookSheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--按商品（明细）销售报表");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59");
    EXPECT_EQ(s.text("A4"), "商品类");
    EXPECT_EQ(s.text("A5"), "热菜");
    EXPECT_EQ(s.text("B5"), "鱼香肉丝");
    EXPECT_EQ(s.text("A9"), "小计：");
    EXPECT_EQ(s.text("H9"), "143");
    EXPECT_EQ(s.text("E9"), "5") << "热菜's lines are all in 份";
    EXPECT_EQ(s.text("A15"), "合计：");
    EXPECT_EQ(s.text("I15"), "178.5");
    EXPECT_EQ(s.text("L18"), "制单人：张三");
    EXPECT_EQ(s.text("A19"),
              "查询条件：区域：（全部）；部门：（全部）；商品类别：（全部）；付款方式：（现金,会员卡，"
              "帐单有一笔所选方式的付款即整单计入）；服务员：（）；收银员：（）；开单人：（）；"
              "范围：（当前记录）；类型：（明细）");
    // A category is merged over its lines, rows 5 to 8 and 10 to 11; 凉菜 has a single line and
    // needs no merge. The set is compared whole, so an extra merge fails too.
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A8", "A10:A11", "L18:M18", "A19:M19"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

TEST_P(SalesReportsTest, TheOtherTwoFormsCarryTheirOwnPanel) {
    lumora::testing::MessageRecorder messages;
    std::unique_ptr<QWidget> table(MakeSalesByTableForm());
    auto *byTable = qobject_cast<SalesReportForm *>(table.get());
    ASSERT_NE(byTable, nullptr);
    EXPECT_EQ(byTable->windowTitle(), "销售报表-按台位");
    ASSERT_NE(byTable->panel().tables, nullptr);
    EXPECT_EQ(byTable->panel().tables->count(), 3);
    // The list of tables takes Check4 on this form and moves the payment methods to Check5, where
    // the by-item form has the methods at Check4.
    EXPECT_EQ(byTable->panel().tables->tickAllBox()->objectName(), "Check4");
    EXPECT_EQ(byTable->panel().methods->tickAllBox()->objectName(), "Check5");
    EXPECT_NE(byTable->findChild<QComboBox *>("Combo9"), nullptr);
    EXPECT_EQ(byTable->findChild<QLineEdit *>("Text4"), nullptr);
    byTable->setWindow(kDay);
    byTable->panel().tables->tickAll(false);
    byTable->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown, QStringList{"请选择台位！"});

    std::unique_ptr<QWidget> category(MakeSalesByCategoryForm());
    auto *byCategory = qobject_cast<SalesReportForm *>(category.get());
    ASSERT_NE(byCategory, nullptr);
    EXPECT_EQ(byCategory->objectName(), "销售报表按商品类别");
    // Asked before the first query, this shows that the captions do not wait for a result.
    EXPECT_EQ(byCategory->grid()->columns(), 9) << "the captions stand from the opening";
    EXPECT_EQ(byCategory->grid()->text(0, 4), "平均折前单价");
    EXPECT_EQ(byCategory->findChild<QComboBox *>("Combo4")->currentText(), "当前记录");
    byCategory->setWindow(kDay);
    // Combo4 picks the record range here, while on the by-item form the same name picks detail or
    // summary. The archive holds H1 alone, so the grid is captions, one row of 50 and the total.
    byCategory->findChild<QComboBox *>("Combo4")->setCurrentText("历史记录");
    byCategory->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(byCategory->grid()->rows(), 3);
    EXPECT_EQ(byCategory->grid()->text(1, 3), "50");
    EXPECT_EQ(byCategory->countLabel()->text(), "共 2 条");
}

} // namespace

// GoogleTest runs TEST_P bodies only for an instantiated suite, which this line provides; the
// plain TEST above does not depend on it.
LUMORA_ON_BOTH_ENGINES(SalesReportsTest);
