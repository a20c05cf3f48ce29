// The statement forms driven offscreen on both engines over tests/stock/stock_statement_fixture.h: the
// lists they open with, the grids with their subtotal and total rows in both modes, the refusals, and
// the prints read back from the workbooks.
#include "../stock/stock_statement_fixture.h"
#include "report/workbooktemplates.h"
#include "report_window_fixture.h"
#include "session/session.h"
#include "storekeeper/stockstatementform.h"
#include "test_database.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;
using Sheet = lumora::testing::WorkbookSheet;

// Every statement of the storeroom's core has its window's description (a statement added there alone
// fails here), each window of its own name, its detail's date column captioned.
TEST(StockStatementWindowDescriptions, EveryStatementHasItsWindow) {
    // Collects the names met so far, so that each window's name is compared with those of the
    // windows before it.
    QStringList names;
    for (const StockStatementKind &kind : StockStatementKinds()) {
        SCOPED_TRACE(static_cast<int>(kind.statement));
        const StockStatementWindow *window = FindStockStatementWindow(kind.statement);
        // Fatal, because the checks below read through the pointer.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->statement, kind.statement);
        EXPECT_FALSE(window->name.isEmpty());
        EXPECT_FALSE(window->dateCaption.isEmpty());
        EXPECT_FALSE(names.contains(window->name)) << window->name.toStdString();
        names << window->name;
    }
}

namespace {

// Each test starts with the fixture's vouchers, a signed-in user and the print templates in the
// station's model directory. Prints are not shown: the opener is replaced by one that notes the
// path, and the tests read the workbook back from there. A test opens a form, sets its controls,
// clicks, and compares the grid as text.
class StockStatementWindows : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base's SetUp only leaves that function, so it has to be
        // looked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        lumora::testing::InsertStockStatementFixture(
            [this](const QString &sql, const QVariantList &v) { exec(sql, v); });
        // The storeroom lists are narrowed to this user's rooms, and the name comes back in the
        // prints as 制单人：库管.
        session::SetCurrentUser({lumora::testing::kStatementUser, "库管"});
        // The directory has to exist before the templates are written into it.
        QDir().mkpath(station().path("model"));
        // A template is written for each statement and each mode, summary and detail, since the
        // two modes have different columns.
        for (const StockStatementKind &kind : StockStatementKinds())
            for (bool detail : {false, true}) {
                // A window with an empty print title is passed over, so no template is looked up
                // for it.
                if (StockStatementWindowOf(kind.statement).printTitle.isEmpty())
                    continue;
                const QString name = StockStatementTemplate(kind, detail);
                const report::WorkbookDescription *d = report::FindWorkbookTemplate(name);
                ASSERT_NE(d, nullptr) << name.toStdString();
                // The result is a text, and anything but OK ends the set-up and appears in the
                // failure.
                ASSERT_EQ(
                    report::WriteTemplate(*d, station().path("model/" + report::TemplateFileName(name))),
                    "OK");
            }
        // Returning true reports the workbook as opened. The opener replaced here is kept for
        // TearDown.
        previous_ = report::SetWorkbookOpener([this](const QString &path) {
            opened << path;
            return true;
        });
    }
    // The recording opener captures this fixture, so it must be taken out before the fixture is
    // destroyed. The opener and the user are put back first and the base is torn down last.
    void TearDown() override {
        report::SetWorkbookOpener(previous_);
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    // Takes ownership of the made form before the cast, so the widget is freed even if it is of
    // another class; the caller then gets null and has to check it. A holder that already has a
    // form frees that one, so earlier pointers to it must not be used again. The window is set to
    // February 2024, the month the prints show in A2.
    static StockStatementForm *Open(std::unique_ptr<QWidget> &holder, QWidget *made) {
        holder.reset(made);
        auto *form = qobject_cast<StockStatementForm *>(made);
        if (form)
            form->setWindow({QDateTime::fromString(lumora::testing::kStatementStart, "yyyy-MM-dd HH:mm:ss"),
                             QDateTime::fromString(lumora::testing::kStatementEnd, "yyyy-MM-dd HH:mm:ss")});
        return form;
    }
    // Over March, where the outflows lie.
    static StockStatementForm *OpenOutflow(std::unique_ptr<QWidget> &holder, QWidget *made) {
        // The February window set by Open is simply replaced; no query runs until a button is
        // clicked.
        StockStatementForm *form = Open(holder, made);
        if (form)
            form->setWindow({QDateTime::fromString(lumora::testing::kOutflowStart, "yyyy-MM-dd HH:mm:ss"),
                             QDateTime::fromString(lumora::testing::kOutflowEnd, "yyyy-MM-dd HH:mm:ss")});
        return form;
    }
    // Row 0 of the grid is the heading, which Rows leaves out. Read it after a query when the mode
    // was changed, as the two modes have different columns.
    static QStringList Heading(const report::ReportForm *form) {
        QStringList cells;
        for (int c = 0; c < form->grid()->columns(); ++c)
            cells << form->grid()->text(0, c);
        return cells;
    }
    // The query or print goes on in a worker after the click, so the grid, the messages and the
    // opened paths may be read only once the workers are done. A failed wait is fatal for this
    // helper alone; the test goes on behind the call.
    static void Click(QWidget *form, const char *button) {
        form->findChild<QPushButton *>(button)->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
    }
    // Gives each row below the heading as one text with a bar between cells, so an empty cell
    // shows as two bars together. 小计：|||26.00|59.00||4.10 is seven cells, of which the second,
    // third and sixth are empty.
    static QStringList Rows(const report::ReportForm *form) {
        QStringList rows;
        for (int r = 1; r < form->grid()->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < form->grid()->columns(); ++c)
                cells << form->grid()->text(r, c);
            rows << cells.join('|');
        }
        return rows;
    }
    static QStringList Entries(const QComboBox *combo) {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        return entries;
    }

    // Keeps the messages the forms show, in order. Comparing the whole list also proves that no
    // other message came up.
    lumora::testing::MessageRecorder messages;
    // Paths of the printed workbooks in the order of printing; a refused print must add none.
    QStringList opened;
    // The opener in place before the test's own.
    report::WorkbookOpener previous_;
};

