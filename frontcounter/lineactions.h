#pragma once
// The bill window's line edits, returns, gifts, ad-hoc items and its hand-offs to the checkout,
// the single-line move and the bill copy. Each is the action of one button of 点菜窗: it asks
// what it needs, writes through the statements modules beside it and tells the window what to
// do next.
#include "frontcounter/billactions.h"

namespace lumora::frontcounter {

AfterAction DeleteLinesAction(const BillContext &bill);    // "删除商品（&3）"
AfterAction ChangeQuantityAction(const BillContext &bill); // "更改数量（&2）" and a double click
AfterAction MarkupAction(const BillContext &bill);         // "加价"
AfterAction ReturnAction(const BillContext &bill);         // "退菜（&7）"
AfterAction GiftAction(const BillContext &bill);           // "赠送"
AfterAction CancelGiftAction(const BillContext &bill);     // "取消赠送"
AfterAction AdHocItemsAction(const BillContext &bill);     // "临时菜"
AfterAction CheckoutAction(const BillContext &bill);       // "结帐（&8）"
AfterAction LineMoveAction(const BillContext &bill);       // "单品转台"
AfterAction CopyBillAction(const BillContext &bill);       // "复制账单"

} // namespace lumora::frontcounter
