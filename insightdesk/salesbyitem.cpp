/*
 * Builds the form for sales per item, with one grid for single lines and another for summed rows.
 * The filter's detail flag picks the layout and the export heads, and the same filter goes to
 * RunSalesByItem. The constructor adds the panel, registers query and export, and only then sets
 * the time window and loads the lists.
 */
#include "insightdesk/salesbyitem.h"

namespace lumora::insightdesk {

// The same shape must go to AddSalesPanel and to each SalesFilterOf call; with differing shapes
// the filter would be read from controls the panel does not have.
SalesPanelShape SalesByItemShape() {
    SalesPanelShape shape;
    shape.typeCombo = QStringLiteral("Combo4");
    shape.rangeCombo = QStringLiteral("Combo10");
    shape.itemBox = true;
    return shape;
}

report::GridLayout SalesByItemLayout(bool detail) {
    const QString zero = QStringLiteral("0");
    report::GridLayout layout;
    // Quantities add up only where the rows share one unit (a summary row names its least and greatest).
    if (detail) {
        // A detail row has one unit, so a single unit field is enough. Price and surcharge are per
        // unit and stay out of the totals. Both times are computed through WindowTimeOf instead of
        // being shown straight from the field.
        layout.columns = {
            report::TextColumn("usname", "商品类", 1550).nullAs(zero),
            report::TextColumn("spname_cn", "商品名称", 2000).nullAs(zero),
            report::TextColumn("udthtainum", "台位", 600).nullAs(zero),
            report::TextColumn("deunit", "单位", 600).nullAs(zero),
            report::QuantityColumn("demany", "数量", 600).nullAs(QStringLiteral("0")).inUnits({"deunit"}),
            report::MoneyColumn("deprice", "单价", 600).totalled(false).nullAs(QStringLiteral("0")),
            report::MoneyColumn("dejiajia", "加价", 600).totalled(false).nullAs(QStringLiteral("0")),
            report::MoneyColumn("dejine", "折前金额", 900).nullAs(QStringLiteral("0")),
            report::MoneyColumn("dezhjine", "折后金额", 900).nullAs(QStringLiteral("0")),
            report::TextColumn("deunit2", "辅助单位", 900).nullAs(zero),
            report::QuantityColumn("demany2", "辅助数量", 900)
                .nullAs(QStringLiteral("0"))
                .inUnits({"deunit2"}),
            report::DateColumn("udday", "开单时间", 1900).nullAs(zero).computedBy(WindowTimeOf("udday")),
            report::DateColumn("udjztime", "结帐时间", 1900)
                .nullAs(zero)
                .computedBy(WindowTimeOf("udjztime"))};
    } else {
        // A summed row can cover several units, so each quantity names two unit fields: equal
        // values mean the row has one unit, differing ones that it mixes units.
        layout.columns = {
            report::TextColumn("usname", "商品类", 2450),
            report::TextColumn("spname_cn", "商品名称", 3480),
            report::QuantityColumn("demany", "数量", 850)
                .nullAs(QStringLiteral("0"))
                .inUnits({"deunit", "deunitmax"}),
            report::MoneyColumn("dejine", "折前金额", 850).nullAs(QStringLiteral("0")),
            report::ComputedColumn("平均折前单价", 1200, SalesAverage("dejine", "demany")).nullAs("0"),
            report::MoneyColumn("dezhjine", "折后金额", 850).nullAs(QStringLiteral("0")),
            report::ComputedColumn("平均折后单价", 1200, SalesAverage("dezhjine", "demany")).nullAs("0"),
            report::QuantityColumn("demany2", "辅助数量", 850)
                .nullAs(QStringLiteral("0"))
                .inUnits({"deunit2", "deunit2max"})};
    }
    // Groups by the category key and not by the shown name, so categories of the same name stay
    // separate. Column 0 is usname in both layouts, and a column put before it would shift the
    // merge to the wrong one.
    report::GroupLevel category;
    category.field = QStringLiteral("usrfnbr");
    category.mergeColumns = {0};
    layout.levels = {category};
    layout.subtotalsWhenEmpty = true;
    return layout;
}

SalesByItemForm::SalesByItemForm(QWidget *parent)
    : report::ReportForm(kSalesByItemForm, QStringLiteral("销售报表-按商品"), parent) {
    panel_ = AddSalesPanel(this, SalesByItemShape());
    setQuery([](const report::ReportFilters &f) {
        const SalesFilter filter = SalesFilterOf(f, SalesByItemShape());
        // Layout and rows come from the same filter, so the columns fit the mode that is queried.
        // The lambda copies the filter because it outlives this scope.
        return report::ReportQuery{SalesByItemLayout(filter.detail),
                                   [filter](const report::RunToken &) { return RunSalesByItem(filter); }};
    });
    setWorkbookExport([](const report::ReportForm &form, const report::ReportFilters &f,
                         report::WorkbookFill *fill) {
        const SalesFilter filter = SalesFilterOf(f, SalesByItemShape());
        // Everything after this depends on the take: if it fails, its status is returned and *fill
        // stays as it was. The group levels come from the layout the grid holds, not from a newly
        // built one.
        report::ExportTake take = report::TakeExport(form, f, SalesByItemHeads(filter.detail));
        if (!take.ok())
            return take.status;
        *fill =
            SalesByItemWorkbook(filter, std::move(take), report::WorkbookGroupLevels(form.grid()->layout()));
        return QString(db::kOk);
    });
    // Window and lists come last, because the controls they fill are created by AddSalesPanel
    // above.
    loadWindow(QDateTime::currentDateTime());
    LoadSalesPanel(panel_, this);
}

QWidget *MakeSalesByItemForm() {
    return new SalesByItemForm;
}

} // namespace lumora::insightdesk
