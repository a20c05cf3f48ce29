/*
 * Connects 综合报表一 to its form: the filters become a CombinedOneFilter, from which the grid's
 * layout, the run and the export workbook are made. The constructor builds the filter widgets,
 * sets the query, count and export hooks and then calls load(), which fills the tick lists and
 * draws an empty grid. Query, export and empty grid all go through CombinedOneFilterOf, so they
 * read the filters in the same way.
 */
#include "insightdesk/combinedone.h"
#include "insightdesk/combineddaily.h"
#include "insightdesk/salesfilter.h"

#include "db/connection.h"
#include "db/masterlists.h"
#include "db/settings.h"
#include "db/status.h"
#include "platform/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace lumora::insightdesk {

namespace {
const QString kDataSet = QStringLiteral("Combo1");
} // namespace

CombinedOneFilter CombinedOneFilterOf(const report::ReportFilters &f) {
    CombinedOneFilter filter;
    filter.bills = CombinedFilterOf(f);
    filter.groups = f.tick(combined::kAreas);
    filter.dataSet = f.text(kDataSet);
    QString shown;
    // shown starts empty and is compared trimmed; any text but "折前" selects the amount after
    // discount.
    db::ReadIni(QStringLiteral("设置"), kSalesShowAmountKey, shown);
    filter.beforeDiscount = shown.trimmed() == QStringLiteral("折前");
    return filter;
}

QString CombinedOneExport(const report::ReportForm &form, const report::ReportFilters &filters,
                          report::WorkbookFill *fill) {
    const CombinedOneFilter filter = CombinedOneFilterOf(filters);
    report::ExportHeads heads;
    heads.report = CombinedOneTitle(filter.dataSet);
    report::ExportTake take = report::TakeExport(form, filters, heads);
    if (!take.ok())
        return take.status;
    // The heading row names the area groups of the run: it is written over the template's captions.
    std::vector<report::WorkbookText> captions;
    // Grid row 0 goes to sheet row 4 with columns counted from 1: the caption of grid column 0
    // lands in column 1, just above the first data row, 5.
    for (int c = 0; c < form.grid()->columns(); ++c)
        captions.push_back({4, c + 1, form.grid()->text(0, c)});
    *fill = CombinedOneWorkbook(filter, std::move(take));
    // This has to follow CombinedOneWorkbook, whose result replaces the whole of *fill, header
    // list included.
    fill->header.insert(fill->header.end(), captions.begin(), captions.end());
    return QString(db::kOk);
}

CombinedOneForm::CombinedOneForm(QWidget *parent)
    : report::ReportForm(kCombinedOneForm, QStringLiteral("综合报表一"), parent) {
    dataSet_ = addFilterCombo(kDataSet, QStringLiteral("统计项目"));
    dataSet_->clear();
    // DataSetCondition compares these exact texts; one it does not know is read as 销售数据.
    dataSet_->addItems(CombinedDataSets());
    addRangeCombo(combined::kRange);
    addStaffBox(combined::kWaiter, QStringLiteral("服务员"));
    addStaffBox(combined::kCashier, QStringLiteral("收银员"));
    addStaffBox(combined::kOrderTaker, QStringLiteral("开单人"));
    groups_ = addTickList(QStringLiteral("区域"), combined::kAreas, QStringLiteral("Check1"),
                          QStringLiteral("区域名称"), 2000);
    methods_ = addTickList(QStringLiteral("付款方式"), combined::kMethods, QStringLiteral("Check4"),
                           QStringLiteral("付款方式"), 2000);
    // The tick-all boxes say "全选"; the lists' names stay for their refusals.
    for (report::TickList *list : {groups_, methods_})
        list->tickAllBox()->setText(QStringLiteral("全选"));
    // The run keeps its own copy of the filter the layout is built from, so both number the g
    // columns alike.
    setQuery([](const report::ReportFilters &f) {
        const CombinedOneFilter filter = CombinedOneFilterOf(f);
        return report::ReportQuery{CombinedOneLayout(filter), [filter](const report::RunToken &token) {
                                       return RunCombinedOne(filter, &token);
                                   }};
    });
    // "共 N 条": the rows below the heading.
    setResultHook([this](const report::RunResult &, const report::ReportFilters &) {
        countLabel()->setText(report::RowCountText(grid()->dataRowCount()));
    });
    setWorkbookExport(CombinedOneExport);
    loadWindow(QDateTime::currentDateTime());
    load();
}

void CombinedOneForm::load() {
    QString status;
    // Each list is dereferenced only behind its status check. A failure of the first leaves the
    // second unread and nothing ticked.
    const auto groups = ReadSalesAreaGroups(&status);
    if (platform::ShownFailure(status, this))
        return;
    groups_->setRows(*groups, QStringLiteral("sfname"), QStringLiteral("sfrfnbr"));
    const auto methods = db::ReadPaymentMethodList(&status);
    if (platform::ShownFailure(status, this))
        return;
    methods_->setRows(*methods, QStringLiteral("ujname"), QStringLiteral("ujrfnbr"));
    // Ticked before the grid is cleared, because currentFilters() supplies the area groups that
    // become its columns.
    groups_->tickAll(true);
    methods_->tickAll(true);
    grid()->clear(CombinedOneLayout(CombinedOneFilterOf(currentFilters())));
}

QWidget *MakeCombinedOneForm() {
    return new CombinedOneForm;
}

} // namespace lumora::insightdesk
