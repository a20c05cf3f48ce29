#pragma once
// Month-end settlement of a storeroom: the computation of each item's opening, inbound, outbound and
// closing figures between two settlement instants, the save of a settlement (header in
// kovarin_kfpdmaster, one line per item in kovarin_kfpddetail), the query of the saved ones and their
// void. Nothing here shows a message or touches a widget; the grids' texts are
// storekeeper/stockfigures.h, the settlement workbook storekeeper/settlementbook.h.
//
// The period of a settlement runs from just after the storeroom's previous valid settlement (the one
// with the greatest key) up to and including the settlement instant of the chosen month; a storeroom
// never settled takes every voucher up to that instant. An item's opening is its position at the
// previous settlement as book stock sees it: its line there, or, when that settlement left it out,
// the older line book stock opens from together with the vouchers between that line and the
// previous settlement. So the closing figures always agree with book stock at the instant.
//
// Figures are exact fixed point while computed. The save stores each quantity whole, to the three
// places of its column, as the vouchers are saved, so a stored closing quantity is the stored
// opening + inbound − outbound and book stock reads back what it was; each amount is rounded to
// the fen on its own, so a stored closing amount may differ by 0.01 from the stored
// opening + inbound − outbound.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/recordset.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <vector>

namespace lumora::stock {

inline const QString kSettlementType = QStringLiteral("结算单");
inline const QString kAllChoice = QStringLiteral("--全部--");

// Messages of the settlement windows.
inline const QString kNoCategoryTicked = QStringLiteral("请选择商品类别！");
inline const QString kSettlementMonthTooEarly =
    QStringLiteral("本次结算的时间比上次结算的时间早，请重新选择时间！");
inline const QString kSettlementMonthNotOver = QStringLiteral("本月还没有结束，不能结算！");
inline const QString kNoSettlementClockSet =
    QStringLiteral("结算日期或结算时间没有设置或不正确，请先在“结算时间设置”中设置！");
inline const QString kNothingToSave = QStringLiteral("没有符合条件的记录！");
inline const QString kSettlementSaved = QStringLiteral("保存成功！");
inline const QString kNoStoreroomChosen = QStringLiteral("请选择库房！");
inline const QString kStoreroomNotYours = QStringLiteral("您没有该库房的权限！");
inline const QString kAlreadyVoid = QStringLiteral("此单据已经是作废状态！");
// A settlement whose earlier vouchers went to the history tables stays: book stock would lose them.
inline const QString kSettledVouchersArchived = QStringLiteral("该结算之前的单据已转移到历史表，不能作废！");
inline const QString kSettlementGone = QStringLiteral("该单据不存在或您没有该库房的权限！");
inline const QString kVoidDone = QStringLiteral("作废成功!");
inline const QString kVoidQuestion = QStringLiteral("您确认要作废该单据吗？");
inline const QString kChooseRecordToPrint = QStringLiteral("请选择要打印的记录！");

// The name a save of a storeroom's settlement and every voucher save of that storeroom hold
// (db::LockForWrite) for their transaction, so that a voucher is either in the settled figures or
// meets the saved settlement.
QString SettlementWriteLock(const QString &storeroom);

// The statement of the items the storeroom's settlement lists, its values into *values: every item
// (sprfnbr, usname, spname_cn, spunit, spunit2) with a line in a valid voucher of the storeroom (a
// transfer's target or source) or in a valid settlement of it, by category order, number code and key.
QString SettlementItemsSql(const QString &storeroom, QVariantList *values);

// The settlement of one storeroom for one month.
struct SettlementMonth {
    QString storeroom;
    int year = 0;
    int month = 0; // 1–12
};

// The storeroom's previous valid settlement (greatest key).
struct PreviousSettlement {
    bool found = false;
    QString key;
    QString at; // its ylmadate, "yyyy-MM-dd HH:mm:ss"
};
QString ReadPreviousSettlement(const QString &storeroom, PreviousSettlement *previous);

// One item's figures. Amounts are exact (price × quantity) until they are shown or stored.
struct SettlementLine {
    QString item; // sprfnbr
    QString category, name, unit, unit2;
    db::Quantity openQuantity, openQuantity2;
    db::UnitCost openAmount;
    db::Quantity inQuantity, inQuantity2;
    db::UnitCost inAmount;
    db::Quantity outQuantity, outQuantity2; // net of stocktake differences
    db::UnitCost outAmount;

