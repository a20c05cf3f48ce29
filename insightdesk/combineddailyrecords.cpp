/*
 * Describes the combined daily report and reads its bills with one grouped statement.
 * CombinedBillStatement builds the SQL and its values side by side: an inner query sums the
 * payment rows per bill and marks the chosen bills, and the outer one joins those sums to the bill
 * headers. RunCombinedDaily executes it, and CombinedDailyLayout shows the result by field name.
 * Values are bound by position, so a condition added to the text needs its value at the same place
 * in the list.
 */
#include "insightdesk/combineddailyrecords.h"

#include "db/cashrule.h"
#include "db/masterlists.h"
#include "insightdesk/reportlines.h"

namespace lumora::insightdesk {

namespace {

const QString kLive = QStringLiteral("正常");
const QString kCheckedOut = QStringLiteral("完成");

} // namespace

// The description is built on the first call and lives until the program ends, so callers may keep
// the reference.
const CombinedReportKind &CombinedDailyReport() {
    using enum CombinedPart;
    static const CombinedReportKind kind{
        .name = "综合日报",
        .caption = "综合报表-综合日报",
        .areas = {.read = &db::ReadAreaList, .nameField = "syname", .keyField = "syrfnbr"},
        .methodsTickAll = "付款方式",
        .run = &RunCombinedDaily,
        .layout = [](const CombinedFilter &) { return CombinedDailyLayout(); },
        .filterParts = {Areas, Methods, Range, Waiter, Cashier, OrderTaker},
        .print = {.templateName = kCombinedDailyWorkbook,
                  .copyName = kCombinedDailyCopy,
                  .title = "综合报表（综合日报）",
                  .width = 15},
    };
    return kind;
}

namespace {

// The test that chooses a bill by one of its valid payment rows s: paid within the window by a
// ticked method.
QString ChosenTest(const CombinedFilter &filter, QVariantList *values) {
    // Appends the values in the order of their marks: window start, window end, then the method
    // names.
    report::Conditions paid;
    paid.add(QStringLiteral("s.sytime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("s.sytime <= ?"), {filter.window.endText()});
    if (!filter.methods.all) {
        // Payment rows store the method's name in syfkfs, while the ticks are keyed by ujrfnbr.
        // The copy puts the names where keyList looks for keys; without it the keys would be
        // compared with names and match nothing.
        report::TickSelection names = filter.methods;
        names.keys = filter.methods.names;
        paid.keyList(QStringLiteral("s.syfkfs"), names);
    }
    *values += paid.values();
    return paid.joined();
}

} // namespace

// Replaces whatever *values held. The order follows the marks in the finished text: the cash rule,
// one name per non-cash method, the chosen test, the inner flags and window, and last the
// conditions on d.
QString CombinedBillStatement(const CombinedFilter &filter, QVariantList *values, bool checkout) {
    const QString bills = ReportBillTable(filter.history);
    QVariantList sums;
    // The alias xianjin has to equal the field CombinedMethods gives the cash method, since the
    // loop below reads p.<field> for cash as well.
    QString select = QStringLiteral("select s.syudnbr, ") + db::BillCashNet(QString(), {}, &sums) +
                     QStringLiteral(" as xianjin");
    QString outer;
    for (const CombinedMethod &m : CombinedMethods()) {
        outer += QStringLiteral(", coalesce(p.") + m.field + QStringLiteral(", 0) as ") + m.field;
        // Cash already has its column from BillCashNet; a plain sum here would repeat the alias
        // and ignore the change given.
        if (m.method == db::kCashMethod)
            continue;
        // Rows of 挂帐 80 and 餐卷 20 give 80 and 20 in their columns. Another non-cash method matches
        // no row, so its sum is NULL and the outer coalesce makes it 0.
        select += QStringLiteral(", sum(case when s.syfkfs = ? then s.syfkjine end) as ") + m.field;
        sums << m.method;
    }
    // The choice is a flag per bill rather than a where condition, which would remove the bill's
    // other rows from the sums. With 挂帐 alone ticked, rows of 挂帐 80 and 餐卷 20 inside the window
    // test 1 and 0; the maximum is 1 and both rows are summed. A bill with 餐卷 alone gets 0 and is
    // dropped by p.chosen = 1.
    select += QStringLiteral(", sum(s.syss) as shishou, max(case when ") + ChosenTest(filter, &sums) +
              QStringLiteral(" then 1 else 0 end) as chosen");
    // One pass over the valid payment rows of the window's bills (the inner choice is the outer's
    // first three conditions, which the bill table's indexes answer) sums each bill's rows and tells
    // whether one of them chooses it.
    const report::Conditions where = CombinedConditions(filter);
    *values = sums;
    *values << kLive << kCheckedOut << filter.window.startText() << filter.window.endText();
    *values += where.values();
    // Grouping by syudnbr gives p one row per bill, so the join does not multiply headers. It is
    // an inner join: a bill without a valid payment row has no row in p and is left out. The
    // saving comes from the header, so 100 before discount and 88 received show 12.
    return QStringLiteral("select d.udrfnbr, d.udnumber as udnumber1, d.udysjine as udysjine1,"
                          " d.udzhjine as udzhjine1, d.udysjine - d.udssjine as youhuijine,"
                          " d.udssjine as udssjine1") +
           outer + QStringLiteral(", coalesce(p.shishou, 0) as shishou") +
           (checkout ? QStringLiteral(", d.udjztime") : QString()) + QStringLiteral(" from ") + bills +
           QStringLiteral(" d join (") + select + QStringLiteral(" from ") +
           ReportPaymentTable(filter.history) +
           QStringLiteral(" s where s.syflag = ? and s.syudnbr in (select b.udrfnbr from ") + bills +
           QStringLiteral(" b where b.udflag = ? and b.udjztime >= ? and b.udjztime <= ?)"
                          " group by s.syudnbr) p on p.syudnbr = d.udrfnbr and p.chosen = 1") +
           where.where() + QStringLiteral(" order by d.udrfnbr");
}

report::RunResult RunCombinedDaily(const CombinedFilter &filter, const report::RunToken *) {
    QVariantList values;
    // Building the statement fills values, so it has to be finished before the query is given
    // them.
    const QString sql = CombinedBillStatement(filter, &values);
    return report::QueryResult(sql, values);
}

// The field names have to match the aliases in CombinedBillStatement; rename them together.
report::GridLayout CombinedDailyLayout() {
    return CombinedLayout({report::TextColumn("udrfnbr", "帐单号", 1300).merged(),
                           report::QuantityColumn("udnumber1", "消费人数", 500).merged(),
                           report::MoneyColumn("udysjine1", "折前金额", 1000),
                           report::MoneyColumn("udzhjine1", "折后金额", 1000),
                           report::MoneyColumn("youhuijine", "优惠金额", 1000),
                           report::MoneyColumn("udssjine1", "实收金额", 1000)},
                          QStringLiteral("会员卡"));
}

} // namespace lumora::insightdesk
