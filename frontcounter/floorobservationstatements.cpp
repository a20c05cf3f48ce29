/*
 * Works out the takings, guests and tables of the bills in a window, split into paid and not yet
 * paid. Two statements share one bill condition, one adding up bill headers and the other bill
 * lines, each grouped by bill state. ReadObservation folds the groups into one set of figures,
 * which RunObservation turns into labelled rows.
 */
#include "frontcounter/floorobservationstatements.h"

#include "db/connection.h"
#include "db/status.h"
#include "report/reportlines.h"

namespace lumora::frontcounter {

namespace {

const QString kSaved = QStringLiteral("存单");
const QString kOpen = QStringLiteral("进行中");

// Both statements start from this condition, so amounts and head counts cover the same bills. Both
// ends of the window are included.
report::Conditions Observed(const FrontDeskFilter &filter) {
    report::Conditions where;
    where.add(QStringLiteral("d.udflag in (?, ?, ?)"), {kPaidBill, kSaved, kOpen})
        .add(QStringLiteral("d.udday >= ?"), {filter.window.startText()})
        .add(QStringLiteral("d.udday <= ?"), {filter.window.endText()});
    AddAreaCondition(where, QStringLiteral("d.udtwh"), filter.groups);
    return where;
}

} // namespace

// Guests are summed without joining the lines, since a join repeats the header: a bill with 4
// guests and 3 lines would count 12. ReadObservation takes the columns by position.
QString ObservationBillsStatement(const FrontDeskFilter &filter, QVariantList *values) {
    const report::Conditions where = Observed(filter);
    *values = where.values();
    return QStringLiteral("select d.udflag, sum(d.udnumber) as guests, count(*) as bills from ") +
           report::ReportBills(false, QStringLiteral("d")) + where.where() +
           QStringLiteral(" group by d.udflag");
}

// A line counts only while deutnbr and dezsnbr are both null or empty. A bill with no such line
// adds no amount here, though its guests and table still count.
QString ObservationLinesStatement(const FrontDeskFilter &filter, QVariantList *values) {
    report::Conditions where = Observed(filter);
    where.add(QStringLiteral("(l.deutnbr is null or l.deutnbr = '')"))
        .add(QStringLiteral("(l.dezsnbr is null or l.dezsnbr = '')"));
    *values = where.values();
    return QStringLiteral("select d.udflag, sum(l.dezhjine) as amount from ") +
           report::ReportBills(false, QStringLiteral("d")) + QStringLiteral(" join ") +
           report::ReportLines(false, QStringLiteral("l")) + QStringLiteral(" on l.deudnbr = d.udrfnbr") +
           where.where() + QStringLiteral(" group by d.udflag");
}

// If the second query fails, the guests and tables are already filled while the amounts are still
// zero, so use the figures only on an OK status.
QString ReadObservation(const FrontDeskFilter &filter, ObservationFigures *figures) {
    *figures = {};
    QVariantList values;
    QString status;
    const auto bills = db::QueryRows(ObservationBillsStatement(filter, &values), values, &status);
    if (!db::IsOk(status))
        return status;
    for (const QVariantList &row : bills->rows()) {
        // Saved and running bills arrive as separate groups but both count as open, hence the
        // adding: 2 saved and 3 running give 5 open tables.
        const bool paid = row.value(0).toString() == kPaidBill;
        (paid ? figures->paidGuests : figures->openGuests) += row.value(1).toLongLong();
        (paid ? figures->paidTables : figures->openTables) += row.value(2).toLongLong();
    }
    const auto lines = db::QueryRows(ObservationLinesStatement(filter, &values), values, &status);
    if (!db::IsOk(status))
        return status;
    for (const QVariantList &row : lines->rows()) {
        const db::Money amount = db::Money::FromValueOrZero(row.value(1));
        (row.value(0).toString() == kPaidBill ? figures->paidAmount : figures->openAmount) += amount;
    }
    return QString(db::kOk);
}

// Totals are added from the two parts shown, not queried, so they agree with them: 300 paid and
// 120 open give 420.
QVector<FigureRow> ObservationRows(const ObservationFigures &f) {
    return {{QStringLiteral("总销售金额"), FigureText(f.paidAmount + f.openAmount)},
            {QStringLiteral("已付金额"), FigureText(f.paidAmount)},
            {QStringLiteral("未付金额"), FigureText(f.openAmount)},
            {QStringLiteral("总就餐人数"), FigureText(f.paidGuests + f.openGuests)},
            {QStringLiteral("已结就餐人数"), FigureText(f.paidGuests)},
            {QStringLiteral("未结就餐人数"), FigureText(f.openGuests)},
            {QStringLiteral("总就餐台位数"), FigureText(f.paidTables + f.openTables)},
            {QStringLiteral("已结台位数"), FigureText(f.paidTables)},
            {QStringLiteral("未结台位数"), FigureText(f.openTables)}};
}

report::RunResult RunObservation(const FrontDeskFilter &filter) {
    report::RunResult result;
    ObservationFigures figures;
    result.status = ReadObservation(filter, &figures);
    if (result.ok())
        result.rows = FigureSet(kObservationName, kObservationValue, ObservationRows(figures));
    return result;
}

} // namespace lumora::frontcounter
