/*
 * Builds the form of the report by payment method, with a closing line of totals below the grid.
 * Each run turns the controls into a filter of plain values, picks the layout for summary or
 * detail and runs the query with the run's token. The result hook then writes the closing line
 * from the result, and the export rebuilds that line from the form's last result, so screen and
 * workbook use the same calculation.
 */
#include "insightdesk/cashierbymethod.h"

#include "db/masterlists.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lumora::insightdesk {

namespace {

// These names both create the controls and read them back in ByMethodFilterOf, so a rename has to
// go through the constants.
const QString kType = QStringLiteral("Combo2");
const QString kRange = QStringLiteral("Combo5");
const QString kMethod = QStringLiteral("Combo1");
const QString kBill = QStringLiteral("Text11");
const QString kCashier = QStringLiteral("Text2");
const QString kAreas = QStringLiteral("ListView1");

} // namespace

ByMethodFilter ByMethodFilterOf(const report::ReportFilters &f) {
    ByMethodFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.detail = f.detail;
    filter.areas = f.tick(kAreas);
    filter.bill = f.text(kBill);
    filter.cashier = f.text(kCashier);
    filter.method = f.text(kMethod);
    // Tells typed text from a picked entry; the statement matches the first with like and the
    // second with equality.
    filter.methodTyped = f.typed(kMethod);
    filter.typeText = f.text(kType);
    filter.rangeText = f.text(kRange);
    return filter;
}

report::GridLayout ByMethodLayout(bool detail) {
    report::GridLayout layout;
    if (detail) {
        layout.columns = {
            report::TextColumn("syfkfs", "付款方式", 3000), report::TextColumn("syy", "收银员", 1600),
            report::TextColumn("syudnbr", "帐单编号", 2600),
            report::MoneyColumn("syfkjine", "收进金额", 1900).nullAs("0").aligned(report::kLeftAligned),
            report::DateColumn("sytime", "收款时间", 2400)};
        // The group level breaks on syfkfs, so it relies on the detail statement ordering its rows
        // by that column first.
        layout.levels = {report::GroupLevel{QStringLiteral("syfkfs"), QStringLiteral("小计："), 0, {}}};
        // An empty detail still shows its "小计：" row (empty) above the "合计：" row.
        layout.subtotalsWhenEmpty = true;
    } else {
        layout.columns = {
            report::TextColumn("syfkfs", "付款方式", 5800),
            report::MoneyColumn("syfkjine", "收进金额", 5750).nullAs("0").aligned(report::kLeftAligned)};
    }
    layout.columns[0].merge = true;
    layout.zeroTotalsWhenEmpty = true;
    return layout;
}

QString CashierByMethodExport(const report::ReportForm &form, const report::ReportFilters &filters,
                              report::WorkbookFill *fill) {
    const ByMethodFilter filter = ByMethodFilterOf(filters);
    // A failed take ends the export with its status before fill is touched.
    report::ExportTake take = report::TakeExport(form, filters, ByMethodHeads(filter.detail));
    if (!take.ok())
        return take.status;
    *fill =
        ByMethodWorkbook(filter, std::move(take), ByMethodClosingLine(ByMethodClosingOf(form.lastResult())));
    return QString(db::kOk);
}

CashierByMethodForm::CashierByMethodForm(QWidget *parent)
    : report::ReportForm(kCashierByMethodForm, QStringLiteral("收银报表-付款方式"), parent) {
    addTypeCombo(kType);
    addRangeCombo(kRange);
    method_ = addFilterCombo(kMethod, QStringLiteral("付款方式"), true);
    bill_ = addTextBox(kBill, QStringLiteral("帐单编号"));
    cashier_ = addStaffBox(kCashier, QStringLiteral("收银员"));
    areas_ = addTickList(QStringLiteral("区域"), kAreas, QStringLiteral("Check2"), QStringLiteral("区域名称"),
                         2300);
    closing_ = platform::NamedLabel(QStringLiteral("Label5"), QString(), this);
    closing_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mainLayout()->addWidget(closing_);

    setQuery([](const report::ReportFilters &f) {
        const ByMethodFilter filter = ByMethodFilterOf(f);
        // The filter is copied into the run, and the token goes along so that a cancelled detail
        // run can skip its second query.
        return report::ReportQuery{ByMethodLayout(filter.detail), [filter](const report::RunToken &token) {
                                       return RunCashierByMethod(filter, &token);
                                   }};
    });
    setResultHook([this](const report::RunResult &result, const report::ReportFilters &) {
        closing_->setText(ByMethodClosingLine(ByMethodClosingOf(result)));
    });
    setWorkbookExport(CashierByMethodExport);
    // load fills method_ and areas_, so it has to come after the controls are made.
    load();
}

void CashierByMethodForm::load() {
    loadWindow(QDateTime::currentDateTime());
    QString status;
    const auto methods = db::ReadPaymentMethodList(&status);
    // On failure methods holds no list, so the return must come before it is dereferenced; areas
    // below follows the same rule.
    if (platform::ShownFailure(status, this))
        return;
    setComboRows(method_, *methods, QStringLiteral("ujname"));
    const auto areas = db::ReadAreaList(&status);
    if (platform::ShownFailure(status, this))
        return;
    areas_->setRows(*areas, QStringLiteral("syname"), QStringLiteral("syrfnbr"));
    areas_->tickAll(true);
}

QWidget *MakeCashierByMethodForm() {
    return new CashierByMethodForm;
}

} // namespace lumora::insightdesk
