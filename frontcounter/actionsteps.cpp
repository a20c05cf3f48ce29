/*
 * Turns the result of a step on a bill into a message and a decision on whether the bill's window
 * stays or closes. The functions that answer bool set *after just when the caller must stop. That
 * is on false, except for ClosedIn, where true means stop.
 */
#include "frontcounter/actionsteps.h"

#include "db/status.h"
#include "dining/billrecords.h"
#include "platform/messages.h"

namespace lumora::frontcounter {

void TellBill(const BillContext &bill, const QString &text) {
    platform::ShowMessage(text, QStringLiteral("信息"), bill.window);
}

AfterAction StoppedBy(const BillContext &bill, const QString &status) {
    TellBill(bill, status);
    return status == dining::kBillClosed ? AfterAction::Close : AfterAction::Stay;
}

bool BillStillOpen(const BillContext &bill, AfterAction *after) {
    const QString status = dining::CheckBillOpen(bill.billKey);
    if (db::IsOk(status))
        return true;
    *after = StoppedBy(bill, status);
    return false;
}

bool RowGoesOn(const BillContext &bill, const db::Outcome &out, AfterAction *after) {
    if (out.ok())
        return true;
    TellBill(bill, out.status);
    // Tested before refused: a closed bill that arrives as a refusal would otherwise let the
    // remaining rows run.
    if (out.status == dining::kBillClosed) {
        *after = AfterAction::Close;
        return false;
    }
    if (out.refused)
        return true;
    *after = AfterAction::Stay;
    return false;
}

bool ReadChosenLine(const BillContext &bill, const dining::ChosenLine &chosen, dining::LineRecord *line,
                    AfterAction *after) {
    const QString status = ReadBillLine(bill.billKey, chosen.lineKey, line);
    if (!db::IsOk(status)) {
        *after = StoppedBy(bill, status);
        return false;
    }
    // A missing line is reported but still answers true, so the caller must check line->found
    // before using the record.
    if (!line->found)
        TellBill(bill, dining::kLineGone);
    return true;
}

bool ClosedIn(dining::LineDialogEnd end, AfterAction *after) {
    if (end != dining::LineDialogEnd::BillClosed)
        return false;
    *after = AfterAction::Close;
    return true;
}

QStringList ChosenLineKeys(const BillContext &bill) {
    QStringList keys;
    for (const dining::ChosenLine &row : bill.chosen)
        keys << row.lineKey;
    return keys;
}

} // namespace lumora::frontcounter
