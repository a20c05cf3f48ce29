#pragma once
// 退菜报表: the returned lines (negative quantities) of the completed bills checked out in a window, bill
// by bill with a "小计：" row after each bill and a "合计：" row; "打印" fills the report's workbook.
#include "insightdesk/returneddishesstatements.h"
#include "insightdesk/unchargedform.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "tcbb").
inline QWidget *MakeReturnedDishesForm() {
    return new UnchargedReportForm(ReturnedReport());
}

} // namespace lumora::insightdesk
