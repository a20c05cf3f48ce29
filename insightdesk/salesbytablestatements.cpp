/*
 * Describes the sales-by-table report as data and supplies the functions that description points
 * to. A run builds the statement for the filter's mode, and the layout of the same mode names the
 * fields it selects, so a column renamed on one side must be renamed on the other. Both modes
 * share their source tables and conditions and differ in whether lines are listed or summed per
 * table number.
 */
#include "insightdesk/salesbytablestatements.h"

#include "report/reportlines.h"

namespace lumora::insightdesk {

const SalesReportKind &SalesByTableReport() {
    using enum SalesPart;
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The designated initializers must follow the order in which SalesReportKind declares its
    // members, or this does not compile.
    static const SalesReportKind kind{
        .name = "销售报表按台位",
        .caption = "销售报表-按台位",
        .shape = {.typeCombo = "Combo9", .tableList = true},
        .query = SalesRunQuery(&SalesByTableLayout, &RunSalesByTable),
        .filterParts = {Areas, Departments, Categories, Tables, Methods, Range, Waiter, Cashier, OrderTaker,
                        Type},
        .filterEnd = "；",
        .prints = {{.templateName = kSalesByTableSummaryWorkbook, .title = "按台位销售报表（汇总）"},
                   {.templateName = kSalesByTableDetailWorkbook, .title = "按台位销售报表（明细）"}},
    };
    return kind;
}

QString SalesByTableStatement(const SalesFilter &filter, QVariantList *values) {
    // The placeholders in the where text and the values belong together by position, so both are
    // taken from this one object; a condition added to the text alone would shift or starve the
    // bindings.
    const report::Conditions where = SalesConditions(filter);
    *values = where.values();
    // Sorting starts with the table number because the layout closes a group when it changes;
    // unsorted, one table would split into several blocks with a subtotal each. The opening time,
    // spzjnum and derfnbr then order the lines within a table. The grid has no column for spzjnum.
    if (filter.detail)
        return QStringLiteral("select a.udthtainum, c.spname_cn, c.spzjnum, b.deprice, b.dejiajia, b.demany, "
                              "b.dejine, b.dezhjine, ") +
               report::BillTimesAsText(QStringLiteral("a")) +
               QStringLiteral(", b.deunit, b.deunit2, b.demany2") + SalesFrom(filter.history) +
               where.where() + QStringLiteral(" order by a.udthtainum, a.udday, c.spzjnum, b.derfnbr");
    return QStringLiteral(
               "select a.udthtainum, round(sum(b.demany), 3) as demany, round(sum(b.dejine), 2) as "
               "dejine, round(sum(b.dezhjine), 2) as dezhjine, round(sum(b.demany2), 3) as demany2, ") +
           SalesUnitRange() + SalesFrom(filter.history) + where.where() +
           QStringLiteral(" group by a.udthtainum order by a.udthtainum");
}

report::RunResult RunSalesByTable(const SalesFilter &filter) {
    return RunSalesStatement(&SalesByTableStatement, filter);
}

report::GridLayout SalesByTableLayout(bool detail) {
    const QString zero = QStringLiteral("0");
    report::GridLayout layout;
    // Quantities add up only where the rows share one unit (a summary row names its least and greatest).
    if (detail) {
        layout.columns = {
            report::TextColumn("udthtainum", "台位", 1000),
            report::TextColumn("spname_cn", "商品名称", 2500),
            report::TextColumn("deunit", "单位", 600),
            report::QuantityColumn("demany", "数量", 700).nullAs(zero).inUnits({"deunit"}),
            report::MoneyColumn("deprice", "单价", 600).totalled(false).nullAs(zero),
            report::MoneyColumn("dejiajia", "加价", 600).totalled(false).nullAs(zero),
            report::MoneyColumn("dejine", "折前金额", 800).nullAs(zero),
            report::MoneyColumn("dezhjine", "折后金额", 800).nullAs(zero),
            report::TextColumn("deunit2", "辅助单位", 800),
            report::QuantityColumn("demany2", "辅助数量", 800).nullAs(zero).inUnits({"deunit2"}),
            report::DateColumn("udday", "开单时间", 1800).computedBy(WindowTimeOf("udday")),
            report::DateColumn("udjztime", "结帐时间", 1800).computedBy(WindowTimeOf("udjztime"))};
        // Grouping uses the field the detail statement sorts by first; the summary mode sets no
        // level, as its rows are already one per table number.
        layout.levels = {report::GroupLevel{QStringLiteral("udthtainum"), QStringLiteral("小计："), 0, {0}}};
        layout.subtotalsWhenEmpty = true;
    } else {
        // These names are the aliases given in the summary select. Table number, too, shows 0 when
        // null, since group by gathers lines without one into a single row.
        layout.columns = {
            report::TextColumn("udthtainum", "台位", 2700).nullAs(zero),
            report::QuantityColumn("demany", "数量", 1500).nullAs(zero).inUnits({"deunit", "deunitmax"}),
            report::MoneyColumn("dejine", "折前金额", 1500).nullAs(zero),
            report::ComputedColumn("平均折前单价", 1500, SalesAverage("dejine", "demany")).nullAs(zero),
            report::MoneyColumn("dezhjine", "折后金额", 1500).nullAs(zero),
            report::ComputedColumn("平均折后单价", 1500, SalesAverage("dezhjine", "demany")).nullAs(zero),
            report::QuantityColumn("demany2", "辅助数量", 1500)
                .nullAs(zero)
                .inUnits({"deunit2", "deunit2max"})};
    }
    return layout;
}

} // namespace lumora::insightdesk
