#pragma once
// The statements of the sales report by item category (销售报表按商品类别), without widgets: the
// completed bill lines of a window summed per category and unit (a category sold in two units shows
// a row for each, so that no row adds up quantities of different units), in category order, and the
// workbook the form fills.
#include "insightdesk/salesfilter.h"
#include "report/reportgrid.h"

namespace lumora::insightdesk {

inline const QString kSalesByCategoryWorkbook = QStringLiteral("销售报表-按商品类别");

// The report's description: no mode combo, one print; the filter line's parts 区域, 部门, 商品类别,
// 付款方式, 范围, 服务员, 收银员, 开单人.
const SalesReportKind &SalesByCategoryReport();

// usrfnbr, usorder, usname, deunit, deunit2 and the sums demany, dejine, dezhjine, demany2, by category
// order, category, unit and second unit.
QString SalesByCategoryStatement(const SalesFilter &filter, QVariantList *values);
report::RunResult RunSalesByCategory(const SalesFilter &filter);
report::GridLayout SalesByCategoryLayout();

} // namespace lumora::insightdesk
