/*
 * Builds the SQL of the report by payment method, runs it and turns the answer into grid rows,
 * closing figures and a column layout. RunCashierByMethod takes one of two paths: the summary runs
 * one grouped statement, which SummaryOf splits in memory into grid rows and a closing row, while
 * the detail runs a statement for its rows and a second for the closing row. Both paths put the
 * closing set first in the result's more, under the same column names, where ByMethodClosingOf
 * reads it. Bound values go by position, so the builders append them in the order their markers
 * stand in the text.
 */
#include "insightdesk/cashierbymethodstatements.h"

#include "db/status.h"
#include "insightdesk/reportlines.h"

namespace lumora::insightdesk {

// The description is a function-local static: it is built on the first call and the returned
// reference stays valid for the rest of the run.
const CashierReportKind &CashierByMethodReport() {
    static const CashierReportKind kind{
        .name = "收银报表付款方式",
        .caption = "收银报表-付款方式",
        .typedMethod = true,
        .run = &RunCashierByMethod,
        .layout = &ByMethodLayout,
        .closing =
            [](const report::RunResult &result) { return ByMethodClosingLine(ByMethodClosingOf(result)); },
        .everyArea = report::EveryEntry::AllEntries,
        .areaSeparator = QString(),
        .printRefusesNoAreas = true,
        .printStoresWindow = true,
        .summary = {.templateName = kByMethodSummaryWorkbook, .signatureColumn = 2, .trimCompany = true},
        .detail = {.templateName = kByMethodDetailWorkbook, .signatureColumn = 4, .trimCompany = true},
    };
    return kind;
}

namespace {

// The method filter as a condition on the payment rows s, "1 = 1" without one; its values appended.
QString RowTest(const ByMethodFilter &filter, QVariantList *values) {
    // The test is spliced into "case when … then", which needs a condition even when no method is
    // chosen; "1 = 1" lets every row through and adds no value.
    const QString test = MethodTest(filter, values);
    return test.isEmpty() ? QStringLiteral("1 = 1") : test;
}

QString SumText(const QVariant &sum) {
    if (sum.isNull())
        return {};
    // A sum that does not read as money is shown as its own text instead of being dropped.
    const auto money = db::Money::FromValue(sum);
    return money ? money->text() : sum.toString();
}

} // namespace

report::Conditions ByMethodConditions(const ByMethodFilter &filter) {
    return CashierConditions(filter, BoxMatch::Whole);
}

QString ByMethodDetailStatement(const ByMethodFilter &filter, QVariantList *values) {
    const report::Conditions where = ByMethodConditions(filter);
    *values = where.values();
    // Ordering by syfkfs first keeps a method's rows together for the subtotal level and the
    // merged column of ByMethodLayout; syrfnbr settles the order of rows that share method,
    // cashier key and time.
    return QStringLiteral("select s.syfkfs, s.syy, s.syudnbr, s.syfkjine, s.sytime, s.syid from ") +
           ReportPaymentTable(filter.history) + QStringLiteral(" s") + where.where() +
           QStringLiteral(" order by s.syfkfs, s.syid, s.sytime, s.syrfnbr");
}

QString ByMethodSummaryStatement(const ByMethodFilter &filter, QVariantList *values) {
    values->clear();
    // The row test stands in the select list, ahead of the cash sum and the where clause, so its
    // values must be the first in the list.
    const QString rowTest = RowTest(filter, values);
    QString select = QStringLiteral("select s.syfkfs, sum(s.syfkjine) as syfkjine, sum(s.syys) as syys,"
                                    " sum(s.syzhjine) as syzhjine, sum(s.syss) as syss, sum(s.syml) as syml,"
                                    " sum(s.syzhl) as syzhl, count(*) as paymentrows, max(case when ") +
                     rowTest + QStringLiteral(" then 1 else 0 end) as inview, ");
    select += CashNetSumOf(filter, values) + QStringLiteral(" as cashnet");
    // The method filter is left out of the where clause on purpose. Methods outside it come back
    // as groups with inview 0, because their cashnet still belongs to the report's cash.
    select += CashierRowsOf(filter, BoxMatch::Whole, values);
    return select + QStringLiteral(" group by s.syfkfs order by s.syfkfs");
}

QString ByMethodClosingStatement(const ByMethodFilter &filter, QVariantList *values) {
    // The sums over the rows the method filter lets in; the rows of the other methods are read for
    // the cash's sake (a bill's change may stand on one of them).
    values->clear();
    // The test's values are kept apart because its text is repeated six times below. A test with
    // one bound value puts six copies in the list before those of the cash sum.
    QVariantList rowValues;
    const QString rowTest = RowTest(filter, &rowValues);
    QString select = QStringLiteral("select ");
    for (const char *column : {"syys", "syzhjine", "syss", "syml", "syzhl"}) {
        const QString c = QString::fromLatin1(column);
        // Without an else, rows outside the filter give NULL, so a sum with no matching row stays
        // NULL and shows as nothing instead of 0.
        select += QStringLiteral("sum(case when ") + rowTest + QStringLiteral(" then s.") + c +
                  QStringLiteral(" end) as ") + c + QStringLiteral(", ");
        *values += rowValues;
    }
    select +=
        QStringLiteral("sum(case when ") + rowTest + QStringLiteral(" then 1 else 0 end) as paymentrows, ");
    *values += rowValues;
    select += CashNetSumOf(filter, values) + QStringLiteral(" as cashnet");
    return select + CashierRowsOf(filter, BoxMatch::Whole, values);
}

namespace {

// SummaryOf fills its closing row by position, so this order must stay in step with it: five sums,
// the row count, the cash.
const QStringList kClosingColumns = {
    QStringLiteral("syys"),  QStringLiteral("syzhjine"),    QStringLiteral("syss"),   QStringLiteral("syml"),
    QStringLiteral("syzhl"), QStringLiteral("paymentrows"), QStringLiteral("cashnet")};

// A sum of group sums that stays NULL while every part is NULL.
struct NullableSum {
    // NULL and 3 add up to 3, while NULL and NULL give a null QVariant; any tells the second case
    // from a true sum of 0.
    db::Money sum;
    bool any = false;
    void add(const QVariant &v) {
        if (const auto m = db::Money::FromValue(v)) {
            sum += *m;
            any = true;
        }
    }
    QVariant value() const { return any ? QVariant(sum.text()) : QVariant(); }
};

// The summary's grid rows and the closing set from its one grouped result.
report::RunResult SummaryOf(const db::RecordSet &groups) {
    report::RunResult result;
    QVector<QVariantList> rows;
    NullableSum sums[5];
    const char *sumColumns[5] = {"syys", "syzhjine", "syss", "syml", "syzhl"};
    qint64 paymentRows = 0;
    const int method = groups.fieldIndex(QStringLiteral("syfkfs"));
    const int amount = groups.fieldIndex(QStringLiteral("syfkjine"));
    const int inView = groups.fieldIndex(QStringLiteral("inview"));
    const int count = groups.fieldIndex(QStringLiteral("paymentrows"));
    const int cashNet = groups.fieldIndex(QStringLiteral("cashnet"));
    db::Money cash;
    int sumIndex[5];
    for (int i = 0; i < 5; ++i)
        sumIndex[i] = groups.fieldIndex(QString::fromLatin1(sumColumns[i]));
    for (const QVariantList &g : groups.rows()) {
        // Cash is added before the inview check. With a shown method at cashnet 100 and a hidden
        // one at -20, the grid has one row but the closing cash is 80.
        cash += db::Money::FromValueOrZero(g.value(cashNet));
        if (g.value(inView).toInt() != 1)
            continue;
        rows.append({g.value(method), g.value(amount)});
        for (int i = 0; i < 5; ++i)
            sums[i].add(g.value(sumIndex[i]));
        paymentRows += g.value(count).toLongLong();
    }
    result.rows = std::make_shared<db::RecordSet>(
        QStringList{QStringLiteral("syfkfs"), QStringLiteral("syfkjine")}, rows);
    QVariantList closing;
    for (const NullableSum &s : sums)
        closing << s.value();
    closing << paymentRows << cash.bound();
    // This row exists even when no group came back: five NULL sums, a count of 0 and zero cash.
    result.more << std::make_shared<db::RecordSet>(kClosingColumns, QVector<QVariantList>{closing});
    return result;
}

} // namespace

report::RunResult RunCashierByMethod(const ByMethodFilter &filter, const report::RunToken *token) {
    QVariantList values;
    if (!filter.detail) {
        const QString sql = ByMethodSummaryStatement(filter, &values);
        const report::RunResult groups = report::QueryResult(sql, values);
        // SummaryOf dereferences the rows, so a failed query is returned as it came.
        return groups.ok() ? SummaryOf(*groups.rows) : groups;
    }
    const QString rows = ByMethodDetailStatement(filter, &values);
    report::RunResult result = report::QueryResult(rows, values);
    // A cancelled run keeps its grid rows but has no closing set, which ByMethodClosingOf answers
    // with an empty closing.
    if (!result.ok() || (token && token->cancelled()))
        return result;
    // The builder clears values first, so the list of the rows statement can be used again.
    const QString sql = ByMethodClosingStatement(filter, &values);
    const report::RunResult closing = report::QueryResult(sql, values);
    result.status = closing.status;
    result.more << closing.rows;
    return result;
}

ByMethodClosing ByMethodClosingOf(const report::RunResult &result) {
    ByMethodClosing c;
    if (result.more.isEmpty())
        return c;
    // The cursor is moved on a copy, since the set in the result is shared.
    db::RecordSet closing = *result.more[0];
    if (closing.recordCount() == 0)
        return c;
    closing.moveFirst();
    c.rows = closing.value(QStringLiteral("paymentrows")).toInt();
    c.before = closing.value(QStringLiteral("syys"));
    c.after = closing.value(QStringLiteral("syzhjine"));
    c.received = closing.value(QStringLiteral("syss"));
    c.dropped = closing.value(QStringLiteral("syml"));
    c.change = closing.value(QStringLiteral("syzhl"));
    c.cashNet = db::Money::FromValueOrZero(closing.value(QStringLiteral("cashnet")));
    return c;
}

QString ByMethodClosingLine(const ByMethodClosing &c) {
    // The cash is a Money and cannot be NULL, so the row count decides: a balance of 0 with
    // matching rows is shown, without any it is left blank.
    return QStringLiteral("折前合计：") + SumText(c.before) + QStringLiteral("  折后合计：") +
           SumText(c.after) + QStringLiteral("  实收合计：") + SumText(c.received) +
           QStringLiteral("  抹零合计：") + SumText(c.dropped) + QStringLiteral("  找零合计：") +
           SumText(c.change) + QStringLiteral("  现金余额合计：") +
           (c.rows > 0 ? c.cashBalance().text() : QString());
}

report::GridLayout ByMethodLayout(bool detail) {
    report::GridLayout layout;
    if (detail) {
        layout.columns = {
            report::TextColumn("syfkfs", "付款方式", 3000), report::TextColumn("syy", "收银员", 1600),
            report::TextColumn("syudnbr", "帐单编号", 2600),
            report::MoneyColumn("syfkjine", "收进金额", 1900).nullAs("0").aligned(report::kLeftAligned),
            report::DateColumn("sytime", "收款时间", 2400)};
        // A method's rows show it once over them, in the grid and in the workbook.
        layout.levels = {report::GroupLevel{QStringLiteral("syfkfs"), QStringLiteral("小计："), 0, {0}}};
        // An empty detail still shows its "小计：" row (empty) above the "合计：" row.
        layout.subtotalsWhenEmpty = true;
    } else {
        layout.columns = {
            report::TextColumn("syfkfs", "付款方式", 5800),
            report::MoneyColumn("syfkjine", "收进金额", 5750).nullAs("0").aligned(report::kLeftAligned)};
    }
    // The method is the first column in both variants; this has to run after the branches have
    // filled the columns.
    layout.columns[0].merge = true;
    layout.zeroTotalsWhenEmpty = true;
    return layout;
}

} // namespace lumora::insightdesk
