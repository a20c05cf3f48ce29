/*
 * Describes the promotion report as data and supplies the functions that description points to.
 * PromotionReport() ties the control names, the run, the layout and the two workbooks together,
 * and the form is built from it. A run goes from the filter through PromotionConditions and
 * PromotionStatement to the query, whose field names PromotionLayout must repeat. The filter's
 * detail flag picks the statement, and the layout has to be asked for in the same mode.
 */
#include "insightdesk/promotionreportstatements.h"
#include "insightdesk/reportlines.h"

namespace lumora::insightdesk {

// Built once, on the first call, and kept until the program ends, so the returned reference stays
// valid for whoever holds it. Type and Types are different parts: Type is the combo for detail or
// summary, Types the tick list of promotion types. The order of filterParts is independent of the
// order of controls.
const ReductionReportKind &PromotionReport() {
    using enum ReductionPart;
    static const ReductionReportKind kind{
        .name = "促销报表",
        .controls = {{Type, "Combo3"},
                     {Range, "Combo6"},
                     {Categories, "ListView3", "Check1"},
                     {Areas, "ListView1", "Check2"},
                     {Departments, "ListView4", "Check3"},
                     {Types, "ListView2", "Check4"}},
        .run = &RunPromotionReport,
        .layout = &PromotionLayout,
        .frame = {.countName = "Label5"},
        .filterParts = {Categories, Areas, Departments, Types, Type, Range},
        .filterCaption = "查询条件： ",
        .summary = {.templateName = kPromotionSummaryWorkbook, .signatureColumn = 3, .printTimeColumn = 3},
        .detail = {.templateName = kPromotionDetailWorkbook, .signatureColumn = 11, .printTimeColumn = 5},
    };
    return kind;
}

QString PromotionFrom(bool history, bool withTypes) {
    return QStringLiteral(" from ") + ReportBillTable(history) + QStringLiteral(" a join ") +
           ReportLines(history, QStringLiteral("b")) + QStringLiteral(" on b.deudnbr = a.udrfnbr join ") +
           (history ? QStringLiteral("kovarin_screlation1") : QStringLiteral("kovarin_screlation")) +
           QStringLiteral(" c on c.scdenbr = b.derfnbr") +
           (withTypes ? QStringLiteral(" join kovarin_cxlb d on d.cxrfnbr = c.sccxnbr") : QString()) +
           QStringLiteral(
               " join kovarin_sp f on f.sprfnbr = b.despnbr join kovarin_splb e on e.usrfnbr = f.spusnbr");
}

report::Conditions PromotionConditions(const ReductionFilter &f) {
    // Starts from the conditions of ReductionBills and adds to them. The additions use aliases b,
    // c and e, so the result fits only a statement built on PromotionFrom.
    report::Conditions where = ReductionBills(f);
    where.add(QStringLiteral("b.deutnbr is null and b.dezsnbr is null"))
        .keyList(QStringLiteral("c.sccxnbr"), f.types);
    AddReductionChoices(where, f, QStringLiteral("e.usrfnbr"));
    return where;
}

// The conditions' text appears once in either statement, so the same values fit both modes, one
// for each placeholder. Whatever values held before is overwritten.
QString PromotionStatement(const ReductionFilter &filter, QVariantList *values) {
    const report::Conditions where = PromotionConditions(filter);
    *values = where.values();
    // The summary sums per linked type key first, then names the types: grouping on the joined names
    // makes the server sort every line.
    if (!filter.detail)
        return QStringLiteral("select d.cxrfnbr, d.cxname, s.dejine, s.dezhjine from (select c.sccxnbr,"
                              " sum(b.dejine) as dejine, sum(b.dezhjine) as dezhjine") +
               PromotionFrom(filter.history, false) + where.where() +
               QStringLiteral(
                   " group by c.sccxnbr) s join kovarin_cxlb d on d.cxrfnbr = s.sccxnbr order by d.cxrfnbr");
    // Ordering by the type key first keeps a type's lines adjacent. Ordered by bill first, the
    // same type would come up again and again and the grid would break it into many groups.
    return QStringLiteral(
               "select d.cxname, a.udrfnbr, f.spname_cn, b.deunit, b.demany, b.deprice, b.dejiajia,"
               " b.dejine, b.dezhjine, ") +
           report::TimeAsText(QStringLiteral("a"), QStringLiteral("udday")) +
           QStringLiteral(", b.deunit2, b.demany2") + PromotionFrom(filter.history, true) + where.where() +
           QStringLiteral(" order by d.cxrfnbr, a.udrfnbr, f.spname_cn, b.derfnbr");
}

report::RunResult RunPromotionReport(const ReductionFilter &filter) {
    QVariantList values;
    const QString sql = PromotionStatement(filter, &values);
    return report::QueryResult(sql, values);
}

report::GridLayout PromotionLayout(bool detail) {
    report::GridLayout layout;
    // The summary leaves without group levels: its statement already gives one row per type, so a
    // subtotal would just repeat the row.
    if (!detail) {
        layout.columns = {
            report::TextColumn("cxname", "促销类型", 4800).nullAs("0").merged(),
            report::MoneyColumn("dejine", "折前金额", 3400).nullAs("0").aligned(report::kLeftAligned),
            report::MoneyColumn("dezhjine", "折后金额", 3400).nullAs("0").aligned(report::kLeftAligned)};
        return layout;
    }
    // deprice and dejiajia are kept out of the totals, while quantities and amounts are summed.
    // Two lines priced 18.00 and 12.00 would otherwise show 30.00, which is no price of anything
    // sold.
    layout.columns = {
        report::TextColumn("cxname", "促销类型", 1000).nullAs("0").merged(),
        report::TextColumn("udrfnbr", "帐单编号", 1200).nullAs("0"),
        report::TextColumn("spname_cn", "商品名称", 3000).nullAs("0"),
        report::TextColumn("deunit", "单位", 500),
        report::QuantityColumn("demany", "数量", 1200).nullAs("0").aligned(report::kLeftAligned),
        report::MoneyColumn("deprice", "单价", 1200)
            .totalled(false)
            .nullAs("0")
            .aligned(report::kLeftAligned),
        report::MoneyColumn("dejiajia", "加价", 1200)
            .totalled(false)
            .nullAs("0")
            .aligned(report::kLeftAligned),
        report::MoneyColumn("dejine", "折前金额", 1500).nullAs("0").aligned(report::kLeftAligned),
        report::MoneyColumn("dezhjine", "折后金额", 1500).nullAs("0").aligned(report::kLeftAligned),
        // The line keeps no time of its promotion: under "促消时间" the bill's opening time.
        report::DateColumn("udday", "促消时间", 2000).nullAs("0"),
        report::TextColumn("deunit2", "辅助单位", 1500),
        report::QuantityColumn("demany2", "辅助数量", 1500).nullAs("0").aligned(report::kLeftAligned)};
    // The level follows cxname and merges column 0, the position of cxname in the list above;
    // putting another column in front means changing that index. Rows of types A, A, B form two
    // groups, with a subtotal after the second and the third row.
    layout.levels = {{.field = "cxname", .mergeColumns = {0}}};
    // An empty detail still shows its "小计：" row above the "合计：" row.
    layout.subtotalsWhenEmpty = true;
    return layout;
}

} // namespace lumora::insightdesk
