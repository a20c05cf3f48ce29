// The cashier report by bill on a small day of takings whose answers are worked out by hand: several
// payment rows per bill, change on a cash row and on a card row, a bill with change but no cash row,
// a voided row and a row past the window, history tables with a bill whose table was deleted, a
// picked method against typed text. Then the window driven through one query and one export, the
// workbook read back as a spreadsheet program reads it.
#include "db/connection.h"
#include "db/decimal.h"
#include "insightdesk/cashierbybill.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "test_database.h"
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
#include <zip.h>

using namespace lumora;
using namespace lumora::insightdesk;
using lumora::testing::DatabaseTest;

namespace {

// The window is laid on the time of payment, not on the bill number: the archived bills numbered
// 20261225 are paid on the 26th at 06:00 and 07:00 and count, while a payment at 2026-12-27
// 05:00:00 falls out by one second.
const report::TimeWindow kDay{QDateTime(QDate(2026, 12, 26), QTime(5, 0, 0)),
                              QDateTime(QDate(2026, 12, 27), QTime(4, 59, 59))};

// Empty text gives an invalid QVariant, which stands for NULL, so "" and "0.00" are different
// inputs. Any other text must parse as an amount, since the result is dereferenced at once.
QVariant M(const char *amount) {
    return *amount ? db::Money::Parse(QString::fromLatin1(amount))->bound() : QVariant();
}

// Every row of the grid below the captions, its cells joined by "|".
QStringList GridRows(const report::ReportGrid &grid) {
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columns(); ++c)
            cells << grid.text(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

class CashierByBillTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so it is asked for
        // here; otherwise the deletes and inserts below would still be tried.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *table : {"kovarin_sy", "kovarin_th", "kovarin_dingdan", "kovarin_dingdan1",
                                  "kovarin_sybb", "kovarin_sybb1", "kovarin_jsfs", "kovarin_qyxx"})
            exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
        // The one table of sy03 is th03, and its one bill, 202612260004, has a voided and a late
        // payment. Ticking that area alone therefore gives the empty result.
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy01', '大厅'), ('sy02', '包间'), ('sy03', "
             "'露台')");
        exec(
            "insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', '1', 'sy01'), ('th02', '2', "
            "'sy02'), ('th03', '3', 'sy03')");
        // th09 was deleted after its bill was archived.
        exec("insert into kovarin_dingdan (udrfnbr, udtwh) values ('202612260001', 'th01'), ('202612260002', "
             "'th02'), ('202612260003', 'th01'), ('202612260004', 'th03'), ('202612260006', 'th02')");
        // 202612250001 stands at th02, in area sy02. 202612250002 stands at th09, which has no row
        // in kovarin_th and so leads to no area.
        exec(
            "insert into kovarin_dingdan1 (udrfnbr, udtwh) values ('202612250001', 'th02'), ('202612250002', "
            "'th09')");
        // 银行卡 goes in before 现金 although its ujsx is higher, so a method list in insertion order
        // would fail the window test, which expects 现金 first.
        exec(
            "insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('uj000002', '银行卡', 2), ('uj000001', "
            "'现金', 1), ('uj000003', '会员卡', 3), ('uj000004', '外币现金', 4)");
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq01', '金湖酒楼')");

        // The amounts stay text so that a row can tell NULL ("") from zero ("0.00"). In the insert
        // below paid goes to syfkjine, before to syys, after to syzhjine, received to syss, odd to
        // syml and change to syzhl.
        struct Payment {
            const char *table, *key, *bill, *cashier, *method, *paid, *before, *after, *received, *odd,
                *change, *time, *flag;
        };
        // When several rows pay one bill, the bill-wide amounts stand on one row and are NULL on
        // the other, so a sum over the bill counts them once: 202612260001 has before 150 + NULL =
        // 150, while paid adds up to 100 + 50 = 150.
        const Payment payments[] = {
            // Cash and card, the change on the cash row: 100 - 10 = 90.
            {"kovarin_sybb", "20261226000001", "202612260001", "张三", "现金", "100.00", "150.00", "140.00",
             "140.00", "0.00", "10.00", "2026-12-26 10:00:00", "正常"},
            {"kovarin_sybb", "20261226000002", "202612260001", "张三", "银行卡", "50.00", "", "", "", "", "",
             "2026-12-26 10:00:00", "正常"},
            // The change on the card row, the cash on the next: 40 - 5 = 35.
            {"kovarin_sybb", "20261226000003", "202612260002", "李四", "银行卡", "80.00", "120.00", "115.50",
             "115.00", "0.50", "5.00", "2026-12-26 11:00:00", "正常"},
            {"kovarin_sybb", "20261226000004", "202612260002", "李四", "现金", "40.00", "", "", "", "", "",
             "2026-12-26 11:00:00", "正常"},
            // Change but no cash row: -2.
            {"kovarin_sybb", "20261226000005", "202612260003", "张三", "会员卡", "60.00", "60.00", "60.00",
             "60.00", "0.00", "2.00", "2026-12-26 12:00:00", "正常"},
            // Voided, and one second past the window: never counted.
            {"kovarin_sybb", "20261226000006", "202612260004", "王五", "现金", "30.00", "30.00", "30.00",
             "30.00", "0.00", "0.00", "2026-12-26 12:30:00", "作废"},
            {"kovarin_sybb", "20261226000007", "202612260004", "王五", "现金", "25.00", "25.00", "25.00",
             "25.00", "0.00", "0.00", "2026-12-27 05:00:00", "正常"},
            // A method whose name contains "现金" is no cash; NULL change and odd amount.
            {"kovarin_sybb", "20261226000008", "202612260006", "王五", "外币现金", "20.00", "20.00", "20.00",
             "20.00", "", "", "2026-12-26 13:00:00", "正常"},
            {"kovarin_sybb1", "20261225000001", "202612250001", "张三", "现金", "75.00", "70.00", "70.00",
             "70.00", "0.00", "5.00", "2026-12-26 06:00:00", "正常"},
            {"kovarin_sybb1", "20261225000002", "202612250002", "李四", "现金", "33.30", "33.30", "33.30",
             "33.30", "0.00", "0.00", "2026-12-26 07:00:00", "正常"},
        };
        // A table name cannot be a bound parameter, so it is joined in from the fixed list above;
        // the values are bound and must keep the order of the column list.
        for (const Payment &p : payments)
            exec(QStringLiteral("insert into ") + QString::fromLatin1(p.table) +
                     QStringLiteral(
                         " (syrfnbr, syudnbr, syy, syfkfs, syfkjine, syys, syzhjine, syss, syml, syzhl, "
                         "sytime, syflag) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(p.key), QString::fromLatin1(p.bill), QString::fromUtf8(p.cashier),
                  QString::fromUtf8(p.method), M(p.paid), M(p.before), M(p.after), M(p.received), M(p.odd),
                  M(p.change), QString::fromLatin1(p.time), QString::fromUtf8(p.flag)});
    }

    static CashierByBillFilter Day() {
        CashierByBillFilter f;
        f.window = kDay;
        return f;
    }
    // With all cleared the keys decide. The history cases rest on this difference: with every area
    // the bill of the deleted table stays, with a list of keys it goes.
    static report::TickSelection Areas(const QStringList &keys) {
        report::TickSelection s;
        s.all = false;
        s.keys = keys;
        return s;
    }

    lumora::testing::MessageRecorder messages;
};

