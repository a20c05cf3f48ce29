/*
 * Holds the category sales report as one static description with its panel shape, query, filter
 * parts and print. The query pairs SalesByCategoryLayout with RunSalesByCategory, which passes
 * SalesByCategoryStatement to the shared runner. The layout reads its fields by the names the
 * statement gives its sums.
 */
#include "insightdesk/salesbycategorystatements.h"

namespace lumora::insightdesk {

const SalesReportKind &SalesByCategoryReport() {
    using enum SalesPart;
    // caption and the template name share one spelling, while name and the print title each have
    // their own, so the strings are not interchangeable.
    static const SalesReportKind kind{
        .name = "销售报表按商品类别",
        .caption = "销售报表-按商品类别",
        .shape = {.rangeCombo = "Combo4"},
        .query = SalesRunQuery([](bool) { return SalesByCategoryLayout(); }, &RunSalesByCategory),
        .filterParts = {Areas, Departments, Categories, Methods, Range, Waiter, Cashier, OrderTaker},
        .prints = {{.templateName = kSalesByCategoryWorkbook, .title = "销售报表（按商品类别）"}},
        .captionsAtOpening = true,
    };
    return kind;
}

QString SalesByCategoryStatement(const SalesFilter &filter, QVariantList *values) {
    const report::Conditions where = SalesConditions(filter);
    *values = where.values();
    // The aliases repeat the plain field names because the grid columns look them up that way.
    // When no line matches, the group by yields no row at all, not a single row of nulls. usorder
    // and usrfnbr serve the sorting and grouping and have no grid column.
    return QStringLiteral(
               "select d.usrfnbr, d.usorder, d.usname, b.deunit, b.deunit2, round(sum(b.demany), 3) as "
               "demany, round(sum(b.dejine), 2) as dejine, round(sum(b.dezhjine), 2) as dezhjine, "
               "round(sum(b.demany2), 3) as demany2") +
           SalesFrom(filter.history) + where.where() +
           QStringLiteral(" group by d.usrfnbr, d.usorder, d.usname, b.deunit, b.deunit2"
                          " order by d.usorder, d.usname, d.usrfnbr, b.deunit, b.deunit2");
}

report::RunResult RunSalesByCategory(const SalesFilter &filter) {
    return RunSalesStatement(&SalesByCategoryStatement, filter);
}

report::GridLayout SalesByCategoryLayout() {
    // A row of 5 in one unit and a row of 2 in another must not show a total of 7, so each
    // quantity names the unit field it depends on.
    report::GridLayout layout;
    // Quantities add up only where the rows share one unit.
    layout.columns = {
        report::TextColumn("usname", "商品类", 2000),
        report::TextColumn("deunit", "单位", 1000),
        report::QuantityColumn("demany", "数量", 1000).nullAs("0").inUnits({"deunit"}),
        report::MoneyColumn("dejine", "折前金额", 1300).nullAs("0"),
        report::ComputedColumn("平均折前单价", 1500, SalesAverage("dejine", "demany")).nullAs("0"),
        report::MoneyColumn("dezhjine", "折后金额", 1300).nullAs("0"),
        report::ComputedColumn("平均折后单价", 1500, SalesAverage("dezhjine", "demany")).nullAs("0"),
        report::TextColumn("deunit2", "辅助单位", 1000),
        report::QuantityColumn("demany2", "辅助数量", 1000).nullAs("0").inUnits({"deunit2"})};
    return layout;
}

} // namespace lumora::insightdesk
