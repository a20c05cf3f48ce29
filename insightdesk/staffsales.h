#pragma once
// The sales reports by staff: 销售报表按服务员 ("销售报表-按服务员"), 销售报表按收银员 and 销售报表按开单人.
// One form for the three, told apart by their member (the staff column grouped by, the other two
// staff boxes, captions, widths and workbooks): the sold lines of a time window grouped by staff member
// with a "小计：" row each (明细), or one row per staff member with average unit prices (汇总), a
// "合计：" row, and "打印" filling the member's workbook from the grid as shown.
#include "insightdesk/salespanel.h"
#include "insightdesk/staffsalesrecords.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

class StaffSalesForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit StaffSalesForm(StaffRole role, QWidget *parent = nullptr);

    const StaffMember &member() const { return member_; }
    report::TickList *categories() const { return panel_.categories; }
    report::TickList *areas() const { return panel_.areas; }
    report::TickList *departments() const { return panel_.departments; }
    report::TickList *methods() const { return panel_.methods; }

private:
    const StaffMember &member_;
    SalesPanel panel_;
};

// The sales panel of the member's form: the mode combo Combo9 and the member's two staff boxes.
SalesPanelShape StaffSalesShape(const StaffMember &member);
// The report's filters from the form's controls as a run took them.
StaffSalesFilter StaffSalesFilterOf(const StaffMember &member, const report::ReportFilters &filters);
// "打印": the member's workbook of the grid as shown (the cashier's refuses an empty result). Answers
// "OK" or the message to show (then nothing is written).
QString StaffSalesExport(const StaffMember &member, const report::ReportForm &form,
                         const report::ReportFilters &filters, report::WorkbookFill *fill);

// Build the forms and read their lists (the menu items "fwy", "syy" and "sybbdcr").
QWidget *MakeWaiterSalesForm();
QWidget *MakeCashierSalesForm();
QWidget *MakeOrderTakerSalesForm();

} // namespace lumora::insightdesk
