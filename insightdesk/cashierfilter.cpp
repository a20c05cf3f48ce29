/*
 * Turns the filters of a cashier report into SQL fragments with their bound values, and shapes
 * what comes back into grid rows, layouts and workbook fills. MethodTest is the hub:
 * CashierConditions can use it to drop rows, while the sum, having and inreport helpers use it
 * inside a case expression, so that rows of other payment methods still reach the cash
 * calculation. The fragment helpers append to the caller's value list, so they must be called in
 * the order their text stands in the statement. WithBillCash works out the cash per bill in
 * memory, on rows already read.
 */
#include "insightdesk/cashierfilter.h"
#include "db/cashrule.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "insightdesk/reportlines.h"
#include "report/reportform.h"

#include <QHash>

#include <deque>
#include <vector>

namespace lumora::insightdesk {

namespace {

// The list entry that means no choice of method; MethodChosen compares it as a whole, so it must
// match the form's entry to the letter.
const QString kEveryEntry = QStringLiteral("--全部--");

} // namespace

CashierFilter CashierFilterFrom(const report::ReportFilters &filters) {
    CashierFilter f;
    f.window = filters.window;
    f.history = filters.history;
    f.detail = filters.detail;
    f.areas = filters.tick(kCashierAreas);
    f.bill = filters.text(kCashierBill);
    f.cashier = filters.text(kCashierStaff);
    // The box's text counts as a filter only when picked() says so; otherwise the method stays
    // empty and MethodTest yields no condition.
    f.method = filters.picked(kCashierMethod) ? filters.text(kCashierMethod) : QString();
    f.methodTyped = filters.typed(kCashierMethod);
    return f;
}

report::Conditions CashierConditions(const CashierFilter &filter, BoxMatch boxes, bool withMethod) {
    report::Conditions where;
    where.add(QStringLiteral("s.sytime <= ?"), {filter.window.endText()})
        .add(QStringLiteral("s.sytime >= ?"), {filter.window.startText()})
        .equals(QStringLiteral("s.syflag"), kNormalPayment);
    // With every area ticked the subquery is left out altogether. Otherwise a payment is kept when
    // its bill number is among the bills of the ticked areas, taken from the same side (live or
    // history) as the payments.
    if (!filter.areas.all) {
        report::Conditions areas;
        areas.keyList(QStringLiteral("t.thsynbr"), filter.areas);
        where.add(QStringLiteral("s.syudnbr in (select d.udrfnbr from ") + ReportBillTable(filter.history) +
                      QStringLiteral(" d join kovarin_th t on t.thrfnbr = d.udtwh") + areas.where() +
                      QStringLiteral(")"),
                  areas.values());
    }
    // An empty box adds no condition. With 12 typed, Part also finds bill 3120, while Whole finds
    // only bill 12.
    const auto box = [&](const QString &column, const QString &text) {
        if (text.isEmpty())
            return;
        if (boxes == BoxMatch::Part)
            where.contains(column, text);
        else
            where.equals(column, text);
    };
    box(QStringLiteral("s.syudnbr"), filter.bill);
    box(QStringLiteral("s.syy"), filter.cashier);
    QVariantList methodValues;
    if (const QString test = withMethod ? MethodTest(filter, &methodValues) : QString(); !test.isEmpty())
        where.add(test, methodValues);
    return where;
}

// Passes false for the method condition, so a statement built on these rows must apply the method
// filter itself, in its select list or having clause. Call it after the select list's helpers,
// because its values belong behind theirs.
QString CashierRowsOf(const CashierFilter &filter, BoxMatch boxes, QVariantList *values) {
    const report::Conditions where = CashierConditions(filter, boxes, false);
    *values += where.values();
    return QStringLiteral(" from ") + ReportPaymentTable(filter.history) + QStringLiteral(" s") +
           where.where();
}

QString MethodTest(const CashierFilter &filter, QVariantList *values, const QString &column) {
    // Without a chosen method the text is empty and *values is left alone; callers test for the
    // empty text to leave their clause out.
    if (!MethodChosen(filter))
        return {};
    report::Conditions test;
    if (filter.methodTyped)
        test.contains(column, filter.method);
    else
        test.equals(column, filter.method);
    *values += test.values();
    return test.joined();
}

QString CashNetSumOf(const CashierFilter &filter, QVariantList *values) {
    // The two tests differ only in their column, so they bind the same values. The list same just
    // takes the second copy, and inValues serves for both.
    QVariantList inValues, same;
    const QString inReport = MethodTest(filter, &inValues);
    const QString cashInReport = MethodTest(filter, &same, QStringLiteral("c.syfkfs"));
    return db::CashNetSum(ReportPaymentTable(filter.history), inReport, cashInReport, inValues, values);
}

namespace {

// expression as it stands, or "case when <method test> then expression end" under a method filter (its
// values appended to *values): a sum over the rows the filter lets in.
QString WhenInReport(const CashierFilter &filter, const QString &expression, QVariantList *values) {
    // A row outside the filter gives NULL, which sum() skips, so a group without a matching row
    // sums to NULL and not to 0.
    const QString test = MethodTest(filter, values);
    if (test.isEmpty())
        return expression;
    return QStringLiteral("case when ") + test + QStringLiteral(" then ") + expression +
           QStringLiteral(" end");
}

} // namespace

QString CashierSums(const CashierFilter &filter, QVariantList *values) {
    QString out;
    // The test's values are appended once per column, in step with its six markers. The text ends
    // in a comma, so another column has to follow it.
    for (const char *column : {"syys", "syzhjine", "syzhl", "syml", "syfkjine", "syss"}) {
        const QString c = QString::fromLatin1(column);
        out += QStringLiteral("sum(") + WhenInReport(filter, QStringLiteral("s.") + c, values) +
               QStringLiteral(") as ") + c + QStringLiteral(", ");
    }
    return out;
}

QString CashierHaving(const CashierFilter &filter, QVariantList *values) {
    const QString test = MethodTest(filter, values);
    if (test.isEmpty())
        return {};
    // Keeps a whole group as soon as one of its rows passes. Under a card filter, a bill with a
    // card row and a cash row gives max(1, 0) = 1, and its cash row still counts for the cash net.
    return QStringLiteral(" having max(case when ") + test + QStringLiteral(" then 1 else 0 end) = 1");
}

QString InReportColumn(const CashierFilter &filter, QVariantList *values) {
    const QString test = MethodTest(filter, values);
    if (test.isEmpty())
        return {};
    // Starts with a comma, so it goes behind another column. Without a method filter the column
    // does not exist, which WithBillCash reads as every row being in the report.
    return QStringLiteral(", case when ") + test + QStringLiteral(" then 1 else 0 end as inreport");
}

// Works in two passes: the first gathers the cash of each bill over all rows read, the second
// keeps the rows in the report and puts the bill's net on one of them. The net cannot be written
// in the first pass, since a later row may still change it.
std::shared_ptr<db::RecordSet> WithBillCash(std::shared_ptr<db::RecordSet> read) {
    const int bill = read->fieldIndex(QStringLiteral("syudnbr"));
    const int method = read->fieldIndex(QStringLiteral("syfkfs"));
    const int paid = read->fieldIndex(QStringLiteral("syfkjine"));
    const int change = read->fieldIndex(QStringLiteral("syzhl"));
    const int net = read->fieldIndex(QStringLiteral("xjye"));
    const int inReport = read->fieldIndex(QStringLiteral("inreport"));
    const db::RecordSet &rows = *read;
    const int count = rows.recordCount();
    struct Bill {
        int firstRow = -1; // the first row of the read that the report keeps
        db::BillCash cash;
    };
    QVector<Bill> bills;
    // A bill's place in bills, plus one, by its number as the read keeps it: a view of the read's own
    // text (which lives as long as the read), or of one kept in otherKeys for a field of another kind.
    QHash<QStringView, int> billOf;
    // Growing a deque at its end leaves the earlier strings where they are, so the views used as
    // keys in billOf stay valid.
    std::deque<QString> otherKeys;
    // -1 marks a row that the report leaves out.
    QVector<int> billOfRow(count, -1);
    // Nearly every bill has one row: room for as many bills as rows spares the table's growing.
    bills.reserve(count);
    billOf.reserve(count);
    // The fields are read where the set keeps them, no QVariant made for the common kinds: a bill's
    // number by its text's place first (one place holds one text), the amounts as the grid reads them.
    using Field = db::RecordSet::Field;
    // Places are stored plus one so that 0, the value a new entry starts with, can mean a bill not
    // met yet.
    std::vector<int> billOfPlace(std::size_t(rows.textPlaces()), 0); // a place's bill in bills, plus one
    qsizetype lastPlace = -1;
    int last = -1;
    for (int r = 0; r < count; ++r) {
        const Field key = rows.field(r, bill);
        // Consecutive rows with the same text place reuse last without a look-up; a number of
        // another kind has no place and is looked up for each row.
        if (last < 0 || key.kind != Field::Text || key.place != lastPlace) {
            lastPlace = key.kind == Field::Text ? key.place : -1;
            int *known = lastPlace >= 0 ? &billOfPlace[std::size_t(lastPlace)] : nullptr;
            if (!known || *known == 0) {
                const QStringView number =
                    key.kind == Field::Text
                        ? QStringView(*key.text)
                        : QStringView(otherKeys.emplace_back(rows.value(r, bill).toString()));
                // The look-up goes by text, so a number kept at two places, or once as text and
                // once as another kind, still ends up as one bill.
                int &slot = billOf[number]; // one look-up: 0 for a bill not met yet
                if (slot == 0) {
                    bills.append(Bill{});
                    // The third bill gets slot 3 and so index 2 in bills.
                    slot = static_cast<int>(bills.size());
                }
                if (known)
                    *known = slot;
                last = slot - 1;
            } else {
                last = *known - 1;
            }
        }
        const bool in = inReport < 0 || rows.value(r, inReport).toInt() == 1;
        Bill &b = bills[last];
        const Field how = rows.field(r, method);
        const QString other = how.kind == Field::Text ? QString() : rows.value(r, method).toString();
        // Rows outside the filter are added too, with in false, because their change can bear on
        // the bill's cash.
        b.cash.add(how.kind == Field::Text ? *how.text : other, FigureAt<db::Money>(rows, r, paid),
                   FigureAt<db::Money>(rows, r, change), in);
        if (in && b.firstRow < 0)
            b.firstRow = r;
        if (in)
            billOfRow[r] = last;
    }
    // The rows kept, in their order, arranged over the read (its cells shared, not copied): a bill's cash
    // net of change on its first row kept, the read's own 0 on its others.
    db::RecordSet::Builder cash({rows.fieldName(net)});
    cash.copy(rows, 0, net);
    std::vector<db::RecordSet::Pick> picks;
    picks.reserve(std::size_t(count));
    // Row 0 of cash is the read's own cell copied above, so the nets start at 1. Kept rows of
    // bills A, A, B give the picks (0, 1), (1, 0), (2, 2). Adding up the column then counts a
    // bill's net once: 80 on A's first row, not 160 over both.
    for (int r = 0, cashRows = 1; r < count; ++r) {
        if (billOfRow[r] < 0)
            continue;
        const Bill &b = bills[billOfRow[r]];
        if (b.firstRow == r)
            cash.addDecimal(db::CashNetOfChange(b.cash).units(), db::Money::kScale);
        picks.push_back({r, b.firstRow == r ? cashRows++ : 0});
    }
    return std::make_shared<db::RecordSet>(db::RecordSet::Arranged(rows, cash.take(), std::move(picks)));
}

bool MethodChosen(const CashierFilter &filter) {
    return !filter.method.isEmpty() && filter.method != kEveryEntry;
}

report::GridLayout CashierGroupLayout(bool detail, report::ReportColumn lead, report::ReportColumn other,
                                      int summaryTwips) {
    const QString zero = QStringLiteral("0");
    const int twips = detail ? 900 : summaryTwips;
    report::GridLayout layout;
    layout.columns = {std::move(lead).merged().nullAs(zero)};
    if (detail)
        layout.columns << std::move(other).nullAs(zero)
                       << report::TextColumn("syfkfs", "付款方式", 900).nullAs(zero);
    // The six sums stand in the order of CashierSums, followed by the cash net; the names must
    // match the fields of the result.
    layout.columns +=
        {report::MoneyColumn(QStringLiteral("syys"), QStringLiteral("折前金额"), twips).nullAs(zero),
         report::MoneyColumn(QStringLiteral("syzhjine"), QStringLiteral("折后金额"), twips).nullAs(zero),
         report::MoneyColumn(QStringLiteral("syzhl"), QStringLiteral("找零金额"), twips).nullAs(zero),
         report::MoneyColumn(QStringLiteral("syml"), QStringLiteral("抹零金额"), twips).nullAs(zero),
         report::MoneyColumn(QStringLiteral("syfkjine"), QStringLiteral("收进金额"), twips).nullAs(zero),
         report::MoneyColumn(QStringLiteral("syss"), QStringLiteral("实收金额"), twips).nullAs(zero),
         report::MoneyColumn(QStringLiteral("xjye"), QStringLiteral("现金余额"), detail ? 900 : 1200)
             .nullAs(zero)};
    if (detail)
        layout.columns << report::DateColumn("sytime", "收款时间", 2000).nullAs(zero);
    return layout;
}

QString CashierAreaText(const CashierReportKind &kind, const report::TickSelection &areas) {
    return report::TickListText(areas, kind.everyArea, kind.areaSeparator);
}

QString CashierFilterText(const CashierReportKind &kind, const report::ReportFilters &filters) {
    // The texts come straight from the form, so the method appears as its box shows it, even where
    // CashierFilterFrom took none.
    return report::FilterText({
        {QStringLiteral("区域"), CashierAreaText(kind, filters.tick(kCashierAreas))},
        {QStringLiteral("帐单编号"), filters.text(kCashierBill)},
        {QStringLiteral("收银员"), filters.text(kCashierStaff)},
        {QStringLiteral("付款方式"), filters.text(kCashierMethod)},
        {QStringLiteral("类型"), filters.text(kCashierType)},
        {QStringLiteral("范围"), filters.text(kCashierRange)},
    });
}

// The reference points into kind and is valid as long as kind is.
const report::ReportPrint &CashierPrintOf(const CashierReportKind &kind, bool detail) {
    return detail ? kind.detail : kind.summary;
}

report::ExportHeads CashierHeads(const CashierReportKind &kind, bool detail) {
    return report::ReportHeads(CashierPrintOf(kind, detail));
}

report::WorkbookFill CashierWorkbook(const CashierReportKind &kind, const report::ReportFilters &filters,
                                     report::ExportTake take, const QString &closingLine) {
    // The print settings and the layout are both chosen by filters.detail, so the template and the
    // columns belong to the same variant.
    report::WorkbookFill fill = report::ReportWorkbook(CashierPrintOf(kind, filters.detail),
                                                       kind.layout(filters.detail), std::move(take));
    fill.closingLine = closingLine;
    fill.filterText = CashierFilterText(kind, filters);
    return fill;
}

} // namespace lumora::insightdesk
