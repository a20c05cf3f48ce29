#pragma once
// 销售报表按台位 ("销售报表-按台位"): what sold in a window table by table, one row per bill line grouped
// by the bill's table number with a "小计：" row after each table (明细) or one row per table number
// (汇总), and a "合计：" row, on the sales filter panel with its table list. "打印" fills the mode's
// workbook from the grid.
#include "insightdesk/salesbytablestatements.h"
#include "insightdesk/salespanel.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "tw").
inline QWidget *MakeSalesByTableForm() {
    return new SalesReportForm(SalesByTableReport());
}

} // namespace lumora::insightdesk
