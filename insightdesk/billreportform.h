#pragma once
// The bill form: one window for 帐单流水 and 帐单统计, built from the report's description
// (billfilter.h). It carries the state box Combo4 (starting on "完成"), the type box Combo5 where the
// description has one, the range choice Combo10, the bill number Text1, the staff boxes 服务员 Text2,
// 开单人 Text4 and 收银员 Text3, the time window and the area (ListView1, Check2), department
// (ListView4, Check3) and table (ListView2, Check1) lists, every entry ticked. "查询" runs the
// description's run; where the description has a lines grid, a new result stands on its first bill and
// the lines of the bill the list stands on follow under it. "打印" prints the grid as shown, or the
// current bill with its lines where the description has a bill sheet, with the filters at the click.
#include "insightdesk/billfilter.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

struct BillTickLists {
    report::TickList *areas = nullptr;
    report::TickList *departments = nullptr;
    report::TickList *tables = nullptr;
};

class BillReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit BillReportForm(const BillReportKind &kind, QWidget *parent = nullptr);

    const BillTickLists &lists() const { return lists_; }

private:
    void addFilters();
    // Reads the window and fills and ticks the three lists; a failed read is shown and ends the load.
    void load();

    BillReportKind kind_;
    BillTickLists lists_;
};

// The filters of the strip as a run took them.
BillFilter BillFilterOf(const report::ReportFilters &filters);

// "打印": the workbook of the grid as shown, or of the bill the list stands on; "OK" or the message to
// show (then nothing is written).
QString BillExport(const BillReportKind &kind, const report::ReportForm &form,
                   const report::ReportFilters &filters, report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu's factories).
QWidget *MakeBillReportForm(const BillReportKind &kind);

} // namespace lumora::insightdesk
