#pragma once
// The statements of the cashier report by payment method (收银报表付款方式), without widgets: the
// payment rows of a time window per payment method (summary) or one by one grouped by method
// (detail), the closing line's figures, the lists the form offers and the workbook it fills.
//
// Cash net of change by the one rule of db/cashrule.h: under a payment-method filter only the
// bills with a cash row in the report set their change against their cash.
#include "db/decimal.h"
#include "db/recordset.h"
#include "insightdesk/cashierfilter.h"
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace lumora::insightdesk {

inline const QString kByMethodLive = QStringLiteral("正常");
inline const QString kByMethodSummaryWorkbook = QStringLiteral("收银报表（按付款方式）汇总");
inline const QString kByMethodDetailWorkbook = QStringLiteral("收银报表（按付款方式）明细");

// The report's filters as the run took them.
struct ByMethodFilter {
    report::TimeWindow window;
    bool history = false;        // "历史记录": kovarin_sybb1 and kovarin_dingdan1
    bool detail = false;         // "明细"
    report::TickSelection areas; // every area ticked: no area condition
    QString bill;                // whole bill key, as typed; empty: none
    QString cashier;             // whole cashier name, as typed; empty: none
    QString method;              // "--全部--" or empty: none
    bool methodTyped = false;    // typed text (containment) rather than a picked entry (equality)
    QString typeText = QStringLiteral("汇总");
    QString rangeText = QStringLiteral("当前记录");
};

// Whether the filter names a payment method.
bool ByMethodNamesMethod(const ByMethodFilter &filter);
// The conditions on the payment rows s: time window, live rows, areas, bill and cashier, and (with
// withMethod) the payment method.
report::Conditions ByMethodConditions(const ByMethodFilter &filter, bool withMethod = true);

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

// The area part of the workbook's filter block: "--全部--" when every area is ticked, otherwise the
// ticked names one after another.
QString ByMethodAreaText(const report::TickSelection &areas);
// What follows "查询条件：" in the workbook.
QString ByMethodFilterText(const ByMethodFilter &filter);
// The heads of the variant's workbook: dates and times, the company's name trimmed, the variant's
// columns of the grid.
report::ExportHeads ByMethodHeads(bool detail);

// What the export writes: the form's reading (the grid rows as shown, the company, the header lines),
// the closing line of the run that filled them, the signature and the filter block.
report::WorkbookFill ByMethodWorkbook(const ByMethodFilter &filter, report::ExportTake take,
                                      const QString &closingLine);

} // namespace lumora::insightdesk
