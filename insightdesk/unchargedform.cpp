/*
 * Builds a report window from an UnchargedReportKind and turns the form's filters into a query or
 * a filled workbook. The constructor adds the boxes first, then registers the query and export
 * callbacks, and last loads the window and the tick lists. Both callbacks pass the form's
 * ReportFilters through UnchargedFilterOf with the kind's control names, so a run and its print
 * read the same controls in the same way.
 */
#include "insightdesk/unchargedform.h"

#include "db/status.h"
#include "platform/messages.h"

#include <QComboBox>

namespace lumora::insightdesk {

QString UnchargedExport(const UnchargedReportKind &kind, const report::ReportForm &form,
                        const report::ReportFilters &filters, report::WorkbookFill *fill) {
    const UnchargedFilter filter = UnchargedFilterOf(filters, kind.controls);
    report::ExportTake take = report::TakeExport(form, filters, UnchargedHeads(kind, filter.detail));
    // On a failed take this returns before *fill is assigned, so the caller's workbook stays as it
    // was and only the status text comes back.
    if (!take.ok())
        return take.status;
    *fill = UnchargedWorkbook(kind, filter, std::move(take));
    return QString(db::kOk);
}

UnchargedReportForm::UnchargedReportForm(const UnchargedReportKind &kind, QWidget *parent)
    : report::ReportForm(kind.name, kind.name, parent), kind_(kind) {
    addBoxes();
    setQuery([this](const report::ReportFilters &f) {
        const UnchargedFilter filter = UnchargedFilterOf(f, kind_.controls);
        // The statement pointer and the filter are captured by value, not through this, so the run
        // keeps the filters as they stood when the query was built and does not reach into the
        // form.
        const UnchargedStatement statement = kind_.statement;
        return report::ReportQuery{kind_.layout(filter.detail),
                                   [statement, filter](const report::RunToken &) {
                                       return RunUnchargedStatement(statement, filter);
                                   }};
    });
    setWorkbookExport(
        [this](const report::ReportForm &form, const report::ReportFilters &filters,
               report::WorkbookFill *fill) { return UnchargedExport(kind_, form, filters, fill); });
    loadWindow(QDateTime::currentDateTime());
    addTickLists();
}

void UnchargedReportForm::addBoxes() {
    const UnchargedControls &c = kind_.controls;
    if (!c.type.isEmpty())
        addTypeCombo(c.type, kind_.typeLabel);
    if (!c.cost.isEmpty()) {
        QComboBox *cost = addFilterCombo(c.cost, QStringLiteral("按成本"));
        // The combo is emptied first so that it holds just these two texts. Index 0 is 有成本, the
        // same value UnchargedFilter::cost starts with.
        cost->clear();
        cost->addItems({kWithCost, kWithoutCost});
        cost->setCurrentIndex(0);
    }
    addRangeCombo(c.range);
    addTextBox(c.bill, QStringLiteral("帐单编号"));
    if (kind_.openerFirst)
        addStaffBox(c.opener, QStringLiteral("开单人"));
    addStaffBox(c.waiter, QStringLiteral("服务员"));
    // This test is the opposite of the one above, so the opener's box is added once, on one side
    // of the waiter's or the other.
    if (!kind_.openerFirst)
        addStaffBox(c.opener, QStringLiteral("开单人"));
    addStaffBox(c.cashier, QStringLiteral("收银员"));
}

// Adds the three tick lists in their order and fills them (every entry ticked); a failed read is shown
// and ends the filling there.
void UnchargedReportForm::addTickLists() {
    report::TickList *categories = addTickList(QStringLiteral("商品类别"), kUnchargedCategories,
                                               QStringLiteral("Check1"), QStringLiteral("类别名称"));
    report::TickList *departments = addTickList(QStringLiteral("部门"), kUnchargedDepartments,
                                                QStringLiteral("Check3"), QStringLiteral("部门名称"));
    report::TickList *tables = addTickList(QStringLiteral("台位"), kUnchargedTables, QStringLiteral("Check2"),
                                           QStringLiteral("台位名称"));
    QString status;
    // All three reads come before the first setRows: if only the tables fail to load, the
    // categories and departments stay without rows too.
    const auto categoryRows = ReadTickCategories(&status);
    if (platform::ShownFailure(status, this))
        return;
    const auto departmentRows = ReadTickDepartments(&status);
    if (platform::ShownFailure(status, this))
        return;
    const auto tableRows = ReadTickTables(&status);
    if (platform::ShownFailure(status, this))
        return;
    categories->setRows(*categoryRows, QStringLiteral("usname"), QStringLiteral("usrfnbr"));
    departments->setRows(*departmentRows, QStringLiteral("fkname"), QStringLiteral("fkrfnbr"));
    tables->setRows(*tableRows, QStringLiteral("thtainum"), QStringLiteral("thrfnbr"));
    categories->tickAll(true);
    tables->tickAll(true);
    departments->tickAll(true);
}

} // namespace lumora::insightdesk
