/*
 * Lists reservations and moves them on to an opened or a cancelled bill. A reservation is a row of
 * kovarin_dingdan in the state kBillReserved, so both moves are updates of udflag and create no
 * new bill. Each update also names the state it expects; a reservation taken or cancelled
 * meanwhile at another station no longer matches and is refused with kReservationGone. Taking one
 * to a table also needs the table's lock and marks the table in use in the same transaction.
 */
#include "dining/reservations.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "dining/billrecords.h"
#include "dining/opentable.h"

namespace lumora::dining {

using namespace lumora::db;

namespace {

// One reservation to "取消" with its reason, only while it is still a reservation.
Outcome cancelOne(const QString &billKey, const QString &reason) {
    // The state in the condition does the checking, with no separate read before it that could be
    // out of date by the time of the write. Cancelling the same reservation a second time matches
    // no row and is refused.
    return GuardedWrite(
        QStringLiteral("update kovarin_dingdan set udflag = ?, udyuanyin = ? where udrfnbr = ? and "
                       "udflag = ?"),
        {kBillCancelled, reason, billKey.trimmed(), kBillReserved}, kReservationGone);
}

} // namespace

QString QueryReservations(const ReservationFilter &filter, std::shared_ptr<RecordSet> *rows) {
    // Both joins are inner joins, so a reservation whose table or kovarin_hygl row is missing does
    // not appear in the list.
    QString sql = QStringLiteral(
        "select th.thtainum, ud.udgjdate, ud.udday, hg.hgname, ud.udnumber, hg.hglink, hg.hgtel, "
        "hg.hgmobile, "
        "ud.udwaiter, ud.uddesc, ud.udrfnbr, ud.udtwh from kovarin_dingdan ud "
        "join kovarin_th th on th.thrfnbr = ud.udtwh join kovarin_hygl hg on hg.hgrfnbr = ud.udhgnbr "
        "where ud.udflag = ? and ud.udgjdate >= ? and ud.udgjdate <= ?");
    // Both ends of the period are included. The values are bound by position: each optional
    // condition below must append its text and its value together, and in the same order.
    QVariantList values{kBillReserved, filter.start, filter.end};
    const QString table = filter.tableKey.trimmed();
    if (!table.isEmpty() && table != kAllReservationTables) {
        sql += QStringLiteral(" and ud.udtwh = ?");
        values << table;
    }
    // LikeLiteral and the escape '!' belong together: a % or _ in the filter is matched as that
    // character and not as a wildcard.
    if (!filter.remark.isEmpty()) {
        sql += QStringLiteral(" and ud.uddesc like ? escape '!'");
        values << QStringLiteral("%") + LikeLiteral(filter.remark) + QStringLiteral("%");
    }
    if (!filter.name.isEmpty()) {
        sql += QStringLiteral(" and ud.udname like ? escape '!'");
        values << QStringLiteral("%") + LikeLiteral(filter.name) + QStringLiteral("%");
    }
    sql += QStringLiteral(" order by ud.udtwh, ud.udgjdate");
    QString status;
    // The result goes into a local first, so a failed query leaves the caller's *rows as it was.
    auto found = QueryRows(sql, values, &status);
    if (!found)
        return status;
    *rows = std::move(found);
    return kOk;
}

QString ListReservationTables(QVector<ReservationTable> *tables) {
    tables->clear();
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select thrfnbr, thtainum from kovarin_th order by thtainum"), {}, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows())
        tables->append({row.value(0).toString().trimmed(), row.value(1).toString().trimmed()});
    return kOk;
}

QString TakeReservationToTable(const QString &billKey, const QString &tableKey) {
    const QString bill = billKey.trimmed();
    const QString table = tableKey.trimmed();
    // The opening time is the server's; without it nothing is written.
    QString clock;
    // Read before the transaction starts, so a failure here holds no lock.
    const QString now = ServerNow(&clock);
    if (now.isEmpty())
        return clock;
    return RunTransaction([&]() -> QString {
        QString status = LockTable(table);
        if (!IsOk(status))
            return status;
        // Every opening of a bill on this table holds the same lock, so what this reads stays true
        // until the transaction ends.
        const auto open = QueryRows(
            QStringLiteral("select udrfnbr from kovarin_dingdan where udtwh = ? and ") + kOpenBillCondition,
            {table}, &status);
        if (!open)
            return status;
        // Any open bill on the table refuses, whatever table or seat number it carries. This is
        // stricter than OpenTableBill, which only looks for a bill under the same number and so
        // lets seats of one table be opened side by side.
        if (open->recordCount() > 0)
            return kReservationTableInUse;
        // The table is part of the condition, so a reservation that has been moved to another
        // table meanwhile is refused as gone. udday is overwritten with the moment of opening.
        Outcome out =
            GuardedWrite(QStringLiteral("update kovarin_dingdan set udflag = ?, udday = ? where udrfnbr = ? "
                                        "and udtwh = ? and udflag = ?"),
                         {kBillOpened, now, bill, table, kBillReserved}, kReservationGone);
        if (!out.ok())
            return out.status;
        // The bill's state has already been changed at this point; the refusal below for a missing
        // table relies on the transaction to take that change back.
        out = MarkTableInUse(table);
        if (!out.ok())
            return out.status;
        // An open bill on a table the map no longer knows would never be found again.
        if (out.rows == 0)
            return kTableGone;
        return kOk;
    });
}

QString CancelReservation(const QString &billKey, const QString &reason) {
    // Only the test trims the reason; it is stored as given.
    if (reason.trimmed().isEmpty())
        return kCancelReasonRequired;
    return cancelOne(billKey, reason).status;
}

QString CancelReservations(const QStringList &billKeys, const QString &reason) {
    if (reason.trimmed().isEmpty())
        return kCancelReasonRequired;
    // All or none: if the second of three reservations is already gone, the first is not cancelled
    // either. A key listed twice has the same effect, because its second update finds the state
    // already changed. An empty list writes nothing and answers OK.
    return RunTransaction([&]() -> QString {
        for (const QString &key : billKeys) {
            const Outcome out = cancelOne(key, reason);
            if (!out.ok())
                return out.status;
        }
        return kOk;
    });
}

} // namespace lumora::dining
