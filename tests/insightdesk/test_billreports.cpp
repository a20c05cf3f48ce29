// The bill journal (帐单流水) and the bill statistics (帐单统计) on a small house whose answers are
// known by hand: bills of every state at both ends of the window and one past it, a bill on a table
// deleted since, an archived bill, and lines of every kind (ordinary, cancelled, gifts, a line with
// both reason keys, reasons deleted since, NULL cells). The statements as tables of (filters,
// expected rows); both forms driven through a query and a print, the workbooks read back.
#include "db/connection.h"
#include "db/decimal.h"
#include "grid_rows.h"
#include "insightdesk/billjournal.h"
#include "insightdesk/billstatistics.h"
#include "report/reportgrid.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::DatabaseTest;
using lumora::testing::GridRows;

using Sheet = lumora::testing::WorkbookSheet;

namespace {

// Both ends belong to the window: a bill opened at 04:59:59 on the 27th is in, one opened at
// 05:00:00 is out.
const report::TimeWindow kDay{QDateTime(QDate(2026, 12, 26), QTime(5, 0, 0)),
                              QDateTime(QDate(2026, 12, 27), QTime(4, 59, 59))};

// A row of 19 cells: the caption in column 0 and the given cells, the others empty.
QString SumRow(const QString &caption, const std::map<int, QString> &cells) {
    // The statistics detail has 19 columns: the 18 of the journal, with the state moved to the
    // front, and the minutes. Joined with "|" the row can be compared directly with what GridRows
    // returns.
    QStringList row(19);
    row[0] = caption;
    for (const auto &[column, text] : cells)
        row[column] = text;
    return row.join('|');
}

// The keys serve as names too, which is enough for the tests using it: they check the bills found,
// not the filter text.
report::TickSelection Only(const QStringList &keys) {
    report::TickSelection s;
    s.all = false;
    s.keys = keys;
    s.names = keys;
    return s;
}

// The fixture fills current and history tables with a few bills and lines. Sums, counts and
// minutes in the tests are worked out by hand from these rows, so a changed amount has to be
// followed through the summary, the detail and the printed sheets.
class BillReportsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so the statements
        // below need this check.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The history tables are emptied as well as the current ones, since the tests read both.
        for (const char *table : {"kovarin_sy", "kovarin_fkf", "kovarin_syfrelation", "kovarin_th",
                                  "kovarin_dingdan", "kovarin_dingdan1", "kovarin_detail", "kovarin_detail1",
                                  "kovarin_tcyy", "kovarin_zs", "kovarin_qyxx"})
            exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq000001', '金湖酒楼')");
        // sy03 has no name; 热菜 serves 大厅 and sy03, 凉菜 serves 包间.
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy01', '大厅', 1), ('sy02', '包间', "
             "2),"
             " ('sy03', NULL, 3)");
        exec("insert into kovarin_fkf (fkrfnbr, fkname) values ('fk01', '热菜'), ('fk02', '凉菜')");
        // A department is tied to areas, not to tables. A bill therefore reaches its department
        // through its table and that table's area: th01 lies in sy01, which fk01 serves.
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk01'), ('sy02', 'fk02'),"
             " ('sy03', 'fk01')");
        // There is no th09, although a bill below names it. That bill stands for one whose table
        // was deleted.
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'),"
             " ('th02', '2', 'sy02'), ('th03', '3', 'sy03')");
        // The current and the history bills have the same columns, so one column list serves both
        // inserts.
        const QString bills =
            "(udrfnbr, udtwh, udthtainum, udflag, udysjine, udzhjine, udssjine, udml, udzkl, udname, "
            "udnumber,"
            " udwaiter, uddcczy, udssy, udday, udjztime, udxkflag, udfapiao, uddesc) values ";
        // B2 opens at the window's first second, B3 (still open) at its last, the bill after it one
        // second later; B4 was checked out before it was opened; B5's table th09 was deleted since.
        exec("insert into kovarin_dingdan " + bills +
             "('202612260001', 'th01', '1', '完成', 100, 90, 90, 0, 90, '会员甲', 4, '王五', '赵六', '张三',"
             " '2026-12-26 11:00:30', '2026-12-26 12:15:10', '已消库', '否', '靠窗'),"
             "('202612260002', 'th02', '2', '完成', 200, 180, 179.5, 0.5, 100, NULL, 6, '钱七', '赵六', "
             "'李四',"
             " '2026-12-26 05:00:00', '2026-12-26 06:00:59', '已消库', '是', NULL),"
             "('202612260003', 'th03', '3', '进行中', 50, 50, NULL, NULL, 100, NULL, NULL, '王五', '孙八', "
             "NULL,"
             " '2026-12-27 04:59:59', NULL, '未消库', NULL, NULL),"
             "('202612260004', 'th01', '1', '取消', 30, 30, 0, NULL, 100, NULL, 2, '钱七', '孙八', '张三',"
             " '2026-12-26 18:00:00', '2026-12-26 17:50:00', '未消库', '否', NULL),"
             "('202612260005', 'th09', '9', '完成', 10, 10, 10, 0, 100, NULL, 1, '王五', '赵六', '张三',"
             " '2026-12-26 20:00:00', '2026-12-26 20:30:00', '已消库', '否', NULL),"
             "('202612270001', 'th01', '1', '完成', 999, 999, 999, 0, 100, NULL, 1, '王五', '赵六', '张三',"
             " '2026-12-27 05:00:00', '2026-12-27 06:00:00', '已消库', '否', NULL)");
        // The number of the archived bill begins with another day, but it was opened inside the
        // window. Only the choice of the history table decides whether it is listed.
        exec("insert into kovarin_dingdan1 " + bills +
             "('202612200001', 'th02', '2', '完成', 88, 88, 88, 0, 100, NULL, 3, '钱七', '赵六', '李四',"
             " '2026-12-26 20:00:00', '2026-12-26 21:00:00', '已消库', '否', NULL)");
        // Just one cancel reason and one gift reason exist. The keys ut99 and zs99 in the lines
        // below point to nothing, as after a deletion.
        exec("insert into kovarin_tcyy (utrfnbr, utname) values ('ut01', '上错菜')");
        exec("insert into kovarin_zs (zsrfnbr, zsname) values ('zs01', '老顾客')");
        // This column list too is shared by the current and the history table.
        const QString lines =
            "(derfnbr, deudnbr, despname, deunit, deprice, dejiajia, demany, dejine, dekouwei,"
            " dezuofa, deutnbr, dezsnbr) values ";
        // B1: two lines of one item, a cancelled line, a gift, a cancelled line whose reason was
        // deleted, a line of NULLs with both reason keys, and a gift whose reason was deleted.
        exec("insert into kovarin_detail " + lines +
             "('202612260001001', '202612260001', '红烧肉', '份', 38, 0, 1, 38, '', '', NULL, NULL),"
             "('202612260001002', '202612260001', '红烧肉', '份', 38, 0, 2, 76, '微辣', '', NULL, NULL),"
             "('202612260001003', '202612260001', '啤酒', '瓶', 10, 0, 1, 10, '', '', 'ut01', NULL),"
             "('202612260001004', '202612260001', '果盘', '份', 20, 0, 1, 20, '', '', NULL, 'zs01'),"
             "('202612260001005', '202612260001', '米饭', '碗', 2, 0, 1.5, 3, '', '', 'ut99', NULL),"
             "('202612260001006', '202612260001', NULL, NULL, 5, NULL, 1, 5, NULL, NULL, 'ut01', 'zs01'),"
             "('202612260001007', '202612260001', '茶', '壶', 8, 0, 1, 8, '', '', NULL, 'zs99'),"
             "('202612260002001', '202612260002', '鱼', '条', 60, 0, 3, 180, '', '', NULL, NULL)");
        exec("insert into kovarin_detail1 " + lines +
             "('202612200001001', '202612200001', '汤', '份', 88, 0, 1, 88, '', '', NULL, NULL)");
    }

    // The starting point of the cases: completed current bills of the day, with the three tick
    // selections left at their defaults. A case changes only the fields it is about.
    static BillFilter Day() {
        BillFilter f;
        f.window = kDay;
        f.state = QStringLiteral("完成");
        return f;
    }

    // A test that prints calls this first with the workbooks it needs. A failed ASSERT here ends
    // this function only; the test itself goes on and shows the failure.
    void WriteTemplates(const QStringList &names) {
        QDir().mkpath(station().path("model"));
        for (const QString &name : names)
            ASSERT_EQ(report::WriteTemplate(*report::FindWorkbookTemplate(name),
                                            station().path("model/" + report::TemplateFileName(name))),
                      "OK");
    }
};

