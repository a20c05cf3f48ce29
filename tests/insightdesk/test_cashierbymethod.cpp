// The cashier report by payment method on a small house whose right answers are known by hand:
// several payment rows per bill, change on a cash row and on a card row, a bill with change but no
// cash row, a NULL amount, a voided row, history tables and a bill whose table was deleted. The
// report's rows and closing line as a table of cases; the form driven through one query and one
// export, the workbook read back.
#include "db/connection.h"
#include "insightdesk/cashierbymethod.h"
#include "like_cases.h"
#include "report/reportgrid.h"
#include "report/workbooktemplates.h"
#include "sales_fixture.h"
#include "session/session.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <zip.h>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::DatabaseTest;
using lumora::testing::GridRows;
using lumora::testing::kDay;

using Sheet = lumora::testing::WorkbookSheet;

namespace {

// The cells' texts and the merges of a filled sheet, as a spreadsheet program reads them.

class CashierByMethodTest : public DatabaseTest {
protected:
    // The rows below are one shared data set whose sums the tests state as literals. Adding or
    // changing a payment here shifts the expected grids, closing lines, cell positions and merges
    // further down.
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so
        // control still arrives here. Without this check the statements below would run with no
        // usable connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both the current tables and the history tables ending in 1 are emptied, so the sums
        // depend on nothing but the rows inserted here. A table name cannot be a bound parameter,
        // hence the concatenation.
        for (const char *table : {"kovarin_sy", "kovarin_th", "kovarin_dingdan", "kovarin_dingdan1",
                                  "kovarin_sybb", "kovarin_sybb1", "kovarin_qyxx"})
            exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
        // The blanks around the house name are deliberate: the exported title is expected to begin
        // "金湖酒楼--", with the name trimmed.
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq000001', ' 金湖酒楼 ')");
        // A method no payment uses, whose name is part of 会员卡 and 信用卡.
        exec("insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj000009', '卡', 9)");
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy01', '大厅', 1), ('sy02', '包间', "
             "2),"
             " ('sy03', '雅座', 3)");
        // th09 was deleted after its bills were paid.
        exec(
            "insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'), ('th02', '2', "
            "'sy02'), ('th03', '3', 'sy03')");
        // A bill reaches its area in two steps, udtwh to the table and thsynbr to the area. Bills
        // ending 0001 and 0004 of the 26th lead to sy01, 0002 leads to sy02, and 0003 names th09,
        // which has no row in kovarin_th.
        exec("insert into kovarin_dingdan (udrfnbr, udtwh) values ('202612260001', 'th01'), ('202612260002', "
             "'th02'), ('202612260003', 'th09'), ('202612260004', 'th01'), ('202612270001', 'th02')");
        exec(
            "insert into kovarin_dingdan1 (udrfnbr, udtwh) values ('202612200001', 'th02'), ('202612200002', "
            "'th09')");
        // Both inserts share this column order. The closing line adds up syys, syzhjine, syss,
        // syml and syzhl in that order, while the grid adds up syfkjine. A bill's own figures
        // stand on one of its payment rows and are 0 on the others, so B1's 110 is counted once
        // although it has two rows.
        const QString columns = "(syrfnbr, syudnbr, syid, syy, syfkfs, syfkjine, syys, syzhjine, syss, syml, "
                                "syzhl, sytime, syflag) values ";
        // B1 pays by card and cash, its change of 5 on the card row (the bill's first row); B2 pays cash
        // with 20 change at the window's first second; B3 (table deleted) pays by credit card with 2
        // change and no cash row; B4 by member card with a NULL amount, and a voided cash row; a cash
        // row one second after the window.
        exec(
            "insert into kovarin_sybb " + columns +
            "('p1', '202612260001', 'us01', '张三', '会员卡', 60, 110, 100, 100, 0, 5, '2026-12-26 "
            "12:00:00', "
            "'正常'),"
            "('p2', '202612260001', 'us01', '张三', '现金', 45, 0, 0, 0, 0, 0, '2026-12-26 12:00:00', "
            "'正常'),"
            "('p3', '202612260002', 'us02', '李四', '现金', 200, 200, 180, 180, 0, 20, '2026-12-26 "
            "05:00:00', "
            "'正常'),"
            "('p4', '202612260003', 'us01', '张三', '信用卡', 50, 48, 48, 48, 0, 2, '2026-12-26 18:00:00', "
            "'正常'),"
            "('p5', '202612260004', 'us02', '李四', '会员卡', NULL, 30, 30, 29.5, 0.5, NULL, "
            "'2026-12-27 01:00:00', '正常'),"
            "('p6', '202612260004', 'us02', '李四', '现金', 100, 0, 0, 0, 0, 0, '2026-12-27 01:00:00', "
            "'作废'),"
            "('p7', '202612270001', 'us02', '李四', '现金', 999, 999, 999, 999, 0, 0, '2026-12-27 05:00:00', "
            "'正常')");
        // The archive: H1 on 包间 paid cash with 2 change, H2 (table deleted) by member card.
        exec("insert into kovarin_sybb1 " + columns +
             "('h1', '202612200001', 'us01', '张三', '现金', 88, 90, 90, 90, 0, 2, '2026-12-26 20:00:00', "
             "'正常'),"
             "('h2', '202612200002', 'us02', '李四', '会员卡', 30, 30, 30, 30, 0, 0, '2026-12-26 21:00:00', "
             "'正常')");
    }

    // The common starting point of the tests: one business day, every method, and the remaining
    // fields at their defaults. It returns a fresh value, so a change made for one case cannot
    // leak into the next.
    static ByMethodFilter Day() {
        ByMethodFilter f;
        f.window = kDay;
        f.method = QStringLiteral("--全部--");
        return f;
    }
};

