// 实时库存 and 库房台帐 driven offscreen on both engines over the fixture of
// tests/stock/stock_report_fixture.h: the lists they open with, the warning filter, the refusals,
// the grids with their subtotal and total rows, and the prints read back from the workbooks.
#include "../stock/stock_report_fixture.h"
#include "report/businessday.h"
#include "report/workbooktemplates.h"
#include "report_window_fixture.h"
#include "session/session.h"
#include "storekeeper/realtimestockreport.h"
#include "storekeeper/stockstatementform.h"
#include "storekeeper/storeroomledgerform.h"
#include "test_database.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <set>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;
using Sheet = lumora::testing::WorkbookSheet;

namespace {

// Gives the base fixture its two particulars: the data and user the forms are opened for, and the
// templates their prints are filled from.
class StockReportWindows : public stock::fixture::ReportWindowTest {
protected:
    // The rows go in through the test's own exec, so they land in the database the running test is
    // connected to. The user has to be set before a form is made: the storeroom lists hold that
    // user's rooms only, and the name 库管 is what the prints sign as 制单人.
    void arrange() override {
        lumora::testing::InsertStockReportFixture(
            [this](const QString &sql, const QVariantList &v) { exec(sql, v); });
        session::SetCurrentUser({lumora::testing::kStockUser, "库管"});
    }
    // The ledger prints through 库存查询: its workbook is written under temp/库存查询, although the form
    // calls itself 库房台帐.
    QStringList templates() const override {
        return {QStringLiteral("实时库存"), QStringLiteral("库存查询")};
    }
};

// Every tick-all box of the storeroom's statements, of 实时库存 and of 库房台帐 says "全选".
TEST_P(StockReportWindows, EveryTickAllBoxSaysSelectAll) {
    // The number in each entry is how many tick lists the form must have. 调拨对帐 has a single one,
    // as its source storeroom is chosen in a combo box.
    const struct {
        const char *form;
        QWidget *(*make)();
        int lists;
    } forms[] = {{"实时库存", MakeRealtimeStockReport, 2},
                 {"库房台帐", MakeStoreroomLedgerForm, 2},
                 {"入库对帐", MakeInboundStatement, 3},
                 {"退货对帐", MakeReturnStatement, 3},
                 {"调拨对帐", MakeTransferStatement, 1},
                 {"损耗对帐", MakeLossStatement, 2},
                 {"出库对帐", MakeOutboundStatement, 2},
                 {"销售出库对帐", MakeSalesOutboundStatement, 2},
                 {"倒推出库对帐", MakeDerivedOutboundStatement, 2},
                 {"盘点对帐", MakeStocktakeStatement, 2},
                 {"单据查询", MakeVoucherStatement, 2}};
    for (const auto &f : forms) {
        std::unique_ptr<QWidget> form(f.make());
        QStringList captions;
        for (const report::TickList *list : form->findChildren<report::TickList *>())
            captions << list->tickAllBox()->objectName() + " " + list->tickAllBox()->text();
        captions.sort();
        // The expected captions are built from the ones found: the object name up to the first
        // blank, then 全选. A box with another text differs in its own entry, and the failure shows
        // its name.
        QStringList expected;
        for (const QString &caption : captions)
            expected << caption.section(' ', 0, 0) + " 全选";
        EXPECT_EQ(captions, expected) << f.form;
        // Needed beside the comparison above: a form without tick lists would give two empty
        // lists, which are equal.
        EXPECT_EQ(captions.size(), f.lists) << f.form;
    }
}

TEST_P(StockReportWindows, RealtimeStockWarnsListsAllAndPrints) {
    // The holder owns the form and frees it at the end of the test. The typed pointer below views
    // the same object and is null if the maker returned another class.
    std::unique_ptr<QWidget> holder(MakeRealtimeStockReport());
    auto *form = qobject_cast<RealtimeStockReport *>(holder.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "实时库存");
    report::TickList *categories = fixture::TickListNamed(form, "ListView3");
    report::TickList *rooms = fixture::TickListNamed(form, "ListView4");
    ASSERT_TRUE(categories && rooms);
    EXPECT_EQ(categories->count(), 3) << "the raw materials and the shared menu category";
    ASSERT_EQ(rooms->count(), 2) << "the user's storerooms only";
    // The name itself has a comma, so it must come through as one entry and not be split into 冷库
    // and 二号.
    EXPECT_EQ(rooms->entryText(1), "冷库,二号");
    EXPECT_TRUE(categories->selection().all && rooms->selection().all);
    EXPECT_TRUE(form->warningOption()->isChecked());

    Click(form, "Command1");
    // The price agrees with amount over quantity, 140.00 / 24.00 = 5.83, taken over both
    // storerooms together. With one category listed, the subtotal and the total repeat the item's
    // figures.
    EXPECT_EQ(Rows(form), (QStringList{"蔬菜|白菜|斤|5.83|24.00|140.00|筐|2.70",
                                       "小计：||||24.00|140.00||2.70", "合计：||||24.00|140.00||2.70"}))
        << "only A is below its warning value; D stands exactly at it";
    Click(form, "Command3");
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    // The grid's three rows fill sheet rows 4 to 6 and the remark stands four rows below the last
    // of them, in row 10. A list with every entry ticked is written as 全部, and 商品 stays blank
    // because no item was entered.
    EXPECT_EQ(Sheet(opened[0]).text("A10"), "备注：商品类：全部；库房：全部；商品：；是否预警商品：是");

    form->allOption()->setChecked(true);
    Click(form, "Command1");
    // A subtotal follows each category, so three items give seven rows. The total adds the items
    // alone: 24.00 + 4.00 + 6.00 = 34.00 and 140.00 + 52.86 + 15.00 = 207.86.
    EXPECT_EQ(Rows(form), (QStringList{"蔬菜|白菜|斤|5.83|24.00|140.00|筐|2.70",
                                       "小计：||||24.00|140.00||2.70", "肉类|猪肉|斤|13.21|4.00|52.86||0.00",
                                       "小计：||||4.00|52.86||0.00", "饮料|可乐|瓶|2.50|6.00|15.00|箱|0.00",
                                       "小计：||||6.00|15.00||0.00", "合计：||||34.00|207.86||2.70"}));
    EXPECT_EQ(form->findChild<QLabel *>("Label3")->text(), "共 3 条") << "the items, not their subtotals";
    // The row below its warning value is red from its unit on; the others and the sums keep the standard.
    const report::ReportGrid *grid = form->grid();
    // Row 0 is the heading, so row 1 is 白菜, row 2 its subtotal and row 3 猪肉. An invalid QColor
    // stands for a cell with no colour of its own, which is why columns 0 and 1 of the red row are
    // compared with QColor().
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(grid->colour(1, c), c >= 2 ? QColor(255, 0, 0) : QColor()) << c;
        EXPECT_FALSE(grid->colour(3, c).isValid()) << c;
        EXPECT_FALSE(grid->colour(2, c).isValid()) << c;
    }

