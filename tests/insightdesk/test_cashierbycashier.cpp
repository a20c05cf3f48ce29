// The cashier report by cashier: its statements on a small day of takings whose figures are known by
// hand, and the form driven through one query and its workbook.
#include "insightdesk/cashierbycashier.h"
#include "insightdesk/cashierbycashierstatements.h"

#include "db/decimal.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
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

using Sheet = lumora::testing::WorkbookSheet;

namespace {

// Both ends belong to the day to the second: the payment at 2026-12-27 05:00:00 is already
// outside. The summary sheet prints these bounds with their times, the detail sheet their dates
// alone.
const report::TimeWindow kDay{QDateTime(QDate(2026, 12, 26), QTime(5, 0, 0)),
                              QDateTime(QDate(2026, 12, 27), QTime(4, 59, 59))};

// One payment row: key, bill, cashier key and name, method, the six amounts (empty for NULL), the
// time of payment and its state.
struct Payment {
    // The order of these members is the order in which the rows below are written, and the
    // compiler cannot notice two swapped texts. addPayments lists its columns and values in the
    // same order.
    const char *key, *bill, *cashierKey, *cashier, *method;
    const char *syys, *syzhjine, *syzhl, *syml, *syfkjine, *syss;
    const char *time;
    // A row of twelve texts counts as a normal payment; the voided one gives a thirteenth.
    const char *state = "正常";
};

// Empty text becomes an invalid QVariant and so NULL, which differs from "0" in the table though
// both render as "0". Other text must parse as an amount, because the result is dereferenced
// directly.
QVariant Amount(const char *text) {
    return *text ? db::Money::Parse(QString::fromUtf8(text))->bound() : QVariant();
}

// Render passes these through db::Money; a field not listed shows its plain text, with NULL as an
// empty cell. xjye is no column of the payment inserts but the cash balance the report works out.
const QStringList kAmounts{"syys", "syzhjine", "syzhl", "syml", "syfkjine", "syss", "xjye"};

// Every field of the result's rows, amounts as their fixed-point text ("0" for NULL), "|" between.
QStringList Render(const db::RecordSet &rows, const QStringList &fields) {
    QStringList out;
    for (const QVariantList &row : rows.rows()) {
        QStringList cells;
        for (const QString &f : fields) {
            // Looked up by name, so the column order of the statement does not matter; the order
            // of the cells comes from the field list.
            const QVariant v = row.value(rows.fieldIndex(f));
            cells << (kAmounts.contains(f) ? db::Money::FromValueOrZero(v).text() : v.toString());
        }
        out << cells.join('|');
    }
    return out;
}

// The cashier key stands beside the name because us01 appears under two names, and each pair of
// key and name has a line of its own.
const QStringList kSummaryFields{"syid", "syy",      "syys", "syzhjine", "syzhl",
                                 "syml", "syfkjine", "syss", "xjye"};
// The payment key comes first, so the expected lines pin which row carries the balance as well as
// the order of the rows.
const QStringList kDetailFields{"syrfnbr", "syy", "syudnbr", "syfkfs", "syzhl", "syfkjine", "sytime", "xjye"};

class CashierByCashierTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A return inside the base SetUp does not end this one. Without the check the statements
        // below would still be tried after a skip or fatal failure.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Rows already in these tables would change the sums and the counts of methods and areas,
        // all of which are worked out from the inserts below.
        for (const char *table : {"kovarin_sy", "kovarin_th", "kovarin_jsfs", "kovarin_dingdan",
                                  "kovarin_dingdan1", "kovarin_sybb", "kovarin_sybb1", "kovarin_qyxx"})
            exec(QStringLiteral("delete from ") + table);
        exec("insert into kovarin_sy (syrfnbr, syname, syorder) values ('sy000001', '大厅', 1), "
             "('sy000002', '包间', 2)");
        // There is no th000099, the table of the archived bill 202612250001, so that bill can be
        // led to no area.
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th000001', 'A1', 'sy000001'), "
             "('th000002', 'B1', 'sy000002')");
        // 现金券 contains the text 现金. Equality and containment therefore give different results, and
        // a voucher taken for cash would raise the balance.
        exec("insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj000001', '现金', 1), "
             "('uj000002', '银行卡', 2), ('uj000003', '现金券', 3)");
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy000001', '金湖酒楼')");
        // Bills of the current tables; 0007 stands at a table of 包间 under a second name of us01.
        addBills("kovarin_dingdan", {{"202612260001", "th000001"},
                                     {"202612260002", "th000002"},
                                     {"202612260003", "th000001"},
                                     {"202612260004", "th000001"},
                                     {"202612270005", "th000001"},
                                     {"202612260007", "th000002"},
                                     {"202612260008", "th000001"},
                                     {"202612260009", "th000001"}});
        // Bill-wide amounts stand on one row of a bill and are NULL on its others. Cash balances
        // by hand: 张三 60 - 10 = 50 and 0 for the card bill, 小张 30, 李四 (80 - 5) + (7 - 2) = 80,
        // together 160.
        addPayments("kovarin_sybb",
                    {// card and cash on one bill, the change on the card row: balance 60 - 10 = 50
                     {"20261226000001", "202612260001", "us01", "张三", "银行卡", "120", "100", "10", "0",
                      "50", "100", "2026-12-26 10:00:00"},
                     {"20261226000002", "202612260001", "us01", "张三", "现金", "", "", "", "", "60", "",
                      "2026-12-26 10:00:00"},
                     // change but no cash row: no change set against cash, balance 0 (抹零 NULL)
                     {"20261226000003", "202612260002", "us01", "张三", "银行卡", "80", "80", "5", "", "80",
                      "80", "2026-12-26 11:00:00"},
                     // cash with its own change and a voucher whose name contains 现金: 80 - 5 = 75
                     {"20261226000004", "202612260003", "us02", "李四", "现金", "95.5", "95.5", "5", "0.5",
                      "80", "95", "2026-12-26 12:00:00"},
                     {"20261226000005", "202612260003", "us02", "李四", "现金券", "", "", "", "", "20", "",
                      "2026-12-26 12:00:00"},
                     // voided, and one second after the window: never counted
                     {"20261226000006", "202612260004", "us02", "李四", "现金", "30", "30", "0", "0", "30",
                      "30", "2026-12-26 12:30:00", "作废"},
                     {"20261227000001", "202612270005", "us01", "张三", "现金", "40", "40", "0", "0", "40",
                      "40", "2026-12-27 05:00:00"},
                     // the same cashier key under another name: a line of its own with its own cash
                     {"20261226000007", "202612260007", "us01", "小张", "现金", "30", "30", "0", "0", "30",
                      "30", "2026-12-26 13:00:00"},
                     // two bills of one cashier in the same second: 0008 (cash 7 less change 2, and a card
                     // row) is split by 0009 in the detail's order
                     {"20261226000008", "202612260008", "us02", "李四", "现金", "10", "10", "2", "0", "7",
                      "10", "2026-12-26 14:00:00"},
                     {"20261226000009", "202612260009", "us02", "李四", "现金券", "5", "5", "0", "0", "5",
                      "5", "2026-12-26 14:00:00"},
                     {"20261226000010", "202612260008", "us02", "李四", "银行卡", "", "", "", "", "5", "",
                      "2026-12-26 14:00:00"}});
        // History: a bill whose table was deleted since, and one at a table of 大厅.
        addBills("kovarin_dingdan1", {{"202612250001", "th000099"}, {"202612250002", "th000001"}});
        // Both archived bills are paid inside the window although their numbers are of the day
        // before. Their balances are 50 and 25 - 5 = 20, together 70.
        addPayments("kovarin_sybb1", {{"20261225000001", "202612250001", "us02", "李四", "现金", "50", "50",
                                       "0", "0", "50", "50", "2026-12-26 09:00:00"},
                                      {"20261225000002", "202612250002", "us01", "张三", "现金", "25", "25",
                                       "5", "0", "25", "20", "2026-12-26 09:30:00"}});
    }

    // The table name is joined into the text, as a name cannot be bound; it comes from the
    // literals in SetUp. Key and seat are bound values.
    void addBills(const QString &table, const std::vector<std::pair<const char *, const char *>> &bills) {
        for (const auto &[bill, seat] : bills)
            exec("insert into " + table + " (udrfnbr, udtwh, udflag) values (?, ?, '完成')", {bill, seat});
    }

    // Column list, placeholders and values run in step: a column added to one has to go into the
    // others at the same place, and into Payment as well.
    void addPayments(const QString &table, const std::vector<Payment> &rows) {
        for (const Payment &p : rows)
            exec("insert into " + table +
                     " (syrfnbr, syudnbr, syid, syy, syfkfs, syys, syzhjine, syzhl, syml, syfkjine, syss, "
                     "sytime, "
                     "syflag) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QString::fromUtf8(p.key), QString::fromUtf8(p.bill), QString::fromUtf8(p.cashierKey),
                  QString::fromUtf8(p.cashier), QString::fromUtf8(p.method), Amount(p.syys),
                  Amount(p.syzhjine), Amount(p.syzhl), Amount(p.syml), Amount(p.syfkjine), Amount(p.syss),
                  QString::fromUtf8(p.time), QString::fromUtf8(p.state)});
    }

    // keys and names describe the same areas and have to be given in the same order. all is
    // cleared so that they stand for a partial choice.
    static report::TickSelection Areas(const QStringList &keys, const QStringList &names) {
        report::TickSelection s;
        s.all = false;
        s.keys = keys;
        s.names = names;
        return s;
    }

    // The status is checked with EXPECT because the ASSERT macros return without a value and do
    // not compile in a function that returns a list. The fields rendered follow filter.detail,
    // since the two kinds of run are compared on different columns.
    QStringList run(const CashierByCashierFilter &filter) {
        const report::RunResult result = RunCashierByCashier(filter);
        EXPECT_EQ(result.status, "OK");
        return Render(*result.rows, filter.detail ? kDetailFields : kSummaryFields);
    }
};

