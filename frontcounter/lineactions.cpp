/*
 * Carries out the bill window's line commands and its hand-offs to checkout, line move and bill
 * copy. Line edits, returns and gifts first ask whether the bill is still open, get an authoriser
 * where one is needed, then take the chosen lines one at a time through a dining call or a dialog.
 * The step helpers receive a pointer to an AfterAction, and when one of them ends the press that
 * value goes straight back to the window. Nothing here undoes earlier lines when a later one stops
 * the loop. Checkout goes its own way: it saves the bill, reads it back and opens the checkout
 * only if that reading passes.
 */
#include "frontcounter/lineactions.h"
#include "frontcounter/actionsteps.h"

#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/gifts.h"
#include "dining/lineedits.h"
#include "dining/returns.h"
#include "frontcounter/adhocitemsdialog.h"
#include "frontcounter/authorisedialog.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/giftdialog.h"
#include "frontcounter/kitchenactions.h"
#include "frontcounter/quantitydialog.h"
#include "frontcounter/returndialog.h"
#include "frontcounter/tablepickers.h"
#include "platform/messages.h"
#include "session/rights.h"
#include "session/session.h"

namespace lumora::frontcounter {

using namespace lumora::db;

namespace {

// The table map's checkout command names the same right code in a literal of its own, so a change
// here has to be made there too if both ways into checkout are to stay under one right.
const QString kCheckoutRight = QStringLiteral("rt000004");

} // namespace

// The message function is passed down uncalled, and the outcome of each deletion, judged by
// RowGoesOn, decides whether the next line is tried. With three chosen lines and a stop at the
// second, the first has been dealt with and the third is not reached.
AfterAction DeleteLinesWith(const BillContext &bill, QString (*savedMessage)(const QString &itemName)) {
    AfterAction after = AfterAction::Reload;
    if (!BillStillOpen(bill, &after))
        return after;
    for (const dining::ChosenLine &chosen : bill.chosen)
        if (!RowGoesOn(bill, dining::DeleteUnsavedLine(bill.billKey, chosen.lineKey, savedMessage), &after))
            return after;
    return AfterAction::Reload;
}

AfterAction DeleteLinesAction(const BillContext &bill) {
    return DeleteLinesWith(bill, dining::SavedLineNotDeletedMessage);
}

AfterAction ChangeQuantityAction(const BillContext &bill) {
    return ChangeQuantityFor(bill, QuantityDesk::FrontCounter);
}

AfterAction ChangeQuantityFor(const BillContext &bill, QuantityDesk desk) {
    AfterAction after = AfterAction::Reload;
    if (!BillStillOpen(bill, &after))
        return after;
    for (const dining::ChosenLine &chosen : bill.chosen) {
        dining::LineRecord line;
        if (!ReadChosenLine(bill, chosen, &line, &after))
            return after;
        // A line that no longer exists is passed over without a message, so the other chosen lines
        // still get their turn.
        if (!line.found)
            continue;
        // Being saved is not enough for a refusal: a saved line whose quantityChangesWhenSaved is
        // true goes on to the dialog, and so does an unsaved line whatever the flag says.
        if (line.saved && !line.quantityChangesWhenSaved) {
            TellBill(bill, dining::SavedLineQuantityFixedMessage(line.itemName));
            continue;
        }
        // ClosedIn answers the other way round from RowGoesOn: true ends the whole press with the
        // value in after, false moves on to the next chosen line.
        if (ClosedIn(RunQuantityDialog(bill.billKey, line.key, line.itemName, line.quantity2.text(),
                                       bill.window, desk),
                     &after))
            return after;
    }
    return AfterAction::Reload;
}

AfterAction MarkupAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!BillStillOpen(bill, &after))
        return after;
    for (const dining::ChosenLine &chosen : bill.chosen) {
        dining::LineRecord line;
        if (!ReadChosenLine(bill, chosen, &line, &after))
            return after;
        if (!line.found)
            continue;
        // Stricter than the quantity change: saved alone rules the line out here, with no flag to
        // let it through.
        if (line.saved) {
            TellBill(bill, dining::SavedLineNoMarkupMessage(line.itemName));
            continue;
        }
        if (ClosedIn(RunMarkupDialog(bill.billKey, line.key, line.itemName, bill.window), &after))
            return after;
    }
    return AfterAction::Reload;
}

