// The derived outbound windows offscreen: the editor (the stocktake's under 倒推出库) with its own
// captions and categories, the item picker listing what the storeroom holds at the voucher's date,
// the summary issuing book stock minus what is left, and the save; the query showing the book stock
// each voucher started from (counted + issued), its print and its void.
//
// 干货库 holds 大米: 10 (2 袋) in at 4.00 on 2024-05-01 and 10 (2 袋) at 5.00 on 2024-05-10; 豆油
// never came in. The count is dated 2024-05-05 12:00, before the second inbound.
#include "../stock/stock_values.h"
#include "db/program.h"
#include "db/settings.h"
#include "db/status.h"
#include "platform/messages.h"
#include "print_waits.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/stagingrecords.h"
#include "stock/voucherqueries.h"
#include "storekeeper/stocktakeform.h"
#include "storekeeper/stocktakequeryform.h"
#include "tests/frontcounter/modal_player.h"
#include "window_fixture.h"
#include "workbook_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;
using fixture::At;

namespace {

// Reads one top-level row as text, one entry per column, so an expected list must name every
// column: seven while counting, thirteen once the summary is shown. Row i must exist, because the
// item is used without a null check; callers check the row count first or loop below it.
QStringList TreeRow(QTreeWidget *list, int i) {
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// Same idea for a table widget. A cell that holds no item reads as empty text, so an unset cell
// and a blank one compare equal.
QStringList GridRow(QTableWidget *grid, int r) {
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

// Takes the first column of the top-level rows only, in display order, which is enough to compare
// category lists.
QStringList Names(QTreeWidget *list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

} // namespace

// Runs the editor and the query window against the same small stock. Both tests are parameterised,
// so each scenario is repeated for the engines named at the end.
class DerivedOutboundWindow : public fixture::StoreroomTest {
protected:
    void arrange() override {
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1), "
             "('fk000003', '酒水库', 3)");
        // The user is linked to 干货库 alone. 酒水库 exists but stays foreign to this user, which is
        // what lets the query test expect that its voucher is left out.
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values ('us900001', 'fk000001')");
        addRiceAndOil();
        // A menu category with sort order 0, and no goods. The dictionary row below lists it as a
        // shared category; the editor and the picker must both leave it out and show 粮食 alone.
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000009', '凉菜', "
             "'商品类', 0)");
        exec("insert into kovarin_dict (dttype, dtnbr) values ('共用类别', 'lb000009')");
        addRiceInbounds();
        signIn("st-derive");
    }
    // Replaces whatever the entry holds and presses Return, as a keeper would. The text is an item
    // code, the quantity left and, optionally, the quantity left in the second unit.
    void enter(QLineEdit *entry, const char *text) {
        entry->setText(QString::fromUtf8(text));
        QTest::keyClick(entry, Qt::Key_Return);
    }
    // Collects the message texts in the order shown. They pile up, so a step that compares the
    // whole list needs the earlier ones cleared first.
    lumora::testing::MessageRecorder recorder_;
};

