/*
 * Each function here turns a ListTable description into one call of the row helpers in db and
 * hands the outcome back as a status text. Saving trims and checks the values one by one in field
 * order and stops at the first refusal, so nothing reaches the database unless all of them pass.
 * Nothing is kept between calls.
 */
#include "masterdata/listtable.h"

#include "db/status.h"

namespace lumora::masterdata {

using namespace lumora::db;

QString CodeText(const QVariant &value) {
    return OrderNumber::FromValueOrZero(value).text();
}

std::shared_ptr<RecordSet> LoadList(const ListTable &t, QString *status, const QString &chosen) {
    return QueryRows(t.listSql, t.chooserColumn.isEmpty() ? QVariantList{} : QVariantList{chosen}, status);
}

QString SaveListRow(const ListTable &t, const QString &key, const QStringList &values, QString *newKey,
                    const QString &chosen) {
    // Values and fields are matched by index alone, so a differing count is refused before
    // values[i] is read.
    if (values.size() != t.fields.size())
        return StatusText(err::InvalidArgument, QStringLiteral("内部错误：字段数不符"));
    RowTable row{{t.table, t.keyColumn, t.prefix, t.width, {}}, {}};
    // bound runs parallel to row.columns, and insertBound to row.insertColumns; a column added to
    // one needs its value in the other.
    QVariantList bound, insertBound;
    for (int i = 0; i < t.fields.size(); ++i) {
        const QString value = values[i].trimmed();
        row.columns << t.fields[i].column;
        if (!t.fields[i].number) {
            if (t.fields[i].kind)
                if (const QString refusal = ControlCharacterRefusal(value, *t.fields[i].kind);
                    !refusal.isEmpty())
                    return refusal;
            bound << value;
            continue;
        }
        const auto number = OrderNumber::Parse(value);
        if (!number)
            return StatusText(err::TypeMismatch,
                              QStringLiteral("%1 不是数字：%2").arg(t.fields[i].column, value));
        bound << number->bound();
    }
    if (!t.chooserColumn.isEmpty()) {
        row.insertColumns << t.chooserColumn;
        insertBound << chosen.trimmed();
    }
    QString written;
    const Outcome saved = db::SaveRow(row, key, bound, insertBound, {}, &written);
    // A key of blanks counts as empty here. After a refusal or an update, *newKey keeps what the
    // caller had in it.
    if (saved.ok() && newKey && key.trimmed().isEmpty())
        *newKey = written;
    return saved.status;
}

QString DeleteListRow(const ListTable &t, const QString &key) {
    return db::DeleteUnused(t.table, t.keyColumn, key, t.uses).status;
}

} // namespace lumora::masterdata
