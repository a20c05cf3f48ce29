// The sales reports by department and by area on a small house whose answers are worked out by hand:
// a category linked to two departments, a department that serves one area of two, two items of one
// name, a beer sold by the bottle and by the jug, a gift, a returned line, a cancelled bill, a bill
// checked out after the window, a bill paid by member card beside a voided cash row, and the history
// tables; a bill and payments at the window's last second and one second after it. Each level as a table of
// (filters, expected rows); the levels reconciled with the detail; the form driven through a query and an
// export, the workbook read back.
#include "db/connection.h"
#include "insightdesk/salesbyplace.h"
#include "sales_fixture.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::kDay;

namespace {

using lumora::testing::AllTicked;
using lumora::testing::Ticked;

// The first list holds keys, the second the names shown for them, pair by pair. The raw-material
// category lb09 of the house is left out on purpose, because the forms offer menu categories only.
const report::TickSelection kCategories = AllTicked({"lb01", "lb02"}, {"热菜", "酒水"});
const report::TickSelection kAreas = AllTicked({"sy01", "sy02"}, {"大厅", "包间"});
const report::TickSelection kDepartments = AllTicked({"fk01", "fk02"}, {"热菜间", "吧台"});
// Payment methods use the name as key as well, because the payment rows store '现金' or '会员卡' in
// syfkfs and not uj01 or uj02.
const report::TickSelection kMethods = AllTicked({"现金", "会员卡"}, {"现金", "会员卡"});

// The neutral filter: the window of kDay with every list fully ticked. Texts and the history flag
// keep their defaults, so a test states just the one thing it changes.
PlaceSalesFilter Day(SalesPlace place, SalesLevel level) {
    PlaceSalesFilter f;
    f.place = place;
    f.level = level;
    f.window = kDay;
    f.categories = kCategories;
    f.areas = kAreas;
    f.departments = kDepartments;
    f.methods = kMethods;
    return f;
}

// The layout travels with the result because the grid text needs both.
struct LevelRun {
    report::RunResult result;
    report::GridLayout layout;
};

// The totals come from the result and go to the layout separately, because the "合计：" row can't be
// summed from the rows: the beer sold in 大厅 stands under both departments, so the rows add up to
// 77 + 15 = 92 while the total is 77.
LevelRun RunLevel(const PlaceSalesFilter &filter) {
    auto totals = std::make_shared<PlaceSalesTotals>();
    LevelRun run;
    run.result = RunPlaceSales(filter);
    totals->take(run.result);
    run.layout = PlaceSalesLayout(filter, totals);
    return run;
}

// The grid as shown below its caption row, each row's cells joined by "|".
QStringList GridRows(const LevelRun &run) {
    // The rows pointer is dereferenced here, so callers assert result.ok() first.
    return lumora::testing::GridRows(run.layout, *run.result.rows);
}

class SalesByPlaceTest : public lumora::testing::ReportHouseTest {
protected:
    // Builds the same small house anew for each test, so the rows one test adds don't reach
    // another. A table has to be in the openHouse list before anything is inserted into it;
    // kovarin_sybb1 is opened and left without rows, so the history bill has no payment at all.
    void SetUp() override {
        if (!openHouse({"kovarin_splb", "kovarin_sp", "kovarin_sy", "kovarin_th", "kovarin_fkf",
                        "kovarin_sfrelation1", "kovarin_syfrelation", "kovarin_jsfs", "kovarin_dingdan",
                        "kovarin_dingdan1", "kovarin_detail", "kovarin_detail1", "kovarin_sybb",
                        "kovarin_sybb1"}))
            return;
        // lb09 has the type '原料类', unlike the other two, and must stay out of the form's category
        // list.
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb01', '热菜', '商品类', "
             "1),"
             " ('lb02', '酒水', '商品类', 2), ('lb09', '干货', '原料类', 3)");
        // Two items of one name, and a beer.
        exec("insert into kovarin_sp (sprfnbr, spname_cn, spusnbr, spzjnum) values ('sp01', '宫保鸡丁', "
             "'lb01',"
             " '001'), ('sp02', '宫保鸡丁', 'lb01', '002'), ('sp03', '啤酒', 'lb02', '003')");
        // A bill has no area of its own: it names a table in udtwh, and the table names its area
        // in thsynbr. Hence th01 puts a bill into 大厅 and th02 into 包间.
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy01', '大厅', 1), ('sy02', '包间', "
             "2)");
        exec(
            "insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'), ('th02', '2', "
            "'sy02')");
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '热菜间', 1), ('fk02', "
             "'吧台', 2)");
        // 酒水 belongs to both departments; 吧台 serves 大厅 only; one link is stored twice.
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb01', 'fk01'), ('lb02', 'fk02'),"
             " ('lb02', 'fk01'), ('lb01', 'fk01')");
        // With fk02 linked to sy01 only, the jug of beer sold in 包间 counts for 热菜间 and not for 吧台,
        // although both departments have the category 酒水.
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk01'), ('sy02', 'fk01'),"
             " ('sy01', 'fk02')");
        exec("insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj01', '现金', 1), ('uj02', "
             "'会员卡', 2)");
        // One column list for the current and the history bills, so that both tables are filled
        // alike.
        const QString bills = "(udrfnbr, udtwh, udflag, udday, udjztime, udwaiter, udssy, uddcczy) values ";
        // B1 大厅, B2 包间, B3 cancelled, B4 checked out one second after the window.
        exec("insert into kovarin_dingdan " + bills +
             "('202612260001', 'th01', '完成', '2026-12-26 11:00:00', '2026-12-26 12:00:00', '王五', '张三', "
             "'赵六'),"
             "('202612260002', 'th02', '完成', '2026-12-26 17:00:00', '2026-12-26 18:00:00', '李四', '张三', "
             "'赵六'),"
             "('202612260003', 'th01', '取消', '2026-12-26 13:00:00', '2026-12-26 14:00:00', '王五', '张三', "
             "'赵六'),"
             "('202612260004', 'th01', '完成', '2026-12-27 04:00:00', '2026-12-27 05:00:00', '王五', '张三', "
             "'赵六')");
        // The history bill is checked out inside the same window, so only the choice of tables
        // decides whether its 40 appears.
        exec("insert into kovarin_dingdan1 " + bills +
             "('202612200001', 'th02', '完成', '2026-12-26 19:00:00', '2026-12-26 20:00:00', '李四', '张三', "
             "'赵六')");
        // The lines carry two amounts, dejine and dezhjine. They differ on some lines, so a report
        // that swaps the two columns or their averages fails.
        const QString lines =
            "(derfnbr, deudnbr, despnbr, deunit, demany, deprice, dejiajia, dejine, dezhjine,"
            " deunit2, demany2, dezsnbr, deutnbr) values ";
        // Four lines count: 20 + 12 + 15 + 30 = 77 in dejine and 18 + 12 + 15 + 27 = 72 in
        // dezhjine. The line with dezsnbr set is the gift and the one with deutnbr set the return;
        // neither may appear. The 100 of the cancelled bill and the 50 of the late one are large
        // enough to show at once if they slip in.
        exec("insert into kovarin_detail " + lines +
             "('202612260001001', '202612260001', 'sp01', '份', 2, 10, 0, 20, 18, NULL, NULL, NULL, NULL),"
             "('202612260001002', '202612260001', 'sp02', '份', 1, 12, 0, 12, 12, NULL, NULL, NULL, NULL),"
             "('202612260001003', '202612260001', 'sp03', '瓶', 3, 5, 0, 15, 15, '箱', 0.25, NULL, NULL),"
             "('202612260001004', '202612260001', 'sp01', '份', 1, 10, 0, 10, 10, NULL, NULL, 'zs01', NULL),"
             "('202612260002001', '202612260002', 'sp03', '扎', 1.5, 20, 0, 30, 27, NULL, NULL, NULL, NULL),"
             "('202612260002002', '202612260002', 'sp01', '份', 1, 10, 0, 10, 10, NULL, NULL, NULL, 'ut01'),"
             "('202612260003001', '202612260003', 'sp01', '份', 1, 100, 0, 100, 100, NULL, NULL, NULL, NULL),"
             "('202612260004001', '202612260004', 'sp01', '份', 1, 50, 0, 50, 50, NULL, NULL, NULL, NULL)");
        exec("insert into kovarin_detail1 " + lines +
             "('202612200001001', '202612200001', 'sp01', '份', 4, 10, 0, 40, 40, NULL, NULL, NULL, NULL)");
        const QString payments = "(syrfnbr, syudnbr, syfkfs, syfkjine, sytime, syflag) values ";
        // p3 is a cash row of B2 with the flag '作废'. Were it taken as a payment, the cash filter
        // would bring in B2 and give 77 where 47 is expected.
        exec("insert into kovarin_sybb " + payments +
             "('p1', '202612260001', '现金', 45, '2026-12-26 12:00:00', '正常'),"
             "('p2', '202612260002', '会员卡', 27, '2026-12-26 18:00:00', '正常'),"
             "('p3', '202612260002', '现金', 27, '2026-12-26 18:00:00', '作废')");
    }
};

