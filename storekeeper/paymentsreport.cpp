/*
 * Describes the payments report as one filled-in shape (control names, columns, query) and passes
 * it to the shared PayableReportForm.
 */
#include "storekeeper/paymentsreport.h"

namespace lumora::storekeeper {

PayableReportShape PaymentsReportShape() {
    PayableReportShape shape;
    shape.name = kPaymentsReport;
    shape.handlerBox = QStringLiteral("Text2");
    shape.frame.queryName = QStringLiteral("Command1");
    shape.frame.printName = QStringLiteral("Command4");
    shape.frame.exitName = QStringLiteral("Command2");
    shape.frame.countName = QStringLiteral("Label5");
    shape.layout.columns = {
        PayableSupplierColumn(),
        report::TextColumn(QStringLiteral("yfrfnbr"), QStringLiteral("付款单号"), 2200),
        report::MoneyColumn(QStringLiteral("yfjine"), QStringLiteral("金额"), 2200, QStringLiteral("0")),
        report::TextColumn(QStringLiteral("yfjsr"), QStringLiteral("经手人"), 2000),
        PayableDateColumn(QStringLiteral("yfdate"))};
    shape.signatureFirstColumn = 4;
    // Stores the function itself; nothing is queried while the shape is being built.
    shape.query = stock::QueryPayments;
    return shape;
}

// No parent is passed, so the caller has to place or own the returned widget.
QWidget *MakePaymentsReport() {
    return new PayableReportForm(PaymentsReportShape());
}

} // namespace lumora::storekeeper
