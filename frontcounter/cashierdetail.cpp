#include "frontcounter/cashierdetail.h"

#include "frontcounter/cashierdetailrecords.h"

namespace lumora::frontcounter {

FrontDeskReportKind CashierDetailKind() {
    FrontDeskReportKind kind;
    kind.formName = kCashierDetailForm;
    const auto column = [](const char *field, const char *caption, int twips) {
        return report::TextColumn(QString::fromLatin1(field), QString::fromUtf8(caption), twips);
    };
    kind.layout.columns = {column("syudnbr", "帐单编号", 1500),  column("syfkfs", "付款方式", 1200),
                           column("syfkjine", "付款金额", 1200), column("syys", "折前金额", 1200),
                           column("syzhjine", "折后金额", 1200), column("syss", "实收", 1200),
                           column("syml", "抹零", 800),          column("syzhl", "找零", 800),
                           column("sytime", "付款时间", 1800),   column("sydesc", "备注", 2500)};
    kind.layout.totalRow = false;
    kind.run = RunCashierDetail;
    return kind;
}

FrontDeskReport *MakeCashierDetail(const QDateTime &clock, QWidget *parent) {
    return new FrontDeskReport(CashierDetailKind(), clock, parent);
}

} // namespace lumora::frontcounter
