#include "frontcounter/lineactions.h"

#include "db/status.h"
#include "frontcounter/adhocitemsdialog.h"
#include "frontcounter/authorisedialog.h"
#include "frontcounter/billrecords.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/giftdialog.h"
#include "frontcounter/gifts.h"
#include "frontcounter/kitchenactions.h"
#include "frontcounter/lineedits.h"
#include "frontcounter/quantitydialog.h"
#include "frontcounter/returndialog.h"
#include "frontcounter/returns.h"
#include "frontcounter/tablepickers.h"
#include "platform/messages.h"
#include "session/rights.h"
#include "session/session.h"

namespace lumora::frontcounter {

using namespace lumora::db;

namespace {

const QString kInfo = QStringLiteral("信息");
const QString kCheckoutRight = QStringLiteral("rt000004");

void tell(const BillContext &bill, const QString &text) {
    platform::ShowMessage(text, kInfo, bill.window);
}

// The start of every action that changes the bill: the bill is read again. A closed bill closes
// the window; a failed read leaves it as it is.
bool stillOpen(const BillContext &bill, AfterAction *after) {
    const QString status = CheckBillOpen(bill.billKey);
    if (IsOk(status))
        return true;
    tell(bill, status);
    *after = status == kBillClosed ? AfterAction::Close : AfterAction::Stay;
    return false;
}

// What a walk does after one row's write: on to the next row, or out with the after-action.
// A refusal concerns its row alone; a closed bill closes the window; a failure of the database
// ends the walk without the reload.
bool goOn(const BillContext &bill, const Outcome &out, AfterAction *after) {
    if (out.ok())
        return true;
    tell(bill, out.status);
    if (out.status == kBillClosed) {
        *after = AfterAction::Close;
        return false;
    }
    if (out.refused)
        return true;
    *after = AfterAction::Stay;
    return false;
}

// The chosen line read again; false (with the after-action) when the read fails. A line no
// longer on the bill is told and passed over (found stays false).
bool readChosen(const BillContext &bill, const ChosenLine &chosen, LineRecord *line, AfterAction *after) {
    const QString status = ReadBillLine(bill.billKey, chosen.lineKey, line);
    if (!IsOk(status)) {
        tell(bill, status);
        *after = AfterAction::Stay;
        return false;
    }
    if (!line->found)
        tell(bill, kLineGone);
    return true;
}

bool closedIn(LineDialogEnd end, AfterAction *after) {
    if (end != LineDialogEnd::BillClosed)
        return false;
    *after = AfterAction::Close;
    return true;
}

} // namespace

AfterAction DeleteLinesAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    for (const ChosenLine &chosen : bill.chosen)
        if (!goOn(bill, DeleteUnsavedLine(bill.billKey, chosen.lineKey), &after))
            return after;
    return AfterAction::Reload;
}

AfterAction ChangeQuantityAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    for (const ChosenLine &chosen : bill.chosen) {
        LineRecord line;
        if (!readChosen(bill, chosen, &line, &after))
            return after;
        if (!line.found)
            continue;
        if (line.saved && !line.quantityChangesWhenSaved) {
            tell(bill, SavedLineQuantityFixedMessage(line.itemName));
            continue;
        }
        if (closedIn(
                RunQuantityDialog(bill.billKey, line.key, line.itemName, line.quantity2.text(), bill.window),
                &after))
            return after;
    }
    return AfterAction::Reload;
}

AfterAction MarkupAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    for (const ChosenLine &chosen : bill.chosen) {
        LineRecord line;
        if (!readChosen(bill, chosen, &line, &after))
            return after;
        if (!line.found)
            continue;
        if (line.saved) {
            tell(bill, SavedLineNoMarkupMessage(line.itemName));
            continue;
        }
        if (closedIn(RunMarkupDialog(bill.billKey, line.key, line.itemName, bill.window), &after))
            return after;
    }
    return AfterAction::Reload;
}

AfterAction ReturnAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    // The right, or another user's confirmation, covers this one press; without it nothing is
    // written and the window stays as it is.
    Authoriser who;
    if (!AuthorisePress(AuthorisedAction::Return, bill.window, &who))
        return AfterAction::Stay;
    const QString orderTaker =
        bill.orderTaker.trimmed().isEmpty() ? session::CurrentUser().name : bill.orderTaker.trimmed();
    for (const ChosenLine &chosen : bill.chosen) {
        LineRecord line;
        if (!readChosen(bill, chosen, &line, &after))
            return after;
        if (!line.found)
            continue;
        if (!line.saved) {
            tell(bill, UnsavedLineNotReturnedMessage(line.itemName));
            continue;
        }
        ReturnRequest request;
        request.billKey = bill.billKey;
        request.tableKey = bill.tableKey;
        request.lineKey = line.key;
        request.shownQuantity = line.quantity;
        request.shownQuantity2 = line.quantity2;
        request.orderTaker = orderTaker;
        if (closedIn(RunReturnDialog(request, line.itemName, who, bill.window), &after))
            return after;
    }
    return AfterAction::Reload;
}

