#include "masterdata/floorrows.h"

#include "db/decimal.h"
#include "db/status.h"

namespace lumora::masterdata::floorrows {

using namespace lumora::db;

namespace {

// One "[not] exists (...)" per guard; their values are appended to *values.
QStringList Conditions(const QVector<Guard> &guards, QVariantList *values) {
    QStringList conditions;
    for (const Guard &g : guards) {
        conditions << (g.needsRows ? QStringLiteral("exists (") : QStringLiteral("not exists (")) + g.rows +
                          QLatin1Char(')');
        *values += g.values;
    }
    return conditions;
}

// Why a guarded write changed nothing: the first guard that stops it now, or otherwise (the row
// written is gone, or what stopped it went away in the meantime) `otherwise`. A failed look is a failure.
Outcome WhyRefused(const QVector<Guard> &guards, const QString &otherwise) {
    QString status;
    const QString refusal = FirstRefusal(guards, &status);
    if (!IsOk(status)) {
        Outcome failed;
        failed.status = status;
        return failed;
    }
    return Refusal(refusal.isEmpty() ? otherwise : refusal);
}

} // namespace

QVector<Guard> GuardsOf(const QVector<Use> &uses, const QString &key) {
    QVector<Guard> guards;
    for (const Use &use : uses) {
        QVariantList values;
        for (int i = 0; i < use.keys; ++i)
            values << key.trimmed();
        guards << Guard{use.rows, values + use.more, use.refusal};
    }
    return guards;
}

QString FirstRefusal(const QVector<Guard> &guards, QString *status) {
    *status = kOk;
    for (const Guard &g : guards) {
        const auto rows = QueryRows(g.rows, g.values, status);
        if (!rows)
            return {};
        if ((rows->recordCount() > 0) != g.needsRows)
            return g.refusal;
    }
    return {};
}

Outcome Refusal(const QString &message) {
    Outcome out;
    out.status = message;
    out.refused = true;
    return out;
}

Saved Refused(const QString &message, Field field) {
    return {Refusal(message), field, {}};
}

Saved WriteRow(const RowTable &table, const QString &key, const QVariantList &values,
               const QVariantList &insertValues, const QVector<Guard> &guards) {
    Saved saved;
    const QString k = key.trimmed();
    if (!k.isEmpty()) {
        QStringList sets;
        for (const QString &column : table.columns)
            sets << column + QStringLiteral(" = ?");
        QVariantList bound = values;
        bound << k;
        const QStringList conditions =
            QStringList{table.key.column + QStringLiteral(" = ?")} + Conditions(guards, &bound);
        saved.out = GuardedWrite(QStringLiteral("update %1 set %2 where %3")
                                     .arg(table.key.table, sets.join(QStringLiteral(", ")),
                                          conditions.join(QStringLiteral(" and "))),
                                 bound, kRowGone);
        if (saved.out.refused)
            saved.out = WhyRefused(guards, kRowGone);
        if (saved.ok())
            saved.key = k;
        return saved;
    }

    const QStringList columns = QStringList{table.key.column} + table.columns + table.insertColumns;
    QVariantList bound = values + insertValues;
    const QString marks = QStringLiteral("?") + QStringLiteral(", ?").repeated(columns.size() - 1);
    QString statement =
        QStringLiteral("insert into %1 (%2) ").arg(table.key.table, columns.join(QStringLiteral(", ")));
    if (guards.isEmpty()) {
        statement += QStringLiteral("values (%1)").arg(marks);
    } else {
        // A select of the values that yields no row while a guard stops the insert.
        const QStringList conditions = Conditions(guards, &bound);
        statement += QStringLiteral("select %1 from (select 1 as one) o where %2")
                         .arg(marks, conditions.join(QStringLiteral(" and ")));
    }
    // Inserted nothing: the transaction rolls back, and the key drawn with it is not used up.
    const QString nothingInserted = QStringLiteral("nothing inserted");
    QString drawn;
    Outcome inserted;
    const QString status = RunTransaction([&] {
        inserted = InsertWithNewKey(table.key, statement, bound, &drawn);
        return inserted.ok() && inserted.rows == 0 ? nothingInserted : inserted.status;
    });
    if (status == nothingInserted) {
        saved.out = WhyRefused(guards, guards.isEmpty() ? kRowGone : guards.first().refusal);
        return saved;
    }
    saved.out = inserted;
    saved.out.status = status;
    if (saved.ok())
        saved.key = drawn;
    else
        saved.out.rows = 0;
    return saved;
}

Outcome DeleteUnused(const QString &table, const QString &keyColumn, const QString &key,
                     const QVector<Guard> &guards) {
    QVariantList bound{key.trimmed()};
    const QStringList conditions =
        QStringList{keyColumn + QStringLiteral(" = ?")} + Conditions(guards, &bound);
    const Outcome out = GuardedWrite(
        QStringLiteral("delete from %1 where %2").arg(table, conditions.join(QStringLiteral(" and "))), bound,
        QString());
    if (!out.refused)
        return out;
    QString status;
    const QString refusal = FirstRefusal(guards, &status);
    if (!IsOk(status)) {
        Outcome failed;
        failed.status = status;
        return failed;
    }
    if (refusal.isEmpty())
        return Outcome{}; // the row was gone already: there is nothing left to delete
    return Refusal(refusal);
}

std::optional<qint64> ReadWhole(const QString &text) {
    const auto value = decimal::ParseWhole(text, kWholeDigits);
    return value ? std::optional<qint64>(qint64(*value)) : std::nullopt;
}

QString ShownText(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        const auto number = Fixed<6, 12>::FromValue(value);
        if (number)
            return number->text();
        break;
    }
    default:
        break;
    }
    return value.toString().trimmed();
}

} // namespace lumora::masterdata::floorrows
