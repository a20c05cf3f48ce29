/*
 * Carries out the button presses of the reception bill window, each as a function that takes the
 * bill's context and returns what the window does next: stay, reload or close. Many pass straight
 * to the cash desk's action, some with an argument that selects the reception's variant.
 * Resending, cancelling lines and cancelling the bill have steps of their own here, which tell the
 * user of problems and turn the database status into the returned AfterAction. Nothing is kept
 * between presses.
 */
#include "hostdesk/receptionactions.h"

#include "db/status.h"
#include "dining/billcancel.h"
#include "dining/billrecords.h"
#include "dining/gifts.h"
#include "dining/kitchentickets.h"
#include "dining/lineedits.h"
#include "dining/resend.h"
#include "dining/returns.h"
#include "frontcounter/actionsteps.h"
#include "frontcounter/adhocitemsdialog.h"
#include "frontcounter/authorisedialog.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/giftdialog.h"
#include "frontcounter/kitchenactions.h"
#include "frontcounter/lineactions.h"
#include "frontcounter/quantitydialog.h"
#include "frontcounter/returndialog.h"
#include "platform/messages.h"
#include "session/menuguard.h"
#include "session/session.h"

namespace lumora::hostdesk {

using namespace lumora::frontcounter;
using namespace lumora::dining;
using db::IsOk;
using db::Outcome;

QString UnsavedLineNotCancelledMessage(const QString &itemName) {
    return QStringLiteral("商品“") + itemName + QStringLiteral("”未存单，不能取消，可以直接删除！");
}

AfterAction ReceptionResendAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    // When the bill can no longer be worked on, the value left in after decides what the window
    // does, so it is returned as it stands.
    if (!BillStillOpen(bill, &after))
        return after;
    const QStringList keys = ChosenLineKeys(bill);
    if (keys.isEmpty()) {
        TellBill(bill, kNothingToResend);
        return AfterAction::Reload;
    }
    ResendResult result;
    const QString status = ResendLines(bill.billKey, bill.tableKey, keys, KitchenReach::Everywhere,
                                       session::CurrentUser(), &result);
    // A bill closed in the meantime goes to StoppedBy, which picks the next step; other failures
    // are told and the lines loaded again.
    if (status == kBillClosed)
        return StoppedBy(bill, status);
    if (!IsOk(status)) {
        TellBill(bill, status); // nothing was queued nor marked
        return AfterAction::Reload;
    }
    // One press can bring both messages: with one line lacking a kitchen and another marked, the
    // names come first and the success after. With no line marked, no success is claimed.
    if (!result.unreachedNames.isEmpty())
        TellBill(bill, NoKitchenMessage(result.unreachedNames));
    if (!result.marked.isEmpty())
        TellBill(bill, kResendDone);
    return AfterAction::Reload;
}

AfterAction ReceptionNoKitchenPrintAction(const BillContext &bill) {
    return NoKitchenPrintAction(bill);
}

AfterAction ReceptionDeleteLinesAction(const BillContext &bill) {
    return DeleteLinesWith(bill, SavedLineCancelInsteadMessage);
}

AfterAction ReceptionCancelLinesAction(const BillContext &bill) {
    // The cash desk's authorisation and return dialog; the lines wait, returned and unprinted, for
    // the one cancel ticket below.
    if (const AfterAction after = ReturnLinesWith(bill, {UnsavedLineNotCancelledMessage, true});
        after != AfterAction::Reload)
        return after;
    // One cancel ticket for every cancelled line of the bill the kitchen has not heard of yet, also
    // those an earlier press could not send.
    LineTickets sent;
    const QString status = QueueCancelTickets(bill.billKey, bill.tableKey, session::CurrentUser(), &sent);
    // The return has already been carried out by now, so a failed ticket does not answer Stay:
    // Close is passed on, and anything else becomes Reload so that the window shows the returned
    // lines.
    if (!IsOk(status))
        return StoppedBy(bill, status) == AfterAction::Close ? AfterAction::Close : AfterAction::Reload;
    if (!sent.unreachedNames.isEmpty())
        TellBill(bill, NoKitchenMessage(sent.unreachedNames));
    return AfterAction::Reload;
}

AfterAction ReceptionChangeQuantityAction(const BillContext &bill) {
    return ChangeQuantityFor(bill, QuantityDesk::HostDesk);
}

AfterAction ReceptionMarkupAction(const BillContext &bill) {
    return MarkupAction(bill);
}

AfterAction ReceptionAdHocItemsAction(const BillContext &bill) {
    // The dialog creates, changes and deletes items of the menu: the right of keeping the items.
    if (!session::Allowed(kAdHocItemsRight, kAdHocItemsRightName, bill.window))
        return AfterAction::Stay;
    RunAdHocItemsDialog(bill.window);
    // The dialog is given the window alone and not the bill, so the bill's lines need no reload.
    return AfterAction::Stay;
}

AfterAction ReceptionCopyBillAction(const BillContext &bill) {
    return CopyBillAction(bill);
}

AfterAction ReceptionGiftAction(const BillContext &bill) {
    return GiftLinesWith(bill, GiftAmounts::Zeroed);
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
    if (!BillStillOpen(bill, &after))
        return after;
    // A saved bill is refused before anything is asked; CancelBill refuses it again should it be
    // saved at another station while the question is open.
    CheckoutLook look;
    const QString read = ReadCheckoutLook(bill.billKey, &look);
    // The state in look means something only after a successful read, so a failure leaves before
    // it is tested.
    if (!IsOk(read))
        return StoppedBy(bill, read);
    if (look.state == kBillSaved) {
        TellBill(bill, kBillAlreadySaved);
        return AfterAction::Stay;
    }
    if (platform::AskQuestion(kCancelBillQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                              QStringLiteral("信息"), bill.window) != QMessageBox::Ok)
        return AfterAction::Stay;
    const QString status = CancelBill(bill.billKey, bill.tableKey);
    if (!IsOk(status))
        return StoppedBy(bill, status);
    // Reached only after a successful cancel: the map is refreshed because a bill has gone from
    // its table, and the window closes since there is nothing left to edit.
    RefreshMap();
    return AfterAction::Close;
}

} // namespace lumora::hostdesk
