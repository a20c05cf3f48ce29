/*
 * Turns a RoundingFilter into the SQL for bills with a rounded-off amount, runs it, and describes
 * the workbook for the export. RoundingStatement takes both its where clause and its bound values
 * from RoundingConditions, and RunRoundingReport passes them on to the database. The export does
 * not query again: RoundingWorkbook uses the rows in the ExportTake it receives.
 */
#include "insightdesk/roundingreportrecords.h"

#include "db/connection.h"
#include "db/status.h"
#include "insightdesk/discountreportrecords.h"
#include "insightdesk/reportlines.h"

namespace lumora::insightdesk {

// Keeps bills whose udml is, say, 0.3 or -0.2. A null udml drops out as well, because in SQL a
// comparison with null is not true.
report::Conditions RoundingConditions(const RoundingFilter &f) {
    report::Conditions where;
    where.add(QStringLiteral("a.udday >= ?"), {f.window.startText()})
        .add(QStringLiteral("a.udday <= ?"), {f.window.endText()})
        .equals(QStringLiteral("a.udflag"), QStringLiteral("完成"))
        .add(QStringLiteral("a.udml <> 0"));
    // A bill is matched to an area through its table key, hence the subquery on kovarin_th. With
    // all areas chosen the subquery is left out, so a bill whose table is no longer listed there
    // is not dropped by it.
    if (!f.areas.all) {
        report::Conditions inner;
        // The inner values are handed over together with the subquery text, so they fall into
        // place between the values before and after it.
        inner.keyList(QStringLiteral("t.thsynbr"), f.areas);
        where.add(QStringLiteral("a.udtwh in (select t.thrfnbr from kovarin_th t") + inner.where() +
                      QLatin1Char(')'),
                  inner.values());
    }
    where.keyList(QStringLiteral("a.udtwh"), f.tables);
    if (!f.bill.isEmpty())
        where.contains(QStringLiteral("a.udrfnbr"), f.bill);
    if (!f.cashier.isEmpty())
        where.contains(QStringLiteral("a.udssy"), f.cashier);
    return where;
}

QString RoundingStatement(const RoundingFilter &filter, QVariantList *values) {
    const report::Conditions where = RoundingConditions(filter);
    *values = where.values();
    return QStringLiteral(
               "select a.udrfnbr, a.udthtainum, a.udssy, a.udysjine, a.udzhjine, a.udssjine, a.udml,"
               " a.udday, a.udjztime from ") +
           ReportBillTable(filter.history) + QStringLiteral(" a") + where.where() +
           QStringLiteral(" order by a.udday, a.udml, a.udrfnbr");
}

report::RunResult RunRoundingReport(const RoundingFilter &filter, const report::RunToken *) {
    QVariantList values;
    report::RunResult result;
    const QString sql = RoundingStatement(filter, &values);
    result.rows = db::QueryRows(sql, values, &result.status);
    // Callers get an empty set instead of a null pointer, while status still tells a failed query
    // from one that found nothing.
    if (!result.rows)
        result.rows = std::make_shared<db::RecordSet>();
    return result;
}

std::shared_ptr<db::RecordSet> ReadRoundingTables(QString *status) {
    return db::QueryRows(QStringLiteral("select thrfnbr, thtainum from kovarin_th order by thrfnbr"), {},
                         status);
}

QString RoundingFilterText(const RoundingFilter &f) {
    return report::FilterText({{QStringLiteral("区域"), report::TickListText(f.areas)},
                               {QStringLiteral("台位"), report::TickListText(f.tables)},
                               {QStringLiteral("帐单编号"), f.bill},
                               {QStringLiteral("收银员"), f.cashier},
                               {QStringLiteral("范围"), f.rangeText}});
}

report::ExportHeads RoundingHeads() {
    report::ExportHeads heads;
    heads.report = kRoundingWorkbook;
    heads.columns = 9;
    return heads;
}

// Uses up the take: header and rows are moved out of it, and userName is only read.
report::WorkbookFill RoundingWorkbook(const RoundingFilter &filter, report::ExportTake take) {
    report::WorkbookFill fill;
    fill.templateBaseName = kRoundingWorkbook;
    fill.outputPrefix = kRoundingWorkbook;
    fill.header = std::move(take.header);
    fill.firstDataRow = 5;
    fill.tableWidth = 9;
    fill.rows = std::move(take.rows);
    // Columns count from 1, so 8 and 9 are H and I, the last two of the nine table columns.
    fill.signatureFirstColumn = 8;
    fill.signatureLastColumn = 9;
    fill.signature = report::SignatureText(take.userName);
    fill.filterBlock = true;
    fill.filterText = RoundingFilterText(filter);
    return fill;
}

} // namespace lumora::insightdesk
