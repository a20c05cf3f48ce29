/*
 * Describes the bill report to the shared cashier form and supplies the functions that description
 * points to, one that runs the query and one that lays out the grid. One detail flag decides the
 * statement's shape, the grid's columns and whether WithBillCash is run on the rows.
 */
#include "insightdesk/cashierbybillstatements.h"
#include "db/cashrule.h"

namespace lumora::insightdesk {

const CashierReportKind &CashierByBillReport() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const CashierReportKind kind{
        .name = "收银报表帐单",
        .caption = "收银报表-帐单",
        .typedMethod = true,
        .areasFirst = true,
        .run = &RunCashierByBill,
        .layout = &CashierByBillLayout,
        .summary = {.templateName = "收银报表（按帐单）汇总", .signatureColumn = 7},
        .detail = {.templateName = "收银报表（按帐单）明细", .signatureColumn = 4},
    };
    return kind;
}

QString CashierByBillStatement(const CashierByBillFilter &filter, QVariantList *values) {
    // Every row of the bills in view is read, the method filter asked of each; cash net of change by
    // the rule of db/cashrule.h.
    values->clear();
    if (filter.detail) {
        QString select = QStringLiteral("select s.syrfnbr, s.syudnbr, s.syy, s.syfkfs, s.syys, s.syzhjine, "
                                        "s.syzhl, s.syml, s.syfkjine, s.syss, s.sytime, 0 as xjye") +
                         InReportColumn(filter, values);
        select += CashierRowsOf(filter, BoxMatch::Part, values);
        return select + QStringLiteral(" order by s.syrfnbr");
    }
    QVariantList inValues;
    const QString test = MethodTest(filter, &inValues);
    // The helpers share one value list, so the calls follow the clause order of the statement:
    // sums, cash balance, where, having. Swapping two of them would bind values to the wrong
    // marks.
    QString select = QStringLiteral("select s.syudnbr, ") + CashierSums(filter, values);
    select += db::BillCashNet(test, inValues, values) + QStringLiteral(" as xjye");
    select += CashierRowsOf(filter, BoxMatch::Part, values) + QStringLiteral(" group by s.syudnbr");
    select += CashierHaving(filter, values);
    return select + QStringLiteral(" order by s.syudnbr");
}

report::RunResult RunCashierByBill(const CashierByBillFilter &filter, const report::RunToken *) {
    QVariantList values;
    const QString sql = CashierByBillStatement(filter, &values);
    report::RunResult result = report::QueryResult(sql, values);
    if (result.ok() && filter.detail)
        result.rows = WithBillCash(std::move(result.rows));
    return result;
}

report::GridLayout CashierByBillLayout(bool detail) {
    return CashierGroupLayout(detail, report::TextColumn("syudnbr", "帐单编号", detail ? 1400 : 1950),
                              report::TextColumn("syy", "收银员", 900), 1400);
}

} // namespace lumora::insightdesk
