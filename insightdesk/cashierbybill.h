#pragma once
// The cashier report by bill (收银报表帐单, "收银报表-帐单"): the takings of checkout bill by bill, in
// summary one line per bill and in detail one line per payment row, each bill with its cash balance
// and a "合计：" row; "打印" writes the grid into the report's workbook. The statements are in
// cashierbybillstatements.h.
#include "insightdesk/cashierbybillstatements.h"
#include "insightdesk/cashierform.h"

namespace lumora::insightdesk {

// Builds the form and loads it on the workstation's clock (the menu item "sybbzd").
inline QWidget *MakeCashierByBillForm() {
    return MakeCashierReportForm(CashierByBillReport());
}

} // namespace lumora::insightdesk
