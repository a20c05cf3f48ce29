/*
 * Describes the report by item as data: a statement and a grid layout for each mode, tied together
 * with the filter line and the print templates in one report kind. The filter's mode picks the
 * statement and the same mode picks the layout, which finds its values by the column names of the
 * select. A renamed or dropped select column therefore has to be followed up in the layout, and
 * the sort order has to fit the layout's subtotal level.
 */
#include "insightdesk/salesbyitemstatements.h"

#include "report/reportlines.h"

namespace lumora::insightdesk {

const SalesReportKind &SalesByItemReport() {
    using enum SalesPart;
    // Built once on the first call and kept until the program ends, so callers may hold the
    // reference.
    static const SalesReportKind kind{
        .name = "销售报表按商品",
        .caption = "销售报表-按商品",
        .shape = {.typeCombo = "Combo4", .itemBox = true},
        .query = SalesRunQuery(&SalesByItemLayout, &RunSalesByItem),
        .filterParts = {Areas, Departments, Categories, Methods, Waiter, Cashier, OrderTaker, Range, Type},
        .prints = {{.templateName = kSalesByItemSummaryWorkbook, .title = "按商品（汇总）销售报表"},
                   {.templateName = kSalesByItemDetailWorkbook, .title = "按商品（明细）销售报表"}},
    };
    return kind;
}

QString SalesByItemStatement(const SalesFilter &filter, QVariantList *values) {
    const report::Conditions where = SalesConditions(filter);
    *values = where.values();
    // The category key follows order number and name in the sort, so two categories that share
    // both still come one after the other instead of mixed, and each gets its own subtotal.
    if (filter.detail)
        return QStringLiteral("select d.usrfnbr, d.usorder, d.usname, c.spname_cn, c.spzjnum, a.udthtainum, "
                              "b.deprice, b.dejiajia, b.demany, b.dejine, b.dezhjine, ") +
               report::BillTimesAsText(QStringLiteral("a")) +
               QStringLiteral(", b.deunit, b.deunit2, b.demany2") + SalesFrom(filter.history) +
               where.where() +
               QStringLiteral(" order by d.usorder, d.usname, d.usrfnbr, a.udday, c.spzjnum, b.derfnbr");
    // This select does not name the unit fields itself; SalesUnitRange() has to supply deunit,
    // deunitmax, deunit2 and deunit2max, which the summary layout reads.
    return QStringLiteral("select d.usrfnbr, d.usorder, d.usname, b.despnbr, c.spname_cn, c.spzjnum, "
                          "round(sum(b.demany), 3) as demany, round(sum(b.dejine), 2) as dejine, "
                          "round(sum(b.dezhjine), 2) as dezhjine, round(sum(b.demany2), 3) as demany2, ") +
           SalesUnitRange() + SalesFrom(filter.history) + where.where() +
           QStringLiteral(" group by d.usrfnbr, d.usorder, d.usname, b.despnbr, c.spname_cn, c.spzjnum"
                          " order by d.usorder, d.usname, d.usrfnbr, c.spzjnum, b.despnbr");
}

report::RunResult RunSalesByItem(const SalesFilter &filter) {
    // The statement builder is passed as a function, so its signature, text returned and values
    // through the pointer, has to stay as RunSalesStatement expects it.
    return RunSalesStatement(&SalesByItemStatement, filter);
}

report::GridLayout SalesByItemLayout(bool detail) {
    const QString zero = QStringLiteral("0");
    report::GridLayout layout;
    // Quantities add up only where the rows share one unit (a summary row names its least and greatest).
    if (detail) {
        // Unit price and surcharge are kept out of the totals because a sum of prices says
        // nothing; the amounts before and after discount do add up. A changed number of columns
        // also has to be carried into the workbook's table width, 13 here and 8 for the summary.
        layout.columns = {
            report::TextColumn("usname", "商品类", 1550).nullAs(zero),
            report::TextColumn("spname_cn", "商品名称", 2000).nullAs(zero),
            report::TextColumn("udthtainum", "台位", 600).nullAs(zero),
            report::TextColumn("deunit", "单位", 600).nullAs(zero),
            report::QuantityColumn("demany", "数量", 600).nullAs(zero).inUnits({"deunit"}),
            report::MoneyColumn("deprice", "单价", 600).totalled(false).nullAs(zero),
            report::MoneyColumn("dejiajia", "加价", 600).totalled(false).nullAs(zero),
            report::MoneyColumn("dejine", "折前金额", 900).nullAs(zero),
            report::MoneyColumn("dezhjine", "折后金额", 900).nullAs(zero),
            report::TextColumn("deunit2", "辅助单位", 900).nullAs(zero),
            report::QuantityColumn("demany2", "辅助数量", 900).nullAs(zero).inUnits({"deunit2"}),
            report::DateColumn("udday", "开单时间", 1900).nullAs(zero).computedBy(WindowTimeOf("udday")),
            report::DateColumn("udjztime", "结帐时间", 1900)
                .nullAs(zero)
                .computedBy(WindowTimeOf("udjztime"))};
    } else {
        // The averages are worked out from the amount and quantity fields of the row, so they need
        // no column of their own in the select.
        layout.columns = {
            report::TextColumn("usname", "商品类", 2450),
            report::TextColumn("spname_cn", "商品名称", 3480),
            report::QuantityColumn("demany", "数量", 850).nullAs(zero).inUnits({"deunit", "deunitmax"}),
            report::MoneyColumn("dejine", "折前金额", 850).nullAs(zero),
            report::ComputedColumn("平均折前单价", 1200, SalesAverage("dejine", "demany")).nullAs(zero),
            report::MoneyColumn("dezhjine", "折后金额", 850).nullAs(zero),
            report::ComputedColumn("平均折后单价", 1200, SalesAverage("dezhjine", "demany")).nullAs(zero),
            report::QuantityColumn("demany2", "辅助数量", 850)
                .nullAs(zero)
                .inUnits({"deunit2", "deunit2max"})};
    }
    // Groups break on the category key, not on the name shown, so categories of equal name are not
    // added together.
    layout.levels = {report::GroupLevel{QStringLiteral("usrfnbr"), QStringLiteral("小计："), 0, {0}}};
    layout.subtotalsWhenEmpty = true;
    return layout;
}

} // namespace lumora::insightdesk
