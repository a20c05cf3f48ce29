/*
 * Produces the cashier summary in four reads: the category groups, the line sums, the payments per
 * method and the list of methods. The line sums are matched to the groups, and the payments to the
 * methods, in memory by key or name, which sets the order of the rows. Bills and payments are
 * picked by separate conditions built from the same filter. The rows reach the caller after all
 * reads have succeeded, and RunSummary turns them into a report result.
 */
#include "frontcounter/cashiersummarystatements.h"

#include "db/cashrule.h"
#include "db/connection.h"
#include "db/status.h"
#include "report/reportlines.h"

#include <QHash>

namespace lumora::frontcounter {

namespace {

const QString kLive = QStringLiteral("正常");

// Gives the keys of the paid bills as a subquery for SelectedPayments. Its values are added to the
// end of the given list, so they must stand in the statement after those already there.
QString BillKeys(const FrontDeskFilter &filter, QVariantList *values) {
    report::Conditions where;
    where.equals(QStringLiteral("b.udflag"), kPaidBill)
        .add(QStringLiteral("b.udjztime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("b.udjztime <= ?"), {filter.window.endText()});
    AddAreaCondition(where, QStringLiteral("b.udtwh"), filter.groups);
    *values += where.values();
    return QStringLiteral("select b.udrfnbr from ") + report::ReportBills(false, QStringLiteral("b")) +
           where.where();
}

} // namespace

// The conditions name the bills as d, so a statement using them has to give its bill source that
// alias. Three conditions are there whatever the filter holds, which lets a caller go on with "
// and" after the where text.
report::Conditions SelectedBills(const FrontDeskFilter &filter) {
    report::Conditions where;
    where.equals(QStringLiteral("d.udflag"), kPaidBill)
        .add(QStringLiteral("d.udjztime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("d.udjztime <= ?"), {filter.window.endText()});
    AddAreaCondition(where, QStringLiteral("d.udtwh"), filter.groups);
    if (!filter.cashier.isEmpty())
        where.equals(QStringLiteral("d.udssy"), filter.cashier);
    return where;
}

report::Conditions SelectedPayments(const FrontDeskFilter &filter) {
    report::Conditions where;
    where.equals(QStringLiteral("s.syflag"), kLive)
        .add(QStringLiteral("s.sytime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("s.sytime <= ?"), {filter.window.endText()});
    // The cashier is tested on the payment, not on the bill: a payment taken by one cashier counts
    // for that cashier even if the bill carries another in udssy.
    if (!filter.cashier.isEmpty())
        where.equals(QStringLiteral("s.syy"), filter.cashier);
    QVariantList bills;
    const QString keys = BillKeys(filter, &bills);
    where.add(QStringLiteral("s.syudnbr in (") + keys + QStringLiteral(")"), bills);
    return where;
}

QString GroupLinesStatement(const FrontDeskFilter &filter, QVariantList *values) {
    // The choice is made once and used for both sums, so sales and gifts are shown on the same
    // basis, before or after discount.
    const QString amount = filter.beforeDiscount ? QStringLiteral("l.dejine") : QStringLiteral("l.dezhjine");
    const report::Conditions bills = SelectedBills(filter);
    *values = bills.values();
    // The lines summed per item first (rounded to the amounts' scale, so that the embedded database's
    // sums are the server's), and only those few sums joined to their items and category groups.
    return QStringLiteral("select r.sssznbr, sum(x.sold) as sold, sum(x.given) as given from (select "
                          "l.despnbr, round(sum(case when l.dezsnbr is null or l.dezsnbr = '' then ") +
           amount + QStringLiteral(" end), 2) as sold, round(sum(case when l.dezsnbr <> '' then ") + amount +
           QStringLiteral(" end), 2) as given from ") + report::ReportBills(false, QStringLiteral("d")) +
           QStringLiteral(" join ") + report::ReportLines(false, QStringLiteral("l")) +
           QStringLiteral(" on l.deudnbr = d.udrfnbr") + bills.where() +
           QStringLiteral(
               " and (l.deutnbr is null or l.deutnbr = '') group by l.despnbr) x join kovarin_sp p on "
               "p.sprfnbr = x.despnbr join kovarin_ssrelation r on r.ssusnbr = p.spusnbr group by "
               "r.sssznbr");
}

QString ReadGroupLines(const FrontDeskFilter &filter, GroupSums *out) {
    QVariantList values;
    QString status;
    const auto rows = db::QueryRows(GroupLinesStatement(filter, &values), values, &status);
    if (!db::IsOk(status))
        return status;
    // Collected in a local first, so a failed query leaves the caller's sums as they were.
    GroupSums sums;
    for (const QVariantList &row : rows->rows()) {
        const QString group = row.value(0).toString().trimmed();
        if (const auto sold = db::Money::FromValue(row.value(1)))
            sums.sold[group] += *sold;
        if (const auto given = db::Money::FromValue(row.value(2)))
            sums.given[group] += *given;
    }
    *out = sums;
    return QString(db::kOk);
}

// Walks the groups, not the hash, because a QHash has no useful order. Groups without a sum are
// skipped, and the total adds up just the rows shown.
void AppendGroupSection(const db::RecordSet &groups, const QHash<QString, db::Money> &sums,
                        const QString &title, QVector<FigureRow> *rows) {
    rows->append({SectionBanner(title), "0"});
    db::Money total;
    for (const QVariantList &group : groups.rows()) {
        const auto found = sums.constFind(group.value(0).toString().trimmed());
        if (found == sums.constEnd())
            continue;
        rows->append({group.value(1).toString(), FigureText(*found)});
        total += *found;
    }
    rows->append({QStringLiteral("合计"), FigureText(total)});
}

QString ReadCashierSummary(const FrontDeskFilter &filter, QVector<FigureRow> *out) {
    QString status;
    const auto groups = db::QueryRows(
        QStringLiteral("select szrfnbr, szname from kovarin_splbfz order by szorder, szrfnbr"), {}, &status);
    if (!db::IsOk(status))
        return status;
    GroupSums lines;
    status = ReadGroupLines(filter, &lines);
    if (!db::IsOk(status))
        return status;
    QVector<FigureRow> rows;
    AppendGroupSection(*groups, lines.sold, QStringLiteral("销售商品"), &rows);
    AppendGroupSection(*groups, lines.given, QStringLiteral("赠送商品"), &rows);

    // The selected payments in one pass, per method: what each brought in, the sums due, after
    // discount, received and rounded off, and each method's part of the cash net of change.
    const report::Conditions payments = SelectedPayments(filter);
    QVariantList values;
    // The cash expression stands in the select list, before the where clause, so its values must
    // come first and the payment values be appended after. Swapping the two would bind values to
    // the wrong question marks.
    const QString cashNet = db::CashNetSum(QStringLiteral("kovarin_sybb"), QString(), QString(), {}, &values);
    values += payments.values();
    const auto perMethod =
        db::QueryRows(QStringLiteral("select s.syfkfs, sum(s.syfkjine), sum(s.syys), sum(s.syzhjine), "
                                     "sum(s.syss), sum(s.syml), ") +
                          cashNet + QStringLiteral(" from kovarin_sybb s") + payments.where() +
                          QStringLiteral(" group by s.syfkfs"),
                      values, &status);
    if (!db::IsOk(status))
        return status;
    // The totals add up over all the method rows, including methods that the list read next does
    // not name. The cash net is gathered in the same way from its own column.
    db::Money due, after, received, dropped, cash;
    QHash<QString, db::Money> paidBy;
    for (const QVariantList &m : perMethod->rows()) {
        paidBy[m.value(0).toString()] += db::Money::FromValueOrZero(m.value(1));
        due += db::Money::FromValueOrZero(m.value(2));
        after += db::Money::FromValueOrZero(m.value(3));
        received += db::Money::FromValueOrZero(m.value(4));
        dropped += db::Money::FromValueOrZero(m.value(5));
        cash += db::Money::FromValueOrZero(m.value(6));
    }
    // The methods of the list that were paid with, in its order, one row per order and name: a name
    // listed k times at one place brings k times its payments (cash, its net once).
    const auto methods = db::QueryRows(
        QStringLiteral("select ujsx, ujname from kovarin_jsfs order by ujsx, ujname"), {}, &status);
    if (!db::IsOk(status))
        return status;
    rows.append({SectionBanner(QStringLiteral("付款方式")), "0"});
    db::Money methodTotal;
    const QVector<QVariantList> &listed = methods->rows();
    // Equal rows are neighbours because the query sorts by both fields. For a name listed twice at
    // one place, next - i is 2, so 50 paid shows as 100. The same name at another place in the
    // order starts a row of its own.
    for (qsizetype i = 0; i < listed.size();) {
        qsizetype next = i + 1;
        while (next < listed.size() && listed[next] == listed[i])
            ++next;
        const QString name = listed[i].value(1).toString();
        const auto found = paidBy.constFind(name);
        if (found != paidBy.constEnd()) {
            const db::Money paid = db::IsCash(name) ? cash : *found * (next - i);
            rows.append({name, FigureText(paid)});
            methodTotal += paid;
        }
        // Moves past the whole run of equal rows, paid with or not; next is at least i + 1, so the
        // loop ends.
        i = next;
    }
    rows.append({QStringLiteral("合计"), FigureText(methodTotal)});
    rows.append({QString(45, QLatin1Char('*')), "0"});
    rows.append({QStringLiteral("应收金额"), FigureText(due)});
    rows.append({QStringLiteral("抹零金额"), FigureText(dropped)});
    // The rounded-off amount counts as discount: 200 due, 180 after discount and 0.50 dropped give
    // 20.50.
    rows.append({QStringLiteral("优惠金额"), FigureText(due - after + dropped)});
    rows.append({QStringLiteral("实收"), FigureText(received)});
    *out = rows;
    return QString(db::kOk);
}

// Rows are turned into a result set under the two summary field names when the read succeeded;
// otherwise the status alone goes back.
report::RunResult RunSummary(SummaryRead read, const FrontDeskFilter &filter) {
    report::RunResult result;
    QVector<FigureRow> rows;
    result.status = read(filter, &rows);
    if (result.ok())
        result.rows = FigureSet(kSummaryName, kSummaryValue, rows);
    return result;
}

report::RunResult RunCashierSummary(const FrontDeskFilter &filter) {
    return RunSummary(ReadCashierSummary, filter);
}

} // namespace lumora::frontcounter
