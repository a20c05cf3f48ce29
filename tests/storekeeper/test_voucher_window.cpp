// The inbound entry window offscreen, driven as a storekeeper drives it: quick entry with the
// default price of the item being entered, the item list, the line dialog, the save and the close.
#include "db/program.h"
#include "db/status.h"
#include "platform/recordsetmodel.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/stagingrecords.h"
#include "storekeeper/voucherform.h"
#include "tests/frontcounter/modal_player.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;

class VoucherWindow : public fixture::StoreroomTest {
protected:
    void arrange() override {
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1), "
             "('fk000002', '冻库', 2)");
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values ('us900001', 'fk000001'), "
             "('us900001', 'fk000002')");
        exec("insert into kovarin_gyslb (ugrfnbr, ugname) values ('ug000001', '粮油')");
        exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr, hgyfye) values ('hg000001', '甲', "
             "'ug000001', 0)");
        addRiceAndOil();
        exec("insert into kovarin_lsjg (ulrfnbr, ulspnbr, ulprice, ultime) values "
             "('ul00000001', 'sp000001', 3.00, '2024-01-01 08:00:00'), "
             "('ul00000002', 'sp000001', 3.20, '2024-02-01 08:00:00'), "
             "('ul00000003', 'sp000002', 9.50, '2024-02-01 08:00:00')");
        // Left behind by a run that ended without closing the window: gone when it opens.
        exec("insert into kovarin_temp (temp_ylderfnbr, temp_yldespnbr, temp_yldemany, temp_yldeprice, "
             "temp_yldetype, temp_jsrid, temp_station, temp_to, temp_ghs, temp_yldename) values "
             "('yl00000001', 'sp000001', 1, 1, '入库', 'us900001', 'st-window', 'fk000001', 'hg000001', "
             "'大米')");
        signIn("st-window");
    }
    lumora::testing::MessageRecorder recorder_;
};

TEST_P(VoucherWindow, EntersSavesAndDiscardsAsTheStorekeeperDrivesIt) {
    auto *form = new VoucherForm(kInbound);
    form->show();
    auto *entry = child<QLineEdit>(form, "Text11");
    auto *items = child<QTreeWidget>(form, "ListView2");
    auto *lines = child<QTreeWidget>(form, "ListView1");
    auto *handler = child<QLineEdit>(form, "Text8");
    EXPECT_EQ(form->windowTitle(), "入库管理");
    EXPECT_EQ(handler->text(), "库管");
    EXPECT_TRUE(handler->isReadOnly());
    EXPECT_TRUE(child<QCheckBox>(form, "Check1")->isChecked());
    EXPECT_EQ(lines->topLevelItemCount(), 0); // the leftover line is gone
    EXPECT_EQ(scalar("select count(*) from kovarin_temp"), "0");
    ASSERT_EQ(items->topLevelItemCount(), 2); // the first category's items

    // The price grid shows rice's history (the first row); oil typed in takes oil's own newest price.
    entry->setText("dy 2");
    ASSERT_EQ(items->topLevelItemCount(), 1);
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(recorder_.shown, QStringList());
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(row(lines, 0), QStringList({"豆油", "升", "2.00", "9.50", "19.00", "桶", "0.00"}));
    EXPECT_TRUE(entry->text().isEmpty());

    // A zero quantity is refused and the box kept for correcting.
    entry->setText("dm 0");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(recorder_.shown, QStringList({kEntryQuantityZero}));
    EXPECT_EQ(entry->text(), "dm 0");
    recorder_.shown.clear();
    // So is one the save would write as 0, with the save's own message, before it is staged.
    entry->setText("dm 0.0004 2.5");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(recorder_.shown, QStringList({"商品：大米" + kLineBadQuantity}));
    EXPECT_EQ(entry->text(), "dm 0.0004 2.5");
    EXPECT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(scalar("select count(*) from kovarin_temp"), "1");
    recorder_.shown.clear();
    // Typed price and second quantity.
    entry->setText("dm 3 2.5 1");
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(lines->topLevelItemCount(), 2);
    EXPECT_EQ(row(lines, 1), QStringList({"大米", "公斤", "3.00", "2.50", "7.50", "袋", "1.00"}));
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), "共 2 条");
    EXPECT_EQ(child<QLabel>(form, "Label5")->text(), "金额合计： 26.50");

    // The line dialog changes the selected (last) line.
    {
        lumora::testing::ModalPlayer player;
        player.then("更改数量与单价", [](QDialog *d) {
            lumora::testing::ModalPlayer::type(d, "Text5", "4");
            lumora::testing::ModalPlayer::press(d, "Command1");
        });
        child<QPushButton>(form, "Command3")->click();
    }
    EXPECT_EQ(recorder_.shown, QStringList());
    EXPECT_EQ(row(lines, 1), QStringList({"大米", "公斤", "4.00", "2.50", "10.00", "袋", "1.00"}));

    child<QPushButton>(form, "Command2")->click();
    EXPECT_EQ(recorder_.shown, QStringList({"保存成功！"}));
    EXPECT_EQ(lines->topLevelItemCount(), 0);
    EXPECT_EQ(db::Money::FromValueOrZero(scalar("select yljine from kovarin_ylmaster")),
              db::Money::Whole(29));
    StockFigure stock;
    ASSERT_EQ(StockQuantity("sp000001", "fk000001", &stock), db::kOk);
    EXPECT_EQ(stock.quantity, *db::Quantity::Parse("4"));

    // Saving again with no lines says so and writes nothing; closing discards what is staged.
    recorder_.shown.clear();
    child<QPushButton>(form, "Command2")->click();
    EXPECT_EQ(recorder_.shown, QStringList({kNoLines}));
    // With oil's history in the price grid, a double-click on rice stages rice at rice's own newest
    // price (2.50, kept by the save), not at the price of the grid's row.
    entry->setText("d");
    ASSERT_EQ(items->topLevelItemCount(), 2);
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                      items->visualItemRect(items->topLevelItem(1)).center());
    ASSERT_EQ(child<QTreeWidget>(form, "DataGrid3")->topLevelItem(0)->text(0), "9.50");
    items->setCurrentItem(items->topLevelItem(0));
    emit items->itemDoubleClicked(items->topLevelItem(0), 0);
    EXPECT_EQ(recorder_.shown, QStringList({kNoLines}));
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(row(lines, 0), QStringList({"大米", "公斤", "1.00", "2.50", "2.50", "袋", "0.00"}));
    EXPECT_TRUE(entry->text().isEmpty());
    EXPECT_EQ(scalar("select count(*) from kovarin_temp"), "1");
    // "删除历史价格" takes the current row of the grid (oil's price kept by the save) and reloads it.
    ASSERT_EQ(scalar("select count(*) from kovarin_lsjg where ulspnbr = 'sp000002'"), "2");
    child<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(scalar("select count(*) from kovarin_lsjg where ulspnbr = 'sp000002'"), "1");
    EXPECT_EQ(child<QTreeWidget>(form, "DataGrid3")->topLevelItemCount(), 1);
    form->close();
    delete form;
    EXPECT_EQ(scalar("select count(*) from kovarin_temp"), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_ylmaster"), "1");
}

