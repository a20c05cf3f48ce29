#pragma once
// 折扣报表: the discounted lines of the completed bills opened in a time window, one by one with their
// amounts per unit and rate (明细) or per item with the average amounts per unit and the average rate
// (汇总), and a "合计：" row whose averages and rate are those of the sums. "打印" fills the mode's
// workbook from the grid.
#include "insightdesk/discountreportstatements.h"
#include "insightdesk/reductionform.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "zkbb").
inline QWidget *MakeDiscountReportForm() {
    return new ReductionReportForm(DiscountReport());
}

} // namespace lumora::insightdesk
