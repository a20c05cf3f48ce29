#pragma once
// The bill records as every desk of the cash desk meets them: the states of a bill and of a table,
// the key formats of bills and lines, the open bill of a table, and the one rule by which a table's
// state follows its bills. No widgets here.
//
// A table is "正用" while an open bill ("进行中" or "存单") stands on it and "空台" otherwise. Every
// operation that puts a bill on a table or takes one off it runs in one transaction that first
// holds the table's write lock (LockTable), then re-reads what it acts on by key with the state it
// needs (a guarded statement whose changed-row count decides), and ends by setting the table's state
// with MarkTableInUse or FreeTableIfNoOpenBill. So two stations acting on one table run one after
// the other, and a table is never shown free with a bill on it, nor busy with none.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"

#include <QString>
#include <QStringList>

namespace lumora::dining {

// ---- states ----
inline const QString kBillReserved = QStringLiteral("预定");
inline const QString kBillOpened = QStringLiteral("进行中");
inline const QString kBillSaved = QStringLiteral("存单");
inline const QString kBillCompleted = QStringLiteral("完成");
inline const QString kBillCancelled = QStringLiteral("取消");
inline const QString kBillMerged = QStringLiteral("合台");
inline const QString kTableFree = QStringLiteral("空台");
inline const QString kTableInUse = QStringLiteral("正用");
// The states of a line: saved (decdflag), kitchen print (dechuda) and hold (deqcflag).
inline const QString kLineUnsaved = QStringLiteral("未存");
inline const QString kLineSaved = QStringLiteral("已存");
inline const QString kLineUnprinted = QStringLiteral("未打印");
inline const QString kLinePrinted = QStringLiteral("已打印");
inline const QString kLineNoPrint = QStringLiteral("免打印");
inline const QString kLineCalledUp = QStringLiteral("叫起");
inline const QString kLineHeld = QStringLiteral("等叫");
inline const QString kYes = QStringLiteral("是");
inline const QString kNo = QStringLiteral("否");

// The condition of an open bill, to stand in a statement's text beside other conditions
// ("... and " + kOpenBillCondition): the states are the system's own words, never typed input.
inline const QString kOpenBillCondition = QStringLiteral("udflag in ('进行中', '存单')");

// ---- keys ----
// A bill's key: the server date "yyyymmdd" and 4 digits, over the bills and their history twin.
db::KeyFormat BillKeyFormat(const QString &serverDay);
// A line's key: the bill key and 3 digits, over the lines and their history twin.
db::KeyFormat LineKeyFormat(const QString &billKey);

// ---- the open bill of a table ----
// The key of the first open bill standing on the table under that number (the table's own number or
// one of its seats), into *billKey; "" when there is none. *billKey is cleared first, so a failed
// read never leaves the key of an earlier table.
QString FindTableBill(const QString &tableKey, const QString &tableNumber, QString *billKey);

// ---- inside an operation's transaction ----
// Holds the table's write lock until the transaction ends (db::LockForWrite).
QString LockTable(const QString &tableKey);
// The table becomes "正用".
db::Outcome MarkTableInUse(const QString &tableKey);
// The table becomes "空台" only while no open bill stands on it, in one statement; rows == 0 when a
// bill still stands there (or the table is gone).
db::Outcome FreeTableIfNoOpenBill(const QString &tableKey);

// The promotion type whose categories take the bill's discount (the whole-bill rate of the bill
// window and of checkout).
inline const QString kBillDiscountPromotion = QStringLiteral("cx000003");

// The in-use mark udczflag: "是" while a bill window or checkout shows the bill, "否" once it closed.
QString MarkBillInUse(const QString &billKey, bool inUse);

// ---- the amount rules of a line ----
// before = quantity × (price + markup), to the fen; after = before × discount ÷ 100, to the fen. A gift
// line keeps its amounts (the bill window leaves it out of its totals); a returned line is left out
// of the window, of saving and of the order tickets.
struct LineAmounts {
    db::Money before; // dejine
    db::Money after;  // dezhjine
};
LineAmounts AmountsOf(db::Quantity quantity, db::Money price, db::Money markup, db::Rate discount);

// The refusal of a line's figures that its columns cannot hold, "" when they fit, named by the box that
// changes them: a quantity (demany, demany2) whose amount with the price and its markup (dejine) a
// Money would not hold names the largest quantity that price takes ("“数量”超出范围，最大为
// 9999999999.999！"); a markup (dejiajia) the largest the quantity takes ("“加价”…"); an amount after the
// discount (dezhjine) beyond a Money "“折后金额”…".
QString LineQuantityRefusal(db::Quantity quantity, db::Quantity quantity2, db::Money price, db::Money markup,
                            db::Rate discount);
QString LineMarkupRefusal(db::Quantity quantity, db::Money price, db::Money markup, db::Rate discount);

// The table-count factor dehcnum of a line: 1 as every writer of lines writes it, n after a save
// with "桌数" (the kitchen ticket divides the quantity by it). Never a day's dish serial: that is
// CrossingOffSerial.
inline constexpr int kTableCountOne = 1;

// The crossing-off serial of a line, the text of its kitchen ticket's bar code and what the pass
// scans: the last kCrossingOffSerialLength characters of its key (month, day, bill number and line
// number), the whole key when it is no longer. The key is taken without its surrounding blanks, so a
// key read back padded (a fixed-width column) prints the serial the pass finds it by.
inline constexpr int kCrossingOffSerialLength = 11;
QString CrossingOffSerial(const QString &lineKey);

// ---- the state guard of the bill window ----
// What every action of the bill window that changes a bill says when the bill is no longer open
// (nor a reservation): another station checked it out or cancelled it.
inline const QString kBillClosed = QStringLiteral("此帐单已经结帐！");
// Inside the action's transaction: holds the bill's row while it is "进行中", "存单" or "预定", so
// that a checkout at another station waits for the action, and one that came first refuses it
// (refused with kBillClosed; also for a bill that is gone).
db::Outcome HoldOpenBill(const QString &billKey);
// The same look without holding anything, for an action that asks a question first: "OK",
// kBillClosed or the status text.
QString CheckBillOpen(const QString &billKey);

// What an operation says when the bill it was shown is no longer in the state it needs (another
// station checked it out, moved or merged it meanwhile).
inline const QString kBillNoLongerOpen = QStringLiteral("该帐单已经结帐或取消！");

// ---- the lists of checked-out bills ----
// The columns of the bill list and of its line list in grid order, as the cash desk's bill query and
// the reception's consumption records show them.
inline const QString kBillListColumns = QStringLiteral(
    "udrfnbr, udthtainum, udwaiter, uddcczy, udssy, udday, udjztime, udysjine, udzhjine, udssjine, udml, "
    "uddesc, udtwh");
inline const QString kBillLineListColumns = QStringLiteral(
    "derfnbr, deudnbr, despname, deunit, deprice, dejiajia, demany, dejine, dezhjine, dezkl, dezuofa, "
    "deczyname");

} // namespace lumora::dining
