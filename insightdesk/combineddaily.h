#pragma once
// 综合日报 ("综合报表-综合日报"): the checked-out bills of a time window, one row per bill with its
// guests, amounts, savings, what each of the eight payment methods took and 实收, closed by "合计:".
// Filters: 范围, the staff boxes 服务员, 收银员 and 开单人, the areas and the payment methods (a bill
// counts when one of its valid payment rows within the window is paid by a ticked method). "打印"
// fills the report's workbook from the grid. The combined monthly report (combinedmonthly.h) keeps
// the same filters.
#include "insightdesk/combineddailyrecords.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

inline const QString kCombinedDailyForm = QStringLiteral("综合日报");

// The filter controls of the combined reports, by their names.
namespace combined {
inline const QString kRange = QStringLiteral("Combo4");
inline const QString kOrderTaker = QStringLiteral("Text1");
inline const QString kWaiter = QStringLiteral("Text2");
inline const QString kCashier = QStringLiteral("Text3");
inline const QString kAreas = QStringLiteral("ListView1");
inline const QString kMethods = QStringLiteral("ListView5");
} // namespace combined

// The filters of a combined report's form as a run took them.
CombinedFilter CombinedFilterOf(const report::ReportFilters &filters);

// The filter strip and lists of a combined report: 范围, 服务员, 收银员, 开单人, the area list (Check1,
// ListView1) and the payment-method list (Check4, ListView5), filled and ticked. Answers false when a
// list could not be read (its message shown).
struct CombinedLists {
    report::TickList *areas = nullptr;
    report::TickList *methods = nullptr;
};
CombinedLists AddCombinedFilters(report::ReportForm *form);
bool LoadCombinedLists(const CombinedLists &lists, QWidget *parent);

class CombinedDailyForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit CombinedDailyForm(QWidget *parent = nullptr);
    report::TickList *areas() const { return lists_.areas; }
    report::TickList *methods() const { return lists_.methods; }

private:
    CombinedLists lists_;
};

// "打印": the workbook of the grid as shown; "OK" or the message to show.
QString CombinedDailyExport(const report::ReportForm &form, const report::ReportFilters &filters,
                            report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "zhrb").
QWidget *MakeCombinedDailyForm();

} // namespace lumora::insightdesk
