#pragma once
// 按入库单付款 (caption "付款"): pays one supplier against ticked unpaid inbound and return vouchers of
// a period, the amount following the ticks; beside it the supplier's valid payments.
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace lumora::storekeeper {

// The window for one supplier, its vouchers and payments already listed; changed is called after
// every save. The caller shows it (modally).
QDialog *MakePaymentForm(QWidget *parent, const QString &supplierKey, const QString &supplierName,
                         const std::function<void()> &changed);

} // namespace lumora::storekeeper
