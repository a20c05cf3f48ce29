#pragma once
// The suppliers and their categories: the purchasing window's search, the supplier dialogs' reads and
// saves, and the deletes that nothing may still name. The payable balance hgyfye is a running figure
// that vouchers and payments move in place, so a supplier's save never writes it with its other
// columns: the add sets the opening balance and the edit writes a balance the user changed, each by
// an update of its own; the edit's only while the balance is still the one the dialog showed.
//
// Every call answers "OK", a status text of the database, or (refused set) the message a window shows
// for input or a state it refuses; the windows only show them.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/recordset.h"
#include "stock/catalogue.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <memory>

namespace lumora::stock {

inline const QString kSupplierNameEmpty = QStringLiteral("供应商名称不可为空");
inline const QString kSupplierBalanceNotNumber = QStringLiteral("应付款必须是数字！");
inline const QString kSupplierInUse =
    QStringLiteral("此供应商已有库房记录，不能删除，请先作废该供应商的库房业务单据！");
inline const QString kSupplierBalanceMoved =
    QStringLiteral("该供应商的应付款已被其他操作改变，请按“恢复”重新读取后再修改！");
inline const QString kSupplierCategoryGone = QStringLiteral("所选的供应商类别已被删除，不能保存！");
inline const QString kBalanceFilterNotNumber = QStringLiteral("应付余额必须是数字！");
inline const QString kSupplierCategoryNameEmpty = QStringLiteral("名称不可为空");
inline const QString kSupplierCategoryInUse = QStringLiteral("此类别下已有供应商，不能删除！");

// ---- Supplier categories ---------------------------------------------------------------------------

// Every category as a choice (key, name), in key order: the category combos of the purchasing
// window and the dialogs.
QString ReadSupplierCategories(QVector<Choice> *categories);
// Every category for the category form's list: ugname, ugrfnbr, in key order.
std::shared_ptr<db::RecordSet> ReadSupplierCategoryList(QString *status);
// Renames the category of key, or adds one under a new key when key is empty (*writtenKey gets the
// key written). Refused with kSupplierCategoryNameEmpty for a name of blanks.
db::Outcome SaveSupplierCategory(const QString &key, const QString &name, QString *writtenKey = nullptr);
// Deletes the category; refused with kSupplierCategoryInUse while a supplier has it, also one given
// it at another station a moment before. A category already gone answers "OK" with no row changed.
db::Outcome DeleteSupplierCategory(const QString &key);

// ---- Suppliers ---------------------------------------------------------------------------------------

// The purchasing window's filters, as typed: a condition counts only when its text is not empty
// (blanks count as text). The name is looked for as a part of hgname, "%" and "_" being plain
// characters; the balance is a lower bound and must be a number.
struct SupplierFilter {
    QString category; // a category key
    QString name;
    QString minBalance;
};

// The columns of the search, in this order.
enum SupplierColumn {
    kSupplierName,
    kSupplierBalance,
    kSupplierContact,
    kSupplierPhone,
    kSupplierFax,
    kSupplierMobile,
    kSupplierEmail,
    kSupplierAddress,
    kSupplierPostcode,
    kSupplierDate,
    kSupplierRemark,
    kSupplierKey,
};

// hgname, hgyfye, hglink, hgtel, hgtex, hgmobile, hgemail, hgaddress, hgyb, hgdate, hgdesc, hgrfnbr
// of the suppliers that meet the filter, in key order. A balance bound that is no number answers
// nullptr with kBalanceFilterNotNumber in *status.
std::shared_ptr<db::RecordSet> SearchSuppliers(const SupplierFilter &filter, QString *status);

// A supplier as the dialogs show and save it; every text is trimmed when saved.
struct SupplierFields {
    QString category; // key
    QString categoryName;
    QString name, contact, phone, fax, mobile, email, address, postcode, remark;
    QDate date;
    QString balance; // as typed: empty is 0
};

// The supplier of key with its category's name into *fields, balance as its shortest text; *found
// false (fields unchanged) when there is no such supplier or its category no longer exists.
QString ReadSupplier(const QString &key, SupplierFields *fields, bool *found);

// The balance typed in a dialog: empty (after trimming) is 0, anything else must be a number.
std::optional<db::Money> TypedBalance(const QString &text);

// Adds a supplier under a new "hg" key with its opening balance, in one transaction, its category held
// against its delete at another station meanwhile (db::Reference). Refused with kSupplierNameEmpty,
// kSupplierBalanceNotNumber or kSupplierCategoryGone.
db::Outcome AddSupplier(const SupplierFields &fields, QString *writtenKey = nullptr);
// Saves the supplier of key. The balance is written only when it differs from shownBalance, the
// balance the dialog read, and then only while the stored balance still is shownBalance (refused
// with kSupplierBalanceMoved otherwise: a voucher or a payment moved it meanwhile); the whole save is
// one transaction, holding the category as AddSupplier does. Refused with kSupplierNameEmpty,
// kSupplierBalanceNotNumber, kSupplierCategoryGone or db::kRowGone.
db::Outcome EditSupplier(const QString &key, const SupplierFields &fields, db::Money shownBalance);
// Deletes the supplier; refused with kSupplierInUse while a valid stock voucher names it, also one
// saved at another station between the look and the delete. Voided vouchers and payments stay. A
// supplier already gone answers "OK" with no row changed.
db::Outcome DeleteSupplier(const QString &key);

} // namespace lumora::stock
