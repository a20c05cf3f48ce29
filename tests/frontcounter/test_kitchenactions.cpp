// The bill window's kitchen buttons on both engines, through their actions: hold, call-up, no
// kitchen print, hurry, resend and cancel, each behind the bill's state guard, with success shown
// only after a routing that succeeded.
#include "db/connection.h"
#include "db/status.h"
#include "dining/billcancel.h"
#include "dining/billrecords.h"
#include "dining/kitchentickets.h"
#include "dining/resend.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/kitchenactions.h"
#include "frontcounter/resenddialog.h"
#include "kitchen_bill_desk.h"
#include "test_messages.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::BillLine;
using lumora::testing::KitchenBillDesk;

// Plays the kitchen buttons of the bill window against bill B2 and checks four things after a
// press: the returned AfterAction, the messages shown, the state of the lines and the rows queued
// for printing. SetUp gives the bill lines in different states and replaces the desk calls with a
// counter for map refreshes. Messages, queue rows and line states build up within a test, so the
// tests clear or reset them between presses. Most tests go through the actions, but cancelling and
// resending are also driven directly.
class KitchenActions : public KitchenBillDesk {
protected:
    void SetUp() override {
        KitchenBillDesk::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it must
        // be checked here before lines are added.
        if (HasFatalFailure() || IsSkipped())
            return;
        // U1 new, H1 held and new, HS held and saved, S1 saved and sent, X1 可乐 saved.
        add({"U1", "sp000001"});
        // The fields are the line, its dish, then the saved, print and hold states that states()
        // joins with slashes. Omitted ones take defaults: U1 reads 未存/未打印/叫起 and S1 reads
        // 已存/已打印/叫起.
        add({"H1", "sp000002", "未存", "未打印", "等叫"});
        add({"HS", "sp000001", "已存", "已打印", "等叫"});
        add({"S1", "sp000002", "已存", "已打印"});
        add({"X1", "sp000003", "已存", "已打印"});
        previous_ = InstallDeskCalls({[this] { ++refreshed_; }, {}, {}, {}, {}});
    }
    void TearDown() override {
        // The installed lambda captures this fixture, so it must be gone before the fixture is
        // destroyed.
        InstallDeskCalls(previous_);
        KitchenBillDesk::TearDown();
    }
    lumora::testing::MessageRecorder messages_;
    int refreshed_ = 0;
    DeskCalls previous_;
};

TEST_P(KitchenActions, HoldMarksOnlyUnsavedLines) {
    // A refused line does not stop the others: S1 is named, U1 becomes held, and H1, held already,
    // draws no complaint. Success is said once, after the refusals.
    EXPECT_EQ(HoldAction(bill({"U1", "S1", "H1"})), AfterAction::Reload);
    EXPECT_EQ(messages_.shown, (QStringList{"商品“拍黄瓜”已经存单，不能等叫！", "等叫成功！"}));
    EXPECT_EQ(states("U1"), "未存/未打印/等叫");
    EXPECT_EQ(states("H1"), "未存/未打印/等叫");
    EXPECT_EQ(states("S1"), "已存/已打印/叫起");
    messages_.shown.clear();
    EXPECT_EQ(HoldAction(bill()), AfterAction::Reload); // nothing chosen: nothing said
    EXPECT_TRUE(messages_.shown.isEmpty());
}

