#include "masterdata/listtable.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"

namespace lumora::masterdata {

using namespace lumora::db;

std::shared_ptr<RecordSet> LoadList(const ListTable &t, QString *status, const QString &chosen) {
    return QueryRows(t.listSql, t.chooserColumn.isEmpty() ? QVariantList{} : QVariantList{chosen}, status);
}

QString SaveRow(const ListTable &t, const QString &key, const QStringList &values, QString *newKey,
                const QString &chosen) {
    if (values.size() != t.fields.size() || !IsPlainIdentifier(t.table) || !IsPlainIdentifier(t.keyColumn) ||
        (!t.chooserColumn.isEmpty() && !IsPlainIdentifier(t.chooserColumn)))
        return StatusText(err::InvalidArgument, QStringLiteral("内部错误：字段数不符"));
    QVariantList bound;
    QStringList columns;
    for (int i = 0; i < t.fields.size(); ++i) {
        const QString value = values[i].trimmed();
        columns << t.fields[i].column;
        if (!t.fields[i].number) {
            bound << value;
            continue;
        }
        const auto number = OrderNumber::Parse(value);
        if (!number)
            return StatusText(err::TypeMismatch,
                              QStringLiteral("%1 不是数字：%2").arg(t.fields[i].column, value));
        bound << number->bound();
    }
    const QString trimmedKey = key.trimmed();
    if (!trimmedKey.isEmpty()) {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = ?");
        return RunSql(QStringLiteral("update %1 set %2 where %3 = ?")
                          .arg(t.table, sets.join(QStringLiteral(", ")), t.keyColumn),
                      bound << trimmedKey);
    }
    if (!t.chooserColumn.isEmpty()) {
        columns << t.chooserColumn;
        bound << chosen.trimmed();
    }
    QString drawn;
    const Outcome inserted =
        InsertWithNewKey({t.table, t.keyColumn, t.prefix, t.width, {}},
                         QStringLiteral("insert into %1 (%2, %3) values (?%4)")
                             .arg(t.table, t.keyColumn, columns.join(QStringLiteral(", ")),
                                  QString(QStringLiteral(", ?")).repeated(columns.size())),
                         bound, &drawn);
    if (inserted.ok() && newKey)
        *newKey = drawn;
    return inserted.status;
}

QString DeleteRow(const ListTable &t, const QString &key) {
    return RunSql(QStringLiteral("delete from %1 where %2 = ?").arg(t.table, t.keyColumn), {key.trimmed()});
}

} // namespace lumora::masterdata
