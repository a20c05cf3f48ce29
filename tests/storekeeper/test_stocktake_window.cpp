// The stocktake window offscreen, driven as a storekeeper counts a storeroom: a back-dated count
// staged at the average cost of its date, a count of 0 taken and a negative refused (the quick entry
// and the line dialog alike), the summary beside the book stock of the count's date, the save and
// the close.
//
// 干货库 holds 大米: 10 (2 袋) in at 4.00 on 2024-05-01 and 10 (2 袋) at 5.00 on 2024-05-10; 豆油
// never came in. The count is dated 2024-05-05 12:00, before the second inbound.
#include "db/program.h"
#include "db/status.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/stagingrecords.h"
#include "storekeeper/stocktakeform.h"
#include "tests/frontcounter/modal_player.h"
#include "window_fixture.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;

class StocktakeWindow : public fixture::StoreroomTest {
protected:
    void arrange() override {
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1)");
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values ('us900001', 'fk000001')");
        addRiceAndOil();
        addRiceInbounds();
        signIn("st-count");
    }
    void enter(QLineEdit *entry, const char *text) {
        entry->setText(QString::fromUtf8(text));
        QTest::keyClick(entry, Qt::Key_Return);
    }
    lumora::testing::MessageRecorder recorder_;
};

TEST_P(StocktakeWindow, CountsSummarisesAndSavesAsTheStorekeeperDrivesIt) {
    auto *form = new StocktakeForm;
    form->show();
    auto *entry = child<QLineEdit>(form, "Text11");
    auto *lines = child<QTreeWidget>(form, "ListView1");
    auto *total = child<QLabel>(form, "Label5");
    EXPECT_EQ(form->windowTitle(), "盘点管理");
    EXPECT_EQ(child<QLineEdit>(form, "Text8")->text(), "库管");
    child<QDateTimeEdit>(form, "DTPicker1")
        ->setDateTime(QDateTime::fromString("2024-05-05 12:00:00", kStockTimeFormat));

    // Staged at the average cost of the count's date (4.00, not the later 4.50).
    enter(entry, "dm 8 1");
    EXPECT_EQ(recorder_.shown, QStringList());
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(row(lines, 0), QStringList({"大米", "公斤", "8.00", "4.00", "32.00", "袋", "1.00"}));
    // A count of 0 is taken; a negative one is refused and the box kept.
    enter(entry, "dm 0");
    EXPECT_EQ(recorder_.shown, QStringList());
    ASSERT_EQ(lines->topLevelItemCount(), 2);
    EXPECT_EQ(row(lines, 1), QStringList({"大米", "公斤", "0.00", "4.00", "0.00", "袋", "0.00"}));
    enter(entry, "dm -1");
    EXPECT_EQ(recorder_.shown, QStringList({kCountNegative}));
    EXPECT_EQ(entry->text(), "dm -1");
    recorder_.shown.clear();
    // Oil never came in: no average cost to value it at.
    enter(entry, "dy 3");
    EXPECT_EQ(recorder_.shown,
              QStringList({"该商品的入库平均价为零，可能没有入库记录，请核对后再进行操作！"}));
    recorder_.shown.clear();
    entry->clear();
    EXPECT_EQ(lines->topLevelItemCount(), 2);

    // The dialog takes 0 for the selected (last) line and refuses a negative count.
    {
        lumora::testing::ModalPlayer player;
        player.then("更改数量与单价", [](QDialog *d) {
            lumora::testing::ModalPlayer::type(d, "Text5", "-2");
            lumora::testing::ModalPlayer::press(d, "Command1");
            lumora::testing::ModalPlayer::type(d, "Text5", "0.5");
            lumora::testing::ModalPlayer::press(d, "Command1");
        });
        child<QPushButton>(form, "Command3")->click();
    }
    EXPECT_EQ(recorder_.shown, QStringList({kCountNegative}));
    recorder_.shown.clear();
    EXPECT_EQ(row(lines, 1), QStringList({"大米", "公斤", "0.50", "4.00", "2.00", "袋", "0.00"}));

    // The summary: one row for rice, beside its stock of the 5th (10, 2 袋).
    child<QPushButton>(form, "Command5")->click();
    EXPECT_TRUE(form->summaryShown());
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(lines->headerItem()->text(5), "盈亏数量");
    EXPECT_EQ(row(lines, 0), QStringList({"大米", "公斤", "4.00", "10.00", "8.50", "-1.50", "40.00", "34.00",
                                          "-6.00", "袋", "2.00", "1.00", "-1.00"}));
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), "共 1 条");
    EXPECT_EQ(total->text(), "盈亏金额合计： -6.00");
    // Deleting from the summary deletes nothing and brings the detail view back.
    child<QPushButton>(form, "Command7")->click();
    EXPECT_FALSE(form->summaryShown());
    EXPECT_EQ(lines->topLevelItemCount(), 2);

    child<QLineEdit>(form, "Text1")->setText("五月盘点");
    child<QPushButton>(form, "Command2")->click();
    EXPECT_EQ(recorder_.shown, QStringList({"保存成功！"}));
    EXPECT_FALSE(form->summaryShown());
    EXPECT_EQ(lines->topLevelItemCount(), 0);
    EXPECT_EQ(scalar("select count(*) from kovarin_temp"), "0");
    EXPECT_EQ(scalar("select ylmadesc from kovarin_ylmaster where ylmatype = '盘点'"), "五月盘点");
    EXPECT_EQ(scalar("select ylmarfnbr from kovarin_ylmaster where ylmatype = '盘点'"), "20240505000001");
    StockFigure stock;
    ASSERT_EQ(StockQuantity("sp000001", "fk000001", &stock,
                            QDateTime::fromString("2024-05-05 12:00:00", kStockTimeFormat)),
              db::kOk);
    EXPECT_EQ(stock.quantity, *db::Quantity::Parse("8.5"));
    EXPECT_EQ(stock.quantity2, *db::Quantity::Parse("1"));

    // Saving with nothing counted says so; closing discards what is staged.
    child<QPushButton>(form, "Command2")->click();
    EXPECT_EQ(recorder_.shown, QStringList({"保存成功！", kNoLines}));
    enter(entry, "dm 2");
    EXPECT_EQ(scalar("select count(*) from kovarin_temp"), "1");
    form->close();
    delete form;
    EXPECT_EQ(scalar("select count(*) from kovarin_temp"), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_ylmaster"), "3");
}

LUMORA_ON_BOTH_ENGINES(StocktakeWindow);