// Each case starts from the neutral filter and compares the whole grid, so rows that should be
// zero and the order of the rows are checked too. Cells run: name, quantity, dejine, its average,
// dezhjine, its average, second-unit quantity.
TEST_P(SalesByPlaceTest, FirstLevelFollowsEveryFilter) {
    struct Case {
        const char *what;
        SalesPlace place;
        // Changes the neutral filter in place, after place and level have been set.
        std::function<void(PlaceSalesFilter &)> set;
        QStringList grid;
    };
    const auto none = [](PlaceSalesFilter &) {};
    // The first row by hand: 热菜间 has both categories and both areas, so its quantity is 2 + 1 + 3
    // + 1.5 = 7.5, its averages are 77 / 7.5 = 10.27 and 72 / 7.5 = 9.60, and the 0.25 is the box
    // quantity of the bottled beer. Where the quantity is zero the averages show 0. The quantity
    // has no total because it would add portions, bottles and jugs.
    const Case cases[] = {
        {"the beer of 大厅 shows under both departments, the total counts it once; no quantity total",
         SalesPlace::Department,
         none,
         {"热菜间|7.5|77|10.27|72|9.60|0.25", "吧台|3|15|5.00|15|5.00|0.25", "合计：||77||72||"}},
        {"by area: every line in the area of its bill's table",
         SalesPlace::Area,
         none,
         {"大厅|6|47|7.83|45|7.50|0.25", "包间|1.5|30|20.00|27|18.00|0", "合计：||77||72||"}},
        {"member card: B2 whole; a department without sales shows zeros",
         SalesPlace::Department,
         [](PlaceSalesFilter &f) { f.methods = Ticked({"会员卡"}, {"会员卡"}); },
         {"热菜间|1.5|30|20.00|27|18.00|0", "吧台|0|0|0|0|0|0", "合计：||30||27||"}},
        {"cash: B2's cash row is void, so only B1",
         SalesPlace::Department,
         [](PlaceSalesFilter &f) { f.methods = Ticked({"现金"}, {"现金"}); },
         {"热菜间|6|47|7.83|45|7.50|0.25", "吧台|3|15|5.00|15|5.00|0.25", "合计：||47||45||"}},
        {"the area filter of the department form",
         SalesPlace::Department,
         [](PlaceSalesFilter &f) { f.areas = Ticked({"sy02"}, {"包间"}); },
         {"热菜间|1.5|30|20.00|27|18.00|0", "吧台|0|0|0|0|0|0", "合计：||30||27||"}},
        {"one department ticked: one row, the total its own",
         SalesPlace::Department,
         [](PlaceSalesFilter &f) { f.departments = Ticked({"fk02"}, {"吧台"}); },
         {"吧台|3|15|5.00|15|5.00|0.25", "合计：||15||15||"}},
        {"the department filter of the area form: the categories linked to 吧台",
         SalesPlace::Area,
         [](PlaceSalesFilter &f) { f.departments = Ticked({"fk02"}, {"吧台"}); },
         {"大厅|3|15|5.00|15|5.00|0.25", "包间|1.5|30|20.00|27|18.00|0", "合计：||45||42||"}},
        {"one category",
         SalesPlace::Department,
         [](PlaceSalesFilter &f) { f.categories = Ticked({"lb01"}, {"热菜"}); },
         {"热菜间|3|32|10.67|30|10.00|0", "吧台|0|0|0|0|0|0", "合计：||32||30||"}},
        {"a waiter by part of the name",
         SalesPlace::Area,
         [](PlaceSalesFilter &f) { f.waiter = "王"; },
         {"大厅|6|47|7.83|45|7.50|0.25", "包间|0|0|0|0|0|0", "合计：||47||45||"}},
        {"a typed quote is a value, never SQL",
         SalesPlace::Area,
         [](PlaceSalesFilter &f) { f.cashier = "张三' or '1'='1"; },
         {"大厅|0|0|0|0|0|0", "包间|0|0|0|0|0|0", "合计：||0||0||"}},
        {"the order taker and the history tables",
         SalesPlace::Department,
         [](PlaceSalesFilter &f) {
             // A history run replaces the current tables and doesn't add to them: the expected
             // total is 40, not 117. The history bill counts without a payment row, since with all
             // methods ticked no payment is asked for.
             f.history = true;
             // Part of 赵六, as with the waiter: the text needn't be the full name.
             f.orderTaker = "赵";
         },
         {"热菜间|4|40|10.00|40|10.00|0", "吧台|0|0|0|0|0|0", "合计：||40||40||"}},
    };
    // A failed run ends the test, since there would be no rows to compare; a wrong grid is
    // reported under the case's text and the next case still runs.
    for (const Case &c : cases) {
        PlaceSalesFilter filter = Day(c.place, SalesLevel::First);
        c.set(filter);
        const LevelRun run = RunLevel(filter);
        ASSERT_TRUE(run.result.ok()) << c.what << ": " << run.result.status.toStdString();
        EXPECT_EQ(GridRows(run), c.grid) << c.what;
    }
}