TEST_P(CashierByBillTest, RowsAndTotalsOfBothVariants) {
    // set receives a filter that already holds the window. rows is compared as a whole list, so
    // order, missing lines and extra lines all count.
    struct Case {
        const char *what;
        std::function<void(CashierByBillFilter &)> set;
        QStringList rows; // the grid's rows below the captions, the total row last
    };
    // The cells are label, before, after, change, odd, paid, received and balance. After is 140 +
    // 115.5 + 60 + 20 = 335.5 and the balance 90 + 35 + 0 + 0 = 125: the bill without cash adds 0,
    // not -2.
    const QString summaryTotal = "合计：|350|335.5|17|0.5|350|335|125";
    const Case cases[] = {
        {"summary: one line per bill, the balance net of change wherever it stands; a bill without a "
         "cash row sets no change against cash",
         [](CashierByBillFilter &) {},
         {"202612260001|150|140|10|0|150|140|90", "202612260002|120|115.5|5|0.5|120|115|35",
          "202612260003|60|60|2|0|60|60|0", "202612260006|20|20|0|0|20|20|0", summaryTotal}},
        {"a picked method by equality: 外币现金 stays out; the change on a hidden card row still counts",
         [](CashierByBillFilter &f) { f.method = "现金"; },
         {"202612260001|150|140|10|0|100|140|90", "202612260002|0|0|0|0|40|0|35",
          "合计：|150|140|10|0|140|140|125"}},
        {"typed method text by containment, leaving out cash: no cash, no balance",
         [](CashierByBillFilter &f) {
             // Containment finds 银行卡 and 会员卡, so paid is 50 + 80 + 60 = 190. Bill 202612260002
             // shows balance 0 despite its 40.00 cash, because that row is filtered out.
             f.method = "卡";
             f.methodTyped = true;
         },
         {"202612260001|0|0|0|0|50|0|0", "202612260002|120|115.5|5|0.5|80|115|0",
          "202612260003|60|60|2|0|60|60|0", "合计：|180|175.5|7|0.5|190|175|0"}},
        {"bill number and cashier by containment",
         [](CashierByBillFilter &f) {
             // "张" alone would also keep 202612260003; both conditions must hold, so one bill
             // remains.
             f.bill = "0001";
             f.cashier = "张";
         },
         {"202612260001|150|140|10|0|150|140|90", "合计：|150|140|10|0|150|140|90"}},
        {"a blank typed into the cashier box filters on the blank",
         [](CashierByBillFilter &f) { f.cashier = " "; },
         {"合计：|||||||"}},
        {"one area: the bills of its tables",
         [](CashierByBillFilter &f) { f.areas = Areas({"sy02"}); },
         {"202612260002|120|115.5|5|0.5|120|115|35", "202612260006|20|20|0|0|20|20|0",
          "合计：|140|135.5|5|0.5|140|135|35"}},
        {"history with every area: the bill whose table was deleted stays",
         [](CashierByBillFilter &f) { f.history = true; },
         {"202612250001|70|70|5|0|75|70|70", "202612250002|33.3|33.3|0|0|33.3|33.3|33.3",
          "合计：|103.3|103.3|5|0|108.3|103.3|103.3"}},
        {"history by area: archived bills under the current tables",
         [](CashierByBillFilter &f) {
             // th02 belongs to sy02, so 202612250001 stays with 75 - 5 = 70. The other archived
             // bill drops out, having no current table to give it an area.
             f.history = true;
             f.areas = Areas({"sy02"});
         },
         {"202612250001|70|70|5|0|75|70|70", "合计：|70|70|5|0|75|70|70"}},
        {"an empty result: the total row alone",
         [](CashierByBillFilter &f) { f.areas = Areas({"sy03"}); },
         {"合计：|||||||"}},
        {"detail: every payment row, the bill's balance once on its first row",
         [](CashierByBillFilter &f) { f.detail = true; },
         {"202612260001|张三|现金|150|140|10|0|100|140|90|2026-12-26 10:00:00",
          "202612260001|张三|银行卡|0|0|0|0|50|0|0|2026-12-26 10:00:00",
          "202612260002|李四|银行卡|120|115.5|5|0.5|80|115|35|2026-12-26 11:00:00",
          "202612260002|李四|现金|0|0|0|0|40|0|0|2026-12-26 11:00:00",
          "202612260003|张三|会员卡|60|60|2|0|60|60|0|2026-12-26 12:00:00",
          "202612260006|王五|外币现金|20|20|0|0|20|20|0|2026-12-26 13:00:00",
          "合计：|||350|335.5|17|0.5|350|335|125|"}},
        {"detail with the cash rows only: a bill's balance on its first kept row, as in the summary",
         [](CashierByBillFilter &f) {
             // With its card row hidden, the cash row of 202612260002 is the first kept one and
             // carries 40 - 5 = 35, the 5.00 coming from the hidden row. Without the method filter
             // the same 35 stands on the card row.
             f.detail = true;
             f.method = "现金";
         },
         {"202612260001|张三|现金|150|140|10|0|100|140|90|2026-12-26 10:00:00",
          "202612260002|李四|现金|0|0|0|0|40|0|35|2026-12-26 11:00:00",
          "合计：|||150|140|10|0|140|140|125|"}},
    };
    for (const Case &c : cases) {
        CashierByBillFilter f = Day();
        c.set(f);
        const report::RunResult result = RunCashierByBill(f);
        // Fatal, because the rows are dereferenced next; the comparison below is not, so the
        // remaining cases still run after a mismatch.
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.status.toStdString();
        report::ReportGrid grid;
        // The layout must be the one for the kind of run: detail lines have eleven cells, summary
        // lines eight.
        grid.fill(CashierByBillLayout(f.detail), *result.rows);
        EXPECT_EQ(GridRows(grid), c.rows) << c.what;
    }
}

