#pragma once
// The reduction form: one window for 折扣报表, 促销报表 and 抹零统计, built from the report's
// description (reductionfilter.h). It carries the period and the description's combos (类型 汇总/明细,
// 范围), boxes (帐单编号, the staff box 收银员) and tick lists in their order, every entry ticked once
// the lists are read. "查询" runs the description's run; "打印" fills the print of the mode the grid was
// queried in, with the filters as they stand at the click.
#include "insightdesk/reductionfilter.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

class ReductionReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit ReductionReportForm(const ReductionReportKind &kind, QWidget *parent = nullptr);

private:
    void addControls();
    void loadTickLists();

    ReductionReportKind kind_;
    QVector<QPair<report::TickList *, ReductionPart>> lists_;
};

// "打印": the workbook of the grid as shown, in the print of the run that filled it, with the filters
// as they stand at the click. Answers "OK" or the message to show (then nothing is written).
QString ReductionExport(const ReductionReportKind &kind, const report::ReportForm &form,
                        const report::ReportFilters &filters, report::WorkbookFill *fill);

} // namespace lumora::insightdesk
