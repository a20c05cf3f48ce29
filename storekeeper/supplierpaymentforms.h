#pragma once
// The payment windows the purchasing window opens for the supplier of its current row. Each is modal
// and calls `changed` after it saved or voided a payment, so the purchasing window lists the new
// balances when it closes.
#include <QString>

#include <functional>

class QWidget;

namespace lumora::storekeeper {

// 按入库单付款: pays the supplier against ticked unpaid inbound and return vouchers.
void OpenPaymentAgainstVouchers(QWidget *parent, const QString &supplierKey, const QString &supplierName,
                                const std::function<void()> &changed);

// 按入库单查询: the supplier's payments against vouchers, with their void and prints.
void OpenVoucherPaymentQuery(QWidget *parent, const QString &supplierKey, const QString &supplierName,
                             const std::function<void()> &changed);

} // namespace lumora::storekeeper
