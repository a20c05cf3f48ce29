// The transfer, loss, outbound and return editors offscreen, driven as a storekeeper drives them:
// the price each stages, the stock questions and the zero-cost refusal, the storeroom choices, the
// save, its settlement lock and the close.
#include "../stock/voucher_stock_floor.h"
#include "storekeeper/voucherform.h"
#include "test_messages.h"
#include "tests/frontcounter/modal_player.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;
using namespace lumora::stock::floor;

namespace {

class LeavingVoucherWindow : public StockVoucherFloor, public fixture::WindowReaders {
protected:
    lumora::testing::MessageRecorder recorder_;
    static void choose(QComboBox *names, int index) {
        names->setCurrentIndex(index);
        emit names->activated(index);
    }
    void enter(QLineEdit *entry, const char *text) {
        entry->setText(QString::fromUtf8(text));
        QTest::keyClick(entry, Qt::Key_Return);
    }
};

} // namespace

TEST_P(LeavingVoucherWindow, TransferMovesGoodsAtTheSourceCostBetweenTwoStorerooms) {
    auto *form = new VoucherForm(kTransfer);
    form->show();
    EXPECT_EQ(form->windowTitle(), "调拨管理");
    auto *source = child<QComboBox>(form, "Combo1");
    auto *target = child<QComboBox>(form, "Combo2");
    auto *entry = child<QLineEdit>(form, "Text11");
    auto *lines = child<QTreeWidget>(form, "ListView1");
    EXPECT_EQ(child<QPushButton>(form, "Command3")->text(), "更改数量");
    EXPECT_EQ(source->currentText(), "干货库");
    EXPECT_EQ(target->currentText(), "干货库");

    enter(entry, "dm 2");
    EXPECT_EQ(recorder_.shown, QStringList({kChooseTwoStorerooms}));
    choose(target, 1);
    recorder_.shown.clear();

    // More than the source holds: "否" stages nothing, "是" stages at the source's average cost.
    recorder_.answer = QMessageBox::No;
    enter(entry, "dm 12");
    EXPECT_EQ(recorder_.shown, QStringList({"调拨数量大于库存数量，是否继续？"}));
    EXPECT_EQ(lines->topLevelItemCount(), 0);
    EXPECT_EQ(entry->text(), "dm 12");
    recorder_.answer = QMessageBox::Yes;
    recorder_.shown.clear();
    enter(entry, "dm 4");
    EXPECT_EQ(recorder_.shown, QStringList());
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(row(lines, 0), QStringList({"大米", "公斤", "4.00", "3.00", "12.00", "袋", "0.00"}));
    // Oil never came in: after the stock question its zero cost refuses it, whatever the answer.
    enter(entry, "dy 1");
    EXPECT_EQ(recorder_.shown,
              QStringList({"调拨数量大于库存数量，是否继续？",
                           "该商品的入库平均价为零，可能没有入库记录，请核对后再进行操作！"}));
    EXPECT_EQ(lines->topLevelItemCount(), 1);
    recorder_.shown.clear();

    // Another pair shows its own (no) lines; the first pair's line is still there when chosen again.
    choose(source, 1);
    choose(target, 0);
    EXPECT_EQ(lines->topLevelItemCount(), 0);
    choose(source, 0);
    choose(target, 1);
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(count("kovarin_temp"), "1");

    child<QPushButton>(form, "Command2")->click();
    EXPECT_EQ(recorder_.shown, QStringList({"保存成功！"}));
    EXPECT_EQ(lines->topLevelItemCount(), 0);
    EXPECT_EQ(stockOf(kRice, kDry), Q("6"));
    EXPECT_EQ(stockOf(kRice, kCold), Q("4"));
    EXPECT_EQ(scalar("select concat(ylmastart, '>', ylmato) from kovarin_ylmaster where ylmatype = '调拨'"),
              "fk000001>fk000002");
    enter(entry, "dm 1");
    form->close();
    delete form;
    EXPECT_EQ(count("kovarin_temp"), "0");
}

