/*
 * Lays out the grid of the bill statistics, wires the form that runs them and fills the workbook
 * for its print. The constructor adds the filters, hands over the query and the export, and reads
 * the lists last. At each run the strip's filters become one BillFilter, whose detail flag picks
 * both the columns and the statement, so grid and rows belong to the same variant. The export
 * makes its own BillFilter from the filters it is given.
 */
#include "insightdesk/billstatistics.h"

namespace lumora::insightdesk {

namespace {} // namespace

// The column names are the fields the variant's statement returns, so udysjine is one bill's
// amount in the detail and a state's sum in the summary. The "0" for NULL matters in the summary
// too, because SQL's sum over nothing but NULLs is itself NULL.
report::GridLayout BillStatisticsLayout(bool detail) {
    report::GridLayout layout;
    if (!detail) {
        report::ReportColumn state = report::TextColumn("udflag", "状态", 2530);
        state.nullText = QStringLiteral("0");
        layout.columns = {state,
                          report::QuantityColumn("shl", "数量", 2000).nullAs("0"),
                          report::MoneyColumn("udysjine", "折前金额", 1800).nullAs("0"),
                          report::MoneyColumn("udzhjine", "折后金额", 1800).nullAs("0"),
                          report::MoneyColumn("udssjine", "实收金额", 1800).nullAs("0"),
                          report::MoneyColumn("udml", "抹零金额", 1800).nullAs("0")};
        layout.columns[0].merge = true;
        layout.columns[5].decimals = 2; // the summary's rounding amounts read "#0.00"
        return layout;
    }
    layout.columns = {report::TextColumn("udflag", "状态", 1350),
                      report::TextColumn("udrfnbr", "帐单号", 1500),
                      report::TextColumn("udthtainum", "台位号", 1000),
                      report::MoneyColumn("udysjine", "折前金额", 1000).nullAs("0"),
                      report::MoneyColumn("udzhjine", "折后金额", 1000).nullAs("0"),
                      report::MoneyColumn("udssjine", "实收金额", 1000).nullAs("0"),
                      report::MoneyColumn("udml", "抹零", 1000).nullAs("0"),
                      report::RateColumn("udzkl", "折扣", 1000).nullAs("0"),
                      report::TextColumn("udname", "会员名称", 1200),
                      report::QuantityColumn("udnumber", "就餐人数", 1200).nullAs("0"),
                      report::TextColumn("udwaiter", "服务员", 1100),
                      report::TextColumn("uddcczy", "开单人", 1100),
                      report::TextColumn("udssy", "收银员", 1100),
                      report::DateColumn("udday", "开单时间", 1800),
                      report::DateColumn("udjztime", "结帐时间", 1800),
                      report::TextColumn("minutes", "时间（分钟）", 1200),
                      report::TextColumn("udxkflag", "是否消库", 1000),
                      report::TextColumn("udfapiao", "是否开发票", 1000),
                      report::TextColumn("uddesc", "备注", 2500)};
    report::GroupLevel state;
    state.field = QStringLiteral("udflag");
    state.mergeColumns = {0};
    layout.levels = {state};
    // No bill at all still shows its "小计：" row above the "合计：" row.
    layout.subtotalsWhenEmpty = true;
    return layout;
}

QString BillStatisticsExport(const report::ReportForm &form, const report::ReportFilters &filters,
                             report::WorkbookFill *fill) {
    const BillFilter filter = BillFilterOf(filters);
    report::ExportTake take = report::TakeExport(form, filters, BillStatisticsHeads(filter.detail));
    // Returning here leaves *fill as the caller passed it; it is written only once the take has
    // succeeded.
    if (!take.ok())
        return take.status;
    *fill =
        BillStatisticsWorkbook(filter, std::move(take), report::WorkbookGroupLevels(form.grid()->layout()));
    return QStringLiteral("OK");
}

BillStatisticsForm::BillStatisticsForm(QWidget *parent)
    : report::ReportForm(kBillStatisticsForm, QStringLiteral("帐单统计"), parent) {
    lists_ = AddBillFilters(this, true);
    // The inner function holds its own copy of the filter, since it is called after this one has
    // returned and must not depend on f still being there.
    setQuery([](const report::ReportFilters &f) {
        const BillFilter filter = BillFilterOf(f);
        return report::ReportQuery{BillStatisticsLayout(filter.detail),
                                   [filter](const report::RunToken &) { return RunBillStatistics(filter); }};
    });
    setWorkbookExport(BillStatisticsExport);
    // Comes after AddBillFilters, whose returned list pointers it needs.
    LoadBillFilters(this, lists_);
}

QWidget *MakeBillStatisticsForm() {
    return new BillStatisticsForm;
}

} // namespace lumora::insightdesk
