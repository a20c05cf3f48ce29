#pragma once
// 按入库单查询 (caption "付款查询"): one supplier's payments of a period, narrowed by handler and state,
// with the vouchers of the selected one, its void (under 付款管理, rt000112) and two prints.
#include "report/workbook.h"
#include "stock/payments.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>

class QDialog;
class QWidget;

namespace lumora::storekeeper {

// The window for one supplier, its payments already queried; changed is called after every void.
// The caller shows it (modally).
QDialog *MakePaymentQueryForm(QWidget *parent, const QString &supplierKey, const QString &supplierName,
                              const std::function<void()> &changed);

inline const QString kPaymentSummaryTemplate = QStringLiteral("按入库单付款查询汇总");
inline const QString kPaymentDetailTemplate = QStringLiteral("按入库单付款查询明细");

// What both prints head their sheet with.
struct PaymentPrint {
    QString companyName, supplierName, handlerFilter, stateFilter, userName;
    QString start, end;
    QDateTime printedAt;
};

// The listed payments from row 5 (A to E), "合计:" with the valid payments' total in B, "制单人："
// two rows below in E, the filters one row below the total and the approval line merged four below.
report::WorkbookFill PaymentSummaryWorkbook(const PaymentPrint &print,
                                            const QVector<stock::Payment> &payments);
// The vouchers of one payment (A to F), returns counting negative in the total in C, "制单人：" in F.
report::WorkbookFill PaymentDetailWorkbook(const PaymentPrint &print,
                                           const QVector<stock::PaymentVoucher> &vouchers);

} // namespace lumora::storekeeper
