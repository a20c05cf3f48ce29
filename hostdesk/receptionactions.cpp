#include "hostdesk/receptionactions.h"

#include "db/status.h"
#include "frontcounter/adhocitemsdialog.h"
#include "frontcounter/authorisedialog.h"
#include "frontcounter/billcancel.h"
#include "frontcounter/billrecords.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/giftdialog.h"
#include "frontcounter/gifts.h"
#include "frontcounter/kitchenactions.h"
#include "frontcounter/kitchentickets.h"
#include "frontcounter/lineactions.h"
#include "frontcounter/lineedits.h"
#include "frontcounter/quantitydialog.h"
#include "frontcounter/resend.h"
#include "frontcounter/returndialog.h"
#include "frontcounter/returns.h"
#include "platform/messages.h"
#include "session/menuguard.h"
#include "session/session.h"

namespace lumora::hostdesk {

using namespace lumora::frontcounter;
using db::IsOk;
using db::Outcome;

namespace {

void tell(const BillContext &bill, const QString &text) {
    platform::ShowMessage(text, QStringLiteral("信息"), bill.window);
}

// A failure shown: a closed bill closes the window, anything else leaves it as it is.
AfterAction stopped(const BillContext &bill, const QString &status) {
    tell(bill, status);
    return status == kBillClosed ? AfterAction::Close : AfterAction::Stay;
}

// The state guard at the start of an action.
bool stillOpen(const BillContext &bill, AfterAction *after) {
    const QString status = CheckBillOpen(bill.billKey);
    if (IsOk(status))
        return true;
    *after = stopped(bill, status);
    return false;
}

// The chosen line read again: false (with the after-action) when the read fails; a line no longer
// on the bill is told and passed over (found stays false).
bool readChosen(const BillContext &bill, const ChosenLine &chosen, LineRecord *line, AfterAction *after) {
    const QString status = ReadBillLine(bill.billKey, chosen.lineKey, line);
    if (!IsOk(status)) {
        *after = stopped(bill, status);
        return false;
    }
    if (!line->found)
        tell(bill, kLineGone);
    return true;
}

QStringList chosenKeys(const BillContext &bill) {
    QStringList keys;
    for (const ChosenLine &row : bill.chosen)
        keys << row.lineKey;
    return keys;
}

} // namespace

QString UnsavedLineNotCancelledMessage(const QString &itemName) {
    return QStringLiteral("商品“") + itemName + QStringLiteral("”未存单，不能取消，可以直接删除！");
}

AfterAction ReceptionResendAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    const QStringList keys = chosenKeys(bill);
    if (keys.isEmpty()) {
        tell(bill, kNothingToResend);
        return AfterAction::Reload;
    }
    ResendResult result;
    const QString status = ResendLines(bill.billKey, bill.tableKey, keys, KitchenReach::Everywhere, &result);
    if (status == kBillClosed)
        return stopped(bill, status);
    if (!IsOk(status)) {
        tell(bill, status); // nothing was queued nor marked
        return AfterAction::Reload;
    }
    if (!result.unreachedNames.isEmpty())
        tell(bill, NoKitchenMessage(result.unreachedNames));
    if (!result.marked.isEmpty())
        tell(bill, kResendDone);
    return AfterAction::Reload;
}

AfterAction ReceptionNoKitchenPrintAction(const BillContext &bill) {
    return NoKitchenPrintAction(bill);
}

AfterAction ReceptionDeleteLinesAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    for (const ChosenLine &chosen : bill.chosen) {
        const Outcome out = DeleteUnsavedLine(bill.billKey, chosen.lineKey, SavedLineCancelInsteadMessage);
        if (out.ok())
            continue;
        if (out.refused && out.status != kBillClosed) {
            tell(bill, out.status);
            continue;
        }
        return stopped(bill, out.status);
    }
    return AfterAction::Reload;
}