    // The storeroom whose key has a comma, on its own, queried for its items below their warning; then
    // every item asked for after the query: the print runs the mode at the click first, and its rows and
    // remark are that run's.
    rooms->setTicked(0, false);
    form->warningOption()->setChecked(true);
    Click(form, "Command1");
    // No query follows this change of mode, so the grid still holds the warning run when the print
    // is clicked. 是否预警商品：否 in the remark below tells which mode the print used.
    form->allOption()->setChecked(true);
    Click(form, "Command3");
    // A negative stock is listed and lowers the sums: 4.00 - 1.00 + 6.00 = 9.00. 猪肉 has a zero
    // amount here, so the total amount is 20.00 + 15.00 = 35.00.
    EXPECT_EQ(Rows(form), (QStringList{"蔬菜|白菜|斤|5.00|4.00|20.00|筐|0.50", "小计：||||4.00|20.00||0.50",
                                       "肉类|猪肉|斤|0.00|-1.00|0.00||0.00", "小计：||||-1.00|0.00||0.00",
                                       "饮料|可乐|瓶|2.50|6.00|15.00|箱|0.00", "小计：||||6.00|15.00||0.00",
                                       "合计：||||9.00|35.00||0.50"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();
    ASSERT_EQ(opened.size(), 2) << messages.shown.join("; ").toStdString();
    // The first print's path stays at index 0, so this one is at index 1. Only the start of the
    // path is compared, which leaves the rest of the file name free.
    EXPECT_TRUE(opened[1].startsWith(station().path("temp/实时库存")));
    const Sheet s(opened[1]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--实时库存");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The time behind the label changes from run to run.
    EXPECT_EQ(s.text("A2").rfind("打印时间：", 0), 0u) << s.text("A2");
    EXPECT_EQ(s.text("A4"), "蔬菜");
    EXPECT_EQ(s.text("E5"), "4.00");
    // Seven grid rows from sheet row 4 on put the total in row 10, the signature three rows below
    // it and the remark four.
    EXPECT_EQ(s.text("A10"), "合计：");
    EXPECT_EQ(s.text("F10"), "35.00");
    EXPECT_TRUE(s.numbers.count("F10"));
    EXPECT_EQ(s.text("G13"), "制单人：库管");
    EXPECT_EQ(s.text("A14"), "备注：商品类：全部；库房：冷库,二号；商品：；是否预警商品：否");

    // The first click finds only the storerooms empty. The second finds both lists empty and
    // complains of the category, which shows that categories are checked before storerooms.
    rooms->tickAll(false);
    Click(form, "Command1");
    categories->tickAll(false);
    Click(form, "Command1");
    EXPECT_EQ(messages.shown, (QStringList{"请选择部门！", "请选择商品类别！"}));
    EXPECT_EQ(Rows(form).size(), 7) << "a refused query keeps the grid";
}

TEST_P(StockReportWindows, LedgerGroupsByStoreroomAndCategoryAndPrints) {
    std::unique_ptr<QWidget> holder(MakeStoreroomLedgerForm());
    auto *form = qobject_cast<StoreroomLedgerForm *>(holder.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "库房台帐");
    report::TickList *categories = fixture::TickListNamed(form, "ListView3");
    report::TickList *rooms = fixture::TickListNamed(form, "ListView4");
    ASSERT_TRUE(categories && rooms);
    EXPECT_EQ(categories->count(), 2) << "raw-material categories only";
    EXPECT_EQ(rooms->count(), 2) << "the user's storerooms only";
    // The window is fixed so that the result does not depend on the day the test runs. The print
    // repeats both ends in A2.
    form->setWindow({QDateTime::fromString(lumora::testing::kLedgerStart, "yyyy-MM-dd HH:mm:ss"),
                     QDateTime::fromString(lumora::testing::kLedgerEnd, "yyyy-MM-dd HH:mm:ss")});

    Click(form, "Command1");
    // 入库 调入 调出 损耗 退货 出库 (quantity, amount), the second unit, its six quantities.
    EXPECT_EQ(Rows(form), (QStringList{
                              "主库|蔬菜|白菜|斤|10.00|80.00|0.00|0.00|4.00|24.00|1.00|6.00|0.00|0.00|3.00|"
                              "18.00|筐|1.00|0.00|0.50|0.00|0.00|0.30",
                              "主库|小计：|||10.00|80.00|0.00|0.00|4.00|24.00|1.00|6.00|0.00|0.00|3.00|18.00|"
                              "|1.00|0.00|0.50|0.00|0.00|0.30",
                              "主库|肉类|猪肉|斤|2.00|24.00|0.00|0.00|0.00|0.00|0.00|0.00|1.00|12.00|0.00|0."
                              "00||0.00|0.00|0.00|0.00|0.00|0.00",
                              "主库|小计：|||2.00|24.00|0.00|0.00|0.00|0.00|0.00|0.00|1.00|12.00|0.00|0.00||"
                              "0.00|0.00|0.00|0.00|0.00|0.00",
                              "小计：||||12.00|104.00|0.00|0.00|4.00|24.00|1.00|6.00|1.00|12.00|3.00|18.00||"
                              "1.00|0.00|0.50|0.00|0.00|0.30",
                              "冷库,二号|蔬菜|白菜|斤|0.00|0.00|4.00|24.00|0.00|0.00|0.00|0.00|0.00|0.00|1."
                              "00|5.00|筐|0.00|0.50|0.00|0.00|0.00|0.00",
                              "冷库,二号|小计：|||0.00|0.00|4.00|24.00|0.00|0.00|0.00|0.00|0.00|0.00|1.00|5."
                              "00||0.00|0.50|0.00|0.00|0.00|0.00",
                              "小计：||||0.00|0.00|4.00|24.00|0.00|0.00|0.00|0.00|0.00|0.00|1.00|5.00||0.00|"
                              "0.50|0.00|0.00|0.00|0.00",
                              "合计：||||12.00|104.00|4.00|24.00|4.00|24.00|1.00|6.00|1.00|12.00|4.00|23.00||"
                              "1.00|0.50|0.50|0.00|0.00|0.30",
                          }));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("; ").toStdString();

    Click(form, "Command3");
    ASSERT_EQ(opened.size(), 1) << messages.shown.join("; ").toStdString();
    EXPECT_TRUE(opened[0].startsWith(station().path("temp/库存查询")));
    // Nine grid rows from sheet row 5 on end with the total in row 13; the signature and the
    // remark follow in rows 16 and 17. Column F is the amount of 入库, here 80.00 + 24.00 = 104.00.
    const Sheet s(opened[0]);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--库房台帐");
    EXPECT_EQ(s.text("A2"), "开始时间：2024-02-01 00:00:00      截止时间：2024-02-29 23:59:59");
    EXPECT_EQ(s.text("K3").rfind("打印日期：", 0), 0u) << s.text("K3");
    EXPECT_EQ(s.text("A5"), "主库");
    EXPECT_EQ(s.text("B7"), "肉类");
    EXPECT_EQ(s.text("A13"), "合计：");
    EXPECT_EQ(s.text("F13"), "104.00");
    EXPECT_TRUE(s.numbers.count("F13"));
    EXPECT_EQ(s.text("V16"), "制单人：库管");
    EXPECT_EQ(s.text("A17"), "备注： 商品类： 全部 库房： 全部");
    // 主库 has four rows, 5 to 8, and its own subtotal in row 9 stays out of the merge. 冷库,二号 then
    // takes rows 10 and 11.
    EXPECT_TRUE(s.merges.count("A5:A8")) << "the storeroom over its rows and category subtotals";
    EXPECT_TRUE(s.merges.count("A10:A11"));

    rooms->tickAll(false);
    Click(form, "Command1");
    EXPECT_EQ(messages.shown, QStringList{"请选择部门！"});
}

} // namespace

// "打印" after a run with a list unticked since: the categories are checked first, then the storerooms,
// which the print names "库房" where the query says "部门"; no workbook is written.
TEST_P(StockReportWindows, AListUntickedAfterTheRunRefusesThePrint) {
    struct Case {
        const char *report;
        QWidget *(*make)();
        QStringList unticked;
        QString refusal;
    };
    // The pairs name the storerooms first although the category message is expected, so the order
    // of the names cannot be mistaken for the order of the checks.
    const Case cases[] = {
        {"实时库存", &MakeRealtimeStockReport, {"ListView4", "ListView3"}, "请选择商品类别！"},
        {"实时库存", &MakeRealtimeStockReport, {"ListView4"}, "请选择库房！"},
        {"库房台帐", &MakeStoreroomLedgerForm, {"ListView4", "ListView3"}, "请选择商品类别！"},
        {"库房台帐", &MakeStoreroomLedgerForm, {"ListView4"}, "请选择库房！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.report + c.unticked.join(",").toStdString());
        // A new form for each case starts with its lists as they open, so ticks taken off in one
        // case do not carry into the next. The recorded messages and opened paths are shared by
        // the cases.
        std::unique_ptr<QWidget> holder(c.make());
        // The cast goes to the common base because the table mixes two form classes.
        auto *form = qobject_cast<report::ReportForm *>(holder.get());
        ASSERT_NE(form, nullptr);
        fixture::ExpectPrintRefused(form, c.unticked, c.refusal, messages, opened, station().path("temp"));
    }
}

// A TEST_P body runs only through an instantiation of its suite, which this line supplies.
LUMORA_ON_BOTH_ENGINES(StockReportWindows);