// Two times are held against the window: the check-out of the bill, and, under a payment filter,
// the time of the payment row.
TEST_P(SalesByPlaceTest, TheWindowHoldsItsLastSecondAndNothingAfter) {
    // B5 (包间) is checked out and paid by member card at the window's last second; B4 was checked out
    // one second after it, and B1 gets a member-card row one second after it.
    exec("insert into kovarin_dingdan (udrfnbr, udtwh, udflag, udday, udjztime, udwaiter, udssy, uddcczy) "
         "values ('202612260005', 'th02', '完成', '2026-12-27 04:00:00', '2026-12-27 04:59:59', '孙八', "
         "'张三', '赵六')");
    // One portion of sp01 for 10 in both amounts. Its category belongs to 热菜间 alone, so that row
    // grows to 8.5 and 87 (87 / 8.5 = 10.24) while 吧台 stays as it was.
    exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, deunit, demany, deprice, dejiajia, dejine, "
         "dezhjine) values ('202612260005001', '202612260005', 'sp01', '份', 1, 10, 0, 10, 10)");
    // p6 is the telling row: its bill B1 lies inside the window, the card payment doesn't. If only
    // the bill's time were compared, the card filter would show B1's 47 under 大厅 where zeros are
    // expected.
    exec("insert into kovarin_sybb (syrfnbr, syudnbr, syfkfs, syfkjine, sytime, syflag) values "
         "('p5', '202612260005', '会员卡', 10, '2026-12-27 04:59:59', '正常'),"
         " ('p6', '202612260001', '会员卡', 5, '2026-12-27 05:00:00', '正常')");
    struct Case {
        SalesPlace place;
        bool card;
        QStringList grid;
    };
    // With the card filter 包间 holds B2 and B5: quantity 1.5 + 1 = 2.5, amounts 30 + 10 = 40 and 27
    // + 10 = 37, averages 16.00 and 14.80. Without it B1 joins them, but B4 stays out in all four
    // cases.
    const Case cases[] = {
        {SalesPlace::Department,
         false,
         {"热菜间|8.5|87|10.24|82|9.65|0.25", "吧台|3|15|5.00|15|5.00|0.25", "合计：||87||82||"}},
        {SalesPlace::Area,
         false,
         {"大厅|6|47|7.83|45|7.50|0.25", "包间|2.5|40|16.00|37|14.80|0", "合计：||87||82||"}},
        {SalesPlace::Department,
         true,
         {"热菜间|2.5|40|16.00|37|14.80|0", "吧台|0|0|0|0|0|0", "合计：||40||37||"}},
        {SalesPlace::Area, true, {"大厅|0|0|0|0|0|0", "包间|2.5|40|16.00|37|14.80|0", "合计：||40||37||"}},
    };
    for (const Case &c : cases) {
        PlaceSalesFilter filter = Day(c.place, SalesLevel::First);
        if (c.card)
            filter.methods = Ticked({"会员卡"}, {"会员卡"});
        const LevelRun run = RunLevel(filter);
        ASSERT_TRUE(run.result.ok()) << run.result.status.toStdString();
        EXPECT_EQ(GridRows(run), c.grid)
            << (c.place == SalesPlace::Area ? "area" : "department") << (c.card ? ", member card" : "");
    }
}