// The 18 cells of the first bill in the order of the journal's columns. The statistics test takes
// its first 14 cells, up to the checkout time, to build the detail row.
const QString kB1 = "202612260001|1|100|90|90|0|90|会员甲|4|王五|赵六|张三|2026-12-26 11:00:30|2026-12-26 "
                    "12:15:10|完成|已消库|否|靠窗";
// The member and the remark of this bill are NULL and show as empty cells, hence the "||" and the
// closing "|".
const QString kB2 = "202612260002|2|200|180|179.5|0.5|100||6|钱七|赵六|李四|2026-12-26 05:00:00|2026-12-26 "
                    "06:00:59|完成|已消库|是|";

TEST_P(BillReportsTest, TheJournalListsTheBillsOfEveryFilter) {
    // The function changes a fresh day filter, so a case names only what differs from it.
    struct Case {
        const char *what;
        std::function<void(BillFilter &)> set;
        QStringList bills; // the keys listed, or whole rows where a case checks them
    };
    // The people's names combine: 王 fits the waiter of bills 1, 3 and 5, 赵 the order taker of 1, 2
    // and 5, so with 张 as cashier 1 and 5 remain. The department fk01 serves sy01 and sy03, which
    // brings the bills of th01 and th03. Area sy01 together with table th02 leaves nothing,
    // because a bill must satisfy both lists and th02 lies in sy02.
    const Case cases[] = {
        {"completed bills by key; the bill of a deleted table stays while every list is ticked",
         [](BillFilter &) {},
         {"202612260001", "202612260002", "202612260005"}},
        {"every state: both ends of the window are in, the second after it is not",
         [](BillFilter &f) { f.state = "--全部--"; },
         {"202612260001", "202612260002", "202612260003", "202612260004", "202612260005"}},
        {"one state", [](BillFilter &f) { f.state = "取消"; }, {"202612260004"}},
        {"the bill number by containment", [](BillFilter &f) { f.bill = "0002"; }, {"202612260002"}},
        {"waiter, order taker and cashier by containment",
         [](BillFilter &f) {
             f.state = "--全部--";
             f.waiter = "王";
             f.taker = "赵";
             f.cashier = "张";
         },
         {"202612260001", "202612260005"}},
        {"a typed text is matched as typed, its blanks too", [](BillFilter &f) { f.cashier = " 张三"; }, {}},
        {"one area: through the bill's table, so the deleted table's bill is out",
         [](BillFilter &f) {
             f.state = "--全部--";
             f.areas = Only({"sy01"});
         },
         {"202612260001", "202612260004"}},
        {"one department: the tables of the areas it serves",
         [](BillFilter &f) {
             f.state = "--全部--";
             f.departments = Only({"fk01"});
         },
         {"202612260001", "202612260003", "202612260004"}},
        {"a ticked table in an unticked area counts nowhere",
         [](BillFilter &f) {
             f.areas = Only({"sy01"});
             f.tables = Only({"th02"});
         },
         {}},
        {"the history table", [](BillFilter &f) { f.history = true; }, {"202612200001"}},
    };
    for (const Case &c : cases) {
        // The filter is built anew for each case, so no change carries over into the next one.
        BillFilter filter = Day();
        c.set(filter);
        const report::RunResult result = RunBillJournal(filter);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        QStringList keys;
        // Only the first cell, the bill number, is compared here; two whole rows are checked after
        // the loop.
        for (const QString &row : GridRows(BillJournalLayout(), *result.rows))
            keys << row.section('|', 0, 0);
        EXPECT_EQ(keys, c.bills) << c.what;
    }
    // Every field as the database gives it, a NULL as nothing.
    const report::RunResult day = RunBillJournal(Day());
    ASSERT_TRUE(day.ok());
    EXPECT_EQ(GridRows(BillJournalLayout(), *day.rows).mid(0, 2), (QStringList{kB1, kB2}));

    // Quotes, "%" and "--" in the boxes must remain plain text to search for.
    BillFilter hostile = Day();
    hostile.waiter = "王' or '1'='1";
    hostile.bill = "%' --";
    // The statement carries a "?" for each typed text and collects the texts in values. The two
    // counts must agree, and no part of what was typed may stand in the statement itself.
    QVariantList values;
    const QString sql = BillJournalStatement(hostile, &values);
    EXPECT_FALSE(sql.contains("'1'") || sql.contains("王")) << sql.toStdString();
    EXPECT_EQ(sql.count('?'), values.size());
    // The run succeeds and finds nothing, since no waiter or bill number contains these texts.
    const report::RunResult none = RunBillJournal(hostile);
    ASSERT_TRUE(none.ok()) << none.status.toStdString();
    EXPECT_EQ(none.rows->recordCount(), 0);
}

