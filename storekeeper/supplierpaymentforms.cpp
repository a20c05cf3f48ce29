// The purchasing window's two payment windows, each shown modally for one supplier.
#include "storekeeper/supplierpaymentforms.h"

#include "storekeeper/paymentform.h"
#include "storekeeper/paymentqueryform.h"

#include <QDialog>
#include <memory>

namespace lumora::storekeeper {

// The local pointer owns the dialog whatever parent it was given. exec() returns when the window
// closes, and the dialog is deleted right after, so `changed` runs while this call is still on the
// stack.
void OpenPaymentAgainstVouchers(QWidget *parent, const QString &supplierKey, const QString &supplierName,
                                const std::function<void()> &changed) {
    std::unique_ptr<QDialog> form(MakePaymentForm(parent, supplierKey, supplierName, changed));
    form->exec();
}

// Same ownership as above: the window lives for this call alone, and its result code is dropped
// because news of a change travels through `changed`.
void OpenVoucherPaymentQuery(QWidget *parent, const QString &supplierKey, const QString &supplierName,
                             const std::function<void()> &changed) {
    std::unique_ptr<QDialog> form(MakePaymentQueryForm(parent, supplierKey, supplierName, changed));
    form->exec();
}

} // namespace lumora::storekeeper
