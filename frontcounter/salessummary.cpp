/*
 * Describes the sales summary as data for the general front-desk report form: SalesSummaryKind
 * gathers its names, figure columns and run function, and MakeSalesSummary builds a
 * FrontDeskReport from that kind, the given clock and the parent.
 */
#include "frontcounter/salessummary.h"

#include "frontcounter/cashiersummarystatements.h"
#include "frontcounter/salessummarystatements.h"

namespace lumora::frontcounter {

FrontDeskReportKind SalesSummaryKind() {
    FrontDeskReportKind kind;
    kind.formName = kSalesSummaryForm;
    kind.ticketKind = kSalesReportKind;
    kind.amountKey = kSalesAmountKey;
    kind.layout = FigureLayout(kSummaryName, kSummaryValue, QStringLiteral("金额"));
    kind.run = RunSalesSummary;
    return kind;
}

FrontDeskReport *MakeSalesSummary(const QDateTime &clock, QWidget *parent) {
    return new FrontDeskReport(SalesSummaryKind(), clock, parent);
}

} // namespace lumora::frontcounter