TEST_P(BillReportsTest, TheLinesOfABillKeepEveryLineWithTheReasonsThatStillExist) {
    struct Case {
        const char *what;
        bool history;
        QString bill;
        QStringList lines;
    };
    // The totals of the first bill cover all seven lines: 1 + 2 + 1 + 1 + 1.5 + 1 + 1 = 8.5 in
    // quantity and 38 + 76 + 10 + 20 + 3 + 5 + 8 = 160 in amount. The last two cells of a line are
    // the cancel reason and the gift reason; with both keys set only the first is filled. For a
    // bill without lines the sums are empty, not 0.
    const Case cases[] = {
        {"ordinary, cancelled and gift lines, a NULL as 0; both keys give the cancel reason; a reason "
         "deleted since leaves the line with a blank reason; the totals take every line",
         false,
         "202612260001",
         {"红烧肉|份|38|0|1|38||||", "红烧肉|份|38|0|2|76|微辣|||", "啤酒|瓶|10|0|1|10|||上错菜|",
          "果盘|份|20|0|1|20||||老顾客", "米饭|碗|2|0|1.5|3||||", "0|0|5|0|1|5|0|0|上错菜|",
          "茶|壶|8|0|1|8||||", "合计：||||8.5|160||||"}},
        {"another bill", false, "202612260002", {"鱼|条|60|0|3|180||||", "合计：||||3|180||||"}},
        {"a bill without lines: the total row with empty sums", false, "202612260003", {"合计：|||||||||"}},
        {"the history lines", true, "202612200001", {"汤|份|88|0|1|88||||", "合计：||||1|88||||"}},
        {"the current bill is not among the history lines", true, "202612260001", {"合计：|||||||||"}},
    };
    for (const Case &c : cases) {
        const report::RunResult result = RunBillLines(c.history, c.bill);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        // Ten columns are compared. The eleventh is the line key, which the form keeps hidden.
        EXPECT_EQ(GridRows(BillLinesLayout(), *result.rows, 10), c.lines) << c.what;
    }
}

