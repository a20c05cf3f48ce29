// 销售出库管理 driven offscreen: the user's shared storerooms and the shared categories offered, the
// day's grid with its subtotal and total, the save stamped with the signed-in user, and the refusals
// of a save without a grid, after the storeroom or the day changed, and of a day already booked.
#include "platform/messages.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/salesoutbound.h"
#include "stock/settlementrecords.h"
#include "storekeeper/salesoutboundform.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;

namespace {

// The grants in arrange() are tied to this number, so the user signed in must have it for the two
// storerooms to be offered.
const QString kUser = "us900001";

} // namespace

// 干货库 and 酒水库 are the user's and shared, 冻库 the user's only; 饮料 is a shared category linked to
// 干货库, whose 大厅 sold 3 可乐 (bought at 2.10) on the 10th.
class SalesOutboundWindow : public fixture::StoreroomTest {
protected:
    // Builds the chain by which a sale reaches a storeroom: the order line belongs to an order,
    // the order to a table, the table to a hall, and the hall is linked to fk000001. If one link
    // were missing, the 3 sold could not be traced to the storeroom and the day's grid would lose
    // its line.
    void arrange() override {
        addStorerooms();
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, 'fk000001'), (?, 'fk000002'), "
             "(?, 'fk000003')",
             {kUser, kUser, kUser});
        // The user has all three storerooms here, so it is the shared list that cuts the offer
        // down to two.
        exec("insert into kovarin_dict (dttype, dtnbr) values ('共用库房', 'fk000001'), ('共用库房', "
             "'fk000003'), ('共用类别', 'lb000001'), ('共用类别', 'lb000002')");
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '饮料', "
             "'商品类', 1), ('lb000002', '小吃', '商品类', 2)");
        // 小吃 gets no such link, although it is shared and therefore offered in the category list.
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb000001', 'fk000001')");
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy000001', '大厅')");
        exec("insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy000001', 'fk000001')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th000001', '101', 'sy000001')");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spunit, spunit2, spzjnum, spkjflag) "
             "values ('sp000001', 'lb000001', '可乐', '瓶', '箱', '1', '可见')");
        // This purchase gives the price: no selling price is stored anywhere in the data, so the
        // 2.10 in the grid can only come from this inbound line.
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
             "('20260301000001', '入库', '2026-03-01 09:00:00', '正常', 'fk000001')");
        exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldemany2, yldeprice) "
             "values ('2026030100000100001', '20260301000001', 'sp000001', 10, 0, 2.1)");
        // The order is completed and lies within March 10th, opened at 04:00 and closed at 20:00,
        // ahead of the 23:00 the window is set to.
        exec("insert into kovarin_dingdan (udrfnbr, udflag, udday, udjztime, udtwh) values ('b1', '完成', "
             "'2026-03-10 04:00:00', '2026-03-10 20:00:00', 'th000001')");
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, demany2) values ('b1-1', 'b1', "
             "'sp000001', 3, 0)");
        signIn();
    }
};