TEST_P(KitchenActions, CallUpChecksTheWholeChoiceAndTicketsTheSavedLinesOnly) {
    // One line that is not held stops it all before any write.
    EXPECT_EQ(CallUpAction(bill({"HS", "S1", "H1"})), AfterAction::Stay);
    // S1 and H1 are the same dish, so the name fits both, but only S1 is not held. HS comes first
    // in the choice and still stays held.
    EXPECT_EQ(messages_.shown, QStringList{"商品“拍黄瓜”不是等叫状态，不能叫起！"});
    EXPECT_EQ(states("HS"), "已存/已打印/等叫");
    EXPECT_EQ(queued(), 0);

    // A call-up ticket that cannot go out leaves the lines held.
    messages_.shown.clear();
    dropSettings("叫起单");
    EXPECT_EQ(CallUpAction(bill({"HS", "H1"})), AfterAction::Stay);
    EXPECT_EQ(messages_.shown, QStringList{"请先到masterdata定义叫起单的打印类型！"});
    EXPECT_EQ(states("HS"), "已存/已打印/等叫");
    EXPECT_EQ(states("H1"), "未存/未打印/等叫");
    // Puts back the settings dropped above; without them the next call-up would stop with the same
    // message.
    exec("insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcbddy, dfcchuda, dfcccbda) "
         "values ('dfc00004', '叫起单', '否', '是', '是')");

    messages_.shown.clear();
    EXPECT_EQ(CallUpAction(bill({"HS", "H1"})), AfterAction::Reload);
    EXPECT_EQ(messages_.shown, QStringList{"叫起成功！"});
    EXPECT_EQ(states("HS"), "已存/已打印/叫起");
    EXPECT_EQ(states("H1"), "未存/未打印/叫起");
    // Each entry is a code and the quoted lines its row carries. Dish sp000001 goes to fk000001
    // and ccb00001. H1 was called up too but is unsaved, so no row carries it.
    EXPECT_EQ(rowsOf("叫起单"), (QStringList{"fk000001:'HS'", "ccb00001:'HS'"}));

    // A saved line no kitchen cooks is named; success is said only when the ticket reached a row.
    add({"HT", "sp000001", "已存", "已打印", "等叫"});
    add({"XH", "sp000003", "已存", "已打印", "等叫"});
    add({"XJ", "sp000003", "已存", "已打印", "等叫"});
    // Removes the rows for HS, which would otherwise be listed with those for HT.
    exec("delete from kovarin_dayinduilie");
    messages_.shown.clear();
    EXPECT_EQ(CallUpAction(bill({"HT", "XH"})), AfterAction::Reload);
    EXPECT_EQ(messages_.shown, (QStringList{NoKitchenMessage({"可乐"}), "叫起成功！"}));
    EXPECT_EQ(rowsOf("叫起单"), (QStringList{"fk000001:'HT'", "ccb00001:'HT'"}));
    messages_.shown.clear();
    EXPECT_EQ(CallUpAction(bill({"XJ"})), AfterAction::Reload);
    EXPECT_EQ(messages_.shown, QStringList{NoKitchenMessage({"可乐"})});
    EXPECT_EQ(states("XJ"), "已存/已打印/叫起");
    // The two rows are still those of HT: XJ was called up without adding one.
    EXPECT_EQ(queued(), 2);
}

TEST_P(KitchenActions, NoKitchenPrintTakesOnlyUnprintedLines) {
    EXPECT_EQ(NoKitchenPrintAction(bill({"U1", "S1"})), AfterAction::Reload);
    EXPECT_EQ(messages_.shown, (QStringList{"商品“拍黄瓜”不能免送厨！", "免送厨成功！"}));
    EXPECT_EQ(states("U1"), "未存/免打印/叫起");
    messages_.shown.clear();
    // U1 is now 免打印 and no longer 未打印, so a second press refuses it too. With no line left to
    // change, the closing message says so instead of reporting success.
    EXPECT_EQ(NoKitchenPrintAction(bill({"U1"})), AfterAction::Reload);
    EXPECT_EQ(messages_.shown, (QStringList{"商品“宫保鸡丁”不能免送厨！", "没有商品被免送厨！"}));
}

TEST_P(KitchenActions, HurrySaysSuccessOnlyAfterATicketWentOut) {
    struct Case {
        QStringList chosen;
        bool settings;
        QStringList shown;
        QStringList rows;
    };
    // H1 is both held and unsaved and gets the message about holding, so that check comes first.
    // The case without settings must stay last, because the dropped settings are not put back.
    const Case cases[] = {
        {{"H1", "U1", "S1"},
         true,
         {"商品“拍黄瓜”没有叫起，不能催菜，可以保存帐单，直接打印到后厨！",
          "商品“宫保鸡丁”没有存单，不能催菜，可以保存帐单，直接打印到后厨！", "催菜成功！"},
         {"fk000002:'S1'", "ccb00003:'S1'"}},
        {{}, true, {"您没有选中要催的商品！"}, {}},
        {{"X1"}, true, {NoKitchenMessage({"可乐"})}, {}},
        {{"X1", "S1"}, true, {NoKitchenMessage({"可乐"}), "催菜成功！"}, {"fk000002:'S1'", "ccb00003:'S1'"}},
        {{"S1"}, false, {"请先到masterdata定义催菜单的打印类型！"}, {}},
    };
    for (const Case &c : cases) {
        messages_.shown.clear();
        exec("delete from kovarin_dayinduilie");
        if (!c.settings)
            dropSettings("催菜单");
        EXPECT_EQ(HurryAction(bill(c.chosen)), AfterAction::Stay);
        EXPECT_EQ(messages_.shown, c.shown) << c.chosen.join(',').toStdString();
        EXPECT_EQ(rowsOf("催菜单"), c.rows) << c.chosen.join(',').toStdString();
    }
}

