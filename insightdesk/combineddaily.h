#pragma once
// 综合日报 ("综合报表-综合日报"): the checked-out bills of a time window, one row per bill with its
// guests, amounts, savings, what each of the eight payment methods took and 实收, closed by "合计:".
// Filters: 范围, the staff boxes 服务员, 收银员 and 开单人, the areas and the payment methods (a bill
// counts when one of its valid payment rows within the window is paid by a ticked method). "打印"
// fills the report's workbook from the grid. The statements are in combineddailystatements.h.
#include "insightdesk/combineddailystatements.h"
#include "insightdesk/combinedform.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "zhrb").
inline QWidget *MakeCombinedDailyForm() {
    return MakeCombinedReportForm(CombinedDailyReport());
}

} // namespace lumora::insightdesk
