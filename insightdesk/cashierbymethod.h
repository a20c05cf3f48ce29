#pragma once
// 收银报表付款方式 ("收银报表-付款方式"): the takings of checkout per payment method over a time
// window, one line per method (汇总) or one per payment row grouped by method with a "小计：" row
// after each (明细), a "合计：" row, and below the grid the closing line Label5 with the totals of the
// same payment rows and the cash balance. "打印" fills the report's workbook from the grid.
#include "insightdesk/cashierbymethodstatements.h"
#include "insightdesk/cashierform.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "sybbfkfs").
inline QWidget *MakeCashierByMethodForm() {
    return MakeCashierReportForm(CashierByMethodReport());
}

} // namespace lumora::insightdesk
