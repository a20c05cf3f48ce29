/*
 * Holds the queries and calculations behind the payment-method report, without widgets. The
 * summary runs one grouped statement that also returns methods outside the filter, marked by
 * inview, and SummaryOf splits it into grid rows and a closing set; the detail runs one statement
 * for the rows and a second for the closing set. Both leave the closing set in result.more, from
 * which ByMethodClosingOf and ByMethodClosingLine make the text. The values of each statement must
 * follow the order of its marks, so text and values are assembled in step.
 */
#include "insightdesk/cashierbymethodrecords.h"
#include "db/cashrule.h"

#include "db/connection.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "insightdesk/reportlines.h"

namespace lumora::insightdesk {

namespace {

const QString kAll = QStringLiteral("--全部--");

// The payment-method condition on expression (a column, or "?" for a value bound before it).
void AddMethod(report::Conditions &where, const ByMethodFilter &filter, const QString &expression,
               const QVariantList &leading = {}) {
    if (!ByMethodNamesMethod(filter))
        return;
    // Typed text is matched with like and an escape; a picked entry has to be equal. The leading
    // values go first because the marks inside expression stand left of the method's own mark.
    if (filter.methodTyped)
        where.add(expression + QStringLiteral(" like ?") + db::kLikeEscape,
                  QVariantList(leading) << db::LikeContains(filter.method));
    else
        where.add(expression + QStringLiteral(" = ?"), QVariantList(leading) << filter.method);
}

// The method filter as a condition on expression (after the values of leading), "1 = 1" without
// one; its values are appended to values.
QString MethodTest(const ByMethodFilter &filter, const QString &expression, const QVariantList &leading,
                   QVariantList *values) {
    // values is overwritten below, not extended, so a caller hands in a fresh list and joins it to
    // its own.
    report::Conditions where;
    AddMethod(where, filter, expression, leading);
    *values = where.values();
    return where.joined();
}

QString From(const ByMethodFilter &filter) {
    return QStringLiteral(" from ") + ReportPaymentTable(filter.history) + QStringLiteral(" s");
}

QString SumText(const QVariant &sum) {
    if (sum.isNull())
        return {};
    const auto money = db::Money::FromValue(sum);
    return money ? money->text() : sum.toString();
}

// Returns a record set even when the query fails, an empty one, so callers can dereference the
// result; the failure itself is seen in status.
std::shared_ptr<db::RecordSet> Run(const QString &sql, const QVariantList &values, QString *status) {
    auto rows = db::QueryRows(sql, values, status);
    return rows ? rows : std::make_shared<db::RecordSet>();
}

} // namespace

bool ByMethodNamesMethod(const ByMethodFilter &filter) {
    return !filter.method.isEmpty() && filter.method != kAll;
}

// withMethod is false for the summary and closing statements: they need the rows of the other
// methods too and test the method inside the select list.
report::Conditions ByMethodConditions(const ByMethodFilter &filter, bool withMethod) {
    report::Conditions where;
    where.add(QStringLiteral("s.sytime <= ?"), {filter.window.endText()})
        .add(QStringLiteral("s.sytime >= ?"), {filter.window.startText()})
        .equals(QStringLiteral("s.syflag"), kByMethodLive);
    // Every area ticked sets no condition: a bill whose table was deleted since (or whose bill row
    // is missing) stays in the report. Named areas are found through the bill's current table.
    if (!filter.areas.all) {
        // With no area ticked the condition is false for each row, so the report is empty; an in
        // clause with an empty list would not be valid SQL.
        if (filter.areas.keys.isEmpty()) {
            where.add(QStringLiteral("1 = 0"));
        } else {
            QStringList marks;
            QVariantList keys;
            for (const QString &key : filter.areas.keys) {
                marks << QStringLiteral("?");
                keys << key;
            }
            where.add(QStringLiteral("s.syudnbr in (select d.udrfnbr from ") +
                          ReportBillTable(filter.history) +
                          QStringLiteral(" d join kovarin_th t on t.thrfnbr = d.udtwh where t.thsynbr in (") +
                          marks.join(QStringLiteral(", ")) + QStringLiteral("))"),
                      keys);
        }
    }
    if (!filter.bill.isEmpty())
        where.equals(QStringLiteral("s.syudnbr"), filter.bill);
    if (!filter.cashier.isEmpty())
        where.equals(QStringLiteral("s.syy"), filter.cashier);
    if (withMethod)
        AddMethod(where, filter, QStringLiteral("s.syfkfs"));
    return where;
}

QString ByMethodDetailStatement(const ByMethodFilter &filter, QVariantList *values) {
    const report::Conditions where = ByMethodConditions(filter);
    *values = where.values();
    // The method comes first so that the rows of a group stand together for the subtotals; the row
    // key last keeps rows with equal times in a fixed order.
    return QStringLiteral("select s.syfkfs, s.syy, s.syudnbr, s.syfkjine, s.sytime, s.syid") + From(filter) +
           where.where() + QStringLiteral(" order by s.syfkfs, s.syid, s.sytime, s.syrfnbr");
}

namespace {

// The closing line's cash over the rows of the statement: the cash net of change of their bills, the
// method filter asked of each row.
QString CashNet(const ByMethodFilter &filter, QVariantList *values) {
    QString inReport, cashInReport;
    QVariantList inValues, unused;
    if (ByMethodNamesMethod(filter)) {
        // The same test is written for the aliases s and c. Both texts take the same values, so
        // the second list is not needed and inValues is passed once.
        inReport = MethodTest(filter, QStringLiteral("s.syfkfs"), {}, &inValues);
        cashInReport = MethodTest(filter, QStringLiteral("c.syfkfs"), {}, &unused);
    }
    return db::CashNetSum(ReportPaymentTable(filter.history), inReport, cashInReport, inValues, values);
}

} // namespace

QString ByMethodSummaryStatement(const ByMethodFilter &filter, QVariantList *values) {
    QVariantList inView;
    const QString rowTest = MethodTest(filter, QStringLiteral("s.syfkfs"), {}, &inView);
    const QString cash = CashNet(filter, &inView);
    const report::Conditions where = ByMethodConditions(filter, false);
    *values = inView + where.values();
    // The where clause holds no method filter, so each method in view forms a group. The row test
    // depends on syfkfs alone, the grouping column, so it gives one answer for a whole group and
    // the plain sums need no case.
    return QStringLiteral("select s.syfkfs, sum(s.syfkjine) as syfkjine, sum(s.syys) as syys,"
                          " sum(s.syzhjine) as syzhjine, sum(s.syss) as syss, sum(s.syml) as syml,"
                          " sum(s.syzhl) as syzhl, count(*) as paymentrows, max(case when ") +
           rowTest + QStringLiteral(" then 1 else 0 end) as inview, ") + cash +
           QStringLiteral(" as cashnet") + From(filter) + where.where() +
           QStringLiteral(" group by s.syfkfs order by s.syfkfs");
}

QString ByMethodClosingStatement(const ByMethodFilter &filter, QVariantList *values) {
    // The sums over the rows the method filter lets in; the rows of the other methods are read for
    // the cash's sake (a bill's change may stand on one of them).
    QVariantList rowValues;
    const QString rowTest = MethodTest(filter, QStringLiteral("s.syfkfs"), {}, &rowValues);
    QString select = QStringLiteral("select ");
    QVariantList selectValues;
    // The row test is repeated in each column, so its values are too: with one bound method value,
    // five sums and the row count take six copies before the cash expression adds its own.
    for (const char *column : {"syys", "syzhjine", "syss", "syml", "syzhl"}) {
        const QString c = QString::fromLatin1(column);
        // The case has no else, so rows of other methods give NULL, which sum skips; a column
        // without a matching amount stays NULL and shows blank on the closing line.
        select += QStringLiteral("sum(case when ") + rowTest + QStringLiteral(" then s.") + c +
                  QStringLiteral(" end) as ") + c + QStringLiteral(", ");
        selectValues += rowValues;
    }
    select +=
        QStringLiteral("sum(case when ") + rowTest + QStringLiteral(" then 1 else 0 end) as paymentrows, ");
    selectValues += rowValues;
    select += CashNet(filter, &selectValues) + QStringLiteral(" as cashnet");
    const report::Conditions where = ByMethodConditions(filter, false);
    *values = selectValues + where.values();
    return select + From(filter) + where.where();
}

namespace {

// The names are those the closing statement selects, which lets ByMethodClosingOf read either set
// by name. SummaryOf appends its values in this order.
const QStringList kClosingColumns = {
    QStringLiteral("syys"),  QStringLiteral("syzhjine"),    QStringLiteral("syss"),   QStringLiteral("syml"),
    QStringLiteral("syzhl"), QStringLiteral("paymentrows"), QStringLiteral("cashnet")};

// A sum of group sums that stays NULL while every part is NULL.
struct NullableSum {
    db::Money sum;
    bool any = false;
    void add(const QVariant &v) {
        // NULL parts are skipped: NULL and 5 give 5, NULL and NULL give NULL, which keeps a
        // missing amount apart from a sum of 0.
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
    // The order here must match the first five names of kClosingColumns, since the sums are
    // appended by position.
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
        // The cash is added before the inview check because a bill's change may stand on a method
        // outside the filter. For groups with cashnet 100 and -20, the second with inview 0, the
        // closing cash is 80 while the grid shows the first group alone.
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
    result.more << std::make_shared<db::RecordSet>(kClosingColumns, QVector<QVariantList>{closing});
    return result;
}

} // namespace

report::RunResult RunCashierByMethod(const ByMethodFilter &filter, const report::RunToken *token) {
    QVariantList values;
    if (!filter.detail) {
        QString status;
        const auto groups = Run(ByMethodSummaryStatement(filter, &values), values, &status);
        if (!db::IsOk(status)) {
            report::RunResult failed;
            failed.status = status;
            return failed;
        }
        return SummaryOf(*groups);
    }
    report::RunResult result;
    const QString rows = ByMethodDetailStatement(filter, &values);
    result.rows = Run(rows, values, &result.status);
    // A cancelled run stops here with the rows but no closing set; a failed one must stop too,
    // because the second query writes to the same status and could hide the error.
    if (!result.ok() || (token && token->cancelled()))
        return result;
    const QString closing = ByMethodClosingStatement(filter, &values);
    result.more << Run(closing, values, &result.status);
    return result;
}

ByMethodClosing ByMethodClosingOf(const report::RunResult &result) {
    ByMethodClosing c;
    if (result.more.isEmpty())
        return c;
    // A copy is taken because moveFirst moves the set's cursor, and the set in result is shared
    // through its pointer.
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
    // The cash balance is blank when no payment row was counted, so an empty report does not show
    // 0 as if cash had been reckoned.
    return QStringLiteral("折前合计：") + SumText(c.before) + QStringLiteral("  折后合计：") +
           SumText(c.after) + QStringLiteral("  实收合计：") + SumText(c.received) +
           QStringLiteral("  抹零合计：") + SumText(c.dropped) + QStringLiteral("  找零合计：") +
           SumText(c.change) + QStringLiteral("  现金余额合计：") +
           (c.rows > 0 ? c.cashBalance().text() : QString());
}

QString ByMethodAreaText(const report::TickSelection &areas) {
    return report::TickListText(areas, report::EveryEntry::AllEntries, QString());
}

QString ByMethodFilterText(const ByMethodFilter &f) {
    return report::FilterText({{QStringLiteral("区域"), ByMethodAreaText(f.areas)},
                               {QStringLiteral("帐单编号"), f.bill},
                               {QStringLiteral("收银员"), f.cashier},
                               {QStringLiteral("付款方式"), f.method},
                               {QStringLiteral("类型"), f.typeText},
                               {QStringLiteral("范围"), f.rangeText}});
}

report::ExportHeads ByMethodHeads(bool detail) {
    report::ExportHeads heads;
    heads.report = detail ? kByMethodDetailWorkbook : kByMethodSummaryWorkbook;
    heads.trimCompany = true;
    heads.columns = detail ? 5 : 2;
    return heads;
}

report::WorkbookFill ByMethodWorkbook(const ByMethodFilter &filter, report::ExportTake take,
                                      const QString &closingLine) {
    report::WorkbookFill fill;
    fill.templateBaseName = filter.detail ? kByMethodDetailWorkbook : kByMethodSummaryWorkbook;
    fill.outputPrefix = fill.templateBaseName;
    // Header and rows are moved out of take; userName is left in place, so the signature below can
    // still read it.
    fill.header = std::move(take.header);
    fill.firstDataRow = 5;
    fill.tableWidth = filter.detail ? 5 : 2;
    fill.rows = std::move(take.rows);
    fill.groupMerge = filter.detail ? report::GroupMerge::AtSubtotalRows : report::GroupMerge::None;
    fill.closingLine = closingLine;
    // The signature spans columns 4 to 5 in the detail and column 2 alone in the summary, ending
    // at the table's right edge.
    fill.signatureFirstColumn = filter.detail ? 4 : 2;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = report::SignatureText(take.userName);
    fill.filterBlock = true;
    fill.filterText = ByMethodFilterText(filter);
    return fill;
}

} // namespace lumora::insightdesk
