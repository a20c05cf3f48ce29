/*
 * Describes one payable report as data, its control names, columns and voucher query, and hands
 * that description to the shared PayableReportForm, which does the work.
 */
#include "storekeeper/unpaidreport.h"

namespace lumora::storekeeper {

PayableReportShape UnpaidReportShape() {
    PayableReportShape shape;
    shape.name = kUnpaidReport;
    shape.handlerBox = QStringLiteral("Text1");
    shape.frame.queryName = QStringLiteral("Command4");
    shape.frame.printName = QStringLiteral("Command1");
    shape.frame.exitName = QStringLiteral("Command2");
    shape.frame.countName = QStringLiteral("Label7");
    // Columns appear in this order, and the first text argument of each names the result field it
    // reads, so a renamed query field must be renamed here.
    shape.layout.columns = {
        PayableSupplierColumn(),
        report::TextColumn(QStringLiteral("ylmarfnbr"), QStringLiteral("入库单号"), 1700),
        report::MoneyColumn(QStringLiteral("yljine"), QStringLiteral("金额"), 1200, QStringLiteral("0")),
        report::TextColumn(QStringLiteral("ylmajsr"), QStringLiteral("经手人"), 1000),
        PayableDateColumn(QStringLiteral("ylmadate")),
        report::TextColumn(QStringLiteral("ylmadesc"), QStringLiteral("备注"), 2450)};
    shape.signatureFirstColumn = 5;
    // Stored without being called here; the form runs it.
    shape.query = stock::QueryUnpaidVouchers;
    return shape;
}

QWidget *MakeUnpaidReport() {
    return new PayableReportForm(UnpaidReportShape());
}

} // namespace lumora::storekeeper
