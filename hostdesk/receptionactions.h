#pragma once
// The actions of the reception bill window's buttons on the chosen lines and on the bill: resend
// and no-send, delete, cancel and re-count, markups, ad-hoc items and bill copies, gifts, holds and
// hurry notices, the single-line move and the cancel of the bill. Each is a plain function of the
// window's BillContext, as at the cash desk, so the actions are tested without the window; where
// the reception desk acts as the cash desk does, its action is the cash desk's.
//
// Where the reception differs:
// - "重送厨" resends at once to every destination its print settings switch on (no choice of
//   destinations) and says "重送厨成功！" only when the ticket reached a kitchen.
// - "删除商品（F3）" points a saved line to "取消商品"; "取消商品（F4）" takes the cash desk's
//   authorisation "退菜权限验证" and return dialog "退菜", and then sends one cancel ticket
//   "取消菜单" for every cancelled line of the bill not yet printed.
// - "更改数量（F2）" opens the quantity dialog with the reception's checks.
// - A gift zeroes the line's discount and amount after discount; taking it back restores them.
// - "临时菜" keeps catalogue items and so asks the right of the menu's item keeping.
// - "取消帐单（F11）" asks before it cancels.
#include "frontcounter/billactions.h"

#include <QString>

namespace lumora::hostdesk {

using frontcounter::AfterAction;
using frontcounter::BillContext;

frontcounter::AfterAction ReceptionResendAction(const frontcounter::BillContext &bill);         // "重送厨"
frontcounter::AfterAction ReceptionNoKitchenPrintAction(const frontcounter::BillContext &bill); // "免送厨"
frontcounter::AfterAction
ReceptionDeleteLinesAction(const frontcounter::BillContext &bill); // "删除商品（F3）"
frontcounter::AfterAction
ReceptionCancelLinesAction(const frontcounter::BillContext &bill); // "取消商品（F4）"
frontcounter::AfterAction
ReceptionChangeQuantityAction(const frontcounter::BillContext &bill); // "更改数量（F2）", a double click
frontcounter::AfterAction ReceptionMarkupAction(const frontcounter::BillContext &bill); // "加价（F5）"
frontcounter::AfterAction ReceptionAdHocItemsAction(const frontcounter::BillContext &bill); // "临时菜"
frontcounter::AfterAction ReceptionCopyBillAction(const frontcounter::BillContext &bill);   // "复制账单"
frontcounter::AfterAction ReceptionGiftAction(const frontcounter::BillContext &bill); // "赠送（F7）"
frontcounter::AfterAction
ReceptionCancelGiftAction(const frontcounter::BillContext &bill); // "取消赠送（F8）"
frontcounter::AfterAction ReceptionHoldAction(const frontcounter::BillContext &bill);   // "等叫"
frontcounter::AfterAction ReceptionCallUpAction(const frontcounter::BillContext &bill); // "叫起"
frontcounter::AfterAction ReceptionHurryAction(const frontcounter::BillContext &bill);  // "催菜（F6）"
frontcounter::AfterAction ReceptionLineMoveAction(const frontcounter::BillContext &bill); // "单品转台（F12）"
frontcounter::AfterAction
ReceptionCancelBillAction(const frontcounter::BillContext &bill); // "取消帐单（F11）"

// The right "临时菜" asks: the keeping of the menu's items.
inline const QString kAdHocItemsRight = QStringLiteral("rt000039");
inline const QString kAdHocItemsRightName = QStringLiteral("进入商品管理");

// What "取消帐单（F11）" asks before it cancels.
inline const QString kCancelBillQuestion = QStringLiteral("您确认要取消此帐单吗？");

// What "取消商品（F4）" says of an unsaved line.
QString UnsavedLineNotCancelledMessage(const QString &itemName);

} // namespace lumora::hostdesk