// set changes a filter that already holds the window, and in the detail test the detail flag, so a
// case states what differs and nothing else. name is printed when its rows do not match.
struct Case {
    const char *name;
    std::function<void(CashierByCashierFilter &)> set;
    QStringList rows;
};

TEST_P(CashierByCashierTest, SummaryLinesPerCashier) {
    // The first case shows how a line adds up. For 李四 paid is 80 + 20 + 7 + 5 + 5 = 117, change 5
    // + 2 = 7 and the balance 80 - 5 + 7 - 2 = 80, the voucher and card rows adding nothing to it.
    const std::vector<Case> cases = {
        {"every row of the day; the cash balance once per cashier line",
         [](CashierByCashierFilter &) {},
         {"us01|小张|30|30|0|0|30|30|30", "us01|张三|200|180|15|0|190|180|50",
          "us02|李四|110.5|110.5|7|0.5|117|110|80"}},
        {"a picked method is matched by equality (现金券 stays out)",
         [](CashierByCashierFilter &f) { f.method = "现金"; },
         {"us01|小张|30|30|0|0|30|30|30", "us01|张三|0|0|0|0|60|0|50",
          "us02|李四|105.5|105.5|7|0.5|87|105|80"}},
        {"typed text is matched by containment",
         [](CashierByCashierFilter &f) {
             // Containment brings in 现金券: paid for 李四 is 80 + 20 + 7 + 5 = 112, against 87 when 现金
             // is picked. The balance stays 80, because a voucher let in by the filter is still
             // not cash.
             f.method = "现金";
             f.methodTyped = true;
         },
         {"us01|小张|30|30|0|0|30|30|30", "us01|张三|0|0|0|0|60|0|50",
          "us02|李四|110.5|110.5|7|0.5|112|110|80"}},
        {"a method that keeps cash out: no cash, no change set against it",
         [](CashierByCashierFilter &f) { f.method = "银行卡"; },
         {"us01|张三|200|180|15|0|130|180|0", "us02|李四|0|0|0|0|5|0|0"}},
        {"--全部-- sets no condition",
         [](CashierByCashierFilter &f) { f.method = "--全部--"; },
         {"us01|小张|30|30|0|0|30|30|30", "us01|张三|200|180|15|0|190|180|50",
          "us02|李四|110.5|110.5|7|0.5|117|110|80"}},
        {"one area",
         [](CashierByCashierFilter &f) { f.areas = Areas({"sy000002"}, {"包间"}); },
         {"us01|小张|30|30|0|0|30|30|30", "us01|张三|80|80|5|0|80|80|0"}},
        {"a whole bill key",
         [](CashierByCashierFilter &f) { f.bill = "202612260001"; },
         {"us01|张三|120|100|10|0|110|100|50"}},
        {"part of a bill key matches nothing", [](CashierByCashierFilter &f) { f.bill = "20261226000"; }, {}},
        {"a whole cashier name",
         [](CashierByCashierFilter &f) { f.cashier = "李四"; },
         {"us02|李四|110.5|110.5|7|0.5|117|110|80"}},
        {"a quote in typed text is a value, not statement text",
         [](CashierByCashierFilter &f) { f.cashier = "李四' or '1'='1"; },
         {}},
        {"history keeps the bill whose table was deleted",
         [](CashierByCashierFilter &f) { f.history = true; },
         {"us01|张三|25|25|5|0|25|20|20", "us02|李四|50|50|0|0|50|50|50"}},
        {"history by area reads the current tables",
         [](CashierByCashierFilter &f) {
             // Bill 202612250002 is archived but its table th000001 is current and in 大厅, so it
             // stays with 25 - 5 = 20. The 50 of the other bill goes with its deleted table.
             f.history = true;
             f.areas = Areas({"sy000001"}, {"大厅"});
         },
         {"us01|张三|25|25|5|0|25|20|20"}},
    };
    for (const Case &c : cases) {
        // A new filter for each case, so nothing set by one reaches the next.
        CashierByCashierFilter filter;
        filter.window = kDay;
        c.set(filter);
        EXPECT_EQ(run(filter), c.rows) << c.name;
    }
}

