/*
 * Saves and deletes rows on condition that other rows exist or are absent, and keeps a refusal
 * apart from a database failure. Guards stand in the write's own where clause; when a write
 * changes nothing, they are run again as plain selects to find the message. References go another
 * way: their rows are locked, then looked up, and then the write runs, in one transaction. The
 * delete takes the same lock, so it and a save naming the row wait for each other. Statement text
 * and bound values are built side by side and must keep one order.
 */
#include "db/guardedrows.h"

#include "db/status.h"
#include "db/texthelpers.h"

#include <QMap>

namespace lumora::db {

namespace {

// One "[not] exists (...)" per guard; their values are appended to *values.
QStringList Conditions(const QVector<Guard> &guards, QVariantList *values) {
    // The values are appended in the order of the conditions, so a caller must have bound
    // everything that stands before them in the statement already.
    QStringList conditions;
    for (const Guard &g : guards) {
        conditions << (g.needsRows ? QStringLiteral("exists (") : QStringLiteral("not exists (")) + g.rows +
                          QLatin1Char(')');
        *values += g.values;
    }
    return conditions;
}

Outcome Failed(const QString &status) {
    Outcome failed;
    failed.status = status;
    return failed;
}

// Why a guarded write changed nothing: the first guard that stops it now, or otherwise (the row
// written is gone, or what stopped it went away in the meantime) `otherwise`. A failed look is a
// failure.
Outcome WhyRefused(const QVector<Guard> &guards, const QString &otherwise) {
    // FirstRefusal answers the empty text both for "no guard stops it" and for a failed look, so
    // the status has to be tested before the refusal is read.
    QString status;
    const QString refusal = FirstRefusal(guards, &status);
    if (!IsOk(status))
        return Failed(status);
    return Refusal(refusal.isEmpty() ? otherwise : refusal);
}

// The first name that may not stand in a statement's text, or empty.
QString FirstBadName(const QStringList &names) {
    // Names go into the statement as text, since a placeholder can stand only for a value.
    for (const QString &name : names)
        if (!IsPlainIdentifier(name))
            return name.isEmpty() ? QStringLiteral("（空）") : name;
    return {};
}

Outcome BadName(const QString &name) {
    return Failed(StatusText(err::InvalidArgument, QStringLiteral("无效的表名或列名：%1").arg(name)));
}

} // namespace

QVector<Guard> GuardsOf(const QVector<KeyUse> &uses, const QString &key) {
    QVector<Guard> guards;
    for (const KeyUse &use : uses) {
        // With keys 2, more {5} and key " 03 " the values are "03", "03", 5. needsRows keeps its
        // default, so each use becomes a "not exists".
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
        // Without needsRows one row found refuses (true != false); with it, no row found refuses
        // (false != true).
        if ((rows->recordCount() > 0) != g.needsRows)
            return g.refusal;
    }
    return {};
}

QString FirstUse(const QVector<KeyUse> &uses, const QString &key, QString *status) {
    return FirstRefusal(GuardsOf(uses, key), status);
}

Outcome Refusal(const QString &message) {
    Outcome out;
    out.status = message;
    // The status holds the form's message, so this flag is what tells a refusal from a failed
    // statement.
    out.refused = true;
    return out;
}

namespace {

// Passes over the references of an update that the row of key holds already (in their column); a
// row that is gone keeps them all.
Outcome Unchanged(const KeyFormat &table, const QString &key, QVector<Reference> *references) {
    QStringList columns;
    for (const Reference &r : std::as_const(*references))
        if (!r.column.isEmpty())
            columns << r.column;
    // A new row holds no references yet, so all of them stay to be checked.
    if (key.trimmed().isEmpty() || columns.isEmpty())
        return {};
    if (const QString bad = FirstBadName(columns); !bad.isEmpty())
        return BadName(bad);
    QString status;
    const auto rows = QueryRows(QStringLiteral("select %1 from %2 where %3 = ?")
                                    .arg(columns.join(QStringLiteral(", ")), table.table, table.column),
                                {key.trimmed()}, &status);
    if (!rows)
        return Failed(status);
    if (rows->recordCount() == 0)
        return {};
    const QVariantList &row = rows->rows().first();
    // Counts only references that have a column, as the select does: the && stops before at++ for
    // the others. With columns "", "b", "c" the row has two values, and b reads 0, c reads 1.
    int at = 0;
    for (Reference &r : *references)
        if (!r.column.isEmpty() && row.value(at++).toString().trimmed() == r.key.trimmed())
            r.key.clear();
    return {};
}

// The save of SaveRow, inside the transaction of its references when it has any.
Outcome WriteRow(const RowTable &table, const QString &key, const QVariantList &values,
                 const QVariantList &insertValues, const QVector<Guard> &guards, QString *writtenKey) {
    if (const QString bad = FirstBadName(QStringList{table.key.table, table.key.column} + table.columns +
                                         table.insertColumns);
        !bad.isEmpty())
        return BadName(bad);
    const QString k = key.trimmed();
    // insertValues count only for a new row; an update ignores them.
    if (table.columns.size() != values.size() ||
        (k.isEmpty() && table.insertColumns.size() != insertValues.size()))
        return Failed(StatusText(err::InvalidArgument, QStringLiteral("内部错误：字段数不符")));

    if (!k.isEmpty()) {
        QStringList sets;
        for (const QString &column : table.columns)
            sets << column + QStringLiteral(" = ?");
        // Bound as the placeholders stand in the text: the set values, then the key, then what the
        // guards add.
        QVariantList bound = values;
        bound << k;
        const QStringList conditions =
            QStringList{table.key.column + QStringLiteral(" = ?")} + Conditions(guards, &bound);
        Outcome out = GuardedWrite(QStringLiteral("update %1 set %2 where %3")
                                       .arg(table.key.table, sets.join(QStringLiteral(", ")),
                                            conditions.join(QStringLiteral(" and "))),
                                   bound, kRowGone);
        // No row changed either because a guard failed or because the row is gone; looking at the
        // guards again tells which.
        if (out.refused && !guards.isEmpty())
            out = WhyRefused(guards, kRowGone);
        if (out.ok() && writtenKey)
            *writtenKey = k;
        return out;
    }

    // The key column comes first because InsertWithNewKey puts the drawn key before the bound
    // values, which is also why bound has no entry for it.
    const QStringList columns = QStringList{table.key.column} + table.columns + table.insertColumns;
    QVariantList bound = values + insertValues;
    // One mark per column, the key's included: three columns give "?, ?, ?".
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
    // InsertWithNewKey takes an insert of no rows as a success and would keep the raised counter.
    // This outer transaction turns that case into a status other than "OK", so the draw is undone
    // with it.
    const QString status = RunTransaction([&] {
        inserted = InsertWithNewKey(table.key, statement, bound, &drawn);
        return inserted.ok() && inserted.rows == 0 ? nothingInserted : inserted.status;
    });
    // If the guard that stopped the insert lets it through by now, the first guard's refusal is
    // given instead.
    if (status == nothingInserted)
        return WhyRefused(guards, guards.isEmpty() ? kRowGone : guards.first().refusal);
    // The transaction can still fail after the insert went well, so its status is the one that
    // counts.
    inserted.status = status;
    if (!inserted.ok())
        inserted.rows = 0;
    else if (writtenKey)
        *writtenKey = drawn;
    return inserted;
}

} // namespace

Outcome HoldReferences(const QVector<Reference> &references) {
    // The sorted map gives every writer the same order of tables: one that names b then a and one
    // that names a then b both lock a first, so neither holds what the other waits for.
    QMap<QString, QStringList> keysByTable; // in the order of the tables' names
    for (const Reference &r : references) {
        if (r.key.trimmed().isEmpty())
            continue;
        if (const QString bad = FirstBadName({r.table, r.keyColumn}); !bad.isEmpty())
            return BadName(bad);
        keysByTable[r.table] << r.key;
    }
    for (auto it = keysByTable.cbegin(); it != keysByTable.cend(); ++it)
        if (const QString locked = LockRowsForWrite(it.key(), it.value()); !IsOk(locked))
            return Failed(locked);
    // Looks only after all locks are held, so a row found here cannot be deleted by DeleteUnused
    // before the transaction ends. The caller's order decides which missing row is reported.
    for (const Reference &r : references) {
        if (r.key.trimmed().isEmpty())
            continue;
        QString status;
        const auto rows =
            QueryRows(QStringLiteral("select %1 from %2 where %1 = ?").arg(r.keyColumn, r.table),
                      {r.key.trimmed()}, &status);
        if (!rows)
            return Failed(status);
        if (rows->recordCount() == 0)
            return Refusal(r.refusal);
    }
    return {};
}

// Empty keys are passed over, and an empty list holds nothing and succeeds.
Outcome HoldRows(const QString &table, const QString &keyColumn, const QStringList &keys,
                 const QString &refusal) {
    QVector<Reference> rows;
    rows.reserve(keys.size());
    for (const QString &key : keys)
        rows << Reference{table, keyColumn, key, refusal};
    return HoldReferences(rows);
}

Outcome SaveRow(const RowTable &table, const QString &key, const QVariantList &values,
                const QVariantList &insertValues, const QVector<Guard> &guards, QString *writtenKey,
                const QVector<Reference> &references) {
    if (references.isEmpty())
        return WriteRow(table, key, values, insertValues, guards, writtenKey);
    Outcome out;
    QString written;
    const QString status = RunTransaction([&] {
        written.clear();
        // Unchanged clears keys, so it works on a copy and the caller's references stay whole.
        QVector<Reference> named = references;
        out = Unchanged(table.key, key, &named);
        if (out.ok())
            out = HoldReferences(named);
        if (out.ok())
            out = WriteRow(table, key, values, insertValues, guards, &written);
        return out.status;
    });
    // A refusal keeps its message and flag; any other bad status, a failed commit included,
    // replaces an outcome that may look successful.
    if (!out.refused && !IsOk(status))
        out = Failed(status);
    // Handed out only now, so the caller never receives the key of a row that was rolled back.
    if (out.ok() && writtenKey)
        *writtenKey = written;
    return out;
}

Outcome DeleteUnused(const QString &table, const QString &keyColumn, const QString &key,
                     const QVector<Guard> &guards) {
    if (const QString bad = FirstBadName({table, keyColumn}); !bad.isEmpty())
        return BadName(bad);
    QVariantList bound{key.trimmed()};
    const QStringList conditions =
        QStringList{keyColumn + QStringLiteral(" = ?")} + Conditions(guards, &bound);
    Outcome out;
    const QString status = RunTransaction([&] {
        // A write that names the row holds this lock from its look to its end (HoldReferences).
        if (const QString locked = LockRowsForWrite(table, {key}); !IsOk(locked))
            return locked;
        // The refusal text is left empty because the guards are asked for it below, still under
        // the lock.
        out = GuardedWrite(
            QStringLiteral("delete from %1 where %2").arg(table, conditions.join(QStringLiteral(" and "))),
            bound, QString());
        if (!out.refused)
            return out.status;
        QString looked;
        const QString refusal = FirstRefusal(guards, &looked);
        if (!IsOk(looked))
            out = Failed(looked);
        else if (refusal.isEmpty())
            out = Outcome{}; // the row was gone already: there is nothing left to delete
        else
            out = Refusal(refusal);
        // Answering "OK" for a refusal lets a caller's surrounding transaction go on, unlike a
        // refused SaveRow, whose status undoes it.
        return out.failed() ? out.status : kOk; // a refusal deleted nothing
    });
    // out still carries the refusal when the transaction itself ended well.
    return IsOk(status) ? out : Failed(status);
}

Outcome DeleteUnused(const QString &table, const QString &keyColumn, const QString &key,
                     const QVector<KeyUse> &uses) {
    return DeleteUnused(table, keyColumn, key, GuardsOf(uses, key));
}

} // namespace lumora::db
