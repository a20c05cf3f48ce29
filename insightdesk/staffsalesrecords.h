#pragma once
// The statements of the sales reports by staff (销售报表按服务员, 按收银员, 按开单人), without widgets:
// the sold lines of checked-out bills in a time window, one per line grouped by the member's staff
// column (明细) or one row per staff member (汇总), the lists the form offers and the workbook it fills.
//
// A line counts when its bill is 完成 and checked out in the window, it is neither a gift nor a
// return, and it passes the filters: the two other staff columns by containment, the categories, the
// areas (by the bill's table), the departments (by the areas they serve and by the categories they
// hold; both must hold), and the payment methods (a bill counts whole when any live payment row of a
// ticked method lies in the window). A list with every entry ticked sets no condition. Every filter
// is a subquery test of the line, so a line counts once however many departments it meets.
//
// A missing or empty staff name is one group of its own in both statements.
#include "db/recordset.h"
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportgrid.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace lumora::insightdesk {

enum class StaffRole { Waiter, Cashier, OrderTaker };

// One of the other-staff boxes: its control, its label and the bill column it narrows.
struct StaffBox {
    QString control;
    QString label;
    QString column;
};

// What differs between the three members.
struct StaffMember {
    StaffRole role;
    QString formName; // object name
    QString caption;  // window title
    QString column;   // the bill column grouped by: udwaiter, udssy or uddcczy
    QString heading;  // the caption over the staff column of both grids
    StaffBox first, second;
    bool timesFirst = true;            // detail: the two times before the second unit (waiter)
    bool summaryPrintDateOnly = false; // the summary's A3 with the date alone
    bool refuseEmptyExport = false;    // "打印" of an empty result says "请选择要打印的记录！"
    QString detailWorkbook, summaryWorkbook; // template base names, also the copies' prefixes
    QString detailTitle, summaryTitle;       // after the company's name in A1
};

const StaffMember &StaffMemberOf(StaffRole role);

inline const QString kStaffSalesEmptyExport = QStringLiteral("请选择要打印的记录！");
inline const QString kStaffSalesMethodNote = QStringLiteral("帐单有一笔所选方式的付款即整单计入");

// The report's filters as the run took them. methods: the payment methods' names as keys.
struct StaffSalesFilter {
    report::TimeWindow window;
    bool history = false;
    bool detail = false;
    report::TickSelection categories, areas, departments, methods;
    QString first, second; // the other-staff boxes as typed; empty: no condition
    QString typeText = QStringLiteral("汇总");
    QString rangeText = QStringLiteral("当前记录");
};

// The where clause shared by both statements (a the bill, b the line, d the category): the sales
// reports' SalesConditions with the member's two boxes on the bill columns they name. The lists are
// the sales panel's (ReadSalesCategories and the rest).
report::Conditions StaffSalesConditions(const StaffMember &member, const StaffSalesFilter &filter);
// One row per counted line: the staff column (named as the member's column), spname_cn, deprice,
// dejiajia, demany, dejine, dezhjine, udday, udjztime, deunit, deunit2, demany2; ordered by staff,
// opening time, item number code and line key (the last two not read).
QString StaffSalesDetailStatement(const StaffMember &member, const StaffSalesFilter &filter,
                                  QVariantList *values);
// One row per staff member: the staff column and the sums demany, dejine, dezhjine, demany2.
QString StaffSalesSummaryStatement(const StaffMember &member, const StaffSalesFilter &filter,
                                   QVariantList *values);
report::RunResult RunStaffSales(const StaffMember &member, const StaffSalesFilter &filter);

// The grid of the variant. Quantities of mixed units are not totalled; amounts are.
report::GridLayout StaffSalesLayout(const StaffMember &member, bool detail);
// "平均折前单价": amount ÷ quantity to two decimals ("12.50"), "0" without a quantity.
QString StaffSalesAverage(const QVariant &amount, const QVariant &quantity);

// What follows "查询条件：" in the workbook.
QString StaffSalesFilterText(const StaffMember &member, const StaffSalesFilter &filter);
report::ExportHeads StaffSalesHeads(const StaffMember &member, bool detail);
report::WorkbookFill StaffSalesWorkbook(const StaffMember &member, const StaffSalesFilter &filter,
                                        const report::GridLayout &layout, report::ExportTake take);

} // namespace lumora::insightdesk
