#pragma once
// 抹零统计: the completed bills opened in a time window whose amount was rounded off, one a row, with
// the sums of the four amounts in the "合计：" row. "打印" fills the report's workbook from the grid.
#include "insightdesk/roundingreportrecords.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

inline const QString kRoundingForm = QStringLiteral("抹零统计");

class RoundingReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit RoundingReportForm(QWidget *parent = nullptr);

    report::TickList *areas() const { return areas_; }
    report::TickList *tables() const { return tables_; }

private:
    void load();
    report::TickList *areas_, *tables_;
};

RoundingFilter RoundingFilterOf(const report::ReportFilters &filters);
report::GridLayout RoundingLayout();
QString RoundingExport(const report::ReportForm &form, const report::ReportFilters &filters,
                       report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "mltj").
QWidget *MakeRoundingReportForm();

} // namespace lumora::insightdesk