// The refusals come first and the good save last, because a booked day cannot be saved again.
// Between them the test moves the day and the storeroom away from the computed grid and back,
// which shows that the grid stays usable for exactly what it was computed for.
TEST_P(SalesOutboundWindow, ComputesTheDayAndSavesItOnceUnderTheStoreroomAndDayItWasComputedFor) {
    lumora::testing::MessageRecorder answers;
    std::unique_ptr<QWidget> form(MakeSalesOutboundForm());
    EXPECT_EQ(form->windowTitle(), "销售出库管理");
    auto *keys = form->findChild<QComboBox *>("Combo2");
    auto *names = form->findChild<QComboBox *>("Combo1");
    ASSERT_NE(keys, nullptr);
    // The keys and the names are two boxes over the same storerooms in the same order, so one
    // index fits both.
    ASSERT_EQ(keys->count(), 2) << "the user's shared storerooms";
    EXPECT_EQ(keys->itemText(0), "fk000001");
    EXPECT_EQ(names->currentText(), "干货库");
    auto *handler = form->findChild<QLineEdit *>("Text1");
    EXPECT_EQ(handler->text(), "库管");
    EXPECT_TRUE(handler->isReadOnly());
    auto *categories = form->findChild<QTreeWidget *>("ListView1");
    ASSERT_EQ(categories->topLevelItemCount(), 2);
    EXPECT_EQ(categories->topLevelItem(0)->text(0), "饮料");
    EXPECT_EQ(categories->topLevelItem(1)->checkState(0), Qt::Checked) << "every category ticked";
    auto *date = form->findChild<QDateTimeEdit *>("DTPicker5");
    // Set to the day of the order; the query would otherwise look at whatever day the window
    // opened with.
    date->setDateTime(QDateTime(QDate(2026, 3, 10), QTime(23, 0)));
    auto *query = form->findChild<QPushButton *>("Command1");
    auto *save = form->findChild<QPushButton *>("Command2");
    auto *grid = form->findChild<QTableWidget *>("MSFlexGrid1");
    auto *count = form->findChild<QLabel *>("Label2");

    // Nothing has been queried and the day is not booked, so the missing grid is the reason for
    // the refusal.
    save->click();
    EXPECT_EQ(answers.last(), kSalesNothingToSave);
    // The categories start out ticked, so one click on the box unticks them all, and the query
    // then has nothing to work on.
    form->findChild<QCheckBox *>("Check1")->click();
    EXPECT_EQ(categories->topLevelItem(0)->checkState(0), Qt::Unchecked);
    query->click();
    EXPECT_EQ(answers.last(), kNoCategoryTicked);
    categories->topLevelItem(0)->setCheckState(0, Qt::Checked);
    query->click();
    // The heading is row 0 of the grid itself, followed by one product, its subtotal and the
    // total.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(row(grid, 0).mid(0, 8),
              QStringList({"商品类别", "商品名称", "单位", "数量", "单价", "金额", "辅助单位", "辅助数量"}));
    // 3 sold at 2.10 make 6.30. The ninth cell is the product number, kept in a hidden column, and
    // the heading check leaves that column off.
    EXPECT_EQ(row(grid, 1),
              QStringList({"饮料", "可乐", "瓶", "3.00", "2.10", "6.30", "箱", "0.00", "sp000001"}));
    EXPECT_EQ(row(grid, 2), QStringList({"小计：", "", "", "", "", "6.30", "", "", ""}));
    EXPECT_EQ(row(grid, 3), QStringList({"合计：", "", "", "", "", "6.30", "", "", ""}));
    EXPECT_TRUE(grid->isColumnHidden(8));
    // This count takes in the subtotal and the total and leaves out the heading: 4 rows, 3
    // counted.
    EXPECT_EQ(count->text(), "共 3 条");

    // The grid belongs to 干货库 and the 10th.
    date->setDateTime(QDateTime(QDate(2026, 3, 11), QTime(23, 0)));
    save->click();
    EXPECT_EQ(answers.last(), kSalesQueryStale);
    date->setDateTime(QDateTime(QDate(2026, 3, 10), QTime(23, 0)));
    // Both boxes are moved together so that key and name go on meaning the same storeroom.
    keys->setCurrentIndex(1);
    names->setCurrentIndex(1);
    save->click();
    EXPECT_EQ(answers.last(), kSalesQueryStale);
    keys->setCurrentIndex(0);
    names->setCurrentIndex(0);
    // None of the refused saves may have left a voucher behind, not even one without lines.
    EXPECT_EQ(scalar("select count(*) from kovarin_ylmaster where ylmatype = '销售出库'"), "0");

    // The day and the storeroom are back to what the grid was computed for, so the save goes
    // through without a new query.
    form->findChild<QLineEdit *>("Text2")->setText("晚班");
    save->click();
    EXPECT_EQ(answers.last(), "保存成功！");
    EXPECT_EQ(grid->rowCount(), 1) << "cut back to its heading";
    EXPECT_EQ(count->text(), "共 0 条");
    EXPECT_EQ(
        scalar("select count(*) from kovarin_ylmaster where ylmatype = '销售出库' and ylmato = "
               "'fk000001' and ylmadate = '2026-03-10 23:00:00' and ylmajsr = '库管' and ylmadesc = '晚班'"),
        "1");
    // The purchase line of the same product has a quantity of 10, so the condition on 3 finds the
    // newly saved line alone.
    EXPECT_EQ(scalar("select count(*) from kovarin_yldetail where yldespnbr = 'sp000001' and yldemany = 3"),
              "1");
    save->click();
    EXPECT_EQ(answers.last(), kSalesDayBooked) << "the day is booked before the empty grid counts";
    // Querying the booked day again does not open it for a second save, and the count below stays
    // at 1.
    query->click();
    save->click();
    EXPECT_EQ(answers.last(), kSalesDayBooked);
    EXPECT_EQ(scalar("select count(*) from kovarin_ylmaster where ylmatype = '销售出库'"), "1");
}

// The suite is run on both engines from here; a TEST_P suite that is not instantiated runs
// nothing.
LUMORA_ON_BOTH_ENGINES(SalesOutboundWindow);
