#pragma once
// The cash desk's print requests: pre-bills, order lists, whole-table notices, table-change notices
// and the reservation query's tickets. Each function answers "OK" or the text the caller shows in a
// box titled "信息"; none shows anything itself. Every row carries the name of op, the user who
// sends it (ddperson).
#include "session/session.h"

#include <QString>
#include <QStringList>

namespace lumora::dining {

inline const QString kLocalMenuPrinter = QStringLiteral("菜单"); // [本地打印机] keys
inline const QString kLocalCashierPrinter = QStringLiteral("收银");

QString LocalPrinterKey(const QString &which);

// "预结单" of a bill to the local printer `which`, the area of tableKey's table in ddxnbr/ddto.
QString QueuePreBill(const QString &billKey, const QString &tableKey, const QString &which,
                     const session::User &op);

// "菜单" with every non-returned line key of the bill to the local 菜单 printer (the save's own
// order list carries only the lines it saves); nothing written (and *queued false) when the bill
// has no such line or billKey is empty.
QString QueueWholeOrderList(const QString &billKey, const session::User &op, bool *queued = nullptr);

// The same, only when the local switch of the "菜单" print settings is on (the sharing window's
// and the reservation query's order list).
QString QueueWholeOrderListIfLocalOn(const QString &billKey, const session::User &op);

// Every "存单" bill's pre-bill to the local 收银 printer; *count the bills read.
QString QueueQuickPreBills(const session::User &op, int *count);

// Whole-table notices "打印通知" (settings of "叫起单" for both; missing row:
// "请先到masterdata定义叫起单的打印类型！").
QString PrintCallUpNotice(const QString &billKey, const QString &tableKey, const QString &tableNumber,
                          const session::User &op);
QString PrintHurryNotice(const QString &billKey, const QString &tableKey, const QString &tableNumber,
                         const session::User &op);

// Table-change notices, kind "转台通知" or "合台通知": departments from the non-returned lines of
// billKey (QueueBillNotice) or from the given item keys (QueueItemsNotice), the area of tableKey's
// table; the local row carries "本地转台通知"/"本地合台通知" in ddxnbr and ddto.
QString QueueBillNotice(const QString &kind, const QString &billKey, const QString &tableKey,
                        const QString &text, const session::User &op);
QString QueueItemsNotice(const QString &kind, const QString &billKey, const QString &tableKey,
                         const QStringList &itemKeys, const QString &text, const session::User &op);

// The reservation query's prints.
QString QueueReservationSplitTickets(const QString &billKey, const QString &tableKey,
                                     const session::User &op);
// fields: table number, member, guests, time, waiter
QString QueueReservationTicket(const QStringList &fields, const session::User &op);

} // namespace lumora::dining
