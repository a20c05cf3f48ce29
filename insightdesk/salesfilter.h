#pragma once
// What the sales reports share, without widgets: their filters as a run took them (the time window,
// current or history records, the tick lists of categories, areas, departments, tables and payment
// methods, the staff boxes and the item box), the where clause over the completed bill lines that
// every sales report reads, the statements that fill the panel's lists, and the list texts of the
// workbooks' filter blocks.
//
// The statements read the lines b of the bills a, their items c and the items' categories d:
// SalesFrom gives the joins, SalesConditions the conditions. A tick list with every entry ticked
// sets no condition (report::Conditions::keyList), so lines of categories no department is linked
// to, bills of tables no area holds and bills without a payment row in the window stay in the
// report; a list with none ticked is refused by the form before a statement is built.
#include "db/recordset.h"
#include "report/businessday.h"
#include "report/reportrun.h"

#include <QString>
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
    QString typeText = QStringLiteral("汇总");
};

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

// The payment methods in a filter block, saying what a narrowed list does to a bill.
QString SalesMethodText(const report::TickSelection &methods);

// The panel's lists, in their display order: categories of the menu (usrfnbr, usname), departments
// (fkrfnbr, fkname), tables (thrfnbr, thtainum); the areas and payment methods are db::ReadAreaList and
// db::ReadPaymentMethodList (db/masterlists.h).
std::shared_ptr<db::RecordSet> ReadSalesCategories(QString *status);
std::shared_ptr<db::RecordSet> ReadSalesDepartments(QString *status);
std::shared_ptr<db::RecordSet> ReadSalesTables(QString *status);
// The area groups: sfrfnbr, sfname by sforder.
std::shared_ptr<db::RecordSet> ReadSalesAreaGroups(QString *status);

} // namespace lumora::insightdesk
