#include "masterdata/linktable.h"

#include "db/connection.h"
#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"

namespace lumora::masterdata {

using namespace lumora::db;

namespace {

// The owner's row and the targets' rows, held until the links are written (db::HoldReferences).
QString holdLinkedRows(const LinkTable &t, const QString &owner, const QStringList &targets) {
    QVector<Reference> held;
    if (!t.owners.table.isEmpty())
        held << Reference{t.owners.table, t.owners.keyColumn, owner, t.owners.refusal};
    if (!t.targets.table.isEmpty())
        for (const QString &target : targets)
            held << Reference{t.targets.table, t.targets.keyColumn, target, t.targets.refusal};
    return HoldReferences(held).status;
}

} // namespace

QVector<LinkRow> LinkRowsOf(const std::shared_ptr<RecordSet> &rs) {
    QVector<LinkRow> rows;
    if (!rs)
        return rows;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString name = rs->value(1).toString().trimmed();
        rows.append({rs->value(0).toString().trimmed(), name.isEmpty() ? QStringLiteral("无") : name});
    }
    return rows;
}

QVector<LinkRow> LoadLinkRows(const QString &sql, const QVariantList &values, QString *status) {
    return LinkRowsOf(QueryRows(sql, values, status));
}

QVector<LinkRow> LoadChosen(const LinkTable &t, const QString &owner, QString *status) {
    return LoadLinkRows(t.chosenSql, {owner}, status);
}

QString SaveLinks(const LinkTable &t, const QString &owner, const QStringList &targets) {
    for (const QString &name : {t.table, t.ownerColumn, t.targetColumn})
        if (!IsPlainIdentifier(name))
            return StatusText(err::InvalidArgument, QStringLiteral("无效的表名或列名：%1").arg(name));
    // The keys are drawn in the transaction of the rows: a failed save keeps the old links and uses up
    // no key.
    const KeyFormat keys{t.table, t.keyColumn, t.keyPrefix, t.keyWidth, {}};
    const QString insert = t.keyColumn.isEmpty()
                               ? QStringLiteral("insert into %1 (%2, %3) values (?, ?)")
                                     .arg(t.table, t.targetColumn, t.ownerColumn)
                               : QStringLiteral("insert into %1 (%2, %3, %4) values (?, ?, ?)")
                                     .arg(t.table, t.keyColumn, t.targetColumn, t.ownerColumn);
    return RunTransaction([&] {
        // Two stations saving one owner's links run one after the other, so the owner ends with one
        // station's whole choice, never a mixture of both.
        QString status = LockForWrite(t.table + QLatin1Char(':') + owner);
        if (IsOk(status))
            status = holdLinkedRows(t, owner, targets);
        if (IsOk(status))
            status =
                RunSql(QStringLiteral("delete from %1 where %2 = ?").arg(t.table, t.ownerColumn), {owner});
        QStringList written;
        for (const QString &target : targets) {
            if (!IsOk(status))
                break;
            if (written.contains(target))
                continue; // a link is stored once
            written << target;
            status = t.keyColumn.isEmpty() ? RunSql(insert, {target, owner})
                                           : InsertWithNewKey(keys, insert, {target, owner}).status;
        }
        return status;
    });
}

} // namespace lumora::masterdata
