#include "insightdesk/salesbyitem.h"

namespace lumora::insightdesk {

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
        layout.columns = {SalesTextColumn("usname", "商品类", 1550, zero),
                          SalesTextColumn("spname_cn", "商品名称", 2000, zero),
                          SalesTextColumn("udthtainum", "台位", 600, zero),
                          SalesTextColumn("deunit", "单位", 600, zero),
                          SalesQuantityColumn("demany", "数量", 600, {"deunit"}),
                          SalesMoneyColumn("deprice", "单价", 600, false),
                          SalesMoneyColumn("dejiajia", "加价", 600, false),
                          SalesMoneyColumn("dejine", "折前金额", 900, true),
                          SalesMoneyColumn("dezhjine", "折后金额", 900, true),
                          SalesTextColumn("deunit2", "辅助单位", 900, zero),
                          SalesQuantityColumn("demany2", "辅助数量", 900, {"deunit2"}),
                          SalesTimeColumn("udday", "开单时间", 1900, zero),
                          SalesTimeColumn("udjztime", "结帐时间", 1900, zero)};
    } else {
        layout.columns = {SalesTextColumn("usname", "商品类", 2450, QString()),
                          SalesTextColumn("spname_cn", "商品名称", 3480, QString()),
                          SalesQuantityColumn("demany", "数量", 850, {"deunit", "deunitmax"}),
                          SalesMoneyColumn("dejine", "折前金额", 850, true),
                          SalesAverageColumn("dejine", "demany", "平均折前单价", 1200),
                          SalesMoneyColumn("dezhjine", "折后金额", 850, true),
                          SalesAverageColumn("dezhjine", "demany", "平均折后单价", 1200),
                          SalesQuantityColumn("demany2", "辅助数量", 850, {"deunit2", "deunit2max"})};
    }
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
        return report::ReportQuery{SalesByItemLayout(filter.detail),
                                   [filter](const report::RunToken &) { return RunSalesByItem(filter); }};
    });
    setWorkbookExport(
        [](const report::ReportForm &form, const report::ReportFilters &f, report::WorkbookFill *fill) {
            const SalesFilter filter = SalesFilterOf(f, SalesByItemShape());
            report::ExportTake take = report::TakeExport(form, f, SalesByItemHeads(filter.detail));
            if (!take.ok())
                return take.status;
            *fill = SalesByItemWorkbook(filter, std::move(take));
            return QString(db::kOk);
        });
    loadWindow(QDateTime::currentDateTime());
    LoadSalesPanel(panel_, this);
}

QWidget *MakeSalesByItemForm() {
    return new SalesByItemForm;
}

} // namespace lumora::insightdesk
