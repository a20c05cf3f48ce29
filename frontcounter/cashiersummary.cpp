/*
 * Describes the cashier summary as a report kind with its ticket, amount key and figure layout,
 * and builds the form from it.
 */
#include "frontcounter/cashiersummary.h"

#include "frontcounter/cashiersummarystatements.h"

namespace lumora::frontcounter {

FrontDeskReportKind CashierSummaryKind() {
    FrontDeskReportKind kind;
    kind.formName = kCashierSummaryForm;
    kind.ticketKind = kCashierReportKind;
    kind.amountKey = kCashierAmountKey;
    // These are the two field names RunSummary gives its rows.
    kind.layout = FigureLayout(kSummaryName, kSummaryValue, QStringLiteral("金额"));
    kind.run = RunCashierSummary;
    return kind;
}

FrontDeskReport *MakeCashierSummary(const QDateTime &clock, QWidget *parent) {
    return new FrontDeskReport(CashierSummaryKind(), clock, parent);
}

} // namespace lumora::frontcounter