TEST_P(CashierByCashierTest, DetailRowsCarryEachBillsBalanceOnce) {
    // Rows of one second are ordered by the method's text, not by its ujsx, under which 银行卡 (2)
    // would come before 现金券 (3). Bill 202612260008 is thus split by 202612260009 and must still
    // show 7 - 2 = 5 once; a test against the previous row alone would give it twice.
    const std::vector<Case> cases = {
        {"ordered by cashier key, time and method; the bill's balance on its first row",
         [](CashierByCashierFilter &) {},
         {"20261226000002|张三|202612260001|现金|0|60|2026-12-26 10:00:00|50",
          "20261226000001|张三|202612260001|银行卡|10|50|2026-12-26 10:00:00|0",
          "20261226000003|张三|202612260002|银行卡|5|80|2026-12-26 11:00:00|0",
          "20261226000007|小张|202612260007|现金|0|30|2026-12-26 13:00:00|30",
          "20261226000004|李四|202612260003|现金|5|80|2026-12-26 12:00:00|75",
          "20261226000005|李四|202612260003|现金券|0|20|2026-12-26 12:00:00|0",
          "20261226000008|李四|202612260008|现金|2|7|2026-12-26 14:00:00|5",
          "20261226000009|李四|202612260009|现金券|0|5|2026-12-26 14:00:00|0",
          "20261226000010|李四|202612260008|银行卡|0|5|2026-12-26 14:00:00|0"}},
        {"the bill's whole change counts, also from a row the filter hides",
         [](CashierByCashierFilter &f) { f.method = "现金"; },
         {"20261226000002|张三|202612260001|现金|0|60|2026-12-26 10:00:00|50",
          "20261226000007|小张|202612260007|现金|0|30|2026-12-26 13:00:00|30",
          "20261226000004|李四|202612260003|现金|5|80|2026-12-26 12:00:00|75",
          "20261226000008|李四|202612260008|现金|2|7|2026-12-26 14:00:00|5"}},
        {"history",
         [](CashierByCashierFilter &f) { f.history = true; },
         {"20261225000002|张三|202612250002|现金|5|25|2026-12-26 09:30:00|20",
          "20261225000001|李四|202612250001|现金|0|50|2026-12-26 09:00:00|50"}},
    };
    for (const Case &c : cases) {
        CashierByCashierFilter filter;
        filter.window = kDay;
        // Set before the case runs, since run reads the flag from the filter to choose the fields.
        filter.detail = true;
        c.set(filter);
        EXPECT_EQ(run(filter), c.rows) << c.name;
    }
}