// Each case runs the report once and checks two results that are computed differently: the grid
// rows, which follow the amounts paid, and the closing line, which follows the bill figures and
// the cash rule.
TEST_P(CashierByMethodTest, RowsAndClosingLineFollowEveryFilter) {
    struct Case {
        const char *what;
        // Changes only what the case is about, on a copy of Day().
        std::function<void(ByMethodFilter &)> set;
        // One string per grid row, its cells joined by "|". An empty cell leaves two bars together
        // or a bar at the end, as in "小计：|||60|".
        QStringList grid;
        QString closing;
    };
    // Traced from p1, p3, p4 and p5: 110+200+48+30 = 388 before discount, 100+180+48+30 = 358
    // after it, 100+180+48+29.5 = 357.5 received, and 5+20+2 = 27 change. Cash is 45+200 = 245,
    // less the change of the two cash bills, 5+20, which leaves 220. B3's 2 is in the 27 but not
    // in the 25.
    const QString everything = "折前合计：388  折后合计：358  实收合计：357.5  抹零合计：0.5  找零合计：27  "
                               "现金余额合计：220";
    // In the detail case 李四's cash row of 05:00 follows 张三's of 12:00, because the cashier key
    // us01 sorts before us02 and time only decides within one cashier. In the cash case the change
    // total is 20, from the rows in view, yet the balance is 245-25 = 220, since B1's 5 is
    // deducted although its card row is filtered out.
    const Case cases[] = {
        {"summary of the day: a NULL amount adds nothing; every cash bill's change once, wherever it "
         "stands; B3 without a cash row sets none against cash",
         [](ByMethodFilter &) {},
         {"会员卡|60", "信用卡|50", "现金|245", "合计：|355"},
         everything},
        {"detail: grouped by method, ordered by cashier key then time, a subtotal after each method",
         [](ByMethodFilter &f) { f.detail = true; },
         {"会员卡|张三|202612260001|60|2026-12-26 12:00:00", "会员卡|李四|202612260004|0|2026-12-27 01:00:00",
          "小计：|||60|", "信用卡|张三|202612260003|50|2026-12-26 18:00:00", "小计：|||50|",
          "现金|张三|202612260001|45|2026-12-26 12:00:00", "现金|李四|202612260002|200|2026-12-26 05:00:00",
          "小计：|||245|", "合计：|||355|"},
         everything},
        {"cash picked: the change on B1's card row still comes off the cash; B3, card only and out of the "
         "report, takes nothing",
         [](ByMethodFilter &f) { f.method = "现金"; },
         {"现金|245", "合计：|245"},
         "折前合计：200  折后合计：180  实收合计：180  抹零合计：0  找零合计：20  现金余额合计：220"},
        {"a picked entry is matched whole: 卡 is no method of any row",
         [](ByMethodFilter &f) { f.method = "卡"; },
         {"合计：|0"},
         "折前合计：  折后合计：  实收合计：  抹零合计：  找零合计：  现金余额合计："},
        {"typed text is contained: no cash in view, so no cash balance",
         [](ByMethodFilter &f) {
             // 用卡 is part of 信用卡 but not of 会员卡, so exactly one method matches. With methodTyped
             // left false the same text would have to equal a whole method name, as the 卡 case
             // above shows.
             f.method = "用卡";
             f.methodTyped = true;
         },
         {"信用卡|50", "合计：|50"},
         "折前合计：48  折后合计：48  实收合计：48  抹零合计：0  找零合计：2  现金余额合计：0"},
        {"a bill with change and no cash row sets no change against cash",
         [](ByMethodFilter &f) { f.bill = "202612260003"; },
         {"信用卡|50", "合计：|50"},
         "折前合计：48  折后合计：48  实收合计：48  抹零合计：0  找零合计：2  现金余额合计：0"},
        {"a bill number is a whole key",
         [](ByMethodFilter &f) { f.bill = "20261226000"; },
         {"合计：|0"},
         "折前合计：  折后合计：  实收合计：  抹零合计：  找零合计：  现金余额合计："},
        {"an empty detail: its subtotal row with an empty sum, then the total with 0",
         [](ByMethodFilter &f) {
             // With no payment found, the detail still yields two rows. The subtotal's amount
             // stays empty while the total shows 0, and the closing line keeps its labels with
             // nothing after them.
             f.detail = true;
             f.bill = "20261226000";
         },
         {"小计：||||", "合计：|||0|"},
         "折前合计：  折后合计：  实收合计：  抹零合计：  找零合计：  现金余额合计："},
        {"cashier by equality, a method whose amounts are all NULL shows 0",
         [](ByMethodFilter &f) { f.cashier = "李四"; },
         {"会员卡|0", "现金|200", "合计：|200"},
         "折前合计：230  折后合计：210  实收合计：209.5  抹零合计：0.5  找零合计：20  现金余额合计：180"},
        {"one area: through the bill's table; the bill of the deleted table is not in it",
         [](ByMethodFilter &f) {
             // Area sy01 holds th01, so B1 and B4 remain: 110+30 = 140 before discount, and cash
             // 45-5 = 40. The keys select the rows; the last history case sets no names and is
             // still narrowed to its area.
             f.areas.all = false;
             f.areas.keys = QStringList{"sy01"};
             f.areas.names = QStringList{"大厅"};
         },
         {"会员卡|60", "现金|45", "合计：|105"},
         "折前合计：140  折后合计：130  实收合计：129.5  抹零合计：0.5  找零合计：5  现金余额合计：40"},
        {"history, every area: the archived bill of a deleted table stays",
         [](ByMethodFilter &f) { f.history = true; },
         {"会员卡|30", "现金|88", "合计：|118"},
         "折前合计：120  折后合计：120  实收合计：120  抹零合计：0  找零合计：2  现金余额合计：86"},
        {"history, one area: the archived bills are placed by the current tables",
         [](ByMethodFilter &f) {
             // Of the archived bills only h1 leads through th02 to sy02, giving 88-2 = 86 in cash.
             // h2 names th09, so it drops out once an area is chosen, although it is counted when
             // all areas are.
             f.history = true;
             f.detail = true;
             f.areas.all = false;
             f.areas.keys = QStringList{"sy02"};
         },
         {"现金|张三|202612200001|88|2026-12-26 20:00:00", "小计：|||88|", "合计：|||88|"},
         "折前合计：90  折后合计：90  实收合计：90  抹零合计：0  找零合计：2  现金余额合计：86"},
    };
    for (const Case &c : cases) {
        ByMethodFilter filter = Day();
        c.set(filter);
        const report::RunResult result = RunCashierByMethod(filter);
        // An ASSERT, because the rows are dereferenced on the next line and a failed run may have
        // none to give.
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        // The layout has to match the filter's detail flag, since summary and detail have
        // different columns.
        EXPECT_EQ(GridRows(ByMethodLayout(filter.detail), *result.rows), c.grid) << c.what;
        EXPECT_EQ(ByMethodClosingLine(ByMethodClosingOf(result)), c.closing) << c.what;
    }
}

