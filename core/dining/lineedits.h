#pragma once
// The statements of the bill window's line edits: reading a chosen line again, deleting an unsaved
// line with its promotion links, changing a line's quantity or markup by the amount rules, and the
// trace of an authorised return or gift. No widgets here.
//
// Every write runs in one transaction that first holds the bill (HoldOpenBill: a bill checked out
// or cancelled meanwhile refuses with kBillClosed) and reads the line again by key, so that what it
// decides on is what is stored, not what the window showed when it was loaded.
#include "db/connection.h"
#include "db/decimal.h"
#include "session/session.h"

#include <QString>

namespace lumora::dining {

// A line of a bill as the edits read it.
struct LineRecord {
    bool found = false; // the line stands on the bill and is not returned
    QString key;
    QString billKey;
    QString itemKey;
    QString itemName;
    bool saved = false; // decdflag "已存"
    bool gift = false;  // dezsnbr set
    db::Quantity quantity;
    db::Quantity quantity2; // NULL reads as 0
    db::Money price;
    db::Money markup;
    db::Rate discount = db::Rate::Whole(100);
    // usggsl "是" of the item's category: the quantity may still change once the line is saved.
    bool quantityChangesWhenSaved = false;
};

// The line of billKey under lineKey that is not returned; found stays false when there is none.
QString ReadBillLine(const QString &billKey, const QString &lineKey, LineRecord *line);

// What an edit says when the line is no longer on the bill (deleted or returned at another station).
inline const QString kLineGone = QStringLiteral("该商品已不在帐单中，请刷新帐单！");
// What an edit says when the line changed since it was shown (another station, an earlier press).
inline const QString kLineChanged = QStringLiteral("该商品已被更改，请刷新帐单后重试！");

QString SavedLineNotDeletedMessage(const QString &itemName);    // ... 不能删除，可以退菜！
QString SavedLineQuantityFixedMessage(const QString &itemName); // ... 不能更改数量！
QString SavedLineNoMarkupMessage(const QString &itemName);      // ... 不能加价！
// The reception desk's word for a saved line it will not delete: ... 不能删除，可以取消商品！
QString SavedLineCancelInsteadMessage(const QString &itemName);

// Deletes an unsaved line and its promotion links. A saved line is refused with savedMessage of its
// item name (the cash desk's SavedLineNotDeletedMessage unless told); a line already gone changes
// nothing (rows 0, "OK").
db::Outcome DeleteUnsavedLine(const QString &billKey, const QString &lineKey,
                              QString (*savedMessage)(const QString &) = SavedLineNotDeletedMessage);

// The quantity dialog's write: demany, demany2 and both amounts from the stored price, markup and
// discount. Refused for a line gone, a saved line whose category keeps its quantity, a quantity of
// 0 or below, a second quantity below 0 and an amount too large for its column.
db::Outcome ChangeLineQuantity(const QString &billKey, const QString &lineKey, db::Quantity quantity,
                               db::Quantity quantity2);

// The markup dialog's write: dejiajia and both amounts from the stored quantity, price and
// discount; refused for a saved line (SavedLineNoMarkupMessage) and a line gone.
db::Outcome ChangeLineMarkup(const QString &billKey, const QString &lineKey, db::Money markup);

// What the checkout hand-off looks at once the bill is saved: its state, the number of its lines
// (returned and gift lines too) and of its unsaved lines. A bill that is gone has an empty state.
struct CheckoutLook {
    QString state;
    int lines = 0;
    int unsaved = 0;
};
QString ReadCheckoutLook(const QString &billKey, CheckoutLook *look);

// How a line dialog of the bill window ended: the line written, the dialog cancelled, or the bill
// found closed (the window then closes as well).
enum class LineDialogEnd { Written, Cancelled, BillClosed };
// The result code of a line dialog that found the bill closed.
inline constexpr int kBillClosedResult = 2;
LineDialogEnd EndOf(int dialogResult);

// Who let a return or a gift through: the signed-in user when he holds the right himself, or the
// user who confirmed it in the authorisation dialog.
struct Authoriser {
    QString key;
    QString name;
};

// Writes the trace of an authorised action into the program's daily log (log/log<yyyymmdd>.txt):
// the action, the bill, the line, the operator (op's key and name) and the authoriser. The bill
// tables have no column for it. Answers the log's status.
QString RecordAuthorisation(const QString &action, const QString &billKey, const QString &lineKey,
                            const session::User &op, const Authoriser &authoriser);

} // namespace lumora::dining