TEST_P(BillReportsTest, TheStatisticsCountAndSumPerStateAndTheirTotalsAgreeWithTheDetail) {
    struct Case {
        const char *what;
        std::function<void(BillFilter &)> set;
        QStringList rows;
    };
    // The completed bills are 1, 2 and 5: 100 + 200 + 10 = 310, 90 + 180 + 10 = 280, 90 + 179.5 +
    // 10 = 279.5, and 0.5 of rounding. In the detail, bill 1 runs from 11:00:30 to 12:15:10, which
    // is 75 whole minutes, and bill 4 from 18:00 to 17:50, which is -10. Column 9 adds up the
    // guests, 2 + 4 = 6, while the discount in column 7 is not summed.
    const Case cases[] = {
        {"summary of every state: a NULL amount adds nothing and shows 0",
         [](BillFilter &f) { f.state = "--全部--"; },
         {"取消|1|30|30|0|0", "完成|3|310|280|279.5|0.50", "进行中|1|50|50|0|0",
          "合计：|5|390|360|279.5|0.50"}},
        {"summary of the chosen state",
         [](BillFilter &) {},
         {"完成|3|310|280|279.5|0.50", "合计：|3|310|280|279.5|0.50"}},
        {"summary of no bill: the total row alone, empty",
         [](BillFilter &f) { f.bill = "x"; },
         {"合计：|||||"}},
        {"detail by state, a subtotal per state; minutes on whole minutes, negative when checked out "
         "before opening",
         [](BillFilter &f) {
             f.detail = true;
             f.state = "--全部--";
             f.areas = Only({"sy01"});
         },
         {"取消|202612260004|1|30|30|0|0|100||2|钱七|孙八|张三|2026-12-26 18:00:00|2026-12-26 "
          "17:50:00|-10|未消库|否|",
          SumRow("小计：", {{3, "30"}, {4, "30"}, {5, "0"}, {6, "0"}, {9, "2"}}),
          "完成|" + kB1.section('|', 0, 13) + "|75|已消库|否|靠窗",
          SumRow("小计：", {{3, "100"}, {4, "90"}, {5, "90"}, {6, "0"}, {9, "4"}}),
          SumRow("合计：", {{3, "130"}, {4, "120"}, {5, "90"}, {6, "0"}, {9, "6"}})}},
        {"detail of a bill still open: -1 minutes",
         [](BillFilter &f) {
             f.detail = true;
             f.state = "进行中";
         },
         {"进行中|202612260003|3|50|50|0|0|100||0|王五|孙八||2026-12-27 04:59:59||-1|未消库||",
          SumRow("小计：", {{3, "50"}, {4, "50"}, {5, "0"}, {6, "0"}, {9, "0"}}),
          SumRow("合计：", {{3, "50"}, {4, "50"}, {5, "0"}, {6, "0"}, {9, "0"}})}},
        {"detail of no bill: one empty subtotal row and the empty total row",
         [](BillFilter &f) {
             f.detail = true;
             f.bill = "x";
         },
         {SumRow("小计：", {}), SumRow("合计：", {})}},
    };
    for (const Case &c : cases) {
        BillFilter filter = Day();
        c.set(filter);
        const report::RunResult result = RunBillStatistics(filter);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        // The layout must be the one for the same detail setting as the run, because summary and
        // detail have different columns.
        EXPECT_EQ(GridRows(BillStatisticsLayout(filter.detail), *result.rows), c.rows) << c.what;
    }
    // The summary's states and totals are the detail's subtotals and total, over the same filters; the
    // summary shows its rounding amounts "#0.00", the detail their plain figure (a state of no rounding
    // amount shows "0" in both).
    const auto RoundingText = [](const QString &plain) {
        // "0.5" becomes "0.50" to match the summary. A plain "0" and a text that is no number,
        // such as an empty cell, are returned unchanged.
        const std::optional<db::Money> m = db::Money::Parse(plain);
        return m && plain != "0" ? m->fixedText(2) : plain;
    };
    // The comparison runs once over several states and once over a single one, so both the change
    // from one state to the next and the lone subtotal are covered.
    for (const QString &state : {QStringLiteral("--全部--"), QStringLiteral("完成")}) {
        BillFilter summary = Day();
        summary.state = state;
        // The detail filter is copied from the summary's after its state is set, so the two runs
        // differ in nothing but the type.
        BillFilter detail = summary;
        detail.detail = true;
        const QStringList sums = GridRows(BillStatisticsLayout(false), *RunBillStatistics(summary).rows);
        const QStringList rows = GridRows(BillStatisticsLayout(true), *RunBillStatistics(detail).rows);
        QStringList fromDetail;
        // A subtotal row carries its caption where the bills carry their state, so the state of
        // the last bill read is kept for it.
        QString state0;
        // bills counts the bills since the last subtotal, index those of the whole run.
        int bills = 0, index = 0;
        for (const QString &row : rows) {
            const QStringList cells = row.split('|');
            // A subtotal is rewritten as a summary row. The one for 完成 becomes
            // "完成|3|310|280|279.5|0.50": the state, the bills counted, and columns 3 to 6.
            if (cells[0] == "小计：" || cells[0] == "合计：") {
                fromDetail << (cells[0] == "小计：" ? state0 : cells[0]) + "|" + QString::number(bills) +
                                  "|" + cells[3] + "|" + cells[4] + "|" + cells[5] + "|" +
                                  RoundingText(cells[6]);
                // The count starts again after a subtotal. When the total row is reached it is
                // therefore 0, and the line after the loop puts the count of the whole run in its
                // place.
                bills = cells[0] == "小计：" ? 0 : bills;
                continue;
            }
            state0 = cells[0];
            ++bills;
            ++index;
        }
        // The total's count is every bill.
        fromDetail.last() = fromDetail.last().section('|', 0, 0) + "|" + QString::number(index) + "|" +
                            fromDetail.last().section('|', 2);
        // The summary rows and the rows rebuilt from the detail must also come in the same order
        // of states.
        EXPECT_EQ(fromDetail, sums) << state.toStdString();
    }
}