// One voucher is followed from entry to save, and the steps build on each other: the lines staged
// by the entry box and by the picker are the ones the summary folds and the save books.
TEST_P(DerivedOutboundWindow, CountsWhatIsLeftPicksTheStockAndIssuesTheDifference) {
    std::unique_ptr<QWidget> widget(MakeDerivedOutboundForm());
    auto *form = static_cast<StocktakeForm *>(widget.get());
    form->show();
    EXPECT_EQ(form->windowTitle(), "倒推出库管理");
    EXPECT_EQ(form->owner().type, kDerivedOutbound);
    EXPECT_EQ(child<QPushButton>(form, "Command6")->text(), "查询商品");
    // Only the storeroom's own categories, not the shared menu one.
    EXPECT_EQ(Names(child<QTreeWidget>(form, "DataGrid2")), QStringList({"粮食"}));
    // The date comes before any entry because stock and price are read as of it: on the 5th the
    // room holds 10 at 4.00, while the inbound of the 10th at 5.00 must not count yet.
    child<QDateTimeEdit>(form, "DTPicker1")->setDateTime(At("2024-05-05 12:00:00"));
    auto *entry = child<QLineEdit>(form, "Text11");
    auto *lines = child<QTreeWidget>(form, "ListView1");

    enter(entry, "dm 8 1");
    EXPECT_EQ(recorder_.shown, QStringList());
    EXPECT_EQ(lines->headerItem()->text(2), "盘点数量");
    EXPECT_EQ(lines->headerItem()->text(6), "辅助盘点数量");
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    // 8 left at the price of 4.00 gives 32.00; the last column is the 1 typed for the second unit.
    EXPECT_EQ(TreeRow(lines, 0), QStringList({"大米", "公斤", "8.00", "4.00", "32.00", "袋", "1.00"}));
    // A negative count is refused with a message and stages nothing; the two lines counted after
    // the picker confirm that.
    enter(entry, "dm -1");
    EXPECT_EQ(recorder_.shown, QStringList({kCountNegative}));
    recorder_.shown.clear();
    entry->clear();

    // The picker lists the rice the room holds on the 5th (oil never came in) and stages it with
    // nothing left; a removed item is not staged.
    QStringList listed;
    {
        // The player gets its script before the click, since the picker is worked while that click
        // is still running. The results are kept in a list outside the block and checked once the
        // dialog has gone.
        lumora::testing::ModalPlayer player;
        player.then("商品查询", [&](QDialog *d) {
            EXPECT_EQ(d->findChild<QLineEdit *>("Text1")->text(), "干货库");
            auto *categories = d->findChild<QTreeWidget *>("ListView3");
            EXPECT_EQ(Names(categories), QStringList({"粮食"}));
            auto *items = d->findChild<QTreeWidget *>("ListView1");
            // No category ticked: said so.
            d->findChild<QCheckBox *>("Check1")->click();
            // The first click on the box takes its tick away, so this search has no category and
            // only brings the message. The second click restores the tick and the next search
            // fills the list.
            lumora::testing::ModalPlayer::press(d, "Command1");
            d->findChild<QCheckBox *>("Check1")->click();
            lumora::testing::ModalPlayer::press(d, "Command1");
            for (int i = 0; i < items->topLevelItemCount(); ++i)
                listed << TreeRow(items, i).join(' ');
            // The count label goes in as the last entry, so one comparison covers both the rows
            // and the total shown.
            listed << d->findChild<QLabel *>("Label2")->text();
            // This button stages what is listed and ends the dialog; Command3, used in the second
            // round, leaves without staging.
            lumora::testing::ModalPlayer::press(d, "Command2");
        });
        child<QPushButton>(form, "Command6")->click();
    }
    EXPECT_EQ(recorder_.shown, QStringList({"请选择商品类别！"}));
    recorder_.shown.clear();
    EXPECT_EQ(listed, QStringList({"大米 公斤 10.00 袋 2.00", "共 1 条"}));
    ASSERT_EQ(lines->topLevelItemCount(), 2);
    // The picked rice becomes a line of its own beside the typed one, with nothing left in either
    // unit. Lines of one item are not merged until the summary.
    EXPECT_EQ(TreeRow(lines, 1), QStringList({"大米", "公斤", "0.00", "4.00", "0.00", "袋", "0.00"}));
    // Picked again and then closed: nothing more is staged.
    {
        lumora::testing::ModalPlayer player;
        player.then("商品查询", [](QDialog *d) {
            lumora::testing::ModalPlayer::press(d, "Command1");
            lumora::testing::ModalPlayer::press(d, "Command3");
        });
        child<QPushButton>(form, "Command6")->click();
    }
    EXPECT_EQ(lines->topLevelItemCount(), 2);

    // The summary: 10 on the books on the 5th, 8 left, 2 issued.
    child<QPushButton>(form, "Command5")->click();
    // The two rice lines fold into one by adding what is left: 8 + 0 = 8 and, in the second unit,
    // 1 + 0 = 1. The headings change with it, so column 5 now means the issued quantity.
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(lines->headerItem()->text(5), "出库数量");
    EXPECT_EQ(lines->headerItem()->text(8), "出库金额");
    EXPECT_EQ(lines->headerItem()->text(12), "辅助出库数量");
    // Price 4.00, then quantities 10 on the books, 8 left, 2 issued, then their amounts 40.00,
    // 32.00 and 8.00. The second unit follows the same order: 2, 1 and 1.
    EXPECT_EQ(TreeRow(lines, 0), QStringList({"大米", "公斤", "4.00", "10.00", "8.00", "2.00", "40.00",
                                              "32.00", "8.00", "袋", "2.00", "1.00", "1.00"}));
    EXPECT_EQ(child<QLabel>(form, "Label5")->text(), "出库金额合计： 8.00");

    child<QPushButton>(form, "Command2")->click();
    EXPECT_EQ(recorder_.shown, QStringList({"保存成功！"}));
    EXPECT_EQ(lines->topLevelItemCount(), 0);
    // The number starts with the voucher's own date, 20240505, not the day the test runs, followed
    // by a six-digit sequence.
    EXPECT_EQ(scalar("select ylmarfnbr from kovarin_ylmaster where ylmatype = '倒推出库'"), "20240505000001");
    // The save also empties the staging table, so the same lines cannot be booked again from it.
    EXPECT_EQ(scalar("select count(*) from kovarin_temp"), "0");
    StockFigure stock;
    // Asked for the very moment of the voucher, the stock already includes it: 10 - 2 = 8 and 2 -
    // 1 = 1.
    ASSERT_EQ(StockQuantity("sp000001", "fk000001", &stock, At("2024-05-05 12:00:00")), db::kOk);
    EXPECT_EQ(stock.quantity, *db::Quantity::Parse("8"));
    EXPECT_EQ(stock.quantity2, *db::Quantity::Parse("1"));
    // Without a date the later inbound counts as well: 10 + 10 - 2 = 18.
    ASSERT_EQ(StockQuantity("sp000001", "fk000001", &stock), db::kOk);
    EXPECT_EQ(stock.quantity, *db::Quantity::Parse("18"));
}

