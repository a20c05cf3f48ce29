#pragma once
// The statements of the cashier report by payment method (收银报表付款方式), without widgets: the
// payment rows of a time window per payment method (summary) or one by one grouped by method
// (detail), and the closing line's figures.
//
// Cash net of change by the one rule of db/cashrule.h: under a payment-method filter only the
// bills with a cash row in the report set their change against their cash. The bill and cashier
// boxes match their columns whole.
#include "db/decimal.h"
#include "insightdesk/cashierfilter.h"

#include <QVariant>

namespace lumora::insightdesk {

inline const QString kByMethodSummaryWorkbook = QStringLiteral("收银报表（按付款方式）汇总");
inline const QString kByMethodDetailWorkbook = QStringLiteral("收银报表（按付款方式）明细");

// The report's description: the company's name trimmed in the heads, "--全部--" for every area and
// the ticked names one after another in the filter line, the closing line.
const CashierReportKind &CashierByMethodReport();

// The report's filters as the run took them.
using ByMethodFilter = CashierFilter;

// The conditions on the payment rows s: time window, live rows, areas, bill and cashier, and the
// payment method.
report::Conditions ByMethodConditions(const ByMethodFilter &filter);

// The detail's statement: the payment rows ordered by method, cashier key and time.
QString ByMethodDetailStatement(const ByMethodFilter &filter, QVariantList *values);
// The summary's statement, one pass for the grid and the closing line: one row per method of the rows
// the other filters keep, with its sums, whether the method filter lets it in (inview) and the cash
// net of change of its rows (cashnet, by the rule of db/cashrule.h; the methods' add up to the
// report's).
QString ByMethodSummaryStatement(const ByMethodFilter &filter, QVariantList *values);
// The closing line's statement (detail): the five sums and the number of the matching rows, and the
// cash net of change of the report's bills (cashnet).
QString ByMethodClosingStatement(const ByMethodFilter &filter, QVariantList *values);

// The grid's rows (syfkfs, syfkjine, in the detail also syy, syudnbr, sytime, syid), then in more
// the closing set (syys, syzhjine, syss, syml, syzhl, paymentrows, cashnet): one statement for the
// summary, two for the detail. The detail stops between its statements when the token says the run
// was cancelled.
report::RunResult RunCashierByMethod(const ByMethodFilter &filter, const report::RunToken *token = nullptr);

struct ByMethodClosing {
    int rows = 0;                                      // payment rows that match the filter
    QVariant before, after, received, dropped, change; // sums of syys, syzhjine, syss, syml, syzhl
    db::Money cashNet;                                 // cash net of change of the report's bills
    db::Money cashBalance() const { return cashNet; }
};
// From a result of RunCashierByMethod (an empty closing when it lacks the sets).
ByMethodClosing ByMethodClosingOf(const report::RunResult &result);
// "折前合计：…  折后合计：…  实收合计：…  抹零合计：…  找零合计：…  现金余额合计：…"; a NULL sum shows
// nothing, and so does the cash balance when no payment row matches.
QString ByMethodClosingLine(const ByMethodClosing &closing);

// The grid's layout of the variant.
report::GridLayout ByMethodLayout(bool detail);

} // namespace lumora::insightdesk
