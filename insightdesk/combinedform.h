#pragma once
// The combined form: one window for 综合日报, 综合月报 and 综合报表一, built from the report's description
// (combinedfilter.h). It carries the period (dates only where the description says so), 统计项目 Combo1
// where the description lists data sets, the range combo Combo4, the staff boxes 服务员 Text2, 收银员
// Text3 and 开单人 Text1, the area list ListView1 (Check1, "全选") and the payment methods ListView5
// (Check4), every entry ticked. "查询" runs the description's run, "共 N 条" counting the rows above the
// total; "打印" fills the description's print with the grid's rows and the filters at the click.
#include "insightdesk/combinedfilter.h"
#include "report/reportform.h"

class QComboBox;

namespace lumora::insightdesk {

class CombinedReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit CombinedReportForm(const CombinedReportKind &kind, QWidget *parent = nullptr);

    report::TickList *areas() const { return areas_; }
    report::TickList *methods() const { return methods_; }
    QComboBox *dataSet() const { return dataSet_; } // nullptr without data sets

private:
    bool loadLists();
    void clearGrid();

    CombinedReportKind kind_;
    QComboBox *dataSet_ = nullptr;
    report::TickList *areas_, *methods_;
};

// "打印": the workbook of the grid as shown, in the print of the run that filled it, with the filters
// as they stand at the click. Answers "OK" or the message to show (then nothing is written).
QString CombinedExport(const CombinedReportKind &kind, const report::ReportForm &form,
                       const report::ReportFilters &filters, report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu's factories).
QWidget *MakeCombinedReportForm(const CombinedReportKind &kind);

} // namespace lumora::insightdesk
