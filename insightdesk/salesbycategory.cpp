/*
 * Builds the form for sales summed by category and unit on the shared sales panel. The constructor
 * adds the panel and registers query and export, then sets the time window and loads the lists.
 * Panel, query and export all use SalesByCategoryShape, so filter values are read from the very
 * controls the panel was given.
 */
#include "insightdesk/salesbycategory.h"

namespace lumora::insightdesk {

SalesPanelShape SalesByCategoryShape() {
    SalesPanelShape shape;
    shape.rangeCombo = QStringLiteral("Combo4");
    return shape;
}

report::GridLayout SalesByCategoryLayout() {
    const QString zero = QStringLiteral("0");
    // Both average columns are computed in the grid from an amount and demany, which is why the
    // statement selects no average. The fields they name must stay in the select list.
    report::GridLayout layout;
    // Quantities add up only where the rows share one unit.
    layout.columns = {
        report::TextColumn("usname", "商品类", 2000),
        report::TextColumn("deunit", "单位", 1000),
        report::QuantityColumn("demany", "数量", 1000).nullAs(QStringLiteral("0")).inUnits({"deunit"}),
        report::MoneyColumn("dejine", "折前金额", 1300).nullAs(QStringLiteral("0")),
        report::ComputedColumn("平均折前单价", 1500, SalesAverage("dejine", "demany")).nullAs("0"),
        report::MoneyColumn("dezhjine", "折后金额", 1300).nullAs(QStringLiteral("0")),
        report::ComputedColumn("平均折后单价", 1500, SalesAverage("dezhjine", "demany")).nullAs("0"),
        report::TextColumn("deunit2", "辅助单位", 1000),
        report::QuantityColumn("demany2", "辅助数量", 1000).nullAs(QStringLiteral("0")).inUnits({"deunit2"})};
    return layout;
}

SalesByCategoryForm::SalesByCategoryForm(QWidget *parent)
    : report::ReportForm(kSalesByCategoryForm, QStringLiteral("销售报表-按商品类别"), parent) {
    panel_ = AddSalesPanel(this, SalesByCategoryShape());
    setQuery([](const report::ReportFilters &f) {
        const SalesFilter filter = SalesFilterOf(f, SalesByCategoryShape());
        return report::ReportQuery{SalesByCategoryLayout(),
                                   [filter](const report::RunToken &) { return RunSalesByCategory(filter); }};
    });
    setWorkbookExport(
        [](const report::ReportForm &form, const report::ReportFilters &f, report::WorkbookFill *fill) {
            const SalesFilter filter = SalesFilterOf(f, SalesByCategoryShape());
            report::ExportTake take = report::TakeExport(form, f, SalesByCategoryHeads());
            // A failed take returns here with *fill untouched.
            if (!take.ok())
                return take.status;
            *fill = SalesByCategoryWorkbook(filter, std::move(take));
            return QString(db::kOk);
        });
    loadWindow(QDateTime::currentDateTime());
    // Gives the grid its columns before the first run, so the captions show at once; this is
    // skipped when the lists could not be loaded.
    if (db::IsOk(LoadSalesPanel(panel_, this)))
        grid()->clear(SalesByCategoryLayout());
}

QWidget *MakeSalesByCategoryForm() {
    return new SalesByCategoryForm;
}

} // namespace lumora::insightdesk
