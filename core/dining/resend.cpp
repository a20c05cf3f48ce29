/*
 * Queues the kitchen tickets of chosen lines again and marks as printed the lines that were
 * carried. The open bill is held first, so it cannot be closed between the tickets and the marks,
 * and a failure in either step ends the transaction that covers both.
 */
#include "dining/resend.h"

#include "db/connection.h"
#include "db/status.h"
#include "dining/billmarks.h"
#include "dining/billrecords.h"
#include "dining/kitchentickets.h"

namespace lumora::dining {

using namespace lumora::db;

QString ResendLines(const QString &billKey, const QString &tableKey, const QStringList &lineKeys,
                    KitchenReach reach, const session::User &op, ResendResult *result) {
    *result = {};
    const QString bill = billKey.trimmed();
    return RunTransaction([&] {
        *result = {};
        const Outcome hold = HoldOpenBill(bill);
        if (!hold.ok())
            return hold.status;
        LineTickets sent;
        QString status = SendLineTickets(kResendKind, bill, tableKey, lineKeys, reach, op, &sent);
        if (!IsOk(status))
            return status;
        // Only carried lines are marked; the others keep their print state and are reported by
        // name. The bill key in the condition confines each update to this bill.
        for (const QString &key : sent.carried) {
            const Outcome marked = Write(
                QStringLiteral("update kovarin_detail set dechuda = ? where derfnbr = ? and deudnbr = ?"),
                {kLinePrinted, key, bill});
            if (!marked.ok())
                return marked.status;
        }
        // Filled only after every mark has succeeded, so a failed resend leaves the result empty.
        result->rows = sent.rows;
        result->marked = sent.carried;
        result->unreachedNames = sent.unreachedNames;
        return kOk;
    });
}

} // namespace lumora::dining
