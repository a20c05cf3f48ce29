#pragma once
// The queries of saved stock vouchers: the listing of one type's vouchers over a period, narrowed by
// storeroom, supplier, number and state; the lines of one voucher with their totals; and the void of
// a voucher, which moves the supplier's payable back for an inbound or return voucher.
//
// Only the signed-in user's storerooms (kovarin_ufrelation) are ever listed, read or voided: "all
// storerooms" means all of the user's, and a storeroom named that is not the user's gives nothing.
// A transfer counts only when both of its storerooms are the user's.
//
// Nothing here shows a message or touches a widget.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/recordset.h"
#include "stock/voucherrecords.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

namespace lumora::stock {

// How a type's listing is laid out: with a supplier (入库, 退货), from one storeroom to another (调拨),
// or in one storeroom (every other type).
enum class VoucherLayout { Supplier, Transfer, Storeroom };
VoucherLayout LayoutOf(const QString &type);

// The listing's fields in order, by layout; the hidden key columns come last:
//   Supplier:  ylmarfnbr, hgname, fkname, ylmadate, ylmajsr, ylmadesc, ylmaflag, ylmato, hgrfnbr
//   Transfer:  ylmarfnbr, startname, toname, ylmadate, ylmajsr, ylmadesc, ylmaflag, ylmastart, ylmato
//   Storeroom: ylmarfnbr, fkname, ylmadate, ylmajsr, ylmadesc, ylmaflag, ylmato
QStringList ListingFields(VoucherLayout layout);

struct VoucherFilter {
    QString type;                       // ylmatype
    QString start, end;                 // "yyyy-MM-dd HH:mm:ss", both inclusive
    QString storeroom;                  // ylmato's key; "" or "--全部--" for any of the user's
    QString source;                     // a transfer's ylmastart, the same way
    QString supplierCategory, supplier; // the voucher's ylmaghslb and ylmaghs; "" or "--全部--" for any
    QString number;                     // part of the key, "%" and "_" as text; blanks alone for any
    QString state;                      // ylmaflag as typed; "" or "--全部--" for either
};

// The vouchers of the filter in the user's storerooms, by key, with the fields of the type's layout.
// A voucher whose storeroom or supplier row is gone is not listed.
std::shared_ptr<db::RecordSet> QueryVouchers(const VoucherFilter &filter, const QString &userKey,
                                             QString *status);
// The statement QueryVouchers runs, its values into *values.
QString VouchersSql(const VoucherFilter &filter, const QString &userKey, QVariantList *values);

// One line of a saved voucher whose item still exists. A number the row holds as NULL is nullopt.
struct VoucherLine {
    QString key;     // ylderfnbr
    QString voucher; // yldemanbr
    QString item;    // yldespnbr
    QString name, unit, unit2;
    std::optional<db::Quantity> quantity, quantity2;
    std::optional<db::UnitCost> price;
    db::UnitCost amount() const; // price × quantity, exact; 0 when either is NULL
};

// The lines of the voucher in line key order; none unless the voucher is in the user's storerooms.
// *lines is emptied first, so a failed read leaves no other voucher's lines behind.
QString ReadVoucherLines(const QString &voucherKey, const QString &userKey, QVector<VoucherLine> *lines);

// The suppliers of a category by key, or every supplier for "" or "--全部--".
QString ReadQuerySuppliers(const QString &categoryKey, QVector<KeyedName> *rows);

// ---- The void ----------------------------------------------------------------------------------

inline const QString kVoidVoucherQuestion = QStringLiteral("您确认要作废该单据吗？");
inline const QString kLaterVouchersQuestion = QStringLiteral("此单据后面已经做过其他的单据，是否继续？");
inline const QString kVoucherAlreadyVoid = QStringLiteral("此单据已经是作废状态！");
inline const QString kVoucherPaid = QStringLiteral("该单据已经付款，请先作废付款记录！");
inline const QString kVoucherGone = QStringLiteral("该单据不存在或您没有该库房的权限！");
inline const QString kVoidSupplierGone = QStringLiteral("该供应商已被删除，不能作废！");
inline const QString kVoucherVoided = QStringLiteral("作废成功！");
inline const QString kOutboundVoided = QStringLiteral("作废成功!");

// Whether a valid voucher of any type with a greater key exists.
QString LaterValidVoucherExists(const QString &voucherKey, bool *exists);

// What the void refuses before it asks anything: an inbound or return voucher that a payment covers
// (kVoucherPaid; its payment is voided first). A voucher that is not found passes here; the tests
// below tell why. Writes nothing; VoidVoucher tests it again inside its write.
db::Outcome VoidPaymentRefusal(const QString &voucherKey, const QString &userKey);

// What the void tests after its confirmation: the voucher must be in the user's storerooms (kVoucherGone)
// and no settlement may cover it (the type's lock message; a transfer's source storeroom first).
// *isVoid tells whether it is void already, so that the window asks in its type's order. Writes
// nothing; VoidVoucher tests all of it again.
db::Outcome VoidLockRefusal(const QString &voucherKey, const QString &userKey, bool *isVoid);

// Voids the voucher: in one transaction under the settlement write lock of its storerooms (in key
// order), the state goes from "正常" to "作废" by a guarded update of its one row, which also holds
// the settlement lock and, for an inbound or return voucher, that no payment covers it; then the
// voucher's lines are read afresh and the supplier's payable moves back by their amount, rounded to
// the fen as the save rounded it (an inbound void lowers it, a return void raises it). Refusals:
// kVoucherGone (no such voucher in the user's storerooms), the type's lock message, kVoucherAlreadyVoid,
// kVoucherPaid, kVoidSupplierGone; nothing is written then.
db::Outcome VoidVoucher(const QString &voucherKey, const QString &userKey);

} // namespace lumora::stock
