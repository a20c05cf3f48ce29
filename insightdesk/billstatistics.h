#pragma once
// 帐单统计: the bills the bill journal's filters choose, counted and summed per state (汇总: one row
// per state and a "合计：" row) or listed by state (明细: each state's bills under one merged state
// cell, closed by a "小计：" row, and a "合计：" row). "打印" fills the workbook of the variant the grid
// shows.
#include "insightdesk/billreportform.h"
#include "insightdesk/billstatisticsrecords.h"

namespace lumora::insightdesk {

inline const QString kBillStatisticsForm = QStringLiteral("帐单统计");

class BillStatisticsForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit BillStatisticsForm(QWidget *parent = nullptr);
    const BillTickLists &lists() const { return lists_; }

private:
    BillTickLists lists_;
};

report::GridLayout BillStatisticsLayout(bool detail);
QString BillStatisticsExport(const report::ReportForm &form, const report::ReportFilters &filters,
                             report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "zdtj").
QWidget *MakeBillStatisticsForm();

} // namespace lumora::insightdesk
