/*
 * Wires the filter controls, the grid query and the workbook export of the rounding report into
 * one form. The constructor adds the controls, registers both callbacks and then calls load, which
 * sets the time window and fills the area and table lists. Query and export both go through
 * RoundingFilterOf, so they read the same controls in the same way.
 */
#include "insightdesk/roundingreport.h"

#include "db/masterlists.h"
#include "insightdesk/discountreportrecords.h"
#include "platform/messages.h"

#include <QDateTime>

namespace lumora::insightdesk {

namespace {

// These constants serve both to add the controls and to read them back in RoundingFilterOf, which
// keeps the two in step.
const QString kRange = QStringLiteral("Combo1");
const QString kBill = QStringLiteral("Text1");
const QString kCashier = QStringLiteral("Text3");
const QString kAreas = QStringLiteral("ListView1");
const QString kTables = QStringLiteral("ListView2");

} // namespace

RoundingFilter RoundingFilterOf(const report::ReportFilters &f) {
    RoundingFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.areas = f.tick(kAreas);
    filter.tables = f.tick(kTables);
    filter.bill = f.text(kBill);
    filter.cashier = f.text(kCashier);
    filter.rangeText = f.text(kRange);
    return filter;
}

// The amount rounded off reads "#0.00"; the other amounts show their plain figure.
report::GridLayout RoundingLayout() {
    // The nine columns match the 9 set in RoundingHeads and as tableWidth in RoundingWorkbook, so
    // a column added or removed here means changing both. With two fixed decimals a udml of 0.5
    // reads 0.50.
    report::GridLayout layout;
    layout.columns = {
        report::TextColumn("udrfnbr", "帐单编号", 1900).nullAs("0"),
        report::TextColumn("udthtainum", "台位名称", 1100).nullAs("0"),
        report::TextColumn("udssy", "收银员", 1150).nullAs("0"),
        report::MoneyColumn("udysjine", "折前金额", 900).nullAs("0").aligned(report::kLeftAligned),
        report::MoneyColumn("udzhjine", "折后金额", 900).nullAs("0").aligned(report::kLeftAligned),
        report::MoneyColumn("udssjine", "实收金额", 900).nullAs("0").aligned(report::kLeftAligned),
        report::MoneyColumn("udml", "抹零金额", 900).nullAs("0").fixed(2).aligned(report::kLeftAligned),
        report::DateColumn("udday", "开单时间", 1900).nullAs("0"),
        report::DateColumn("udjztime", "结账时间", 1900).nullAs("0")};
    return layout;
}

// Sets *fill only when the take succeeds; otherwise the status of the take is returned and *fill
// keeps what it held.
QString RoundingExport(const report::ReportForm &form, const report::ReportFilters &filters,
                       report::WorkbookFill *fill) {
    const RoundingFilter filter = RoundingFilterOf(filters);
    report::ExportTake take = report::TakeExport(form, filters, RoundingHeads());
    if (!take.ok())
        return take.status;
    *fill = RoundingWorkbook(filter, std::move(take));
    return QString(db::kOk);
}

RoundingReportForm::RoundingReportForm(QWidget *parent)
    : report::ReportForm(kRoundingForm, QStringLiteral("抹零统计"), parent) {
    addRangeCombo(kRange);
    addTextBox(kBill, QStringLiteral("帐单编号"));
    addStaffBox(kCashier, QStringLiteral("收银员"));
    areas_ =
        addTickList(QStringLiteral("区域"), kAreas, QStringLiteral("Check2"), QStringLiteral("区域名称"));
    tables_ =
        addTickList(QStringLiteral("台位"), kTables, QStringLiteral("Check1"), QStringLiteral("台位名称"));
    setQuery([](const report::ReportFilters &f) {
        const RoundingFilter filter = RoundingFilterOf(f);
        // The inner lambda holds its own copy of the filter, because it is returned and outlives
        // the local variable.
        return report::ReportQuery{RoundingLayout(), [filter](const report::RunToken &token) {
                                       return RunRoundingReport(filter, &token);
                                   }};
    });
    setWorkbookExport(RoundingExport);
    load();
}

// Stops at the first failed read. If the areas fail, neither list gets rows; if the tables fail,
// the area list has its rows but the ticking below is not reached.
void RoundingReportForm::load() {
    loadWindow(QDateTime::currentDateTime());
    QString status;
    const auto areas = db::ReadAreaList(&status);
    if (platform::ShownFailure(status, this))
        return;
    areas_->setRows(*areas, QStringLiteral("syname"), QStringLiteral("syrfnbr"));
    const auto tables = ReadRoundingTables(&status);
    // Has to stand before *tables is dereferenced, because a failed query can leave the pointer
    // null.
    if (platform::ShownFailure(status, this))
        return;
    tables_->setRows(*tables, QStringLiteral("thtainum"), QStringLiteral("thrfnbr"));
    tables_->tickAll(true);
    areas_->tickAll(true);
}

QWidget *MakeRoundingReportForm() {
    return new RoundingReportForm;
}

} // namespace lumora::insightdesk