AfterAction ReturnAction(const BillContext &bill) {
    return ReturnLinesWith(bill, {dining::UnsavedLineNotReturnedMessage, false});
}

AfterAction ReturnLinesWith(const BillContext &bill, const ReturnStyle &style) {
    AfterAction after = AfterAction::Reload;
    if (!BillStillOpen(bill, &after))
        return after;
    // The right, or another user's confirmation, covers this one press; without it nothing is
    // written and the window stays as it is.
    dining::Authoriser who;
    if (!AuthorisePress(AuthorisedAction::Return, bill.window, &who))
        return AfterAction::Stay;
    // A bill whose order taker is empty or only blanks falls back to the signed-in user's name;
    // otherwise the trimmed name is used for the whole press.
    const QString orderTaker =
        bill.orderTaker.trimmed().isEmpty() ? session::CurrentUser().name : bill.orderTaker.trimmed();
    for (const dining::ChosenLine &chosen : bill.chosen) {
        dining::LineRecord line;
        if (!ReadChosenLine(bill, chosen, &line, &after))
            return after;
        if (!line.found)
            continue;
        if (!line.saved) {
            TellBill(bill, style.unsavedMessage(line.itemName));
            continue;
        }
        dining::ReturnRequest request;
        request.billKey = bill.billKey;
        request.tableKey = bill.tableKey;
        request.lineKey = line.key;
        // Both quantities come from the reading made a moment ago in this loop, not from the row
        // the user chose, so the request carries what the line held when its dialog opened.
        request.shownQuantity = line.quantity;
        request.shownQuantity2 = line.quantity2;
        request.orderTaker = orderTaker;
        request.ticketLater = style.ticketLater;
        if (ClosedIn(RunReturnDialog(request, line.itemName, who, bill.window), &after))
            return after;
    }
    return AfterAction::Reload;
}

AfterAction GiftAction(const BillContext &bill) {
    return GiftLinesWith(bill, dining::GiftAmounts::Kept);
}

AfterAction GiftLinesWith(const BillContext &bill, dining::GiftAmounts amounts) {
    AfterAction after = AfterAction::Reload;
    if (!BillStillOpen(bill, &after))
        return after;
    dining::Authoriser who;
    // Unlike a refused return, which leaves the window as it is, a refused gift reloads it. Once
    // given, the same authoriser goes into the dialog of each chosen line.
    if (!AuthorisePress(AuthorisedAction::Gift, bill.window, &who))
        return AfterAction::Reload;
    for (const dining::ChosenLine &chosen : bill.chosen)
        if (ClosedIn(RunGiftDialog(bill.billKey, chosen.lineKey, chosen.itemName, who, bill.window, amounts),
                     &after))
            return after;
    return AfterAction::Reload;
}

