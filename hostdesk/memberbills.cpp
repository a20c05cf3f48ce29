/*
 * Reads a member's finished bills, their lines and the member's name through parameterised
 * queries. Both list queries join the current table and its history twin with "union all", so each
 * condition appears twice and its values are bound twice.
 */
#include "hostdesk/memberbills.h"

#include "db/connection.h"
#include "db/status.h"
#include "dining/billrecords.h"

#include <QTime>

namespace lumora::hostdesk {

namespace {

const QString kDone = QStringLiteral("完成");

} // namespace

// On the 31st of a month this gives the 1st at 05:00:00 up to the 1st of the next month at
// 04:59:59, both ends included by the query.
BillPeriod PresetBillPeriod(const QDate &today) {
    return {QDateTime(today.addDays(-30), QTime(5, 0, 0)), QDateTime(today.addDays(1), QTime(4, 59, 59))};
}

std::shared_ptr<db::RecordSet> ReadMemberBills(const QString &memberKey, const QString &start,
                                               const QString &end, QString *status) {
    const QString where = QStringLiteral(" where udflag = ? and udday >= ? and udday <= ? and udhgnbr = ?");
    const QVariantList one{kDone, start, end, memberKey};
    // The closing "order by" sorts the joined result, not its second half. The four values are
    // passed as one + one, eight in all, in the order of the question marks.
    return db::QueryRows(
        QStringLiteral("select ") + dining::kBillListColumns + QStringLiteral(" from kovarin_dingdan") +
            where + QStringLiteral(" union all select ") + dining::kBillListColumns +
            QStringLiteral(" from kovarin_dingdan1") + where + QStringLiteral(" order by udday, udrfnbr"),
        one + one, status);
}

std::shared_ptr<db::RecordSet> ReadMemberBillLines(const QString &billKey, QString *status) {
    const QString where = QStringLiteral(" where deudnbr = ? and deutnbr is null");
    return db::QueryRows(
        QStringLiteral("select ") + dining::kBillLineListColumns + QStringLiteral(" from kovarin_detail") +
            where + QStringLiteral(" union all select ") + dining::kBillLineListColumns +
            QStringLiteral(" from kovarin_detail1") + where + QStringLiteral(" order by derfnbr"),
        {billKey, billKey}, status);
}

// An unknown member is no failure: the name is emptied and the status is OK. On a failed read
// *name is left untouched.
QString ReadMemberName(const QString &memberKey, QString *name) {
    QString status;
    auto rows = db::QueryRows(QStringLiteral("select hgname from kovarin_hygl where hgrfnbr = ?"),
                              {memberKey}, &status);
    if (!rows)
        return status;
    name->clear();
    if (rows->recordCount() > 0) {
        rows->moveFirst();
        *name = rows->text(QStringLiteral("hgname")).trimmed();
    }
    return db::kOk;
}

} // namespace lumora::hostdesk