    db::Quantity closeQuantity() const { return openQuantity + inQuantity - outQuantity; }
    db::Quantity closeQuantity2() const { return openQuantity2 + inQuantity2 - outQuantity2; }
    db::UnitCost closeAmount() const { return openAmount + inAmount - outAmount; }
};

// One of a line's four groups (期初, 入库, 出库, 期末) as the list shows it and the save stores it.
struct SettlementFigures {
    db::Quantity quantity; // whole, three places
    db::Money amount;      // rounded to the fen on its own
    db::Quantity quantity2;
};
inline constexpr int kSettlementGroups = 4;

// A line's figures as the save stores them and the list shows them: every quantity whole, every
// amount rounded to the fen on its own.
struct StoredSettlementLine {
    QString item, category, name, unit, unit2;
    SettlementFigures figures[kSettlementGroups]; // 期初, 入库, 出库, 期末
    db::Money unitPrice; // 期末金额 ÷ 期末数量 of the exact figures, 0 when the quantity is 0
};
StoredSettlementLine AsStored(const SettlementLine &line);
// Lines read back from a saved settlement are already in the stored form.
StoredSettlementLine StoredLine(const QString &item, const QString &category, const QString &name,
                                const QString &unit, const QString &unit2,
                                const SettlementFigures (&figures)[kSettlementGroups]);

struct SettlementResult {
    SettlementMonth month;
    QDateTime start; // exclusive; invalid for a storeroom never settled
    QDateTime end;   // inclusive: the settlement instant of the month
    PreviousSettlement previous;
    QVector<SettlementLine> lines; // by category order, then item number code
};

// Computes the settlement of the month. Refusals: kNoStoreroomChosen, kNoSettlementClockSet (the
// stored day or time is no day or no time), kSettlementMonthNotOver (the month's settlement instant
// is still ahead of the server's clock: a voucher of the rest of the month would meet a settled
// month), kSettlementMonthTooEarly (the previous settlement is of this month or later), or the
// status of a failed read (the server's clock among them). Writes nothing.
db::Outcome ComputeSettlement(const SettlementMonth &month, SettlementResult *result);

// Saves the settlement of the month as operator, recomputed inside its transaction under the
// storeroom's write lock: the figures saved are those of the vouchers then stored, for the items of
// `items` (the list's rows, in the recomputed order). Refusals as ComputeSettlement's, and
// kNothingToSave for an empty item list. The user must work in the storeroom (kStoreroomNotYours).
// *key gets the settlement's key; *saved, when given, the lines saved.
db::Outcome SaveSettlement(const SettlementMonth &month, const QStringList &items, const QString &userKey,
                           const QString &operatorName, QString *key,
                           QVector<SettlementLine> *saved = nullptr);

// ---- The settlement query -----------------------------------------------------------------------

struct SettlementFilter {
    QString start, end;         // "yyyy-MM-dd HH:mm:ss", both inclusive
    QString storeroom;          // a key, or "" for every storeroom of the user
    QString number;             // part of the key; blanks alone match every one
    QString state = kAllChoice; // "正常", "作废" or "--全部--"
};

// ylmarfnbr, fkname, ylmadate, ylmajsr, ylmadesc, ylmaflag, ylmato of the settlements in the user's
// storerooms that match, by key. Another user's storeroom is never listed, also when named.
std::shared_ptr<db::RecordSet> QuerySettlements(const SettlementFilter &filter, const QString &userKey,
                                                QString *status);
// The statement QuerySettlements runs, its values into *values.
QString SettlementsSql(const SettlementFilter &filter, const QString &userKey, QVariantList *values);

// The lines of a settlement whose item and category still exist, by category order and number code.
QString ReadSettlementLines(const QString &key, QVector<StoredSettlementLine> *lines);

// Voids the settlement of key: only in the user's storerooms, only the storeroom's newest valid one
// (kLockSettlementVoid for an older one), only once (kAlreadyVoid), under the storeroom's write lock.
db::Outcome VoidSettlement(const QString &key, const QString &userKey);

// ---- The condition line ------------------------------------------------------------------------

// The categories part of the condition line: the ticked names joined by ",", "全部" when every one
// (or none of none) is ticked.
QString TickedCategoriesText(const QStringList &ticked, int categoryCount);

} // namespace lumora::stock
