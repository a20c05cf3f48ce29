/*
 * Reads and writes the single company row as a list of texts in the order of CompanyColumns().
 * LoadCompany() picks the values by column name, while SaveCompany() binds them by position, so
 * its two statements must list the columns in that same order. The key uqrfnbr is not part of the
 * list; it matters only when a missing row is inserted.
 */
#include "masterdata/companytable.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"

namespace lumora::masterdata {

using namespace lumora::db;

const QStringList &CompanyColumns() {
    static const QStringList columns = {
        QStringLiteral("uqname_cn"),    QStringLiteral("uqname_en"), QStringLiteral("uqaddress_cn"),
        QStringLiteral("uqaddress_en"), QStringLiteral("uqzhuying"), QStringLiteral("uqfaren"),
        QStringLiteral("uqlinkphone"),  QStringLiteral("uqkhh"),     QStringLiteral("uqshuihao")};
    return columns;
}

QString LoadCompany(QStringList *values) {
    // Cleared before the query, so an empty list together with kOk tells the caller that there is
    // no row.
    values->clear();
    const QString status =
        RunSql(QStringLiteral("select uqrfnbr,uqname_cn,uqname_en,uqaddress_cn,uqaddress_en,uqzhuying,"
                              "uqfaren,uqlinkphone,uqkhh,uqshuihao from kovarin_qyxx"));
    if (!IsOk(status))
        return status;
    // Takes the rows of the RunSql above; no other statement may come between the two.
    const auto rows = GetRecordset();
    if (rows->recordCount() == 0)
        return kOk;
    rows->moveFirst();
    for (const QString &column : CompanyColumns())
        *values << rows->text(column).trimmed();
    return kOk;
}

QString SaveCompany(const QStringList &values) {
    // The values fill the placeholders by position, so a list of another length is refused before
    // the transaction starts.
    if (values.size() != CompanyColumns().size())
        return StatusText(err::InvalidArgument, QStringLiteral("内部错误：字段数不符"));
    QVariantList bound;
    for (const QString &v : values)
        bound << v.trimmed();
    return RunTransaction([&] {
        // Two stations saving into an empty table at once make one row.
        QString status = LockForWrite(QStringLiteral("kovarin_qyxx"));
        // The count has to follow the lock: counted earlier, two stations could both see 0 and
        // both insert.
        if (IsOk(status))
            status = RunSql(QStringLiteral("select count(*) from kovarin_qyxx"));
        if (!IsOk(status))
            return status;
        // The update has no where clause and relies on the table holding one row. Its nine
        // placeholders match the bound values; the insert has ten, the first being for the newly
        // drawn key.
        if (GetRecordset()->value(0).toInt() > 0)
            return RunSql(QStringLiteral("update kovarin_qyxx set uqname_cn = ?, uqname_en = ?, "
                                         "uqaddress_cn = ?, uqaddress_en = ?, uqzhuying = ?, uqfaren = ?, "
                                         "uqlinkphone = ?, uqkhh = ?, uqshuihao = ?"),
                          bound);
        // The row that comes with the database is missing: the save makes it.
        return InsertWithNewKey(
                   {QStringLiteral("kovarin_qyxx"), QStringLiteral("uqrfnbr"), QStringLiteral("uq"), 6, {}},
                   QStringLiteral("insert into kovarin_qyxx (uqrfnbr, uqname_cn, uqname_en, "
                                  "uqaddress_cn, uqaddress_en, uqzhuying, uqfaren, uqlinkphone, "
                                  "uqkhh, uqshuihao) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   bound)
            .status;
    });
}

} // namespace lumora::masterdata
