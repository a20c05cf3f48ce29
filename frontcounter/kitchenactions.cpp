/*
 * Carries out the bill window's kitchen and saving commands. Each action calls the dining layer
 * with the keys from its BillContext, shows the messages that come back, and answers whether the
 * window should stay, reload or close. Failures in most of them go through StoppedBy, which picks
 * that answer. Saving is split in two, so that SaveBillReporting shows the messages and
 * SaveBillAction only maps the outcome.
 */
#include "frontcounter/kitchenactions.h"
#include "frontcounter/actionsteps.h"

#include "db/status.h"
#include "dining/billcancel.h"
#include "dining/billmarks.h"
#include "dining/billrecords.h"
#include "dining/billsave.h"
#include "dining/counterprints.h"
#include "dining/kitchentickets.h"
#include "dining/resend.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/resenddialog.h"
#include "platform/messages.h"
#include "session/session.h"

namespace lumora::frontcounter {

using namespace lumora::db;

namespace {

void ShowAll(const BillContext &bill, const QStringList &texts) {
    for (const QString &text : texts)
        TellBill(bill, text);
}

} // namespace

// A successful save can still show two messages, the kitchen note first and then the dishes no
// kitchen takes. On failure the status text is shown once and then compared with the known
// refusals; whatever matches none of them counts as Failed.
SaveOutcome SaveBillReporting(const BillContext &bill) {
    dining::SaveResult result;
    const QString status = dining::SaveBill(bill.billKey, bill.remark, session::CurrentUser(), &result);
    if (IsOk(status)) {
        if (!result.kitchenNote.isEmpty())
            TellBill(bill, result.kitchenNote);
        if (!result.unreachedNames.isEmpty())
            TellBill(bill, dining::NoKitchenMessage(result.unreachedNames));
        return SaveOutcome::Saved;
    }
    TellBill(bill, status);
    if (status == dining::kBillClosed)
        return SaveOutcome::BillClosed;
    if (status == dining::kEmptyBill)
        return SaveOutcome::Empty;
    if (dining::IsTableCountRefusal(status))
        return SaveOutcome::Refused;
    return SaveOutcome::Failed;
}

AfterAction SaveBillAction(const BillContext &bill) {
    switch (SaveBillReporting(bill)) {
    // A bill that is already closed or empty closes the window just like a saved one; its message
    // has been shown by then.
    case SaveOutcome::Saved:
    case SaveOutcome::BillClosed:
    case SaveOutcome::Empty:
        return AfterAction::Close;
    case SaveOutcome::Refused:
    case SaveOutcome::Failed:
        // The order stays on screen: closing would offer to drop the unsaved lines.
        return AfterAction::Stay;
    }
    return AfterAction::Stay;
}

AfterAction HurryAction(const BillContext &bill) {
    AfterAction after = AfterAction::Stay;
    if (!BillStillOpen(bill, &after))
        return after;
    QStringList keys, refusals;
    QString status = dining::HurryChoice(bill.billKey, bill.chosen, &keys, &refusals);
    if (!IsOk(status))
        return StoppedBy(bill, status);
    // Refused lines are reported first and don't hold back the others: only when no key remains
    // does the action end here.
    ShowAll(bill, refusals);
    if (keys.isEmpty()) {
        TellBill(bill, QStringLiteral("您没有选中要催的商品！"));
        return AfterAction::Stay;
    }
    dining::LineTickets sent;
    status = dining::QueueHurryTickets(bill.billKey, bill.tableKey, keys, session::CurrentUser(), &sent);
    // A status that isn't OK is a failure only when no unreached names came with it. With two
    // lines, one of them without a kitchen, the status names that line and the success message
    // still follows for the other. If neither is carried, only the names are shown.
    if (sent.unreachedNames.isEmpty() && !IsOk(status))
        return StoppedBy(bill, status);
    if (!sent.unreachedNames.isEmpty())
        TellBill(bill, status); // the names of the lines no kitchen takes
    if (!sent.carried.isEmpty())
        TellBill(bill, QStringLiteral("催菜成功！"));
    return AfterAction::Stay;
}

AfterAction CallUpAction(const BillContext &bill) {
    dining::LineMarks marks;
    const QString status =
        dining::CallUpLines(bill.billKey, bill.tableKey, bill.chosen, session::CurrentUser(), &marks);
    if (!IsOk(status))
        return StoppedBy(bill, status);
    if (!marks.tickets.unreachedNames.isEmpty())
        TellBill(bill, dining::NoKitchenMessage(marks.tickets.unreachedNames));
    // Success is announced when no line needed a call-up ticket or at least one ticket was
    // carried. If one line needed a ticket and no kitchen took it, the user sees just the message
    // about the missing kitchen.
    if (marks.callUpKeys.isEmpty() || !marks.tickets.carried.isEmpty())
        TellBill(bill, QStringLiteral("叫起成功！"));
    return AfterAction::Reload;
}

AfterAction HoldAction(const BillContext &bill) {
    dining::LineMarks marks;
    const QString status = dining::HoldLines(bill.billKey, bill.chosen, &marks);
    if (!IsOk(status))
        return StoppedBy(bill, status);
    // Refusals and success can both appear, as some chosen lines may be marked while others are
    // turned down.
    ShowAll(bill, marks.refusals);
    if (marks.marked > 0)
        TellBill(bill, QStringLiteral("等叫成功！"));
    return AfterAction::Reload;
}

AfterAction NoKitchenPrintAction(const BillContext &bill) {
    dining::LineMarks marks;
    const QString status = dining::NoKitchenPrintLines(bill.billKey, bill.chosen, &marks);
    if (!IsOk(status))
        return StoppedBy(bill, status);
    ShowAll(bill, marks.refusals);
    // Unlike holding, this answers even when nothing was marked, so the user gets a closing
    // message either way.
    TellBill(bill, marks.marked > 0 ? QStringLiteral("免送厨成功！") : QStringLiteral("没有商品被免送厨！"));
    return AfterAction::Reload;
}

AfterAction ResendAction(const BillContext &bill) {
    AfterAction after = AfterAction::Stay;
    if (!BillStillOpen(bill, &after))
        return after;
    const QStringList keys = ChosenLineKeys(bill);
    // The bill was found open but none of the chosen lines gives a key, so the window reloads its
    // lines instead of opening an empty dialog.
    if (keys.isEmpty()) {
        TellBill(bill, dining::kNothingToResend);
        return AfterAction::Reload;
    }
    return RunResendDialog(bill.billKey, bill.tableKey, keys, bill.window);
}

AfterAction CancelBillAction(const BillContext &bill) {
    const QString status = dining::CancelBill(bill.billKey, bill.tableKey);
    if (!IsOk(status))
        return StoppedBy(bill, status);
    // The table map is refreshed only after the cancellation succeeded; a failure has already
    // returned above.
    RefreshMap();
    return AfterAction::Close;
}

// Prints a notice for the bill as a whole, whatever lines are chosen. A failure is shown, but the
// window stays as it is in both cases.
AfterAction WholeCallUpAction(const BillContext &bill) {
    platform::ShownFailure(
        dining::PrintCallUpNotice(bill.billKey, bill.tableKey, bill.tableNumber, session::CurrentUser()),
        bill.window);
    return AfterAction::Stay;
}

AfterAction WholeHurryAction(const BillContext &bill) {
    platform::ShownFailure(
        dining::PrintHurryNotice(bill.billKey, bill.tableKey, bill.tableNumber, session::CurrentUser()),
        bill.window);
    return AfterAction::Stay;
}

} // namespace lumora::frontcounter