// The levels below the first, by department. A ticked department keeps a block for each ticked
// category even where nothing was sold, as 吧台 does for 热菜.
TEST_P(SalesByPlaceTest, GroupedLevelsShowEveryTickedBlock) {
    struct Case {
        const char *what;
        SalesLevel level;
        QStringList grid;
    };
    // The two dishes named 宫保鸡丁 are different items, so the third level keeps 20 and 12 in
    // separate rows, and the beer splits into 扎 and 瓶. An empty block leaves name and unit blank
    // and shows zeros. In the detail the bottle comes before the jug because its line key is
    // lower; the third level has them the other way round.
    const Case cases[] = {
        {"second level: a row per department and category, zeros where nothing was sold",
         SalesLevel::Second,
         {"热菜间|热菜|3|32|10.67|30|10.00|0", "热菜间|酒水|4.5|45|10.00|42|9.33|0.25", "小计：|||77||72||",
          "吧台|热菜|0|0|0|0|0|0", "吧台|酒水|3|15|5.00|15|5.00|0.25", "小计：|||15||15||",
          "合计：|||77||72||"}},
        {"third level: two items of one name stay apart, the beer apart by its unit",
         SalesLevel::Third,
         {"热菜间|热菜|宫保鸡丁|份|2|20|10.00|18|9.00|0", "热菜间|热菜|宫保鸡丁|份|1|12|12.00|12|12.00|0",
          "热菜间|小计：||||32||30||", "热菜间|酒水|啤酒|扎|1.5|30|20.00|27|18.00|0",
          "热菜间|酒水|啤酒|瓶|3|15|5.00|15|5.00|0.25", "热菜间|小计：||||45||42||", "小计：|||||77||72||",
          "吧台|热菜|||0|0|0|0|0|0", "吧台|小计：||||0||0||", "吧台|酒水|啤酒|瓶|3|15|5.00|15|5.00|0.25",
          "吧台|小计：||||15||15||", "小计：|||||15||15||", "合计：|||||77||72||"}},
        {"detail: every line in line-key order under each of its departments",
         SalesLevel::Detail,
         {"热菜间|热菜|宫保鸡丁|份|2|10|0|20|18||0|2026-12-26 11:00:00|2026-12-26 12:00:00",
          "热菜间|热菜|宫保鸡丁|份|1|12|0|12|12||0|2026-12-26 11:00:00|2026-12-26 12:00:00",
          "热菜间|小计：||||||32|30||||",
          "热菜间|酒水|啤酒|瓶|3|5|0|15|15|箱|0.25|2026-12-26 11:00:00|2026-12-26 12:00:00",
          "热菜间|酒水|啤酒|扎|1.5|20|0|30|27||0|2026-12-26 17:00:00|2026-12-26 18:00:00",
          "热菜间|小计：||||||45|42||||", "小计：|||||||77|72||||", "吧台|热菜|||0|0|0|0|0||0||",
          "吧台|小计：||||||0|0||||",
          "吧台|酒水|啤酒|瓶|3|5|0|15|15|箱|0.25|2026-12-26 11:00:00|2026-12-26 12:00:00",
          "吧台|小计：||||||15|15||||", "小计：|||||||15|15||||", "合计：|||||||77|72||||"}},
    };
    for (const Case &c : cases) {
        const LevelRun run = RunLevel(Day(SalesPlace::Department, c.level));
        ASSERT_TRUE(run.result.ok()) << c.what << ": " << run.result.status.toStdString();
        EXPECT_EQ(GridRows(run), c.grid) << c.what;
    }
}

