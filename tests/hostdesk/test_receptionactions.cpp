// The reception bill window's line and bill buttons, through their actions on both engines, where
// they differ from the cash desk's: delete and cancel of lines with the cancel ticket, the quantity
// dialog's checks, gifts that zero and restore the amounts, the resend, the ad-hoc items' right,
// the single-line move and the cancel of the bill. The dialogs are played offscreen.
#include "../frontcounter/line_floor.h"
#include "../frontcounter/modal_player.h"
#include "db/connection.h"
#include "db/status.h"
#include "dining/billcancel.h"
#include "dining/billrecords.h"
#include "dining/gifts.h"
#include "dining/kitchenrouter.h"
#include "dining/kitchentickets.h"
#include "dining/resend.h"
#include "dining/returns.h"
#include "dining/tableops.h"
#include "frontcounter/authorisedialog.h"
#include "frontcounter/deskcalls.h"
#include "hostdesk/receptionactions.h"
#include "test_messages.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using namespace lumora::hostdesk;
using lumora::testing::kBill;
using lumora::testing::ModalPlayer;

// Runs the reception actions against the line floor's database and its recorded messages. An
// action's return value tells the window whether to stay, reload or close; the tests check it
// together with the messages, the line columns and the print queue, because an action can refuse
// one line and still change another.
class ReceptionActions : public lumora::testing::AuthorisingLineFloor {
protected:
    // Leaves early when the base could not prepare the floor, since the desk calls are of use only
    // to a test that will run.
    void SetUp() override {
        AuthorisingLineFloor::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // Installing returns the calls that were in force, which are kept for TearDown. Just the
        // first call is filled, and it counts how often an action asks for a refresh.
        previous_ = InstallDeskCalls({[this] { ++refreshed_; }, {}, {}, {}, {}});
    }
    void TearDown() override {
        // The installed call captures this fixture, so it has to be replaced before the fixture
        // goes; otherwise a later test would call into a destroyed object.
        InstallDeskCalls(previous_);
        AuthorisingLineFloor::TearDown();
    }
    // The print queue as "kind|dddesc|printer", in key order.
    QStringList queue() {
        QString status;
        const auto rows = db::QueryRows(
            "select ddtype, dddesc, ddprnbr from kovarin_dayinduilie order by ddrfnbr", {}, &status);
        // A failed query comes back as one entry starting with "failed", so a check for an empty
        // queue cannot pass by mistake and the reason shows in the output.
        QStringList out;
        if (!rows)
            return {"failed " + status};
        for (const QVariantList &r : rows->rows())
            out << r.value(0).toString() + "|" + r.value(1).toString() + "|" + r.value(2).toString();
        return out;
    }
    // A column name cannot be bound as a parameter, so it is joined into the statement. The
    // callers pass literals; the key is bound.
    QString column(const QString &key, const QString &name) {
        return scalar("select " + name + " from kovarin_detail where derfnbr = ?", {key}).trimmed();
    }
    // dezkl and dezhjine of a line, "dezkl|dezhjine".
    QString discounted(const QString &key) {
        // A missing line answers "gone", which no pair of rate and amount can equal.
        QString status;
        const auto rows =
            db::QueryRows("select dezkl, dezhjine from kovarin_detail where derfnbr = ?", {key}, &status);
        if (!rows || rows->recordCount() == 0)
            return "gone";
        return db::Rate::FromValue(rows->rows()[0].value(0)).value_or(db::Rate()).text() + "|" +
               db::Money::FromValueOrZero(rows->rows()[0].value(1)).text();
    }
    // Gives the line its amounts as the order wrote them: quantity × (price + markup), undiscounted.
    void priced(const QString &key) {
        // The line helper leaves both amounts at zero, so tests that look at money call this
        // first. Quantity 2 at price 10 without markup gives 2 × (10 + 0) = 20 in both columns,
        // whatever the line's discount rate is.
        exec("update kovarin_detail set dejine = demany * (deprice + dejiajia), dezhjine = demany * (deprice "
             "+ "
             "dejiajia) where derfnbr = ?",
             {key});
    }
    DeskCalls previous_;
    int refreshed_ = 0;
};

