#pragma once
// 折扣报表: the discounted lines of the completed bills opened in a time window, one by one with their
// amounts per unit and rate (明细) or per item with the average amounts per unit and the average rate
// (汇总), and a "合计：" row whose averages and rate are those of the sums. "打印" fills the mode's
// workbook from the grid.
#include "insightdesk/discountreportrecords.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

inline const QString kDiscountForm = QStringLiteral("折扣报表");

class DiscountReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit DiscountReportForm(QWidget *parent = nullptr);

    report::TickList *categories() const { return categories_; }
    report::TickList *areas() const { return areas_; }
    report::TickList *departments() const { return departments_; }

private:
    void load();
    report::TickList *categories_, *areas_, *departments_;
};

DiscountFilter DiscountFilterOf(const report::ReportFilters &filters);
report::GridLayout DiscountLayout(bool detail);
QString DiscountExport(const report::ReportForm &form, const report::ReportFilters &filters,
                       report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "zkbb").
QWidget *MakeDiscountReportForm();

} // namespace lumora::insightdesk
