#pragma once
// What the sales reports share, without widgets: their filters as a run took them (the time window,
// current or history records, the tick lists of categories, areas, departments, tables and payment
// methods, the staff boxes and the item box), the where clause over the completed bill lines that
// every sales report reads, the statements that fill the panel's lists, and their workbooks.
//
// Each report is a description (SalesReportKind): its names, its panel, its query (layout and run),
// the parts of its filter line and its prints. The one sales form (salespanel.h) builds its window,
// its run and its print from the description; a report's own files keep its statements and columns,
// the computed ones from the texts below (WindowTimeOf, SalesAverage).
//
// The statements read the lines b of the bills a, their items c and the items' categories d:
// SalesFrom gives the joins, SalesConditions the conditions. A tick list with every entry ticked
// sets no condition (report::Conditions::keyList), so lines of categories no department is linked
// to, bills of tables no area holds and bills without a payment row in the window stay in the
// report; a list with none ticked is refused by the form before a statement is built.
#include "db/recordset.h"
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportform.h"
#include "report/reportprint.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace lumora::insightdesk {

inline const QString kSalesDone = QStringLiteral("完成");
inline const QString kSalesLivePayment = QStringLiteral("正常");

// The panel's controls by name, the same on every sales report form.
inline const QString kSalesOrderTakerBox = QStringLiteral("Text1");
inline const QString kSalesWaiterBox = QStringLiteral("Text2");
inline const QString kSalesCashierBox = QStringLiteral("Text3");
inline const QString kSalesItemBox = QStringLiteral("Text4");
inline const QString kSalesCategoryList = QStringLiteral("ListView3");
inline const QString kSalesAreaList = QStringLiteral("ListView1");
inline const QString kSalesDepartmentList = QStringLiteral("ListView4");
inline const QString kSalesTableList = QStringLiteral("ListView2");
inline const QString kSalesMethodList = QStringLiteral("ListView5");

struct SalesFilter {
    report::TimeWindow window;         // checkout time, both ends included
    bool history = false;              // "历史记录": kovarin_dingdan1, kovarin_detail1 and kovarin_sybb1
    bool detail = false;               // "明细"
    report::TickSelection categories;  // category keys (kovarin_splb.usrfnbr)
    report::TickSelection areas;       // area keys (kovarin_sy.syrfnbr), through the bill's table
    report::TickSelection departments; // department keys (kovarin_fkf.fkrfnbr)
    report::TickSelection tables;      // table keys (kovarin_th.thrfnbr); every one on forms without the list
    report::TickSelection methods;     // payment method names (kovarin_jsfs.ujname) as keys
    QString orderTaker, waiter, cashier; // as typed, contained in the bill's name; empty: none
    QString item;                        // as typed; blank: none
    QString rangeText = QStringLiteral("当前记录");
    QString typeText = QStringLiteral("汇总"); // the type combo's text (a level on the place forms)
};

// One staff box of the panel: its control, its label and the bill's name it narrows.
struct SalesStaffBox {
    QString control, label;
    QString SalesFilter::*text = nullptr;
};

// The panel's controls of one report.
struct SalesPanelShape {
    QString typeCombo{};                                      // the 汇总/明细 combo; empty: none
    QStringList typeItems{report::kSummary, report::kDetail}; // the type combo's entries
    QString rangeCombo = QStringLiteral("Combo10");           // the 当前记录/历史记录 combo
    bool itemBox = false;                                     // 商品 (Text4)
    bool tableList = false;                                   // 台位 (ListView2)
    // The staff boxes in their order; the sales reports by staff show their own two.
    QList<SalesStaffBox> staffBoxes = {
        {kSalesWaiterBox, QStringLiteral("服务员"), &SalesFilter::waiter},
        {kSalesCashierBox, QStringLiteral("收银员"), &SalesFilter::cashier},
        {kSalesOrderTakerBox, QStringLiteral("开单人"), &SalesFilter::orderTaker}};
};

// The parts of a workbook's filter line, each under its caption: 类型, 区域, 部门, 商品类别, 台位 (the
// lists), 付款方式 (with what a narrowed list does to a bill), 范围, 服务员, 收银员 and 开单人 (as typed).
enum class SalesPart {
    Type,
    Areas,
    Departments,
    Categories,
    Tables,
    Methods,
    Range,
    Waiter,
    Cashier,
    OrderTaker
};

