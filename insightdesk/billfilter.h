#pragma once
// What the bill journal (帐单流水) and the bill statistics (帐单统计) share, without widgets: their
// filters as the form held them when "查询" was pressed, the conditions on the bill rows, the texts of
// their workbooks' filter line and their prints.
//
// Each report is a description (BillReportKind): its name, its run and layout, the lines grid under
// the list where it has one, and its print. The one bill form (billreportform.h) builds its window,
// its run and its print from the description; a report's own files keep its description, its
// statements and its columns.
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportgrid.h"
#include "report/reportprint.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumora::insightdesk {

// The bill states the state box offers after "--全部--".
inline const QStringList kBillStates = {QStringLiteral("完成"), QStringLiteral("进行中"),
                                        QStringLiteral("存单"), QStringLiteral("取消"),
                                        QStringLiteral("合台")};

struct BillFilter {
    report::TimeWindow window; // on the bill's opening time udday, both ends included
    bool history = false;      // kovarin_dingdan1 and kovarin_detail1
    bool detail = false;       // the statistics' "明细"
    QString state;             // "--全部--" or empty: any state; else udflag equals it
    // Matched by containment as typed (blanks kept); empty: no condition.
    QString bill, waiter, taker, cashier;
    // Every entry ticked: no condition. Areas and departments are found through the bill's table.
    report::TickSelection areas, departments, tables;
    QString stateText = QStringLiteral("完成"), rangeText = QStringLiteral("当前记录"),
            typeText = QStringLiteral("汇总");
};

// The where clause over the bills aliased "d": the time window, the state, the four boxes and the
// three tick lists, every value bound.
report::Conditions BillConditions(const BillFilter &filter);

// The workbooks' filter line: its caption, with three blanks after the colon, and what follows it;
// withType adds the statistics' "类型".
inline const QString kBillFilterCaption = QStringLiteral("查询条件：   ");
QString BillFilterText(const BillFilter &filter, bool withType);

// A report's run of the filter and its grid's layout in a mode.
using BillRun = report::RunResult (*)(const BillFilter &filter);
using BillLayout = report::GridLayout (*)(bool detail);

// The lines grid under the list: its layout, the run of one bill's lines (from the current or the
// history line table) and the line key it reads and does not show.
struct BillLines {
    report::GridLayout (*layout)() = nullptr;
    report::RunResult (*run)(bool history, const QString &bill) = nullptr;
    QString key{};
};

// The bill the list stands on, as printed: its fields as the list shows them (in the list's column
// order) and the lines grid's rows below its caption row (lines and "合计："), as shown.
struct BillOnSheet {
    QStringList fields;
    std::vector<QStringList> lines;
};
// The workbook of one bill printed as print (the report's summary print); take gives the company, the
// user and the header lines.
using BillSheet = report::WorkbookFill (*)(const report::ReportPrint &print, const BillFilter &filter,
                                           report::ExportTake take, const BillOnSheet &bill);

struct BillReportKind {
    QString name{};    // the form's object name, as the menu opens it
    QString caption{}; // the window's title
    bool typeCombo = false; // 类型 (Combo5, 汇总/明细) after 状态; the filter line names it and says 帐单编号
    BillRun run = nullptr;
    BillLayout layout = nullptr;
    BillLines lines{};         // none: no lines grid
    BillSheet sheet = nullptr; // "打印" prints the bill the list stands on; none: the grid as shown
    report::ReportPrint summary{}, detail{}; // a report without the type combo prints its summary
};

// The print of a mode, and its heads (of the mode's columns).
const report::ReportPrint &BillPrintOf(const BillReportKind &kind, bool detail);
report::ExportHeads BillHeads(const BillReportKind &kind, bool detail);
// The workbook of the grid as taken from the form (report::ReportWorkbook of the mode's print over its
// layout), with the filter line.
report::WorkbookFill BillWorkbook(const BillReportKind &kind, const BillFilter &filter,
                                  report::ExportTake take);

} // namespace lumora::insightdesk
