/*
 * Builds the cashier report by bill: its grid, its form with the filters, and the form's workbook.
 * Making the form sets up the controls and then loads the time window, the areas and the payment
 * methods. A run turns the filters into a CashierByBillFilter, which decides the columns and goes
 * along to the query.
 */
#include "insightdesk/cashierbybill.h"

#include "db/masterlists.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QComboBox>

namespace lumora::insightdesk {

namespace {

// The one name under which the area list is created, read back by the filter and passed to the
// export; these must agree.
const QString kAreaList = QStringLiteral("ListView1");

} // namespace

CashierByBillFilter CashierByBillFilterFrom(const report::ReportFilters &filters) {
    return CashierFilterFrom(filters, kAreaList);
}

report::GridLayout CashierByBillLayout(bool detail) {
    report::GridLayout layout;
    const QString zero = QStringLiteral("0");
    if (detail) {
        layout.columns = {
            report::TextColumn(QStringLiteral("syudnbr"), QStringLiteral("帐单编号"), 1400)
                .merged()
                .nullAs(zero),
            report::TextColumn(QStringLiteral("syy"), QStringLiteral("收银员"), 900).nullAs(zero),
            report::TextColumn(QStringLiteral("syfkfs"), QStringLiteral("付款方式"), 900).nullAs(zero)};
        // The amounts go in between the payment method and the receipt time, so the time has to be
        // appended after them; the summary has the bill number and the amounts alone.
        layout.columns += CashierAmountColumns(900, 900);
        layout.columns
            << report::DateColumn(QStringLiteral("sytime"), QStringLiteral("收款时间"), 2000).nullAs(zero);
    } else {
        layout.columns = {report::TextColumn(QStringLiteral("syudnbr"), QStringLiteral("帐单编号"), 1950)
                              .merged()
                              .nullAs(zero)};
        layout.columns += CashierAmountColumns(1400, 1200);
    }
    return layout;
}

CashierByBillForm::CashierByBillForm(QWidget *parent)
    : report::ReportForm(QStringLiteral("收银报表帐单"), QStringLiteral("收银报表-帐单"), parent) {
    addTypeCombo(QStringLiteral("Combo2"));
    addRangeCombo(QStringLiteral("Combo5"));
    method_ = addFilterCombo(QStringLiteral("Combo1"), QStringLiteral("付款方式"), true);
    addTextBox(QStringLiteral("Text11"), QStringLiteral("帐单编号"));
    addStaffBox(QStringLiteral("Text2"), QStringLiteral("收银员"));
    areas_ =
        addTickList(QStringLiteral("区域"), kAreaList, QStringLiteral("Check2"), QStringLiteral("区域名称"));

    setQuery([](const report::ReportFilters &filters) {
        const CashierByBillFilter filter = CashierByBillFilterFrom(filters);
        return report::ReportQuery{CashierByBillLayout(filter.detail),
                                   [filter](const report::RunToken &) { return RunCashierByBill(filter); }};
    });
    // Captures the form itself, as the export needs its area list, so the form has to outlive any
    // export in progress.
    setWorkbookExport([this](const report::ReportForm &, const report::ReportFilters &filters,
                             report::WorkbookFill *fill) { return exportWorkbook(filters, fill); });
}

// Stops at the first failed read, after showing its message, and returns false. What was loaded by
// then stays: when the payment methods fail, the area rows are already in the list, but tickAll
// has not run.
bool CashierByBillForm::load(const QDateTime &clock) {
    loadWindow(clock);
    QString status;
    const auto areaRows = db::ReadAreaList(&status);
    if (!areaRows) {
        platform::ShowMessage(status, QStringLiteral("信息"), this);
        return false;
    }
    areas_->setRows(*areaRows, QStringLiteral("syname"), QStringLiteral("syrfnbr"));
    const auto methods = db::ReadPaymentMethodList(&status);
    if (!methods) {
        platform::ShowMessage(status, QStringLiteral("信息"), this);
        return false;
    }
    setComboRows(method_, *methods, QStringLiteral("ujname"));
    // Ticks the rows that setRows put in, so it has to follow it.
    areas_->tickAll(true);
    return true;
}

// The form fills and writes the workbook off the interface thread.
QString CashierByBillForm::exportWorkbook(const report::ReportFilters &filters,
                                          report::WorkbookFill *fill) const {
    return CashierExport(*this, *areas_, kAreaList, filters, {CashierByBillBase(filters.detail)}, fill);
}

QWidget *MakeCashierByBillForm() {
    auto *form = new CashierByBillForm;
    // The result of load is not needed: a failure has already been shown, and the form is returned
    // either way.
    form->load(QDateTime::currentDateTime());
    return form;
}

} // namespace lumora::insightdesk
