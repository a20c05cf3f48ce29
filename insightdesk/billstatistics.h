#pragma once
// 帐单统计: the bills the bill journal's filters choose, counted and summed per state (汇总: one row
// per state and a "合计：" row) or listed by state (明细: each state's bills under one merged state
// cell, closed by a "小计：" row, and a "合计：" row). "打印" fills the workbook of the variant the grid
// shows. The statements are in billstatisticsstatements.h.
#include "insightdesk/billreportform.h"
#include "insightdesk/billstatisticsstatements.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "zdtj").
inline QWidget *MakeBillStatisticsForm() {
    return MakeBillReportForm(BillStatisticsReport());
}

} // namespace lumora::insightdesk