// Per group and category, the amounts of each level's rows, summed from the level's result rows.
using Sums = std::map<std::pair<QString, QString>, std::pair<db::Money, db::Money>>;
// Sums from the result rows and not from the grid text, so subtotals and number formats play no
// part. Without byCategory every row of a group falls under one key with an empty category, which
// lets detail rows be folded to the first level.
Sums SumsOf(const report::RunResult &result, bool byCategory) {
    Sums sums;
    db::RecordSet rows = *result.rows;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        auto &s =
            sums[{rows.value("groupkey").toString(), byCategory ? rows.value("catkey").toString() : ""}];
        s.first += db::Money::FromValueOrZero(rows.value("dejine"));
        s.second += db::Money::FromValueOrZero(rows.value("dezhjine"));
    }
    return sums;
}

// Checks the levels against each other instead of against fixed numbers: for both places and four
// filters, three summaries are held against the detail run of the same filter.
TEST_P(SalesByPlaceTest, SummaryLevelsAddUpToTheDetail) {
    // 酒水 is the category linked to both departments, so that filter exercises the beer that is
    // shown twice and totalled once.
    const std::function<void(PlaceSalesFilter &)> filters[] = {
        [](PlaceSalesFilter &) {},
        [](PlaceSalesFilter &f) { f.methods = Ticked({"现金"}, {"现金"}); },
        [](PlaceSalesFilter &f) { f.categories = Ticked({"lb02"}, {"酒水"}); },
        [](PlaceSalesFilter &f) { f.history = true; },
    };
    for (SalesPlace place : {SalesPlace::Department, SalesPlace::Area})
        for (const auto &set : filters) {
            PlaceSalesFilter f = Day(place, SalesLevel::Detail);
            set(f);
            const LevelRun detail = RunLevel(f);
            ASSERT_TRUE(detail.result.ok()) << detail.result.status.toStdString();
            const QString total = GridRows(detail).last();
            for (SalesLevel level : {SalesLevel::First, SalesLevel::Second, SalesLevel::Third}) {
                // Only the level changes; the rest of the filter stays as the detail run had it,
                // otherwise the sums couldn't be compared.
                f.level = level;
                const LevelRun summary = RunLevel(f);
                ASSERT_TRUE(summary.result.ok()) << summary.result.status.toStdString();
                // The first level has no category, so both sides are summed by group alone there.
                const bool byCategory = level != SalesLevel::First;
                // Comparing the maps compares their keys too: a department or category that one
                // level has and the other lacks fails even if its amounts are zero.
                EXPECT_EQ(SumsOf(summary.result, byCategory), SumsOf(detail.result, byCategory));
                // The same once-counted amounts in every level's "合计：" row.
                const QStringList last = GridRows(summary).last().split('|');
                const QStringList detailLast = total.split('|');
                // Position of dejine in the total row, which moves right as a level gains leading
                // columns: "合计：||77||72||" splits into 77 at 2 and 72 at 4. An average lies
                // between the two amounts, hence before + 2. The detail has no averages, so its
                // amounts are neighbours at 7 and 8.
                const int before = level == SalesLevel::First ? 2 : level == SalesLevel::Second ? 3 : 5;
                EXPECT_EQ(last[before], detailLast[7]);
                EXPECT_EQ(last[before + 2], detailLast[8]);
            }
        }
}

