// Deleting lines, changing their quantity and markup, and the checkout hand-off's look at the bill,
// on both engines; the quantity and markup dialogs played offscreen.
#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/lineedits.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/lineactions.h"
#include "frontcounter/quantitydialog.h"
#include "line_floor.h"
#include "modal_player.h"
#include "test_messages.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::kBill;
using lumora::testing::ModalPlayer;

// These tests put order lines on the bill kBill, edit them through the direct calls
// (DeleteUnsavedLine, ChangeLineQuantity, ChangeLineMarkup) or the window's actions, and read the
// stored line back as one text of figures. The direct calls answer with an Outcome, while the
// actions report through messages gathered in shown_ and return an AfterAction that tells the bill
// window to reload, stay or close. shown_ keeps growing until a test clears it, so it is cleared
// before each step whose messages are compared.
class LineEdits : public lumora::testing::LineFloor {};

// One selection mixes an unsaved and a saved line, so the refusal of one must not stop the
// deletion of the other. Both lines start with two promotion links, which shows that only the
// deleted line loses its links.
TEST_P(LineEdits, DeleteTakesUnsavedLinesWithTheirLinksAndLeavesSavedOnes) {
    const QString unsaved = line("001", "sp000001", "2", "0", "10", "0", "100", "未存");
    const QString saved = line("002", "sp000001", "1", "0", "10", "0", "100", "已存");
    ASSERT_EQ(links(unsaved), 2);

    EXPECT_EQ(DeleteLinesAction(context({unsaved, saved})), AfterAction::Reload);
    EXPECT_EQ(shown_, QStringList{"商品“宫保鸡丁”已经存单，不能删除，可以退菜！"});
    EXPECT_EQ(shown(unsaved), "gone OK");
    EXPECT_EQ(links(unsaved), 0) << "the promotion links go with their line";
    EXPECT_EQ(shown(saved), "1|0|0|0|0||");
    EXPECT_EQ(links(saved), 2);

    // A line deleted meanwhile at another station is no failure; no row chosen writes nothing.
    shown_.clear();
    const db::Outcome again = DeleteUnsavedLine(kBill, unsaved);
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.rows, 0);
    EXPECT_EQ(DeleteLinesAction(context({})), AfterAction::Reload);
    EXPECT_TRUE(shown_.isEmpty());
}

