#pragma once
// The bill window's line edits, returns, gifts, ad-hoc items and its hand-offs to the checkout,
// the single-line move and the bill copy. Each is the action of one button of 点菜窗: it asks
// what it needs, writes through the statements modules beside it and tells the window what to
// do next.
#include "dining/gifts.h"
#include "frontcounter/billactions.h"
#include "frontcounter/quantitydialog.h"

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

// The same actions with what another desk's window does differently (the reception desk's).
// Deleting: what a saved line is told.
AfterAction DeleteLinesWith(const BillContext &bill, QString (*savedMessage)(const QString &itemName));
// Re-counting: the quantity dialog of the desk.
AfterAction ChangeQuantityFor(const BillContext &bill, QuantityDesk desk);
// Returning: what an unsaved line is told, and whether the returns wait for one ticket of the caller
// afterwards instead of each sending its own.
struct ReturnStyle {
    QString (*unsavedMessage)(const QString &itemName);
    bool ticketLater = false;
};
AfterAction ReturnLinesWith(const BillContext &bill, const ReturnStyle &style);
// Gifts: whether a gift keeps the line's amounts or zeroes its rate and amount after discount.
AfterAction GiftLinesWith(const BillContext &bill, dining::GiftAmounts amounts);

} // namespace lumora::frontcounter
