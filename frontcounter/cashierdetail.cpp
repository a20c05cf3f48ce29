/*
 * Describes the payment detail report as a kind, made of a column layout and a run function, and
 * builds the report form from it.
 */
#include "frontcounter/cashierdetail.h"

#include "frontcounter/cashierdetailstatements.h"

namespace lumora::frontcounter {

FrontDeskReportKind CashierDetailKind() {
    FrontDeskReportKind kind;
    kind.formName = kCashierDetailForm;
    // The keys are the field names that the statement behind RunCashierDetail selects, so a
    // renamed field has to change in both places.
    kind.layout.columns = {
        report::TextColumn("syudnbr", "帐单编号", 1500),  report::TextColumn("syfkfs", "付款方式", 1200),
        report::TextColumn("syfkjine", "付款金额", 1200), report::TextColumn("syys", "折前金额", 1200),
        report::TextColumn("syzhjine", "折后金额", 1200), report::TextColumn("syss", "实收", 1200),
        report::TextColumn("syml", "抹零", 800),          report::TextColumn("syzhl", "找零", 800),
        report::TextColumn("sytime", "付款时间", 1800),   report::TextColumn("sydesc", "备注", 2500)};
    kind.layout.totalRow = false;
    kind.run = RunCashierDetail;
    return kind;
}

FrontDeskReport *MakeCashierDetail(const QDateTime &clock, QWidget *parent) {
    return new FrontDeskReport(CashierDetailKind(), clock, parent);
}

} // namespace lumora::frontcounter