// Characters that SQL LIKE treats as wildcards must match only themselves when a user types them.
// One payment is stored for each sample text used as a method name, then every typed pattern is
// checked against the names it should find.
TEST_P(CashierByMethodTest, ATypedMethodTakesWildcardsAsTyped) {
    // The texts go in as bound values, so quotes or backslashes among them reach the table
    // unchanged on both engines. The rows of SetUp stay in the same window, so a pattern that also
    // matched 现金 or a card would return those methods too.
    const QStringList &texts = lumora::testing::kLikeTexts;
    for (int i = 0; i < texts.size(); ++i)
        exec("insert into kovarin_sybb (syrfnbr, syudnbr, syid, syy, syfkfs, syfkjine, sytime, syflag) "
             "values (?, '202612260001', 'us01', '张三', ?, 1, '2026-12-26 13:00:00', '正常')",
             {QString("w%1").arg(i), texts[i]});
    using lumora::testing::Sorted;
    for (const lumora::testing::LikeCase &c : lumora::testing::kLikeCases) {
        ByMethodFilter filter = Day();
        filter.method = c.typed;
        filter.methodTyped = true;
        const report::RunResult result = RunCashierByMethod(filter);
        ASSERT_TRUE(result.ok()) << c.typed << ": " << result.status.toStdString();
        QStringList methods;
        // The summary gives one row per method, so the first cell of each row, without the total
        // row, is the set of methods found.
        for (const QString &row : GridRows(ByMethodLayout(false), *result.rows))
            if (!row.startsWith("合计："))
                methods << row.section('|', 0, 0);
        // Both sides are sorted because only the set of methods matters here, not the order in
        // which the report lists them.
        EXPECT_EQ(Sorted(methods), Sorted(c.found)) << c.typed;
    }
}