// The total is quantity times price plus markup, and the discount is a percentage of that total: 3
// × (10 + 2) = 36, and 90 percent of it is 32.4. A negative markup lowers the price, so 2 × (10 -
// 1.5) = 17. The lines are stored with both amounts at 0, so the figures can only come from the
// edit.
TEST_P(LineEdits, QuantityAndMarkupFollowTheAmountRulesFromTheStoredLine) {
    // A row fills either the two quantities or the markup and leaves the other edit null. A saved
    // line refuses a new markup, and it takes a new quantity only for an item such as sp000002,
    // whose category allows it. The markup limit follows from the total: (499999999899.99 + 100) ×
    // 2 is 999999999999.98, and one more cent of markup would reach 1000000000000.
    const struct {
        const char *quantity, *price, *markup, *discount, *saved;
        const char *item;
        const char *newQuantity, *newQuantity2, *newMarkup; // one of the two edits
        const char *expect; // demany|demany2|dejine|dezhjine|dejiajia or a refusal
    } cases[] = {
        {"1", "10", "2", "90", "未存", "sp000001", "3", "0", nullptr, "3|0|36|32.4|2||"},
        {"2", "10", "0", "90", "未存", "sp000001", nullptr, nullptr, "5", "2|1|30|27|5||"},
        {"2", "10", "5", "100", "未存", "sp000001", nullptr, nullptr, "0", "2|1|20|20|0||"},
        {"2", "10", "0", "100", "未存", "sp000001", nullptr, nullptr, "-1.5", "2|1|17|17|-1.5||"},
        {"2", "10", "0", "100", "未存", "sp000001", "1.5", "0", nullptr, "1.5|0|15|15|0||"},
        {"2", "10", "0", "100", "已存", "sp000002", "4", "2", nullptr, "4|2|40|40|0||"}, // usggsl 是
        {"2", "10", "0", "100", "已存", "sp000001", "4", "2", nullptr,
         "商品“宫保鸡丁”已经存单，不能更改数量！"},
        {"2", "10", "0", "100", "已存", "sp000001", nullptr, nullptr, "3",
         "商品“宫保鸡丁”已经存单，不能加价！"},
        {"2", "10", "0", "100", "未存", "sp000001", "0", "0", nullptr, "数量必须大于0！"},
        {"2", "10", "0", "100", "未存", "sp000001", "-1", "0", nullptr, "数量必须大于0！"},
        {"2", "10", "0", "100", "未存", "sp000001", "1", "-1", nullptr, "辅助数量必须大于或等于0！"},
        // A figure its column cannot hold names its box and the largest figure the line's price takes.
        {"2", "100", "0", "100", "未存", "sp000001", "99999999999", "0", nullptr,
         "“数量”超出范围，最大为 9999999999.999！"},
        {"2", "100", "0", "100", "未存", "sp000001", nullptr, nullptr, "999999999999",
         "“加价”超出范围，最大为 499999999899.99！"},
    };
    for (const auto &c : cases) {
        // Every case stores its line as number 001, so the line of the case before has to go
        // first.
        exec("delete from kovarin_detail");
        const QString key = line("001", c.item, c.quantity, "1", c.price, c.markup, c.discount, c.saved);
        const QString before = shown(key);
        // newMarkup decides which edit runs, so the null pointers of the other edit are never
        // parsed. The parsed values are dereferenced unchecked, so every figure in the table must
        // be one that Parse accepts.
        const db::Outcome out = c.newMarkup
                                    ? ChangeLineMarkup(kBill, key, *db::Money::Parse(c.newMarkup))
                                    : ChangeLineQuantity(kBill, key, *db::Quantity::Parse(c.newQuantity),
                                                         *db::Quantity::Parse(c.newQuantity2));
        // The outcome picks the branch, not the table. An edit that wrongly succeeds is compared
        // with the refusal text, and a wrong refusal is compared with the figures, so both fail.
        if (out.ok()) {
            EXPECT_EQ(shown(key), c.expect) << c.expect;
        } else {
            // refused separates a rule's "no" from a database error, which would also make ok()
            // false.
            EXPECT_TRUE(out.refused) << out.status.toStdString();
            EXPECT_EQ(out.status, c.expect);
            EXPECT_EQ(shown(key), before) << "a refusal writes nothing";
        }
    }
}

// No ModalPlayer waits here, so the quantity and markup actions must find the bill closed before
// they open a dialog. The same line serves all three states because no refusal may change it.
TEST_P(LineEdits, AClosedBillRefusesEveryEditAndClosesTheWindow) {
    const QString unsaved = line("001", "sp000001", "2", "1", "10", "0", "100", "未存");
    for (const char *s : {"完成", "取消", "合台"}) {
        state(s);
        EXPECT_EQ(DeleteUnsavedLine(kBill, unsaved).status, kBillClosed) << s;
        EXPECT_EQ(ChangeLineQuantity(kBill, unsaved, db::Quantity::Whole(5), {}).status, kBillClosed) << s;
        EXPECT_EQ(ChangeLineMarkup(kBill, unsaved, db::Money::Whole(5)).status, kBillClosed) << s;
        shown_.clear();
        EXPECT_EQ(DeleteLinesAction(context({unsaved})), AfterAction::Close) << s;
        EXPECT_EQ(ChangeQuantityAction(context({unsaved})), AfterAction::Close) << s;
        EXPECT_EQ(MarkupAction(context({unsaved})), AfterAction::Close) << s;
        // Each of the three actions gives the message exactly once, so neither silence nor a
        // repeated message passes.
        EXPECT_EQ(shown_, QStringList(3, kBillClosed)) << s;
        EXPECT_EQ(shown(unsaved), "2|1|0|0|0||") << s;
    }
    state("预定"); // a reservation's lines may still be edited
    EXPECT_TRUE(ChangeLineMarkup(kBill, unsaved, db::Money::Whole(1)).ok());
}

