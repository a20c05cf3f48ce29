#pragma once
// The statements of the cashier summary (收银报表汇总), without widgets: what the bills checked out in
// the report window sold and gave away per category group, what their payments brought in per
// payment method (cash net of change by the rule of db/cashrule.h) and the totals due, rounded
// off, discounted and received. The rows are built in memory, never in a scratch table.
#include "frontcounter/frontdeskstatements.h"

#include <QHash>

namespace lumora::frontcounter {

inline const QString kCashierReportKind = QStringLiteral("收银报表");
inline const QString kCashierAmountKey = QStringLiteral("收银报表显示金额");
inline const QString kSummaryName = QStringLiteral("temp2_name");
inline const QString kSummaryValue = QStringLiteral("temp2_jine");

// The selected bills d: "完成", checked out in the window, on the ticked groups, of the cashier (udssy).
report::Conditions SelectedBills(const FrontDeskFilter &filter);
// The selected payments s: "正常", paid in the window by the cashier (syy), of a bill "完成" checked out
// in the window on the ticked groups.
report::Conditions SelectedPayments(const FrontDeskFilter &filter);

// The amount of the lines of the selected bills per category group in one pass: sssznbr, sold (the
// plain lines), given (the lines with a gift reason); never a returned line.
QString GroupLinesStatement(const FrontDeskFilter &filter, QVariantList *values);

// The sums per category group key (trimmed); a group is there when one of its lines has an amount.
struct GroupSums {
    QHash<QString, db::Money> sold, given;
};
QString ReadGroupLines(const FrontDeskFilter &filter, GroupSums *sums);

// A section under title's banner: a row per category group of groups (key, name) found in sums, in the
// order of groups, then "合计".
void AppendGroupSection(const db::RecordSet &groups, const QHash<QString, db::Money> &sums,
                        const QString &title, QVector<FigureRow> *rows);

// The rows in their order, or the status of the statement that failed (*rows then untouched).
QString ReadCashierSummary(const FrontDeskFilter &filter, QVector<FigureRow> *rows);
report::RunResult RunCashierSummary(const FrontDeskFilter &filter);

// A summary's run: the rows read as a result of kSummaryName and kSummaryValue, or the read's status.
using SummaryRead = QString (*)(const FrontDeskFilter &filter, QVector<FigureRow> *rows);
report::RunResult RunSummary(SummaryRead read, const FrontDeskFilter &filter);

} // namespace lumora::frontcounter
