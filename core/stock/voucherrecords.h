#pragma once
// The save of a voucher being entered: its staged lines, as the editor's line list carries them,
// become one valid stock voucher (header and lines), with the price history and the supplier's
// payable that an inbound voucher moves, and the staged lines are cleared, all in one transaction:
// together or not at all. Keys come from the key drawer inside that transaction.
//
// Nothing here shows a message or touches a widget.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/guardedrows.h"
#include "session/session.h"
#include "stock/stagingrecords.h"

#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace lumora::stock {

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
inline const QString kStoreroomGone = QStringLiteral("该库房已被删除！");
inline const QString kNoOperator = QStringLiteral("没有登录的操作员，不能保存！");
// The line checks: "商品：" + name + one of these.
inline const QString kLineNoUnit = QStringLiteral("，单位不可为空！");
// (kLineBadQuantity and kLineNegativeQuantity come with the staging, which checks quantities the same way.)
inline const QString kLineNoUnit2 = QStringLiteral("，辅助单位不可为空！");
inline const QString kLineBadQuantity2 = QStringLiteral("，辅助数量不可为零或内容不是数字！");
inline const QString kLineNegativeQuantity2 = QStringLiteral("，辅助数量不可小于零！");
inline const QString kLineNegativePrice = QStringLiteral("，单价不可小于零！");
inline const QString kLineGone = QStringLiteral("，该行已被删除，请刷新后重新录入！");

// The first refusal of the lines in list order ("" when every line passes), on the figures as the
// save writes them (SavedQuantity, SavedPrice): a second quantity that is NULL is refused as one that
// is no number, a figure its column cannot hold, or a price whose amount would pass a Money, by
// LineFigureRefusal ("商品：大米，“单价”超出范围，最大为 10000100.00！"); then lines whose amounts add up
// past the voucher's 金额合计 (TotalRefusal).
QString LineRefusal(const QVector<StagedLine> &lines);

// The settlement-lock message of a type's save or void: the type's name and "时间比最后一次结算的时间早，
// 不能进行该操作！"; a 调拨 answers its target's message (roomsOf gives each end its own), and a 销售出库
// has a void message of its own.
enum class LockUse { Save, Void };
QString LockMessageOf(const QString &type, LockUse use = LockUse::Save);

// Saves the lines as a voucher of draft.type under owner's staged rows, op's name stamped as its
// operator (ylmajsr; kNoOperator without one). Refusals answer refused with the message; a failure its
// status; in either case nothing is written. *voucherKey receives the key of the written voucher.
//
// A 调拨 moves goods from draft.start to draft.to: the two must differ, the user must work in both,
// and neither may be settled at or after the date.
//
// Each line is written with its staged figures whole (SavedQuantity, SavedPrice), whatever the list
// shows of them. 入库 writes yljine (the total of the lines' StagedLine::amount, rounded once to the fen),
// raises the supplier's hgyfye by it, and records each line's price while draft.keepPrices; 退货 lowers the
// payable by its total. The other types write no total and leave the payable alone.
//
// Each line's item is held against its delete at another station until the voucher is written
// (LineItem): a line whose item is gone refuses the whole voucher with "商品：" + name + kLineItemGone.
db::Outcome SaveVoucher(const VoucherDraft &draft, const StagingOwner &owner,
                        const QVector<StagedLine> &lines, const session::User &op,
                        QString *voucherKey = nullptr);

