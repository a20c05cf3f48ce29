/*
 * Builds and runs the statement that sums bill lines per category and unit, and describes the
 * workbook and its filter line. RunSalesByCategory gets SQL and values from
 * SalesByCategoryStatement, while SalesByCategoryWorkbook works from rows already taken for the
 * export.
 */
#include "insightdesk/salesbycategoryrecords.h"

namespace lumora::insightdesk {

QString SalesByCategoryStatement(const SalesFilter &filter, QVariantList *values) {
    const report::Conditions where = SalesConditions(filter);
    *values = where.values();
    // Grouping by usrfnbr keeps two categories of the same name apart. Rounding comes after
    // summing: three amounts of 0.004 give 0.01, where rounding each one first would give 0.
    return QStringLiteral(
               "select d.usrfnbr, d.usorder, d.usname, b.deunit, b.deunit2, round(sum(b.demany), 3) as "
               "demany, round(sum(b.dejine), 2) as dejine, round(sum(b.dezhjine), 2) as dezhjine, "
               "round(sum(b.demany2), 3) as demany2") +
           SalesFrom(filter.history) + where.where() +
           QStringLiteral(" group by d.usrfnbr, d.usorder, d.usname, b.deunit, b.deunit2"
                          " order by d.usorder, d.usname, d.usrfnbr, b.deunit, b.deunit2");
}

report::RunResult RunSalesByCategory(const SalesFilter &filter) {
    QVariantList values;
    const QString sql = SalesByCategoryStatement(filter, &values);
    return report::QueryResult(sql, values);
}

QString SalesByCategoryFilterText(const SalesFilter &f) {
    return report::FilterText({{QStringLiteral("区域"), report::TickListText(f.areas)},
                               {QStringLiteral("部门"), report::TickListText(f.departments)},
                               {QStringLiteral("商品类别"), report::TickListText(f.categories)},
                               {QStringLiteral("付款方式"), SalesMethodText(f.methods)},
                               {QStringLiteral("范围"), f.rangeText},
                               {QStringLiteral("服务员"), f.waiter},
                               {QStringLiteral("收银员"), f.cashier},
                               {QStringLiteral("开单人"), f.orderTaker}});
}

report::ExportHeads SalesByCategoryHeads() {
    report::ExportHeads heads;
    // This title is written with brackets and the template name with a dash, so one cannot stand
    // in for the other.
    heads.report = QStringLiteral("销售报表（按商品类别）");
    return heads;
}

report::WorkbookFill SalesByCategoryWorkbook(const SalesFilter &filter, report::ExportTake take) {
    report::WorkbookFill fill;
    fill.templateBaseName = kSalesByCategoryWorkbook;
    fill.outputPrefix = fill.templateBaseName;
    fill.header = std::move(take.header);
    // Equals the number of columns in SalesByCategoryLayout; the signature takes the last two of
    // them.
    fill.tableWidth = 9;
    fill.rows = std::move(take.rows);
    fill.signatureFirstColumn = 8;
    fill.signatureLastColumn = 9;
    fill.signature = report::SignatureText(take.userName);
    fill.filterText = SalesByCategoryFilterText(filter);
    return fill;
}

} // namespace lumora::insightdesk
