#pragma once
// What the returned-dish, cancelled-dish and gift reports (退菜报表, 取消菜报表, 赠送报表) share: their
// filters as the form held them when "查询" was pressed, the bill lines they read and the conditions on
// them, the three tick lists (categories, departments, tables) and their workbooks.
//
// Each report is a description (UnchargedReportKind): its name, its controls, its statement and layout, the
// parts of its filter line and its prints. The one uncharged-lines form (unchargedform.h) builds its window,
// its run and its print from the description; a report's own files keep its statement and its columns.
//
// Every line is read once, by its key: no DISTINCT folds two genuine lines, and a department is tested
// through the links (EXISTS-like IN subqueries) rather than joined, so a line of a category linked to
// several departments still counts once. A NULL quantity or amount counts as 0.
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportform.h"
#include "report/reportprint.h"
#include "report/reportrun.h"

#include <QString>
#include <QVector>
#include <memory>

namespace lumora::insightdesk {

// The object names of one form's controls; type is empty where the form has no mode combo, cost where
// it has no cost combo.
struct UnchargedControls {
    QString range{}, type{}, cost{}, bill{}, waiter{}, opener{}, cashier{};
};
inline const QString kUnchargedCategories = QStringLiteral("ListView3");
inline const QString kUnchargedDepartments = QStringLiteral("ListView4");
inline const QString kUnchargedTables = QStringLiteral("ListView2");
inline const QString kUnchargedDone = QStringLiteral("完成");
inline const QString kWithCost = QStringLiteral("有成本");
inline const QString kWithoutCost = QStringLiteral("无成本");

struct UnchargedFilter {
    report::TimeWindow window; // on the checkout time udjztime, both ends included
    bool history = false;      // "历史记录": kovarin_dingdan1 and kovarin_detail1
    bool detail = false;       // "明细"
    report::TickSelection categories, departments, tables;
    QString bill, waiter, opener, cashier; // as typed; each contained in its column; empty: none
    QString cost = kWithCost;              // the cancel reasons' cost flag (取消菜报表 only)
    QString rangeText = report::kCurrentRecords;
    QString typeText = report::kSummary;
};

// A report's statement (its values appended to *values) and its grid's layout in a mode.
using UnchargedStatement = QString (*)(const UnchargedFilter &filter, QVariantList *values);
using UnchargedLayout = report::GridLayout (*)(bool detail);

// The parts of a workbook's filter line, each under its caption: 部门, 商品类别, 台位 (the tick lists),
// 帐单编号, 服务员, 开单人, 收银员 (as typed), 范围, 类型 and 按成本 (the combos' texts).
enum class UnchargedPart {
    Departments,
    Categories,
    Tables,
    Bill,
    Waiter,
    Opener,
    Cashier,
    Range,
    Type,
    Cost
};

struct UnchargedReportKind {
    QString name{};               // the form's object name and caption, as the menu opens it
    UnchargedControls controls{}; // the form's boxes and combos
    QString typeLabel{};          // the mode combo's label (汇总/明细), where controls.type names one
    bool openerFirst = false;     // 开单人 before 服务员
    UnchargedStatement statement = nullptr;
    UnchargedLayout layout = nullptr;
    QVector<UnchargedPart> filterParts{};    // what follows "查询条件：  " in the workbook, in order
    report::ReportPrint summary{}, detail{}; // a report without a mode combo prints its summary
    bool costLine = false;                   // A3: "取消类型：" + the cost flag
};

UnchargedFilter UnchargedFilterOf(const report::ReportFilters &filters, const UnchargedControls &controls);

QString UnchargedBillTable(bool history);

// " from <bills> a join <lines> b ... join kovarin_sp c ... join kovarin_splb d ...": the bill a, its
// line b, the line's item c and the item's category d.
QString UnchargedFrom(const UnchargedFilter &filter);
// The conditions every one of the three reports puts on a and d: completed bills checked out in the
// window, the text boxes, the ticked categories and tables, and the ticked departments (the bill's table
// in an area a ticked department serves, and the line's category linked to a ticked department; every
// department ticked sets no condition, so lines of unlinked categories are not left out).
report::Conditions UnchargedConditions(const UnchargedFilter &filter);

// The tick lists' rows: categories of the menu (usrfnbr, usname, by usorder), departments (fkrfnbr,
// fkname), tables (thrfnbr, thtainum).
std::shared_ptr<db::RecordSet> ReadTickCategories(QString *status);
std::shared_ptr<db::RecordSet> ReadTickDepartments(QString *status);
std::shared_ptr<db::RecordSet> ReadTickTables(QString *status);

// The layout of a report's lines: columns, one group level on groupField closed by "小计：" in column 0
// with column 0 shown once over it, and the "合计：" row (with the subtotal row) even when empty.
report::GridLayout UnchargedLinesLayout(QVector<report::ReportColumn> columns, const QString &groupField);

// What follows "查询条件：  " in the workbook: the kind's parts of filter.
QString UnchargedFilterText(const UnchargedReportKind &kind, const UnchargedFilter &filter);
// The print of the mode the filter was run in.
const report::ReportPrint &UnchargedPrintOf(const UnchargedReportKind &kind, bool detail);
report::ExportHeads UnchargedHeads(const UnchargedReportKind &kind, bool detail);
// The workbook of a run (report::ReportWorkbook of the mode's print), with the cost line where the kind
// has one and the filter line under "查询条件：  ".
report::WorkbookFill UnchargedWorkbook(const UnchargedReportKind &kind, const UnchargedFilter &filter,
                                       report::ExportTake take);

// One run of a statement with its values, as the form's work gives it.
report::RunResult RunUnchargedStatement(const QString &sql, const QVariantList &values);
report::RunResult RunUnchargedStatement(UnchargedStatement statement, const UnchargedFilter &filter);

} // namespace lumora::insightdesk
