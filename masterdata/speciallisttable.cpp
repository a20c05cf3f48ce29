/*
 * Reads, adds and removes the kovarin_dict rows that make up a special list, with the changes run
 * inside transactions that answer a status text.
 */
#include "masterdata/speciallisttable.h"

#include "db/connection.h"
#include "db/status.h"

namespace lumora::masterdata::speciallist {

using namespace lumora::db;

// SpecialListForm reads these columns by position, with dtnbr at 4, so their order must not
// change.
std::shared_ptr<RecordSet> LoadEntries(const QString &kind, QString *status) {
    return QueryRows(
        QStringLiteral("select spname_cn,spyxnum,spzjnum,dttype,dtnbr from kovarin_dict, kovarin_sp "
                       "where dtnbr = sprfnbr and dttype = ? order by spzjnum"),
        {kind}, status);
}

QString AddEntry(const QString &kind, const QString &item) {
    return RunTransaction([&] {
        // The lock must precede the select; otherwise two stations could both find no entry and
        // both insert. Its name holds list and item, so adding a different item uses a different
        // lock.
        QString status = LockForWrite(QStringLiteral("kovarin_dict:%1:%2").arg(kind, item));
        if (!IsOk(status))
            return status;
        const auto listed =
            QueryRows(QStringLiteral("select dtnbr from kovarin_dict where dtnbr = ? and dttype = ?"),
                      {item, kind}, &status);
        if (!listed || listed->recordCount() > 0)
            return status; // listed already: nothing is written
        return RunSql(QStringLiteral("insert into kovarin_dict (dttype, dtnbr) values (?, ?)"), {kind, item});
    });
}

QString RemoveEntries(const QString &kind, const QStringList &items) {
    return RunTransaction([&] {
        QString status = kOk;
        for (const QString &item : items) {
            status = RunSql(QStringLiteral("delete from kovarin_dict where dtnbr = ? and dttype = ?"),
                            {item, kind});
            // Stopping here hands the failed status to RunTransaction instead of letting a later
            // delete overwrite it.
            if (!IsOk(status))
                break;
        }
        return status;
    });
}

} // namespace lumora::masterdata::speciallist