TEST_P(StockStatementWindows, InboundStatesBothModesAndPrintsEach) {
    std::unique_ptr<QWidget> holder;
    StockStatementForm *form = Open(holder, MakeInboundStatement());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "入库对帐");
    report::TickList *categories = fixture::TickListNamed(form, "ListView3");
    report::TickList *suppliers = fixture::TickListNamed(form, "ListView1");
    report::TickList *rooms = fixture::TickListNamed(form, "ListView4");
    // The lists are found by object name and the result may be null, so the three pointers are
    // checked before they are used.
    ASSERT_TRUE(categories && suppliers && rooms);
    EXPECT_EQ(categories->count(), 3);
    EXPECT_EQ(suppliers->count(), 2);
    EXPECT_EQ(rooms->count(), 2) << "the user's storerooms only";
    // Index 0 is the summary and index 1 the detail; the other tests set the mode by these
    // numbers.
    auto *mode = form->findChild<QComboBox *>("Combo1");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(Entries(mode), (QStringList{"按商品对帐汇总", "按商品对帐明细"}));

    Click(form, "Command1");
    // 白菜 has three rows: one item is split by its second unit, 筐 and 袋, and another item of the
    // same name keeps a row of its own although its units equal the first row's. The subtotal adds
    // second quantities across units, 2.10 + 2.00 + 0.00 = 4.10. The total adds the categories:
    // 26.00 + 3.33 + 12.00 = 41.33.
    EXPECT_EQ(Rows(form), (QStringList{
                              "蔬菜|白菜|斤|20.00|52.00|筐|2.10",
                              "蔬菜|白菜|斤|1.00|2.00|袋|2.00",
                              "蔬菜|白菜|斤|5.00|5.00|筐|0.00",
                              "小计：|||26.00|59.00||4.10",
                              "肉类|猪肉|斤|3.33|40.11||0.00",
                              "小计：|||3.33|40.11||0.00",
                              "饮料|可乐|瓶|12.00|30.00|箱|1.00",
                              "小计：|||12.00|30.00||1.00",
                              "合计：|||41.33|129.11||5.10",
                          }));
    // The count takes in all the rows below the heading: five item rows, three subtotals and the
    // total. 实时库存 counts its items only.
    EXPECT_EQ(form->countLabel()->text(), "共 9 条");

    Click(form, "Command3");
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    // The mode is part of the template's name, so the path tells which of the two templates was
    // used.
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/入库对帐表（商品汇总）")));
    {
        const Sheet s(opened[0]);
        EXPECT_EQ(s.text("A1"), "金湖酒楼--入库对帐报表(按商品对帐汇总)");
        EXPECT_EQ(s.text("A2"), "开始时间：2024-02-01 00:00:00    截止时间：2024-02-29 23:59:59");
        EXPECT_EQ(s.text("D3").rfind("打印时间：", 0), 0u) << s.text("D3");
        // The data begin in sheet row 5. Nine grid rows reach row 13, the signature stands three
        // rows below the total and the remark four.
        EXPECT_EQ(s.text("A5"), "蔬菜");
        EXPECT_EQ(s.text("F6"), "袋");
        EXPECT_EQ(s.text("A13"), "合计：");
        EXPECT_EQ(s.text("E13"), "129.11");
        EXPECT_EQ(s.text("F16"), "制单人：库管");
        EXPECT_EQ(s.text("A17"),
                  "备注： 商品类别：全部；供应商类别：--全部--；供应商：全部；库房：全部；对帐方式："
                  "按商品对帐汇总");
        EXPECT_TRUE(s.merges.count("A5:A7")) << "the category over its rows";
        EXPECT_TRUE(s.merges.count("F16:G16"));
    }

    // The detail of one handler, asked for after a query of his summary: the print runs the mode and
    // the ticks at the click first, and the template, its columns, its rows and the remark are all of
    // that run. A subtotal per item (column B) and per category.
    form->findChild<QLineEdit *>("Text2")->setText("李四");
    // Runs the summary for 李四, so that the grid holds a result of the other mode when the print is
    // clicked.
    Click(form, "Command1");
    mode->setCurrentIndex(1);
    // Index 1 is 肉类: the remark of the print names the two categories left, 蔬菜 and 饮料.
    categories->setTicked(1, false);
    Click(form, "Command3");
    // The detail adds a price after the unit and a date after the amount, which makes nine cells.
    // Each line's price times quantity gives its amount, 2.50 * 6.00 = 15.00. With one line per
    // item, the item subtotal and the category subtotal repeat it.
    EXPECT_EQ(Rows(form), (QStringList{
                              "蔬菜|白菜|斤|2.50|6.00|15.00|2024-02-10|筐|0.60",
                              "蔬菜|小计：|||6.00|15.00|||0.60",
                              "小计：||||6.00|15.00|||0.60",
                              "饮料|可乐|瓶|2.50|12.00|30.00|2024-02-10|箱|1.00",
                              "饮料|小计：|||12.00|30.00|||1.00",
                              "小计：||||12.00|30.00|||1.00",
                              "合计：||||18.00|45.00|||1.60",
                          }));
    ASSERT_EQ(opened.size(), 2) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[1].startsWith(station().path("temp/入库对帐表（商品明细）")));
    {
        const Sheet s(opened[1]);
        EXPECT_EQ(s.text("A1"), "金湖酒楼--入库对帐报表(按商品对帐明细)");
        EXPECT_EQ(s.text("F3").rfind("打印时间：", 0), 0u) << s.text("F3");
        // Seven grid rows from row 5 on end in row 11, which puts the signature in row 14 and the
        // remark in row 15.
        EXPECT_EQ(s.text("G5"), "2024-02-10");
        EXPECT_EQ(s.text("H14"), "制单人：库管");
        // Once a category is unticked, the remark lists the ticked ones in quotes, parted by
        // commas, in place of 全部.
        EXPECT_EQ(s.text("A15"), "备注： 商品类别：'蔬菜','饮料'；供应商类别：--全部--；供应商：全部；库房： "
                                 "全部；对帐方式：按商品对帐明细");
        EXPECT_TRUE(s.merges.count("A5:A6")) << "the category over its line and item subtotal";
    }

    // The statements call the list 库房 in this message, where the query of 实时库存 says 部门.
    rooms->tickAll(false);
    Click(form, "Command1");
    EXPECT_EQ(messages.shown, QStringList{"请选择库房！"});
}

