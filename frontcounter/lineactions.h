#pragma once
// The bill window's line edits, returns, gifts, ad-hoc items and its hand-offs to the checkout,
// the single-line move and the bill copy. Each is the action of one button of 点菜窗: it asks
// what it needs, writes through the statements modules beside it and tells the window what to
// do next.
#include "dining/billactions.h"
#include "dining/gifts.h"
#include "frontcounter/quantitydialog.h"

namespace lumora::frontcounter {

dining::AfterAction DeleteLinesAction(const dining::BillContext &bill); // "删除商品（&3）"
dining::AfterAction
ChangeQuantityAction(const dining::BillContext &bill); // "更改数量（&2）" and a double click
dining::AfterAction MarkupAction(const dining::BillContext &bill);     // "加价"
dining::AfterAction ReturnAction(const dining::BillContext &bill);     // "退菜（&7）"
dining::AfterAction GiftAction(const dining::BillContext &bill);       // "赠送"
dining::AfterAction CancelGiftAction(const dining::BillContext &bill); // "取消赠送"
dining::AfterAction AdHocItemsAction(const dining::BillContext &bill); // "临时菜"
dining::AfterAction CheckoutAction(const dining::BillContext &bill);   // "结帐（&8）"
dining::AfterAction LineMoveAction(const dining::BillContext &bill);   // "单品转台"
dining::AfterAction CopyBillAction(const dining::BillContext &bill);   // "复制账单"

// The same actions with what another desk's window does differently (the reception desk's).
// Deleting: what a saved line is told.
dining::AfterAction DeleteLinesWith(const dining::BillContext &bill,
                                    QString (*savedMessage)(const QString &itemName));
// Re-counting: the quantity dialog of the desk.
dining::AfterAction ChangeQuantityFor(const dining::BillContext &bill, QuantityDesk desk);
// Returning: what an unsaved line is told, and whether the returns wait for one ticket of the caller
// afterwards instead of each sending its own.
struct ReturnStyle {
    QString (*unsavedMessage)(const QString &itemName);
    bool ticketLater = false;
};
dining::AfterAction ReturnLinesWith(const dining::BillContext &bill, const ReturnStyle &style);
// Gifts: whether a gift keeps the line's amounts or zeroes its rate and amount after discount.
dining::AfterAction GiftLinesWith(const dining::BillContext &bill, dining::GiftAmounts amounts);

} // namespace lumora::frontcounter
