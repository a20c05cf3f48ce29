/*
 * Builds and runs the SQL behind the bill query and queues reprints. Each list has a function that
 * returns the statement text and fills its values, and a Run function that passes both to
 * report::QueryResult(). Typed texts and keys travel as bound values, and the order of the values
 * must follow the order of the placeholders.
 */
#include "frontcounter/billquerystatements.h"

#include "db/connection.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/billrecords.h"

namespace lumora::frontcounter {

// A table belongs to a group through its area: thsynbr on the table must be among the S2synbr that
// kovarin_sfrelation2 lists for the group.
std::shared_ptr<db::RecordSet> ReadGroupTables(const QString &groupKey, QString *status) {
    if (groupKey.isEmpty())
        return db::QueryRows(QStringLiteral("select thrfnbr, thtainum from kovarin_th order by thrfnbr"), {},
                             status);
    return db::QueryRows(
        QStringLiteral("select thrfnbr, thtainum from kovarin_th where thsynbr in (select "
                       "S2synbr from kovarin_sfrelation2 where S2sfnbr = ?) order by thrfnbr"),
        {groupKey}, status);
}

// Each condition is added together with its value. The three fixed ones come first, then group,
// table and the text boxes; with only a table chosen the statement has four conditions.
QString BillListStatement(const BillQueryFilter &f, QVariantList *values) {
    report::Conditions where;
    where.equals(QStringLiteral("udflag"), QStringLiteral("完成"))
        .add(QStringLiteral("udjztime >= ?"), {f.window.startText()})
        .add(QStringLiteral("udjztime <= ?"), {f.window.endText()});
    if (!f.groupKey.isEmpty())
        where.add(
            QStringLiteral("udtwh in (select thrfnbr from kovarin_th where thsynbr in (select S2synbr from "
                           "kovarin_sfrelation2 where S2sfnbr = ?))"),
            {f.groupKey});
    if (!f.tableKey.isEmpty())
        where.equals(QStringLiteral("udtwh"), f.tableKey);
    const std::pair<const char *, const QString *> boxes[] = {
        {"udrfnbr", &f.bill}, {"udwaiter", &f.waiter}, {"uddcczy", &f.opener}, {"udssy", &f.cashier}};
    // The trim only decides whether a box counts as blank; the text itself is handed on as typed.
    for (const auto &[column, text] : boxes) {
        if (!text->trimmed().isEmpty())
            where.contains(QString::fromLatin1(column), *text);
    }
    *values = where.values();
    return QStringLiteral("select ") + dining::kBillListColumns + QStringLiteral(" from kovarin_dingdan") +
           where.where() + QStringLiteral(" order by udrfnbr");
}

report::RunResult RunBillList(const BillQueryFilter &filter) {
    QVariantList values;
    const QString statement = BillListStatement(filter, &values);
    return report::QueryResult(statement, values);
}

QString BillLinesStatement(const QString &billKey, QVariantList *values) {
    *values = {billKey};
    // Both tests on deutnbr are needed: in SQL a comparison of null with '' is not true, so lines
    // holding null would drop out without the first.
    return QStringLiteral("select ") + dining::kBillLineListColumns +
           QStringLiteral(
               " from kovarin_detail where deudnbr = ? and (deutnbr is null or deutnbr = '') order by "
               "derfnbr");
}

report::RunResult RunBillLines(const QString &billKey) {
    QVariantList values;
    const QString statement = BillLinesStatement(billKey, &values);
    return report::QueryResult(statement, values);
}

// The printer is checked before the database is asked, so a station without one gets its answer
// with no query run.
QString QueueBillReprint(const QString &billKey, const QString &tableKey, const QString &person) {
    QString printer;
    db::ReadIni(db::kSectionLocalPrinters, QStringLiteral("收银"), printer);
    if (printer.trimmed().isEmpty())
        return kNoCashierPrinter;
    QString status;
    const auto area =
        db::QueryRows(QStringLiteral("select a.syrfnbr, a.syname from kovarin_th t join kovarin_sy a "
                                     "on a.syrfnbr = t.thsynbr where t.thrfnbr = ?"),
                      {tableKey}, &status);
    if (!db::IsOk(status))
        return status;
    QString areaKey, areaName;
    // No row is not a failure: the join finds none when the table or its area no longer exists,
    // and the job is then queued with both area texts empty.
    if (area->recordCount() > 0) {
        areaKey = area->rows().first().value(0).toString().trimmed();
        areaName = area->rows().first().value(1).toString().trimmed();
    }
    return db::QueuePrintJob(kReprintKind, person, billKey, QString(), QString(), printer.trimmed(), areaKey,
                             areaName);
}

} // namespace lumora::frontcounter
