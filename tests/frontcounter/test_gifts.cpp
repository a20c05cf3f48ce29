// Gifts and their cancelling, with the authorisation of a user without the right, on both engines;
// the gift reason dialog played offscreen.
#include "db/gbk.h"
#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/gifts.h"
#include "frontcounter/authorisedialog.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/lineactions.h"
#include "line_floor.h"
#include "modal_player.h"
#include "test_messages.h"

#include <QComboBox>
#include <QDate>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::kBill;
using lumora::testing::ModalPlayer;

// Checks that giving a line away sets only its reason and that cancelling clears it, first through
// the direct calls and then through the actions behind the buttons. The direct calls answer with a
// status, while the actions open dialogs, record messages in shown_ and return what the bill
// window does next. ModalPlayer steps are queued before an action starts, because the action does
// not return until its dialogs are done.
class Gifts : public lumora::testing::AuthorisingLineFloor {};

TEST_P(Gifts, AGiftIsAMarkThatKeepsTheAmountsAndCanBeTakenBack) {
    const QString unsaved = line("001", "sp000001", "2", "0", "10", "0", "100", "未存");
    // Both amounts are set to 20 so that the later checks can show them unchanged by giving,
    // replacing and cancelling.
    exec("update kovarin_detail set dejine = 20, dezhjine = 20");
    ASSERT_TRUE(GiveLine(kBill, unsaved, "zs000001").ok());
    EXPECT_EQ(shown(unsaved), "2|0|20|20|0||zs000001");
    EXPECT_EQ(scalar("select decdflag from kovarin_detail where derfnbr = ?", {unsaved}), "未存");
    ASSERT_TRUE(GiveLine(kBill, unsaved, "zs000002").ok()) << "a new reason replaces the old";
    EXPECT_EQ(shown(unsaved), "2|0|20|20|0||zs000002");
    ASSERT_TRUE(CancelLineGift(kBill, unsaved).ok());
    EXPECT_EQ(shown(unsaved), "2|0|20|20|0||");
    // The mark goes back to null, not to an empty text.
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where dezsnbr is null"), "1");
    const db::Outcome none = CancelLineGift(kBill, unsaved);
    EXPECT_TRUE(none.ok()) << "cancelling a line that is no gift is no failure";

    EXPECT_EQ(GiveLine(kBill, unsaved, "").status, kNoGiftReasons);
    EXPECT_EQ(GiveLine(kBill, kBill + "009", "zs000001").status, "该商品已不在帐单中，请刷新帐单！");
    // The bill is closed last, since from here on giving and cancelling are both refused whatever
    // the line holds.
    state("完成");
    EXPECT_EQ(GiveLine(kBill, unsaved, "zs000001").status, kBillClosed);
    EXPECT_EQ(CancelLineGift(kBill, unsaved).status, kBillClosed);
    EXPECT_EQ(shown(unsaved), "2|0|20|20|0||");
}

TEST_P(Gifts, TheGiftDialogGivesTheFirstReasonOnEnterAndRefusesWithoutReasons) {
    const QString a = line("001", "sp000001", "1", "0", "10", "0", "100", "已存");
    const QString b = line("002", "sp000001", "1", "0", "10", "0", "100", "未存");
    ModalPlayer player;
    // Authorisation is asked once for the whole choice, then the reason dialog comes once for each
    // line: the first for a, the second for b.
    player.then("赠送权限验证", [&](QDialog *d) {
        ModalPlayer::type(d, "Text1", "li");
        ModalPlayer::type(d, "Text2", "pw8");
        ModalPlayer::press(d, "Command1");
    });
    player.then("赠送原因", [&](QDialog *d) {
        EXPECT_EQ(ModalPlayer::box(d, "Text2")->text(), "宫保鸡丁");
        EXPECT_EQ(d->findChild<QComboBox *>("Combo1")->currentText(), "老客户");
        ModalPlayer::press(d, "Command1");
    });
    player.then("赠送原因", [&](QDialog *d) { ModalPlayer::press(d, "Command2"); });
    EXPECT_EQ(GiftAction(context({a, b}, "宫保鸡丁")), AfterAction::Reload);
    EXPECT_EQ(scalar("select dezsnbr from kovarin_detail where derfnbr = ?", {a}), "zs000001");
    EXPECT_EQ(shown(b), "1|0|0|0|0||") << "cancelled: the line stays as it was";
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();

    exec("delete from kovarin_zs");
    // With the right granted no authorisation step is queued, and the emptied kovarin_zs leaves
    // the dialog no reason to offer.
    grant("rt000067");
    ModalPlayer again;
    again.then("赠送原因", [&](QDialog *d) {
        ModalPlayer::press(d, "Command1");
        EXPECT_EQ(shown_, QStringList{kNoGiftReasons});
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_EQ(GiftAction(context({b}, "宫保鸡丁")), AfterAction::Reload);
    EXPECT_EQ(shown(b), "1|0|0|0|0||");
}

TEST_P(Gifts, AnUnauthorisedPressWritesNothingAndStillReloads) {
    const QString a = line("001", "sp000001", "1", "0", "10", "0", "100", "已存");
    // Marks the line directly, so the refused cancel below has a gift it could wrongly remove.
    exec("update kovarin_detail set dezsnbr = 'zs000001'");
    ModalPlayer player;
    // The refusal appears while the authorisation dialog is still open, so the step has to leave
    // it with Command2.
    player.then("赠送权限验证", [&](QDialog *d) {
        ModalPlayer::type(d, "Text1", "zhao");
        ModalPlayer::type(d, "Text2", "pw9");
        ModalPlayer::press(d, "Command1");
        EXPECT_EQ(shown_, QStringList{"您没有赠送商品的权限！"});
        ModalPlayer::press(d, "Command2");
    });
    EXPECT_EQ(CancelGiftAction(context({a}, "宫保鸡丁")), AfterAction::Reload);
    EXPECT_EQ(scalar("select dezsnbr from kovarin_detail where derfnbr = ?", {a}), "zs000001");

    grant("rt000067");
    EXPECT_EQ(CancelGiftAction(context({a}, "宫保鸡丁")), AfterAction::Reload);
    EXPECT_EQ(shown(a), "1|0|0|0|0||");
    // The log is read as GBK from the station's file for the current day. Nobody else signed for
    // this cancel, and the entry names us000007 as the authoriser.
    const QString trace = db::DecodeGbk(lumora::testing::FileBytes(
        station().path("log/log" + QDate::currentDate().toString("yyyyMMdd") + ".txt")));
    EXPECT_TRUE(trace.contains("取消赠送") && trace.contains("授权人：us000007 王收银"))
        << trace.toStdString();
    // A bill in state 合台 is refused like a finished one. The list is cleared because it still
    // holds the earlier refusal, which would break the comparison with a single message.
    state("合台");
    shown_.clear();
    EXPECT_EQ(GiftAction(context({a}, "宫保鸡丁")), AfterAction::Close);
    EXPECT_EQ(shown_, QStringList{kBillClosed});
}

LUMORA_ON_BOTH_ENGINES(Gifts);
