#pragma once
// The sales reports by department (销售报表按部门, "销售报表-按部门") and by area (销售报表按区域,
// "销售报表-按区域"): twin descriptions over the lines of the completed bills of a time window, narrowed
// by ticked categories, areas, departments and payment methods and by the waiter, cashier and order
// taker, at four levels (一级汇总, 二级汇总, 三级汇总, 明细) with subtotal rows and a "合计：" row.
// "打印" fills the level's workbook from the grid as its query left it.
#include "insightdesk/salesbyplacestatements.h"
#include "insightdesk/salespanel.h"

namespace lumora::insightdesk {

// The menu items "fkf" (按部门) and "syd" (按区域).
inline QWidget *MakeSalesByDepartmentForm() {
    return new SalesReportForm(SalesByPlaceReport(SalesPlace::Department));
}
inline QWidget *MakeSalesByAreaForm() {
    return new SalesReportForm(SalesByPlaceReport(SalesPlace::Area));
}

} // namespace lumora::insightdesk
