/*
 * Turns the bills and payments of a report window into the printed rows of the cashier summary.
 * Condition builders choose the bills and payments, the line statement sums sales and gifts per
 * category group, and ReadCashierSummary puts the sections together in order. Lines are chosen by
 * bill, takings by payment, so the two halves rest on different conditions. The first statement
 * that fails ends the read with its status, and the caller's rows are assigned after the last one
 * has succeeded.
 */
#include "frontcounter/cashiersummaryrecords.h"

#include "db/cashrule.h"
#include "db/connection.h"
#include "db/status.h"

#include <QHash>

namespace lumora::frontcounter {

namespace {

const QString kLive = QStringLiteral("正常");

// Values are appended, not assigned, so the list passed in must hold just those for placeholders
// standing before this subquery. The cashier is left out here, because a payment is matched to the
// cashier by its own syy, whoever closed the bill.
QString BillKeys(const FrontDeskFilter &filter, QVariantList *values) {
    report::Conditions where;
    where.equals(QStringLiteral("b.udflag"), kPaidBill)
        .add(QStringLiteral("b.udjztime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("b.udjztime <= ?"), {filter.window.endText()});
    AddAreaCondition(where, QStringLiteral("b.udtwh"), filter.groups);
    *values += where.values();
    return QStringLiteral("select b.udrfnbr from kovarin_dingdan b") + where.where();
}

} // namespace

report::Conditions SelectedBills(const FrontDeskFilter &filter) {
    report::Conditions where;
    where.equals(QStringLiteral("d.udflag"), kPaidBill)
        .add(QStringLiteral("d.udjztime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("d.udjztime <= ?"), {filter.window.endText()});
    AddAreaCondition(where, QStringLiteral("d.udtwh"), filter.groups);
    // An empty cashier adds no condition, which takes in the bills of all cashiers.
    if (!filter.cashier.isEmpty())
        where.equals(QStringLiteral("d.udssy"), filter.cashier);
    return where;
}

// A payment must lie in the window by its own time and also belong to a paid bill whose checkout
// time lies in it; one of the two is not enough.
report::Conditions SelectedPayments(const FrontDeskFilter &filter) {
    report::Conditions where;
    where.equals(QStringLiteral("s.syflag"), kLive)
        .add(QStringLiteral("s.sytime >= ?"), {filter.window.startText()})
        .add(QStringLiteral("s.sytime <= ?"), {filter.window.endText()});
    if (!filter.cashier.isEmpty())
        where.equals(QStringLiteral("s.syy"), filter.cashier);
    QVariantList bills;
    // The subquery's values are added together with its condition, after the payment's own, so
    // they stay in the order of the question marks.
    const QString keys = BillKeys(filter, &bills);
    where.add(QStringLiteral("s.syudnbr in (") + keys + QStringLiteral(")"), bills);
    return where;
}

QString GroupLinesStatement(const FrontDeskFilter &filter, QVariantList *values) {
    const QString amount = filter.beforeDiscount ? QStringLiteral("l.dejine") : QStringLiteral("l.dezhjine");
    const report::Conditions bills = SelectedBills(filter);
    *values = bills.values();
    // The case has no else, so a group without plain lines gets null for sold, not 0, and likewise
    // for given. The inner joins count an item once in each category group it is related to and
    // drop an item related to none.
    return QStringLiteral("select r.sssznbr, sum(case when l.dezsnbr is null or l.dezsnbr = '' then ") +
           amount + QStringLiteral(" end) as sold, sum(case when l.dezsnbr <> '' then ") + amount +
           QStringLiteral(" end) as given from kovarin_dingdan d join kovarin_detail l on l.deudnbr = "
                          "d.udrfnbr join kovarin_sp p on p.sprfnbr = l.despnbr join kovarin_ssrelation r on "
                          "r.ssusnbr = p.spusnbr") +
           bills.where() + QStringLiteral(" and (l.deutnbr is null or l.deutnbr = '') group by r.sssznbr");
}

QString ReadGroupLines(const FrontDeskFilter &filter, GroupSums *out) {
    QVariantList values;
    QString status;
    const auto rows = db::QueryRows(GroupLinesStatement(filter, &values), values, &status);
    if (!db::IsOk(status))
        return status;
    GroupSums sums;
    for (const QVariantList &row : rows->rows()) {
        // Keys are trimmed here and again at the lookup, so padding in either table does not split
        // or lose a group. A null sum creates no entry, which later keeps the group out of that
        // section.
        const QString group = row.value(0).toString().trimmed();
        if (const auto sold = db::Money::FromValue(row.value(1)))
            sums.sold[group] += *sold;
        if (const auto given = db::Money::FromValue(row.value(2)))
            sums.given[group] += *given;
    }
    *out = sums;
    return QString(db::kOk);
}

// With groups A, B, C and sums of 30 for A and 20 for C, the rows are the banner, A 30, C 20 and a
// total of 50. A sum whose key is not in groups appears neither as a row nor in the total.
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

    const report::Conditions payments = SelectedPayments(filter);
    // One row comes back even when no payment matches, with null sums; these are read as zero.
    const auto sums = db::QueryRows(QStringLiteral("select sum(s.syys), sum(s.syzhjine), sum(s.syss), "
                                                   "sum(s.syml) from kovarin_sybb s") +
                                        payments.where(),
                                    payments.values(), &status);
    if (!db::IsOk(status))
        return status;
    db::Money due, after, received, dropped;
    if (sums->recordCount() > 0) {
        const QVariantList &s = sums->rows().first();
        due = db::Money::FromValueOrZero(s.value(0));
        after = db::Money::FromValueOrZero(s.value(1));
        received = db::Money::FromValueOrZero(s.value(2));
        dropped = db::Money::FromValueOrZero(s.value(3));
    }
    QVariantList cashValues;
    const QString cashStatement = db::CashNetStatement(QStringLiteral("kovarin_sybb"), payments.where(),
                                                       payments.values(), &cashValues);
    // The cash statement is bound with the list it filled itself, not with the values of the
    // payment conditions.
    const auto cash = db::QueryRows(cashStatement, cashValues, &status);
    if (!db::IsOk(status))
        return status;
    const db::Money cashNet =
        cash->recordCount() > 0 ? db::Money::FromValueOrZero(cash->rows().first().value(0)) : db::Money();

    // The join is by name, so a payment whose method is not in the list is missing from this
    // section and its total, although it still counts in the sums above.
    const auto methods = db::QueryRows(
        QStringLiteral("select j.ujname, sum(s.syfkjine) from kovarin_sybb s join "
                       "kovarin_jsfs j on j.ujname = s.syfkfs") +
            payments.where() + QStringLiteral(" group by j.ujsx, j.ujname order by j.ujsx, j.ujname"),
        payments.values(), &status);
    if (!db::IsOk(status))
        return status;
    rows.append({SectionBanner(QStringLiteral("付款方式")), "0"});
    db::Money methodTotal;
    for (const QVariantList &method : methods->rows()) {
        const QString name = method.value(0).toString();
        // Cash shows the net after change instead of the plain sum of what was handed over, and
        // the section's total follows the figure shown.
        const db::Money paid = db::IsCash(name) ? cashNet : db::Money::FromValueOrZero(method.value(1));
        rows.append({name, FigureText(paid)});
        methodTotal += paid;
    }
    rows.append({QStringLiteral("合计"), FigureText(methodTotal)});
    rows.append({QString(45, QLatin1Char('*')), "0"});
    rows.append({QStringLiteral("应收金额"), FigureText(due)});
    rows.append({QStringLiteral("抹零金额"), FigureText(dropped)});
    // The discount includes what was rounded off: 100 due, 90 after discount and 2 dropped give
    // 100 - 90 + 2 = 12.
    rows.append({QStringLiteral("优惠金额"), FigureText(due - after + dropped)});
    rows.append({QStringLiteral("实收"), FigureText(received)});
    *out = rows;
    return QString(db::kOk);
}

// Takes the read as a function pointer, so another summary can use the same wrapping. On a failed
// read the result carries the status and no rows.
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
