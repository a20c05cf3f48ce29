// The discount, rounding and promotion reports on one small house whose answers are known by hand:
// discounted lines (one without a quantity, one renamed since the sale), a gift, a returned line, a
// line sold at full price, bills opened on the window's edges and just before it, a cancelled bill,
// rounding up and down, lines linked to one or two promotion types, a category linked to two
// departments, and the history tables. Each report's rows as a table of (filters, rows); the forms
// driven through their queries and exports, the workbooks read back.
#include "db/connection.h"
#include "insightdesk/discountreport.h"
#include "insightdesk/promotionreport.h"
#include "insightdesk/roundingreport.h"
#include "sales_fixture.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::kDay;
using Sheet = lumora::testing::WorkbookSheet;

namespace {

// One report day a week after the seeded sales. The bills are all opened on 26 or 27 December
// 2026, so a run over this window finds nothing and shows what a report returns for an empty
// result.
const report::TimeWindow kNextWeek{QDateTime(QDate(2027, 1, 2), QTime(5, 0, 0)),
                                   QDateTime(QDate(2027, 1, 3), QTime(4, 59, 59))};

// The grid's shown columns (the first `shown`) below its caption row, each row's cells joined by "|".
QStringList GridRows(const report::GridLayout &layout, const db::RecordSet &rows, int shown) {
    // The layouts can hold more columns than the user sees: the discount summary keeps its sums to
    // the right of the four visible ones. Only columns numbered below `shown` are joined, so a
    // case lists visible cells, and a wrong `shown` changes the number of bars in every row.
    return lumora::testing::GridRows(layout, rows, [shown](int column) { return column < shown; });
}

using lumora::testing::Ticked;

// The expected figures in all the tests are worked out by hand from the rows seeded here, so a new
// or changed row shifts totals in several tables at once. The current tables and their archive
// twins, whose names end in 1, hold different bills, which lets a history run be told from a
// current one.
class DiscountReportsTest : public lumora::testing::ReportHouseTest {
protected:
    // Rows are inserted parents first: categories, items, areas, tables and departments, then
    // bills, lines and promotion links that refer to them by id.
    void SetUp() override {
        // The list names each table filled below, and kovarin_zkls, which is left empty here so
        // that the tests can count what a run writes to it. When the house does not open, the
        // setup ends before the first insert.
        if (!openHouse({"kovarin_splb", "kovarin_sp", "kovarin_sy", "kovarin_th", "kovarin_fkf",
                        "kovarin_syfrelation", "kovarin_sfrelation1", "kovarin_cxlb", "kovarin_dingdan",
                        "kovarin_dingdan1", "kovarin_detail", "kovarin_detail1", "kovarin_screlation",
                        "kovarin_screlation1", "kovarin_zkls"}))
            return;
        exec("insert into kovarin_splb (usrfnbr, usname, usorder, ustype) values ('c1', '热菜', 1, '商品类'),"
             " ('c2', '酒水', 2, '商品类')");
        // Item i1 is called 鱼 here while one of its sold lines carries the name 鱼(旧名). The summary
        // groups by item and shows the name 鱼; the detail shows the name stored on the line.
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values ('i1', 'c1', '鱼'), ('i2', 'c1', "
             "'虾'),"
             " ('i3', 'c2', '啤酒'), ('i4', 'c1', '豆腐')");
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy01', '大厅', 1), ('sy02', '包间', "
             "2)");
        exec(
            "insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'), ('th02', '2', "
            "'sy02')");
        // 厨房 serves both areas and 热菜; 吧台 serves 大厅 and both categories; 面点 nothing.
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk01', '厨房', 1), ('fk02', "
             "'吧台', 2),"
             " ('fk03', '面点', 3)");
        // Area sy02 is served by fk01 alone and category c2 by fk02 alone. No single department
        // therefore covers beer sold at table 2, which is what tells the two department tests
        // apart when both departments are ticked.
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk01'), ('sy02', 'fk01'),"
             " ('sy01', 'fk02')");
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('c1', 'fk01'), ('c1', 'fk02'),"
             " ('c2', 'fk02')");
        exec("insert into kovarin_cxlb (cxrfnbr, cxname) values ('cx01', '买一送一'), ('cx02', '特价')");
        // The column list is shared by the current and the archive bills, and only the table name
        // is filled in at %1. Each row of values must keep this order, ending with the rounding
        // amount in udml.
        const QString bills = "insert into %1 (udrfnbr, udtwh, udthtainum, udssy, udday, udjztime, udflag,"
                              " udysjine, udzhjine, udssjine, udml) values ";
        // B1 opened at the window's first second, B2 at its last; B3 a second before it; B4 cancelled;
        // B5 without rounding.
        exec(bills.arg("kovarin_dingdan") +
             "('202612260001', 'th01', '1', '张三', '2026-12-26 05:00:00', '2026-12-26 06:00:00', '完成', "
             "100, "
             "90, 89.5, 0.5),"
             "('202612260002', 'th02', '2', '李四', '2026-12-27 04:59:59', '2026-12-27 05:30:00', '完成', "
             "50, 50, "
             "50.2, -0.2),"
             "('202612260003', 'th01', '1', '张三', '2026-12-26 04:59:59', '2026-12-26 12:00:00', '完成', "
             "10, 5, "
             "4, 1),"
             "('202612260004', 'th01', '1', '张三', '2026-12-26 12:00:00', NULL, '取消', 10, 9, 9, 0.3),"
             "('202612260005', 'th02', '2', '李四', '2026-12-26 13:00:00', '2026-12-26 14:00:00', '完成', "
             "40, 36, "
             "36, 0)");
        // The number begins with 20261220 but the bill was opened on 26 December inside the
        // window, so the history cases pass only if the window is tested against the opening time
        // and not against the number.
        exec(bills.arg("kovarin_dingdan1") + "('202612200001', 'th01', '1', '王五', '2026-12-26 20:00:00', "
                                             "'2026-12-26 21:00:00', '完成', 12, 6, "
                                             "6.1, -0.1)");
        // As with the bills, %1 takes the current or the archive table. A line's id is its bill's
        // number followed by three digits, and the promotion links below refer to these ids, so
        // renumbering a line means changing its links too.
        const QString lines =
            "insert into %1 (derfnbr, deudnbr, despnbr, despname, demany, deprice, dejiajia,"
            " dejine, dezhjine, dezkl, deutnbr, dezsnbr, deunit, deunit2, demany2) values ";
        // Discounted lines that count are 鱼 30 to 27 and 20 to 16, 啤酒 10 to 8, 虾 40 to 36 and 豆腐
        // with zero everywhere. Together that is quantity 6, 100 before and 87 after, the source
        // of the total 16.67, 14.5 and 87. The lines of B3 and B4 are discounted as well, so only
        // the window and the bill's state keep them out.
        exec(
            lines.arg("kovarin_detail") +
            // B1: two discounted lines of 鱼 (the second sold under its old name), beer at full price, a
            // gift and a returned line.
            "('202612260001001', '202612260001', 'i1', '鱼', 2, 15, 0, 30, 27, 90, NULL, NULL, '条', NULL, "
            "NULL),"
            "('202612260001002', '202612260001', 'i1', '鱼(旧名)', 1, 20, 0, 20, 16, 80, NULL, NULL, '条', "
            "NULL, "
            "NULL),"
            "('202612260001003', '202612260001', 'i3', '啤酒', 4, 5, 0, 20, 20, 100, NULL, NULL, '瓶', NULL, "
            "NULL),"
            "('202612260001004', '202612260001', 'i1', '鱼', 1, 15, 0, 15, 0, 0, NULL, 'zs01', '条', NULL, "
            "NULL),"
            "('202612260001005', '202612260001', 'i2', '虾', -1, 30, 0, -30, -27, 90, 'tc01', NULL, '只', "
            "NULL, "
            "NULL),"
            // B2: a discounted line without a quantity and beer at 80 with two promotions.
            "('202612260002001', '202612260002', 'i4', '豆腐', 0, 8, 0, 0, 0, 50, NULL, NULL, '份', NULL, "
            "NULL),"
            "('202612260002002', '202612260002', 'i3', '啤酒', 2, 5, NULL, 10, 8, 80, NULL, NULL, '瓶', "
            "NULL, "
            "NULL),"
            "('202612260003001', '202612260003', 'i1', '鱼', 1, 10, 0, 10, 5, 50, NULL, NULL, '条', NULL, "
            "NULL),"
            "('202612260004001', '202612260004', 'i1', '鱼', 1, 10, 0, 10, 9, 90, NULL, NULL, '条', NULL, "
            "NULL),"
            "('202612260005001', '202612260005', 'i2', '虾', 1, 40, 0, 40, 36, 90, NULL, NULL, '只', '斤', "
            "0.5)");
        exec(lines.arg("kovarin_detail1") +
             "('202612200001001', '202612200001', 'i1', '鱼', 1, 12, 0, 12, 6, 50, "
             "NULL, NULL, '条', NULL, NULL)");
        // The links reach past the lines that should count. The gift would raise 买一送一 from 50 to
        // 65 before discount, and the returned line would bring 特价 from 30 down to 0, so either
        // one slipping in changes a summary row. Beer on B2 has two links and belongs to both
        // types.
        exec("insert into kovarin_screlation (scdenbr, sccxnbr) values ('202612260001003', 'cx02'),"
             " ('202612260002002', 'cx01'), ('202612260002002', 'cx02'), ('202612260003001', 'cx01'),"
             " ('202612260004001', 'cx01'), ('202612260005001', 'cx01'), ('202612260001004', 'cx01'),"
             " ('202612260001005', 'cx02')");
        exec("insert into kovarin_screlation1 (scdenbr, sccxnbr) values ('202612200001001', 'cx02')");
    }
};

