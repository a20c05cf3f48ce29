#pragma once
// The statements of the table pickers: the tables a picker offers and the four operations on bills
// and tables behind them (moving a bill to a free table, merging a bill into another, moving single
// lines to another bill, copying a bill's lines into another). No widgets here.
//
// Every operation runs in one transaction that first holds the write locks of the tables it works
// on, always in key order (so two stations never wait for each other crosswise), and then re-reads
// each bill by key in the state it needs through a guarded statement: a bill another station checked
// out, moved or merged meanwhile, or a free table another station took meanwhile, refuses the whole
// operation and nothing of it is written. Each answers "OK", the status text of a failed statement
// or the refusal, which the dialog shows titled "信息".
#include "session/session.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace lumora::dining {

// One entry of a picker's list: a free table (billKey empty) or one open bill standing on a table
// under its number (the table's own number or one of its seats). Texts trimmed.
struct PickerEntry {
    QString tableKey; // thrfnbr
    QString number;   // thtainum of a free table, udthtainum of a bill
    QString billKey;  // udrfnbr of the open bill; "" for a free table
};

// The free tables ("空台") placed on the scheme, by table number.
QString ListFreeTables(const QString &schemeKey, QVector<PickerEntry> *entries);

// The open bills standing on the tables placed on the scheme, one entry per bill, except the bill
// ownBillKey (told by its key: another table's number may equal a seat number of the opener's
// table). By number, then bill key.
QString ListOpenBills(const QString &schemeKey, const QString &ownBillKey, QVector<PickerEntry> *entries);

// The open bill behind a picked entry: the first open bill on the table under that number, "" when
// none is there any more (FindTableBill).
QString PickedBill(const QString &tableKey, const QString &number, QString *billKey);

// What the operations refuse with besides kBillNoLongerOpen of billrecords.h.
inline const QString kTableTaken = QStringLiteral("该台位已经被使用，请重新选择！");
inline const QString kNoBillToMerge = QStringLiteral("该台位没有可合并的帐单！");
inline const QString kNoBillToReceive = QStringLiteral("该台位没有可转入的帐单！");
inline const QString kNoBillToCopy = QStringLiteral("该台位没有可复制的帐单！");
inline const QString kNoLinesChosen = QStringLiteral("请选择要转台的商品！");
inline const QString kLinesNoLongerOnBill = QStringLiteral("所选商品已经不在该帐单中，请重新选择！");
inline const QString kLineTicketWaiting = QStringLiteral("所选商品的厨房单还没有打印出来，请打印后再转台！");

// Moves the open bill standing on sourceTable to targetTable under targetNumber (a bill under a
// seat number takes the plain number of its new table). Refused with kTableTaken when an open bill
// stands on the target by now, and with kBillNoLongerOpen when the bill is no longer open on the
// source table. The target becomes "正用"; the source "空台" when no open bill remains on it, which
// *sourceFreed tells (the map is then to be rebuilt).
QString MoveBill(const QString &billKey, const QString &sourceTable, const QString &targetTable,
                 const QString &targetNumber, bool *sourceFreed);

// Merges the picked bill into the opener's: every line of the picked bill (returned, gift and
// unsaved ones too) goes to the opener's bill with its key, states and amounts; the picked bill is
// closed "合台" with the remark "合台单号：" + the opener's bill key; the picked table becomes
// "空台" when no open bill remains on it, which *pickedFreed tells. Refused with kNoBillToMerge when
// no bill was picked (or the opener's own), with kBillNoLongerOpen when either bill is no longer open
// (the picked one also when it no longer stands on pickedTable).
QString MergeBill(const QString &openerTable, const QString &openerBill, const QString &pickedTable,
                  const QString &pickedBill, bool *pickedFreed);

// Moves the lines of lineKeys from the source bill to the target bill, all or none: each only while
// it still stands on the source bill (else kLinesNoLongerOnBill). Both bills must still be open
// (kBillNoLongerOpen); no bill or table state changes, even when the source bill is left empty.
// A line whose kitchen ticket (or hurry or order-list ticket) still waits in the print queue stays
// where it is until the ticket is printed: kLineTicketWaiting.
// Refused with kNoBillToReceive without a target (or the source itself), kNoLinesChosen without lines.
QString MoveLines(const QString &sourceTable, const QString &sourceBill, const QStringList &lineKeys,
                  const QString &targetTable, const QString &targetBill);

// Copies the picked bill's lines that are not returned, in line-key order, into the opener's bill as
// new unsaved, unprinted lines under new keys of the opener's bill, taken by orderTaker, table count
// 1, with the promotion links of their item's category. The copy of a gift line is an ordinary line
// with the gift's amounts; a gift whose amounts were zeroed (the reception desk's) is copied at its
// full amounts, dezkl 100 and dezhjine = dejine, as taking the gift back would leave it. Neither table nor
// the picked bill changes. *copied tells the lines added. Refused with kNoBillToCopy when no bill was picked
// (or the opener's own), with kBillNoLongerOpen when either bill is no longer open.
QString CopyBill(const QString &openerTable, const QString &openerBill, const QString &pickedTable,
                 const QString &pickedBill, const session::User &orderTaker, int *copied);

} // namespace lumora::dining
