#pragma once
// The cashier report by cashier (收银报表收银员, "收银报表-收银员"): the takings of checkout per cashier,
// in summary one line per cashier and in detail one line per payment row, with the cash balance and a
// "合计：" row; "打印" writes the grid into the report's workbook. The statements are in
// cashierbycashierstatements.h.
#include "insightdesk/cashierbycashierstatements.h"
#include "insightdesk/cashierform.h"

namespace lumora::insightdesk {

// Builds the form and loads it on the workstation's clock (the menu item "syy1").
inline QWidget *MakeCashierByCashierForm() {
    return MakeCashierReportForm(CashierByCashierReport());
}

} // namespace lumora::insightdesk
