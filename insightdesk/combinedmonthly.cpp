/*
 * Builds the monthly report's form and its workbook export. A query turns the window into a range
 * of business dates and hands it with the filters to RunCombinedMonthly; an export derives the
 * same kind of range for its date line and fills the workbook from the rows taken from the grid.
 */
#include "insightdesk/combinedmonthly.h"

#include "db/status.h"

#include <QCheckBox>
#include <QLabel>

namespace lumora::insightdesk {

QString CombinedMonthlyExport(const report::ReportForm &form, const report::ReportFilters &filters,
                              report::WorkbookFill *fill) {
    // The date line names the business dates the rows cover.
    report::ReportFilters dated = filters;
    const MonthRange range = MonthRangeOf(filters.window);
    dated.window = {QDateTime(range.first, QTime(0, 0)), QDateTime(range.last, QTime(0, 0))};
    report::ExportTake take = report::TakeExport(form, dated, CombinedMonthlyHeads());
    // A refused take returns its message before fill is touched.
    if (!take.ok())
        return take.status;
    *fill = CombinedMonthlyWorkbook(CombinedFilterOf(filters), std::move(take));
    return QString(db::kOk);
}

CombinedMonthlyForm::CombinedMonthlyForm(QWidget *parent)
    : report::ReportForm(kCombinedMonthlyForm, QStringLiteral("综合报表-综合月报"), parent) {
    lists_ = AddCombinedFilters(this);
    lists_.methods->tickAllBox()->setText(QStringLiteral("全选")); // both tick-all boxes say so here
    setDatesOnly(QStringLiteral("开始日期"), QStringLiteral("截止日期"));
    setQuery([](const report::ReportFilters &f) {
        const CombinedFilter filter = CombinedFilterOf(f);
        const MonthRange range = MonthRangeOf(f.window);
        // Filter and range are captured by value, so the run keeps the filters of its query even
        // if the form's controls change meanwhile.
        return report::ReportQuery{CombinedMonthlyLayout(), [filter, range](const report::RunToken &token) {
                                       return RunCombinedMonthly(filter, range, &token);
                                   }};
    });
    setWorkbookExport(CombinedMonthlyExport);
    // "共 N 条" counts the days listed, not the total row.
    setResultHook([this](const report::RunResult &, const report::ReportFilters &) {
        countLabel()->setText(report::RowCountText(grid()->dataRowCount()));
    });
    loadWindow(QDateTime::currentDateTime());
    // The empty grid shows its columns before the lists are read, so they do not depend on that
    // read.
    grid()->clear(CombinedMonthlyLayout());
    LoadCombinedLists(lists_, this);
}

QWidget *MakeCombinedMonthlyForm() {
    return new CombinedMonthlyForm;
}

} // namespace lumora::insightdesk
