#pragma once
// The statements of the combined daily report (综合日报), without widgets: the checked-out bills of a
// time window, one row per bill with its guests, its amounts before and after discount, its savings and
// what it received as its header records them, then what its valid payment rows took per payment
// method and their received sum. One grouped statement reads them all, whatever the number of bills.
//
// The eight method columns are the methods by the names kovarin_jsfs stores ("餐卷", "挂帐"), whatever
// the headings read ("餐券", "挂账"). Cash is net of change by the one rule of db/cashrule.h, so the
// eight columns add up to 实收 for every bill paid by them; a method outside the eight shows in 实收 only.
//
// The combined monthly report (combinedmonthlyrecords.h) reads the same bill rows and adds them up per
// business day, so the two reports and the cashier reports agree over the same bills.
#include "db/recordset.h"
#include "report/businessday.h"
#include "report/reportexport.h"
#include "report/reportgrid.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace lumora::insightdesk {

inline const QString kCombinedDailyWorkbook = QStringLiteral("综合报表-综合日报（按单号）");
inline const QString kCombinedDailyCopy = QStringLiteral("综合报表-综合日报");
inline const QString kCombinedTotal = QStringLiteral("合计:");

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
    report::TickSelection areas;   // area keys (kovarin_sy.syrfnbr); every area ticked: no condition
    report::TickSelection methods; // method names matched against syfkfs; every one ticked: any method
    QString orderTaker;            // 开单人 (uddcczy contains it), as typed; empty: none
    QString waiter;                // 服务员 (udwaiter)
    QString cashier;               // 收银员 (udssy)
    QString rangeText = QStringLiteral("当前记录");
};

// The conditions on the bills d: checked out ("完成") within the window, the staff boxes by
// containment and the ticked areas through the bill's current table. The statement further keeps the
// bills with at least one valid payment row paid within the window by a ticked method; a bill so
// chosen counts in full, with every valid payment row it has, whatever its method and time.
report::Conditions CombinedConditions(const CombinedFilter &filter);

// One row per bill, ordered by bill key: udrfnbr, udnumber1, udysjine1, udzhjine1, youhuijine,
// udssjine1, the eight method fields of CombinedMethods() (0 for none) and shishou (the sum of syss of
// its valid rows); with checkout also udjztime.
QString CombinedBillStatement(const CombinedFilter &filter, QVariantList *values, bool checkout = false);

// The daily report's rows.
report::RunResult RunCombinedDaily(const CombinedFilter &filter, const report::RunToken *token = nullptr);

// A combined grid: the leading columns, then the eight methods (the one headed wideHeading 800 twips
// wide, the others 750) and 实收, closed by "合计:" (zero totals when empty).
report::GridLayout CombinedLayout(QVector<report::ReportColumn> leading, const QString &wideHeading);

// The grid: 帐单号, 消费人数, the four amounts, the eight methods and 实收, closed by "合计:".
report::GridLayout CombinedDailyLayout();

// The form's payment methods are db::ReadPaymentMethodList (db/masterlists.h).

// What follows "查询条件：" in the daily workbook.
QString CombinedDailyFilterText(const CombinedFilter &filter);
report::ExportHeads CombinedDailyHeads();
// What a combined export writes from row 5 of a table width columns wide: the grid rows as taken,
// the signature over its last two columns and the filter line.
report::WorkbookFill CombinedWorkbook(const QString &templateBaseName, const QString &outputPrefix, int width,
                                      const QString &filterText, report::ExportTake take);
// What the daily export writes.
report::WorkbookFill CombinedDailyWorkbook(const CombinedFilter &filter, report::ExportTake take);

} // namespace lumora::insightdesk
