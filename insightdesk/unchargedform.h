#pragma once
// The uncharged-lines form: one window for 退菜报表, 取消菜报表 and 赠送报表, built from the report's
// description (unchargedfilter.h). It carries the period, the mode combo (汇总/明细) and the cost combo
// "按成本" (有成本/无成本) where the description names them, the range combo, 帐单编号 and the three staff
// boxes, and the tick lists of categories (ListView3, Check1), departments (ListView4, Check3) and
// tables (ListView2, Check2), every entry ticked. "查询" runs the description's statement; "打印"
// fills the print of the mode the grid was queried in, with the filters as they stand at the click.
#include "insightdesk/unchargedfilter.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

class UnchargedReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit UnchargedReportForm(const UnchargedReportKind &kind, QWidget *parent = nullptr);

private:
    void addBoxes();
    void addTickLists();

    UnchargedReportKind kind_;
};

// "打印": the workbook of the grid as shown, in the print of the run that filled it, with the filters
// as they stand at the click. Answers "OK" or the message to show (then nothing is written).
QString UnchargedExport(const UnchargedReportKind &kind, const report::ReportForm &form,
                        const report::ReportFilters &filters, report::WorkbookFill *fill);

} // namespace lumora::insightdesk
