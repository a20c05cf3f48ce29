/*
 * Reads one table or one member by key for display, and writes a reservation as a bill row
 * together with its ticket. SaveReservation checks the request first, then asks for the server's
 * clock, and only then enters the transaction, where it locks the table, reads table and member
 * again, looks for neighbouring reservations, writes the row and queues the ticket. Each step
 * reports a status text, and one that is not OK ends the save at that point.
 */
#include "hostdesk/reservationrecords.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "dining/billrecords.h"
#include "dining/counterprints.h"

#include <QDateTime>
#include <QStringList>

namespace lumora::hostdesk {

using namespace lumora::db;
using dining::kBillReserved;

namespace {

// Zero-padded fields from year down to second make text order equal time order: "09:30:00" sorts
// before "10:00:00" only because of the leading zero. The check against the past and the window
// query both compare times as text in this layout.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// QList::value answers a default QVariant for a column beyond the row's end, so a short row reads
// as empty text instead of failing.
QString Field(const QVariantList &row, int column) {
    return row.value(column).toString().trimmed();
}

} // namespace

// The result is reset before the read, so a failure leaves no earlier table in it. A key without a
// row is no failure: the answer is OK with found still false, and a caller has to test both.
QString LoadReservationTable(const QString &tableKey, ReservationTable *table) {
    *table = ReservationTable();
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select thrfnbr, thtainum, thwaiter, thzjmnum from kovarin_th where thrfnbr = ?"),
        {tableKey.trimmed()}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() == 0)
        return kOk;
    const QVariantList &row = rows->rows()[0];
    table->found = true;
    table->key = Field(row, 0);
    table->number = Field(row, 1);
    table->waiter = Field(row, 2);
    table->seats = Field(row, 3);
    return kOk;
}

QString LoadReservationMember(const QString &memberKey, ReservationMember *member) {
    *member = ReservationMember();
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select hgrfnbr, hgname, hgmobile, hgaddress, hgtel, hglink, hgdesc "
                                 "from kovarin_hygl where hgrfnbr = ?"),
                  {memberKey.trimmed()}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() == 0)
        return kOk;
    // Fields are taken by position, so the order of the select list above and these column numbers
    // must change together.
    const QVariantList &row = rows->rows()[0];
    member->found = true;
    member->key = Field(row, 0);
    member->name = Field(row, 1);
    member->mobile = Field(row, 2);
    member->address = Field(row, 3);
    member->telephone = Field(row, 4);
    member->contact = Field(row, 5);
    member->note = Field(row, 6);
    return kOk;
}

// A text that cannot be parsed and a number of 0 or less both end as 0, which leaves
// SaveReservation a single test: " 12 " gives 12, "-3" gives 0.
int ReservationGuests(const QString &typed) {
    const auto count = decimal::ParseWhole(typed.trimmed(), 6);
    return count && *count > 0 ? static_cast<int>(*count) : 0;
}

