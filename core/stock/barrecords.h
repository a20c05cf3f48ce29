#pragma once
// The bar's storeroom: its scope (the lists 酒水类别 and 酒水库房 of kovarin_dict), its inbound and
// return vouchers (js_master, js_detail) and their void.
//
// A voucher being entered is staged in kovarin_temp through the storeroom core's staging (StageLine,
// ReadStagedLines, ClearStagedLines), under its type, the user, ThisStation() and the bar storeroom.
// A save writes the header, the lines and the total and clears the saved staged lines in one
// transaction, under the bar storeroom's write lock (BarWriteLock), which the stocktake's save takes
// too. No voucher may be saved or voided while its date lies at or before the end of a valid stocktake
// window of its storeroom: the stocktake has counted it (or counted the days before it).
//
// Nothing here shows a message or touches a widget.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/recordset.h"
#include "stock/stagingrecords.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace lumora::stock {

// Voucher types and states as stored in ylmatype and ylmaflag.
inline const QString kBarInbound = QStringLiteral("酒水入库");
inline const QString kBarReturn = QStringLiteral("酒水退库");
inline const QString kBarStocktake = QStringLiteral("酒水盘点");
inline const QString kBarValid = QStringLiteral("正常");
inline const QString kBarVoid = QStringLiteral("作废");

// The scope lists of kovarin_dict.
inline const QString kBarCategoryList = QStringLiteral("酒水类别");
inline const QString kBarStoreroomList = QStringLiteral("酒水库房");

// Every date of the bar's tables is compared as this text.
inline const QString kBarTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// A date of the bar's tables as read back: the text above, or ISO as a driver may hand it.
QDateTime BarTimeOf(const QVariant &value);
// The same date as the text above, for a caller that only shows it: a stored text of that form comes
// back as it is, with no local time made (each costs the C library a look at the time zone's file),
// also for an hour the local clock skips; any other is BarTimeOf's reading, empty where it reads none.
QString BarTimeText(const QString &stored);

// The fields of a read as the bar's rows keep them, field being read.field(row, column) (or of
// read.fields, which reads a row's at once), with no QVariant made of a text or a real:
// a text trimmed where the set holds it, NULL as the empty text;
QString BarFieldText(const db::RecordSet &read, int row, int column, const db::RecordSet::Field &field);
// a figure as Fixed::FromValue reads it, a real (as SQLite keeps a figure) taken as it is.
std::optional<db::Money> BarMoneyField(const db::RecordSet &read, int row, int column,
                                       const db::RecordSet::Field &field);

// Refusals.
inline const QString kBarDateTaken = QStringLiteral("该日期已经盘点过，不能录入或作废单据！");
inline const QString kBarChooseStoreroom = QStringLiteral("请选择库房");
inline const QString kBarStoreroomNotListed = QStringLiteral("该库房不是酒水库房，不能保存！");
inline const QString kBarNoOperator = QStringLiteral("没有登录的操作员，不能保存！");
inline const QString kBarBadType = QStringLiteral("单据类型不正确！");
inline const QString kBarAlreadyVoid = QStringLiteral("此单据已是作废状态！");
inline const QString kBarVoucherGone = QStringLiteral("该单据已不存在！");
// "商品：" + name + one of these.
inline const QString kBarLineNoUnit = QStringLiteral("，单位不可为空！");
inline const QString kBarLineBadQuantity = QStringLiteral("，数量不可为零或内容不是数字！");
inline const QString kBarLineBadPrice = QStringLiteral("，单价不可为空或内容不是数字！");
inline const QString kBarLineGone = QStringLiteral("该行已被删除，请刷新后重新录入！");

struct BarKeyedName {
    QString key, name; // name "无" where the row has none
};

// ---- Scope -----------------------------------------------------------------------------------------

// The candidates of a scope list: the menu categories (商品类, by usorder) or every storeroom.
QString ReadScopeCandidates(const QString &list, QVector<BarKeyedName> *rows);
// The listed rows that still exist, in the candidates' order.
QString ReadScope(const QString &list, QVector<BarKeyedName> *rows);
// Replaces the list by keys (each once, trimmed, empty ones dropped), in one transaction. The rows
// named are held against their delete at another station meanwhile (db::Reference): one that is gone
// refuses the save with kChosenCategoryGone or kChosenStoreroomGone.
db::Outcome SaveScope(const QString &list, const QStringList &keys);
// The bar's storerooms and categories as the forms offer them.
inline QString ReadBarStorerooms(QVector<BarKeyedName> *rows) {
    return ReadScope(kBarStoreroomList, rows);
}
inline QString ReadBarCategories(QVector<BarKeyedName> *rows) {
    return ReadScope(kBarCategoryList, rows);
}

// ---- What the entry form picks from ----------------------------------------------------------------

struct BarPickItem {
    QString key, name, unit;
    std::optional<db::Money> price; // spprice, the price a line is staged at unless one is typed
    QString pinyin, code;
};

