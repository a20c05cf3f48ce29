/*
 * Turns a report description into a working window. The constructor builds the controls and gives
 * the base form two callbacks: a query that copies the filters into the run, and an export that
 * makes the workbook from the grid and the last result. load then fills the payment methods and
 * areas, so it has to follow construction before the form is of use. What differs between the
 * reports is read from kind_.
 */
#include "insightdesk/cashierform.h"

#include "db/masterlists.h"
#include "db/status.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace lumora::insightdesk {

QString CashierExport(const CashierReportKind &kind, const report::ReportForm &form,
                      const report::ReportFilters &filters, report::WorkbookFill *fill) {
    report::ExportTake take = report::TakeExport(form, filters, CashierHeads(kind, filters.detail));
    // A refused take returns its status as the message, before *fill is assigned, so the caller's
    // workbook stays as it was.
    if (!take.ok())
        return take.status;
    // The closing line is the run's, as the form shows it under the grid.
    const QString closing = kind.closing ? kind.closing(form.lastResult()) : QString();
    *fill = CashierWorkbook(kind, filters, std::move(take), closing);
    return QString(db::kOk);
}

// The base class is built from the parameter because kind_ does not exist yet at that point. kind_
// is a copy of the description, so the callbacks below that capture this can read it for as long
// as the form lives.
CashierReportForm::CashierReportForm(const CashierReportKind &kind, QWidget *parent)
    : report::ReportForm(kind.name, kind.caption, parent), kind_(kind) {
    addTypeCombo(kCashierType);
    addRangeCombo(kCashierRange);
    method_ = addFilterCombo(kCashierMethod, QStringLiteral("付款方式"), kind_.typedMethod);
    addTextBox(kCashierBill, QStringLiteral("帐单编号"));
    addStaffBox(kCashierStaff, QStringLiteral("收银员"));
    areas_ = addTickList(QStringLiteral("区域"), kCashierAreas, QStringLiteral("Check2"),
                         QStringLiteral("区域名称"));
    if (kind_.printRefusesNoAreas)
        setPrintChecks({{.list = areas_, .emptyRefused = true}});
    setPrintStoresWindow(kind_.printStoresWindow);
    // Without a closing function no label, hook or connection is made and closing_ stays nullptr,
    // which users of closingLabel() have to test.
    if (kind_.closing) {
        closing_ = platform::NamedLabel(QStringLiteral("Label5"), QString(), this);
        closing_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        mainLayout()->addWidget(closing_);
        setResultHook([this](const report::RunResult &result, const report::ReportFilters &) {
            closing_->setText(kind_.closing(result));
        });
        // The closing line of the run before does not stand over the grid a new run emptied.
        connect(this, &report::ReportForm::runStarted, closing_, &QLabel::clear);
    }
    setQuery([this](const report::ReportFilters &f) {
        const CashierFilter filter = CashierFilterFrom(f);
        // run and filter are captured by value, so the inner function reads neither the form nor
        // its controls while it executes; later changes to the boxes do not reach a run already
        // started.
        const CashierRun run = kind_.run;
        return report::ReportQuery{kind_.layout(filter.detail), [run, filter](const report::RunToken &token) {
                                       return run(filter, &token);
                                   }};
    });
    setWorkbookExport(
        [this](const report::ReportForm &form, const report::ReportFilters &filters,
               report::WorkbookFill *fill) { return CashierExport(kind_, form, filters, fill); });
}

bool CashierReportForm::load(const QDateTime &clock) {
    loadWindow(clock);
    const bool loaded =
        kind_.areasFirst ? loadList(Areas) && loadList(Methods) : loadList(Methods) && loadList(Areas);
    // Ticks are set when both lists have been read. With areasFirst false and a failing method
    // read, && skips the area read as well.
    if (loaded)
        areas_->tickAll(true);
    return loaded;
}

bool CashierReportForm::loadList(List list) {
    QString status;
    const auto rows = list == Areas ? db::ReadAreaList(&status) : db::ReadPaymentMethodList(&status);
    if (!rows) {
        platform::ShowMessage(status, QStringLiteral("信息"), this);
        return false;
    }
    // An area carries its key syrfnbr beside the name because the filter matches areas by key. A
    // payment method is given by name alone, the value compared with syfkfs.
    if (list == Areas)
        areas_->setRows(*rows, QStringLiteral("syname"), QStringLiteral("syrfnbr"));
    else
        setComboRows(method_, *rows, QStringLiteral("ujname"));
    return true;
}

// The form is created without a parent, so ownership passes to the caller. It is returned even
// when load answers false, the message having been shown by then.
QWidget *MakeCashierReportForm(const CashierReportKind &kind) {
    auto *form = new CashierReportForm(kind);
    form->load(QDateTime::currentDateTime());
    return form;
}

} // namespace lumora::insightdesk
