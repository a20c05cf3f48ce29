// The archive transfer's statements (see archive.h).
#include "masterdata/archive.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"

#include <QDate>
#include <QDateTime>

namespace lumora::masterdata {
namespace {

// One table of a unit: its current name; the twin is the name with "1".
QString Twin(const QString &table, ArchiveDirection direction, bool target) {
    const bool history = (direction == ArchiveDirection::ToHistory) == target;
    return history ? table + QStringLiteral("1") : table;
}

struct KindTables {
    QString main, mainKey, mainDate; // the main table, its key and date columns
    QString lines, linesMain;        // the lines and their column naming the main row
};

KindTables TablesOf(ArchiveKind kind) {
    switch (kind) {
    case ArchiveKind::Front:
        return {"kovarin_dingdan", "udrfnbr", "udday", "kovarin_detail", "deudnbr"};
    case ArchiveKind::Storeroom:
        return {"kovarin_ylmaster", "ylmarfnbr", "ylmadate", "kovarin_yldetail", "yldemanbr"};
    case ArchiveKind::Beverage:
        break;
    }
    return {"js_master", "ylmarfnbr", "ylmadate", "js_detail", "yldemanbr"};
}

// The columns of a table as the database reports them.
QString ColumnsOf(const QString &table, QString *columns) {
    QString status;
    const auto rows = db::QueryRows(QStringLiteral("select * from %1 where 1 = 0").arg(table), {}, &status);
    if (!rows)
        return status;
    *columns = rows->columns().join(QStringLiteral(", "));
    return columns->isEmpty() ? QStringLiteral("表 %1 没有字段！").arg(table) : db::kOk;
}

// Copies the rows of a current table chosen by a condition from the source set to the target set
// and then removes them from the source set; the condition names tables of the source set through
// %S (the suffix of that set).
QString Move(const QString &table, ArchiveDirection direction, const QString &condition,
             const QVariantList &values) {
    const QString source = Twin(table, direction, false), target = Twin(table, direction, true);
    const QString suffix = direction == ArchiveDirection::ToHistory ? QString() : QStringLiteral("1");
    QString where = condition;
    where.replace(QStringLiteral("%S"), suffix);
    QString columns;
    QString status = ColumnsOf(table, &columns);
    if (!db::IsOk(status))
        return status;
    status = db::RunSql(
        QStringLiteral("insert into %1 (%2) select %2 from %3 where %4").arg(target, columns, source, where),
        values);
    if (!db::IsOk(status))
        return status;
    return db::RunSql(QStringLiteral("delete from %1 where %2").arg(source, where), values);
}

// Takes the unit's main row in its source set for the transaction, so that a second station moving
// the same window waits for this one; *present is false when another station has moved it meanwhile.
QString Claim(const QString &table, const QString &keyColumn, ArchiveDirection direction, const QString &key,
              bool *present) {
    const db::Outcome taken = db::Write(
        QStringLiteral("update %1 set %2 = %2 where %2 = ?").arg(Twin(table, direction, false), keyColumn),
        {key});
    *present = taken.rows > 0;
    return taken.status;
}

// One bill or voucher with everything of it, in one transaction.
// *present is false when another station had moved the unit already.
QString MoveUnit(ArchiveKind kind, ArchiveDirection direction, const QString &key, bool *present) {
    const KindTables t = TablesOf(kind);
    return db::RunTransaction([&] {
        QString status = Claim(t.main, t.mainKey, direction, key, present);
        if (!db::IsOk(status) || !*present)
            return status; // moved by another station: nothing left to do
        if (kind == ArchiveKind::Front) {
            // The promotion links go first: they are found through the lines still in the source set.
            status = Move(
                QStringLiteral("kovarin_screlation"), direction,
                QStringLiteral("scdenbr in (select derfnbr from kovarin_detail%S where deudnbr = ?)"), {key});
            if (db::IsOk(status))
                status =
                    Move(QStringLiteral("kovarin_sybb"), direction, QStringLiteral("syudnbr = ?"), {key});
        }
        if (db::IsOk(status))
            status = Move(t.lines, direction, t.linesMain + QStringLiteral(" = ?"), {key});
        if (db::IsOk(status))
            status = Move(t.main, direction, t.mainKey + QStringLiteral(" = ?"), {key});
        return status; // anything but "OK" rolls the unit back
    });
}

QString KeysOf(const QString &table, const QString &key, const QString &date, const QString &start,
               const QString &end, QStringList *keys) {
    QString status;
    const auto rows = db::QueryRows(
        QStringLiteral("select %1 from %2 where %3 >= ? and %3 <= ? order by %1").arg(key, table, date),
        {start, end}, &status);
    if (!rows)
        return status;
    keys->clear();
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        *keys << rows->text(key);
    return db::kOk;
}

QString Scalar(const QString &statement, const QVariantList &values, QString *status) {
    const auto rows = db::QueryRows(statement, values, status);
    if (!rows)
        return {};
    rows->moveFirst();
    return rows->eof() ? QString() : rows->value(0).toString();
}

} // namespace

QString ArchiveKindName(ArchiveKind kind) {
    switch (kind) {
    case ArchiveKind::Front:
        return QStringLiteral("前台营业数据");
    case ArchiveKind::Storeroom:
        return QStringLiteral("后台库房数据");
    case ArchiveKind::Beverage:
        break;
    }
    return QStringLiteral("酒水库房数据");
}

QString ArchiveMainTable(ArchiveKind kind, bool history) {
    return TablesOf(kind).main + (history ? QStringLiteral("1") : QString());
}

QString TransferRefusal(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                        const QString &end, QString *status) {
    *status = db::kOk;
    if (start.trimmed().isEmpty() || end.trimmed().isEmpty() || end <= start)
        return QStringLiteral("截止时间必须晚于开始时间，不能转移数据！");
    if (direction == ArchiveDirection::ToCurrent)
        return {};
    const KindTables t = TablesOf(kind);
    if (kind == ArchiveKind::Front) {
        const QString open =
            Scalar(QStringLiteral("select count(*) from kovarin_dingdan where (udflag = '进行中' or "
                                  "udflag = '存单') and udday >= ? and udday <= ?"),
                   {start, end}, status);
        if (!db::IsOk(*status))
            return {};
        if (open.toInt() > 0)
            return QStringLiteral("您选择的时间范围内有未结帐的帐单，不能转移数据！");
        const QString booked = Scalar(
            QStringLiteral(
                "select count(*) from kovarin_dingdan where udflag = '预定' and udday >= ? and udday <= ?"),
            {start, end}, status);
        if (!db::IsOk(*status))
            return {};
        if (booked.toInt() > 0)
            return QStringLiteral("您选择的时间范围内有预定的帐单，不能转移数据！");
    }
    const QString newest =
        Scalar(QStringLiteral("select max(%1) from %2").arg(t.mainDate, t.main), {}, status);
    if (!db::IsOk(*status))
        return {};
    if (newest.trimmed().isEmpty())
        return QStringLiteral("当前%1为空，不能转移数据！").arg(ArchiveKindName(kind));
    const QDate last = QDate::fromString(newest.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate windowEnd = QDate::fromString(end.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!last.isValid() || !windowEnd.isValid() || windowEnd.daysTo(last) < 1)
        return QStringLiteral("最后一天的%1不能转移！").arg(ArchiveKindName(kind));
    return {};
}

QString TransferArchive(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                        const QString &end, const ArchiveProgress &progress, int *moved) {
    if (moved)
        *moved = 0;
    const KindTables t = TablesOf(kind);
    QStringList keys, payments;
    QString status = KeysOf(Twin(t.main, direction, false), t.mainKey, t.mainDate, start, end, &keys);
    if (!db::IsOk(status))
        return status;
    if (kind == ArchiveKind::Storeroom) {
        status = KeysOf(Twin(QStringLiteral("kovarin_yfjl"), direction, false), QStringLiteral("yfrfnbr"),
                        QStringLiteral("yfdate"), start, end, &payments);
        if (!db::IsOk(status))
            return status;
    }
    const int total = int(keys.size() + payments.size());
    int done = 0, movedHere = 0;
    const auto unitDone = [&](bool present) {
        ++done;
        if (present)
            ++movedHere;
        if (moved)
            *moved = movedHere;
        if (progress)
            progress(done, total);
    };
    for (const QString &key : keys) {
        bool present = false;
        status = MoveUnit(kind, direction, key, &present);
        if (!db::IsOk(status))
            return status;
        unitDone(present);
    }
    for (const QString &key : payments) {
        bool present = false;
        status = db::RunTransaction([&] {
            const QString claimed =
                Claim(QStringLiteral("kovarin_yfjl"), QStringLiteral("yfrfnbr"), direction, key, &present);
            if (!db::IsOk(claimed) || !present)
                return claimed;
            return Move(QStringLiteral("kovarin_yfjl"), direction, QStringLiteral("yfrfnbr = ?"), {key});
        });
        if (!db::IsOk(status))
            return status;
        unitDone(present);
    }
    return db::kOk;
}

QString TransferLogText(ArchiveKind kind, ArchiveDirection direction) {
    if (direction == ArchiveDirection::ToHistory)
        return ArchiveKindName(kind) + QStringLiteral("转移至历史库");
    if (kind == ArchiveKind::Front)
        return QStringLiteral("转移至当前库");
    return ArchiveKindName(kind) + QStringLiteral("转移至当前库");
}

QString WriteTransferLog(ArchiveKind kind, ArchiveDirection direction, const QString &start,
                         const QString &end, const QString &user, const QString &lastStatus) {
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return db::InsertWithNewKey(
               {QStringLiteral("kovarin_jl"), QStringLiteral("jlrfnbr"), QStringLiteral("jl"), 6, {}},
               QStringLiteral("insert into kovarin_jl (jlrfnbr, jldate, jlktime, jljtime, jlto, "
                              "jluser, jldesc) values (?, ?, ?, ?, ?, ?, ?)"),
               {now, start, end, TransferLogText(kind, direction), user, lastStatus})
        .status;
}

} // namespace lumora::masterdata
