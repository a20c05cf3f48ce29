#pragma once
// The actions of the reception bill window's buttons on the chosen lines and on the bill: resend
// and no-send, delete, cancel and re-count, markups, ad-hoc items and bill copies, gifts, holds and
// hurry notices, the single-line move and the cancel of the bill. Each is a plain function of the
// window's BillContext, as at the cash desk, so the actions are tested without the window; where
// the reception desk acts as the cash desk does, its action is the cash desk's.
#include "frontcounter/billactions.h"

namespace lumora::hostdesk {

using frontcounter::AfterAction;
using frontcounter::BillContext;

AfterAction ReceptionResendAction(const BillContext &bill);         // "重送厨"
AfterAction ReceptionNoKitchenPrintAction(const BillContext &bill); // "免送厨"
AfterAction ReceptionDeleteLinesAction(const BillContext &bill);    // "删除商品（F3）"
AfterAction ReceptionCancelLinesAction(const BillContext &bill);    // "取消商品（F4）"
AfterAction ReceptionChangeQuantityAction(const BillContext &bill); // "更改数量（F2）", a double click
AfterAction ReceptionMarkupAction(const BillContext &bill);         // "加价（F5）"
AfterAction ReceptionAdHocItemsAction(const BillContext &bill);     // "临时菜"
AfterAction ReceptionCopyBillAction(const BillContext &bill);       // "复制账单"
AfterAction ReceptionGiftAction(const BillContext &bill);           // "赠送（F7）"
AfterAction ReceptionCancelGiftAction(const BillContext &bill);     // "取消赠送（F8）"
AfterAction ReceptionHoldAction(const BillContext &bill);           // "等叫"
AfterAction ReceptionCallUpAction(const BillContext &bill);         // "叫起"
AfterAction ReceptionHurryAction(const BillContext &bill);          // "催菜（F6）"
AfterAction ReceptionLineMoveAction(const BillContext &bill);       // "单品转台（F12）"
AfterAction ReceptionCancelBillAction(const BillContext &bill);     // "取消帐单（F11）"

} // namespace lumora::hostdesk
