/*
 * Supplies the cashier report's description, its statement and its grid to the shared form. Both
 * variants read their rows through CashierRowsOf with whole matching of the boxes; they differ in
 * grouping, order and the source of xjye, which the summary computes in SQL and the detail gets
 * from WithBillCash after a successful run.
 */
#include "insightdesk/cashierbycashierstatements.h"

namespace lumora::insightdesk {

const CashierReportKind &CashierByCashierReport() {
    // The detail differs from the summary in its print stamp and window line, both cut to the
    // date; the summary leaves these two at their defaults.
    static const CashierReportKind kind{
        .name = "收银报表收银员",
        .caption = "收银报表-收银员",
        .run = &RunCashierByCashier,
        .layout = &CashierByCashierLayout,
        .summary = {.templateName = "收银报表（按收银员）汇总", .signatureColumn = 7},
        .detail = {.templateName = "收银报表（按收银员）明细",
                   .signatureColumn = 4,
                   .stamp = report::PrintStamp::Date,
                   .window = report::WindowLine::Dates},
    };
    return kind;
}

QString CashierByCashierStatement(const CashierByCashierFilter &filter, QVariantList *values) {
    // Every row of the bills in view is read, the method filter asked of each; cash net of change by
    // the rule of db/cashrule.h, bill by bill.
    values->clear();
    if (filter.detail) {
        QString select = QStringLiteral("select s.syrfnbr, s.syy, s.syudnbr, s.syfkfs, s.syys, s.syzhjine, "
                                        "s.syzhl, s.syml, s.syfkjine, s.syss, s.sytime, s.syid, 0 as xjye") +
                         InReportColumn(filter, values);
        // The values of InReportColumn are already in the list when this adds its own, matching
        // the text, where the select list comes before the from and where clauses.
        select += CashierRowsOf(filter, BoxMatch::Whole, values);
        return select + QStringLiteral(" order by s.syid, s.sytime, s.syfkfs, s.syrfnbr");
    }
    QString select = QStringLiteral("select s.syid, s.syy, ") + CashierSums(filter, values);
    select += CashNetSumOf(filter, values) + QStringLiteral(" as xjye");
    select += CashierRowsOf(filter, BoxMatch::Whole, values) + QStringLiteral(" group by s.syid, s.syy");
    // The having clause comes after group by, so its values must be added last.
    select += CashierHaving(filter, values);
    return select + QStringLiteral(" order by s.syid, s.syy");
}

report::RunResult RunCashierByCashier(const CashierByCashierFilter &filter, const report::RunToken *) {
    QVariantList values;
    const QString sql = CashierByCashierStatement(filter, &values);
    report::RunResult result = report::QueryResult(sql, values);
    if (result.ok() && filter.detail)
        result.rows = WithBillCash(std::move(result.rows));
    return result;
}

report::GridLayout CashierByCashierLayout(bool detail) {
    return CashierGroupLayout(detail, report::TextColumn("syy", "收银员", detail ? 1000 : 1450),
                              report::TextColumn("syudnbr", "帐单编号", 1400), 1500);
}

} // namespace lumora::insightdesk