TEST_P(ReceptionActions, DeletePointsASavedLineToCancellingAndTakesThePromotionLinks) {
    // Through the line helper's arguments run quantity, second quantity, price, markup, discount
    // rate and saved state. The state in the last one decides here between delete and refusal.
    const QString unsaved = line("001", "sp000001", "1", "0", "10", "0", "100", "未存");
    const QString saved = line("002", "sp000001", "1", "0", "10", "0", "100", "已存");
    ASSERT_EQ(links(unsaved), 2);
    // The saved line comes first on purpose: its refusal must not end the walk, so the unsaved
    // line after it is still deleted.
    EXPECT_EQ(ReceptionDeleteLinesAction(context({saved, unsaved}, "宫保鸡丁")), AfterAction::Reload);
    EXPECT_EQ(shown_, QStringList{"商品“宫保鸡丁”已经存单，不能删除，可以取消商品！"});
    EXPECT_EQ(shown(unsaved).left(4), "gone");
    EXPECT_EQ(links(unsaved), 0) << "the promotion links go with the line";
    EXPECT_EQ(links(saved), 2);
    EXPECT_EQ(lines(), 1);
}

TEST_P(ReceptionActions, CancelTakesTheReturnDialogAndSendsOneCancelTicketAfterTheWalk) {
    const QString whole = line("001", "sp000001", "2", "0", "10", "0", "100", "已存");
    const QString part = line("002", "sp000002", "3", "0", "8", "0", "100", "已存");
    const QString unsaved = line("003", "sp000001", "1", "0", "10", "0", "100", "未存");
    // A line an earlier press cancelled while its ticket could not go out: this press takes it too.
    const QString earlier = line("004", "sp000001", "1", "0", "10", "0", "100", "已存");
    exec("update kovarin_detail set deutnbr = 'ut000001', dechuda = '未打印' where derfnbr = ?", {earlier});
    // With this right the action skips the authorisation dialog. Without it the first scripted
    // dialog would not be the one that opens.
    grant("rt000066");
    ModalPlayer player;
    // The script follows the order of the walk. The unsaved line between the two saved ones gets a
    // message and no dialog, so two return dialogs are enough for three chosen lines.
    player.then("退菜", [&](QDialog *d) {
        EXPECT_EQ(ModalPlayer::box(d, "Text1")->text(), "2");
        ModalPlayer::press(d, "Command1");
    });
    // Returns 1 of 3. The line keeps 2, and the returned piece becomes a line of its own that
    // carries the reason.
    player.then("退菜", [&](QDialog *d) {
        ModalPlayer::type(d, "Text1", "1");
        ModalPlayer::press(d, "Command1");
    });
    EXPECT_EQ(ReceptionCancelLinesAction(context({whole, unsaved, part}, "宫保鸡丁")), AfterAction::Reload);
    EXPECT_EQ(shown_, QStringList{"商品“宫保鸡丁”未存单，不能取消，可以直接删除！"});
    EXPECT_EQ(column(whole, "deutnbr"), "ut000001");
    EXPECT_EQ(shown(part).left(2), "2|") << "a part cancel lowers the line";
    // The remaining line has the same bill and item but no deutnbr, so this condition finds just
    // the newly written returned part.
    const QString returnedPart = scalar("select derfnbr from kovarin_detail where deudnbr = ? and despnbr = "
                                        "'sp000002' and deutnbr is not "
                                        "null",
                                        {kBill});
    ASSERT_FALSE(returnedPart.isEmpty());
    // One cancel ticket on the local printer for every cancelled line not printed yet, in key order;
    // no return ticket of the cash desk.
    EXPECT_EQ(queue(),
              QStringList{"取消菜单|'" + whole + "','" + earlier + "','" + returnedPart + "'|pr000009"});
    // The mark is what keeps a line out of the next sweep, so it has to be set on each line the
    // ticket names.
    for (const QString &key : {whole, earlier, returnedPart})
        EXPECT_EQ(column(key, "dechuda"), "已打印") << key.toStdString();
    EXPECT_EQ(column(unsaved, "deutnbr"), "");
}