// The items of one category, in key order.
QString ReadBarCategoryItems(const QString &categoryKey, QVector<BarPickItem> *rows);
// The items of every menu category whose pinyin code, number code or name begins with text (as plain
// text: "%" and "_" match themselves); a blank text finds nothing.
QString SearchBarItems(const QString &text, QVector<BarPickItem> *rows);

// ---- Vouchers --------------------------------------------------------------------------------------

// The name of the write lock that serialises the writes of one bar storeroom.
QString BarWriteLock(const QString &storeroom);

// Keys: the server date "yyyymmdd" at saving and 3 digits, one counter for the three types; a line's
// key its voucher's and 4 digits.
db::KeyFormat BarVoucherKeyOf(const QDate &serverDate);
db::KeyFormat BarLineKeyOf(const QString &voucherKey);

// The staging owner of a voucher being entered at this station.
stock::StagingOwner BarStagingOwner(const QString &type, const QString &user, const QString &storeroom);

struct BarVoucherDraft {
    QString type = kBarInbound; // kBarInbound or kBarReturn
    QDateTime date;             // the voucher's date and time (whole seconds)
    QString storeroom;
    QString user;         // the signed-in user's key (staging)
    QString operatorName; // ylmajsr
    QString remark;
};

// The refusal of the first bad line in list order, "" when all pass: a unit, a quantity above 0 as
// saved (three decimals) and a price not below 0, the figures within their columns (LineFigureRefusal);
// then lines whose amounts add up past the voucher's 金额合计 (TotalRefusal).
QString BarLineRefusal(const QVector<stock::StagedLine> &lines);

// The voucher's total as stored: Σ saved quantity × saved price, rounded once to the fen.
db::Money BarVoucherTotal(const QVector<stock::StagedLine> &lines);

// Saves the lines (as ReadStagedLines gave them) as a voucher; *voucherKey receives its key. No lines:
// "OK" with nothing written and an empty key. Refusals before and inside the transaction; any refusal
// or failure writes nothing and leaves the staging as it was. Each line's item is held against its
// delete at another station until the voucher is written (stock::LineItem).
db::Outcome SaveBarVoucher(const BarVoucherDraft &draft, const QVector<stock::StagedLine> &lines,
                           QString *voucherKey = nullptr);

// Voids an inbound or return voucher: refused when it is void already (kBarAlreadyVoid), gone, or
// dated within a valid stocktake window of its storeroom (kBarDateTaken).
db::Outcome VoidBarVoucher(const QString &voucherKey);
// The void both a voucher and a stocktake take: in one transaction under the storeroom's write lock,
// stillVoidable reads what may stop it (a refusal or a failure stops it, "OK" lets it go), then the
// state goes from 正常 to 作废 by a guarded update, so that of two voids at once one is refused.
db::Outcome VoidBarRecord(const QString &key, const QString &storeroom,
                          const std::function<db::Outcome()> &stillVoidable);

// ---- The queries -------------------------------------------------------------------------------------

struct BarVoucherFilter {
    QString type;         // kBarInbound, kBarReturn or kBarStocktake
    QString storeroom;    // ylmato
    QString state;        // kBarValid, kBarVoid; empty: both
    QString number;       // part of the key; blanks alone: none
    QDateTime start, end; // ylmadate, both included
};

struct BarVoucherRow {
    QString key, storeroom, storeroomName, handler, remark, state;
    QString date, start, end; // kBarTimeFormat texts (BarTimeText); start and end: a stocktake's window
    db::Money total;
};

// The vouchers of the filter in key order; *rows is cleared first.
QString ReadBarVouchers(const BarVoucherFilter &filter, QVector<BarVoucherRow> *rows);
// The SQL ReadBarVouchers runs, its values into *values.
QString BarVouchersSql(const BarVoucherFilter &filter, QVariantList *values);

struct BarLineRow {
    QString line, item, name, unit;
    std::optional<db::Money> price;
    std::optional<db::Quantity> quantity;                   // inbound and return lines
    db::Quantity opening, inbound, returned, sold, closing; // stocktake lines
    db::UnitCost amount() const;                            // price × quantity, 0 where either is missing
};

// The lines of a voucher whose item still exists, in line order.
QString ReadBarLines(const QString &voucherKey, QVector<BarLineRow> *rows);

// Stages a voucher's lines again as a voucher of type being entered by user at this station, in place of
// what the user staged for that type and the voucher's storeroom; one transaction. *storeroom receives
// the voucher's storeroom. Refused with kBarNothingToCopy when the voucher has no line.
inline const QString kBarNothingToCopy = QStringLiteral("该单据明细为空，不能复制！");
db::Outcome CopyBarVoucher(const QString &voucherKey, const QString &type, const QString &user,
                           QString *storeroom = nullptr);

// The guard text "the voucher date ? is not reached by a valid stocktake of storeroom ?" as a
// condition, for the statements that write under it (two values: storeroom, date).
QString NotStocktakenCondition(const QString &storeroomColumn, const QString &dateColumn);

} // namespace lumora::stock
