#pragma once
// The sales reports by staff: 销售报表按服务员 ("销售报表-按服务员"), 销售报表按收银员 and 销售报表按开单人.
// One description for the three, told apart by their member (the staff column grouped by, the other
// two staff boxes, captions, widths and workbooks): the sold lines of a time window grouped by staff
// member with a "小计：" row each (明细), or one row per staff member with average unit prices (汇总), a
// "合计：" row, and "打印" filling the member's workbook from the grid as shown.
#include "insightdesk/salespanel.h"
#include "insightdesk/staffsalesstatements.h"

namespace lumora::insightdesk {

// Build the forms and read their lists (the menu items "fwy", "syy" and "sybbdcr").
inline QWidget *MakeWaiterSalesForm() {
    return new SalesReportForm(StaffSalesReport(StaffRole::Waiter));
}
inline QWidget *MakeCashierSalesForm() {
    return new SalesReportForm(StaffSalesReport(StaffRole::Cashier));
}
inline QWidget *MakeOrderTakerSalesForm() {
    return new SalesReportForm(StaffSalesReport(StaffRole::OrderTaker));
}

} // namespace lumora::insightdesk
