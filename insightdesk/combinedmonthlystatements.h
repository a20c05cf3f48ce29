#pragma once
// The statements of the combined monthly report (综合月报), without widgets: one row per business day
// (05:00:00 to 04:59:59 of the next day) from a first to a last business date, a day without bills
// included, with its number of checked-out bills, guests, amounts, savings, the eight method columns
// and 实收, closed by "合计:". It reads the bill rows of the combined daily report over the whole
// range in one statement and adds them up per business day in fixed point, so that each day row
// is the daily report's total over that day's bills.
#include "insightdesk/combinedfilter.h"

#include <QDate>

namespace lumora::insightdesk {

inline const QString kCombinedMonthlyWorkbook = QStringLiteral("综合报表-综合月报");

// The report's description: dates only, both tick-all boxes "全选".
const CombinedReportKind &CombinedMonthlyReport();

// The report's range: the business dates of the window's start and end (the form keeps full
// date-times; a window of one business day gives one day row).
struct MonthRange {
    QDate first;
    QDate last;
};
MonthRange MonthRangeOf(const report::TimeWindow &window);
// 05:00:00 of first to 04:59:59 of the day after last.
report::TimeWindow MonthWindow(const MonthRange &range);

// "日", "一", ... "六" for Sunday to Saturday.
QString WeekdayText(const QDate &date);

// The statement the report reads its bills by: the daily report's over the range's window, with each
// bill's checkout time (CombinedBillStatement with checkout), whatever window filter gives.
QString CombinedMonthlyStatement(const CombinedFilter &filter, const MonthRange &range, QVariantList *values);

// One row per day from range.first to range.last (none when last is before first): riqi
// ("yyyy-MM-dd"), xingqi, jiedanshu, then the daily report's figure fields summed over the day's
// bills (0 for a day without any). filter.window is replaced by the range's.
report::RunResult RunCombinedMonthly(const CombinedFilter &filter, const MonthRange &range,
                                     const report::RunToken *token = nullptr);

report::GridLayout CombinedMonthlyLayout();

} // namespace lumora::insightdesk
