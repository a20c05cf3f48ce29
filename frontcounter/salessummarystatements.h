#pragma once
// The statements of the sales summary (销售报表汇总), without widgets: the bill figures of the bills
// checked out in the report window (amounts, gifts, returns with cost, bills, guests, averages,
// turnover, the average time at table), then the sold lines per category group, per ticked area group
// and per kitchen department. The rows are built in memory, never in a scratch table.
#include "frontcounter/frontdeskstatements.h"

#include <QDateTime>

namespace lumora::frontcounter {

inline const QString kSalesReportKind = QStringLiteral("销售报表");
inline const QString kSalesAmountKey = QStringLiteral("销售报表显示金额");

// Minutes from opening to checkout as minute boundaries passed (both cut to the whole minute), of
// the two times as seconds since the epoch.
qint64 MinutesAtTable(qint64 openedSeconds, qint64 settledSeconds);
// A date-time as the drivers give it (a date-time, or its text "yyyy-MM-dd HH:mm:ss").
QDateTime BillTime(const QVariant &value);

// The rows in their order, or the status of the statement that failed.
QString ReadSalesSummary(const FrontDeskFilter &filter, QVector<FigureRow> *rows);
report::RunResult RunSalesSummary(const FrontDeskFilter &filter);

} // namespace lumora::frontcounter
