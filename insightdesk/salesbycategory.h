#pragma once
// 销售报表按商品类别 ("销售报表-按商品类别"): what sold in a window per item category and unit, with the
// average prices, and a "合计：" row, on the sales filter panel without a report mode. The grid shows
// its captions from the opening. "打印" fills the report's workbook from the grid.
#include "insightdesk/salesbycategorystatements.h"
#include "insightdesk/salespanel.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "splb").
inline QWidget *MakeSalesByCategoryForm() {
    return new SalesReportForm(SalesByCategoryReport());
}

} // namespace lumora::insightdesk
