/*
 * Describes the daily report for the shared combined form and runs it. The run has
 * CombinedBillStatement write the SQL and collect its bound values, and the field names in
 * CombinedDailyLayout tie the result's fields to the grid's columns.
 */
#include "insightdesk/combineddailystatements.h"

#include "db/masterlists.h"

namespace lumora::insightdesk {

const CombinedReportKind &CombinedDailyReport() {
    using enum CombinedPart;
    // Built on the first call and returned by reference from then on. The order of filterParts is
    // the order of the parts in the workbook's filter line.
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
                  .title = "综合报表（综合日报）"},
    };
    return kind;
}

report::RunResult RunCombinedDaily(const CombinedFilter &filter, const report::RunToken *) {
    QVariantList values;
    const QString sql = CombinedBillStatement(filter, &values);
    return report::QueryResult(sql, values);
}

report::GridLayout CombinedDailyLayout() {
    // CombinedLayout takes the last four columns given as the sales group, here indexes 2 to 5, so
    // a further leading column belongs before 折前金额.
    return CombinedLayout({report::TextColumn("udrfnbr", "帐单号", 1300).merged(),
                           report::QuantityColumn("udnumber1", "消费人数", 500).merged(),
                           report::MoneyColumn("udysjine1", "折前金额", 1000),
                           report::MoneyColumn("udzhjine1", "折后金额", 1000),
                           report::MoneyColumn("youhuijine", "优惠金额", 1000),
                           report::MoneyColumn("udssjine1", "实收金额", 1000)},
                          QStringLiteral("会员卡"));
}

} // namespace lumora::insightdesk
