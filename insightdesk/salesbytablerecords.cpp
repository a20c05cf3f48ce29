/*
 * Turns a sales filter into the report's rows and, for printing, into a workbook fill. The
 * statement and its bound values come from one set of conditions and go to the database together;
 * the fill is made from rows already taken from the grid, so printing runs no query here. The
 * detail flag decides the statement, the title, the template and the table width.
 */
#include "insightdesk/salesbytablerecords.h"

#include "report/reportlines.h"

namespace lumora::insightdesk {

QString SalesByTableStatement(const SalesFilter &filter, QVariantList *values) {
    const report::Conditions where = SalesConditions(filter);
    *values = where.values();
    if (filter.detail)
        return QStringLiteral("select a.udthtainum, c.spname_cn, c.spzjnum, b.deprice, b.dejiajia, b.demany, "
                              "b.dejine, b.dezhjine, ") +
               report::BillTimesAsText(QStringLiteral("a")) +
               QStringLiteral(", b.deunit, b.deunit2, b.demany2") + SalesFrom(filter.history) +
               where.where() + QStringLiteral(" order by a.udthtainum, a.udday, c.spzjnum, b.derfnbr");
    // Sums are rounded once, after adding: three quantities of 0.3334 give 1.0002 and show as
    // 1.000, while rounding each first would give 0.999. A sum over nothing but nulls is itself
    // null, which the layout turns into 0.
    return QStringLiteral(
               "select a.udthtainum, round(sum(b.demany), 3) as demany, round(sum(b.dejine), 2) as "
               "dejine, round(sum(b.dezhjine), 2) as dezhjine, round(sum(b.demany2), 3) as demany2, ") +
           SalesUnitRange() + SalesFrom(filter.history) + where.where() +
           QStringLiteral(" group by a.udthtainum order by a.udthtainum");
}

report::RunResult RunSalesByTable(const SalesFilter &filter) {
    QVariantList values;
    const QString sql = SalesByTableStatement(filter, &values);
    return report::QueryResult(sql, values);
}

QString SalesByTableFilterText(const SalesFilter &f) {
    return report::FilterText({{QStringLiteral("区域"), report::TickListText(f.areas)},
                               {QStringLiteral("部门"), report::TickListText(f.departments)},
                               {QStringLiteral("商品类别"), report::TickListText(f.categories)},
                               {QStringLiteral("台位"), report::TickListText(f.tables)},
                               {QStringLiteral("付款方式"), SalesMethodText(f.methods)},
                               {QStringLiteral("范围"), f.rangeText},
                               {QStringLiteral("服务员"), f.waiter},
                               {QStringLiteral("收银员"), f.cashier},
                               {QStringLiteral("开单人"), f.orderTaker},
                               {QStringLiteral("类型"), f.typeText}}) +
           QStringLiteral("；");
}

report::ExportHeads SalesByTableHeads(bool detail) {
    report::ExportHeads heads;
    heads.report =
        detail ? QStringLiteral("按台位销售报表（明细）") : QStringLiteral("按台位销售报表（汇总）");
    return heads;
}

report::WorkbookFill SalesByTableWorkbook(const SalesFilter &filter, report::ExportTake take,
                                          std::vector<report::WorkbookGroupLevel> levels) {
    report::WorkbookFill fill;
    fill.templateBaseName = filter.detail ? kSalesByTableDetailWorkbook : kSalesByTableSummaryWorkbook;
    fill.outputPrefix = fill.templateBaseName;
    fill.header = std::move(take.header);
    // The widths equal the column counts of the two layouts, twelve and seven, and have to change
    // with them. The signature takes the last two columns, 11 and 12 or 6 and 7.
    fill.tableWidth = filter.detail ? 12 : 7;
    fill.rows = std::move(take.rows);
    fill.groupLevels = std::move(levels);
    fill.signatureFirstColumn = fill.tableWidth - 1;
    fill.signatureLastColumn = fill.tableWidth;
    // Still readable here, because only the header and rows were moved out of take, not the whole
    // object.
    fill.signature = report::SignatureText(take.userName);
    fill.filterText = SalesByTableFilterText(filter);
    return fill;
}

} // namespace lumora::insightdesk
