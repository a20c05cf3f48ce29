#include "insightdesk/billstatistics.h"

namespace lumora::insightdesk {

namespace {

// A NULL figure shows "0".
report::ReportColumn Column(const char *field, const char *caption, int twips,
                            report::ColumnKind kind = report::ColumnKind::Text, bool total = false) {
    report::ReportColumn c = BillColumn(field, caption, twips, kind, total);
    if (kind != report::ColumnKind::Text && kind != report::ColumnKind::Date)
        c.nullText = QStringLiteral("0");
    return c;
}

} // namespace

report::GridLayout BillStatisticsLayout(bool detail) {
    using K = report::ColumnKind;
    report::GridLayout layout;
    if (!detail) {
        report::ReportColumn state = Column("udflag", "状态", 2530);
        state.nullText = QStringLiteral("0");
        layout.columns = {state,
                          Column("shl", "数量", 2000, K::Quantity, true),
                          Column("udysjine", "折前金额", 1800, K::Money, true),
                          Column("udzhjine", "折后金额", 1800, K::Money, true),
                          Column("udssjine", "实收金额", 1800, K::Money, true),
                          Column("udml", "抹零金额", 1800, K::Money, true)};
        layout.columns[0].merge = true;
        layout.columns[5].decimals = 2; // the summary's rounding amounts read "#0.00"
        return layout;
    }
    layout.columns = {Column("udflag", "状态", 1350),
                      Column("udrfnbr", "帐单号", 1500),
                      Column("udthtainum", "台位号", 1000),
                      Column("udysjine", "折前金额", 1000, K::Money, true),
                      Column("udzhjine", "折后金额", 1000, K::Money, true),
                      Column("udssjine", "实收金额", 1000, K::Money, true),
                      Column("udml", "抹零", 1000, K::Money, true),
                      Column("udzkl", "折扣", 1000, K::Rate),
                      Column("udname", "会员名称", 1200),
                      Column("udnumber", "就餐人数", 1200, K::Quantity, true),
                      Column("udwaiter", "服务员", 1100),
                      Column("uddcczy", "开单人", 1100),
                      Column("udssy", "收银员", 1100),
                      Column("udday", "开单时间", 1800, K::Date),
                      Column("udjztime", "结帐时间", 1800, K::Date),
                      Column("minutes", "时间（分钟）", 1200),
                      Column("udxkflag", "是否消库", 1000),
                      Column("udfapiao", "是否开发票", 1000),
                      Column("uddesc", "备注", 2500)};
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
    if (!take.ok())
        return take.status;
    *fill =
        BillStatisticsWorkbook(filter, std::move(take), report::WorkbookGroupLevels(form.grid()->layout()));
    return QStringLiteral("OK");
}

BillStatisticsForm::BillStatisticsForm(QWidget *parent)
    : report::ReportForm(kBillStatisticsForm, QStringLiteral("帐单统计"), parent) {
    lists_ = AddBillFilters(this, true);
    setQuery([](const report::ReportFilters &f) {
        const BillFilter filter = BillFilterOf(f);
        return report::ReportQuery{BillStatisticsLayout(filter.detail),
                                   [filter](const report::RunToken &) { return RunBillStatistics(filter); }};
    });
    setWorkbookExport(BillStatisticsExport);
    LoadBillFilters(this, lists_);
}

QWidget *MakeBillStatisticsForm() {
    return new BillStatisticsForm;
}

} // namespace lumora::insightdesk