TEST_P(KitchenActions, EveryActionOnAClosedBillSaysSoAndClosesTheWindow) {
    using Action = AfterAction (*)(const BillContext &);
    // The actions share one signature, so a single loop can press them all. The chosen lines would
    // draw other messages on an open bill, for instance U1 as unsaved when hurried; getting only
    // kBillClosed shows that the bill's state is checked first.
    const Action actions[] = {SaveBillAction,       HurryAction,  CallUpAction,    HoldAction,
                              NoKitchenPrintAction, ResendAction, CancelBillAction};
    exec("update kovarin_dingdan set udflag = '完成' where udrfnbr = 'B2'");
    const QString before = scalar("select count(*) from kovarin_detail where deqcflag = '等叫'");
    for (Action action : actions) {
        messages_.shown.clear();
        EXPECT_EQ(action(bill({"U1", "H1", "HS"})), AfterAction::Close);
        EXPECT_EQ(messages_.shown, QStringList{kBillClosed});
    }
    EXPECT_EQ(billState(), "完成");
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where deqcflag = '等叫'"), before);
    EXPECT_EQ(states("U1"), "未存/未打印/叫起");
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(refreshed_, 0);
}

TEST_P(KitchenActions, CancellingFreesTheTableOnlyWhenNoOtherOpenBillStandsOnIt) {
    struct Case {
        QString state;
        QString otherBill; // state of a second bill on the table, "" for none
        QString answer;
        QString billAfter, tableAfter;
    };
    // An empty otherBill is played by setting B1 to 取消, as a cancelled bill does not hold the
    // table. A finished one does not either, but a second bill in 存单 keeps the table at 正用.
    const Case cases[] = {
        {"进行中", "", db::kOk, "取消", "空台"},         {"预定", "", db::kOk, "取消", "空台"},
        {"进行中", "存单", db::kOk, "取消", "正用"},     {"进行中", "完成", db::kOk, "取消", "空台"},
        {"存单", "", kBillAlreadySaved, "存单", "正用"},
    };
    for (const Case &c : cases) {
        // Every round sets both bills and the table anew, because a successful cancel leaves B2 at
        // 取消 and may free the table.
        exec("update kovarin_dingdan set udflag = ? where udrfnbr = 'B2'", {c.state});
        exec("update kovarin_th set thtaiweiflag = '正用' where thrfnbr = 'th000001'");
        // The floor's own bill B1 on the table plays the second bill.
        exec("update kovarin_dingdan set udflag = ? where udrfnbr = 'B1'",
             {c.otherBill.isEmpty() ? QStringLiteral("取消") : c.otherBill});
        bool freed = false;
        EXPECT_EQ(CancelBill("B2", "th000001", &freed), c.answer) << c.state.toStdString();
        EXPECT_EQ(billState(), c.billAfter) << c.state.toStdString();
        EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), c.tableAfter);
        // The flag must agree with the table: true only when it became 空台, and still false after a
        // refusal.
        EXPECT_EQ(freed, c.tableAfter == "空台");
    }
    EXPECT_EQ(states("U1"), "未存/未打印/叫起"); // the lines stay as they are

    // The button: a saved bill keeps the window; a cancel refreshes the map and closes it.
    messages_.shown.clear();
    // The last case left B2 at 存单, so the button is refused without further preparation.
    EXPECT_EQ(CancelBillAction(bill()), AfterAction::Stay);
    EXPECT_EQ(messages_.shown, QStringList{kBillAlreadySaved});
    exec("update kovarin_dingdan set udflag = '进行中' where udrfnbr = 'B2'");
    EXPECT_EQ(CancelBillAction(bill()), AfterAction::Close);
    // One refresh in the whole test: neither the refused press nor the direct CancelBill calls
    // above added to the count.
    EXPECT_EQ(refreshed_, 1);
}

