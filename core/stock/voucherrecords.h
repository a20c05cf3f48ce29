#pragma once
// The save of a voucher being entered: its staged lines, as the editor's line list shows them,
// become one valid stock voucher (header and lines), with the price history and the supplier's
// payable that an inbound voucher moves, and the staged lines are cleared, all in one transaction:
// together or not at all. Keys come from the key drawer inside that transaction.
//
// Nothing here shows a message or touches a widget.
#include "db/connection.h"
#include "db/decimal.h"
#include "stock/stagingrecords.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace lumora::storekeeper {

// A line as the editor's list shows it: numbers with two decimals, and the staging key it carries.
struct ShownLine {
    QString key; // temp_ylderfnbr
    QString name, unit, quantity, price, amount, unit2, quantity2;
};

// The list's texts of staged lines ("#0.00"; the second quantity empty when the column is NULL).
ShownLine ShownOf(const StagedLine &line);
QVector<ShownLine> ShownOf(const QVector<StagedLine> &lines);
// "#0.00" of a staged figure.
QString ShownNumber(db::UnitCost value);

struct VoucherDraft {
    QString type = QStringLiteral("入库");
    QDateTime date; // the voucher's date and time
    QString supplierCategory, supplier, start, to;
    QString remark;
    bool keepPrices = true; // "存入历史价格"
};

// Refusals of a save, each before anything is written.
inline const QString kChooseSupplierAndStoreroom = QStringLiteral("请选择供应商和库房");
inline const QString kChooseStoreroom = QStringLiteral("请选择库房");
inline const QString kChooseTwoStorerooms = QStringLiteral("请选择两个不同的库房");
inline const QString kNoStoreroomAccess = QStringLiteral("您没有该库房的权限，不能进行该操作！");
inline const QString kNoLines = QStringLiteral("没有要保存的商品，请先录入商品！");
inline const QString kSupplierGone = QStringLiteral("该供应商已被删除，不能保存！");
inline const QString kNoOperator = QStringLiteral("没有登录的操作员，不能保存！");
// The line checks: "商品：" + name + one of these.
inline const QString kLineNoUnit = QStringLiteral("，单位不可为空！");
// (kLineBadQuantity and kLineNegativeQuantity come with the staging, which checks quantities the same way.)
inline const QString kLineNoUnit2 = QStringLiteral("，辅助单位不可为空！");
inline const QString kLineBadQuantity2 = QStringLiteral("，辅助数量不可为零或内容不是数字！");
inline const QString kLineNegativeQuantity2 = QStringLiteral("，辅助数量不可小于零！");
inline const QString kLineBadPrice = QStringLiteral("，单价不可为空或内容不是数字！");
inline const QString kLineNegativePrice = QStringLiteral("，单价不可小于零！");
inline const QString kLineGone = QStringLiteral("，该行已被删除，请刷新后重新录入！");

// The first refusal of the lines in list order ("" when every line passes).
QString LineRefusal(const QVector<ShownLine> &lines);

// The settlement-lock message of a type's save.
QString LockMessageOf(const QString &type);

// Saves the lines as a voucher of draft.type under owner's staged rows (the signed-in user stamps
// it as operator). Refusals answer refused with the message; a failure its status; in either case
// nothing is written. *voucherKey receives the key of the written voucher.
//
// A 调拨 moves goods from draft.start to draft.to: the two must differ, the user must work in both,
// and neither may be settled at or after the date.
//
// 入库 writes yljine (the total of price × quantity as shown, rounded once to the fen), raises the
// supplier's hgyfye by it, and records each line's price while draft.keepPrices; 退货 lowers the
// payable by its total. The other types write no total and leave the payable alone.
db::Outcome SaveVoucher(const VoucherDraft &draft, const StagingOwner &owner, const QVector<ShownLine> &lines,
                        QString *voucherKey = nullptr);

// ---- What the entry window picks from ---------------------------------------------------------------

struct PickItem {
    StagedItem item;
    QString pinyin, code;
};

struct KeyedName {
    QString key, name;
};

// The supplier categories (kovarin_gyslb) and the suppliers of one category, by key.
QString ReadSupplierCategories(QVector<KeyedName> *rows);
QString ReadSuppliers(const QString &categoryKey, QVector<KeyedName> *rows);
// The picker's categories: the storeroom's own and the shared menu categories, by usorder.
QString ReadPickerCategories(QVector<KeyedName> *rows);
// The items of one category, by key.
QString ReadCategoryItems(const QString &categoryKey, QVector<PickItem> *rows);
// The items of the picker's categories whose pinyin code, number code or name begins with text.
QString SearchItems(const QString &text, QVector<PickItem> *rows);

// The voucher key format of a date: "yyyymmdd" and six digits, one counter for every type.
db::KeyFormat VoucherKeyOf(const QDate &date);

} // namespace lumora::storekeeper
