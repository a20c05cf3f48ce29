#include "insightdesk/combinedform.h"

#include "db/masterlists.h"
#include "db/status.h"
#include "platform/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace lumora::insightdesk {

QString CombinedExport(const CombinedReportKind &kind, const report::ReportForm &form,
                       const report::ReportFilters &filters, report::WorkbookFill *fill) {
    const CombinedFilter filter = CombinedFilterOf(filters);
    report::ReportFilters dated = filters;
    if (kind.datesOnly) { // the date line names the business dates the rows cover
        dated.window = {QDateTime(report::BusinessDate(filters.window.start), QTime(0, 0)),
                        QDateTime(report::BusinessDate(filters.window.end), QTime(0, 0))};
    }
    report::ExportTake take = report::TakeExport(form, dated, CombinedHeads(kind, filter));
    if (!take.ok())
        return take.status;
    const report::ReportGrid *grid = form.grid();
    *fill = CombinedWorkbook(kind, filter, grid->layout(), std::move(take));
    if (kind.runColumns) // the caption row names the columns of the run
        for (int c = 0; c < grid->columns(); ++c)
            fill->header.push_back({4, c + 1, grid->text(0, c)});
    return QString(db::kOk);
}

CombinedReportForm::CombinedReportForm(const CombinedReportKind &kind, QWidget *parent)
    : report::ReportForm(kind.name, kind.caption, parent), kind_(kind) {
    if (!kind_.dataSets.isEmpty()) {
        dataSet_ = addFilterCombo(combined::kDataSet, QStringLiteral("统计项目"));
        dataSet_->clear();
        dataSet_->addItems(kind_.dataSets);
    }
    addRangeCombo(combined::kRange);
    addStaffBox(combined::kWaiter, QStringLiteral("服务员"));
    addStaffBox(combined::kCashier, QStringLiteral("收银员"));
    addStaffBox(combined::kOrderTaker, QStringLiteral("开单人"));
    areas_ = addTickList(QStringLiteral("区域"), combined::kAreas, QStringLiteral("Check1"),
                         QStringLiteral("区域名称"), 2000);
    methods_ = addTickList(QStringLiteral("付款方式"), combined::kMethods, QStringLiteral("Check4"),
                           QStringLiteral("付款方式"), 2000);
    // The tick-all boxes say "全选" unless the description names another; the lists' names stay for
    // their refusals.
    areas_->tickAllBox()->setText(QStringLiteral("全选"));
    methods_->tickAllBox()->setText(kind_.methodsTickAll.isEmpty() ? QStringLiteral("全选")
                                                                   : kind_.methodsTickAll);
    if (kind_.datesOnly)
        setDatesOnly(QStringLiteral("开始日期"), QStringLiteral("截止日期"));
    setQuery([this](const report::ReportFilters &f) {
        const CombinedFilter filter = CombinedFilterOf(f);
        const CombinedRun run = kind_.run;
        return report::ReportQuery{kind_.layout(filter), [run, filter](const report::RunToken &token) {
                                       return run(filter, &token);
                                   }};
    });
    setPrintStoresWindow(kind_.printStoresWindow);
    setWorkbookExport(
        [this](const report::ReportForm &form, const report::ReportFilters &filters,
               report::WorkbookFill *fill) { return CombinedExport(kind_, form, filters, fill); });
    // "共 N 条" counts the rows listed, not the total row.
    setResultHook([this](const report::RunResult &, const report::ReportFilters &) {
        countLabel()->setText(report::RowCountText(grid()->dataRowCount()));
    });
    loadWindow(QDateTime::currentDateTime());
    // A grid whose columns follow the run shows them once the lists are read.
    if (!kind_.runColumns)
        clearGrid();
    if (loadLists() && kind_.runColumns)
        clearGrid();
}

void CombinedReportForm::clearGrid() {
    grid()->clear(kind_.layout(CombinedFilterOf(currentFilters())));
}

// Fills the area list, then the payment methods, and ticks them; a failed read is shown and ends the
// load there.
bool CombinedReportForm::loadLists() {
    QString status;
    const auto areas = kind_.areas.read(&status);
    if (platform::ShownFailure(status, this))
        return false;
    areas_->setRows(*areas, kind_.areas.nameField, kind_.areas.keyField);
    const auto methods = db::ReadPaymentMethodList(&status);
    if (platform::ShownFailure(status, this))
        return false;
    methods_->setRows(*methods, QStringLiteral("ujname"), QStringLiteral("ujrfnbr"));
    areas_->tickAll(true);
    methods_->tickAll(true);
    return true;
}

QWidget *MakeCombinedReportForm(const CombinedReportKind &kind) {
    return new CombinedReportForm(kind);
}

} // namespace lumora::insightdesk
