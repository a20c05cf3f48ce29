#pragma once
// 综合月报 ("综合报表-综合月报"): one row per business day from the start date "开始日期" to the end
// date "截止日期" (dates only, no time pickers), a day without bills included, with its checked-out
// bills, guests, amounts, savings, the eight payment methods and 实收, closed by "合计:". The filters
// are the combined daily report's; the dates are remembered at 00:00:00 in the full date-times every
// other report reads. "打印" fills the report's workbook from the grid. The statements are in
// combinedmonthlystatements.h.
#include "insightdesk/combinedform.h"
#include "insightdesk/combinedmonthlystatements.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "zhyb").
inline QWidget *MakeCombinedMonthlyForm() {
    return MakeCombinedReportForm(CombinedMonthlyReport());
}

} // namespace lumora::insightdesk