// The supplier ticks narrow each statement that lists suppliers: with 甲 unticked its vouchers (v1, v5,
// the return v7) are left out, 乙's (v2) are stated; across types the transfers, losses and the count
// carry no supplier and stay in.
TEST_P(StockStatementWindows, TheTickedSuppliersAloneAreStated) {
    struct Case {
        QWidget *(*make)();
        const char *name;
        QStringList rows;
    };
    // The inbound sums are 乙's alone: 6.00 + 12.00 = 18.00. With no voucher left, the returns
    // still show a blank subtotal and a total of zeros. The voucher query has 9.00 of 白菜, 乙's 6.00
    // and 3.00 from vouchers without a supplier.
    const Case cases[] = {
        {MakeInboundStatement,
         "入库对帐",
         {"蔬菜|白菜|斤|6.00|15.00|筐|0.60", "小计：|||6.00|15.00||0.60", "饮料|可乐|瓶|12.00|30.00|箱|1.00",
          "小计：|||12.00|30.00||1.00", "合计：|||18.00|45.00||1.60"}},
        {MakeReturnStatement, "退货对帐", {"小计：||||||", "合计：|||0.00|0.00||0.00"}},
        {MakeVoucherStatement,
         "单据查询",
         {"蔬菜|白菜|斤|9.00|22.50|筐|0.60", "小计：|||9.00|22.50||0.60", "肉类|猪肉|斤|0.50|6.00||0.00",
          "小计：|||0.50|6.00||0.00", "饮料|可乐|瓶|15.00|37.50|箱|1.00", "小计：|||15.00|37.50||1.00",
          "合计：|||24.50|66.00||1.60"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> holder;
        StockStatementForm *form = Open(holder, c.make());
        ASSERT_NE(form, nullptr);
        report::TickList *suppliers = fixture::TickListNamed(form, "ListView1");
        ASSERT_TRUE(suppliers && suppliers->count() == 2);
        // Makes sure index 0 really is 甲 before it is unticked; another order of the list would
        // otherwise show up only as wrong rows.
        ASSERT_EQ(suppliers->entryText(0), "甲");
        suppliers->setTicked(0, false);
        Click(form, "Command1");
        EXPECT_EQ(Rows(form), c.rows);
    }
    // An empty result is not a refusal either: the returns case ends without a message.
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

// Three lines of 0.5 @ 0.01 (0.005 each, on 白菜 spA, 白菜 spA2 and 猪肉) in one voucher of each type:
// each row shows 0.01, and every subtotal and the total are the exact sums rounded once, alike in both
// modes (蔬菜 0.01, 肉类 0.01, 合计 0.02), never sums of the rounded rows (0.02 and 0.03).
TEST_P(StockStatementWindows, TotalsAreTheExactSumsRoundedOnceInBothModes) {
    // The type is the text stored in the voucher. The voucher query has no type of its own and is
    // given an 入库 voucher.
    struct Case {
        QWidget *(*make)();
        const char *type;
    };
    const Case cases[] = {
        {MakeInboundStatement, "入库"},
        {MakeReturnStatement, "退货"},
        {MakeTransferStatement, "调拨"},
        {MakeLossStatement, "损耗"},
        {MakeOutboundStatement, "出库"},
        {MakeSalesOutboundStatement, "销售出库"},
        {MakeDerivedOutboundStatement, "倒推出库"},
        {MakeStocktakeStatement, "盘点"},
        {MakeVoucherStatement, "入库"},
    };
    // Raised once per case, so the nine cases use days 1 to 9. The voucher query spans the types
    // and would otherwise count the vouchers of the cases before it.
    int day = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Each voucher on a day of its own in May, the form's window that day; fk02 is the user's and
        // shared, the transfer goes there from fk01.
        const QString date = QStringLiteral("2024-05-%1").arg(++day, 2, 10, QLatin1Char('0'));
        // The voucher key is r and the day, and a line key adds the line number: r1 has the lines
        // r11, r12 and r13. The keys stay distinct because the day has one digit throughout.
        const QString key = QStringLiteral("r%1").arg(day);
        const QString type = QString::fromUtf8(c.type);
        // The storeroom a voucher starts from is filled in for a transfer alone and left empty for
        // the other types. Supplier, supplier category and handler are the same for each voucher.
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato, ylmastart, "
             "ylmaghs, ylmaghslb, ylmajsr) values (?, ?, ?, '正常', 'fk02', ?, 'gh01', 'ug01', '张三')",
             {key, type, date + " 09:00:00", type == "调拨" ? "fk01" : ""});
        int line = 0;
        for (const char *item : {"spA", "spA2", "spB"})
            exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeprice, "
                 "yldeunit, yldemany2, yldeunit2, yldename) values (?, ?, ?, 0.5, 0.01, '斤', 0, ?, '')",
                 {key + QString::number(++line), key, item, QString(item) == "spB" ? "" : "筐"});
        std::unique_ptr<QWidget> holder;
        StockStatementForm *form = Open(holder, c.make());
        ASSERT_NE(form, nullptr);
        // From the first to the last second of the one day, which takes in the voucher at 09:00.
        form->setWindow({QDateTime::fromString(date + " 00:00:00", "yyyy-MM-dd HH:mm:ss"),
                         QDateTime::fromString(date + " 23:59:59", "yyyy-MM-dd HH:mm:ss")});
        // Both modes are run on the same form over the same voucher, so a difference can come only
        // from the mode.
        for (int mode : {0, 1}) {
            SCOPED_TRACE(mode);
            form->findChild<QComboBox *>("Combo1")->setCurrentIndex(mode);
            Click(form, "Command1");
            // The amount is looked up by its heading because its column moves: it is the fifth in
            // an ordinary summary and the sixth in the detail, which has a price before it, and in
            // the transfer summary, which has a storeroom. A heading not found gives -1.
            const int amount = static_cast<int>(Heading(form).indexOf("金额"));
            ASSERT_GE(amount, 0);
            QStringList amounts;
            for (int r = 1; r < form->grid()->rows(); ++r)
                amounts << form->grid()->text(r, amount);
            // Three item rows, two category subtotals and the total make six; a detail with item
            // subtotals has more.
            ASSERT_GE(amounts.size(), 6);
            // The exact sum is 3 * 0.005 = 0.015, shown as 0.02. It is taken off the list below,
            // so that the remaining amounts can be compared with 0.01 in one step.
            EXPECT_EQ(amounts.last(), "0.02");
            amounts.removeLast();
            EXPECT_EQ(amounts, QStringList(amounts.size(), "0.01"));
        }
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

TEST_P(StockStatementWindows, TransferStatesTheSourcesTransfersAndPrintsIt) {
    std::unique_ptr<QWidget> holder;
    StockStatementForm *form = Open(holder, MakeTransferStatement());
    ASSERT_NE(form, nullptr);
    // In this form Combo2 is the storeroom the goods leave; in the voucher query the same name
    // belongs to the choice of type.
    auto *source = form->findChild<QComboBox *>("Combo2");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Entries(source), (QStringList{"主库", "冷库"})) << "the user's storerooms, no entry for all";
    // The source comes from the combo box and a transfer has no supplier, so neither of these
    // lists is on the form.
    EXPECT_EQ(fixture::TickListNamed(form, "ListView4"), nullptr);
    EXPECT_EQ(fixture::TickListNamed(form, "ListView1"), nullptr);

    Click(form, "Command1");
    // The fourth cell is the storeroom the goods went to, and each such storeroom has a row of its
    // own: 4.00 + 2.00 = 6.00. 外库 is stated although it is not among the user's storerooms, as
    // only the source is limited to them.
    EXPECT_EQ(Rows(form),
              (QStringList{"蔬菜|白菜|斤|冷库|4.00|10.00|筐|0.00", "蔬菜|白菜|斤|外库|2.00|5.00|筐|0.00",
                           "小计：||||6.00|15.00||0.00", "合计：||||6.00|15.00||0.00"}));
    Click(form, "Command3");
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/调拨对帐表（商品汇总）")));
    const Sheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--调拨对帐报表(按商品对帐汇总)");
    // The source stands in a line of its own above the table, and the remark in A12 does not
    // repeat it.
    EXPECT_EQ(s.text("A3"), "调拨起始库房：主库");
    EXPECT_EQ(s.text("E3").rfind("打印时间：", 0), 0u) << s.text("E3");
    EXPECT_EQ(s.text("D6"), "外库");
    EXPECT_TRUE(s.merges.count("F11:H11")) << "the signature";
    EXPECT_EQ(s.text("A12"), "备注：商品类别：全部；对帐方式：按商品对帐汇总");

    // The same transfers are not seen from the other end: with 冷库 as the source, the rows are
    // those that left it, here one to 主库.
    source->setCurrentIndex(1);
    Click(form, "Command1");
    EXPECT_EQ(Rows(form).value(0), "饮料|可乐|瓶|主库|1.00|2.50|箱|0.00");
}

TEST_P(StockStatementWindows, VoucherQueryShowsEveryTypeOfTheUsersStorerooms) {
    std::unique_ptr<QWidget> holder;
    StockStatementForm *form = Open(holder, MakeVoucherStatement());
    ASSERT_NE(form, nullptr);
    // The button is on the form but hidden, rather than left out.
    EXPECT_TRUE(form->findChild<QPushButton *>("Command3")->isHidden()) << "no print";
    EXPECT_EQ(fixture::TickListNamed(form, "ListView3"), nullptr);
    EXPECT_EQ(fixture::TickListNamed(form, "ListView4")->count(), 2) << "the user's storerooms only";
    // The order matters below, where index 2 picks 盘点. The types of outflow are not offered.
    EXPECT_EQ(Entries(form->findChild<QComboBox *>("Combo2")),
              (QStringList{"--全部--", "入库", "盘点", "退货", "调拨", "损耗"}));

    // Every ticked supplier and every type: the transfers, losses and the count carry no supplier and
    // are stated all the same.
    Click(form, "Command1");
    // Only the last row is compared, the total over all types.
    EXPECT_EQ(Rows(form).value(Rows(form).size() - 1), "合计：|||49.83|155.11||5.30");

    form->findChild<QComboBox *>("Combo2")->setCurrentIndex(2);
    Click(form, "Command1");
    // The count found less than the books, so its quantity and amount keep their minus signs
    // through the subtotal and the total.
    EXPECT_EQ(Rows(form), (QStringList{"蔬菜|白菜|斤|-1.00|-2.50|筐|0.00", "小计：|||-1.00|-2.50||0.00",
                                       "合计：|||-1.00|-2.50||0.00"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

TEST_P(StockStatementWindows, OutboundStatesTheUsersRoomsAndPrintsItsLabels) {
    std::unique_ptr<QWidget> holder;
    StockStatementForm *form = OpenOutflow(holder, MakeOutboundStatement());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "出库对帐");
    EXPECT_EQ(fixture::TickListNamed(form, "ListView1"), nullptr) << "no suppliers";
    report::TickList *categories = fixture::TickListNamed(form, "ListView3");
    report::TickList *rooms = fixture::TickListNamed(form, "ListView4");
    ASSERT_TRUE(categories && rooms);
    EXPECT_EQ(rooms->count(), 2);

    // Leaves 主库 alone ticked, the one storeroom the remark of the print names.
    rooms->setTicked(1, false);
    Click(form, "Command1");
    // As in the inbound summary, 白菜 is split by item and by second unit. The subtotal is 3.00 +
    // 1.00 + 2.00 = 6.00, and the total amount 11.50 + 4.11 + 5.00 = 20.61.
    EXPECT_EQ(Rows(form), (QStringList{
                              "蔬菜|白菜|斤|3.00|7.50|筐|0.30",
                              "蔬菜|白菜|斤|1.00|2.00|袋|1.00",
                              "蔬菜|白菜|斤|2.00|2.00|筐|0.00",
                              "小计：|||6.00|11.50||1.30",
                              "肉类|猪肉|斤|0.33|4.11||0.00",
                              "小计：|||0.33|4.11||0.00",
                              "饮料|可乐|瓶|2.00|5.00|箱|0.00",
                              "小计：|||2.00|5.00||0.00",
                              "合计：|||8.33|20.61||1.30",
                          }));
    Click(form, "Command3");
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/出库对帐表（商品汇总）")));
    {
        const Sheet s(opened[0]);
        EXPECT_EQ(s.text("A1"), "金湖酒楼--出库对帐报表(按商品对帐汇总)");
        EXPECT_EQ(s.text("A2"), "开始时间：2024-03-01 00:00:00    截止时间：2024-03-31 23:59:59");
        EXPECT_EQ(s.text("D3").rfind("打印时间：", 0), 0u) << s.text("D3");
        EXPECT_EQ(s.text("D4"), "数量");
        // Rows 5 to 7 are 白菜 and row 8 is its subtotal, so the next category starts in row 9.
        EXPECT_EQ(s.text("B9"), "猪肉");
        EXPECT_EQ(s.text("A13"), "合计：");
        EXPECT_EQ(s.text("E13"), "20.61");
        EXPECT_EQ(s.text("F16"), "制单人：库管");
        // A single ticked storeroom is written by its plain name, without the quotes the inbound
        // remark puts around categories.
        EXPECT_EQ(s.text("A17"), "备注：商品类别：全部；库房： 主库；对帐方式： 按商品对帐汇总");
        EXPECT_TRUE(s.merges.count("A5:A7")) << "the category over its rows";
    }

    // A refused query leaves the grid as it was, so its first row is still that of the run before.
    categories->tickAll(false);
    Click(form, "Command1");
    EXPECT_EQ(messages.shown, QStringList{"请选择商品类别！"});
    EXPECT_EQ(Rows(form).value(0), "蔬菜|白菜|斤|3.00|7.50|筐|0.30") << "the grid keeps the last result";
}

TEST_P(StockStatementWindows, SalesStateTheSharedRoomsOnTheOutboundTemplate) {
    std::unique_ptr<QWidget> holder;
    StockStatementForm *form = OpenOutflow(holder, MakeSalesOutboundStatement());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "销售出库对帐");
    // Fewer rooms than the outbound statement offers the same user, who has two there.
    ASSERT_EQ(fixture::TickListNamed(form, "ListView4")->count(), 1)
        << "冷库 only: 主库 is the user's but not shared";

    // The mode is set before the first query, so the summary is never run here.
    form->findChild<QComboBox *>("Combo1")->setCurrentIndex(1);
    Click(form, "Command1");
    // Unlike the inbound detail, this one has no subtotal per item, only one per category. Five
    // rows from sheet row 5 on end in row 9, hence the signature in row 12 and the remark in row
    // 13.
    EXPECT_EQ(Rows(form), (QStringList{
                              "蔬菜|白菜|斤|2.50|2.00|5.00|2024-03-10|筐|0.00",
                              "小计：||||2.00|5.00|||0.00",
                              "饮料|可乐|瓶|2.50|3.00|7.50|2024-03-10|箱|0.25",
                              "小计：||||3.00|7.50|||0.25",
                              "合计：||||5.00|12.50|||0.25",
                          }));
    Click(form, "Command3");
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/销售出库对帐表（商品明细）")));
    const Sheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--销售出库对帐报表(按商品对帐明细)");
    EXPECT_EQ(s.text("F3").rfind("打印时间：", 0), 0u) << s.text("F3");
    EXPECT_EQ(s.text("G4"), "出库日期") << "the outbound statement's detail template";
    EXPECT_EQ(s.text("H12"), "制单人：库管");
    EXPECT_EQ(s.text("A13"), "备注：商品类别：全部；库房：全部；对帐方式： 按商品对帐明细");

    // A user linked to no shared storeroom has none to tick.
    exec("delete from kovarin_dict where dttype = '共用库房'", {});
    // A new form is made to see the list as it opens after the deletion. The holder frees the old
    // form, so the pointer is assigned anew along with it.
    form = OpenOutflow(holder, MakeSalesOutboundStatement());
    EXPECT_EQ(fixture::TickListNamed(form, "ListView4")->count(), 0);
    // An empty list counts as one with nothing ticked and is refused in the same way.
    Click(form, "Command1");
    EXPECT_EQ(messages.shown, QStringList{"请选择库房！"});
}

TEST_P(StockStatementWindows, StocktakeAndDerivedOutboundStateTheirOwnVouchers) {
    struct Case {
        QWidget *(*make)();
        const char *name;
        QStringList summaryHeading, summary, detailHeading;
    };
    // The stocktake has captions of its own for the quantities and the date. In both statements
    // the detail heading is the summary's with a price after the unit and a date after the amount,
    // nine captions in place of seven.
    const Case cases[] = {
        {MakeStocktakeStatement,
         "盘点对帐",
         {"商品类别", "商品名称", "单位", "赢亏数量", "金额", "辅助单位", "辅助赢亏数量"},
         // A gain and a loss net out with their signs; a category that cancels shows its zeros.
         {"蔬菜|白菜|斤|-2.00|-5.80|筐|-0.20", "小计：|||-2.00|-5.80||-0.20", "肉类|猪肉|斤|0.00|0.00||0.00",
          "小计：|||0.00|0.00||0.00", "饮料|可乐|瓶|0.00|0.00|箱|0.00", "小计：|||0.00|0.00||0.00",
          "合计：|||-2.00|-5.80||-0.20"},
         {"商品类别", "商品名称", "单位", "单价", "赢亏数量", "金额", "盘点日期", "辅助单位",
          "辅助赢亏数量"}},
        {MakeDerivedOutboundStatement,
         "倒推出库对帐",
         {"商品类别", "商品名称", "单位", "数量", "金额", "辅助单位", "辅助数量"},
         {"蔬菜|白菜|斤|1.25|3.10|筐|0.13", "小计：|||1.25|3.10||0.13", "肉类|猪肉|斤|0.20|2.47||0.00",
          "小计：|||0.20|2.47||0.00", "合计：|||1.45|5.57||0.13"},
         {"商品类别", "商品名称", "单位", "单价", "数量", "金额", "出库日期", "辅助单位", "辅助数量"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> holder;
        StockStatementForm *form = OpenOutflow(holder, c.make());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->objectName(), c.name);
        EXPECT_EQ(fixture::TickListNamed(form, "ListView4")->count(), 2);
        Click(form, "Command1");
        // The summary, the mode a form opens in, is compared with its heading and its rows; the
        // detail below by its heading only.
        EXPECT_EQ(Heading(form), c.summaryHeading);
        EXPECT_EQ(Rows(form), c.summary);
        // The mode is changed on the same form, so the second query has to replace the seven
        // columns with nine.
        form->findChild<QComboBox *>("Combo1")->setCurrentIndex(1);
        Click(form, "Command1");
        EXPECT_EQ(Heading(form), c.detailHeading);
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
}

} // namespace

// "打印" after a run with a list unticked since: the first such list in the order categories, suppliers,
// storerooms refuses the print with its message, and no workbook is written.
TEST_P(StockStatementWindows, AListUntickedAfterTheRunRefusesThePrint) {
    struct Case {
        const char *statement;
        QWidget *(*make)();
        QStringList unticked; // the lists' object names
        QString refusal;
    };
    // Only the inbound statement among these has a supplier list, so the supplier message is tried
    // there. The pairs name the storerooms first although the other list's message is expected,
    // which sets the order of the checks apart from the order of unticking.
    const Case cases[] = {
        {"入库对帐", &MakeInboundStatement, {"ListView4", "ListView3"}, "请选择商品类别！"},
        {"入库对帐", &MakeInboundStatement, {"ListView4", "ListView1"}, "请选择供应商！"},
        {"入库对帐", &MakeInboundStatement, {"ListView4"}, "请选择库房！"},
        {"损耗对帐", &MakeLossStatement, {"ListView4", "ListView3"}, "请选择商品类别！"},
        {"损耗对帐", &MakeLossStatement, {"ListView4"}, "请选择库房！"},
        {"出库对帐", &MakeOutboundStatement, {"ListView4"}, "请选择库房！"},
    };
    for (const Case &c : cases) {
        // Names the statement and the unticked lists in a failure, since several cases share the
        // same form.
        SCOPED_TRACE(c.statement + c.unticked.join(",").toStdString());
        std::unique_ptr<QWidget> holder;
        // The March window serves the inbound and loss cases too, as the message and not the rows
        // is what is compared.
        StockStatementForm *form = OpenOutflow(holder, c.make());
        ASSERT_NE(form, nullptr);
        // The messages and the opened paths go in with the temp directory, so that both the text
        // of the refusal and the absence of a workbook can be checked.
        fixture::ExpectPrintRefused(form, c.unticked, c.refusal, messages, opened, station().path("temp"));
    }
}

// Without an instantiation the TEST_P bodies above would not run; the plain TEST at the top needs
// none.
LUMORA_ON_BOTH_ENGINES(StockStatementWindows);
