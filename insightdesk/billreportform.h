#pragma once
// The filter strip that the bill journal (帐单流水) and the bill statistics (帐单统计) share: the state
// box, (the type box), the range choice, the bill number, the waiter, order-taker and cashier staff
// boxes, the time window and the area, department and table lists, each with its tick-all box.
#include "insightdesk/billfilter.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

struct BillTickLists {
    report::TickList *areas = nullptr;
    report::TickList *departments = nullptr;
    report::TickList *tables = nullptr;
};

// Adds the strip to form (the type box Combo5 only withType); the state box starts on "完成".
BillTickLists AddBillFilters(report::ReportForm *form, bool withType);
// Reads the window and fills and ticks the three lists; a failed read is shown and ends the load.
void LoadBillFilters(report::ReportForm *form, const BillTickLists &lists);

// The filters of the strip as a run took them.
BillFilter BillFilterOf(const report::ReportFilters &filters);

} // namespace lumora::insightdesk
