/*
 * Builds and runs the query for the stored payment rows, taking the cashier summary's own payment
 * selection so that both reports cover the same payments.
 */
#include "frontcounter/cashierdetailstatements.h"

#include "frontcounter/cashiersummarystatements.h"

namespace lumora::frontcounter {

QString CashierDetailStatement(const FrontDeskFilter &filter, QVariantList *values) {
    const report::Conditions where = SelectedPayments(filter);
    *values = where.values();
    // The order uses syrfnbr although it is not selected; it keeps the payments of one bill in a
    // fixed sequence.
    return QStringLiteral(
               "select s.syudnbr, s.syfkfs, s.syfkjine, s.syys, s.syzhjine, s.syss, s.syml, s.syzhl,"
               " s.sytime, s.sydesc from kovarin_sybb s") +
           where.where() + QStringLiteral(" order by s.syudnbr, s.syrfnbr");
}

report::RunResult RunCashierDetail(const FrontDeskFilter &filter) {
    QVariantList values;
    const QString statement = CashierDetailStatement(filter, &values);
    return report::QueryResult(statement, values);
}

} // namespace lumora::frontcounter
