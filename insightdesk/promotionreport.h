#pragma once
// 促销报表: the promoted lines of the completed bills opened in a time window, one by one with a
// "小计：" row after each promotion type (明细) or summed per type (汇总), and a "合计：" row. "打印"
// fills the layout's workbook from the grid.
#include "insightdesk/discountreport.h"
#include "insightdesk/promotionreportrecords.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

inline const QString kPromotionForm = QStringLiteral("促销报表");

class PromotionReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit PromotionReportForm(QWidget *parent = nullptr);

    report::TickList *categories() const { return lists_.categories; }
    report::TickList *areas() const { return lists_.areas; }
    report::TickList *departments() const { return lists_.departments; }
    report::TickList *types() const { return types_; }

private:
    void load();
    ReductionLists lists_;
    report::TickList *types_;
};

PromotionFilter PromotionFilterOf(const report::ReportFilters &filters);
report::GridLayout PromotionLayout(bool detail);
QString PromotionExport(const report::ReportForm &form, const report::ReportFilters &filters,
                        report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "cxbb1").
QWidget *MakePromotionReportForm();

} // namespace lumora::insightdesk
