/*
 * Cancels a bill in steps that build on each other: the table is locked first, the bill is held
 * and cancelled next, and the table is freed last, when the cancelled bill no longer counts as
 * open on it.
 */
#include "dining/billcancel.h"

#include "db/connection.h"
#include "db/status.h"
#include "dining/billrecords.h"

namespace lumora::dining {

using namespace lumora::db;

QString CancelBill(const QString &billKey, const QString &tableKey, bool *tableFreed) {
    bool freed = false;
    const QString bill = billKey.trimmed();
    const QString status = RunTransaction([&] {
        freed = false;
        QString locked = LockTable(tableKey);
        if (!IsOk(locked))
            return locked;
        const Outcome hold = HoldOpenBill(bill);
        if (!hold.ok())
            return hold.status;
        // Only an unsaved bill or a reservation; a saved one has gone to the kitchen.
        const Outcome cancelled =
            GuardedWrite(QStringLiteral("update kovarin_dingdan set udflag = ? where udrfnbr = ? and "
                                        "udflag in (?, ?)"),
                         {kBillCancelled, bill, kBillOpened, kBillReserved}, kBillAlreadySaved);
        if (!cancelled.ok())
            return cancelled.status;
        const Outcome table = FreeTableIfNoOpenBill(tableKey);
        if (!table.ok())
            return table.status;
        freed = table.rows > 0;
        return kOk;
    });
    // freed is set before the transaction ends, so it counts only together with an OK status;
    // after a failure the caller is told false.
    if (tableFreed)
        *tableFreed = IsOk(status) && freed;
    return status;
}

} // namespace lumora::dining