TEST_P(CashierByMethodTest, TypedValuesAreBoundNeverPasted) {
    ByMethodFilter filter = Day();
    // Pasted into the statement, this text would close the literal and add a condition that is
    // true for every row, and the cashier's "--" would comment out what follows it. As bound
    // values both are plain names that no payment has, so only the total row with 0 remains.
    filter.method = "现金' or '1'='1";
    filter.methodTyped = true;
    filter.cashier = "张三' --";
    const report::RunResult result = RunCashierByMethod(filter);
    ASSERT_TRUE(result.ok()) << result.status.toStdString();
    EXPECT_EQ(GridRows(ByMethodLayout(false), *result.rows), QStringList{"合计：|0"});
    using Statement = QString (*)(const ByMethodFilter &, QVariantList *);
    // The three statement builders share one signature, so the same checks run on the text of each
    // without executing it.
    for (Statement statement :
         {&ByMethodSummaryStatement, &ByMethodDetailStatement, &ByMethodClosingStatement}) {
        // Filled by the builder in step with the SQL it returns, and new for each statement so
        // that the counts do not add up across them.
        QVariantList values;
        const QString sql = statement(filter, &values);
        EXPECT_FALSE(sql.contains("张三") || sql.contains("'1'")) << sql.toStdString();
        // One placeholder per value: a filter that added one without the other would break the
        // binding of the whole statement.
        EXPECT_EQ(sql.count('?'), values.size()) << sql.toStdString();
    }
}

