#pragma once
// The statements of the bill statistics (帐单统计), without widgets: over the bills the bill
// journal's filters choose, one row per state with the number of bills and the sums of their amounts
// (汇总), or every bill ordered by state with the minutes from opening to checkout (明细); and the
// workbook of either.
#include "insightdesk/billfilter.h"

#include <QVariant>

namespace lumora::insightdesk {

inline const QString kBillStatisticsSummaryWorkbook = QStringLiteral("帐单统计（汇总）");
inline const QString kBillStatisticsDetailWorkbook = QStringLiteral("帐单统计（明细）");

// The report's description: the type box, a print per mode.
const BillReportKind &BillStatisticsReport();

// Summary: udflag, shl (bills), sums of udysjine, udzhjine, udssjine and udml, ordered by state; one
// grouped statement.
QString BillStatisticsSummaryStatement(const BillFilter &filter, QVariantList *values);
// Detail: udflag, udrfnbr, udthtainum, udysjine, udzhjine, udssjine, udml, udzkl, udname, udnumber,
// udwaiter, uddcczy, udssy, udday, udjztime, udxkflag, udfapiao, uddesc and an empty minutes (the run
// writes it), ordered by state, then bill.
QString BillStatisticsDetailStatement(const BillFilter &filter, QVariantList *values);
// The variant's rows; the detail's also carry minutes (BillMinutes of udday and udjztime).
report::RunResult RunBillStatistics(const BillFilter &filter);

// Whole minutes from opening to checkout, each time cut to its minute (negative when checkout lies
// before opening); -1 without a checkout time (a NULL is the empty text). The times as the database
// layer gives them ("yyyy-MM-dd HH:mm:ss").
qint64 BillMinutes(QStringView opened, QStringView settled);

// The grid of the variant: 6 columns in the summary, 19 in the detail.
report::GridLayout BillStatisticsLayout(bool detail);

} // namespace lumora::insightdesk
