/*
 * Keeps the lines one window added apart from those other stations put on the same bill. After an
 * add, the last key written is turned into the list of keys that add produced; the delete takes
 * such a list and removes what is still unsaved in one transaction. Before a save, the shown lines
 * are compared with the stored ones, and the missing names go into the refusal text. Outcomes come
 * back as a status text, the data through out parameters.
 */
#include "frontcounter/billwindowlines.h"

#include "db/connection.h"
#include "db/status.h"
#include "frontcounter/billrecords.h"

#include <QSet>

namespace lumora::frontcounter {

using namespace lumora::db;

QString AddedLineKeys(const QString &billKey, const QString &itemKey, const QString &lastKey,
                      QStringList *keys) {
    keys->clear();
    const QString bill = billKey.trimmed(), item = itemKey.trimmed(), last = lastKey.trimmed();
    if (last.isEmpty())
        return kOk;
    QString status;
    const auto parts = QueryRows(QStringLiteral("select count(*) from kovarin_tcmx c, kovarin_sp sp where "
                                                "c.tcspnbr = ? and sp.sprfnbr = c.tcmxnbr"),
                                 {item}, &status);
    if (!parts)
        return status;
    // An item with 3 components gives 1 + 3 = 4. This bounds the walk back through the bill if the
    // item's own line is not met.
    const qsizetype most = 1 + (parts->recordCount() > 0 ? parts->rows()[0].value(0).toLongLong() : 0);
    const auto rows =
        QueryRows(QStringLiteral("select derfnbr, despnbr from kovarin_detail where deudnbr = ? "
                                 "and derfnbr <= ? order by derfnbr desc"),
                  {bill, last}, &status);
    if (!rows)
        return status;
    QStringList found;
    for (const QVariantList &row : rows->rows()) {
        if (found.size() >= most)
            break;
        // Rows arrive with the highest key first, so prepending leaves the list in ascending key
        // order. The item's own line is taken in before the loop stops at it.
        found.prepend(row.value(0).toString().trimmed());
        if (row.value(1).toString().trimmed() == item)
            break;
    }
    *keys = found;
    return kOk;
}

QString DeleteWindowLines(const QString &billKey, const QStringList &keys, int *deleted) {
    const QString bill = billKey.trimmed();
    qint64 rows = 0;
    const QString status = RunTransaction([&]() -> QString {
        // Counting starts again inside the body, so a body run more than once does not add up two
        // runs.
        rows = 0;
        if (keys.isEmpty())
            return kOk;
        const Outcome held = HoldOpenBill(bill);
        if (!held.ok())
            return held.status;
        for (const QString &key : keys) {
            // The links go before their line because the exists test looks for that line; once it
            // is deleted, the test would match nothing and the links would stay.
            const Outcome links = Write(
                QStringLiteral("delete from kovarin_screlation where scdenbr = ? and exists (select 1 from "
                               "kovarin_detail where derfnbr = ? and deudnbr = ? and decdflag = ?)"),
                {key, key, bill, kLineUnsaved});
            if (!links.ok())
                return links.status;
            const Outcome line =
                Write(QStringLiteral(
                          "delete from kovarin_detail where derfnbr = ? and deudnbr = ? and decdflag = ?"),
                      {key, bill, kLineUnsaved});
            if (!line.ok())
                return line.status;
            rows += line.rows;
        }
        return kOk;
    });
    if (deleted)
        *deleted = IsOk(status) ? static_cast<int>(rows) : 0;
    return status;
}

QString GoneLines(const QString &billKey, const QVector<GridLine> &shown, QStringList *goneNames) {
    goneNames->clear();
    if (shown.isEmpty())
        return kOk;
    QString status;
    const auto rows = QueryRows(QStringLiteral("select derfnbr from kovarin_detail where deudnbr = ?"),
                                {billKey.trimmed()}, &status);
    // On failure goneNames is empty as well, so the status has to be checked before an empty list
    // is taken to mean that nothing is missing.
    if (!rows)
        return status;
    QSet<QString> present;
    for (const QVariantList &row : rows->rows())
        present.insert(row.value(0).toString().trimmed());
    for (const GridLine &line : shown)
        if (!present.contains(line.key.trimmed()))
            goneNames->append(line.name);
    return kOk;
}

QString GoneLinesMessage(const QStringList &names) {
    return QStringLiteral("商品“") + names.join(QStringLiteral("、")) +
           QStringLiteral("”已被其他站点删除，帐单没有保存，请核对后再保存！");
}

} // namespace lumora::frontcounter