// Runs the report function directly, without a form. B2 is paid after the window ends and still
// counts, while B3 is paid inside it and does not: the opening time decides.
TEST_P(DiscountReportsTest, DiscountRowsAndTotalsFollowEveryFilter) {
    struct Case {
        const char *what;
        std::function<void(ReductionFilter &)> set;
        // Rows are compared in order as well as in content. The summary's items come as i3, i2,
        // i4, i1, which is the code point order of their names and not the order of their ids.
        QStringList grid;
    };
    // Each case changes only the fields it is about. A list left untouched puts no limit on the
    // run, as the first case shows. The rate of 鱼 is 43 of 50, so 86, and not the mean of its
    // lines' 90 and 80, which would be 85.
    const Case cases[] = {
        {"summary: per item, averages and rate of its sums; an item without quantity shows 0; the total is "
         "the averages and the rate of the sums, not their sum",
         [](ReductionFilter &) {},
         {"啤酒|5|4|80", "虾|40|36|90", "豆腐|0|0|0", "鱼|16.67|14.33|86", "合计：|16.67|14.5|87"}},
        {"detail: each discounted line by opening time, on the window's edges; full price, gift, return, "
         "cancelled bill and the bill opened a second early are left out",
         [](ReductionFilter &f) { f.detail = true; },
         {"鱼|15|13.5|90|2026-12-26 05:00:00|2026-12-26 06:00:00",
          "鱼(旧名)|20|16|80|2026-12-26 05:00:00|2026-12-26 06:00:00",
          "虾|40|36|90|2026-12-26 13:00:00|2026-12-26 14:00:00",
          "豆腐|0|0|50|2026-12-27 04:59:59|2026-12-27 05:30:00",
          "啤酒|5|4|80|2026-12-27 04:59:59|2026-12-27 05:30:00", "合计：|16.67|14.5|87||"}},
        {"one department: its areas' tables and its categories, each tested by itself",
         [](ReductionFilter &f) { f.departments = Ticked({"fk02"}); },
         {"鱼|16.67|14.33|86", "合计：|16.67|14.33|86"}},
        {"厨房 alone: 热菜 only, in both areas",
         [](ReductionFilter &f) { f.departments = Ticked({"fk01"}); },
         {"虾|40|36|90", "豆腐|0|0|0", "鱼|16.67|14.33|86", "合计：|22.5|19.75|87.78"}},
        {"two departments sharing 热菜: each line counts once",
         [](ReductionFilter &f) {
             // Beer at table 2 counts here because fk01 serves its area and fk02 its category; the
             // two need not be the same department. 鱼 matches through both departments. Counting
             // it twice would leave its own row unchanged and show only in the total, where 130 /
             // 9 gives 14.44 in place of 14.5.
             f.departments = Ticked({"fk01", "fk02"});
         },
         {"啤酒|5|4|80", "虾|40|36|90", "豆腐|0|0|0", "鱼|16.67|14.33|86", "合计：|16.67|14.5|87"}},
        {"one area",
         [](ReductionFilter &f) { f.areas = Ticked({"sy02"}); },
         {"啤酒|5|4|80", "虾|40|36|90", "豆腐|0|0|0", "合计：|16.67|14.67|88"}},
        {"one category",
         [](ReductionFilter &f) { f.categories = Ticked({"c2"}); },
         {"啤酒|5|4|80", "合计：|5|4|80"}},
        {"history", [](ReductionFilter &f) { f.history = true; }, {"鱼|12|6|50", "合计：|12|6|50"}},
        {"nothing in the window: an empty total",
         [](ReductionFilter &f) { f.window = kNextWeek; },
         {"合计：|||"}},
        {"nothing in the window, detail",
         [](ReductionFilter &f) {
             // The empty total has blank cells, not zeros, unlike the 豆腐 row, where a line exists
             // but its quantity is 0. The detail has six visible columns, hence five bars after
             // the caption.
             f.window = kNextWeek;
             f.detail = true;
         },
         {"合计：|||||"}},
    };
    for (const Case &c : cases) {
        ReductionFilter filter;
        filter.window = kDay;
        c.set(filter);
        // The filter starts fresh for each case, so nothing set by one case carries over into the
        // next.
        const report::RunResult result = RunDiscountReport(filter);
        // This must stop the test, because the next statement dereferences the rows. The
        // comparison after it only records a failure, so the remaining cases still run and report
        // under their own description.
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        EXPECT_EQ(GridRows(DiscountLayout(filter.detail), *result.rows, filter.detail ? 6 : 4), c.grid)
            << c.what;
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_zkls"), "0") << "the report keeps its work in memory";
}

// A bill appears when it was opened in the window, is completed and has a rounding amount other
// than zero. B4 has 0.3 but is cancelled, B3 has 1 but opens too early, and B5 has 0.
TEST_P(DiscountReportsTest, RoundingRowsFollowEveryFilter) {
    // The rounding column keeps two decimals, 0.50, while the other amounts drop trailing zeros,
    // 89.5. The total adds the signed amounts: 0.50 and -0.20 make 0.30.
    const QString b1 = "202612260001|1|张三|100|90|89.5|0.50|2026-12-26 05:00:00|2026-12-26 06:00:00";
    const QString b2 = "202612260002|2|李四|50|50|50.2|-0.20|2026-12-27 04:59:59|2026-12-27 05:30:00";
    struct Case {
        const char *what;
        std::function<void(ReductionFilter &)> set;
        QStringList grid;
    };
    const Case cases[] = {
        {"completed bills opened in the window with rounding of either sign, by opening time",
         [](ReductionFilter &) {},
         {b1, b2, "合计：|||150|140|139.7|0.30||"}},
        {"one table",
         [](ReductionFilter &f) { f.tables = Ticked({"th02"}); },
         {b2, "合计：|||50|50|50.2|-0.20||"}},
        {"one area",
         [](ReductionFilter &f) { f.areas = Ticked({"sy01"}); },
         {b1, "合计：|||100|90|89.5|0.50||"}},
        {"a table outside the ticked area",
         [](ReductionFilter &f) {
             // Area and table must both hold. Table th01 lies in sy01, so together with sy02 no
             // bill is left, although each filter alone finds one.
             f.areas = Ticked({"sy02"});
             f.tables = Ticked({"th01"});
         },
         {"合计：||||||||"}},
        {"bill number contained",
         [](ReductionFilter &f) { f.bill = "0001"; },
         {b1, "合计：|||100|90|89.5|0.50||"}},
        {"cashier contained",
         [](ReductionFilter &f) { f.cashier = "李"; },
         {b2, "合计：|||50|50|50.2|-0.20||"}},
        {"typed texts are bound, never pasted",
         [](ReductionFilter &f) {
             // Taken as plain text, neither value occurs in a seeded bill number or cashier name,
             // so the right answer is the empty total.
             f.bill = "0001' or '1'='1";
             f.cashier = "张' --";
         },
         {"合计：||||||||"}},
        {"history",
         [](ReductionFilter &f) { f.history = true; },
         {"202612200001|1|王五|12|6|6.1|-0.10|2026-12-26 20:00:00|2026-12-26 21:00:00",
          "合计：|||12|6|6.1|-0.10||"}},
    };
    for (const Case &c : cases) {
        ReductionFilter filter;
        filter.window = kDay;
        c.set(filter);
        const report::RunResult result = RunRoundingReport(filter);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        EXPECT_EQ(GridRows(RoundingLayout(), *result.rows, 9), c.grid) << c.what;
    }
}

// A promotion line need not be discounted: the beer on B1 was sold at full price, 20 to 20, and
// counts under 特价. The grand total adds the types, so B2's beer enters it twice, and 80 is 10 more
// than the 70 of the distinct lines.
TEST_P(DiscountReportsTest, PromotionRowsFollowEveryFilter) {
    // These strings start with a bar because the type's name is put in front of them, which lets
    // l7 serve under both types. A missing second quantity reads as 0, while a missing second unit
    // stays empty.
    const QString l3 = "|202612260001|啤酒|瓶|4|5|0|20|20|2026-12-26 05:00:00||0";
    const QString l7 = "|202612260002|啤酒|瓶|2|5|0|10|8|2026-12-27 04:59:59||0";
    const QString l10 = "|202612260005|虾|只|1|40|0|40|36|2026-12-26 13:00:00|斤|0.5";
    struct Case {
        const char *what;
        std::function<void(ReductionFilter &)> set;
        QStringList grid;
    };
    const Case cases[] = {
        {"summary: per type, completed bills only; a line of two types counts in both",
         [](ReductionFilter &) {},
         {"买一送一|50|44", "特价|30|28", "合计：|80|72"}},
        {"detail: grouped by type with a subtotal each; no unit shows empty, a NULL markup 0",
         [](ReductionFilter &f) { f.detail = true; },
         {"买一送一" + l7, "买一送一" + l10, "小计：||||3|||50|44|||0.5", "特价" + l3, "特价" + l7,
          "小计：||||6|||30|28|||0", "合计：||||9|||80|72|||0.5"}},
        {"one type", [](ReductionFilter &f) { f.types = Ticked({"cx02"}); }, {"特价|30|28", "合计：|30|28"}},
        {"one category",
         [](ReductionFilter &f) { f.categories = Ticked({"c1"}); },
         {"买一送一|40|36", "合计：|40|36"}},
        {"a department serving 大厅 only",
         [](ReductionFilter &f) { f.departments = Ticked({"fk02"}); },
         {"特价|20|20", "合计：|20|20"}},
        {"history: the archived links",
         [](ReductionFilter &f) { f.history = true; },
         {"特价|12|6", "合计：|12|6"}},
        {"an empty detail: its subtotal and total rows",
         [](ReductionFilter &f) {
             // With no line there is no type to head a group, yet one subtotal row still precedes
             // the total, both with blank figures.
             f.detail = true;
             f.window = kNextWeek;
         },
         {"小计：|||||||||||", "合计：|||||||||||"}},
    };
    for (const Case &c : cases) {
        ReductionFilter filter;
        filter.window = kDay;
        c.set(filter);
        const report::RunResult result = RunPromotionReport(filter);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        EXPECT_EQ(GridRows(PromotionLayout(filter.detail), *result.rows, filter.detail ? 12 : 3), c.grid)
            << c.what;
    }
}

TEST_P(DiscountReportsTest, TwoDiscountRunsAtOnceKeepTheirOwnFiguresAndWriteNothing) {
    // A row left by an old program's run: no run reads, empties or adds to it.
    exec("insert into kovarin_zkls (zkspname, zkpjzqjine, zkpjzhjine, zkpjzkl) values ('旧', 1, 1, 100)");
    // Declared before the forms, so it is destroyed after them and can still record a message
    // shown while they close.
    lumora::testing::MessageRecorder messages;
    std::unique_ptr<QWidget> first(MakeDiscountReportForm()), second(MakeDiscountReportForm());
    auto *a = qobject_cast<ReductionReportForm *>(first.get());
    auto *b = qobject_cast<ReductionReportForm *>(second.get());
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->findChild<QComboBox *>("Combo4")->isEditable()) << "a typed mode would run nothing";
    a->setWindow(kDay);
    b->setWindow(kDay);
    // The second form reads the archive while the first reads the current tables, so any mixing of
    // their work would show as wrong figures in one of the grids.
    b->findChild<QComboBox *>("Combo10")->setCurrentText("历史记录");
    // Both runs are started before the wait, which gives them the chance to overlap. Waiting after
    // each click would run them one after the other and prove nothing about sharing.
    a->findChild<QPushButton *>("Command2")->click();
    b->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // Row 0 holds the captions, so four items and the total make six rows, with 鱼 at row 4 and the
    // total at row 5.
    ASSERT_EQ(a->grid()->rows(), 6);
    EXPECT_EQ(a->grid()->text(4, 0), "鱼");
    EXPECT_EQ(a->grid()->text(5, 1), "16.67");
    EXPECT_EQ(a->grid()->text(5, 3), "87");
    ASSERT_EQ(b->grid()->rows(), 3);
    EXPECT_EQ(b->grid()->text(1, 1), "12");
    // The count includes the total row: one item and the total make 2.
    EXPECT_EQ(b->countLabel()->text(), "共 2 条");
    // The old row must be the only one left and still carry its name. The count alone would also
    // pass if a run had replaced it with a row of its own.
    EXPECT_EQ(scalar("select count(*) from kovarin_zkls"), "1");
    EXPECT_EQ(scalar("select zkspname from kovarin_zkls"), "旧");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

// With two lists cleared the form shows one message, which reveals what it tests first. In the
// rounding form Check1 alone brings the message about tables, but with Check2 cleared as well the
// one about areas wins.
TEST_P(DiscountReportsTest, TheFormsRefuseAnUntickedListInTheirOrder) {
    struct Case {
        std::function<QWidget *()> make;
        QStringList untick; // tick-all boxes cleared, in this order
        QString refusal;
    };
    const Case cases[] = {
        {MakeDiscountReportForm, {"Check3", "Check1"}, "请选择商品类别！"},
        {MakeDiscountReportForm, {"Check3", "Check2"}, "请选择区域！"},
        {MakeRoundingReportForm, {"Check1", "Check2"}, "请选择区域！"},
        {MakeRoundingReportForm, {"Check1"}, "请选择台位！"},
        {MakePromotionReportForm, {"Check4"}, "请选择促销类型！"},
        {MakePromotionReportForm, {"Check4", "Check3"}, "请选择部门！"},
    };
    for (const Case &c : cases) {
        lumora::testing::MessageRecorder messages;
        std::unique_ptr<QWidget> form(c.make());
        auto *report = qobject_cast<report::ReportForm *>(form.get());
        ASSERT_NE(report, nullptr);
        // Boxes are cleared in the listed order through the tick list that owns them, so the
        // message is shown to depend on the form's own order: the promotion form names the
        // department though its Check4 was cleared first.
        for (const QString &box : c.untick)
            for (report::TickList *list : report->findChildren<report::TickList *>())
                if (list->tickAllBox()->objectName() == box)
                    list->tickAll(false);
        report->findChild<QPushButton *>("Command2")->click();
        // Waits even though no run is expected, so that a run started by mistake ends, and shows
        // its messages, before the comparison and before the form is destroyed.
        ASSERT_TRUE(report::WaitForReportWorkers());
        // Comparing the whole list demands exactly one message; a second one for the other cleared
        // list would fail too.
        EXPECT_EQ(messages.shown, QStringList{c.refusal}) << c.refusal.toStdString();
    }
}

TEST_P(DiscountReportsTest, TheWorkbooksPrintTheRunOfTheModeAtTheClick) {
    lumora::testing::MessageRecorder messages;
    lumora::testing::ExportSession exports(station());
    // Templates for both modes of the discount and promotion reports are present, so a print that
    // picked the wrong mode would still produce a workbook, and the checks on its name and title
    // would catch it.
    ASSERT_TRUE(exports.writeTemplates({kDiscountSummaryWorkbook, kDiscountDetailWorkbook, kRoundingWorkbook,
                                        kPromotionDetailWorkbook, kPromotionSummaryWorkbook}));
    // A reference, not a copy: it grows with each export, and the size is asserted before each
    // index is used.
    const QStringList &opened = exports.opened;

    // Discount summary, printed after the mode was switched from the detail queried: the print runs the
    // summary first, the grid shows it, and the workbook is the summary's.
    std::unique_ptr<QWidget> discount(MakeDiscountReportForm());
    auto *d = qobject_cast<report::ReportForm *>(discount.get());
    d->setWindow(kDay);
    // A combo box that is not editable ignores a text it has no entry for, so a misspelt mode here
    // would quietly leave the old one selected.
    d->findChild<QComboBox *>("Combo4")->setCurrentText("明细");
    d->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    d->findChild<QComboBox *>("Combo4")->setCurrentText("汇总");
    d->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_FALSE(d->shownFilters().detail) << "the grid shows the summary";
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/折扣报表（汇总）")));
    {
        const Sheet s(opened[0]);
        EXPECT_EQ(s.text("A1"), "金湖酒楼--折扣报表（汇总）");
        EXPECT_EQ(s.text("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59");
        // The time itself changes with each run, so only the label is compared: five characters of
        // three UTF-8 bytes each make 15.
        EXPECT_EQ(s.text("C3").substr(0, 15), "打印时间：");
        // Data starts at row 5 in these workbooks. Four items fill rows 5 to 8 and the total is
        // row 9; the signature stands three rows below the total and the filter line one row
        // further down.
        EXPECT_EQ(s.text("A8"), "鱼");
        EXPECT_EQ(s.text("B8"), "16.67");
        EXPECT_EQ(s.text("A9"), "合计：");
        EXPECT_EQ(s.text("D9"), "87");
        EXPECT_EQ(s.text("E9"), "") << "the hidden sums are not written";
        EXPECT_EQ(s.text("C12"), "制单人：张三");
        EXPECT_EQ(s.text("A13"),
                  "查询条件：区域：（全部）；部门：（全部）；商品类别：（全部）；商品名称：（）；"
                  "类型：（汇总）；范围：（当前记录）");
        EXPECT_EQ(s.merges, (std::set<std::string>{"C12:D12", "A13:D13"}));
    }

    // Rounding: the signature over H:I.
    std::unique_ptr<QWidget> rounding(MakeRoundingReportForm());
    auto *r = qobject_cast<report::ReportForm *>(rounding.get());
    r->setWindow(kDay);
    r->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // Two bills and the total row make 3.
    EXPECT_EQ(r->countLabel()->text(), "共 3 条");
    r->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 2) << messages.shown.join("; ").toStdString();
    {
        const Sheet s(opened[1]);
        EXPECT_EQ(s.text("A1"), "金湖酒楼--抹零统计");
        EXPECT_EQ(s.text("G6"), "-0.20"); // the grid's texts, "#0.00"
        EXPECT_EQ(s.text("G7"), "0.30");
        EXPECT_EQ(s.text("H10"), "制单人：张三");
        EXPECT_EQ(
            s.text("A11"),
            "查询条件：区域：（全部）；台位：（全部）；帐单编号：（）；收银员：（）；范围：（当前记录）");
        EXPECT_EQ(s.merges, (std::set<std::string>{"H10:I10", "A11:I11"}));
    }

    // Promotion detail, printed after the summary was queried: the count in Label5, each type's lines
    // merged in column A, E3 and K:L.
    std::unique_ptr<QWidget> promotion(MakePromotionReportForm());
    auto *p = qobject_cast<report::ReportForm *>(promotion.get());
    p->setWindow(kDay);
    p->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    p->findChild<QComboBox *>("Combo3")->setCurrentText("明细");
    p->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // Seven rows are four lines, two subtotals and the total. The summary queried before has only
    // three, so this count proves that the print ran the detail.
    EXPECT_EQ(p->findChild<QLabel *>("Label5")->text(), "共 7 条");
    EXPECT_EQ(p->grid()->text(0, 9), "促消时间") << "the bill's opening time, under the report's own caption";
    ASSERT_EQ(opened.size(), 3) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[2].startsWith(station().path("temp/促销报表（明细）")));
    {
        const Sheet s(opened[2]);
        EXPECT_EQ(s.text("A1"), "金湖酒楼--促销报表（明细）");
        EXPECT_EQ(s.text("E3").substr(0, 15), "打印时间：");
        EXPECT_EQ(s.text("A5"), "买一送一");
        EXPECT_EQ(s.text("A7"), "小计：");
        EXPECT_EQ(s.text("H7"), "50");
        EXPECT_EQ(s.text("A11"), "合计：");
        EXPECT_EQ(s.text("I11"), "72");
        EXPECT_EQ(s.text("K14"), "制单人：张三");
        EXPECT_EQ(s.text("A15"),
                  "查询条件： 商品类别：（全部）；区域：（全部）；部门：（全部）；促销类型：（全部）；"
                  "类型：（明细）；范围：（当前记录）");
        // The set is compared as a whole, so an extra merge fails as well. Only the line rows of
        // each type are merged; the subtotals in rows 7 and 10 end one group before the next
        // begins.
        EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A6", "A8:A9", "K14:L14", "A15:L15"}));
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

// The prints the test above does not read: each its own template, the print time in C3, the
// signature over the last columns and the filter line below it.
TEST_P(DiscountReportsTest, TheOtherModesPrintTheirOwnWorkbooks) {
    lumora::testing::MessageRecorder messages;
    lumora::testing::ExportSession exports(station());
    ASSERT_TRUE(exports.writeTemplates({kDiscountDetailWorkbook, kPromotionSummaryWorkbook}));
    struct Case {
        std::function<QWidget *()> make;
        const char *typeCombo, *mode, *workbook, *totalRow, *signature, *filterLine;
        // The promotion summary is three columns wide and its signature sits in C alone, so the
        // filter line is its only merge. The discount detail joins its last two columns, E and F,
        // for the signature.
        std::set<std::string> merges;
        std::string filterText;
    };
    const Case cases[] = {
        {MakeDiscountReportForm,
         "Combo4",
         "明细",
         "折扣报表（明细）",
         "A10",
         "E13",
         "A14",
         {"E13:F13", "A14:F14"},
         "查询条件：区域：（全部）；部门：（全部）；商品类别：（全部）；商品名称：（）；类型：（明细）；"
         "范围：（当前记录）"},
        {MakePromotionReportForm,
         "Combo3",
         "汇总",
         "促销报表（汇总）",
         "A7",
         "C10",
         "A11",
         {"A11:C11"},
         "查询条件： 商品类别：（全部）；区域：（全部）；部门：（全部）；促销类型：（全部）；类型：（汇总）；"
         "范围：（当前记录）"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QWidget> made(c.make());
        auto *form = qobject_cast<report::ReportForm *>(made.get());
        ASSERT_NE(form, nullptr);
        form->setWindow(kDay);
        form->findChild<QComboBox *>(c.typeCombo)->setCurrentText(c.mode);
        form->findChild<QPushButton *>("Command2")->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
        // The list of opened files keeps growing over the cases, so each one checks for exactly
        // one more than before its own print.
        const qsizetype before = exports.opened.size();
        form->findChild<QPushButton *>("Command3")->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
        ASSERT_EQ(exports.opened.size(), before + 1) << messages.shown.join("; ").toStdString();
        EXPECT_TRUE(exports.opened.back().startsWith(station().path(QStringLiteral("temp/") + c.workbook)));
        const Sheet s(exports.opened.back());
        EXPECT_EQ(s.text("A1"), std::string("金湖酒楼--") + c.workbook);
        EXPECT_EQ(s.text("C3").substr(0, 15), "打印时间：") << c.workbook;
        EXPECT_EQ(s.text(c.totalRow), "合计：") << c.workbook;
        EXPECT_EQ(s.text(c.signature), "制单人：张三") << c.workbook;
        EXPECT_EQ(s.text(c.filterLine), c.filterText) << c.workbook;
        EXPECT_EQ(s.merges, c.merges) << c.workbook;
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

} // namespace

// Tests written with TEST_P have no runs of their own until the suite is instantiated, which
// happens here. It stands outside the unnamed namespace, whose class is still visible in the rest
// of the file.
LUMORA_ON_BOTH_ENGINES(DiscountReportsTest);
