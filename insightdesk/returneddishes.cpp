#include "insightdesk/returneddishes.h"

#include "db/status.h"

namespace lumora::insightdesk {

QString ReturnedDishesExport(const report::ReportForm &form, const report::ReportFilters &filters,
                             report::WorkbookFill *fill) {
    report::ExportTake take = report::TakeExport(form, filters, ReturnedHeads());
    if (!take.ok())
        return take.status;
    *fill = ReturnedWorkbook(LeakFilterOf(filters, ReturnedControls()), std::move(take));
    return QString(db::kOk);
}

ReturnedDishesForm::ReturnedDishesForm(QWidget *parent)
    : report::ReportForm(kReturnedForm, QStringLiteral("退菜报表"), parent) {
    const LeakControls c = ReturnedControls();
    addRangeCombo(c.range);
    addTextBox(c.bill, QStringLiteral("帐单编号"));
    addStaffBox(c.waiter, QStringLiteral("服务员"));
    addStaffBox(c.opener, QStringLiteral("开单人"));
    addStaffBox(c.cashier, QStringLiteral("收银员"));
    setQuery([](const report::ReportFilters &f) {
        const LeakFilter filter = LeakFilterOf(f, ReturnedControls());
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