QString SaveReservation(const ReservationRequest &request, QString *billKey) {
    billKey->clear();
    const QString tableKey = request.tableKey.trimmed();
    const QString tableNumber = request.tableNumber.trimmed();
    const QString memberKey = request.memberKey.trimmed();
    const QString existing = request.reservationKey.trimmed();
    // These checks need no database, and their order decides which refusal is shown when several
    // apply.
    if (tableKey.isEmpty() || tableNumber.isEmpty())
        return kReservationNoTable;
    if (memberKey.isEmpty())
        return kReservationNoMember;
    const int guests = ReservationGuests(request.guests);
    if (guests <= 0)
        return kReservationGuestsRefused;
    const QDateTime arrival = QDateTime::fromString(request.arrival.trimmed(), kTimeFormat);
    if (!arrival.isValid())
        return kReservationArrivalRefused;
    // The parsed time is written out again, so the text compared and stored below has exactly the
    // layout of kTimeFormat.
    const QString arrivalText = arrival.toString(kTimeFormat);
    // The booking's time and the arrival's check come from the server's clock, never the desk's.
    QString clock;
    const QString now = ServerNow(&clock);
    if (now.isEmpty())
        return clock;
    // Works as a text comparison because ServerNow's answer is in the same layout; an arrival
    // equal to the present second is still accepted.
    if (arrivalText < now)
        return kReservationInPast;
    // With a window of 2 hours, an arrival at 18:00 gives 16:00 and 20:00; addSecs carries over
    // midnight into the neighbouring day.
    const QString windowStart = arrival.addSecs(-3600 * kReservationWindowHours).toString(kTimeFormat);
    const QString windowEnd = arrival.addSecs(3600 * kReservationWindowHours).toString(kTimeFormat);
    const QString waiter = StoredText(request.waiter);
    const QString remark = StoredText(request.remark);

    QString key;
    const QString status = RunTransaction([&]() -> QString {
        key.clear();
        QString s = dining::LockTable(tableKey);
        if (!IsOk(s))
            return s;
        // Confirms only that the table still exists; the number and waiter written below are those
        // of the request.
        const auto table =
            QueryRows(QStringLiteral("select thrfnbr from kovarin_th where thrfnbr = ?"), {tableKey}, &s);
        if (!table)
            return s;
        if (table->recordCount() == 0)
            return kReservationTableGone;
        // The member's name as it stands now goes on the reservation and its ticket.
        const auto member =
            QueryRows(QStringLiteral("select hgname from kovarin_hygl where hgrfnbr = ?"), {memberKey}, &s);
        if (!member)
            return s;
        if (member->recordCount() == 0)
            return kReservationMemberGone;
        const QString memberName = Field(member->rows()[0], 0);
        // Every reservation of this table is written under the same lock, so no other desk can add
        // one between this look and the write.
        const auto near =
            QueryRows(QStringLiteral("select udrfnbr from kovarin_dingdan where udtwh = ? and "
                                     "udflag = ? and udgjdate > ? and udgjdate < ? and udrfnbr <> ?"),
                      {tableKey, dining::kBillReserved, windowStart, windowEnd, existing}, &s);
        if (!near)
            return s;
        if (near->recordCount() > 0)
            return kReservationTaken;

        if (existing.isEmpty()) {
            // The first ten characters without dashes leave yyyyMMdd, so the bill key follows the
            // server's day of booking and not the day of arrival.
            const QString day = now.left(10).remove(QLatin1Char('-'));
            // Twenty columns but nineteen values: the first placeholder takes the new key, which
            // is also handed back through key.
            const Outcome header = InsertWithNewKey(
                dining::BillKeyFormat(day),
                QStringLiteral(
                    "insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udwaiter, udnumber, udday, "
                    "uddesc, udflag, udgjdate, udname, udhgnbr, udysjine, udzhjine, uddazhe, udzkl, "
                    "udssjine, udxkflag, uddcczy, udusnbr, udczflag) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {tableKey, tableNumber, waiter, guests, now, remark, dining::kBillReserved, arrivalText,
                 memberName, memberKey, Money().bound(), Money().bound(), dining::kNo,
                 Rate::Whole(100).bound(), Money().bound(), QStringLiteral("未消库"), request.booker.name,
                 request.booker.key, dining::kNo},
                &key);
            if (!header.ok())
                return header.status;
        } else {
            // The state in the where clause stops a reservation that was opened or cancelled
            // meanwhile from being overwritten. The booker's columns are not in the set list and
            // keep their first values.
            const Outcome changed = GuardedWrite(
                QStringLiteral(
                    "update kovarin_dingdan set udtwh = ?, udthtainum = ?, udwaiter = ?, udnumber = ?, "
                    "uddesc = ?, udgjdate = ?, udname = ?, udhgnbr = ? where udrfnbr = ? and udflag = ?"),
                {tableKey, tableNumber, waiter, guests, remark, arrivalText, memberName, memberKey, existing,
                 dining::kBillReserved},
                kReservationNotOpen);
            if (!changed.ok())
                return changed.status;
            if (changed.rows != 1)
                return kReservationNotOpen;
            key = existing;
        }
        // Its status becomes the status of the whole block, so a ticket that cannot be queued
        // fails the save, for a new reservation and a changed one alike.
        return dining::QueueReservationTicket(
            {tableNumber, memberName, QString::number(guests), arrivalText, waiter}, request.booker);
    });
    // key is already filled before the ticket is queued, so it is handed out only once the whole
    // transaction has answered OK.
    if (IsOk(status))
        *billKey = key;
    return status;
}

} // namespace lumora::hostdesk
