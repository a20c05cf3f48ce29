#pragma once
// 综合月报 ("综合报表-综合月报"): one row per business day from the start date "开始日期" to the end
// date "截止日期" (dates only, no time pickers), a day without bills included, with its checked-out
// bills, guests, amounts, savings, the eight payment methods and 实收, closed by "合计:". The filters
// are the combined daily report's (combineddaily.h); the dates are remembered at 00:00:00 in the
// full date-times every other report reads.
// "打印" fills the report's workbook from the grid.
#include "insightdesk/combineddaily.h"
#include "insightdesk/combinedmonthlyrecords.h"

namespace lumora::insightdesk {

inline const QString kCombinedMonthlyForm = QStringLiteral("综合月报");

class CombinedMonthlyForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit CombinedMonthlyForm(QWidget *parent = nullptr);
    report::TickList *areas() const { return lists_.areas; }
    report::TickList *methods() const { return lists_.methods; }

private:
    CombinedLists lists_;
};

QString CombinedMonthlyExport(const report::ReportForm &form, const report::ReportFilters &filters,
                              report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "zhyb").
QWidget *MakeCombinedMonthlyForm();

} // namespace lumora::insightdesk