// ---- The save every voucher type shares -------------------------------------------------------------
// SaveVoucher is this save with the lines of the entry editors. A save of another kind (a stocktake, a
// derived or a sales-driven outbound) fills a VoucherFrame and writes its own lines, and gets the rest:
//
//  1. Before anything is written, in this order: an operator (frame.user and frame.operatorName, else
//     kNoOperator) and a valid date; the guards, first refusal wins: the user works in each storeroom
//     of frame.rooms (kNoStoreroomAccess), then frame.guards with their own messages, then each room's
//     settlement lock with its message; then frame.linesRefusal, when given (empty, or a bad line).
//  2. One transaction: the settlement write lock of each storeroom of frame.rooms, in key order (a
//     settlement saved meanwhile takes the voucher into its figures or refuses it, never misses it);
//     each storeroom and the supplier held against their delete at another station (db::Reference:
//     kStoreroomGone, kSupplierGone when one is gone);
//     the header from the key drawer (VoucherKeyOf the date), inserted only while every guard of step
//     1 still holds, so that two stations racing past the pre-check cannot both write: the loser is
//     refused with the first guard that now fails, or LockMessageOf(frame.type);
//     then writeLines(voucherKey, &total, &result), which writes the lines through WriteVoucherLine
//     (or its own statements inside the same transaction) and answers "OK", a status, or a refusal it
//     puts in *result (answer result->status); total, when the writer sets it, is stored as yljine;
//     then the staged rows frame.stagedKeys of frame.staged are cleared, each of them must still be
//     there (else kLineGone and nothing stays written); then, with frame.payable, the supplier's
//     hgyfye moves by ±total (kSupplierGone when the supplier row is gone).
//  3. Any refusal or failure takes the whole transaction back: nothing is written, the staging stays.
//
// What the types put in:
//  - 入库, 退货 (SaveVoucher): positive quantities and prices as staged, yljine = the total of price ×
//    quantity rounded once to the fen, the payable moved, 入库 prices kept in kovarin_lsjg.
//  - 盘点, 倒推出库: signed yldemany/yldemany2 (counted − book, or book − counted), zeros and an empty
//    second unit allowed, yldespshl/yldespshl2 = the counted quantities (VoucherLineRow::counted),
//    the price the average cost at the voucher's date to the fen; no yljine, no payable, stagedKeys =
//    the staged rows the summary added up.
//  - 销售出库: no staging (stagedKeys empty); yljine = the sum of the lines' amounts as written (each
//    line's price × quantity rounded to the fen, so the voucher and its lines agree); frame.guards
//    holds "no valid 销售出库 of this storeroom on this date" (a not-exists guard on kovarin_ylmaster:
//    ylmatype, ylmaflag = 正常, ylmato, ylmadate within the day) with that form's duplicate message,
//    so that two stations cannot book one day.

// One voucher line as a save writes it. counted/counted2 go to yldespshl/yldespshl2 (NULL when unset).
struct VoucherLineRow {
    QString item, unit, unit2;
    db::Quantity quantity, quantity2;
    db::Money price;
    std::optional<db::Quantity> counted, counted2;
};

// Inside a save's transaction: one line of the voucher under a key from the key drawer (the voucher key
// and five digits).
db::Outcome WriteVoucherLine(const QString &voucherKey, const VoucherLineRow &line);

struct VoucherFrame {
    QString type;
    QDateTime date;
    QString user;                               // the signed-in user's key: the access guards
    QString operatorName;                       // ylmajsr: the operator's name
    QVariant supplierCategory, supplier, start; // ylmaghslb, ylmaghs, ylmastart; null: not written
    QString to, remark;                         // ylmato, ylmadesc (trimmed)
    QVector<QPair<QString, QString>> rooms;     // each storeroom of the voucher with its lock message
    QVector<db::Guard> guards;                  // the type's own header guards
    std::function<QString()> linesRefusal;      // the type's line checks before the transaction
    StagingOwner staged;                        // whose staged rows the save clears
    QStringList stagedKeys;
    int payable = 0; // +1 raises frame.supplier's payable by the total, -1 lowers it
};

// Writes the lines of voucherKey: "OK", a status, or *result set to a refusal and its status answered.
// *total, when set, becomes the voucher's yljine.
using VoucherLineWriter =
    std::function<QString(const QString &voucherKey, std::optional<db::Money> *total, db::Outcome *result)>;

// The shared save above. *voucherKey receives the key of the written voucher.
db::Outcome SaveVoucherWith(const VoucherFrame &frame, const VoucherLineWriter &writeLines,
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

} // namespace lumora::stock