// The grid's layout of a run and the run itself, from the filters as the run took them.
using SalesQuery = std::function<report::ReportQuery(const SalesFilter &filter)>;

struct SalesReportKind {
    QString name{}, caption{}; // the form's object name (as the menu opens it) and its title
    SalesPanelShape shape{};
    SalesQuery query{};
    QVector<SalesPart> filterParts{}; // what follows "查询条件：" in the workbook, in order
    QString methodNoteAfter = QStringLiteral("，"); // between a narrowed method list and its note
    QString filterEnd{};                            // closes the filter line
    QVector<report::ReportPrint> prints{}; // by the type combo's entry; the first without a type combo
    bool refuseEmptyExport = false; // "打印" of an empty result says "请选择要打印的记录！"
    bool captionsAtOpening = false; // the grid shows its captions before the first query
};

inline const QString kSalesEmptyExport = QStringLiteral("请选择要打印的记录！");

using SalesLayout = report::GridLayout (*)(bool detail);
using SalesRun = report::RunResult (*)(const SalesFilter &filter);
// The query of a report whose mode's layout and one run are all it needs.
SalesQuery SalesRunQuery(SalesLayout layout, SalesRun run);
// One run of a report's statement with its values.
report::RunResult RunSalesStatement(QString (*statement)(const SalesFilter &, QVariantList *),
                                    const SalesFilter &filter);

// " from <bills> a join <lines> b on ... join kovarin_sp c on ... join kovarin_splb d on ...": a line
// whose item or whose item's category is gone is in no report.
QString SalesFrom(bool history);

// The units of the lines a summary row folds, for the grid's quantity totals: "min(...) as deunit,
// max(...) as deunitmax, min(...) as deunit2, max(...) as deunit2max", a missing unit as "".
QString SalesUnitRange();

// The where clause, every value bound: bills checked out ('完成') in the window, lines neither given
// nor returned, then the staff boxes (containment, the text as typed), the item box (number code,
// pinyin code or name contains it), the ticked categories, areas, departments (the bill's table in an
// area one of them serves, and the line's category linked to one of them), tables and payment
// methods (a bill counts whole when a live payment row of the window paid part of it by a ticked
// method).
report::Conditions SalesConditions(const SalesFilter &filter);

// What follows "查询条件：" in the workbook: the kind's parts of filter, the payment methods saying
// what a narrowed list does to a bill.
QString SalesFilterText(const SalesReportKind &kind, const SalesFilter &filter);
// The print of the type the filter was run in.
const report::ReportPrint &SalesPrintOf(const SalesReportKind &kind, const SalesFilter &filter);
report::ExportHeads SalesHeads(const SalesReportKind &kind, const SalesFilter &filter);
// The workbook of a run (report::ReportWorkbook of the type's print over the grid's layout), with the
// kind's filter line.
report::WorkbookFill SalesWorkbook(const SalesReportKind &kind, const SalesFilter &filter,
                                   const report::GridLayout &layout, report::ExportTake take);

// The panel's lists, in their display order: categories of the menu (usrfnbr, usname), departments
// (fkrfnbr, fkname), tables (thrfnbr, thtainum); the areas and payment methods are db::ReadAreaList and
// db::ReadPaymentMethodList (db/masterlists.h).
std::shared_ptr<db::RecordSet> ReadSalesCategories(QString *status);
std::shared_ptr<db::RecordSet> ReadSalesDepartments(QString *status);
std::shared_ptr<db::RecordSet> ReadSalesTables(QString *status);
// The area groups: sfrfnbr, sfname by sforder.
std::shared_ptr<db::RecordSet> ReadSalesAreaGroups(QString *status);

// The texts of the sales grids' computed columns: a date-time field as "yyyy-MM-dd HH:mm:ss" (any other
// value as it is), and amount ÷ quantity of the row with two decimals ("7.50"), NULL when either is
// NULL or the quantity is 0 (the column shows "0"; the subtotal and "合计：" rows leave it empty).
std::function<QVariant(const db::RecordSet &)> WindowTimeOf(const QString &field);
std::function<QVariant(const db::RecordSet &)> SalesAverage(const QString &amountField,
                                                            const QString &quantityField);

} // namespace lumora::insightdesk
