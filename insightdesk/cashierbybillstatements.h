#pragma once
// The statements of the cashier report by bill (收银报表帐单), no widgets: the takings of the payment
// rows (kovarin_sybb, or kovarin_sybb1 for the history) bill by bill over a time window, one line per
// bill in the summary and one per payment row in the detail, each bill with its cash balance.
//
// The cash balance of a bill is the cash taken in (syfkjine of its rows whose method is "现金") less
// the change given (syzhl of all its rows, wherever the change stands), both over the rows the
// report's conditions keep; a NULL counts as 0. It is taken once per bill: in the summary on the
// bill's line, in the detail on the bill's first payment row (in row-key order), 0 on its others, so
// the detail's total equals the summary's.
//
// The area list narrows through the bill's table (kovarin_th, always the current one); with every
// area ticked there is no area condition, so bills whose table was deleted since stay in the report.
// The bill and cashier boxes match any part of their columns.
#include "insightdesk/cashierfilter.h"

namespace lumora::insightdesk {

// The report's description: the method combo takes typed text; the areas are read first.
const CashierReportKind &CashierByBillReport();

// The report's filters as the query reads them.
using CashierByBillFilter = CashierFilter;

// The statement of the variant with its values, in their order.
QString CashierByBillStatement(const CashierByBillFilter &filter, QVariantList *values);

// Runs the variant's statement: the summary's rows (syudnbr, the six sums, xjye) or the detail's
// (syrfnbr, syudnbr, syy, syfkfs, the six amounts, sytime as "yyyy-MM-dd HH:mm:ss", xjye).
report::RunResult RunCashierByBill(const CashierByBillFilter &filter, const report::RunToken * = nullptr);

// The grid of the variant: 8 columns in the summary, 11 in the detail.
report::GridLayout CashierByBillLayout(bool detail);

} // namespace lumora::insightdesk
