#pragma once
// Restoring a checked-out bill: the bill goes back, saved ("存单") and with its stock not yet
// deducted ("未消库"), onto a free table of the area where it stood; its payment and points rows
// and its stock vouchers are voided, the members get back what its checkout took and gave, and the
// voided vouchers' quantities are taken off the sales-outbound counters of kovarin_tz. No widgets
// here.
//
// All of it is one transaction that first holds the chosen table's write lock and then claims the
// table (still free) and the bill (still "完成") by guarded updates: a second station restoring
// the same bill, or putting another bill on that table, is refused and writes nothing, so a member
// is credited once. Every card or charge payment is credited to its own member by the amount it
// paid, and every points row is taken from its own member, each by a relative update; a member who
// no longer has the points a row gave (exchanged since) refuses the whole restore.
#include <QString>
#include <QVector>

namespace lumora::dining {

inline const QString kRestoreNeedsTable = QStringLiteral("请先选择要恢复到的台位！");
inline const QString kRestoreTableTaken = QStringLiteral("该台位已经不是空台，请重新选择！");
inline const QString kBillNotRestorable = QStringLiteral("该帐单已经不是结帐完成的帐单，不能恢复！");
inline const QString kRestorePointsExchanged = QStringLiteral("该帐单所得积分已被兑换，不能恢复！");

struct RestoreTable {
    QString key;    // thrfnbr, trimmed
    QString number; // thtainum, trimmed
};

// The free tables ("空台") of the area of the table the bill stood on, by key.
QString ListRestoreTables(const QString &originalTable, QVector<RestoreTable> *tables);

// Restores the bill onto the table, under the table's number. Refused with kRestoreNeedsTable
// without a table, kRestoreTableTaken when the table is no longer free (or gone),
// kBillNotRestorable when the bill is not (or no longer) "完成", kRestorePointsExchanged when a
// member's points would go below zero.
QString RestoreBill(const QString &billKey, const QString &tableKey);

} // namespace lumora::dining
