#pragma once
// 销售报表按商品 ("销售报表-按商品"): what sold in a window item by item, one row per bill line (明细)
// or per item (汇总), a "小计：" row after each category and a "合计：" row, on the sales filter panel
// (salespanel.h) with its item box. "打印" fills the mode's workbook from the grid.
#include "insightdesk/salesbyitemstatements.h"
#include "insightdesk/salespanel.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "splbmx").
inline QWidget *MakeSalesByItemForm() {
    return new SalesReportForm(SalesByItemReport());
}

} // namespace lumora::insightdesk
