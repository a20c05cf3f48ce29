#pragma once
// The bill window's actions that save the bill or reach the kitchen: saving, hurry and call-up
// tickets, the hold / call-up / no-kitchen-print marks, the resend dialog, cancelling the bill and
// the whole-bill notices. Each is a plain function of the window's context, so it is tested without
// the window.
#include "frontcounter/billactions.h"

namespace lumora::frontcounter {

AfterAction SaveBillAction(const BillContext &bill);       // "保存帐单（&5）"
AfterAction HurryAction(const BillContext &bill);          // "催菜"
AfterAction CallUpAction(const BillContext &bill);         // "叫起"
AfterAction HoldAction(const BillContext &bill);           // "等叫（&4）"
AfterAction NoKitchenPrintAction(const BillContext &bill); // "免送厨"
AfterAction ResendAction(const BillContext &bill);         // "重送厨"
AfterAction CancelBillAction(const BillContext &bill);     // "取消帐单（&6）"
AfterAction WholeCallUpAction(const BillContext &bill);    // "整单叫起"
AfterAction WholeHurryAction(const BillContext &bill);     // "整单催菜"

// The save with every message it has shown (the save button, and checkout before it hands over).
// The remark saved is the one the context carries (the window's remark box); without one the stored
// remark stays.
enum class SaveOutcome {
    Saved,      // saved (a routing note or the dishes no kitchen takes may have been shown)
    BillClosed, // "此帐单已经结帐！"
    Empty,      // "帐单为空，不能保存！"
    Refused,    // a table count or an amount the save refuses; nothing written
    Failed,     // a database failure; nothing written
};
SaveOutcome SaveBillReporting(const BillContext &bill);

} // namespace lumora::frontcounter