AfterAction ReceptionCancelLinesAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    // The right, or another user's confirmation, covers this one press; without it nothing is
    // touched and the window stays as it is.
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
            tell(bill, UnsavedLineNotCancelledMessage(line.itemName));
            continue;
        }
        ReturnRequest request;
        request.billKey = bill.billKey;
        request.tableKey = bill.tableKey;
        request.lineKey = line.key;
        request.shownQuantity = line.quantity;
        request.shownQuantity2 = line.quantity2;
        request.orderTaker = orderTaker;
        request.ticketLater = true;
        if (RunReturnDialog(request, line.itemName, who, bill.window) == LineDialogEnd::BillClosed)
            return AfterAction::Close;
    }
    // One cancel ticket for every cancelled line of the bill the kitchen has not heard of yet, also
    // those an earlier press could not send.
    LineTickets sent;
    const QString status = QueueCancelTickets(bill.billKey, bill.tableKey, &sent);
    if (!IsOk(status))
        return stopped(bill, status) == AfterAction::Close ? AfterAction::Close : AfterAction::Reload;
    if (!sent.unreachedNames.isEmpty())
        tell(bill, NoKitchenMessage(sent.unreachedNames));
    return AfterAction::Reload;
}

AfterAction ReceptionChangeQuantityAction(const BillContext &bill) {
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
        if (RunQuantityDialog(bill.billKey, line.key, line.itemName, line.quantity2.text(), bill.window,
                              QuantityDesk::HostDesk) == LineDialogEnd::BillClosed)
            return AfterAction::Close;
    }
    return AfterAction::Reload;
}

AfterAction ReceptionMarkupAction(const BillContext &bill) {
    return MarkupAction(bill);
}

AfterAction ReceptionAdHocItemsAction(const BillContext &bill) {
    // The dialog creates, changes and deletes items of the menu: the right of keeping the items.
    if (!session::Allowed(kAdHocItemsRight, kAdHocItemsRightName, bill.window))
        return AfterAction::Stay;
    RunAdHocItemsDialog(bill.window);
    return AfterAction::Stay;
}

AfterAction ReceptionCopyBillAction(const BillContext &bill) {
    return CopyBillAction(bill);
}

AfterAction ReceptionGiftAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!stillOpen(bill, &after))
        return after;
    Authoriser who;
    if (!AuthorisePress(AuthorisedAction::Gift, bill.window, &who))
        return AfterAction::Reload;
    for (const ChosenLine &chosen : bill.chosen)
        if (RunGiftDialog(bill.billKey, chosen.lineKey, chosen.itemName, who, bill.window,
                          GiftAmounts::Zeroed) == LineDialogEnd::BillClosed)
            return AfterAction::Close;
    return AfterAction::Reload;
}

AfterAction ReceptionCancelGiftAction(const BillContext &bill) {
    return CancelGiftAction(bill);
}

AfterAction ReceptionHoldAction(const BillContext &bill) {
    return HoldAction(bill);
}

AfterAction ReceptionCallUpAction(const BillContext &bill) {
    return CallUpAction(bill);
}

AfterAction ReceptionHurryAction(const BillContext &bill) {
    return HurryAction(bill);
}

AfterAction ReceptionLineMoveAction(const BillContext &bill) {
    return LineMoveAction(bill);
}

AfterAction ReceptionCancelBillAction(const BillContext &bill) {
    AfterAction after = AfterAction::Stay;
    if (!stillOpen(bill, &after))
        return after;
    // A saved bill is refused before anything is asked; CancelBill refuses it again should it be
    // saved at another station while the question is open.
    CheckoutLook look;
    const QString read = ReadCheckoutLook(bill.billKey, &look);
    if (!IsOk(read))
        return stopped(bill, read);
    if (look.state == kBillSaved) {
        tell(bill, kBillAlreadySaved);
        return AfterAction::Stay;
    }
    if (platform::AskQuestion(kCancelBillQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                              QStringLiteral("信息"), bill.window) != QMessageBox::Ok)
        return AfterAction::Stay;
    const QString status = CancelBill(bill.billKey, bill.tableKey);
    if (!IsOk(status))
        return stopped(bill, status);
    RefreshMap();
    return AfterAction::Close;
}

} // namespace lumora::hostdesk
