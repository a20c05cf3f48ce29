#pragma once
// Saving a bill: the table count of a line "桌数" applied once to the new lines, the new lines
// stamped with the sending time, the order list "菜单" for the local printer, the bill "存单" and
// its lines "已存", and the order tickets "点菜单" of the lines not yet printed, routed by the one
// kitchen router. The sending time is the server's, but always later than every sending time
// already on the bill, so that it tells the lines of one save from those of every other: the print
// service titles an order ticket "加菜单" only for lines an earlier save sent. All of it is one
// transaction behind the bill's state guard, on the lines read at its start, by key: a line another
// station adds meanwhile stays "未存" and "未打印" and goes with the next save, and a second press
// finds the table count already applied. Only the lines some ticket row carries become "已打印";
// those no kitchen takes are named. No widgets here.
#include "db/decimal.h"
#include "session/session.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace lumora::dining {

inline const QString kTableCountName = QStringLiteral("桌数");
inline const QString kOrderTicketKind = QStringLiteral("点菜单");
inline const QString kOrderListKind = QStringLiteral("菜单");
inline const QString kEmptyBill = QStringLiteral("帐单为空，不能保存！");
// A table count below 1 would zero every new line; one beyond 32767 is no table count.
inline const QString kBadTableCount = QStringLiteral("桌数不正确，不能保存！");
inline constexpr int kLargestTableCount = 32767;
// A table count that some new line's quantity or amount, multiplied, cannot take: "“桌数”超出范围，最大为
// 12！", the largest one every line takes. Both refusals of the table count tell IsTableCountRefusal.
bool IsTableCountRefusal(const QString &status);
inline const QString kBillChangedMeanwhile = QStringLiteral("帐单已被其他站点修改，请重新保存！");

// A line of the bill as the save reads it.
struct SaveLine {
    QString key;                           // derfnbr
    QString itemKey;                       // despnbr
    QString name;                          // despname
    QString saved;                         // decdflag
    QString printed;                       // dechuda
    bool returned = false;                 // deutnbr set
    db::Quantity quantity;                 // demany
    db::Money before;                      // dejine
    db::Money after;                       // dezhjine
    std::optional<db::Quantity> quantity2; // demany2 (NULL stays NULL)
    bool unsavedOrdinary() const;
    bool tableCount() const; // an unsaved ordinary line named "桌数"
};

struct BillForSave {
    QString billKey;
    QString tableKey;        // udtwh: the table whose area routes the tickets
    QVector<SaveLine> lines; // every line of the bill, in key order
    QString lastSent;        // the latest dedytime on the bill, "yyyy-mm-dd hh:mm:ss"; empty for none
};

struct SaveResult {
    int tableCount = 0; // the count applied; 0 without a "桌数" line
    int stamped = 0;    // new lines stamped with the sending time
    bool orderListQueued = false;
    int kitchenRows = 0;
    QStringList printed;        // line keys marked "已打印"
    QStringList unreachedNames; // item names of the lines no kitchen ticket carries (left "未打印")
    QString kitchenNote;        // the routing's message when it queued nothing (no settings row)
};

// How a desk saves. The cash desk applies a "桌数" line and saves a bill whose order tickets have no
// print settings (the lines stay unprinted for a later save); a desk may instead take "桌数" as an
// ordinary dish and refuse the save, writing nothing, while the order ticket has no settings.
struct SaveOptions {
    bool tableCount = true;
    bool kitchenSettingsRequired = false;
};

// The sending time of a save at now ("yyyy-mm-dd hh:mm:ss") on a bill whose latest sending time is
// lastSent: now, or one second after lastSent when now is not later (two saves in one second, a
// clock set back).
QString SendingTime(const QString &now, const QString &lastSent);

// The table count of a "桌数" quantity: halves go to the even neighbour (2.5 → 2, 3.5 → 4);
// nullopt outside 1 to 32767.
std::optional<int> TableCountOf(db::Quantity quantity);

// Inside the caller's transaction, after HoldOpenBill: the bill's table and every line.
QString ReadBillForSave(const QString &billKey, BillForSave *bill);

// Inside the caller's transaction: the save's writes on the lines read. The bill's own row changes
// only while the bill is still open (or a reservation): one row, or kBillClosed and the caller's
// transaction takes every write back. now is the server's time "yyyy-mm-dd hh:mm:ss"; the new
// lines are stamped with SendingTime(now, bill.lastSent). remark, when given, is the remark box's
// text (trimmed into uddesc); the order list and the order tickets carry op's name (ddperson).
QString ApplySave(const BillForSave &bill, const QString &now, const std::optional<QString> &remark,
                  const SaveOptions &options, const session::User &op, SaveResult *result);

// The whole save: the server time, then one transaction of HoldOpenBill, ReadBillForSave and
// ApplySave. "OK", kBillClosed, kEmptyBill, kBadTableCount, a table count beyond its lines or the status text
// (the server's time that could not be read among them); nothing is written unless "OK". The tickets carry
// op's name (ddperson).
QString SaveBill(const QString &billKey, const std::optional<QString> &remark, const session::User &op,
                 SaveResult *result);
// The same with a desk's options; with kitchenSettingsRequired a missing order-ticket setting answers
// MissingSettingsMessage(kOrderTicketKind) and writes nothing.
QString SaveBill(const QString &billKey, const std::optional<QString> &remark, const SaveOptions &options,
                 const session::User &op, SaveResult *result);

} // namespace lumora::dining
