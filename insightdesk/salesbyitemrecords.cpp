/*
 * Turns one sales filter into the rows, the filter line, the heading and the workbook of the
 * report by item. The flag filter.detail picks single bill lines or sums per item at each stage,
 * so the rows taken from the grid and the filter given to the workbook must be of the same mode.
 * The statement hands out its bound values beside its text, and the two belong together when the
 * query runs.
 */
#include "insightdesk/salesbyitemrecords.h"

#include "db/status.h"
#include "report/reportlines.h"

namespace lumora::insightdesk {

QString SalesByItemStatement(const SalesFilter &filter, QVariantList *values) {
    // Text and values come from the same conditions object, so the placeholders and the bound
    // values keep one order; a placeholder written into the select by hand would shift them.
    const report::Conditions where = SalesConditions(filter);
    *values = where.values();
    if (filter.detail)
        return QStringLiteral("select d.usrfnbr, d.usorder, d.usname, c.spname_cn, c.spzjnum, a.udthtainum, "
                              "b.deprice, b.dejiajia, b.demany, b.dejine, b.dezhjine, ") +
               report::BillTimesAsText(QStringLiteral("a")) +
               QStringLiteral(", b.deunit, b.deunit2, b.demany2") + SalesFrom(filter.history) +
               where.where() +
               QStringLiteral(" order by d.usorder, d.usname, d.usrfnbr, a.udday, c.spzjnum, b.derfnbr");
    // The sums are rounded after adding, not line by line: two amounts of 0.004 give 0.008 and so
    // 0.01, where rounding each first would give 0.
    return QStringLiteral("select d.usrfnbr, d.usorder, d.usname, b.despnbr, c.spname_cn, c.spzjnum, "
                          "round(sum(b.demany), 3) as demany, round(sum(b.dejine), 2) as dejine, "
                          "round(sum(b.dezhjine), 2) as dezhjine, round(sum(b.demany2), 3) as demany2, ") +
           SalesUnitRange() + SalesFrom(filter.history) + where.where() +
           QStringLiteral(" group by d.usrfnbr, d.usorder, d.usname, b.despnbr, c.spname_cn, c.spzjnum"
                          " order by d.usorder, d.usname, d.usrfnbr, c.spzjnum, b.despnbr");
}

report::RunResult RunSalesByItem(const SalesFilter &filter) {
    QVariantList values;
    // Building the statement fills values, so this step has to come before the query that binds
    // them.
    const QString sql = SalesByItemStatement(filter, &values);
    return report::QueryResult(sql, values);
}

QString SalesByItemFilterText(const SalesFilter &f) {
    return report::FilterText({{QStringLiteral("区域"), report::TickListText(f.areas)},
                               {QStringLiteral("部门"), report::TickListText(f.departments)},
                               {QStringLiteral("商品类别"), report::TickListText(f.categories)},
                               {QStringLiteral("付款方式"), SalesMethodText(f.methods)},
                               {QStringLiteral("服务员"), f.waiter},
                               {QStringLiteral("收银员"), f.cashier},
                               {QStringLiteral("开单人"), f.orderTaker},
                               {QStringLiteral("范围"), f.rangeText},
                               {QStringLiteral("类型"), f.typeText}});
}

report::ExportHeads SalesByItemHeads(bool detail) {
    report::ExportHeads heads;
    heads.report =
        detail ? QStringLiteral("按商品（明细）销售报表") : QStringLiteral("按商品（汇总）销售报表");
    return heads;
}

report::WorkbookFill SalesByItemWorkbook(const SalesFilter &filter, report::ExportTake take,
                                         std::vector<report::WorkbookGroupLevel> levels) {
    report::WorkbookFill fill;
    fill.templateBaseName = filter.detail ? kSalesByItemDetailWorkbook : kSalesByItemSummaryWorkbook;
    fill.outputPrefix = fill.templateBaseName;
    fill.header = std::move(take.header);
    fill.tableWidth = filter.detail ? 13 : 8;
    fill.rows = std::move(take.rows);
    fill.groupLevels = std::move(levels);
    // The signature takes the last two columns of the table: 12 and 13 in the detail, 7 and 8 in
    // the summary.
    fill.signatureFirstColumn = fill.tableWidth - 1;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = report::SignatureText(take.userName);
    fill.filterText = SalesByItemFilterText(filter);
    return fill;
}

} // namespace lumora::insightdesk
