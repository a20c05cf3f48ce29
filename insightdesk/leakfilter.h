#pragma once
// What the returned-dish, cancelled-dish and gift reports (退菜报表, 取消菜报表, 赠送报表) share: their
// filters as the form held them when "查询" was pressed, the bill lines they read and the conditions on
// them, the three tick lists (categories, departments, tables) and the pieces of their workbooks.
//
// Every line is read once, by its key: no DISTINCT folds two genuine lines, and a department is tested
// through the links (EXISTS-like IN subqueries) rather than joined, so a line of a category linked to
// several departments still counts once. A NULL quantity or amount counts as 0.
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportform.h"
#include "report/reportrun.h"

#include <QString>
#include <memory>

namespace lumora::insightdesk {

// The object names of one form's controls; cost is empty where the form has no cost box.
struct LeakControls {
    QString range, type, cost, bill, waiter, opener, cashier;
};
inline const QString kLeakCategories = QStringLiteral("ListView3");
inline const QString kLeakDepartments = QStringLiteral("ListView4");
inline const QString kLeakTables = QStringLiteral("ListView2");
inline const QString kLeakDone = QStringLiteral("完成");
inline const QString kWithCost = QStringLiteral("有成本");
inline const QString kWithoutCost = QStringLiteral("无成本");

struct LeakFilter {
    report::TimeWindow window; // on the checkout time udjztime, both ends included
    bool history = false;      // "历史记录": kovarin_dingdan1 and kovarin_detail1
    bool detail = false;       // "明细"
    report::TickSelection categories, departments, tables;
    QString bill, waiter, opener, cashier; // as typed; each contained in its column; empty: none
    QString cost = kWithCost;              // the cancel reasons' cost flag (取消菜报表 only)
    QString rangeText = report::kCurrentRecords;
    QString typeText = report::kSummary;
};

LeakFilter LeakFilterOf(const report::ReportFilters &filters, const LeakControls &controls);

// " from <bills> a join <lines> b ... join kovarin_sp c ... join kovarin_splb d ...": the bill a, its
// line b, the line's item c and the item's category d.
QString LeakFrom(const LeakFilter &filter);
// The conditions every one of the three reports puts on a and d: completed bills checked out in the
// window, the text boxes, the ticked categories and tables, and the ticked departments (the bill's table
// in an area a ticked department serves, and the line's category linked to a ticked department; every
// department ticked sets no condition, so lines of unlinked categories are not left out).
report::Conditions LeakConditions(const LeakFilter &filter);

// The tick lists' rows: categories of the menu (usrfnbr, usname, by usorder), departments (fkrfnbr,
// fkname), tables (thrfnbr, thtainum).
std::shared_ptr<db::RecordSet> ReadLeakCategories(QString *status);
std::shared_ptr<db::RecordSet> ReadLeakDepartments(QString *status);
std::shared_ptr<db::RecordSet> ReadLeakTables(QString *status);

// Adds the three tick lists to form in their order (categories, departments, tables) and fills them
// (every entry ticked); a failed read is shown and ends the filling there.
void AddLeakTickLists(report::ReportForm *form);
// Adds the boxes the three forms share after their mode combos: the range combo, 帐单编号 and the
// three staff boxes, 服务员 before 开单人 unless openerFirst.
void AddLeakBoxes(report::ReportForm *form, const LeakControls &c, bool openerFirst = false);
// "打印": heads(detail) over the grid as shown and workbook(filter, take) of the run's filter, where
// controls names the form's boxes. Answers "OK" or the message to show (then nothing is written).
QString LeakExport(const report::ReportForm &form, const report::ReportFilters &filters,
                   const LeakControls &controls, report::ExportHeads (*heads)(bool detail),
                   report::WorkbookFill (*workbook)(const LeakFilter &filter, report::ExportTake take),
                   report::WorkbookFill *fill);

// The grid's columns of these reports: a text (NULL shows nullText), an amount or a quantity (NULL shows
// "0"; summed into the "小计：" and "合计：" rows when total), a date-time.
report::ReportColumn LeakText(const char *field, const char *caption, int twips, const char *nullText = "");
report::ReportColumn LeakMoney(const char *field, const char *caption, int twips, bool total,
                               const char *nullText = "0");
report::ReportColumn LeakQuantity(const char *field, const char *caption, int twips,
                                  const char *nullText = "0");
report::ReportColumn LeakDate(const char *field, const char *caption, int twips);
// One group level closed by "小计：" in column 0 on each change of field, column 0 shown once over it.
report::GroupLevel LeakGroup(const QString &field);

// What the three workbooks share: the grid's rows as taken from the form into the sheet from row 5,
// table width columns, the group merges of layout, the signature from column signatureFirst to
// signatureLast on the third row below the table, and the filter line on the fourth.
report::WorkbookFill LeakWorkbook(const QString &templateBaseName, const QString &outputPrefix,
                                  report::ExportTake take, const report::GridLayout &layout, int width,
                                  int signatureFirst, int signatureLast, const QString &filterText);

// One run of a statement with its values, as the form's work gives it.
report::RunResult RunLeakStatement(const QString &sql, const QVariantList &values);

} // namespace lumora::insightdesk
