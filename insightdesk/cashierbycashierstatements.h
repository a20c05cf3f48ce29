#pragma once
// The statements of the cashier report by cashier (收银报表收银员), no widgets: the takings of the
// payment rows (kovarin_sybb, or kovarin_sybb1 for the history) per cashier over a time window, one
// line per cashier (syid with syy) in the summary and one per payment row in the detail.
//
// Cash balance: the cash taken in (syfkjine of the rows whose method is "现金") less the change given
// (syzhl of every row, whichever method's row carries it), both over the rows the report's conditions
// keep, a NULL counting as 0. The summary takes it once per cashier line, over that line's own rows.
// The detail takes it once per bill and shows it on the bill's first row as the detail is ordered,
// 0 on the bill's other rows, so the detail's total equals the summary's for the same filters.
//
// Areas narrow through the bill's table (kovarin_th, always the current table); with every area
// ticked there is no area condition, so bills whose table was deleted since stay in the report.
// The bill and cashier boxes match their columns whole.
#include "insightdesk/cashierfilter.h"

namespace lumora::insightdesk {

// The report's description: the summary's heads with dates and times, the detail's with the dates
// alone.
const CashierReportKind &CashierByCashierReport();

// The report's filters as its statements read them.
using CashierByCashierFilter = CashierFilter;

// The variant's statement, its values in their order. Summary fields: syid, syy, syys, syzhjine,
// syzhl, syml, syfkjine, syss, xjye. Detail fields: syrfnbr, syy, syudnbr, syfkfs, syys, syzhjine,
// syzhl, syml, syfkjine, syss, sytime, syid, xjye (the bill's balance on the bill's first row in the
// detail's order, 0 on its other rows).
QString CashierByCashierStatement(const CashierByCashierFilter &filter, QVariantList *values);

// Runs the variant's statement; the detail's sytime comes as the text "yyyy-MM-dd HH:mm:ss".
report::RunResult RunCashierByCashier(const CashierByCashierFilter &filter,
                                      const report::RunToken * = nullptr);

// The grid of the variant: 8 columns in the summary, 11 in the detail.
report::GridLayout CashierByCashierLayout(bool detail);

} // namespace lumora::insightdesk