AfterAction CancelGiftAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!BillStillOpen(bill, &after))
        return after;
    dining::Authoriser who;
    if (!AuthorisePress(AuthorisedAction::Gift, bill.window, &who))
        return AfterAction::Reload;
    for (const dining::ChosenLine &chosen : bill.chosen) {
        const Outcome out = dining::CancelLineGift(bill.billKey, chosen.lineKey);
        if (!RowGoesOn(bill, out, &after))
            return after;
        // An outcome can be ok and still have touched no row; then nothing was cancelled and no
        // authorisation is recorded for that line.
        if (out.ok() && out.rows > 0) {
            const QString logged = RecordAuthorisation(QStringLiteral("取消赠送"), bill.billKey,
                                                       chosen.lineKey, session::CurrentUser(), who);
            // A record that could not be written is only reported: the cancellation stands and the
            // loop goes on.
            if (!IsOk(logged))
                TellBill(bill, logged);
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
    // RightRefusal returns the text to show, so an empty string means the user may go on. This
    // runs before the save below, so a refused user changes nothing.
    if (const QString refused = session::RightRefusal(session::CurrentUser().key, kCheckoutRight,
                                                      QStringLiteral("您没有结帐的权限！"));
        !refused.isEmpty()) {
        TellBill(bill, refused);
        return AfterAction::Close;
    }
    if (bill.billKey.trimmed().isEmpty()) {
        TellBill(bill, QStringLiteral("无人就餐,无法结帐！"));
        return AfterAction::Stay;
    }
    // The save of "保存帐单（&5）" without its closing; what follows looks at the bill as it left it.
    SaveBillAction(bill);
    dining::CheckoutLook look;
    const QString status = ReadCheckoutLook(bill.billKey, &look);
    if (!IsOk(status)) {
        TellBill(bill, status);
        return AfterAction::Stay;
    }
    // The three checks run from state to emptiness to unsaved lines, and the first that fails
    // decides the message. A saved bill with 5 lines, 2 of them unsaved, passes the first two and
    // stops at the third. Only a wrong state closes the window; the other two leave it open.
    if (look.state != dining::kBillSaved) {
        TellBill(bill, QStringLiteral("此帐单不是存单状态，不能结帐！"));
        return AfterAction::Close;
    }
    if (look.lines == 0) {
        TellBill(bill, QStringLiteral("帐单为空，不能结帐，您可以取消帐单！"));
        return AfterAction::Stay;
    }
    if (look.unsaved > 0) {
        TellBill(bill, QStringLiteral("帐单中有未保存的商品，不能结帐，请先存单！"));
        return AfterAction::Stay;
    }
    OpenCheckout(bill.tableKey, bill.tableNumber, bill.billKey, bill.window);
    return AfterAction::Close;
}

AfterAction LineMoveAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!BillStillOpen(bill, &after))
        return after;
    // The three lists run in parallel: entry i of each describes the same line, so they must be
    // appended to together. Of three chosen lines, one gone and one unsaved, a single entry
    // reaches each list.
    QStringList lineKeys, itemNames, itemKeys;
    for (const dining::ChosenLine &chosen : bill.chosen) {
        dining::LineRecord line;
        const QString status = ReadBillLine(bill.billKey, chosen.lineKey, &line);
        // Lines are only collected in this loop, so a failed reading ends the press before the
        // move dialog has opened for any of them.
        if (!IsOk(status)) {
            TellBill(bill, status);
            return AfterAction::Stay;
        }
        if (!line.found)
            continue; // moved or returned meanwhile: nothing of it to move
        if (!line.saved) {
            TellBill(bill, QStringLiteral("商品“") + line.itemName +
                               QStringLiteral("”未存单，不能转台，可以删除商品！"));
            continue;
        }
        lineKeys << line.key;
        itemNames << line.itemName;
        itemKeys << line.itemKey;
    }
    if (bill.billKey.trimmed().isEmpty() || lineKeys.isEmpty())
        TellBill(bill, QStringLiteral("此台位没有开台或没有商品，无法进行单品转台操作！"));
    else
        RunLineMoveDialog(bill.tableKey, bill.tableNumber, bill.billKey, lineKeys, itemNames, itemKeys,
                          bill.window);
    return AfterAction::Reload;
}

AfterAction CopyBillAction(const BillContext &bill) {
    AfterAction after = AfterAction::Reload;
    if (!BillStillOpen(bill, &after))
        return after;
    return RunCopyBillDialog(bill.tableKey, bill.tableNumber, bill.billKey, bill.window) ? AfterAction::Reload
                                                                                         : AfterAction::Stay;
}

} // namespace lumora::frontcounter
