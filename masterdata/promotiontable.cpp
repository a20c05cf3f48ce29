#include "masterdata/promotiontable.h"

#include "db/connection.h"
#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/status.h"

namespace lumora::masterdata::promotion {

using namespace lumora::db;

std::shared_ptr<RecordSet> LoadTypes(QString *status) {
    return QueryRows(QStringLiteral("select cxrfnbr,cxname from kovarin_cxlb order by cxrfnbr"), {}, status);
}

std::shared_ptr<RecordSet> LoadAssignments(const QString &type, QString *status) {
    return QueryRows(
        QStringLiteral("select ucrfnbr,usname,cxname from kovarin_cxspgl, kovarin_cxlb, kovarin_splb "
                       "where uccxnbr = cxrfnbr and ucusnbr = usrfnbr and uccxnbr = ? order by ucrfnbr"),
        {type}, status);
}

QString Assign(const QString &type, const QString &category) {
    return RunTransaction([&] {
        QString status = LockForWrite(QStringLiteral("kovarin_cxspgl:%1:%2").arg(type, category));
        if (!IsOk(status))
            return status;
        // The form read the types and the categories when it opened: either may be gone since. An
        // assignment of one that is gone would stand where the form no longer shows it, and keep the
        // other from its delete for good.
        if (const Outcome held = HoldReferences(
                {{QStringLiteral("kovarin_cxlb"), QStringLiteral("cxrfnbr"), type, kTypeGone},
                 {QStringLiteral("kovarin_splb"), QStringLiteral("usrfnbr"), category, kCategoryGone}});
            !held.ok())
            return held.status;
        const auto assigned =
            QueryRows(QStringLiteral("select ucrfnbr from kovarin_cxspgl where ucusnbr = ? and uccxnbr = ?"),
                      {category, type}, &status);
        if (!assigned || assigned->recordCount() > 0)
            return status; // assigned already: nothing is written
        return InsertWithNewKey(
                   {QStringLiteral("kovarin_cxspgl"), QStringLiteral("ucrfnbr"), QStringLiteral("uc"), 8, {}},
                   QStringLiteral("insert into kovarin_cxspgl (ucrfnbr, uccxnbr, ucusnbr) values (?, ?, ?)"),
                   {type, category})
            .status;
    });
}

QString RemoveAssignments(const QStringList &keys) {
    return RunTransaction([&] {
        QString status = kOk;
        for (const QString &key : keys) {
            status = RunSql(QStringLiteral("delete from kovarin_cxspgl where ucrfnbr = ?"), {key});
            if (!IsOk(status))
                break;
        }
        return status;
    });
}

} // namespace lumora::masterdata::promotion
