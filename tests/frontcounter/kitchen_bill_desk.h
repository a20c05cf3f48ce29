#pragma once
// The kitchen floor's bill B2 as the cash desk's bill window hands it to an action.
#include "../dining/kitchen_bill.h"
#include "frontcounter/billactions.h"
#include "frontcounter/deskcalls.h"

namespace lumora::testing {

class KitchenBillDesk : public KitchenBill {
protected:
    frontcounter::BillContext bill(const QStringList &chosen = {},
                                   const QString &billKey = QStringLiteral("B2")) {
        frontcounter::BillContext c;
        c.mode = frontcounter::kBillModeOpen;
        c.tableKey = QStringLiteral("th000001");
        c.tableNumber = QStringLiteral("8");
        c.billKey = billKey;
        c.chosen = chosenLines(chosen);
        return c;
    }
};

} // namespace lumora::testing