// The steps depend on each other: a history summary is queried first, the controls are then
// changed to a current detail and printed, and last a bill number that finds nothing is queried
// and printed. The opened workbooks accumulate, so the first export is opened[0] and the second
// opened[1].
TEST_P(CashierByMethodTest, TheFormQueriesAndExportsTheGridItShows) {
    lumora::testing::MessageRecorder messages;
    lumora::testing::ExportSession exports(station());
    // The templates have to exist before Command3 is clicked, as the export fills one of them.
    ASSERT_TRUE(exports.writeTemplates({kByMethodSummaryWorkbook, kByMethodDetailWorkbook}));
    // A reference, not a copy, so that the size checks below see the workbooks added by later
    // clicks.
    const QStringList &opened = exports.opened;

    // The unique_ptr owns the form; the pointers taken from it below are borrowed and valid only
    // while it lives.
    std::unique_ptr<QWidget> widget(MakeCashierByMethodForm());
    auto *form = qobject_cast<CashierReportForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "收银报表付款方式");
    EXPECT_EQ(form->windowTitle(), "收银报表-付款方式");
    // The controls are found by object name, so renaming one in the form makes these lookups
    // return null.
    auto *method = form->findChild<QComboBox *>("Combo1");
    auto *type = form->findChild<QComboBox *>("Combo2");
    ASSERT_TRUE(method && type);
    EXPECT_EQ(method->itemText(0), "--全部--");
    EXPECT_EQ(method->itemText(1), "现金");
    EXPECT_EQ(method->count(), 10);
    ASSERT_EQ(form->areas()->count(), 3);
    EXPECT_TRUE(form->areas()->selection().all);
    EXPECT_EQ(form->closingLabel()->text(), "");

    form->setWindow(kDay);
    form->findChild<QComboBox *>("Combo5")->setCurrentText("历史记录");
    form->findChild<QPushButton *>("Command2")->click();
    // A click only starts the query on a worker. The grid, labels and workbooks may be read only
    // after this wait.
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_TRUE(form->filled());
    EXPECT_EQ(form->grid()->columns(), 2) << "the summary";

    // Changed after the query: the print runs the controls at the click first, the grid and its closing
    // line show that run, and the template, its rows and the filter line are all of it.
    type->setCurrentText("明细");
    form->findChild<QComboBox *>("Combo5")->setCurrentText("当前记录");
    form->findChild<QPushButton *>("Command3")->click();
    // Must be checked before the wait, while the run started by the print click is still pending.
    EXPECT_TRUE(form->running()) << "the changed controls are queried before anything is printed";
    ASSERT_TRUE(report::WaitForReportWorkers());
    // The detail has nine report rows, 3 for 会员卡, 2 for 信用卡, 3 for 现金 and the total, and the grid
    // counts one row more. The total therefore stands at index 9.
    ASSERT_EQ(form->grid()->rows(), 10);
    EXPECT_EQ(form->grid()->text(9, 0), "合计：");
    EXPECT_EQ(form->grid()->text(9, 3), "355");
    EXPECT_EQ(form->grid()->rowSpan(0, 0), 2) << "a method's rows show it once";
    EXPECT_EQ(form->countLabel()->text(), "共 9 条") << "result, subtotal and total rows";
    EXPECT_EQ(
        form->closingLabel()->text(),
        "折前合计：388  折后合计：358  实收合计：357.5  抹零合计：0.5  找零合计：27  现金余额合计：220");
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    // Only the start of the file name is compared; what follows it is left open.
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/收银报表（按付款方式）明细")));
    const Sheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--收银报表（按付款方式）明细");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59");
    // The text is UTF-8 and each of the five characters takes three bytes, so 15 bytes are exactly
    // the label. The time after it changes with each run and is not compared.
    EXPECT_EQ(s.text("A3").substr(0, 15), "打印时间：");
    // Report rows start at sheet row 5, so the nine rows fill 5 to 13, the closing line follows in
    // 14, and the signature and filter line stand in 16 and 17.
    EXPECT_EQ(s.text("A5"), "会员卡");
    EXPECT_EQ(s.text("C5"), "202612260001");
    EXPECT_EQ(s.text("A7"), "小计：");
    EXPECT_EQ(s.text("D7"), "60");
    EXPECT_EQ(s.text("A13"), "合计：");
    EXPECT_EQ(s.text("D13"), "355");
    EXPECT_EQ(s.text("A14"), form->closingLabel()->text().toStdString());
    EXPECT_EQ(s.text("D16"), "制单人：张三");
    EXPECT_EQ(s.text("A17"),
              "查询条件：区域：（--全部--）；帐单编号：（）；收银员：（）；付款方式：（--全部--）；"
              "类型：（明细）；范围：（当前记录）");
    // Only methods with more than one row are merged: 会员卡 in rows 5 and 6, 现金 in 10 and 11. 信用卡
    // has the single row 8 and no merge. The other two merges belong to the signature and the
    // filter line.
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A6", "A10:A11", "D16:E16", "A17:E17"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // An empty detail: its "小计：" row and its "合计：" row are counted and exported.
    type->setCurrentText("明细");
    form->findChild<QComboBox *>("Combo5")->setCurrentText("当前记录");
    // A prefix of real bill numbers, which finds nothing because the bill is compared as a whole
    // key.
    form->findChild<QLineEdit *>("Text11")->setText("20261226000");
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form->grid()->rows(), 3);
    EXPECT_EQ(form->countLabel()->text(), "共 2 条");
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 2) << messages.shown.join("; ").toStdString();
    const Sheet empty(opened[1]);
    EXPECT_EQ(empty.text("A5"), "小计：");
    EXPECT_EQ(empty.text("D5"), "");
    EXPECT_EQ(empty.text("A6"), "合计：");
    EXPECT_EQ(empty.text("D6"), "0");
    EXPECT_EQ(empty.text("A7"), "折前合计：  折后合计：  实收合计：  抹零合计：  找零合计：  现金余额合计：");
    // Two report rows instead of nine move the footer up by seven, from D16 to D9 and from A17 to
    // A10, and with no method rows there is nothing else to merge.
    EXPECT_EQ(empty.merges, (std::set<std::string>{"D9:E9", "A10:E10"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // Two areas of three: their names one after the other.
    report::TickSelection two;
    // Only the names are set, because the area text is built from them and not from the keys.
    two.all = false;
    two.names = QStringList{"大厅", "雅座"};
    EXPECT_EQ(CashierAreaText(CashierByMethodReport(), two), "大厅雅座");
}

// This form's print stores the window at the click, as its query does.
TEST_P(CashierByMethodTest, PrintingBeforeAnyQueryRunsItAndPrintsItsRun) {
    lumora::testing::MessageRecorder messages;
    lumora::testing::ExportSession exports(station());
    ASSERT_TRUE(exports.writeTemplates({kByMethodSummaryWorkbook}));
    std::unique_ptr<QWidget> widget(MakeCashierByMethodForm());
    auto *form = qobject_cast<CashierReportForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    form->setWindow(kDay);
    // No query came before this click, so the print has to fetch its own rows.
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(form->filled());
    // The current time is passed in, yet the fixed day is expected back, so the window must come
    // from what the click stored.
    EXPECT_EQ(report::ReadRememberedWindow(QDateTime::currentDateTime()), kDay);
    ASSERT_EQ(exports.opened.size(), 1);
    const Sheet s(exports.opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--收银报表（按付款方式）汇总");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59");
    // The three methods take rows 5 to 7 of the summary sheet, which puts the total in row 8.
    EXPECT_EQ(s.text("A8"), "合计：");
    EXPECT_EQ(s.text("B8"), "355");
}

} // namespace

// TEST_P only defines the tests; they run through this instantiation, once for each database
// engine.
LUMORA_ON_BOTH_ENGINES(CashierByMethodTest);
