/*
 * Turns a filter into the SQL of the bill report and runs it. The statement is put together from
 * text pieces while the bound values are collected in one list, and both must grow in the same
 * order because each mark takes the next value. The summary is finished by the database; the
 * detail comes back with xjye at 0 and goes through WithBillCash before it is returned.
 */
#include "insightdesk/cashierbybillrecords.h"
#include "db/cashrule.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "insightdesk/reportlines.h"

namespace lumora::insightdesk {

namespace {

const QString kSummaryBase = QStringLiteral("收银报表（按帐单）汇总");
const QString kDetailBase = QStringLiteral("收银报表（按帐单）明细");

} // namespace

report::Conditions CashierByBillConditions(const CashierByBillFilter &filter) {
    return CashierConditions(filter, BoxMatch::Part);
}

namespace {

// The amounts the grid sums, as sums over the rows the method filter lets in.
QString Sums(const CashierByBillFilter &filter, QVariantList *values) {
    QString out;
    for (const char *column : {"syys", "syzhjine", "syzhl", "syml", "syfkjine", "syss"}) {
        const QString c = QString::fromLatin1(column);
        out += QStringLiteral("sum(") + WhenInReport(filter, QStringLiteral("s.") + c, values) +
               QStringLiteral(") as ") + c + QStringLiteral(", ");
    }
    return out;
}

} // namespace

QString CashierByBillStatement(const CashierByBillFilter &filter, QVariantList *values) {
    // Every row of the bills in view is read, the method filter asked of each; cash net of change by
    // the rule of db/cashrule.h.
    const report::Conditions where = CashierConditions(filter, BoxMatch::Part, false);
    const QString from = QStringLiteral(" from ") + ReportPaymentTable(filter.history) + QStringLiteral(" s");
    values->clear();
    if (filter.detail) {
        // InReportColumn stands in the select list, left of the where clause, so its values have
        // to be in the list before those of where.
        const QString inReport = InReportColumn(filter, values);
        *values += where.values();
        return QStringLiteral("select s.syrfnbr, s.syudnbr, s.syy, s.syfkfs, s.syys, s.syzhjine, s.syzhl, "
                              "s.syml, s.syfkjine, s.syss, s.sytime, 0 as xjye") +
               inReport + from + where.where() + QStringLiteral(" order by s.syrfnbr");
    }
    QVariantList inValues;
    const QString test = MethodTest(filter, &inValues);
    QString select = QStringLiteral("select s.syudnbr, ") + Sums(filter, values);
    select += db::BillCashNet(test, inValues, values) + QStringLiteral(" as xjye");
    *values += where.values();
    QString having;
    // A bill stays when at least one of its rows passes the method test: rows giving 0 and 1 have
    // the max 1 and keep it, rows all giving 0 drop it. The test's values are bound again here,
    // after those of where.
    if (!test.isEmpty()) {
        having = QStringLiteral(" having max(case when ") + test + QStringLiteral(" then 1 else 0 end) = 1");
        *values += inValues;
    }
    return select + from + where.where() + QStringLiteral(" group by s.syudnbr") + having +
           QStringLiteral(" order by s.syudnbr");
}

report::RunResult RunCashierByBill(const CashierByBillFilter &filter) {
    QVariantList values;
    const QString sql = CashierByBillStatement(filter, &values);
    report::RunResult result = report::QueryResult(sql, values);
    if (result.ok() && filter.detail)
        result.rows = WithBillCash(std::move(result.rows));
    return result;
}

QString CashierByBillBase(bool detail) {
    return detail ? kDetailBase : kSummaryBase;
}

} // namespace lumora::insightdesk
