/*
 * Puts the cashier report on a form: the constructor builds the filter controls and hands over a
 * query and an export function, and load then sets the time window and fills the payment methods
 * and areas from the database. A run turns the controls' state into a filter, which picks the grid
 * layout and goes with the statement. The export works from the same area list name, so both read
 * the same ticks.
 */
#include "insightdesk/cashierbycashier.h"

#include "db/masterlists.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QComboBox>

namespace lumora::insightdesk {

namespace {

// One name serves the tick list's control, the filter read from it and the export; a different
// name in one of them would no longer find the ticks.
const QString kAreaList = QStringLiteral("ListView1");

} // namespace

CashierByCashierFilter CashierByCashierFilterFrom(const report::ReportFilters &filters) {
    return CashierFilterFrom(filters, kAreaList);
}

report::GridLayout CashierByCashierLayout(bool detail) {
    report::GridLayout layout;
    const QString zero = QStringLiteral("0");
    if (detail) {
        // Merging the cashier column works because the detail comes ordered by syid, so one
        // cashier's rows stand together. NULL cells show as 0.
        layout.columns = {
            report::TextColumn(QStringLiteral("syy"), QStringLiteral("收银员"), 1000).merged().nullAs(zero),
            report::TextColumn(QStringLiteral("syudnbr"), QStringLiteral("帐单编号"), 1400).nullAs(zero),
            report::TextColumn(QStringLiteral("syfkfs"), QStringLiteral("付款方式"), 900).nullAs(zero)};
        layout.columns += CashierAmountColumns(900, 900);
        layout.columns
            << report::DateColumn(QStringLiteral("sytime"), QStringLiteral("收款时间"), 2000).nullAs(zero);
    } else {
        layout.columns = {
            report::TextColumn(QStringLiteral("syy"), QStringLiteral("收银员"), 1450).merged().nullAs(zero)};
        layout.columns += CashierAmountColumns(1500, 1200);
    }
    return layout;
}

CashierByCashierForm::CashierByCashierForm(QWidget *parent)
    : report::ReportForm(QStringLiteral("收银报表收银员"), QStringLiteral("收银报表-收银员"), parent) {
    addTypeCombo(QStringLiteral("Combo2"));
    addRangeCombo(QStringLiteral("Combo5"));
    method_ = addFilterCombo(QStringLiteral("Combo1"), QStringLiteral("付款方式"));
    addTextBox(QStringLiteral("Text11"), QStringLiteral("帐单编号"));
    addStaffBox(QStringLiteral("Text2"), QStringLiteral("收银员"));
    areas_ =
        addTickList(QStringLiteral("区域"), kAreaList, QStringLiteral("Check2"), QStringLiteral("区域名称"));

    setQuery([](const report::ReportFilters &filters) {
        const CashierByCashierFilter filter = CashierByCashierFilterFrom(filters);
        // The filter is captured by value, so the run works on its own copy and does not touch the
        // form while the user changes the controls.
        return report::ReportQuery{CashierByCashierLayout(filter.detail), [filter](const report::RunToken &) {
                                       return RunCashierByCashier(filter);
                                   }};
    });
    setWorkbookExport([this](const report::ReportForm &, const report::ReportFilters &filters,
                             report::WorkbookFill *fill) { return exportWorkbook(filters, fill); });
}

// The controls must exist before this is called. The window is set first, then the two lists are
// read; the first list that fails shows its status and ends the load with false, leaving the later
// steps undone.
bool CashierByCashierForm::load(const QDateTime &clock) {
    loadWindow(clock);
    QString status;
    const auto methods = db::ReadPaymentMethodList(&status);
    if (!methods) {
        platform::ShowMessage(status, QStringLiteral("信息"), this);
        return false;
    }
    setComboRows(method_, *methods, QStringLiteral("ujname"));
    const auto areaRows = db::ReadAreaList(&status);
    if (!areaRows) {
        platform::ShowMessage(status, QStringLiteral("信息"), this);
        return false;
    }
    areas_->setRows(*areaRows, QStringLiteral("syname"), QStringLiteral("syrfnbr"));
    areas_->tickAll(true);
    return true;
}

// The export copies the grid under the variant, heads and filters of the run that filled it; the form
// fills and writes the workbook off the interface thread.
QString CashierByCashierForm::exportWorkbook(const report::ReportFilters &filters,
                                             report::WorkbookFill *fill) const {
    return CashierExport(*this, *areas_, kAreaList, filters, CashierByCashierHeads(filters.detail), fill);
}

QWidget *MakeCashierByCashierForm() {
    auto *form = new CashierByCashierForm;
    form->load(QDateTime::currentDateTime());
    return form;
}

} // namespace lumora::insightdesk
