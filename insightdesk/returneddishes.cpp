/*
 * Connects the returned-dishes window to its statement, layout and workbook. The same
 * ReturnedControls names serve to create the boxes and to read them back, for the query as for the
 * export.
 */
#include "insightdesk/returneddishes.h"

namespace lumora::insightdesk {

QString ReturnedDishesExport(const report::ReportForm &form, const report::ReportFilters &filters,
                             report::WorkbookFill *fill) {
    // The heads function ignores its mode argument, as this report has a single layout.
    return LeakExport(
        form, filters, ReturnedControls(), [](bool) { return ReturnedHeads(); }, &ReturnedWorkbook, fill);
}

ReturnedDishesForm::ReturnedDishesForm(QWidget *parent)
    : report::ReportForm(kReturnedForm, QStringLiteral("退菜报表"), parent) {
    const LeakControls c = ReturnedControls();
    AddLeakBoxes(this, c);
    setQuery([](const report::ReportFilters &f) {
        const LeakFilter filter = LeakFilterOf(f, ReturnedControls());
        // The filter is copied into the run, which therefore needs nothing from the form.
        return report::ReportQuery{ReturnedLayout(),
                                   [filter](const report::RunToken &) { return RunReturnedDishes(filter); }};
    });
    setWorkbookExport(ReturnedDishesExport);
    loadWindow(QDateTime::currentDateTime());
    AddLeakTickLists(this);
}

QWidget *MakeReturnedDishesForm() {
    return new ReturnedDishesForm;
}

} // namespace lumora::insightdesk