TEST_P(CashierByCashierTest, DetailAndSummaryTotalsAgree) {
    for (bool history : {false, true}) {
        // Indexed by the detail flag: 0 collects the summary, 1 the detail.
        db::Money totals[2];
        for (bool detail : {false, true}) {
            CashierByCashierFilter filter;
            filter.window = kDay;
            filter.history = history;
            filter.detail = detail;
            const report::RunResult result = RunCashierByCashier(filter);
            ASSERT_EQ(result.status, "OK");
            // The sum over xjye is right only if each balance stands once. Repeated on both rows
            // of bill 202612260001, its 50 would lift the detail total from 160 to 210.
            for (const QVariantList &row : result.rows->rows())
                totals[detail] += db::Money::FromValueOrZero(row.value(result.rows->fieldIndex("xjye")));
        }
        EXPECT_EQ(totals[0].text(), totals[1].text()) << "history " << history;
        // Agreement alone would also hold if both runs were wrong in the same way, so the total is
        // checked against the hand figures: 50 + 30 + 80 = 160 for the day and 50 + 20 = 70 for
        // history.
        EXPECT_EQ(totals[0].text(), history ? "70" : "160");
    }
}

// --- the form and its workbook ---

// The cells (as text or number) and merges of a workbook's first sheet.

TEST_P(CashierByCashierTest, FormRunsTheQueryAndExportsItsGrid) {
    lumora::testing::MessageRecorder messages;
    session::SetCurrentUser({"us000001", "张三"});
    QDir().mkpath(station().path("model"));
    for (const char *base : {"收银报表（按收银员）汇总", "收银报表（按收银员）明细"}) {
        // The description is dereferenced in the next steps, so an unknown name has to stop the
        // test here. Each template is written to the model folder under the file name derived from
        // its base name.
        const report::WorkbookDescription *d = report::FindWorkbookTemplate(QString::fromUtf8(base));
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(report::WriteTemplate(*d, station().path("model/" + report::TemplateFileName(d->baseName))),
                  "OK");
    }
    QStringList opened;
    // Keeps the path of each finished workbook in place of opening it. The size of the list then
    // tells how many exports came through.
    const auto previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });

    CashierReportForm form(CashierByCashierReport());
    // load fills the method and area lists checked next, so it has to succeed before the controls
    // are touched.
    ASSERT_TRUE(form.load(QDateTime(QDate(2026, 12, 26), QTime(9, 0))));
    EXPECT_EQ(form.objectName(), "收银报表收银员");
    // Three methods and the entry --全部-- ahead of them, so 现金 is item 1.
    ASSERT_EQ(form.methods()->count(), 4);
    EXPECT_EQ(form.methods()->itemText(1), "现金");
    ASSERT_EQ(form.areas()->count(), 2);
    EXPECT_TRUE(form.areas()->isTicked(0) && form.areas()->isTicked(1));
    form.setWindow(kDay);

    // Pressing 打印 before any query runs the query for the controls as they stand and prints its run.
    form.findChild<QPushButton *>("Command3")->click();
    // Read straight after the click, before the wait: the print has begun with a query, not with a
    // workbook.
    EXPECT_TRUE(form.running());
    ASSERT_TRUE(report::WaitForReportWorkers());
    const report::ReportGrid *grid = form.grid();
    // Captions, three lines for two cashier keys, and the total row. The eight columns are the
    // name, six sums and the balance; the key that separates the two us01 lines is not shown.
    ASSERT_EQ(grid->rows(), 5);
    ASSERT_EQ(grid->columns(), 8);
    EXPECT_EQ(grid->text(0, 7), "现金余额");
    EXPECT_EQ(grid->text(2, 0), "张三");
    EXPECT_EQ(grid->text(2, 4), "0") << "a NULL sum shows 0";
    EXPECT_EQ(grid->text(4, 0), "合计：");
    // 30 + 200 + 110.5, the amounts before discount fields of the three lines added up.
    EXPECT_EQ(grid->text(4, 1), "340.5");
    EXPECT_EQ(grid->text(4, 7), "160");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().startsWith("收银报表（按收银员）汇总"));
    const Sheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--收银报表（按收银员）汇总");
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59");
    // The length is in bytes, as the label takes several bytes a character in UTF-8; one more byte
    // takes in the first digit of the year. The rest depends on the clock.
    EXPECT_EQ(s.text("A3").substr(0, std::string("打印时间：").size() + 1), "打印时间：2");
    EXPECT_EQ(s.text("A5"), "小张");
    // Data starts in sheet row 5, so grid row 2, 张三, lands in row 6 and the total from grid row 4
    // in row 8. H is the balance column.
    EXPECT_EQ(s.text("H6"), "50");
    EXPECT_EQ(s.text("A8"), "合计：");
    EXPECT_EQ(s.text("B8"), "340.5");
    EXPECT_EQ(s.text("G11"), "制单人：张三");
    EXPECT_EQ(s.text("A12"), "查询条件：区域：（全部）；帐单编号：（）；收银员：（）；付款方式：（--全部--"
                             "）；类型：（汇总）；范围：（当前记录）");
    // The whole set is compared, so an extra merged range fails as well as a missing one.
    EXPECT_EQ(s.merges, (std::set<std::string>{"G11:H11", "A12:H12"}));

    // The detail, one area ticked: dates only in A2 and A3, eleven columns, the signature over D to K.
    // Queried before the print, the grid's run prints as it stands, off the interface thread.
    form.findChild<QComboBox *>("Combo2")->setCurrentText("明细");
    // Unticking 大厅 leaves 包间, whose table has the bills 202612260002 and 202612260007 with one
    // payment each. With captions and total that makes the four rows below.
    form.areas()->setTicked(0, false);
    form.findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(form.grid()->columns(), 11);
    ASSERT_EQ(form.grid()->rows(), 4);
    form.findChild<QPushButton *>("Command3")->click();
    // Both flags are read before the wait, while the export started by the click is still under
    // way.
    EXPECT_TRUE(form.exporting() && !form.running()) << "the workbook is filled and written off the "
                                                        "interface thread, and nothing is read again";
    ASSERT_TRUE(report::WaitForReportWorkers());
    ASSERT_EQ(opened.size(), 2);
    const Sheet d(opened[1]);
    EXPECT_EQ(d.text("A1"), "金湖酒楼--收银报表（按收银员）明细");
    EXPECT_EQ(d.text("A2"), "开始时间：2026-12-26    截止时间：2026-12-27");
    // Equal byte length to a label with a plain date shows that no time of day follows, whatever
    // the day of the run.
    EXPECT_EQ(d.text("A3").size(), std::string("打印时间：2026-12-26").size());
    // The bill in row 5 was paid by card alone, so its 5 of change is not set against cash and the
    // balance is 0, not -5. The total in J7 is thus 0 + 30 = 30.
    EXPECT_EQ(d.text("J5"), "0");
    EXPECT_EQ(d.text("K6"), "2026-12-26 13:00:00");
    EXPECT_EQ(d.text("A7"), "合计：");
    EXPECT_EQ(d.text("J7"), "30");
    EXPECT_EQ(d.text("D10"), "制单人：张三");
    EXPECT_EQ(d.merges, (std::set<std::string>{"D10:K10", "A11:K11"}));
    EXPECT_EQ(d.text("A11"), "查询条件：区域：（包间）；帐单编号：（）；收银员：（）；付款方式：（--全部--"
                             "）；类型：（明细）；范围：（当前记录）");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    // The opener set above writes to the local list opened, so the former one goes back in after
    // the last export has been checked.
    report::SetWorkbookOpener(previous);
    session::ClearCurrentUser();
}

} // namespace

// TEST_P bodies run through an instantiation of their fixture, so a further TEST_P on this class
// is taken in without a line of its own here.
LUMORA_ON_BOTH_ENGINES(CashierByCashierTest);
