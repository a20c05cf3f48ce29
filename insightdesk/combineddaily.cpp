/*
 * Joins the controls of the combined daily report to its statement and its workbook.
 * AddCombinedFilters creates the controls, and CombinedFilterOf turns their state into the filter
 * that both the query and the export work from. The constructor adds the controls, installs the
 * callbacks and loads the lists last, so a new form is ready without a further call.
 */
#include "insightdesk/combineddaily.h"

#include "db/connection.h"
#include "db/status.h"
#include "insightdesk/salesfilter.h"

#include "db/masterlists.h"
#include "platform/messages.h"
#include <QCheckBox>
#include <QLabel>

namespace lumora::insightdesk {

// Each control is looked up by the object name AddCombinedFilters gave it; a name changed in one
// of the two functions has to change in the other.
CombinedFilter CombinedFilterOf(const report::ReportFilters &f) {
    CombinedFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.areas = f.tick(combined::kAreas);
    filter.methods = f.tick(combined::kMethods);
    filter.orderTaker = f.text(combined::kOrderTaker);
    filter.waiter = f.text(combined::kWaiter);
    filter.cashier = f.text(combined::kCashier);
    filter.rangeText = f.text(combined::kRange);
    return filter;
}

CombinedLists AddCombinedFilters(report::ReportForm *form) {
    form->addRangeCombo(combined::kRange);
    form->addStaffBox(combined::kWaiter, QStringLiteral("服务员"));
    form->addStaffBox(combined::kCashier, QStringLiteral("收银员"));
    form->addStaffBox(combined::kOrderTaker, QStringLiteral("开单人"));
    CombinedLists lists;
    lists.areas = form->addTickList(QStringLiteral("区域"), combined::kAreas, QStringLiteral("Check1"),
                                    QStringLiteral("区域名称"), 2000);
    lists.methods = form->addTickList(QStringLiteral("付款方式"), combined::kMethods,
                                      QStringLiteral("Check4"), QStringLiteral("付款方式"), 2000);
    // The area list's tick-all box says "全选" (the payment methods' keeps its name); the lists'
    // names stay for their refusals.
    lists.areas->tickAllBox()->setText(QStringLiteral("全选"));
    return lists;
}

// Fills both lists, then ticks them. Each status is tested before its rows are dereferenced, as a
// failed read has none to give. If the methods fail, the areas already have their rows but nothing
// has been ticked.
bool LoadCombinedLists(const CombinedLists &lists, QWidget *parent) {
    QString status;
    const auto areas = db::ReadAreaList(&status);
    if (platform::ShownFailure(status, parent))
        return false;
    lists.areas->setRows(*areas, QStringLiteral("syname"), QStringLiteral("syrfnbr"));
    const auto methods = db::ReadPaymentMethodList(&status);
    if (platform::ShownFailure(status, parent))
        return false;
    lists.methods->setRows(*methods, QStringLiteral("ujname"), QStringLiteral("ujrfnbr"));
    // With everything ticked neither list narrows the report: ChosenTest, for one, leaves out its
    // method condition when all is set, so bills paid by a method missing from the list are found
    // too.
    lists.areas->tickAll(true);
    lists.methods->tickAll(true);
    return true;
}

QString CombinedDailyExport(const report::ReportForm &form, const report::ReportFilters &filters,
                            report::WorkbookFill *fill) {
    report::ExportTake take = report::TakeExport(form, filters, CombinedDailyHeads());
    // The status has to be read before take is moved into the workbook; on a refusal *fill is left
    // alone.
    if (!take.ok())
        return take.status;
    *fill = CombinedDailyWorkbook(CombinedFilterOf(filters), std::move(take));
    return QString(db::kOk);
}

CombinedDailyForm::CombinedDailyForm(QWidget *parent)
    : report::ReportForm(kCombinedDailyForm, QStringLiteral("综合报表-综合日报"), parent) {
    lists_ = AddCombinedFilters(this);
    setQuery([](const report::ReportFilters &f) {
        const CombinedFilter filter = CombinedFilterOf(f);
        // The filter is captured by value, so the run uses the filters of its own query and does
        // not touch the form.
        return report::ReportQuery{CombinedDailyLayout(), [filter](const report::RunToken &token) {
                                       return RunCombinedDaily(filter, &token);
                                   }};
    });
    setWorkbookExport(CombinedDailyExport);
    // "共 N 条" counts the bills listed, not the total row.
    setResultHook([this](const report::RunResult &, const report::ReportFilters &) {
        // Twelve bills closed by the total row are counted as 12, not 13.
        countLabel()->setText(report::RowCountText(grid()->dataRowCount()));
    });
    // The period and the empty grid are set before the lists are read, so a failed read still
    // leaves a form with both. The answer of LoadCombinedLists can be dropped because it shows its
    // own message.
    loadWindow(QDateTime::currentDateTime());
    grid()->clear(CombinedDailyLayout());
    LoadCombinedLists(lists_, this);
}

QWidget *MakeCombinedDailyForm() {
    return new CombinedDailyForm;
}

} // namespace lumora::insightdesk
