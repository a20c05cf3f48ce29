// The single-line move and the bill copy handed off from the bill window, after the state guard, on
// both engines.
#include "dining/billrecords.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/lineactions.h"
#include "line_floor.h"
#include "modal_player.h"
#include "test_messages.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::kBill;
using lumora::testing::ModalPlayer;

// The tests stop at the dialogs: each one that opens is rejected at once, so only the checks
// before it and the AfterAction handed back are examined. Where no ModalPlayer is set up, the
// action must finish without opening a dialog.
class LineHandOffs : public lumora::testing::LineFloor {};

TEST_P(LineHandOffs, TheMoveTakesSavedLinesOnlyAndTheBillMustBeOpen) {
    const QString saved = line("001", "sp000001", "1", "0", "10", "0", "100", "已存");
    const QString unsaved = line("002", "sp000002", "1", "0", "10", "0", "100", "未存");
    // The unsaved line is dropped with its own message, which leaves nothing to move and brings
    // the second message.
    EXPECT_EQ(LineMoveAction(context({unsaved})), AfterAction::Reload);
    EXPECT_EQ(shown_, QStringList({"商品“啤酒”未存单，不能转台，可以删除商品！",
                                   "此台位没有开台或没有商品，无法进行单品转台操作！"}));
    {
        ModalPlayer player;
        player.then("单品转台", [&](QDialog *d) { d->reject(); });
        shown_.clear();
        // The saved line is enough to open the dialog, and the unsaved one is only reported.
        // Rejecting the dialog still gives Reload.
        EXPECT_EQ(LineMoveAction(context({saved, unsaved})), AfterAction::Reload);
        EXPECT_EQ(shown_, QStringList{"商品“啤酒”未存单，不能转台，可以删除商品！"});
    }
    state("预定");
    {
        ModalPlayer player;
        player.then("单品转台", [&](QDialog *d) { d->reject(); });
        EXPECT_EQ(LineMoveAction(context({saved})), AfterAction::Reload) << "a reservation's lines may move";
    }
    state("完成");
    shown_.clear();
    // The line itself could move, so the refusal comes from the bill's state alone.
    EXPECT_EQ(LineMoveAction(context({saved})), AfterAction::Close);
    EXPECT_EQ(shown_, QStringList{kBillClosed});
}

TEST_P(LineHandOffs, TheCopyOpensOnlyOnAnOpenBill) {
    {
        ModalPlayer player;
        // The dialog must open here, as the bill has not yet been put in a closed state.
        player.then("复制账单", [&](QDialog *d) { d->reject(); });
        EXPECT_EQ(CopyBillAction(context({})), AfterAction::Stay) << "nothing copied, nothing to reload";
    }
    for (const char *s : {"完成", "取消", "合台"}) {
        state(s);
        shown_.clear();
        // A closed bill closes the window, unlike a rejected copy, which leaves it as it is.
        EXPECT_EQ(CopyBillAction(context({})), AfterAction::Close) << s;
        EXPECT_EQ(shown_, QStringList{kBillClosed}) << s;
    }
}

LUMORA_ON_BOTH_ENGINES(LineHandOffs);