TEST_P(SalesByPlaceTest, TheFormQueriesAndExportsTheGridItShows) {
    // Collects the messages the forms show. The list is cleared after each expected refusal, so
    // that the later isEmpty checks speak only of what came since.
    lumora::testing::MessageRecorder messages;
    lumora::testing::ExportSession exports(station());
    // The templates have to exist before Command3 is clicked. These are the two the test prints
    // with: second level by department, first level by area.
    ASSERT_TRUE(exports.writeTemplates({SalesByPlaceReport(SalesPlace::Department).prints[1].templateName,
                                        SalesByPlaceReport(SalesPlace::Area).prints[0].templateName}));
    // A reference, not a copy: it grows with each export, so the size is 1 after the first and 2
    // after the second.
    const QStringList &opened = exports.opened;

    // The unique_ptr owns the form; the cast pointer below is only a view of it.
    std::unique_ptr<QWidget> widget(MakeSalesByDepartmentForm());
    auto *form = qobject_cast<SalesReportForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "销售报表按部门");
    EXPECT_EQ(form->windowTitle(), "销售报表-按部门");
    auto *level = form->findChild<QComboBox *>("Combo9");
    ASSERT_TRUE(level && form->findChild<QComboBox *>("Combo10"));
    EXPECT_EQ(level->currentText(), "一级汇总");
    EXPECT_EQ(level->count(), 4);
    // The house has three categories; lb09 is missing here because of its type.
    ASSERT_EQ(form->panel().categories->count(), 2) << "only the menu's categories";
    ASSERT_EQ(form->panel().methods->count(), 2);
    EXPECT_TRUE(form->panel().departments->selection().all);

    // The lists are checked in their order: the first unticked one refuses.
    form->setWindow(kDay);
    // Both lists are emptied but just one message is expected, which proves that the check stops
    // at the first empty list.
    form->panel().categories->tickAll(false);
    form->panel().methods->tickAll(false);
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(messages.shown, QStringList{"请选择商品类别！"});
    messages.shown.clear();
    form->panel().categories->tickAll(true);
    form->panel().methods->tickAll(true);

    // The first query is made deliberately unlike the later print, in level and waiter, so that
    // anything left over from it would show in the workbook.
    level->setCurrentText("明细");
    form->findChild<QLineEdit *>("Text2")->setText("王");
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_TRUE(form->filled());

    // Changed after the query: the print runs the controls at the click first, the grid shows that run,
    // and the template, its columns, its rows and the filter line are all of it.
    level->setCurrentText("二级汇总");
    // With 王 still in force the total would be 47; the 77 checked below shows that the print used
    // the cleared field.
    form->findChild<QLineEdit *>("Text2")->clear();
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // One caption row and seven rows: two categories and a subtotal for each of the two
    // departments, then the total.
    ASSERT_EQ(form->grid()->rows(), 8);
    EXPECT_EQ(form->countLabel()->text(), "共 7 条");
    EXPECT_EQ(form->grid()->text(7, 3), "77");
    EXPECT_EQ(form->grid()->rowSpan(0, 0), 2) << "a department shows once over its categories";
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    // Only the start of the path is compared; what follows the template's name is left open.
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/库房（二级汇总）")));
    const lumora::testing::WorkbookSheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--按部门销售报表（二级汇总）");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59");
    // The rows start at sheet row 5, so grid row 1 is sheet row 5 and the total in grid row 7 is
    // sheet row 11.
    EXPECT_EQ(s.text("A5"), "热菜间");
    EXPECT_EQ(s.text("B6"), "酒水");
    // 42 / 4.5, the dezhjine average of 酒水 in 热菜间.
    EXPECT_EQ(s.text("G6"), "9.33");
    EXPECT_EQ(s.text("A7"), "小计：");
    EXPECT_EQ(s.text("C7"), "") << "no quantity total";
    EXPECT_EQ(s.text("D7"), "77");
    EXPECT_EQ(s.text("A11"), "合计：");
    EXPECT_EQ(s.text("D11"), "77");
    EXPECT_EQ(s.text("G14"), "制单人：张三");
    // Fully ticked lists print as 全部, and the empty brackets after 服务员 confirm that the earlier 王
    // is gone.
    EXPECT_EQ(s.text("A15"),
              "查询条件：类型：（二级汇总）；区域：（全部）；部门：（全部）；商品类别：（全部）；"
              "付款方式：（全部）；服务员：（）；收银员：（）；开单人：（）；范围：（当前记录）");
    // The full set is compared, so a merge too many fails as well as a missing one. The first two
    // join a department's cell over its two categories.
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A6", "A8:A9", "G14:H14", "A15:H15"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // A query refused by its lists leaves the last rows in view; one that passes them sets the grid up
    // before it reads, its captions alone until the new rows are in.
    form->panel().methods->tickAll(false);
    form->findChild<QPushButton *>("Command2")->click();
    // Read straight after the click without waiting, because the lists are checked before any
    // worker starts.
    EXPECT_EQ(messages.shown, QStringList{"请选择付款方式！"});
    EXPECT_EQ(form->grid()->rows(), 8);
    messages.shown.clear();
    form->panel().methods->tickAll(true);
    form->findChild<QPushButton *>("Command2")->click();
    // This check has to stay ahead of the wait: once the workers are done the grid has its 8 rows
    // again.
    EXPECT_EQ(form->grid()->rows(), 1);
    EXPECT_EQ(form->grid()->text(0, 1), "商品类别");
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(form->grid()->rows(), 8);
    EXPECT_EQ(form->grid()->text(7, 3), "77");

    // The area form's first level, under a payment-method filter that says what it does.
    std::unique_ptr<QWidget> areaWidget(MakeSalesByAreaForm());
    auto *area = qobject_cast<SalesReportForm *>(areaWidget.get());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->windowTitle(), "销售报表-按区域");
    area->setWindow(kDay);
    // Index 1 is 会员卡, second by ujsx, so 现金 alone stays ticked.
    area->panel().methods->setTicked(1, false);
    area->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // The caption, two areas and the total. 包间 keeps its row although B2 has no valid cash
    // payment.
    ASSERT_EQ(area->grid()->rows(), 4);
    EXPECT_EQ(area->grid()->text(1, 0), "大厅");
    EXPECT_EQ(area->grid()->text(1, 2), "47");
    area->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 2) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[1].startsWith(station().path("temp/收银点（汇总）")));
    const lumora::testing::WorkbookSheet a(opened[1]);
    EXPECT_EQ(a.text("A1"), "金湖酒楼--按区域销售报表（一级汇总）");
    EXPECT_EQ(a.text("A7"), "合计：");
    // The cash total is B1 alone, 20 + 12 + 15 = 47.
    EXPECT_EQ(a.text("C7"), "47");
    EXPECT_EQ(a.text("F10"), "制单人：张三");
    // With a method unticked the line names the chosen one and adds the rule behind the numbers:
    // one payment by a chosen method brings in the entire bill, not just the sum paid that way.
    EXPECT_EQ(
        a.text("A11"),
        "查询条件：类型：（一级汇总）；区域：（全部）；部门：（全部）；商品类别：（全部）；"
        "付款方式：（现金，帐单有一笔所选方式的付款即整单计入）；服务员：（）；收银员：（）；开单人：（）；"
        "范围：（当前记录）");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

} // namespace

// GoogleTest runs TEST_P bodies only once the suite is instantiated, so without this line none of
// the tests above would run.
LUMORA_ON_BOTH_ENGINES(SalesByPlaceTest);
