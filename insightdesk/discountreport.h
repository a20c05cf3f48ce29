#pragma once
// 折扣报表: the discounted lines of the completed bills opened in a time window, one by one with their
// amounts per unit and rate (明细) or per item with the average amounts per unit and the average rate
// (汇总), and a "合计：" row whose averages and rate are those of the sums. "打印" fills the mode's
// workbook from the grid.
#include "insightdesk/discountreportrecords.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

inline const QString kReductionCategoryList = QStringLiteral("ListView3");
inline const QString kReductionAreaList = QStringLiteral("ListView1");
inline const QString kReductionDepartmentList = QStringLiteral("ListView4");

inline const QString kDiscountForm = QStringLiteral("折扣报表");

// The category, area and department lists the discount and promotion forms share.
struct ReductionLists {
    report::TickList *categories = nullptr, *areas = nullptr, *departments = nullptr;
};
ReductionLists AddReductionLists(report::ReportForm *form);
// Fills the lists with the menu's categories, the areas and the departments, ticking nothing; false
// (the failure shown over form) once a read fails.
bool LoadReductionLists(const ReductionLists &lists, QWidget *form);

// The window, scope, mode and place lists of a discount or promotion filter, from the form's filters
// and its type and range combos.
template <class Filter>
Filter ReductionFilterOf(const report::ReportFilters &f, const QString &typeCombo,
                         const QString &rangeCombo) {
    Filter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.detail = f.detail;
    filter.categories = f.tick(kReductionCategoryList);
    filter.areas = f.tick(kReductionAreaList);
    filter.departments = f.tick(kReductionDepartmentList);
    filter.typeText = f.text(typeCombo);
    filter.rangeText = f.text(rangeCombo);
    return filter;
}

class DiscountReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit DiscountReportForm(QWidget *parent = nullptr);

    report::TickList *categories() const { return lists_.categories; }
    report::TickList *areas() const { return lists_.areas; }
    report::TickList *departments() const { return lists_.departments; }

private:
    void load();
    ReductionLists lists_;
};

DiscountFilter DiscountFilterOf(const report::ReportFilters &filters);
report::GridLayout DiscountLayout(bool detail);
QString DiscountExport(const report::ReportForm &form, const report::ReportFilters &filters,
                       report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "zkbb").
QWidget *MakeDiscountReportForm();

} // namespace lumora::insightdesk