// The dialog stays open through seven refusals and closes on the first valid pair. Quantity must
// be above 0, while the second quantity may be 0.
TEST_P(LineEdits, TheQuantityDialogChecksItsBoxesInOrderAndWritesOnce) {
    const QString key = line("001", "sp000001", "2", "1", "10", "2", "90", "未存");
    // Each row spoils one box and keeps the other valid, so the message can only come from the
    // spoiled one. A box holding only spaces counts as empty.
    const struct {
        const char *quantity, *quantity2, *message;
    } refusals[] = {
        {"  ", "1", "数量不可为空！"},
        {"abc", "1", "数量不是数字！"},
        {"0", "1", "数量必须大于0！"},
        {"-2", "1", "数量必须大于0！"},
        {"3", "", "辅助数量不可为空！"},
        {"3", "x", "辅助数量不是数字！"},
        {"3", "-1", "辅助数量必须大于或等于0！"},
    };
    ModalPlayer player;
    // This runs later, inside the dialog that ChangeQuantityAction opens below. The player finds
    // the dialog by a name that differs from its window title.
    player.then("点菜信息", [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "更改数量");
        EXPECT_EQ(ModalPlayer::box(d, "Text2")->text(), "宫保鸡丁");
        EXPECT_EQ(ModalPlayer::box(d, "Text5")->text(), "");
        EXPECT_EQ(ModalPlayer::box(d, "Text1")->text(), "1") << "the line's second quantity";
        for (const auto &r : refusals) {
            shown_.clear();
            ModalPlayer::type(d, "Text5", r.quantity);
            ModalPlayer::type(d, "Text1", r.quantity2);
            ModalPlayer::press(d, "Command1");
            EXPECT_EQ(shown_, QStringList{r.message}) << r.quantity << " " << r.quantity2;
            EXPECT_TRUE(d->isVisible());
        }
        // The amounts are still 0 as stored, and the 2 at the end is the line's own markup.
        EXPECT_EQ(shown(key), "2|1|0|0|2||") << "no refusal wrote anything";
        shown_.clear();
        ModalPlayer::type(d, "Text5", "3");
        ModalPlayer::type(d, "Text1", "0");
        ModalPlayer::press(d, "Command1");
        EXPECT_FALSE(d->isVisible()) << shown_.join(' ').toStdString();
    });
    // The second row is a saved line whose category keeps its quantity: a message, no dialog.
    const QString saved = line("002", "sp000001", "1", "0", "10", "0", "100", "已存");
    // The rows are handled in turn: the first opens the dialog and is written, the second only
    // gives its message. A single dialog is scripted, so a second one would find no player step.
    EXPECT_EQ(ChangeQuantityAction(context({key, saved})), AfterAction::Reload);
    EXPECT_EQ(shown_, QStringList{"商品“宫保鸡丁”已经存单，不能更改数量！"});
    // 3 × (10 + 2) = 36, and 90 percent of it is 32.4, so the markup and discount stored with the
    // line still count.
    EXPECT_EQ(shown(key), "3|0|36|32.4|2||");
}

// With QuantityDesk::HostDesk an empty, non-numeric, zero or negative quantity gets one shared
// message, where the other dialog has a message for each kind of mistake.
TEST_P(LineEdits, TheReceptionsQuantityDialogMakesOneCheckPerBoxAndStillRefusesNegatives) {
    const QString key = line("001", "sp000001", "2", "1", "10", "0", "90", "未存");
    ModalPlayer player;
    player.then("点菜信息", [&](QDialog *d) {
        // The second box is not touched in this loop and keeps the 1 it was opened with, so only
        // the quantity can be at fault.
        for (const char *q : {"", "x", "0", "-1"}) {
            shown_.clear();
            ModalPlayer::type(d, "Text5", q);
            ModalPlayer::press(d, "Command1");
            EXPECT_EQ(shown_, QStringList{"数量不可为零或内容不是数字！"}) << q;
        }
        shown_.clear();
        ModalPlayer::type(d, "Text5", "2");
        ModalPlayer::type(d, "Text1", "");
        ModalPlayer::press(d, "Command1");
        EXPECT_EQ(shown_, QStringList{"辅助数量不是数字！"});
        // The refusal left the dialog open, so correcting the one box and confirming again is
        // enough.
        ModalPlayer::type(d, "Text1", "1");
        ModalPlayer::press(d, "Command1");
    });
    EXPECT_EQ(RunQuantityDialog(kBill, key, "宫保鸡丁", "1", nullptr, QuantityDesk::HostDesk),
              LineDialogEnd::Written);
    // The quantity typed equals the stored one, yet the amounts are worked out anew: 2 × 10 = 20,
    // and 90 percent of it is 18.
    EXPECT_EQ(shown(key), "2|1|20|18|0||") << "the line keeps its discount";
}