// The vouchers are inserted directly, so the expected figures rest on the stored columns and not
// on what the editor saves.
TEST_P(DerivedOutboundWindow, TheQueryShowsTheBookStockEachVoucherStartedFromPrintsAndVoids) {
    exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy000001', '丽华酒楼')");
    // Three vouchers in the same month: one to be listed, one of another type, and one of the
    // right type in a room the user does not work in.
    exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmajsr, ylmadesc, ylmaflag, ylmato) "
         "values ('20240512000001', '倒推出库', '2024-05-12 12:00:00', '库管', '', '正常', 'fk000001'), "
         "('20240511000001', '盘点', '2024-05-11 13:00:00', '库管', '', '正常', 'fk000001'), "
         "('20240511000002', '倒推出库', '2024-05-11 14:00:00', '库管', '', '正常', 'fk000003')");
    // yldemany holds the issued quantity and yldespshl the counted one; the book stock is not
    // stored but is their sum. Rice gives 2 + 8 = 10, oil 0 + 5 = 5.
    exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldeunit, yldemany, yldeprice, "
         "yldemany2, yldeunit2, yldespshl, yldespshl2) values "
         "('2024051200000100001', '20240512000001', 'sp000001', '公斤', 2, 3.5, 1, '袋', 8, 1), "
         "('2024051200000100002', '20240512000001', 'sp000002', '升', 0, 12, 0, '', 5, 0)");
    // The period is written before the form is made, since the grid is checked straight after with
    // no search clicked in between.
    db::WriteIni("设置", "开始时间", "2024-05-01 00:00:00");
    db::WriteIni("设置", "截止时间", "2024-05-31 23:59:59");
    std::unique_ptr<QWidget> form(MakeDerivedOutboundQueryForm());
    EXPECT_EQ(form->windowTitle(), "倒推出库查询");
    auto *grid = child<QTableView>(form.get(), "DataGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 1) << "neither the stocktake nor another room's voucher";
    EXPECT_EQ(grid->model()->index(0, 0).data().toString().trimmed(), "20240512000001");

    auto *lines = child<QTableWidget>(form.get(), "MSFlexGrid1");
    // Two item lines and the total. The lines of the first voucher are there without a row being
    // clicked.
    ASSERT_EQ(lines->rowCount(), 3);
    EXPECT_EQ(lines->horizontalHeaderItem(7)->text(), "出库数量");
    EXPECT_EQ(lines->horizontalHeaderItem(8)->text(), "出库金额");
    EXPECT_EQ(lines->horizontalHeaderItem(12)->text(), "辅助出库数量");
    // Counted 8 and issued 2 at 3.5: the books held 10.
    EXPECT_EQ(GridRow(lines, 0), (QStringList{"粮食", "大米", "公斤", "10.00", "35.00", "8.00", "28.00",
                                              "2.00", "7.00", "袋", "2.00", "1.00", "1.00"}));
    // An item with nothing issued still gets its line: 5 at 12 is 60.00 both before and after.
    EXPECT_EQ(GridRow(lines, 1), (QStringList{"粮食", "豆油", "升", "5.00", "60.00", "5.00", "60.00", "0.00",
                                              "0.00", "", "0.00", "0.00", "0.00"}));
    // The total adds the columns whatever the unit: 10 + 5 = 15, 35 + 60 = 95, 8 + 5 = 13 and 28 +
    // 60 = 88.
    EXPECT_EQ(GridRow(lines, 2), (QStringList{"合计：", "", "", "15.00", "95.00", "13.00", "88.00", "2.00",
                                              "7.00", "", "2.00", "1.00", "1.00"}));

    QDir().mkpath(station().path("model"));
    QDir().mkpath(station().path("temp"));
    const report::WorkbookDescription *registered = nullptr;
    // The same constant serves as voucher type, template base name and start of the printed file's
    // name, so changing it touches all three.
    for (const report::WorkbookDescription &d : report::WorkbookTemplates())
        if (d.baseName == kDerivedOutbound)
            registered = &d;
    ASSERT_NE(registered, nullptr) << "the template is registered";
    // The template has to be in model/ before the print is clicked, because the print writes on
    // it.
    ASSERT_EQ(report::WriteTemplate(*registered,
                                    station().path("model/" + report::TemplateFileName(kDerivedOutbound))),
              "OK");
    // Returns only when the export has ended; an empty path means no workbook was opened, and the
    // recorded messages then tell why.
    const QString opened = fixture::PrintedWorkbook(child<QPushButton>(form.get(), "Command3"));
    ASSERT_FALSE(opened.isEmpty()) << recorder_.shown.join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo(opened).fileName().startsWith(kDerivedOutbound));
    const lumora::testing::WorkbookSheet sheet(opened);
    EXPECT_EQ(sheet.qtext("A1"), "丽华酒楼--倒推出库单");
    EXPECT_EQ(sheet.qtext("A2"), "单号：20240512000001          倒推出库时间：2024-05-12 12:00:00");
    EXPECT_EQ(sheet.qtext("A3"), "库房：干货库");
    EXPECT_EQ(sheet.qtext("B5"), "大米");
    EXPECT_EQ(sheet.qtext("D5"), "10.00");
    EXPECT_EQ(sheet.qtext("A7"), "合计:");
    EXPECT_EQ(sheet.qtext("I7"), "7.00");
    EXPECT_EQ(sheet.qtext("M9"), "经手人：库管");

    // The newest voucher of all: voided without the later-voucher question.
    child<QPushButton>(form.get(), "Command2")->click();
    // Only the last message is compared, so earlier ones do not matter. With no message at all,
    // value() gives an empty text and the check fails without a crash.
    EXPECT_EQ(recorder_.shown.value(recorder_.shown.size() - 1), kVoucherVoided)
        << recorder_.shown.join(" | ").toStdString();
    // Voiding changes the flag and keeps the row; the voucher then drops out of the list.
    EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = '20240512000001'"), kVoid);
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

LUMORA_ON_BOTH_ENGINES(DerivedOutboundWindow);
