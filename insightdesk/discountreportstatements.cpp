/*
 * Describes the discount report to the shared reduction form and supplies the functions that run
 * it and lay out its grid. DiscountReport binds them to the controls, hidden fields and templates.
 * A run goes from DiscountConditions through DiscountStatement to one query, and a single loop
 * shapes the rows of both modes, with the detail flag choosing field names and rate. Field names
 * have to agree between RunDiscountReport and DiscountLayout, and the three sums for the total row
 * come last in both.
 */
#include "insightdesk/discountreportstatements.h"
#include "insightdesk/reportlines.h"

#include "db/connection.h"
#include "db/decimal.h"

#include <array>

namespace lumora::insightdesk {

const ReductionReportKind &DiscountReport() {
    using enum ReductionPart;
    // Built at the first call and shared by later ones, so the returned reference stays valid. The
    // signature starts at the last column but one: 3 of 4 in the summary, 5 of 6 in the detail.
    static const ReductionReportKind kind{
        .name = "折扣报表",
        .controls = {{Range, "Combo10"},
                     {Type, "Combo4"},
                     {Categories, "ListView3", "Check1"},
                     {Areas, "ListView1", "Check2"},
                     {Departments, "ListView4", "Check3"}},
        .run = &RunDiscountReport,
        .layout = &DiscountLayout,
        .hiddenFields = {kDiscountBefore, kDiscountAfter, kDiscountQuantity},
        .filterParts = {Areas, Departments, Categories, ItemName, Type, Range},
        .summary = {.templateName = kDiscountSummaryWorkbook, .signatureColumn = 3, .printTimeColumn = 3},
        .detail = {.templateName = kDiscountDetailWorkbook, .signatureColumn = 5, .printTimeColumn = 3},
    };
    return kind;
}

namespace {

// a ÷ q as the bound six-decimal value, 0 when q is 0.
QVariant PerUnit(db::Money amount, db::Quantity quantity) {
    const auto v = db::Divide<db::UnitCost>(amount, quantity);
    return v ? v->bound() : db::UnitCost().bound();
}

// after ÷ before × 100, 0 when before is 0.
QVariant RateOf(db::Money after, db::Money before) {
    // The product is taken before the division so that rounding happens once, on the percentage:
    // 50.00 of 80.00 is 5000 ÷ 80 = 62.5.
    const auto v = db::Divide<db::UnitCost>(after * 100, before);
    return v ? v->bound() : db::UnitCost().bound();
}

// The amounts and the quantity a row carries for the totals: all 0 when the quantity is 0.
std::array<QVariant, 3> TotalsOf(db::Money before, db::Money after, db::Quantity quantity) {
    // Zeroing all three together keeps the total's quotient consistent: 20.00 at quantity 0 beside
    // 30.00 at quantity 1 totals 30.00 per unit, not 50.00.
    const bool counted = !quantity.isZero();
    return {counted ? before.bound() : db::Money().bound(), counted ? after.bound() : db::Money().bound(),
            counted ? quantity.bound() : db::Quantity().bound()};
}

} // namespace

QString DiscountFrom(bool history) {
    return QStringLiteral(" from ") + ReportBillTable(history) + QStringLiteral(" a join ") +
           ReportLines(history, QStringLiteral("b")) +
           QStringLiteral(" on b.deudnbr = a.udrfnbr join kovarin_sp c on c.sprfnbr = b.despnbr");
}

// ReductionBills starts the conditions; those on the line and the ticked choices are added to its
// result. The comparison with 100 also leaves out a null dezkl, and the choices are tested on the
// item's category, c.spusnbr.
report::Conditions DiscountConditions(const ReductionFilter &f) {
    report::Conditions where = ReductionBills(f);
    where.add(QStringLiteral("b.dezkl <> 100"))
        .add(QStringLiteral("b.deutnbr is null and b.dezsnbr is null"));
    AddReductionChoices(where, f, QStringLiteral("c.spusnbr"));
    return where;
}

// The text and the values come from one Conditions object, so placeholders and bound values stay
// in step. The summary groups by key and name, so two items of the same name remain two rows.
QString DiscountStatement(const ReductionFilter &filter, QVariantList *values) {
    const report::Conditions where = DiscountConditions(filter);
    *values = where.values();
    if (!filter.detail)
        return QStringLiteral(
                   "select b.despnbr, c.spname_cn, sum(b.dejine) as zqjine, sum(b.dezhjine) as zhjine,"
                   " sum(b.demany) as demany") +
               DiscountFrom(filter.history) + where.where() +
               QStringLiteral(" group by b.despnbr, c.spname_cn order by c.spname_cn, b.despnbr");
    // In the order of the grid's row, with empty slots for the sums RunDiscountReport writes.
    return QStringLiteral("select b.despname, b.dejine, b.dezhjine, b.dezkl, ") +
           report::BillTimesAsText(QStringLiteral("a")) +
           QStringLiteral(", null as amountbefore, null as amountafter, b.demany") +
           DiscountFrom(filter.history) + where.where() + QStringLiteral(" order by a.udday, b.derfnbr");
}

report::RunResult RunDiscountReport(const ReductionFilter &filter) {
    QVariantList values;
    report::RunResult result;
    const QString sql = DiscountStatement(filter, &values);
    const auto read = db::QueryRows(sql, values, &result.status);
    if (!result.ok() || !read)
        return result;
    // Each row of the read goes once into the grid's row: the name (the detail's texts shared with the
    // read's, an item's missing name empty), the amounts per unit, the rate (the detail's as read, an
    // item's that of its sums, 0 without a quantity), the detail's times, then the sums for the totals.
    const db::RecordSet &rows = *read;
    const auto at = [&](const char *field) { return rows.fieldIndex(QString::fromLatin1(field)); };
    const int name = at(filter.detail ? "despname" : "spname_cn"), quantity = at("demany");
    const int before = at(filter.detail ? "dejine" : "zqjine"),
              after = at(filter.detail ? "dezhjine" : "zhjine");
    // The summary's statement selects none of these three, so the indexes may be used under
    // filter.detail alone.
    const std::array<int, 3> asRead = {at("dezkl"), at("udday"), at("udjztime")}; // the detail's
    // The adds in the loop follow this order: nine values per row in the detail, seven in the
    // summary.
    db::RecordSet::Builder out(
        (filter.detail ? QStringList{"despname", "zqjine", "dezhjine", "dezkl", "udday", "udjztime"}
                       : QStringList{"zkspname", "zkpjzqjine", "zkpjzhjine", "zkpjzkl"}) +
        QStringList{kDiscountBefore, kDiscountAfter, kDiscountQuantity});
    const int count = rows.recordCount();
    out.reserve(count);
    for (int r = 0; r < count; ++r) {
        const db::Money a = db::Money::FromValueOrZero(rows.value(r, before));
        const db::Money b = db::Money::FromValueOrZero(rows.value(r, after));
        const db::Quantity q = db::Quantity::FromValueOrZero(rows.value(r, quantity));
        // In the detail a null name stays null and is left to the column's null text.
        if (filter.detail || !rows.value(r, name).isNull())
            out.copy(rows, r, name);
        else
            out.add(QString());
        out.add(PerUnit(a, q));
        out.add(PerUnit(b, q));
        if (filter.detail) {
            for (const int field : asRead)
                out.copy(rows, r, field);
        } else {
            // An item with sums 300.00 and 240.00 over quantity 12 shows 25, 20 and 80, then
            // carries 300.00, 240.00 and 12. With quantity 0 the rate is 0 even if the amounts are
            // not, in line with the amounts per unit.
            out.add(q.isZero() ? db::UnitCost().bound() : RateOf(b, a));
        }
        for (const QVariant &total : TotalsOf(a, b, q))
            out.add(total);
    }
    result.rows = std::make_shared<db::RecordSet>(out.take());
    return result;
}

// The rate stands at index 3 in both modes, so its total can be set once after the branch. An
// amount's total is a quotient of sums: 300.00 over 12 and 20.00 over 4 show 25 and 5, and the
// total is 320.00 ÷ 16 = 20.
report::GridLayout DiscountLayout(bool detail) {
    report::GridLayout layout;
    if (detail)
        layout.columns = {report::TextColumn("despname", "商品名称", 3750).nullAs("0"),
                          report::MoneyColumn("zqjine", "折前金额", 1300)
                              .aligned(report::kLeftAligned)
                              .totalledAs(report::RatioOfSums(kDiscountBefore, kDiscountQuantity)),
                          report::MoneyColumn("dezhjine", "折后金额", 1300)
                              .aligned(report::kLeftAligned)
                              .totalledAs(report::RatioOfSums(kDiscountAfter, kDiscountQuantity)),
                          report::RateColumn("dezkl", "折扣率", 1300),
                          report::DateColumn("udday", "开单时间", 2000).nullAs("0"),
                          report::DateColumn("udjztime", "结帐时间", 2000).nullAs("0")};
    else
        layout.columns = {report::TextColumn("zkspname", "商品名称", 4450).nullAs("0"),
                          report::MoneyColumn("zkpjzqjine", "平均折前金额", 2400)
                              .aligned(report::kLeftAligned)
                              .totalledAs(report::RatioOfSums(kDiscountBefore, kDiscountQuantity)),
                          report::MoneyColumn("zkpjzhjine", "平均折后金额", 2400)
                              .aligned(report::kLeftAligned)
                              .totalledAs(report::RatioOfSums(kDiscountAfter, kDiscountQuantity)),
                          report::RateColumn("zkpjzkl", "平均折扣率", 2400)};
    // The rate of the sums: the amount after discount over the amount before, in percent.
    layout.columns[3] = std::move(layout.columns[3])
                            .aligned(report::kLeftAligned)
                            .totalledAs(report::RatioOfSums(kDiscountAfter, kDiscountBefore, 100));
    layout.columns[0].merge = true;
    // The ratios above refer to these three fields by name. They follow the shown columns, which
    // leaves index 3 on the rate.
    for (const QString &field : {kDiscountBefore, kDiscountAfter})
        layout.columns
            << report::MoneyColumn(field, "", 0).totalled(false).nullAs("0").aligned(report::kLeftAligned);
    layout.columns << report::QuantityColumn(kDiscountQuantity, "", 0)
                          .totalled(false)
                          .nullAs("0")
                          .aligned(report::kLeftAligned);
    return layout;
}

} // namespace lumora::insightdesk
