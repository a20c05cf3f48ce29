/*
 * Queries the payment rows per cashier and names the heads of the export. The summary groups by
 * syid and syy and gets its cash balance from the database, while the detail selects 0 as xjye and
 * has WithBillCash fill it in after the run. The method filter is left out of the where clause in
 * both variants and asked row by row, since the cash balance also needs the rows of other methods.
 */
#include "insightdesk/cashierbycashierrecords.h"
#include "db/cashrule.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "insightdesk/reportlines.h"

namespace lumora::insightdesk {

namespace {

const QString kSummaryBase = QStringLiteral("收银报表（按收银员）汇总");
const QString kDetailBase = QStringLiteral("收银报表（按收银员）明细");

// The amounts the grid sums, as sums over the rows the method filter lets in.
QString Sums(const CashierByCashierFilter &filter, QVariantList *values) {
    QString out;
    for (const char *column : {"syys", "syzhjine", "syzhl", "syml", "syfkjine", "syss"}) {
        const QString c = QString::fromLatin1(column);
        out += QStringLiteral("sum(") + WhenInReport(filter, QStringLiteral("s.") + c, values) +
               QStringLiteral(") as ") + c + QStringLiteral(", ");
    }
    return out;
}

} // namespace

report::Conditions CashierByCashierConditions(const CashierByCashierFilter &filter) {
    return CashierConditions(filter, BoxMatch::Whole);
}

QString CashierByCashierStatement(const CashierByCashierFilter &filter, QVariantList *values) {
    // Every row of the bills in view is read, the method filter asked of each; cash net of change by
    // the rule of db/cashrule.h, bill by bill.
    const report::Conditions where = CashierConditions(filter, BoxMatch::Whole, false);
    const QString from = QStringLiteral(" from ") + ReportPaymentTable(filter.history) + QStringLiteral(" s");
    values->clear();
    if (filter.detail) {
        const QString inReport = InReportColumn(filter, values);
        *values += where.values();
        // Cashier, then time, method and row key: the row key settles ties, so the order is the
        // same on every run, which matters because the first row of a bill in this order carries
        // its balance.
        return QStringLiteral("select s.syrfnbr, s.syy, s.syudnbr, s.syfkfs, s.syys, s.syzhjine, s.syzhl, "
                              "s.syml, s.syfkjine, s.syss, s.sytime, s.syid, 0 as xjye") +
               inReport + from + where.where() +
               QStringLiteral(" order by s.syid, s.sytime, s.syfkfs, s.syrfnbr");
    }
    QVariantList inValues;
    const QString test = MethodTest(filter, &inValues);
    QString select = QStringLiteral("select s.syid, s.syy, ") + Sums(filter, values);
    select += CashNetSumOf(filter, values) + QStringLiteral(" as xjye");
    *values += where.values();
    QString having;
    // The where clause lets in rows of other methods, so a cashier without a single matching row
    // would still get a line; this condition drops it. Without a method filter the test is empty
    // and no having is added.
    if (!test.isEmpty()) {
        having = QStringLiteral(" having max(case when ") + test + QStringLiteral(" then 1 else 0 end) = 1");
        *values += inValues;
    }
    return select + from + where.where() + QStringLiteral(" group by s.syid, s.syy") + having +
           QStringLiteral(" order by s.syid, s.syy");
}

report::RunResult RunCashierByCashier(const CashierByCashierFilter &filter) {
    QVariantList values;
    const QString sql = CashierByCashierStatement(filter, &values);
    report::RunResult result = report::QueryResult(sql, values);
    if (!result.ok() || !filter.detail)
        return result;
    result.rows = WithBillCash(std::move(result.rows));
    return result;
}

report::ExportHeads CashierByCashierHeads(bool detail) {
    report::ExportHeads heads;
    heads.report = detail ? kDetailBase : kSummaryBase;
    // The detail's window line and print stamp show dates alone; the summary's window line has the
    // times as well.
    heads.window = detail ? report::WindowLine::Dates : report::WindowLine::DatesAndTimes;
    heads.printDateOnly = detail;
    return heads;
}

} // namespace lumora::insightdesk