TEST_P(LeavingVoucherWindow, LossOutboundAndReturnStageSaveAndDiscard) {
    struct Case {
        QString type;
        const char *roomList; // the storeroom name list
        const char *typed;    // the quick entry
        QStringList line;     // the staged line as shown
        const char *question; // asked for 11 kilograms
        const char *left;     // rice left in 干货库 after the save
    };
    const Case cases[] = {
        {kLoss,
         "Combo1",
         "dm 2",
         {"大米", "公斤", "2.00", "3.00", "6.00", "袋", "0.00"},
         "损耗数量大于库存数量，是否继续？",
         "8"},
        {kOutbound,
         "Combo1",
         "dm 2 1",
         {"大米", "公斤", "2.00", "3.00", "6.00", "袋", "1.00"},
         "出库数量大于库存数量，是否继续？",
         "8"},
        // A return takes the item's newest purchase price unless one is typed.
        {kReturn,
         "Combo2",
         "dm 2",
         {"大米", "公斤", "2.00", "3.20", "6.40", "袋", "0.00"},
         "退货数量大于库存数量，是否继续？",
         "8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        recorder_.shown.clear();
        auto *form = new VoucherForm(c.type);
        form->show();
        EXPECT_EQ(form->windowTitle(), c.type + "管理");
        auto *rooms = child<QComboBox>(form, c.roomList);
        auto *entry = child<QLineEdit>(form, "Text11");
        auto *lines = child<QTreeWidget>(form, "ListView1");
        ASSERT_EQ(rooms->currentText(), "干货库");

        recorder_.answer = QMessageBox::No;
        enter(entry, "dm 11");
        EXPECT_EQ(recorder_.shown, QStringList({c.question}));
        EXPECT_EQ(lines->topLevelItemCount(), 0);
        recorder_.answer = QMessageBox::Yes;
        recorder_.shown.clear();
        enter(entry, c.typed);
        EXPECT_EQ(recorder_.shown, QStringList());
        ASSERT_EQ(lines->topLevelItemCount(), 1);
        EXPECT_EQ(row(lines, 0), c.line);
        // Choosing the same storeroom again keeps the line; another storeroom takes it along.
        choose(rooms, 0);
        ASSERT_EQ(lines->topLevelItemCount(), 1);
        choose(rooms, 1);
        ASSERT_EQ(lines->topLevelItemCount(), 1);
        EXPECT_EQ(scalar("select temp_to from kovarin_temp"), kCold);
        choose(rooms, 0);
        // A negative quantity never reaches the staging table.
        enter(entry, "dm -1");
        EXPECT_EQ(recorder_.shown, QStringList({kEntryQuantityNegative}));
        recorder_.shown.clear();

        // A settlement of the storeroom at or after the voucher's date refuses the save with the
        // type's own message and writes nothing; once it is void the same save goes through.
        exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
             "('209912001', '结算单', '2099-12-31 23:59:59', ?, ?)",
             {kValid, kDry});
        child<QPushButton>(form, "Command2")->click();
        EXPECT_EQ(recorder_.shown, QStringList({LockMessageOf(c.type)}));
        EXPECT_EQ(scalar("select count(*) from kovarin_ylmaster where ylmatype = ?", {c.type}), "0");
        exec("update kovarin_kfpdmaster set ylmaflag = '作废' where ylmarfnbr = '209912001'");
        recorder_.shown.clear();

        child<QPushButton>(form, "Command2")->click();
        EXPECT_EQ(recorder_.shown, QStringList({"保存成功！"}));
        EXPECT_EQ(stockOf(kRice, kDry), Q(c.left));
        EXPECT_EQ(scalar("select ylmajsr from kovarin_ylmaster where ylmatype = ?", {c.type}), "库管");
        enter(entry, "dm 1");
        EXPECT_EQ(count("kovarin_temp"), "1");
        form->close();
        delete form;
        EXPECT_EQ(count("kovarin_temp"), "0");
        exec("delete from kovarin_yldetail where yldemanbr <> '20240401000001'");
        exec("delete from kovarin_ylmaster where ylmarfnbr <> '20240401000001'");
        exec("update kovarin_ghs set hgyfye = 100");
        exec("delete from kovarin_kfpdmaster where ylmarfnbr = '209912001'");
    }
}

LUMORA_ON_BOTH_ENGINES(LeavingVoucherWindow);