TEST(BillMinutesTest, WholeMinutesFromOpeningToCheckout) {
    struct Case {
        const char *opened, *settled;
        qint64 minutes;
    };
    // Seconds are dropped from both times before they are subtracted. From 10:00:59 to 10:01:00 is
    // therefore 1 minute although one second passed, and from 10:00:00 to 10:59:59 is 59. "+9:30"
    // reads as 9:30, half an hour before 10:00, hence -30. A text that gives no valid time results
    // in -1.
    const Case cases[] = {
        {"2026-12-26 10:00:59", "2026-12-26 10:01:00", 1},
        {"2026-12-26 10:00:00", "2026-12-26 10:59:59", 59},
        {"2026-12-26 23:59:00", "2026-12-27 00:01:00", 2},
        {"2026-12-26 10:05:00", "2026-12-26 10:00:59", -5},
        // Texts read as the parts' numbers read: blanks around the time, a sign, no number, no such day.
        {" 2026-12-26 10:00:00", "2026-12-26 +9:30:00 ", -30},
        {"2026-12-26 10:00:00", "2026-12-26 1x:00:00", -1},
        {"2026-02-30 10:00:00", "2026-03-01 10:00:00", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BillMinutes(QString::fromLatin1(c.opened), QString::fromLatin1(c.settled)), c.minutes)
            << c.opened << " " << c.settled;
    // A bill still open has no checkout time, and this is the -1 that the statistics detail shows
    // for it.
    EXPECT_EQ(BillMinutes(QStringLiteral("2026-12-26 10:00:00"), QString()), -1) << "no checkout";
}

TEST_P(BillReportsTest, TheJournalFormFollowsTheCurrentBillAndPrintsItWithItsLines) {
    lumora::testing::MessageRecorder messages;
    session::SetCurrentUser({"us01", "张三"});
    WriteTemplates({kBillJournalWorkbook});
    QStringList opened;
    // The opener writes to a variable of this test, so the earlier opener is put back at the end,
    // before that variable goes out of scope.
    const report::WorkbookOpener previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });

    // The factory returns a plain QWidget. The cast is needed to reach the window, the tick lists
    // and the two grids, and the unique_ptr owns the form.
    std::unique_ptr<QWidget> widget(MakeBillJournalForm());
    auto *form = qobject_cast<BillReportForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "帐单流水");
    EXPECT_EQ(form->windowTitle(), "帐单查询");
    auto *state = form->findChild<QComboBox *>("Combo4");
    ASSERT_NE(state, nullptr);
    // The form opens on the completed bills, so the first query below lists three.
    EXPECT_EQ(state->currentText(), "完成");
    EXPECT_EQ(state->count(), 6);
    ASSERT_EQ(form->lists().areas->count(), 3);
    EXPECT_EQ(form->lists().areas->entryText(2), "无") << "an area without a name";
    // The area without a name shows "无", but its tag is still the key, so it can be told apart.
    EXPECT_EQ(form->lists().areas->entryTag(2), "sy03");
    EXPECT_EQ(form->lists().departments->count(), 2);
    EXPECT_EQ(form->lists().tables->count(), 3);

    // The bills lie on a fixed day, so the test sets the window itself.
    form->setWindow(kDay);
    form->findChild<QPushButton *>("Command2")->click();
    // The result of the query starts a second read, that of the first bill's lines. The checks on
    // the lines grid below need both to have ended.
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form->grid()->rows(), 4);
    EXPECT_EQ(form->countLabel()->text(), "共 3 条") << "bills only: the list has no total row";
    report::ReportGrid *lines = form->detailGrid();
    ASSERT_NE(lines, nullptr);
    // The heading, seven lines and the total row make nine.
    ASSERT_EQ(lines->rows(), 9) << "the first bill's lines follow the new result";
    EXPECT_EQ(lines->text(1, 0), "红烧肉");
    EXPECT_EQ(lines->rowSpan(0, 0), 2) << "two neighbouring lines of one item show it once";
    EXPECT_EQ(lines->text(8, 5), "160");
    EXPECT_TRUE(lines->isColumnHidden(10)) << "the line key is read, not shown";

    // The model counts rows without the heading, so its row 1 is the second bill, 202612260002.
    // Making it current is enough to read its lines; no button is clicked.
    form->grid()->setCurrentIndex(form->grid()->model()->index(1, 0));
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(lines->rows(), 3);
    EXPECT_EQ(lines->text(1, 0), "鱼");

    // Printed after a box changed, the list standing on the second bill, which the run of the boxes at
    // the click does not list: nothing prints, and the list stands on the first bill of that run.
    form->findChild<QLineEdit *>("Text2")->setText("王五");
    // The waiter 王五 leaves bills 1 and 5 among the completed ones, while the current bill 2 was
    // served by 钱七. The run at the click therefore cannot find the bill to print.
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(form->grid()->rows(), 3) << "the bills of 王五";
    EXPECT_EQ(lines->text(1, 0), "红烧肉");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(messages.shown, QStringList{"请选择要打印的记录！"});
    EXPECT_EQ(messages.titles, QStringList{"错误信息"});
    messages.shown.clear();
    messages.titles.clear();

    // The window's end a second earlier keeps the first bill: the print runs it and prints that bill
    // with its lines once they are read.
    form->setWindow({kDay.start, kDay.end.addSecs(-1)});
    // The changed window makes the print run the query again. Bill 1 is current and is listed
    // again, so this time it is printed; cell A2 below shows the shortened end, 04:59:58.
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/帐单流水")));
    const Sheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--帐单查询");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:58");
    EXPECT_EQ(s.text("A3"), "帐单号：202612260001");
    EXPECT_EQ(s.text("E3").substr(0, 15), "打印时间：");
    // The head of the sheet comes from the bill's own row: people and table in row 4, the times
    // and the guests in row 5, the amounts and the discount in row 6.
    const std::map<std::string, std::string> fields = {{"A4", "台位号"},
                                                       {"B4", "1"},
                                                       {"D4", "会员甲"},
                                                       {"F4", "王五"},
                                                       {"H4", "赵六"},
                                                       {"J4", "张三"},
                                                       {"B5", "2026-12-26 11:00:30"},
                                                       {"F5", "2026-12-26 12:15:10"},
                                                       {"J5", "4"},
                                                       {"B6", "100"},
                                                       {"D6", "90"},
                                                       {"F6", "90"},
                                                       {"H6", "0"},
                                                       {"J6", "90"},
                                                       {"B7", "完成"},
                                                       {"D7", "靠窗"},
                                                       {"H7", "否"},
                                                       {"J7", "已消库"}};
    for (const auto &[cell, text] : fields)
        EXPECT_EQ(s.text(cell), text) << cell;
    // The lines start at row 9, so seven of them end at row 15 and the total stands in row 16. The
    // signature follows three rows below the total, and the filters come right after it. Unlike
    // the grid, the sheet repeats the name of neighbouring lines of one item.
    EXPECT_EQ(s.text("A9"), "红烧肉");
    EXPECT_EQ(s.text("A10"), "红烧肉");
    EXPECT_EQ(s.text("I11"), "上错菜");
    EXPECT_EQ(s.text("A16"), "合计：");
    EXPECT_EQ(s.text("E16"), "8.5");
    EXPECT_EQ(s.text("I19"), "制单人：张三");
    // The filter line names the waiter although the box was filled after the first query: it
    // belongs to the run that was printed.
    EXPECT_EQ(s.text("A20"),
              "查询条件：   区域：（全部）；台位：（全部）；部门：（全部）；帐单号：（）；服务员：（王五）；"
              "开单人：（）；收银员：（）；状态：（完成）；范围：（当前记录）");
    // Just the signature and the filter line are merged, so no item cells are joined.
    EXPECT_EQ(s.merges, (std::set<std::string>{"I19:J19", "A20:J20"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // The second bill of the run picked, and the end a second earlier still: the print stands the new
    // run on that bill and prints it, with its lines (none: the "合计：" row alone).
    form->grid()->setCurrentIndex(form->grid()->model()->index(1, 0));
    // Picking the bill starts a read of its lines, which is waited for before the window is
    // changed.
    ASSERT_TRUE(report::WaitForReportWorkers());
    form->setWindow({kDay.start, kDay.end.addSecs(-2)});
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 2) << messages.shown.join("; ").toStdString();
    // The current index leaves the heading out and text counts it, hence the + 1. The new run has
    // kept the picked bill instead of going back to the first.
    EXPECT_EQ(form->grid()->text(form->grid()->currentIndex().row() + 1, 0), "202612260005");
    EXPECT_EQ(Sheet(opened[1]).text("A3"), "帐单号：202612260005");
    EXPECT_EQ(Sheet(opened[1]).text("A9"), "合计：");

    // A query that lists no bill leaves nothing to print; its lines grid is the "合计：" row alone.
    form->findChild<QLineEdit *>("Text1")->setText("x");
    form->findChild<QPushButton *>("Command2")->click();
    // With no bill listed, the lines of the bill shown before must go too; the heading and the
    // total row with empty sums are left.
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(form->countLabel()->text(), "共 0 条");
    ASSERT_EQ(lines->rows(), 2);
    EXPECT_EQ(lines->text(1, 0), "合计：");
    EXPECT_EQ(lines->text(1, 4), "");
    EXPECT_EQ(lines->text(1, 5), "");
    EXPECT_TRUE(lines->isColumnHidden(10));
    // No bill is current now, so the print stops at the same message as before and the number of
    // workbooks stays at two.
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_EQ(messages.shown, QStringList{"请选择要打印的记录！"});
    EXPECT_EQ(messages.titles, QStringList{"错误信息"});
    EXPECT_EQ(opened.size(), 2);

    // The opener refers to variables of this test, so it must be gone before they are.
    report::SetWorkbookOpener(previous);
    session::ClearCurrentUser();
}

TEST_P(BillReportsTest, TheStatisticsFormRefusesEmptyListsAndPrintsTheTypeAtTheClick) {
    lumora::testing::MessageRecorder messages;
    session::SetCurrentUser({"us01", "张三"});
    // The type box decides which of the two workbooks is printed, so both templates are written.
    WriteTemplates({kBillStatisticsSummaryWorkbook, kBillStatisticsDetailWorkbook});
    QStringList opened;
    const report::WorkbookOpener previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    std::unique_ptr<QWidget> widget(MakeBillStatisticsForm());
    auto *form = qobject_cast<BillReportForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "帐单统计");
    form->setWindow(kDay);

    // With areas and tables unticked only the areas' refusal is shown.
    form->lists().areas->tickAll(false);
    form->lists().tables->tickAll(false);
    // The lists are checked one after another and the first without a tick ends the click, so one
    // message appears although two lists are empty.
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown, QStringList{"请选择区域！"});
    form->lists().areas->tickAll(true);
    // The tables are still unticked here, so this message also shows that the departments are
    // checked before the tables.
    form->lists().departments->tickAll(false);
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.last(), "请选择部门！");
    form->lists().departments->tickAll(true);
    form->lists().tables->tickAll(true);
    // The refusals are cleared so that the check at the end sees only messages from the queries
    // and the print.
    messages.shown.clear();

    form->findChild<QComboBox *>("Combo5")->setCurrentText("汇总");
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // The heading row, the one state 完成 and the total row.
    ASSERT_EQ(form->grid()->rows(), 3) << "the state and the total";

    // The type box changed after the query: the print runs the detail first, the grid shows it, and
    // the sheet is that run's.
    form->findChild<QComboBox *>("Combo5")->setCurrentText("明细");
    // The grid still shows the summary at this click. The sheet must not mix its rows with the
    // detail's columns, so the new type is queried first.
    form->findChild<QPushButton *>("Command3")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // The heading, three bills, one subtotal and one total make six rows. The count label leaves
    // out only the heading, whereas in the journal it counts bills alone.
    ASSERT_EQ(form->grid()->rows(), 6);
    EXPECT_EQ(form->countLabel()->text(), "共 5 条") << "bills, the subtotal and the total";
    EXPECT_EQ(form->grid()->rowSpan(0, 0), 3) << "the state's bills show it once";
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/帐单统计（明细）")));
    // The bills start at row 5 of this sheet: three of them to row 7, the subtotal in row 8, the
    // total in row 9, the signature in row 12 and the filters in row 13.
    const Sheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--帐单统计（明细）");
    EXPECT_EQ(s.text("A5"), "完成");
    EXPECT_EQ(s.text("B5"), "202612260001");
    // Column P is the sixteenth, the minutes of bill 1 from 11:00 to 12:15.
    EXPECT_EQ(s.text("P5"), "75");
    EXPECT_EQ(s.text("E6"), "180");
    EXPECT_TRUE(s.numbers.count("E6")) << "figures go in as numbers";
    EXPECT_EQ(s.text("A8"), "小计：");
    // 90 + 179.5 + 10 from the three completed bills.
    EXPECT_EQ(s.text("F8"), "279.5");
    EXPECT_EQ(s.text("A9"), "合计：");
    // The guests of the three bills, 4 + 6 + 1.
    EXPECT_EQ(s.text("J9"), "11");
    EXPECT_EQ(s.text("O12"), "制单人：张三");
    EXPECT_EQ(s.text("A13"),
              "查询条件：   区域：（全部）；台位：（全部）；部门：（全部）；帐单编号：（）；类型：（明细）；"
              "服务员：（）；开单人：（）；收银员：（）；状态：（完成）；范围：（当前记录）");
    // A5:A7 joins the state over its three bills and leaves the subtotal in row 8 out.
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A7", "O12:S12", "A13:S13"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // The opener holds a reference to the list of this test, so it is replaced before the test
    // returns.
    report::SetWorkbookOpener(previous);
    session::ClearCurrentUser();
}

} // namespace

// Only the TEST_P cases of the fixture need this line. BillMinutesTest is a plain TEST and runs
// once, without a database.
LUMORA_ON_BOTH_ENGINES(BillReportsTest);