TEST_P(ReceptionActions, CancelWithoutAuthorisationTouchesNothingAndAFailedTicketLeavesLinesForTheNextPress) {
    const QString key = line("001", "sp000001", "2", "0", "10", "0", "100", "已存");
    {
        // Each player lives in its own block, so one script has ended before the next press
        // begins.
        ModalPlayer player;
        player.then("退菜权限验证", [&](QDialog *d) { ModalPlayer::press(d, "Command2"); });
        // Refusing the authorisation gives Stay, as nothing changed and there is nothing to
        // reload.
        EXPECT_EQ(ReceptionCancelLinesAction(context({key})), AfterAction::Stay);
    }
    EXPECT_EQ(column(key, "deutnbr"), "");
    EXPECT_TRUE(queue().isEmpty());

    // Another user with the right lets the press through; the ticket kind has no settings.
    exec("delete from kovarin_dfcrelation where dfcdjname = '取消菜单'");
    shown_.clear();
    {
        ModalPlayer player;
        player.then("退菜权限验证", [&](QDialog *d) {
            ModalPlayer::type(d, "Text1", "li");
            ModalPlayer::type(d, "Text2", "pw8");
            ModalPlayer::press(d, "Command1");
        });
        player.then("退菜", [&](QDialog *d) { ModalPlayer::press(d, "Command1"); });
        // Reload although no ticket went out: the cancel itself is kept and only the printing is
        // outstanding. The line stays at "未打印", which is how the next press finds it.
        EXPECT_EQ(ReceptionCancelLinesAction(context({key})), AfterAction::Reload);
    }
    EXPECT_EQ(shown_, QStringList{MissingSettingsMessage(kCancelTicketKind)});
    EXPECT_EQ(column(key, "deutnbr"), "ut000001");
    EXPECT_EQ(column(key, "dechuda"), "未打印");
    EXPECT_TRUE(queue().isEmpty());

    // With the settings back, the next press sends it even with nothing chosen.
    exec("insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcbddy, dfcchuda, dfcccbda) values "
         "('dfc00099', '取消菜单', '是', '否', '否')");
    grant("rt000066");
    shown_.clear();
    // No line is chosen and no dialog is scripted. The action still sweeps the bill for cancelled
    // lines without a ticket.
    EXPECT_EQ(ReceptionCancelLinesAction(context({})), AfterAction::Reload);
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
    EXPECT_EQ(queue(), QStringList{"取消菜单|'" + key + "'|pr000009"});
    EXPECT_EQ(column(key, "dechuda"), "已打印");
}

TEST_P(ReceptionActions, TwoStationsCancellingOneLineCancelItOnce) {
    const QString key = line("001", "sp000001", "2", "0", "10", "0", "100", "已存");
    db::Outcome outs[2];
    // Both stations ask to cancel the full quantity of 2, each with its own reason, so the deutnbr
    // left on the line tells which of them won.
    lumora::testing::RunStations(2, [&](int station) {
        ReturnRequest r;
        r.billKey = kBill;
        r.tableKey = "th000001";
        r.lineKey = key;
        r.reasonKey = station == 0 ? "ut000001" : "ut000002";
        r.quantity = *db::Quantity::Parse("2");
        // The quantity the station saw on its screen travels with the request, next to the
        // quantity to return. Here they are equal, which makes it a full cancel.
        r.shownQuantity = r.quantity;
        r.orderTaker = "小张";
        // Holds the ticket back, so ReturnLine queues none and the sweep at the end of the test is
        // the only sender.
        r.ticketLater = true;
        outs[station] = ReturnLine(r, kCashier);
    });
    // Two different outcomes mean that exactly one station succeeded. The loser must be refused,
    // which is a regular answer, and not fail with a database error.
    EXPECT_NE(outs[0].ok(), outs[1].ok())
        << outs[0].status.toStdString() << " / " << outs[1].status.toStdString();
    const db::Outcome &lost = outs[0].ok() ? outs[1] : outs[0];
    EXPECT_TRUE(lost.refused) << lost.status.toStdString();
    EXPECT_EQ(lines(), 1) << "no returned part was written";
    EXPECT_EQ(column(key, "deutnbr"), outs[0].ok() ? "ut000001" : "ut000002");
    LineTickets sent;
    // Swept twice on purpose: the first sweep marks the line as printed, so the second finds
    // nothing to send.
    ASSERT_EQ(QueueCancelTickets(kBill, "th000001", kCashier, &sent), db::kOk);
    ASSERT_EQ(QueueCancelTickets(kBill, "th000001", kCashier, &sent), db::kOk);
    EXPECT_EQ(queue(), QStringList{"取消菜单|'" + key + "'|pr000009"}) << "one ticket, however often swept";
}

