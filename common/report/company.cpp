/*
 * Runs one query and copies the name out of its first row; both outputs are reset beforehand, so a
 * failed read leaves an empty name beside its status.
 */
#include "report/company.h"

#include "db/connection.h"
#include "db/status.h"

namespace lumora::report {

QString ReadCompanyName(QString *name, bool *found) {
    name->clear();
    if (found)
        *found = false;
    QString status;
    const auto rows =
        db::QueryRows(QStringLiteral("select uqname_cn from kovarin_qyxx order by uqrfnbr"), {}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() > 0) {
        rows->moveFirst();
        *name = rows->text(QStringLiteral("uqname_cn"));
        if (found)
            *found = true;
    }
    return db::kOk;
}

} // namespace lumora::report
