#include "insightdesk/salesbycategory.h"

namespace lumora::insightdesk {

SalesPanelShape SalesByCategoryShape() {
    SalesPanelShape shape;
    shape.rangeCombo = QStringLiteral("Combo4");
    return shape;
}

report::GridLayout SalesByCategoryLayout() {
    const QString zero = QStringLiteral("0");
    report::GridLayout layout;
    // Quantities add up only where the rows share one unit.
    layout.columns = {SalesTextColumn("usname", "商品类", 2000, QString()),
                      SalesTextColumn("deunit", "单位", 1000, QString()),
                      SalesQuantityColumn("demany", "数量", 1000, {"deunit"}),
                      SalesMoneyColumn("dejine", "折前金额", 1300, true),
                      SalesAverageColumn("dejine", "demany", "平均折前单价", 1500),
                      SalesMoneyColumn("dezhjine", "折后金额", 1300, true),
                      SalesAverageColumn("dezhjine", "demany", "平均折后单价", 1500),
                      SalesTextColumn("deunit2", "辅助单位", 1000, QString()),
                      SalesQuantityColumn("demany2", "辅助数量", 1000, {"deunit2"})};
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
            if (!take.ok())
                return take.status;
            *fill = SalesByCategoryWorkbook(filter, std::move(take));
            return QString(db::kOk);
        });
    loadWindow(QDateTime::currentDateTime());
    if (db::IsOk(LoadSalesPanel(panel_, this)))
        grid()->clear(SalesByCategoryLayout());
}

QWidget *MakeSalesByCategoryForm() {
    return new SalesByCategoryForm;
}

} // namespace lumora::insightdesk