TEST_P(KitchenActions, TheResendGoesWhereChosenAndMarksWhatWasCarried) {
    // The local value decides whether Option2 queues the row with no code before the colon. That
    // row carries all three lines, X1 included, so no dish is reported as lacking a kitchen. With
    // local at 否, Option2 queues nothing and names all three dishes.
    struct Case {
        const char *option;
        const char *local, *pass;
        QStringList rows;
        QStringList shown;
        bool closed;
    };
    // U1 宫保鸡丁 (new), S1 拍黄瓜 (sent), X1 可乐 (no kitchen).
    const Case cases[] = {
        {"Option1",
         "否",
         "是",
         {"fk000001:'U1'", "fk000002:'S1'", "ccb00001:'U1'", "ccb00003:'S1'"},
         {NoKitchenMessage({"可乐"}), kResendDone},
         true},
        {"Option3", "是", "是", {":'S1','U1','X1'", "fk000001:'U1'", "fk000002:'S1'"}, {kResendDone}, true},
        {"Option2", "是", "否", {":'S1','U1','X1'"}, {kResendDone}, true},
        // Nothing reaches anybody: the dialog stays open for another choice, nothing is marked.
        {"Option2", "否", "否", {}, {NoKitchenMessage({"拍黄瓜", "宫保鸡丁", "可乐"})}, false},
    };
    for (const Case &c : cases) {
        messages_.shown.clear();
        exec("delete from kovarin_dayinduilie");
        // U1 starts each round as 免打印, so a change to 已打印 can only come from this round's resend.
        exec("update kovarin_detail set dechuda = '免打印' where derfnbr = 'U1'");
        exec("update kovarin_detail set dechuda = '已打印' where derfnbr in ('S1', 'X1')");
        settings("重送厨", c.local, "是", c.pass);
        // The dialog is never run modally; the click is handled at once and its outcome read from
        // result(), which stays at Rejected while the dialog has not been accepted.
        ResendDialog dialog;
        dialog.setLines("B2", "th000001", {"U1", "S1", "X1"});
        EXPECT_TRUE(dialog.findChild<QRadioButton *>("Option1")->isChecked());
        dialog.findChild<QRadioButton *>(c.option)->setChecked(true);
        dialog.findChild<QPushButton *>("cmdOK")->click();
        EXPECT_EQ(rowsOf("重送厨"), c.rows) << c.option << c.local << c.pass;
        EXPECT_EQ(messages_.shown, c.shown) << c.option << c.local << c.pass;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closed);
        EXPECT_EQ(states("U1").section('/', 1, 1), c.closed ? "已打印" : "免打印");
    }

    // The button: nothing chosen says so; "取消" queues nothing and the window reloads.
    messages_.shown.clear();
    EXPECT_EQ(ResendAction(bill()), AfterAction::Reload);
    EXPECT_EQ(messages_.shown, QStringList{kNothingToResend});
    exec("delete from kovarin_dayinduilie");
    // Must be queued before the action is called: ResendAction blocks in its modal dialog, and the
    // timer fires from that dialog's event loop.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "重送厨");
        dialog->findChild<QPushButton *>("cmdCancel")->click();
    });
    EXPECT_EQ(ResendAction(bill({"S1"})), AfterAction::Reload);
    EXPECT_EQ(queued(), 0);
}

TEST_P(KitchenActions, WholeBillNoticesShowOnlyTheirFailures) {
    // Hurrying the whole bill depends on the settings of 叫起单, whereas hurrying chosen lines needs
    // those of 催菜单.
    dropSettings("叫起单");
    EXPECT_EQ(WholeHurryAction(bill()), AfterAction::Stay);
    EXPECT_EQ(messages_.shown, QStringList{"请先到masterdata定义叫起单的打印类型！"});
    EXPECT_EQ(queued(), 0);
}

LUMORA_ON_BOTH_ENGINES(KitchenActions);