AfterAction GiftAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    Authoriser who;
    if (!AuthorisePress(AuthorisedAction::Gift, bill.window, &who))
        return AfterAction::Reload;
    for (const ChosenLine &chosen : bill.chosen)
        if (closedIn(RunGiftDialog(bill.billKey, chosen.lineKey, chosen.itemName, who, bill.window), &after))
            return after;
    return AfterAction::Reload;
}

AfterAction CancelGiftAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    Authoriser who;
    if (!AuthorisePress(AuthorisedAction::Gift, bill.window, &who))
        return AfterAction::Reload;
    for (const ChosenLine &chosen : bill.chosen) {
        const Outcome out = CancelLineGift(bill.billKey, chosen.lineKey);
        if (!goOn(bill, out, &after))
            return after;
        if (out.ok() && out.rows > 0) {
            const QString logged =
                RecordAuthorisation(QStringLiteral("取消赠送"), bill.billKey, chosen.lineKey, who);
            if (!IsOk(logged))
                tell(bill, logged);
        }
    }
    return AfterAction::Reload;
}

AfterAction AdHocItemsAction(const BillContext &bill) {
    // The dialog keeps the menu's ad-hoc dishes; it adds nothing to the bill.
    RunAdHocItemsDialog(bill.window);
    return AfterAction::Stay;
}

AfterAction CheckoutAction(const BillContext &bill) {
    if (!session::HasRight(session::CurrentUser().key, kCheckoutRight)) {
        tell(bill, QStringLiteral("您没有结帐的权限！"));
        return AfterAction::Close;
    }
    if (bill.billKey.trimmed().isEmpty()) {
        tell(bill, QStringLiteral("无人就餐,无法结帐！"));
        return AfterAction::Stay;
    }
    // The save of "保存帐单（&5）" without its closing; what follows looks at the bill as it left it.
    SaveBillAction(bill);
    CheckoutLook look;
    const QString status = ReadCheckoutLook(bill.billKey, &look);
    if (!IsOk(status)) {
        tell(bill, status);
        return AfterAction::Stay;
    }
    if (look.state != kBillSaved) {
        tell(bill, QStringLiteral("此帐单不是存单状态，不能结帐！"));
        return AfterAction::Close;
    }
    if (look.lines == 0) {
        tell(bill, QStringLiteral("帐单为空，不能结帐，您可以取消帐单！"));
        return AfterAction::Stay;
    }
    if (look.unsaved > 0) {
        tell(bill, QStringLiteral("帐单中有未保存的商品，不能结帐，请先存单！"));
        return AfterAction::Stay;
    }
    OpenCheckout(bill.tableKey, bill.tableNumber, bill.billKey, bill.window);
    return AfterAction::Close;
}

AfterAction LineMoveAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    QStringList lineKeys, itemNames, itemKeys;
    for (const ChosenLine &chosen : bill.chosen) {
        LineRecord line;
        const QString status = ReadBillLine(bill.billKey, chosen.lineKey, &line);
        if (!IsOk(status)) {
            tell(bill, status);
            return AfterAction::Stay;
        }
        if (!line.found)
            continue; // moved or returned meanwhile: nothing of it to move
        if (!line.saved) {
            tell(bill, QStringLiteral("商品“") + line.itemName +
                           QStringLiteral("”未存单，不能转台，可以删除商品！"));
            continue;
        }
        lineKeys << line.key;
        itemNames << line.itemName;
        itemKeys << line.itemKey;
    }
    if (bill.billKey.trimmed().isEmpty() || lineKeys.isEmpty())
        tell(bill, QStringLiteral("此台位没有开台或没有商品，无法进行单品转台操作！"));
    else
        RunLineMoveDialog(bill.tableKey, bill.tableNumber, bill.billKey, lineKeys, itemNames, itemKeys,
                          bill.window);
    return AfterAction::Reload;
}

AfterAction CopyBillAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    return RunCopyBillDialog(bill.tableKey, bill.tableNumber, bill.billKey, bill.window) ? AfterAction::Reload
                                                                                         : AfterAction::Stay;
}

} // namespace lumora::frontcounter
