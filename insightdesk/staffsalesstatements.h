#pragma once
// The statements of the sales reports by staff (销售报表按服务员, 按收银员, 按开单人), without widgets:
// the sold lines of checked-out bills in a time window, one per line grouped by the member's staff
// column (明细) or one row per staff member (汇总), and the reports' descriptions.
//
// A line counts when its bill is 完成 and checked out in the window, it is neither a gift nor a
// return, and it passes the filters (the sales reports' SalesConditions): the two other staff columns
// by containment, the categories, the areas (by the bill's table), the departments (by the areas they
// serve and by the categories they hold; both must hold), and the payment methods (a bill counts
// whole when any live payment row of a ticked method lies in the window). A list with every entry
// ticked sets no condition. Every filter is a subquery test of the line, so a line counts once
// however many departments it meets.
//
// A missing or empty staff name is one group of its own in both statements.
#include "insightdesk/salesfilter.h"
#include "report/reportgrid.h"

namespace lumora::insightdesk {

enum class StaffRole { Waiter, Cashier, OrderTaker };

// What the statements and grids of the three members tell apart.
struct StaffMember {
    StaffRole role;
    QString column;         // the bill column grouped by: udwaiter, udssy or uddcczy
    QString heading;        // the caption over the staff column of both grids
    bool timesFirst = true; // detail: the two times before the second unit (waiter)
};

const StaffMember &StaffMemberOf(StaffRole role);
// The member's report: the mode combo Combo9 and its two other-staff boxes (each narrowing the bill
// column its label names), the filter line's parts 区域, 部门, 商品类别, 付款方式 (its note after "；"),
// 范围, the two boxes and 类型; the waiter's summary is dated by its print's day, and the cashier's
// refuses to print an empty result.
const SalesReportKind &StaffSalesReport(StaffRole role);

// One row per counted line: the staff column (named as the member's column), spname_cn, deprice,
// dejiajia, demany, dejine, dezhjine, udday, udjztime, deunit, deunit2, demany2; ordered by staff,
// opening time, item number code and line key (the last two not read).
QString StaffSalesDetailStatement(const StaffMember &member, const SalesFilter &filter, QVariantList *values);
// One row per staff member: the staff column and the sums demany, dejine, dezhjine, demany2.
QString StaffSalesSummaryStatement(const StaffMember &member, const SalesFilter &filter,
                                   QVariantList *values);
report::RunResult RunStaffSales(const StaffMember &member, const SalesFilter &filter);

// The grid of the variant. Quantities of mixed units are not totalled; amounts are. The summary's
// averages are the sales reports' (SalesAverage), "0" without a quantity.
report::GridLayout StaffSalesLayout(const StaffMember &member, bool detail);

} // namespace lumora::insightdesk
