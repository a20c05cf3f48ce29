#pragma once
// A member's checked-out bills over a period and the lines of one of them, read-only. Bills the
// archive moved to the history tables are read there too, so a member's older bills stay listed.
#include "db/recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

namespace lumora::hostdesk {

// The preset period: the thirty-one business days (05:00:00 to 04:59:59 of the next day) that end
// with the business day of today: from today − 30 at 05:00:00 to today + 1 at 04:59:59.
struct BillPeriod {
    QDateTime start;
    QDateTime end;
};
BillPeriod PresetBillPeriod(const QDate &today);

// The member's bills in state "完成" whose opening time udday lies in [start, end], from the bill
// table and its history twin, oldest first: udrfnbr, udthtainum, udwaiter, uddcczy, udssy, udday,
// udjztime, udysjine, udzhjine, udssjine, udml, uddesc, udtwh.
std::shared_ptr<db::RecordSet> ReadMemberBills(const QString &memberKey, const QString &start,
                                               const QString &end, QString *status);

// The lines of the bill that were not returned (deutnbr NULL), wherever the bill lies: derfnbr,
// deudnbr, despname, deunit, deprice, dejiajia, demany, dejine, dezhjine, dezkl, dezuofa, deczyname.
std::shared_ptr<db::RecordSet> ReadMemberBillLines(const QString &billKey, QString *status);

// The member's name (hgname, trimmed) for the window's member box; empty for an unknown member.
QString ReadMemberName(const QString &memberKey, QString *name);

} // namespace lumora::hostdesk
