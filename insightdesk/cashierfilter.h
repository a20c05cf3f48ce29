#pragma once
// What the cashier reports by cashier, by bill and by payment method (收银报表收银员, 收银报表帐单,
// 收银报表付款方式) share: their filters as the form held them when "查询" was pressed, their conditions,
// their reading of the one rule of cash net of change (db/cashrule.h) and their workbooks.
//
// Each report is a description (CashierReportKind): its name, its run and layout, its prints and its
// closing line. The one cashier form (cashierform.h) builds its window, its run and its print from the
// description; a report's own files keep its description, its statements and its columns.
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportgrid.h"
#include "report/reportprint.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>

namespace lumora::insightdesk {

// The object names of the form's controls, the same in the three reports.
inline const QString kCashierType = QStringLiteral("Combo2");
inline const QString kCashierRange = QStringLiteral("Combo5");
inline const QString kCashierMethod = QStringLiteral("Combo1");
inline const QString kCashierBill = QStringLiteral("Text11");
inline const QString kCashierStaff = QStringLiteral("Text2");
inline const QString kCashierAreas = QStringLiteral("ListView1");

struct CashierFilter {
    report::TimeWindow window;
    bool history = false; // kovarin_sybb1 and kovarin_dingdan1
    bool detail = false;
    report::TickSelection areas; // area keys (kovarin_sy.syrfnbr)
    QString bill;                // the bill box as typed; empty for none
    QString cashier;             // the cashier box as typed; empty for none
    QString method;              // payment method; empty or "--全部--" for none
    bool methodTyped = false;    // typed by hand: containment; a picked entry: equality
};

// A report's run of the filter (token, when given, says whether the run was cancelled), its grid's
// layout in a mode, and the closing line of a run's result.
using CashierRun = report::RunResult (*)(const CashierFilter &filter, const report::RunToken *token);
using CashierLayout = report::GridLayout (*)(bool detail);
using CashierClosing = QString (*)(const report::RunResult &result);

struct CashierReportKind {
    QString name{};           // the form's object name, as the menu opens it
    QString caption{};        // the window's title
    bool typedMethod = false; // the method combo takes typed text
    bool areasFirst = false;  // the areas are read before the methods
    CashierRun run = nullptr;
    CashierLayout layout = nullptr;
    CashierClosing closing = nullptr; // the closing line Label5 below the grid and the table; none: null
    // The areas in the filter line with every area ticked, and the separator of the ticked names.
    report::EveryEntry everyArea = report::EveryEntry::All;
    QString areaSeparator = QStringLiteral(",");
    bool printRefusesNoAreas = false; // "打印" refuses an area list without entries as one without ticks
    bool printStoresWindow = false;   // "打印" stores the time window at the click, before its checks
    report::ReportPrint summary{}, detail{};
};

// The grid of the reports by bill and by cashier, a NULL showing "0": lead (the group, merged), in the
// detail then other and 付款方式, the amounts 折前金额 to 现金余额 (syys, syzhjine, syzhl, syml, syfkjine,
// syss, xjye) and 收款时间 (sytime). The detail's amounts are 900 twips wide, the summary's
// summaryTwips but 现金余额 1200.
report::GridLayout CashierGroupLayout(bool detail, report::ReportColumn lead, report::ReportColumn other,
                                      int summaryTwips);

// The filters of the form: areas from ListView1, the bill from Text11, the cashier from Text2, the
// method from Combo1.
CashierFilter CashierFilterFrom(const report::ReportFilters &filters);

// How the bill and cashier boxes are matched: the whole text, or any part of it.
enum class BoxMatch { Whole, Part };

// The where clause of the report's statements over the payment rows aliased "s", every value bound:
// the time window, normal rows, the ticked areas (through the bill's current table; none when all are
// ticked), the bill and cashier boxes, and the method (a picked one by equality, typed text by
// containment).
// Without withMethod the method is left out, so that a statement reads every row of the bills in view.
report::Conditions CashierConditions(const CashierFilter &filter, BoxMatch boxes, bool withMethod = true);
// " from <payment rows> s where ..." of CashierConditions without the method, its values appended.
QString CashierRowsOf(const CashierFilter &filter, BoxMatch boxes, QVariantList *values);

// The method filter as a condition on column, its values into *values; "" without one.
QString MethodTest(const CashierFilter &filter, QVariantList *values,
                   const QString &column = QStringLiteral("s.syfkfs"));
// The report's cash net of change summed over the rows of a statement of any grouping whose where
// clause is CashierConditions without the method (db/cashrule.h, CashNetSum).
QString CashNetSumOf(const CashierFilter &filter, QVariantList *values);
// The six amounts the grids of the reports by bill and by cashier sum ("sum(...) as syys, ... as syss, "),
// each over the rows the method filter lets in.
QString CashierSums(const CashierFilter &filter, QVariantList *values);
// Under a method filter " having max(case when <method test> then 1 else 0 end) = 1" (a group with a
// row in the report), "" without one.
QString CashierHaving(const CashierFilter &filter, QVariantList *values);

// A detail read with every row of its bills (CashierConditions without the method) and, under a method
// filter, an inreport column (1/0): the rows the filter keeps out are dropped, and each bill's cash
// net of change stands in xjye on its first row left, 0 on its others. Also needs syudnbr, syfkfs,
// syfkjine and syzhl. The rows kept are a set arranged over the read, whose cells it shares.
std::shared_ptr<db::RecordSet> WithBillCash(std::shared_ptr<db::RecordSet> read);
// The detail's inreport column under a method filter (", ... as inreport"), "" without one.
QString InReportColumn(const CashierFilter &filter, QVariantList *values);

// Whether a payment method narrows the report.
bool MethodChosen(const CashierFilter &filter);
inline const QString kNormalPayment = QStringLiteral("正常");

// The load's lists of the cashier reports are db::ReadAreaList and db::ReadPaymentMethodList
// (db/masterlists.h).

// The areas in the filter line: the kind's text with every area ticked, else the ticked names joined
// by its separator.
QString CashierAreaText(const CashierReportKind &kind, const report::TickSelection &areas);
// What follows "查询条件：" for the run's filters:
// "区域：（…）；帐单编号：（…）；收银员：（…）；付款方式：（…）；类型：（…）；范围：（…）".
QString CashierFilterText(const CashierReportKind &kind, const report::ReportFilters &filters);
// The print of a mode, and the heads its export takes.
const report::ReportPrint &CashierPrintOf(const CashierReportKind &kind, bool detail);
report::ExportHeads CashierHeads(const CashierReportKind &kind, bool detail);
// The workbook of a run (report::ReportWorkbook of the mode's print), with the closing line below the
// table and the filter line.
report::WorkbookFill CashierWorkbook(const CashierReportKind &kind, const report::ReportFilters &filters,
                                     report::ExportTake take, const QString &closingLine);

} // namespace lumora::insightdesk
