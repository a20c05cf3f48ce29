/*
 * Puts the sales-by-table form together: the filter panel, a grid layout for either mode, and two
 * callbacks that turn the current filters into a query or a filled workbook. Both callbacks read
 * the filters through the same shape that built the panel, and the resulting detail flag picks
 * layout, rows and workbook heads alike, so the modes cannot mix. The constructor registers both
 * callbacks before it loads the time window and the panel.
 */
#include "insightdesk/salesbytable.h"

namespace lumora::insightdesk {

SalesPanelShape SalesByTableShape() {
    SalesPanelShape shape;
    shape.typeCombo = QStringLiteral("Combo9");
    shape.rangeCombo = QStringLiteral("Combo10");
    shape.tableList = true;
    return shape;
}

report::GridLayout SalesByTableLayout(bool detail) {
    const QString zero = QStringLiteral("0");
    report::GridLayout layout;
    // Quantities add up only where the rows share one unit (a summary row names its least and greatest).
    if (detail) {
        // Unit price and surcharge stay out of the totals because they belong to one line: prices
        // of 10 and 20 would add up to 30, which is no price at all.
        layout.columns = {
            report::TextColumn("udthtainum", "台位", 1000),
            report::TextColumn("spname_cn", "商品名称", 2500),
            report::TextColumn("deunit", "单位", 600),
            report::QuantityColumn("demany", "数量", 700).nullAs(QStringLiteral("0")).inUnits({"deunit"}),
            report::MoneyColumn("deprice", "单价", 600).totalled(false).nullAs(QStringLiteral("0")),
            report::MoneyColumn("dejiajia", "加价", 600).totalled(false).nullAs(QStringLiteral("0")),
            report::MoneyColumn("dejine", "折前金额", 800).nullAs(QStringLiteral("0")),
            report::MoneyColumn("dezhjine", "折后金额", 800).nullAs(QStringLiteral("0")),
            report::TextColumn("deunit2", "辅助单位", 800),
            report::QuantityColumn("demany2", "辅助数量", 800)
                .nullAs(QStringLiteral("0"))
                .inUnits({"deunit2"}),
            report::DateColumn("udday", "开单时间", 1800).computedBy(WindowTimeOf("udday")),
            report::DateColumn("udjztime", "结帐时间", 1800).computedBy(WindowTimeOf("udjztime"))};
        // A group ends where udthtainum changes, so the rows must arrive sorted by it, as the
        // detail statement does. The 0 is a column position and has to follow 台位 if the columns
        // are rearranged.
        report::GroupLevel table;
        table.field = QStringLiteral("udthtainum");
        table.mergeColumns = {0};
        layout.levels = {table};
        layout.subtotalsWhenEmpty = true;
    } else {
        // The two averages have no field of their own in the statement; they are worked out from
        // dejine or dezhjine together with demany, so those names must stay in its select list.
        layout.columns = {
            report::TextColumn("udthtainum", "台位", 2700).nullAs(zero),
            report::QuantityColumn("demany", "数量", 1500)
                .nullAs(QStringLiteral("0"))
                .inUnits({"deunit", "deunitmax"}),
            report::MoneyColumn("dejine", "折前金额", 1500).nullAs(QStringLiteral("0")),
            report::ComputedColumn("平均折前单价", 1500, SalesAverage("dejine", "demany")).nullAs("0"),
            report::MoneyColumn("dezhjine", "折后金额", 1500).nullAs(QStringLiteral("0")),
            report::ComputedColumn("平均折后单价", 1500, SalesAverage("dezhjine", "demany")).nullAs("0"),
            report::QuantityColumn("demany2", "辅助数量", 1500)
                .nullAs(QStringLiteral("0"))
                .inUnits({"deunit2", "deunit2max"})};
    }
    return layout;
}

SalesByTableForm::SalesByTableForm(QWidget *parent)
    : report::ReportForm(kSalesByTableForm, QStringLiteral("销售报表-按台位"), parent) {
    panel_ = AddSalesPanel(this, SalesByTableShape());
    setQuery([](const report::ReportFilters &f) {
        const SalesFilter filter = SalesFilterOf(f, SalesByTableShape());
        // The filter is captured by value, since the run can start after this callback has
        // returned and its local is gone.
        return report::ReportQuery{SalesByTableLayout(filter.detail),
                                   [filter](const report::RunToken &) { return RunSalesByTable(filter); }};
    });
    setWorkbookExport([](const report::ReportForm &form, const report::ReportFilters &f,
                         report::WorkbookFill *fill) {
        const SalesFilter filter = SalesFilterOf(f, SalesByTableShape());
        // A failed take hands back its status before fill is written, so the caller's object keeps
        // what it held.
        report::ExportTake take = report::TakeExport(form, f, SalesByTableHeads(filter.detail));
        if (!take.ok())
            return take.status;
        *fill =
            SalesByTableWorkbook(filter, std::move(take), report::WorkbookGroupLevels(form.grid()->layout()));
        // Spelled as a QString because the lambda has no declared return type, and both its
        // returns must deduce the same one.
        return QString(db::kOk);
    });
    loadWindow(QDateTime::currentDateTime());
    LoadSalesPanel(panel_, this);
}

QWidget *MakeSalesByTableForm() {
    return new SalesByTableForm;
}

} // namespace lumora::insightdesk
