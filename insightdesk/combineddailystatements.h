#pragma once
// The statements of the combined daily report (综合日报), without widgets: the checked-out bills of a
// time window, one row per bill with its guests, its amounts before and after discount, its savings and
// what it received as its header records them, then what its valid payment rows took per payment
// method and their received sum. One grouped statement reads them all, whatever the number of bills.
//
// The eight method columns are the methods by the names kovarin_jsfs stores ("餐卷", "挂帐"), whatever
// the headings read ("餐券", "挂账"). Cash is net of change by the one rule of db/cashrule.h, so the
// eight columns add up to 实收 for every bill paid by them; a method outside the eight shows in 实收 only.
//
// The combined monthly report (combinedmonthlystatements.h) reads the same bill rows and adds them up per
// business day, so the two reports and the cashier reports agree over the same bills.
#include "insightdesk/combinedfilter.h"

namespace lumora::insightdesk {

inline const QString kCombinedDailyWorkbook = QStringLiteral("综合报表-综合日报（按单号）");
inline const QString kCombinedDailyCopy = QStringLiteral("综合报表-综合日报");

// The report's description: the area list of the areas, the payment methods' tick-all box named so.
const CombinedReportKind &CombinedDailyReport();

// The daily report's rows are those of CombinedBillStatement (combinedfilter.h).

// The daily report's rows.
report::RunResult RunCombinedDaily(const CombinedFilter &filter, const report::RunToken *token = nullptr);

// The grid: 帐单号, 消费人数, the four amounts, the eight methods and 实收, closed by "合计:".
report::GridLayout CombinedDailyLayout();

} // namespace lumora::insightdesk
