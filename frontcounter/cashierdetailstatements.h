#pragma once
// The statement of the cashier detail (收银报表明细), without widgets: the payment rows behind the
// cashier summary, one per payment method used on a bill, as stored: by bill key, and a bill's
// payments in the order they were written (its first, which carries the bill's totals, first), alike
// on both engines however long the window.
#include "frontcounter/frontdeskstatements.h"

namespace lumora::frontcounter {

// syudnbr, syfkfs, syfkjine, syys, syzhjine, syss, syml, syzhl, sytime, sydesc of the payments the
// cashier summary counts.
QString CashierDetailStatement(const FrontDeskFilter &filter, QVariantList *values);
report::RunResult RunCashierDetail(const FrontDeskFilter &filter);

} // namespace lumora::frontcounter
