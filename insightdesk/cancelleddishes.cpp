/*
 * Builds the cancelled-dish form with its boxes and lists, the query a run takes from the filters,
 * and the workbook export. CancelledControls names the boxes both when they are made and when a
 * run or an export reads them, so the two sides agree.
 */
#include "insightdesk/cancelleddishes.h"

#include <QComboBox>

namespace lumora::insightdesk {

QString CancelledDishesExport(const report::ReportForm &form, const report::ReportFilters &filters,
                              report::WorkbookFill *fill) {
    return LeakExport(form, filters, CancelledControls(), &CancelledHeads, &CancelledWorkbook, fill);
}

CancelledDishesForm::CancelledDishesForm(QWidget *parent)
    : report::ReportForm(kCancelledForm, QStringLiteral("取消菜报表"), parent) {
    const LeakControls c = CancelledControls();
    addTypeCombo(c.type, QStringLiteral("按类型"));
    QComboBox *cost = addFilterCombo(c.cost, QStringLiteral("按成本"));
    // Whatever the box held is dropped, leaving the two cost flags with kWithCost chosen, so the
    // filter starts on a real flag.
    cost->clear();
    cost->addItems({kWithCost, kWithoutCost});
    cost->setCurrentIndex(0);
    AddLeakBoxes(this, c, true);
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