TEST_P(ReceptionActions, TheQuantityDialogRefusesWhatIsNotAboveZero) {
    // One line may be changed and the other is saved already, so the dialog opens once and the
    // saved line ends in a message.
    const QString key = line("001", "sp000001", "1", "1", "10", "2", "100", "未存");
    const QString fixed = line("002", "sp000001", "1", "0", "10", "0", "100", "已存");
    // The first quantity has to be a number above zero. The second only has to be a number: a
    // blank and a letter are refused, while 0 is accepted further down.
    const struct {
        const char *quantity, *quantity2, *message;
    } refused[] = {{"", "1", "数量不可为零或内容不是数字！"},  {"x", "1", "数量不可为零或内容不是数字！"},
                   {"0", "1", "数量不可为零或内容不是数字！"}, {"-2", "1", "数量不可为零或内容不是数字！"},
                   {"2", " ", "辅助数量不是数字！"},           {"2", "y", "辅助数量不是数字！"}};
    ModalPlayer player;
    player.then("点菜信息", [&](QDialog *d) {
        EXPECT_EQ(ModalPlayer::box(d, "Text5")->text(), "") << "the quantity is always typed";
        EXPECT_EQ(ModalPlayer::box(d, "Text1")->text(), "1");
        // All six refusals happen in the same open dialog, since a refused press neither closes it
        // nor writes. The fields are typed anew for each case.
        for (const auto &c : refused) {
            shown_.clear();
            ModalPlayer::type(d, "Text5", c.quantity);
            ModalPlayer::type(d, "Text1", c.quantity2);
            ModalPlayer::press(d, "Command1");
            EXPECT_EQ(shown_, QStringList{c.message}) << c.quantity << "/" << c.quantity2;
        }
        EXPECT_EQ(shown(key), "1|1|0|0|2||") << "nothing written by a refusal";
        // Cleared inside the dialog, so the check after the action sees just what came later, the
        // message for the saved line.
        shown_.clear();
        ModalPlayer::type(d, "Text5", "3");
        ModalPlayer::type(d, "Text1", "0");
        ModalPlayer::press(d, "Command1");
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(ReceptionChangeQuantityAction(context({key, fixed}, "宫保鸡丁")), AfterAction::Reload);
    EXPECT_EQ(shown_, QStringList{"商品“宫保鸡丁”已经存单，不能更改数量！"});
    // Quantity 3 at price 10 with markup 2 gives 3 × 12 = 36. The amounts were zero before, so the
    // action works them out itself.
    EXPECT_EQ(shown(key), "3|0|36|36|2||");
}

TEST_P(ReceptionActions, AGiftZeroesWhatThePartyPaysAndTakingItBackRestoresIt) {
    const QString key = line("001", "sp000001", "2", "0", "10", "0", "100", "未存");
    const QString plain = line("002", "sp000001", "1", "0", "10", "0", "90", "已存");
    priced(key);
    // This line carries a real discount, 10 reduced to 9 at a rate of 90. It is a witness for the
    // end of the test, where taking gifts back must pass it by.
    exec("update kovarin_detail set dejine = 10, dezhjine = 9 where derfnbr = ?", {plain});
    grant("rt000067");
    {
        ModalPlayer player;
        player.then("赠送原因", [&](QDialog *d) { ModalPlayer::press(d, "Command1"); });
        EXPECT_EQ(ReceptionGiftAction(context({key}, "宫保鸡丁")), AfterAction::Reload);
    }
    // The amount stays at 20 to show what was given away, while the discounted amount and the rate
    // drop to 0. The last field holds the gift reason.
    EXPECT_EQ(shown(key), "2|0|20|0|0||zs000001");
    EXPECT_EQ(discounted(key), "0|0");

    // A quantity or a markup changes the amount, never what a gift costs.
    {
        ModalPlayer player;
        player.then("点菜信息", [&](QDialog *d) {
            ModalPlayer::type(d, "Text5", "3");
            ModalPlayer::type(d, "Text1", "0");
            ModalPlayer::press(d, "Command1");
        });
        player.then("加价", [&](QDialog *d) {
            ModalPlayer::type(d, "Text1", "2");
            ModalPlayer::press(d, "Command1");
        });
        // After the quantity the line is worth 3 × 10, and after the markup 3 × (10 + 2) = 36. The
        // discounted amount has to stay 0 through both steps, as a recalculation at full rate
        // would charge for the gift.
        EXPECT_EQ(ReceptionChangeQuantityAction(context({key})), AfterAction::Reload);
        EXPECT_EQ(ReceptionMarkupAction(context({key})), AfterAction::Reload);
    }
    EXPECT_EQ(shown(key), "3|0|36|0|2||zs000001");

    // Taken back, the line costs its amount again; a line that is no gift keeps its discount.
    EXPECT_EQ(ReceptionCancelGiftAction(context({key, plain})), AfterAction::Reload);
    EXPECT_EQ(shown(key), "3|0|36|36|2||");
    // Rate and discounted amount are restored from the current amount of 36, not from the 20 that
    // stood there when the gift was made.
    EXPECT_EQ(discounted(key), "100|36");
    // Resetting each chosen line would have turned this one into 100 and 10. Only a line with a
    // gift reason is touched.
    EXPECT_EQ(discounted(plain), "90|9");
}

TEST_P(ReceptionActions, ACopiedReceptionGiftIsAFullPricedLineAndTheCopyIsGuarded) {
    const QString gift = line("001", "sp000001", "2", "0", "10", "0", "100", "已存");
    priced(gift);
    // Made a gift directly, without the dialog. Zeroed sets rate and discounted amount to 0, the
    // two values that a plain copy of the columns would carry over.
    ASSERT_TRUE(GiveLine(kBill, gift, "zs000001", GiftAmounts::Zeroed).ok());
    exec("insert into kovarin_th (thrfnbr, thtainum, thtaiweiflag) values ('th000002', '9', '正用')");
    exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, udzkl) values ('202612310002', "
         "'th000002', '9', '进行中', 100)");
    int copied = 0;
    // The receiving table and bill come first, the source table and bill after them. The receiving
    // bill must still be open at the moment of copying.
    ASSERT_EQ(CopyBill("th000002", "202612310002", "th000001", kBill, session::CurrentUser(), &copied),
              db::kOk);
    ASSERT_EQ(copied, 1);
    const QString copy = scalar("select derfnbr from kovarin_detail where deudnbr = '202612310002'");
    // The copy has no gift reason and costs 2 × 10 = 20 at a rate of 100, although its source
    // stands at 0.
    EXPECT_EQ(shown(copy), "2|0|20|20|0||");
    EXPECT_EQ(discounted(copy), "100|20");
    // Into a bill settled meanwhile nothing is copied.
    exec("update kovarin_dingdan set udflag = '完成' where udrfnbr = '202612310002'");
    EXPECT_EQ(CopyBill("th000002", "202612310002", "th000001", kBill, session::CurrentUser(), &copied),
              kBillNoLongerOpen);
    // Still the one line of the first copy, so the refused call left nothing half written.
    EXPECT_EQ(count("select count(*) from kovarin_detail where deudnbr = '202612310002'"), 1);
}

TEST_P(ReceptionActions, TheResendSaysSuccessOnlyWhenTheTicketReachedAKitchen) {
    const QString key = line("001", "sp000001", "1", "0", "10", "0", "100", "已存");
    // A starting mark that differs from "已打印", so any change made by the resend is visible.
    exec("update kovarin_detail set dechuda = '免打印'");
    const struct {
        const char *local; // the local switch of "重送厨"; null: no settings row
        QStringList messages;
        int rows;
        const char *printed;
    } cases[] = {
        {nullptr, {MissingSettingsMessage(kResendKind)}, 0, "免打印"},
        {"否", {NoKitchenMessage({"宫保鸡丁"})}, 0, "免打印"},
        {"是", {kResendDone}, 1, "已打印"},
    };
    for (const auto &c : cases) {
        // Settings and queue start empty in each round, so a row from the round before can neither
        // enable the printing nor be counted.
        exec("delete from kovarin_dfcrelation where dfcdjname = '重送厨'");
        exec("delete from kovarin_dayinduilie");
        if (c.local)
            exec("insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcbddy, dfcchuda, dfcccbda) values "
                 "('dfc00098', '重送厨', ?, '否', '否')",
                 {c.local});
        shown_.clear();
        // The answer is Reload in all three cases; whether a ticket went out shows in the message,
        // the queue and the mark.
        EXPECT_EQ(ReceptionResendAction(context({key})), AfterAction::Reload);
        EXPECT_EQ(shown_, c.messages) << (c.local ? c.local : "none");
        EXPECT_EQ(queue().size(), c.rows);
        EXPECT_EQ(column(key, "dechuda"), c.printed);
    }
    shown_.clear();
    EXPECT_EQ(ReceptionResendAction(context({})), AfterAction::Reload);
    EXPECT_EQ(shown_, QStringList{kNothingToResend});
}

TEST_P(ReceptionActions, CallUpChecksEveryRowBeforeItWrites) {
    const QString held = line("001", "sp000001", "1", "0", "10", "0", "100", "已存");
    // The one line that is not held stands in the middle of the choice. An action that wrote as it
    // walked would have called up the first line before reaching this one.
    const QString calledUp = line("002", "sp000001", "1", "0", "10", "0", "100", "已存");
    const QString heldNew = line("003", "sp000001", "1", "0", "10", "0", "100", "未存");
    exec("update kovarin_detail set deqcflag = '等叫' where derfnbr in (?, ?)", {held, heldNew});
    EXPECT_EQ(ReceptionCallUpAction(context({held, calledUp, heldNew}, "宫保鸡丁")), AfterAction::Stay);
    EXPECT_EQ(shown_, QStringList{"商品“宫保鸡丁”不是等叫状态，不能叫起！"});
    EXPECT_EQ(column(held, "deqcflag"), "等叫") << "nothing written before the refusal";
    EXPECT_TRUE(queue().isEmpty());
    shown_.clear();
    // Without the offending line both held lines are called up. The unsaved one changes its state
    // too but is not named on the ticket.
    EXPECT_EQ(ReceptionCallUpAction(context({held, heldNew})), AfterAction::Reload);
    EXPECT_EQ(shown_, QStringList{"叫起成功！"});
    EXPECT_EQ(column(held, "deqcflag"), "叫起");
    EXPECT_EQ(column(heldNew, "deqcflag"), "叫起");
    EXPECT_EQ(queue(), QStringList{"叫起单|'" + held + "'|pr000009"}) << "the saved line only";
}

TEST_P(ReceptionActions, AdHocItemsAskTheRightOfKeepingItems) {
    // No dialog is scripted for this press, because the missing right has to stop it before the
    // window opens.
    EXPECT_EQ(ReceptionAdHocItemsAction(context({})), AfterAction::Stay);
    EXPECT_EQ(shown_, QStringList{"您没有进入商品管理的权限！"});
    grant(kAdHocItemsRight);
    shown_.clear();
    ModalPlayer player;
    // Closing the window unused gives Stay as well, so the bill is not read again for nothing.
    player.then("临时菜", [&](QDialog *d) { d->reject(); });
    EXPECT_EQ(ReceptionAdHocItemsAction(context({})), AfterAction::Stay);
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
}

TEST_P(ReceptionActions, TheLineMoveNeedsSavedLinesAndATarget) {
    const QString unsaved = line("001", "sp000001", "1", "0", "10", "0", "100", "未存");
    const QString saved = line("002", "sp000001", "1", "0", "10", "0", "100", "已存");
    // Two messages in a row: the unsaved line is left out first, and then no line remains to move,
    // which ends the action before a dialog opens.
    EXPECT_EQ(ReceptionLineMoveAction(context({unsaved})), AfterAction::Reload);
    EXPECT_EQ(shown_, (QStringList{"商品“宫保鸡丁”未存单，不能转台，可以删除商品！",
                                   "此台位没有开台或没有商品，无法进行单品转台操作！"}));
    shown_.clear();
    ModalPlayer player;
    player.then("单品转台", [&](QDialog *d) {
        ModalPlayer::press(d, "Command2"); // "确认" with no target chosen
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    EXPECT_EQ(ReceptionLineMoveAction(context({saved})), AfterAction::Reload);
    EXPECT_EQ(column(saved, "deudnbr"), kBill);
    // The same refusal one level down: called with an empty target, MoveLines rejects the move
    // itself and does not count on the dialog having checked it.
    EXPECT_EQ(MoveLines("th000001", kBill, {saved}, "", ""), kNoBillToReceive);
    EXPECT_EQ(column(saved, "deudnbr"), kBill);
}

TEST_P(ReceptionActions, CancellingTheBillAsksFirstAndFreesTheTableOnlyWhenItIsTheLastOpenBill) {
    // The table turns "空台" unless another bill still occupies it. A second bill in state "存单"
    // keeps it at "正用", while one in state "预定" does not. Saved and finished bills are turned away
    // before the question, so the scripted answer has no effect in the last two rows.
    const struct {
        const char *state;
        const char *otherBill; // another bill on the table, in this state; null: none
        QMessageBox::StandardButton answer;
        AfterAction after;
        QStringList messages;
        const char *stateAfter, *tableAfter;
        int refreshed;
    } cases[] = {
        {"进行中",
         nullptr,
         QMessageBox::Cancel,
         AfterAction::Stay,
         {kCancelBillQuestion},
         "进行中",
         "正用",
         0},
        {"进行中", nullptr, QMessageBox::Ok, AfterAction::Close, {kCancelBillQuestion}, "取消", "空台", 1},
        {"预定", "预定", QMessageBox::Ok, AfterAction::Close, {kCancelBillQuestion}, "取消", "空台", 1},
        {"进行中", "存单", QMessageBox::Ok, AfterAction::Close, {kCancelBillQuestion}, "取消", "正用", 1},
        {"存单", nullptr, QMessageBox::Ok, AfterAction::Stay, {kBillAlreadySaved}, "存单", "正用", 0},
        {"完成", nullptr, QMessageBox::Ok, AfterAction::Close, {kBillClosed}, "完成", "正用", 0},
    };
    for (const auto &c : cases) {
        // Removes the other bill of the round before. After that the update without a condition
        // reaches just the bill under test.
        exec("delete from kovarin_dingdan where udrfnbr <> ?", {kBill});
        exec("update kovarin_dingdan set udflag = ?", {c.state});
        exec("update kovarin_th set thtaiweiflag = '正用'");
        if (c.otherBill)
            exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag) values ('202612310009', "
                 "'th000001', '8', ?)",
                 {c.otherBill});
        shown_.clear();
        // The refresh is expected once when a bill was really cancelled and not at all otherwise,
        // so it has to be counted from zero in each round.
        refreshed_ = 0;
        recorder_.answer = c.answer;
        // Bill state and other state together name the round in a failure, with "-" for no other
        // bill.
        const std::string label = std::string(c.state) + "/" + (c.otherBill ? c.otherBill : "-");
        EXPECT_EQ(ReceptionCancelBillAction(context({})), c.after) << label;
        EXPECT_EQ(shown_, c.messages) << label;
        EXPECT_EQ(scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {kBill}), c.stateAfter)
            << label;
        EXPECT_EQ(scalar("select thtaiweiflag from kovarin_th where thrfnbr = 'th000001'"), c.tableAfter)
            << label;
        EXPECT_EQ(refreshed_, c.refreshed) << label;
    }
}

// Instantiates the suite, without which gtest would have no engine parameter to run these tests
// with.
LUMORA_ON_BOTH_ENGINES(ReceptionActions);
