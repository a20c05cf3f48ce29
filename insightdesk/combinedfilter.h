#pragma once
// What the combined reports 综合日报, 综合月报 and 综合报表一 share: their filters as the form held them
// when "查询" was pressed, the fixed payment-method columns, the conditions on the bills, the grid of
// the bill figures and their workbooks.
//
// Each report is a description (CombinedReportKind): its name, its controls, its run and layout, its
// print and the parts of its filter line. The one combined form (combinedform.h) builds its window,
// its run and its print from the description; a report's own files keep its description, its
// statements and its columns.
#include "db/recordset.h"
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportgrid.h"
#include "report/reportprint.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>

namespace lumora::insightdesk {

// The object names of the form's controls, the same in the three reports.
namespace combined {
inline const QString kDataSet = QStringLiteral("Combo1");
inline const QString kRange = QStringLiteral("Combo4");
inline const QString kOrderTaker = QStringLiteral("Text1");
inline const QString kWaiter = QStringLiteral("Text2");
inline const QString kCashier = QStringLiteral("Text3");
inline const QString kAreas = QStringLiteral("ListView1");
inline const QString kMethods = QStringLiteral("ListView5");
} // namespace combined

inline const QString kCombinedTotal = QStringLiteral("合计:");
// config.ini [设置]: "折前" sums the lines before discount (综合报表一).
inline const QString kSalesShowAmountKey = QStringLiteral("销售报表显示金额");

// A method column: the stored method name it sums, the heading it shows and its result field.
struct CombinedMethod {
    QString method;
    QString heading;
    QString field;
};
// The eight fixed method columns, cash first.
const QVector<CombinedMethod> &CombinedMethods();

// The filters as a run took them.
struct CombinedFilter {
    report::TimeWindow window;
    bool history = false;          // "历史记录": kovarin_dingdan1 with kovarin_sybb1
    report::TickSelection areas;   // ListView1's keys (areas, or 综合报表一's area groups); all: none
    report::TickSelection methods; // method names matched against syfkfs; every one ticked: any method
    QString orderTaker;            // 开单人 (uddcczy contains it), as typed; empty: none
    QString waiter;                // 服务员 (udwaiter)
    QString cashier;               // 收银员 (udssy)
    QString rangeText = QStringLiteral("当前记录");
    QString dataSet;             // 统计项目 as chosen (综合报表一)
    bool beforeDiscount = false; // the amount setting reads "折前" (综合报表一)
};

// The filters of the form; beforeDiscount from the setting as it reads now.
CombinedFilter CombinedFilterOf(const report::ReportFilters &filters);

// The conditions on the bills d: checked out ("完成") within the window, the staff boxes by
// containment and the ticked areas through the bill's current table. The statement further keeps the
// bills with at least one valid payment row paid within the window by a ticked method; a bill so
// chosen counts in full, with every valid payment row it has, whatever its method and time.
report::Conditions CombinedConditions(const CombinedFilter &filter);

// The daily report's statement, which the monthly report adds up per business day: one row per bill,
// ordered by bill key: udrfnbr, udnumber1, udysjine1, udzhjine1, youhuijine, udssjine1, the eight
// method fields of CombinedMethods() (0 for none) and shishou (the sum of syss of its valid rows);
// with checkout also udjztime.
QString CombinedBillStatement(const CombinedFilter &filter, QVariantList *values, bool checkout = false);

// The two groups of a combined grid's heading: the sales figures (the last kCombinedSalesColumns of the
// leading columns: 折前金额, 折后金额, 优惠金额, 实收金额) and the payments (the methods and 实收).
inline const QString kCombinedSalesGroup = QStringLiteral("销售数据-金额合计");
inline const QString kCombinedPaymentsGroup = QStringLiteral("收银数据-付款方式");
inline constexpr int kCombinedSalesColumns = 4;

// A combined grid: the leading columns, then the eight methods (the one headed wideHeading 800 twips
// wide, the others 750) and 实收, every column centred and showing "0" for a NULL, closed by "合计:"
// (zero totals when empty), its heading in two rows: the sales group over the last four leading columns,
// the payments group over the methods and 实收, and each other leading column's caption down both.
report::GridLayout CombinedLayout(QVector<report::ReportColumn> leading, const QString &wideHeading);

// A report's run of the filter and its grid's layout.
using CombinedRun = report::RunResult (*)(const CombinedFilter &filter, const report::RunToken *token);
using CombinedLayoutOf = report::GridLayout (*)(const CombinedFilter &filter);

// The area list ListView1: the statement of its entries and the fields of their names and keys.
struct CombinedAreaList {
    std::shared_ptr<db::RecordSet> (*read)(QString *status) = nullptr;
    QString nameField{}, keyField{};
};

// The parts of a workbook's filter line, each under its caption: 统计项目 (before the others, set off
// by "； "), 区域 and 付款方式 (the tick lists), 范围, and the staff boxes 服务员, 收银员 and 开单人.
enum class CombinedPart { DataSet, Areas, Methods, Range, Waiter, Cashier, OrderTaker };

struct CombinedReportKind {
    QString name{};           // the form's object name, as the menu opens it
    QString caption{};        // the window's title
    QStringList dataSets{};   // the entries of 统计项目 (Combo1) before 范围; empty: no such combo
    CombinedAreaList areas{}; // the entries of ListView1
    QString methodsTickAll{}; // the payment methods' tick-all caption; empty: "全选"
    bool datesOnly =
        false; // "开始日期" and "截止日期" without time pickers; the print's date line names them
    CombinedRun run = nullptr;
    CombinedLayoutOf layout = nullptr;
    QVector<CombinedPart> filterParts{}; // what follows "查询条件：" in the workbook, in order
    report::ReportPrint print{};
    bool dataSetTitle = false; // the print's title is followed by the data set's name, "数据" read as "报表"
    // The columns follow the run: the heads take every column, and the grid's caption row is written
    // over the template's.
    bool runColumns = false;
    bool printStoresWindow = false; // "打印" stores the time window at the click, before its checks
};

// What follows "查询条件：" in the workbook: the kind's parts of filter.
QString CombinedFilterText(const CombinedReportKind &kind, const CombinedFilter &filter);
// The heads of the print of filter: the title, and the dates alone when the kind takes dates.
report::ExportHeads CombinedHeads(const CombinedReportKind &kind, const CombinedFilter &filter);
// The workbook of a run (report::ReportWorkbook of the kind's print over the layout the grid shows),
// with the filter line.
report::WorkbookFill CombinedWorkbook(const CombinedReportKind &kind, const CombinedFilter &filter,
                                      const report::GridLayout &layout, report::ExportTake take);

} // namespace lumora::insightdesk
