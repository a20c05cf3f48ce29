#pragma once
// 促销报表: the promoted lines of the completed bills opened in a time window, one by one with a
// "小计：" row after each promotion type (明细) or summed per type (汇总), and a "合计：" row. "打印"
// fills the layout's workbook from the grid.
#include "insightdesk/promotionreportstatements.h"
#include "insightdesk/reductionform.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "cxbb1").
inline QWidget *MakePromotionReportForm() {
    return new ReductionReportForm(PromotionReport());
}

} // namespace lumora::insightdesk
