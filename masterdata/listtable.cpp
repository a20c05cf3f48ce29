#include "masterdata/listtable.h"

#include "db/status.h"
#include "db/texthelpers.h"

namespace lumora::masterdata {

using namespace lumora::db;

namespace {

QString badName(const QString &name) {
    return StatusText(err::InvalidArgument, QStringLiteral("无效的表名或列名：%1").arg(name));
}

// The first name that may not stand in a statement's text, or empty.
QString firstBadName(const QStringList &names) {
    for (const QString &name : names)
        if (!IsPlainIdentifier(name))
            return name.isEmpty() ? QStringLiteral("（空）") : name;
    return {};
}

} // namespace

QString FieldText(const QVariant &value) {
    return value.isNull() ? QString() : value.toString().trimmed();
}

QString CodeText(const QVariant &value) {
    return OrderNumber::FromValueOrZero(value).text();
}

QString FirstUse(const QVector<RowUse> &uses, const QString &key, QString *status) {
    *status = kOk;
    for (const RowUse &use : uses) {
        const auto rows = QueryRows(use.exists, QVariantList(use.before) << key.trimmed(), status);
        if (!rows)
            return {};
        if (rows->recordCount() > 0)
            return use.refusal;
    }
    return {};
}

QString DeleteUnused(const QString &table, const QString &keyColumn, const QVector<RowUse> &uses,
                     const QString &key) {
    if (const QString bad = firstBadName({table, keyColumn}); !bad.isEmpty())
        return badName(bad);
    QString sql = QStringLiteral("delete from %1 where %2 = ?").arg(table, keyColumn);
    QVariantList values{key.trimmed()};
    for (const RowUse &use : uses) {
        sql += QStringLiteral(" and not exists (") + use.exists + QStringLiteral(")");
        values += use.before;
        values << key.trimmed();
    }
    const Outcome deleted = Write(sql, values);
    if (!deleted.ok() || deleted.rows > 0 || uses.isEmpty())
        return deleted.status;
    // Nothing deleted: a use keeps the row, or the row was gone already.
    QString status;
    const QString refusal = FirstUse(uses, key, &status);
    return !IsOk(status) ? status : refusal.isEmpty() ? kOk : refusal;
}

Outcome SaveOrInsert(const RowValues &row, const QString &key, QString *newKey) {
    Outcome out;
    const QString bad =
        firstBadName(QStringList{row.key.table, row.key.column} + row.columns + row.newColumns);
    if (!bad.isEmpty() || row.columns.size() != row.values.size() ||
        row.newColumns.size() != row.newValues.size()) {
        out.status = bad.isEmpty() ? StatusText(err::InvalidArgument, QStringLiteral("内部错误：字段数不符"))
                                   : badName(bad);
        return out;
    }
    const QString ownKey = key.trimmed();
    if (!ownKey.isEmpty()) {
        QStringList sets;
        for (const QString &c : row.columns)
            sets << c + QStringLiteral(" = ?");
        return GuardedWrite(QStringLiteral("update %1 set %2 where %3 = ?")
                                .arg(row.key.table, sets.join(QStringLiteral(", ")), row.key.column),
                            QVariantList(row.values) << ownKey, kRowGone);
    }
    const QStringList columns = row.columns + row.newColumns;
    QString drawn;
    out = InsertWithNewKey(row.key,
                           QStringLiteral("insert into %1 (%2, %3) values (?%4)")
                               .arg(row.key.table, row.key.column, columns.join(QStringLiteral(", ")),
                                    QString(QStringLiteral(", ?")).repeated(columns.size())),
                           row.values + row.newValues, &drawn);
    if (out.ok() && newKey)
        *newKey = drawn;
    return out;
}

std::shared_ptr<RecordSet> LoadList(const ListTable &t, QString *status, const QString &chosen) {
    return QueryRows(t.listSql, t.chooserColumn.isEmpty() ? QVariantList{} : QVariantList{chosen}, status);
}

QString SaveRow(const ListTable &t, const QString &key, const QStringList &values, QString *newKey,
                const QString &chosen) {
    if (values.size() != t.fields.size())
        return StatusText(err::InvalidArgument, QStringLiteral("内部错误：字段数不符"));
    RowValues row{{t.table, t.keyColumn, t.prefix, t.width, {}}, {}, {}};
    for (int i = 0; i < t.fields.size(); ++i) {
        const QString value = values[i].trimmed();
        row.columns << t.fields[i].column;
        if (!t.fields[i].number) {
            row.values << value;
            continue;
        }
        const auto number = OrderNumber::Parse(value);
        if (!number)
            return StatusText(err::TypeMismatch,
                              QStringLiteral("%1 不是数字：%2").arg(t.fields[i].column, value));
        row.values << number->bound();
    }
    if (!t.chooserColumn.isEmpty()) {
        row.newColumns << t.chooserColumn;
        row.newValues << chosen.trimmed();
    }
    return SaveOrInsert(row, key, newKey).status;
}

QString DeleteRow(const ListTable &t, const QString &key) {
    return DeleteUnused(t.table, t.keyColumn, t.uses, key);
}

} // namespace lumora::masterdata