TEST_P(LineEdits, TheMarkupDialogRefusesNoNumberAndClosesTheWindowOnAClosedBill) {
    const QString key = line("001", "sp000001", "2", "0", "10", "0", "90", "未存");
    ModalPlayer player;
    player.then("加价", [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "加价");
        for (const char *m : {"", "abc"}) {
            shown_.clear();
            ModalPlayer::type(d, "Text1", m);
            ModalPlayer::press(d, "Command1");
            EXPECT_EQ(shown_, QStringList{"加价不可为空或内容不是数字！"}) << m;
        }
        // The action's own look at the bill has already passed by now, so the refusal must come
        // from the check made when the markup is written.
        state("完成"); // another station checks the bill out while the dialog is open
        shown_.clear();
        ModalPlayer::type(d, "Text1", "5");
        ModalPlayer::press(d, "Command1");
        EXPECT_EQ(shown_, QStringList{kBillClosed});
    });
    // The refusal inside the dialog reaches the action's result, so the bill window closes just as
    // if the bill had been closed beforehand.
    EXPECT_EQ(MarkupAction(context({key})), AfterAction::Close);
    EXPECT_EQ(shown(key), "2|0|0|0|0||");
}

TEST_P(LineEdits, CheckoutHandsOverOnlyASavedBillWithLinesAllSaved) {
    // The replaced openCheckout opens nothing; it counts its calls and checks that the table's
    // key, the table's number and the bill arrive in that order.
    DeskCalls calls;
    int checkouts = 0;
    calls.openCheckout = [&](const QString &table, const QString &number, const QString &bill, QWidget *) {
        ++checkouts;
        EXPECT_EQ(QStringList({table, number, bill}), QStringList({"th000001", "8", kBill}));
    };
    const DeskCalls previous = InstallDeskCalls(calls);
    // The save runs first and may say what it did; the hand-off's own word comes last.
    const struct {
        const char *state;
        bool right, lines;
        const char *message;
        AfterAction after;
    } cases[] = {
        {"存单", false, true, "您没有结帐的权限！", AfterAction::Close},
        {"完成", true, true, "此帐单不是存单状态，不能结帐！", AfterAction::Close},
        {"存单", true, false, "帐单为空，不能结帐，您可以取消帐单！", AfterAction::Stay},
        {"存单", true, true, nullptr, AfterAction::Close},
    };
    for (const auto &c : cases) {
        exec("delete from kovarin_detail");
        // Rights granted in one round would otherwise carry over and hide a missing check in the
        // next.
        exec("delete from kovarin_udrrrelation where usnbr = 'us000007'");
        state(c.state);
        if (c.right)
            grant("rt000004");
        if (c.lines)
            line("001", "sp000001", "1", "0", "10", "0", "100", "已存");
        shown_.clear();
        checkouts = 0;
        EXPECT_EQ(CheckoutAction(context({})), c.after) << c.state;
        // value() yields an empty string when nothing was shown, so a missing message fails the
        // comparison instead of reading outside the list. The successful row must show nothing at
        // all.
        if (c.message)
            EXPECT_EQ(shown_.value(shown_.size() - 1), c.message) << c.state;
        else
            EXPECT_EQ(shown_, QStringList{}) << c.state;
        EXPECT_EQ(checkouts, c.message ? 0 : 1) << c.state;
    }
    // The installed call refers to this test's local counter, so the previous calls have to be
    // back before the test ends.
    InstallDeskCalls(previous);
    shown_.clear();
    BillContext empty = context({});
    empty.billKey = "";
    EXPECT_EQ(CheckoutAction(empty), AfterAction::Stay);
    EXPECT_EQ(shown_, QStringList{"无人就餐,无法结帐！"});

    // Every line counts, returned ones too; a line left unsaved stops the hand-off.
    exec("delete from kovarin_detail");
    line("001", "sp000001", "1", "0", "10", "0", "100", "已存");
    line("002", "sp000001", "1", "0", "10", "0", "100", "未存");
    // This marks the first line as returned. It still counts in look.lines, giving 2, while only
    // the second line counts as unsaved.
    exec("update kovarin_detail set deutnbr = 'ut000001' where derfnbr = ?", {kBill + "001"});
    CheckoutLook look;
    ASSERT_EQ(ReadCheckoutLook(kBill, &look), db::kOk);
    EXPECT_EQ(look.state, "存单");
    EXPECT_EQ(look.lines, 2);
    EXPECT_EQ(look.unsaved, 1);
}

LUMORA_ON_BOTH_ENGINES(LineEdits);