TEST_P(CashierByBillTest, TypedTextIsBoundNeverPasted) {
    CashierByBillFilter f = Day();
    // The quotes have to reach the database as characters of one value. No bill number contains
    // this text, so the result is empty rather than an error or every bill.
    f.bill = "0001' or '1'='1";
    f.cashier = "%";
    f.method = "现金'); drop table kovarin_sybb; --";
    f.methodTyped = true;
    const report::RunResult result = RunCashierByBill(f);
    ASSERT_TRUE(result.ok()) << result.status.toStdString();
    EXPECT_EQ(result.rows->recordCount(), 0);
    // Eight payments went into kovarin_sybb, the voided and the late one included, so the count
    // shows the table still there and whole.
    EXPECT_EQ(scalar("select count(*) from kovarin_sybb"), "8");
    // The statement text is returned and the values go into the list. "0001" is part of the typed
    // bill text and would show up here if that text were joined in.
    QVariantList values;
    EXPECT_FALSE(CashierByBillStatement(f, &values).contains("0001"));
}

TEST_P(CashierByBillTest, TheWindowRunsOneQueryAndExportsItsGrid) {
    session::SetCurrentUser({"us000001", "张三"});
    for (const QString &base :
         {QStringLiteral("收银报表（按帐单）汇总"), QStringLiteral("收银报表（按帐单）明细")}) {
        // The form exports the summary or the detail by the type picked, so both templates must
        // stand in the station's model folder before the first print.
        QDir().mkpath(station().path("model"));
        ASSERT_EQ(report::WriteTemplate(*report::FindWorkbookTemplate(base),
                                        station().path("model/" + report::TemplateFileName(base))),
                  "OK");
    }
    QStringList opened;
    // Stands in for opening the finished workbook: the path is kept for the checks and true
    // reports success.
    const auto previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });

    // The unique_ptr owns the window; form is a typed view of the same object and must not be
    // deleted.
    std::unique_ptr<QWidget> widget(MakeCashierByBillForm());
    auto *form = qobject_cast<CashierReportForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "收银报表帐单");
    EXPECT_EQ(form->windowTitle(), "收银报表-帐单");
    auto *method = form->findChild<QComboBox *>("Combo1");
    auto *type = form->findChild<QComboBox *>("Combo2");
    ASSERT_TRUE(method && type);
    // Four methods and the leading entry --全部--, which puts 现金 at index 1.
    EXPECT_EQ(method->count(), 5);
    EXPECT_EQ(method->itemText(1), "现金") << "the methods in their display order";
    EXPECT_EQ(form->areas()->count(), 3);
    EXPECT_TRUE(form->areas()->selection().all);

    // Before any query the print runs one for the controls as they stand, and prints it.
    form->findChild<QPushButton *>("Command3")->click();
    // Query and export run on workers, so the wait has to come before the grid, the messages or
    // the opened paths are read.
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(form->filled());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().startsWith("收银报表（按帐单）汇总"));

    form->setWindow(kDay);
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers());
    // One caption row, four bills and the total row. The label below says 5 because it counts the
    // total row as well.
    ASSERT_EQ(form->grid()->rows(), 6);
    EXPECT_EQ(form->countLabel()->text(), "共 5 条");

    // Changed after the query: the print runs the controls at the click first, the grid shows that
    // run, and the template, its rows and the filter line are all of it.
    type->setCurrentIndex(1); // 明细
    form->findChild<QLineEdit *>("Text11")->setText("0002");
    // Index 0 is 大厅. Bill 202612260002 stands at a table of 包间, which stays ticked, so it passes
    // this and the bill text.
    form->areas()->setTicked(0, false);
    form->findChild<QPushButton *>("Command3")->click();
    EXPECT_TRUE(form->running()) << "the changed controls are queried before anything is printed";
    ASSERT_TRUE(report::WaitForReportWorkers());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    ASSERT_EQ(form->grid()->rows(), 4);
    EXPECT_EQ(form->grid()->rowSpan(0, 0), 2) << "the rows of one bill share their first cell";
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(QFileInfo(opened[1]).fileName().startsWith("收银报表（按帐单）明细"));

    const lumora::testing::WorkbookSheet s(opened[1]);
    EXPECT_EQ(s.qtext("A1"), "金湖酒楼--收银报表（按帐单）明细");
    EXPECT_EQ(s.qtext("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59");
    EXPECT_TRUE(s.qtext("A3").startsWith("打印时间：20"));
    EXPECT_EQ(s.qtext("A5"), "202612260002");
    EXPECT_EQ(s.qtext("A6"), "202612260002") << "each sheet row carries its bill key";
    EXPECT_EQ(s.qtext("C6"), "现金");
    // 40.00 cash less 5.00 change, placed on the card row because that is the bill's first.
    EXPECT_EQ(s.qtext("J5"), "35");
    EXPECT_TRUE(s.numbers.count("J5")) << "amounts are numbers";
    EXPECT_EQ(s.qtext("K5"), "2026-12-26 11:00:00");
    EXPECT_EQ(s.qtext("A7"), "合计：");
    EXPECT_EQ(s.qtext("J7"), "35");
    // The signature stands three rows below the total in row 7, so its address moves with the
    // number of payments.
    EXPECT_EQ(s.qtext("D10"), "制单人：张三");
    EXPECT_TRUE(s.merges.count("D10:K10"));
    EXPECT_TRUE(s.merges.count("A11:K11"));
    EXPECT_EQ(s.qtext("A11"),
              "查询条件：区域：（包间,露台）；帐单编号：（0002）；收银员：（）；付款方式：（--全部--）；"
              "类型：（明细）；范围：（当前记录）");

    // The recording opener refers to the local list opened, so the earlier one is put back once
    // the last workbook has been read.
    report::SetWorkbookOpener(previous);
    session::ClearCurrentUser();
}

LUMORA_ON_BOTH_ENGINES(CashierByBillTest);

} // namespace
