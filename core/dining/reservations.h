#pragma once
// The reservations as the cash desk meets them: the query of the reservation window, the tables
// to filter by, taking a reservation to its table as an open bill and cancelling reservations.
// No widgets here.
//
// A reservation is a bill in the state "预定". Taking one to its table runs in one transaction
// that holds the table's write lock, finds no open bill on the table, turns the reservation into
// an open bill only while it is still "预定" on that table, and marks the table in use: two
// stations taking two reservations of one table leave one open bill, and a reservation cancelled
// or taken meanwhile at another station is refused. A cancel changes a reservation only while it
// is still "预定"; a cancel of a list changes all of them or none.
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::dining {

// The first entry of the table filter: every table.
inline const QString kAllReservationTables = QStringLiteral("--全部--");

// The refusals of the reservation operations.
inline const QString kReservationTableInUse =
    QStringLiteral("此台位正被使用，不能开台，请尽快将该台位结帐或转台！");
inline const QString kReservationGone = QStringLiteral("该预定已经开台或取消，请重新查询！");
inline const QString kCancelReasonRequired = QStringLiteral("取消原因不可为空！");

// What the query filters by. start and end are "yyyy-MM-dd HH:mm:ss", both inclusive, on the
// expected arrival. An empty tableKey or kAllReservationTables takes every table; an empty remark
// or name filters nothing, any other is a part the remark (uddesc) or the booking name (udname)
// contains, taken literally ("%" and "_" are no wildcards).
struct ReservationFilter {
    QString start;
    QString end;
    QString tableKey;
    QString remark;
    QString name;
};

// The columns of the query's rows, in this order.
enum ReservationColumn {
    kResTableNumber, // thtainum
    kResArrival,     // udgjdate
    kResOpened,      // udday
    kResMember,      // hgname
    kResGuests,      // udnumber
    kResContact,     // hglink
    kResTelephone,   // hgtel
    kResMobile,      // hgmobile
    kResWaiter,      // udwaiter
    kResRemark,      // uddesc
    kResBillKey,     // udrfnbr
    kResTableKey,    // udtwh
    kResColumnCount
};

// The reservations ("预定") of the filter with their table and their member, ordered by table key,
// then arrival. A reservation whose table or member row is missing is not listed. On failure *rows
// is left as it was and the status is answered.
QString QueryReservations(const ReservationFilter &filter, std::shared_ptr<db::RecordSet> *rows);

// A table of the filter's list: key and number, trimmed.
struct ReservationTable {
    QString key;
    QString number;
};
// Every table by number.
QString ListReservationTables(QVector<ReservationTable> *tables);

// Takes the reservation billKey on tableKey to its table: it becomes "进行中" with the server's
// time as its opening time (udday), nothing else of it changes, and the table becomes "正用".
// Answers "OK"; kReservationTableInUse while an open bill stands on the table; kReservationGone
// when the reservation is no longer "预定" on that table; the status of a failed statement. The
// server's time is read first: when it cannot be read nothing is written and the answer is why.
QString TakeReservationToTable(const QString &billKey, const QString &tableKey);

// Cancels the reservation: "取消" with the reason as typed (blanks at its ends kept) in udyuanyin.
// Refused with kCancelReasonRequired for a reason of blanks, kReservationGone when the
// reservation is no longer "预定".
QString CancelReservation(const QString &billKey, const QString &reason);

// Cancels every reservation of billKeys with the same reason, in one transaction: when one of them
// is no longer "预定" (kReservationGone) or a statement fails, none is cancelled.
QString CancelReservations(const QStringList &billKeys, const QString &reason);

} // namespace lumora::dining
