/*
 * Turns a discount filter into SQL, runs it, shapes the rows for the grid and prepares the
 * workbook from what the grid exports. DiscountFrom fixes the aliases a, b and c for bill, line
 * and item, and the conditions and select lists rely on them. RunDiscountReport picks the detail
 * or the summary statement and divides in fixed point after reading, so the SQL delivers undivided
 * amounts and quantities. Statement, field names, heads and workbook width have to follow the same
 * detail flag.
 */
#include "insightdesk/discountreportrecords.h"
#include "insightdesk/reportlines.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"

#include <array>

namespace lumora::insightdesk {

namespace {

const QString kDone = QStringLiteral("完成");

std::shared_ptr<db::RecordSet> Read(const QString &sql, QString *status) {
    return db::QueryRows(sql, {}, status);
}

// a ÷ q as the bound six-decimal value, 0 when q is 0.
QVariant PerUnit(db::Money amount, db::Quantity quantity) {
    const auto v = db::Divide<db::UnitCost>(amount, quantity);
    return v ? v->bound() : db::UnitCost().bound();
}

// after ÷ before × 100, 0 when before is 0.
QVariant RateOf(db::Money after, db::Money before) {
    // Multiplying first keeps the six decimals for the percentage itself: 1.00 of 3.00 gives 100 ÷
    // 3 = 33.333333, while dividing first would leave 33.3333.
    const auto v = db::Divide<db::UnitCost>(after * 100, before);
    return v ? v->bound() : db::UnitCost().bound();
}

// The order matches the array of TotalsOf, since names and values are paired by position in both
// modes.
const QStringList kTotalsFields = {kDiscountBefore, kDiscountAfter, kDiscountQuantity};

// The amounts and the quantity a row carries for the totals: all 0 when the quantity is 0.
std::array<QVariant, 3> TotalsOf(db::Money before, db::Money after, db::Quantity quantity) {
    // A line with 20.00 and quantity 0 shows 0 per unit. Were its 20.00 still carried, it would
    // raise the total's dividend without adding to its divisor.
    const bool counted = !quantity.isZero();
    return {counted ? before.bound() : db::Money().bound(), counted ? after.bound() : db::Money().bound(),
            counted ? quantity.bound() : db::Quantity().bound()};
}

// Writes them into row[at], row[at + 1] and row[at + 2].
void SetTotals(QVariantList &row, int at, db::Money before, db::Money after, db::Quantity quantity) {
    const std::array<QVariant, 3> totals = TotalsOf(before, after, quantity);
    for (int i = 0; i < 3; ++i)
        row[at + i] = totals[i];
}

// The detail's row as its statement reads it and as the grid takes it: the amounts become amounts per
// unit in place, and the totals' sums go into the slots after the times, the quantity read from the
// last of them.
enum DetailField { kName, kBefore, kAfter, kRate, kOpened, kClosed, kTotals, kQuantity = kTotals + 2 };

report::RunResult Failed(const QString &status) {
    report::RunResult r;
    r.status = status;
    return r;
}

} // namespace

// Areas and departments are tested through subselects on the table key udtwh or the category, not
// through joins. In a join, a line of quantity 2 whose category is linked to three departments
// would enter the summary's sum as 6. The department ticks are applied twice, to the table's area
// and to the category, and a line has to pass both.
void AddReductionPlaces(report::Conditions &where, const QString &category,
                        const report::TickSelection &categories, const report::TickSelection &areas,
                        const report::TickSelection &departments) {
    where.keyList(category, categories);
    where.keyListThrough(QStringLiteral("a.udtwh"), QStringLiteral("select t.thrfnbr from kovarin_th t"),
                         QStringLiteral("t.thsynbr"), areas);
    where.keyListThrough(QStringLiteral("a.udtwh"),
                         QStringLiteral("select tf.thrfnbr from kovarin_th tf join kovarin_syfrelation rf"
                                        " on rf.syfsynbr = tf.thsynbr"),
                         QStringLiteral("rf.syffknbr"), departments);
    where.keyListThrough(category, QStringLiteral("select k.sfusnbr from kovarin_sfrelation1 k"),
                         QStringLiteral("k.sffknbr"), departments);
}

// The history flag chooses the bill table and the line table together, so bills are joined with
// lines of the same set. The inner join on kovarin_sp drops a line whose item key has no match
// there.
QString DiscountFrom(bool history) {
    return QStringLiteral(" from ") + ReportBillTable(history) + QStringLiteral(" a join ") +
           ReportLines(history, QStringLiteral("b")) +
           QStringLiteral(" on b.deudnbr = a.udrfnbr join kovarin_sp c on c.sprfnbr = b.despnbr");
}

// Each placeholder is added in the same call as its value, so their order agrees. A line whose
// dezkl is null is left out as well, because null <> 100 is not true in SQL.
report::Conditions DiscountConditions(const DiscountFilter &f) {
    report::Conditions where;
    where.add(QStringLiteral("a.udday >= ?"), {f.window.startText()})
        .add(QStringLiteral("a.udday <= ?"), {f.window.endText()})
        .equals(QStringLiteral("a.udflag"), kDone)
        .add(QStringLiteral("b.dezkl <> 100"))
        .add(QStringLiteral("b.deutnbr is null and b.dezsnbr is null"));
    AddReductionPlaces(where, QStringLiteral("c.spusnbr"), f.categories, f.areas, f.departments);
    return where;
}

// The columns are read by position. The two times follow dezkl as 4 and 5, the null slots are 6
// and 7, and demany is 8, which is kQuantity = kTotals + 2. A column added here needs the same
// step in the enum.
QString DiscountDetailStatement(const DiscountFilter &filter, QVariantList *values) {
    const report::Conditions where = DiscountConditions(filter);
    *values = where.values();
    // In the order of the grid's row (DetailField), with empty slots for the sums RunDiscountReport
    // writes.
    return QStringLiteral("select b.despname, b.dejine, b.dezhjine, b.dezkl, ") +
           report::BillTimesAsText(QStringLiteral("a")) +
           QStringLiteral(", null as amountbefore, null as amountafter, b.demany") +
           DiscountFrom(filter.history) + where.where() + QStringLiteral(" order by a.udday, b.derfnbr");
}

// Grouping by the item key besides the name keeps two items of one name as two rows. The sums stay
// undivided, because the averages, the rate and the total row need them whole.
QString DiscountSummaryStatement(const DiscountFilter &filter, QVariantList *values) {
    const report::Conditions where = DiscountConditions(filter);
    *values = where.values();
    return QStringLiteral("select b.despnbr, c.spname_cn, sum(b.dejine) as zqjine, sum(b.dezhjine) as zhjine,"
                          " sum(b.demany) as demany") +
           DiscountFrom(filter.history) + where.where() +
           QStringLiteral(" group by b.despnbr, c.spname_cn order by c.spname_cn, b.despnbr");
}

report::RunResult RunDiscountReport(const DiscountFilter &filter, const report::RunToken *) {
    QVariantList values;
    QString status;
    const QString sql =
        filter.detail ? DiscountDetailStatement(filter, &values) : DiscountSummaryStatement(filter, &values);
    const auto read = db::QueryRows(sql, values, &status);
    if (!db::IsOk(status) || !read)
        return Failed(status);
    if (filter.detail) {
        // Each row of the read goes once into the grid's row: the name, the amounts per unit, the rate
        // and the times as read (texts shared with the read's), then the sums for the totals.
        const db::RecordSet &rows = *read;
        // Here zqjine names the amount per unit, while in the summary's read the same name is the
        // sum before discount.
        db::RecordSet::Builder out(QStringList{QStringLiteral("despname"), QStringLiteral("zqjine"),
                                               QStringLiteral("dezhjine"), QStringLiteral("dezkl"),
                                               QStringLiteral("udday"), QStringLiteral("udjztime")} +
                                   kTotalsFields);
        const int count = rows.recordCount();
        out.reserve(count);
        for (int r = 0; r < count; ++r) {
            const db::Money a = db::Money::FromValueOrZero(rows.value(r, kBefore));
            const db::Money b = db::Money::FromValueOrZero(rows.value(r, kAfter));
            const db::Quantity q = db::Quantity::FromValueOrZero(rows.value(r, kQuantity));
            // Values have to be added in the order of the nine field names given to the builder. A
            // line of 45.00 before, 36.00 after and quantity 2 yields 22.5, 18, its rate as read,
            // the two times, then 45.00, 36.00 and 2.
            out.copy(rows, r, kName);
            out.add(PerUnit(a, q));
            out.add(PerUnit(b, q));
            out.copy(rows, r, kRate);
            out.copy(rows, r, kOpened);
            out.copy(rows, r, kClosed);
            for (const QVariant &total : TotalsOf(a, b, q))
                out.add(total);
        }
        report::RunResult result;
        result.rows = std::make_shared<db::RecordSet>(out.take());
        return result;
    }
    QVector<QVariantList> rows;
    rows.reserve(read->recordCount());
    // The summary's columns are found by name, once before the loop, as DetailField describes the
    // detail's read only.
    const auto field = [&](const char *name) { return read->fieldIndex(QString::fromLatin1(name)); };
    const int name = field("spname_cn"), before = field("zqjine"), after = field("zhjine"),
              quantity = field("demany");
    for (const QVariantList &r : read->rows()) {
        const db::Money a = db::Money::FromValueOrZero(r.value(before));
        const db::Money b = db::Money::FromValueOrZero(r.value(after));
        const db::Quantity q = db::Quantity::FromValueOrZero(r.value(quantity));
        const QVariant averageBefore = PerUnit(a, q), averageAfter = PerUnit(b, q);
        // The rate of the item: its amount after discount over its amount before, 0 without a quantity.
        const QVariant rate = q.isZero() ? db::UnitCost().bound() : RateOf(b, a);
        // A missing name becomes an empty text, not null. The three empty values are the slots 4
        // to 6 that SetTotals fills next.
        QVariantList row{r.value(name).isNull() ? QVariant(QString()) : r.value(name),
                         averageBefore,
                         averageAfter,
                         rate,
                         {},
                         {},
                         {}};
        SetTotals(row, 4, a, b, q);
        rows.append(std::move(row));
    }
    report::RunResult result;
    result.rows =
        std::make_shared<db::RecordSet>(QStringList{QStringLiteral("zkspname"), QStringLiteral("zkpjzqjine"),
                                                    QStringLiteral("zkpjzhjine"), QStringLiteral("zkpjzkl")} +
                                            kTotalsFields,
                                        rows);
    return result;
}

// Equal usorder values fall back to the key, which keeps the order of the list the same from read
// to read.
std::shared_ptr<db::RecordSet> ReadReductionCategories(QString *status) {
    return Read(QStringLiteral("select usrfnbr, usname, usorder from kovarin_splb where ustype = '商品类'"
                               " order by usorder, usrfnbr"),
                status);
}

std::shared_ptr<db::RecordSet> ReadReductionDepartments(QString *status) {
    return Read(QStringLiteral("select fkrfnbr, fkname from kovarin_fkf order by fkorder, fkrfnbr"), status);
}

QString DiscountFilterText(const DiscountFilter &f) {
    return report::FilterText({{QStringLiteral("区域"), report::TickListText(f.areas)},
                               {QStringLiteral("部门"), report::TickListText(f.departments)},
                               {QStringLiteral("商品类别"), report::TickListText(f.categories)},
                               {QStringLiteral("商品名称"), QString()},
                               {QStringLiteral("类型"), f.typeText},
                               {QStringLiteral("范围"), f.rangeText}});
}

// The count covers the shown columns and leaves out the three sums; it has to equal tableWidth in
// DiscountWorkbook.
report::ExportHeads DiscountHeads(bool detail) {
    report::ExportHeads heads;
    heads.report = detail ? kDiscountDetailWorkbook : kDiscountSummaryWorkbook;
    heads.columns = detail ? 6 : 4;
    return heads;
}

report::WorkbookFill DiscountWorkbook(const DiscountFilter &filter, report::ExportTake take) {
    report::WorkbookFill fill;
    fill.templateBaseName = filter.detail ? kDiscountDetailWorkbook : kDiscountSummaryWorkbook;
    fill.outputPrefix = fill.templateBaseName;
    fill.header = std::move(take.header);
    if (fill.header.size() > 2)
        fill.header[2].column = 3; // the print time stands in C3
    fill.firstDataRow = 5;
    fill.tableWidth = filter.detail ? 6 : 4;
    fill.rows = std::move(take.rows);
    // The last two columns: 5 and 6 in the detail, 3 and 4 in the summary.
    fill.signatureFirstColumn = fill.tableWidth - 1;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = report::SignatureText(take.userName);
    fill.filterBlock = true;
    fill.filterText = DiscountFilterText(filter);
    return fill;
}

} // namespace lumora::insightdesk
