#pragma once
// 取消菜报表: the cancelled lines (a cancel reason of the chosen cost flag) of the completed bills checked
// out in a window, per reason (汇总) or line by line grouped by reason (明细); "打印" fills the workbook
// of the variant the grid shows.
#include "insightdesk/cancelleddishesstatements.h"
#include "insightdesk/unchargedform.h"

namespace lumora::insightdesk {

using CancelledDishesForm = UnchargedReportForm;

// Builds the form and reads its lists (the menu item "qxc").
inline QWidget *MakeCancelledDishesForm() {
    return new UnchargedReportForm(CancelledReport());
}

} // namespace lumora::insightdesk
