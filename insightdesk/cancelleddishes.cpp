#include "insightdesk/cancelleddishes.h"

#include "db/status.h"

#include <QComboBox>

namespace lumora::insightdesk {

QString CancelledDishesExport(const report::ReportForm &form, const report::ReportFilters &filters,
                              report::WorkbookFill *fill) {
    const LeakFilter filter = LeakFilterOf(filters, CancelledControls());
    report::ExportTake take = report::TakeExport(form, filters, CancelledHeads(filter.detail));
    if (!take.ok())
        return take.status;
    *fill = CancelledWorkbook(filter, std::move(take));
    return QString(db::kOk);
}

CancelledDishesForm::CancelledDishesForm(QWidget *parent)
    : report::ReportForm(kCancelledForm, QStringLiteral("取消菜报表"), parent) {
    const LeakControls c = CancelledControls();
    addTypeCombo(c.type, QStringLiteral("按类型"));
    QComboBox *cost = addFilterCombo(c.cost, QStringLiteral("按成本"));
    cost->clear();
    cost->addItems({kWithCost, kWithoutCost});
    cost->setCurrentIndex(0);
    addRangeCombo(c.range);
    addTextBox(c.bill, QStringLiteral("帐单编号"));
    addStaffBox(c.opener, QStringLiteral("开单人"));
    addStaffBox(c.waiter, QStringLiteral("服务员"));
    addStaffBox(c.cashier, QStringLiteral("收银员"));
    setQuery([](const report::ReportFilters &f) {
        const LeakFilter filter = LeakFilterOf(f, CancelledControls());
        return report::ReportQuery{CancelledLayout(filter.detail),
                                   [filter](const report::RunToken &) { return RunCancelledDishes(filter); }};
    });
    setWorkbookExport(CancelledDishesExport);
    loadWindow(QDateTime::currentDateTime());
    AddLeakTickLists(this);
}

QWidget *MakeCancelledDishesForm() {
    return new CancelledDishesForm;
}

} // namespace lumora::insightdesk
