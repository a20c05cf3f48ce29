#pragma once
// Supplier payments against vouchers (kovarin_yfjl): the supplier's unpaid inbound and return
// vouchers, the save of a payment that settles some of them, the query of a supplier's payments with
// the vouchers each settled, and the void that releases them again.
//
// A payment and its vouchers move together. The save is one transaction: the payment's number from
// the key drawer (the payment date and three digits, never met again after a transfer moved old
// payments to kovarin_yfjl1), each ticked voucher linked by a guarded update that only takes a valid
// voucher of the supplier that no payment has settled, the amount worked out from the vouchers that
// were linked (inbound totals less return totals) and the supplier's payable lowered by it. The void
// is one transaction too: the state goes from 正常 to 作废 by a guarded update of the one payment row,
// its vouchers lose their link and the payable goes back up by the stored amount, once.
//
// Nothing here shows a message or touches a widget.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace lumora::stock {

inline const QString kPaymentRight = QStringLiteral("rt000112");
inline const QString kNoPaymentRight = QStringLiteral("您没有付款管理的权限！");
inline const QString kChooseVouchersToPay = QStringLiteral("请选择要付款的单据！");
inline const QString kVouchersTakenMeanwhile =
    QStringLiteral("所选单据已经付款或作废，请重新查询！"); // every ticked voucher went elsewhere
inline const QString kPaymentSaved = QStringLiteral("保存成功！");
// %1 vouchers of the ticked ones were paid or voided elsewhere meanwhile; %2 the amount paid.
inline const QString kPaymentSavedWithout =
    QStringLiteral("保存成功！所选单据中有 %1 张已被其他操作付款或作废，未计入本次付款，实付金额 %2。");
inline const QString kVoidPaymentQuestion = QStringLiteral("您确认要作废该记录吗？");
inline const QString kPaymentAlreadyVoid = QStringLiteral("该单据已经是作废状态！");
inline const QString kPaymentGone = QStringLiteral("该付款记录不存在！");
inline const QString kPaymentVoided = QStringLiteral("作废成功！");

// The payment number of a payment date: "yyyymmdd" and three digits, the history twin among the
// tables the drawer keeps clear of. The thousandth payment of a date is refused, never widened.
db::KeyFormat PaymentKeyOf(const QDate &date);

// A voucher as the payment windows list it. amount is nullopt where yljine is NULL.
struct PaymentVoucher {
    QString key; // ylmarfnbr
    QString type, handler, remark;
    QString at; // ylmadate, "yyyy-MM-dd HH:mm:ss"
    std::optional<db::Money> amount;
};

// The condition that a voucher's payment link (column, as the statement names it) is empty: NULL, ''
// and blanks alike mean that no payment has settled the voucher. Every statement that tells paid from
// unpaid vouchers says it with this.
QString UnpaidCondition(const QString &column = QStringLiteral("ylyfnbr"));

// Inbound totals less return totals; a NULL total counts nothing.
db::Money NetOf(const QVector<PaymentVoucher> &vouchers);

// The supplier's valid 入库 and 退货 vouchers no payment has settled, dated start to end (both
// "yyyy-MM-dd HH:mm:ss", both included), inbound before return, each by date.
QString ReadUnpaidVouchers(const QString &supplier, const QString &start, const QString &end,
                           QVector<PaymentVoucher> *rows);

struct PaymentDraft {
    QString supplier; // hgrfnbr
    QString handler;  // yfjsr: the signed-in user's name
    QDateTime at;     // yfdate; its date numbers the payment
    QStringList vouchers;
};

struct SavedPayment {
    QString key;
    db::Money amount;
    QStringList linked; // the ticked vouchers the payment settled, by key
};

// Saves the payment. Refusals, with nothing written: kChooseVouchersToPay (no voucher ticked), the
// operator and date checks, kVouchersTakenMeanwhile (another station paid or voided every ticked
// voucher since the list was read), kSupplierGone. A ticked voucher that is no longer there to pay
// is left out of the payment and its amount; saved->linked says which were settled.
db::Outcome SavePayment(const PaymentDraft &draft, SavedPayment *saved = nullptr);

// One payment row as stored.
struct Payment {
    QString key, handler, state;
    QString at; // "yyyy-MM-dd HH:mm:ss"
    std::optional<db::Money> amount;
};

struct PaymentFilter {
    QString supplier;
    QString start, end; // "yyyy-MM-dd HH:mm:ss", both included
    QString handler;    // part of yfjsr ("%" and "_" in it as text); empty: any
    QString state;      // yfflag as typed, trimmed; empty: either
};

// The supplier's payments of the filter, in key order.
QString QueryPayments(const PaymentFilter &filter, QVector<Payment> *rows);
// The supplier's valid payments, newest first.
QString ReadValidPayments(const QString &supplier, QVector<Payment> *rows);
// The total of the valid payments among rows: a void one shows but counts nothing.
db::Money ValidTotal(const QVector<Payment> &rows);

// The vouchers that carry the payment's number, by type and then date.
QString ReadPaymentVouchers(const QString &paymentKey, QVector<PaymentVoucher> *rows);

// Voids the payment: refusals kPaymentGone, kPaymentAlreadyVoid (also when another station voided it
// first) and kVoidSupplierGone, with nothing written. *released, when given, receives how many
// vouchers became unpaid again.
db::Outcome VoidPayment(const QString &paymentKey, qint64 *released = nullptr);

} // namespace lumora::stock
