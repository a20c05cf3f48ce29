#pragma once
// The kitchen tickets about chosen lines of a bill, through the one kitchen router (kitchenrouter.h):
// hurry "催菜单", call-up "叫起单" and the return ticket "退菜单". A line that no row carries (no
// department of the table's area cooks it, and the local ticket is off) is named in the answer, so
// that nobody takes it for sent. No widgets here.
#include "dining/kitchenrouter.h"

#include <QString>
#include <QStringList>

namespace lumora::dining {

inline const QString kHurryTicketKind = QStringLiteral("催菜单");
inline const QString kCallUpTicketKind = QStringLiteral("叫起单");
inline const QString kReturnTicketKind = QStringLiteral("退菜单");
// The reception desk's ticket of the lines it cancelled; printhub prints it as a kitchen ticket.
inline const QString kCancelTicketKind = QStringLiteral("取消菜单");

inline const QString kReturnLineGone = QStringLiteral("该退菜记录已不存在！");

// "商品“A”、“B”没有可送达的厨房或传菜部，未送厨！"
QString NoKitchenMessage(const QStringList &itemNames);

// The item names (despname) of those lines of billKey whose keys are given, in the order given;
// keys of other bills drop out.
QString ReadLineNames(const QString &billKey, const QStringList &lineKeys, QStringList *names);

// What a ticket about chosen lines reached.
struct LineTickets {
    int rows = 0;
    QStringList carried;        // line keys some row carries
    QStringList unreachedNames; // item names of the lines no row carries
};

// The ticket of kind about the lines of billKey among lineKeys (whatever their states), routed on
// tableKey's table and narrowed to reach, op's name in ddperson. Joins the caller's transaction.
QString SendLineTickets(const QString &kind, const QString &billKey, const QString &tableKey,
                        const QStringList &lineKeys, KitchenReach reach, const session::User &op,
                        LineTickets *sent);

// The hurry ticket "催菜单" of chosen lines of a bill, routed, op's name in ddperson: "OK", the
// NoKitchenMessage of the lines no row carries, or the status of a send that failed. *sent, when
// given, receives what the ticket reached; its unreachedNames are empty unless it was sent. (The
// bill window's call-up ticket goes out with its marks: CallUpLines, billmarks.h.)
QString QueueHurryTickets(const QString &billKey, const QString &tableKey, const QStringList &lineKeys,
                          const session::User &op, LineTickets *sent = nullptr);
// The return ticket "退菜单" of the one line that carries a return, op's name in ddperson; marks that
// line printed. kReturnLineGone when the line is not on the bill.
QString QueueReturnTicket(const QString &billKey, const QString &tableKey, const QString &lineKey,
                          const session::User &op);

// The cancel ticket "取消菜单" of every line of billKey that carries a return reason and is still
// "未打印", routed on tableKey's table; the lines some row carries become "已打印" in the same
// transaction, behind the bill's state guard (kBillClosed). A line no row carries stays "未打印",
// so the next cancel on the bill takes it again. *sent tells what the ticket reached. op's name is in
// ddperson.
QString QueueCancelTickets(const QString &billKey, const QString &tableKey, const session::User &op,
                           LineTickets *sent);

} // namespace lumora::dining
