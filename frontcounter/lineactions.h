#pragma once
// The bill window's line edits, returns, gifts, ad-hoc items and its hand-offs to the checkout,
// the single-line move and the bill copy. Each is the action of one button of 点菜窗: it asks
// what it needs, writes through the statements modules beside it and tells the window what to
// do next.
#include "dining/gifts.h"
#include "frontcounter/billactions.h"
#include "frontcounter/quantitydialog.h"

namespace lumora::frontcounter {

frontcounter::AfterAction DeleteLinesAction(const frontcounter::BillContext &bill); // "删除商品（&3）"
frontcounter::AfterAction
ChangeQuantityAction(const frontcounter::BillContext &bill); // "更改数量（&2）" and a double click
frontcounter::AfterAction MarkupAction(const frontcounter::BillContext &bill);     // "加价"
frontcounter::AfterAction ReturnAction(const frontcounter::BillContext &bill);     // "退菜（&7）"
frontcounter::AfterAction GiftAction(const frontcounter::BillContext &bill);       // "赠送"
frontcounter::AfterAction CancelGiftAction(const frontcounter::BillContext &bill); // "取消赠送"
frontcounter::AfterAction AdHocItemsAction(const frontcounter::BillContext &bill); // "临时菜"
frontcounter::AfterAction CheckoutAction(const frontcounter::BillContext &bill);   // "结帐（&8）"
frontcounter::AfterAction LineMoveAction(const frontcounter::BillContext &bill);   // "单品转台"
frontcounter::AfterAction CopyBillAction(const frontcounter::BillContext &bill);   // "复制账单"

// The same actions with what another desk's window does differently (the reception desk's).
// Deleting: what a saved line is told.
frontcounter::AfterAction DeleteLinesWith(const frontcounter::BillContext &bill,
                                          QString (*savedMessage)(const QString &itemName));
// Re-counting: the quantity dialog of the desk.
frontcounter::AfterAction ChangeQuantityFor(const frontcounter::BillContext &bill, QuantityDesk desk);
// Returning: what an unsaved line is told, and whether the returns wait for one ticket of the caller
// afterwards instead of each sending its own.
struct ReturnStyle {
    QString (*unsavedMessage)(const QString &itemName);
    bool ticketLater = false;
};
frontcounter::AfterAction ReturnLinesWith(const frontcounter::BillContext &bill, const ReturnStyle &style);
// Gifts: whether a gift keeps the line's amounts or zeroes its rate and amount after discount.
frontcounter::AfterAction GiftLinesWith(const frontcounter::BillContext &bill, dining::GiftAmounts amounts);

} // namespace lumora::frontcounter
