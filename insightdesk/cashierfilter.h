#pragma once
// What the cashier reports by cashier and by bill share: their filters as the form held them when
// "查询" was pressed, and the one rule of cash net of change (docs/ARCHITECTURE.md, Reports): change is
// set against cash only while the payment-method filter lets cash into the report, and a bill's
// whole change counts while the filter hides some of its rows.
#include "report/businessday.h"
#include "report/reportform.h"
#include "report/reportrun.h"

#include <QString>

namespace lumora::insightdesk {

struct CashierFilter {
    report::TimeWindow window;
    bool history = false; // kovarin_sybb1 and kovarin_dingdan1
    bool detail = false;
    report::TickSelection areas; // area keys (kovarin_sy.syrfnbr)
    QString bill;                // the bill box as typed; empty for none
    QString cashier;             // the cashier box as typed; empty for none
    QString method;              // payment method; empty or "--全部--" for none
    bool methodTyped = false;    // typed by hand: containment; a picked entry: equality
};

// The filters of the form: areas from the tick list areaList, the bill from Text11, the cashier from
// Text2, the method from Combo1.
CashierFilter CashierFilterFrom(const report::ReportFilters &filters, const QString &areaList);

// The payment rows and the bills the report reads: the current tables or their history twins.
QString PaymentTable(bool history);
QString BillTable(bool history);

// How the bill and cashier boxes are matched: the whole text, or any part of it.
enum class BoxMatch { Whole, Part };

// The where clause of the report's statements over the payment rows aliased "s", every value bound:
// the time window, normal rows, the ticked areas (through the bill's current table; none when all are
// ticked), the bill and cashier boxes, and the method (a picked one by equality, typed text by
// containment).
report::Conditions CashierConditions(const CashierFilter &filter, BoxMatch boxes);

// The change of every normal row of the bill of s, wherever it stands (a method filter may hide the
// row that carries it); it binds "正常".
QString BillChangeOfRow(const CashierFilter &filter);

// Whether a payment method narrows the report.
bool MethodChosen(const CashierFilter &filter);
// Whether cash stays in the report: no method chosen, cash picked, or typed text that "现金" contains.
bool CashInView(const CashierFilter &filter);

inline const QString kCashMethodName = QStringLiteral("现金");
inline const QString kNormalPayment = QStringLiteral("正常");

// The columns of the cashier reports' grids: a NULL shows "0", as these reports have always shown it.
report::ReportColumn CashierTextColumn(const QString &field, const QString &caption, int twips,
                                       bool merge = false);
report::ReportColumn CashierMoneyColumn(const QString &field, const QString &caption, int twips);

} // namespace lumora::insightdesk