// A quantity of three places shows them in the list, so that 金额 reads as 数量 × 单价 (1.235 × 8.00 =
// 9.88); the line dialog opens on them, and the save writes them whole.
TEST_P(VoucherWindow, AQuantityOfThreePlacesIsShownAsItIsSaved) {
    using lumora::testing::ModalPlayer;
    auto form = std::make_unique<VoucherForm>(kInbound);
    form->show();
    auto *entry = child<QLineEdit>(form.get(), "Text11");
    auto *lines = child<QTreeWidget>(form.get(), "ListView1");
    entry->setText("dm 1.235 8 1.255");
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(row(lines, 0), QStringList({"大米", "公斤", "1.235", "8.00", "9.88", "袋", "1.255"}));
    EXPECT_EQ(child<QLabel>(form.get(), "Label5")->text(), "金额合计： 9.88");

    // A box left as the dialog fills it keeps the staged figure: the second quantity stays 1.255.
    {
        ModalPlayer player;
        player.then("更改数量与单价", [](QDialog *d) {
            EXPECT_EQ(ModalPlayer::box(d, "Text3")->text(), "1.255");
            ModalPlayer::type(d, "Text5", "1.235");
            ModalPlayer::type(d, "Text1", "8.5");
            ModalPlayer::press(d, "Command1");
        });
        child<QPushButton>(form.get(), "Command3")->click();
    }
    EXPECT_EQ(row(lines, 0), QStringList({"大米", "公斤", "1.235", "8.50", "10.50", "袋", "1.255"}));

    child<QPushButton>(form.get(), "Command2")->click();
    EXPECT_EQ(recorder_.shown, QStringList({"保存成功！"}));
    EXPECT_EQ(db::Quantity::FromValueOrZero(scalar("select yldemany from kovarin_yldetail")),
              *db::Quantity::Parse("1.235"));
    EXPECT_EQ(db::Quantity::FromValueOrZero(scalar("select yldemany2 from kovarin_yldetail")),
              *db::Quantity::Parse("1.255"));
    EXPECT_EQ(db::Money::FromValueOrZero(scalar("select yljine from kovarin_ylmaster")),
              *db::Money::Parse("10.50"));
    StockFigure stock;
    ASSERT_EQ(StockQuantity("sp000001", "fk000001", &stock), db::kOk);
    EXPECT_EQ(stock.quantity, *db::Quantity::Parse("1.235"));
}

// On the smaller screen the price history beside the lists shows its prices and their times whole,
// without scrolling across.
TEST_P(VoucherWindow, ThePriceHistoryShowsItsTimesWholeOnASmallScreen) {
    const auto form = std::make_unique<VoucherForm>(kInbound);
    form->resize(1024, 768);
    form->show();
    auto *items = child<QTreeWidget>(form.get(), "ListView2");
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                      items->visualItemRect(items->topLevelItem(0)).center());
    QCoreApplication::processEvents();
    auto *prices = child<QTreeWidget>(form.get(), "DataGrid3");
    ASSERT_EQ(prices->topLevelItemCount(), 2);
    EXPECT_EQ(prices->topLevelItem(0)->text(1), "2024-02-01 08:00:00");
    EXPECT_LE(prices->header()->length(), prices->viewport()->width());
    for (int c = 0; c < 2; ++c)
        EXPECT_GE(prices->columnWidth(c),
                  platform::FittedColumnWidth(prices, c, 0, prices->topLevelItemCount(),
                                              [&](int r) { return prices->topLevelItem(r)->text(c); }))
            << c;
}

LUMORA_ON_BOTH_ENGINES(VoucherWindow);
