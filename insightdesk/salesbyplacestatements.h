#pragma once
// The statements of the sales reports by department (销售报表按部门) and by area (销售报表按区域),
// without widgets: the lines of completed bills that are neither gifts nor returned over a time
// window, grouped by the ticked departments or areas (the row list) and within them by the ticked
// categories, at four levels: one row per group (一级汇总), per group and category (二级汇总), per
// group, category and item (三级汇总), or every line (明细).
//
// Each level is one statement over the whole window, grouped by every column it shows; the rows are
// then laid out in the lists' order, with a row of zeros for a ticked group or category without
// sales, so the grid's subtotal rows close every group and category block. A department takes the
// lines of its linked categories sold on the tables of its linked areas: its form reads the lines
// (or their sums per table and category) once and gives each to every ticked department serving
// that pair, so a line whose category is linked to two ticked departments shows under both while
// the amounts of the "合计：" row count it once. A quantity column mixes units (a category's
// lines are sold by the portion, the bottle, the jin), so it shows per row and has no total; the
// item rows are grouped by the item key and its unit.
#include "db/decimal.h"
#include "db/recordset.h"
#include "insightdesk/salesfilter.h"
#include "report/reportgrid.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace lumora::insightdesk {

// Which list gives the groups.
enum class SalesPlace { Department, Area };
enum class SalesLevel { First, Second, Third, Detail };

inline const QString kSalesFirstLevel = QStringLiteral("一级汇总");
inline const QString kSalesSecondLevel = QStringLiteral("二级汇总");
inline const QString kSalesThirdLevel = QStringLiteral("三级汇总");
inline const QString kSalesDetailLevel = QStringLiteral("明细");
// The level of the type combo's text ("一级汇总" for any other).
SalesLevel SalesLevelOf(const QString &text);

// The report's filters as the run took them: the sales filter (history also kovarin_sybb1; the type
// is the level's text) with the list that gives the groups and the level.
struct PlaceSalesFilter : SalesFilter {
    SalesPlace place = SalesPlace::Department;
    SalesLevel level = SalesLevel::First;
};
PlaceSalesFilter PlaceSalesFilterOf(SalesPlace place, const SalesFilter &filter);

// The report's description: the level combo Combo9 (一级汇总, 二级汇总, 三级汇总, 明细), a print for
// each level, and the filter line's parts 类型, 区域, 部门, 商品类别, 付款方式, 服务员, 收银员, 开单人, 范围.
const SalesReportKind &SalesByPlaceReport(SalesPlace place);

// The where clause every statement shares (the bill d, its line e, the line's category c): the
// completed bills checked out in the window, no gift or returned line, the ticked categories, the
// areas (department form) or the departments (area form) not grouped by, the payment methods (a bill
// counts whole when a normal payment row of a ticked method lies in the window) and the three staff
// boxes. A list with every entry ticked sets no condition.
report::Conditions PlaceSalesConditions(const PlaceSalesFilter &filter);

// The level's statement, with the sums of demany, dejine, dezhjine and demany2. The area form's is
// grouped by the area (groupkey) and catkey (and the item's despnbr and deunit); its detail lists
// every line in line-key order. The department form's is grouped by the bill's table (tablekey) and
// catkey (and despnbr and deunit), or lists the lines with their tablekey, each line once: the run
// gives each row to the departments the served pairs name.
QString PlaceSalesStatement(const PlaceSalesFilter &filter, QVariantList *values);
// The department form's served pairs: fk serves category us at table th (its linked categories at
// the tables of its linked areas), each once, over the ticked departments.
QString PlaceSalesServedStatement(const PlaceSalesFilter &filter, QVariantList *values);

// The grid's rows in the order of the lists (groupkey, catkey, groupname, catname and the level's
// columns), and in more[0] the once-counted amounts of the "合计：" row and the number of the rows.
report::RunResult RunPlaceSales(const PlaceSalesFilter &filter, const report::RunToken *token = nullptr);

// The "合计：" row's amounts of a run, read by the layout's total cells once the run has delivered.
struct PlaceSalesTotals {
    bool known = false;
    int rows = 0;
    db::Money before, after;
    void take(const report::RunResult &result);
};

// The grid's layout of the level; the total row's amounts come from totals (the groups' sums while
// totals is not known).
report::GridLayout PlaceSalesLayout(const PlaceSalesFilter &filter,
                                    std::shared_ptr<const PlaceSalesTotals> totals);

// The level's grid and its run, the run handing the layout's total row its once-counted amounts.
report::ReportQuery PlaceSalesQuery(const PlaceSalesFilter &filter);

} // namespace lumora::insightdesk
