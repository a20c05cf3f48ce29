/*
 * Builds the SQL of the promotion report, runs it and fills the workbook from the grid's rows. The
 * detail and the summary share PromotionFrom and PromotionConditions, so both select the same
 * lines and differ only in listing or summing them. The aliases a to f set in PromotionFrom are
 * what the conditions and select lists refer to. Bound values travel beside the SQL text, in the
 * order of its placeholders.
 */
#include "insightdesk/promotionreportrecords.h"
#include "insightdesk/reportlines.h"

#include "db/connection.h"
#include "db/status.h"
#include "insightdesk/discountreportrecords.h"

namespace lumora::insightdesk {

QString PromotionLinkTable(bool history) {
    return history ? QStringLiteral("kovarin_screlation1") : QStringLiteral("kovarin_screlation");
}

// Inner joins throughout: a line without a link drops out, and one with two links yields two rows.
// A line of 20.00 linked to types 1 and 2 adds 20.00 to each type's sum. One history flag switches
// bills, lines and links together, as the joins match keys between them. Without withTypes there
// is no alias d, so the caller must not name it.
QString PromotionFrom(bool history, bool withTypes) {
    return QStringLiteral(" from ") + ReportBillTable(history) + QStringLiteral(" a join ") +
           ReportLines(history, QStringLiteral("b")) + QStringLiteral(" on b.deudnbr = a.udrfnbr join ") +
           PromotionLinkTable(history) + QStringLiteral(" c on c.scdenbr = b.derfnbr") +
           (withTypes ? QStringLiteral(" join kovarin_cxlb d on d.cxrfnbr = c.sccxnbr") : QString()) +
           QStringLiteral(
               " join kovarin_sp f on f.sprfnbr = b.despnbr join kovarin_splb e on e.usrfnbr = f.spusnbr");
}

// Conditions and their values are added together, which keeps each value in step with its
// placeholder. The type condition tests the link's key c.sccxnbr rather than d, so it also works
// in the summary, whose inner select has no d.
report::Conditions PromotionConditions(const PromotionFilter &f) {
    report::Conditions where;
    where.add(QStringLiteral("a.udday >= ?"), {f.window.startText()})
        .add(QStringLiteral("a.udday <= ?"), {f.window.endText()})
        .equals(QStringLiteral("a.udflag"), QStringLiteral("完成"))
        .add(QStringLiteral("b.deutnbr is null and b.dezsnbr is null"))
        .keyList(QStringLiteral("c.sccxnbr"), f.types);
    // Categories are reached through the item: b to f to e. No select list reads e, yet its join
    // must stay for this condition.
    AddReductionPlaces(where, QStringLiteral("e.usrfnbr"), f.categories, f.areas, f.departments);
    return where;
}

QString PromotionDetailStatement(const PromotionFilter &filter, QVariantList *values) {
    const report::Conditions where = PromotionConditions(filter);
    *values = where.values();
    // The type key leads the order so that each type's rows stay together for the grid's
    // subtotals. The line key b.derfnbr comes last to fix the order of equal items on one bill.
    return QStringLiteral(
               "select d.cxname, a.udrfnbr, f.spname_cn, b.deunit, b.demany, b.deprice, b.dejiajia,"
               " b.dejine, b.dezhjine, ") +
           report::TimeAsText(QStringLiteral("a"), QStringLiteral("udday")) +
           QStringLiteral(", b.deunit2, b.demany2") + PromotionFrom(filter.history, true) + where.where() +
           QStringLiteral(" order by d.cxrfnbr, d.cxname, a.udrfnbr, f.spname_cn, b.derfnbr");
}

// Lines of 30.00 and 20.00 linked to one type come back as a single row of 50.00. A type with no
// matching line has no row, since the outer select starts from the sums.
QString PromotionSummaryStatement(const PromotionFilter &filter, QVariantList *values) {
    const report::Conditions where = PromotionConditions(filter);
    *values = where.values();
    // Summed per linked type key first, then named: grouping on the joined names makes the server sort
    // every line.
    return QStringLiteral("select d.cxrfnbr, d.cxname, s.dejine, s.dezhjine from (select c.sccxnbr,"
                          " sum(b.dejine) as dejine, sum(b.dezhjine) as dezhjine") +
           PromotionFrom(filter.history, false) + where.where() +
           QStringLiteral(
               " group by c.sccxnbr) s join kovarin_cxlb d on d.cxrfnbr = s.sccxnbr order by d.cxrfnbr");
}

report::RunResult RunPromotionReport(const PromotionFilter &filter, const report::RunToken *) {
    QVariantList values;
    report::RunResult result;
    const QString sql = filter.detail ? PromotionDetailStatement(filter, &values)
                                      : PromotionSummaryStatement(filter, &values);
    result.rows = db::QueryRows(sql, values, &result.status);
    // A failed query still gives an empty record set, so readers of rows need no null test; the
    // status alone tells failure from an empty result.
    if (!result.rows)
        result.rows = std::make_shared<db::RecordSet>();
    return result;
}

std::shared_ptr<db::RecordSet> ReadPromotionTypes(QString *status) {
    return db::QueryRows(QStringLiteral("select cxrfnbr, cxname from kovarin_cxlb order by cxrfnbr"), {},
                         status);
}

QString PromotionFilterText(const PromotionFilter &f) {
    return report::FilterText({{QStringLiteral("商品类别"), report::TickListText(f.categories)},
                               {QStringLiteral("区域"), report::TickListText(f.areas)},
                               {QStringLiteral("部门"), report::TickListText(f.departments)},
                               {QStringLiteral("促销类型"), report::TickListText(f.types)},
                               {QStringLiteral("类型"), f.typeText},
                               {QStringLiteral("范围"), f.rangeText}});
}

report::ExportHeads PromotionHeads(bool detail) {
    report::ExportHeads heads;
    heads.report = detail ? kPromotionDetailWorkbook : kPromotionSummaryWorkbook;
    heads.columns = detail ? 12 : 3;
    return heads;
}

report::WorkbookFill PromotionWorkbook(const PromotionFilter &filter, report::ExportTake take,
                                       std::vector<report::WorkbookGroupLevel> groups) {
    report::WorkbookFill fill;
    fill.templateBaseName = filter.detail ? kPromotionDetailWorkbook : kPromotionSummaryWorkbook;
    fill.outputPrefix = fill.templateBaseName;
    fill.header = std::move(take.header);
    // The third header entry exists only if the take supplied at least three, hence the size test
    // before indexing.
    if (fill.header.size() > 2)
        fill.header[2].column = filter.detail ? 5 : 3; // the print time: E3 or C3
    fill.firstDataRow = 5;
    fill.tableWidth = filter.detail ? 12 : 3;
    fill.rows = std::move(take.rows);
    fill.groupLevels = std::move(groups);
    fill.signatureFirstColumn = filter.detail ? 11 : 3;
    fill.signatureLastColumn = fill.tableWidth;
    // take.userName is still intact here: only the header and rows members were moved out of take
    // above.
    fill.signature = report::SignatureText(take.userName);
    fill.filterBlock = true;
    fill.filterCaption = QStringLiteral("查询条件： ");
    fill.filterText = PromotionFilterText(filter);
    return fill;
}

} // namespace lumora::insightdesk
