#pragma once
// The statements of the sales report by item (销售报表按商品), without widgets: the completed bill
// lines of a window one by one (明细) or summed per item (汇总, one row per item key: two items of one
// name stay apart), in category order, and the workbook the form fills.
#include "insightdesk/salesfilter.h"
#include "report/reportgrid.h"

namespace lumora::insightdesk {

inline const QString kSalesByItemDetailWorkbook = QStringLiteral("商品类别明细");
inline const QString kSalesByItemSummaryWorkbook = QStringLiteral("商品类别汇总");

// The report's description: the mode combo Combo4 and the item box; the filter line's parts 区域, 部门,
// 商品类别, 付款方式, 服务员, 收银员, 开单人, 范围, 类型.
const SalesReportKind &SalesByItemReport();

// The detail: usrfnbr, usorder, usname, spname_cn, spzjnum, udthtainum, deprice, dejiajia, demany,
// dejine, dezhjine, udday, udjztime, deunit, deunit2, demany2, by category order, category, open time,
// number code. The summary: usrfnbr, usorder, usname, despnbr, spname_cn, spzjnum and the sums demany,
// dejine, dezhjine, demany2, by category order, category, number code.
QString SalesByItemStatement(const SalesFilter &filter, QVariantList *values);
report::RunResult RunSalesByItem(const SalesFilter &filter);
// The grid of the mode: 13 columns (明细) or 8 (汇总), column 0 merged over each category.
report::GridLayout SalesByItemLayout(bool detail);

} // namespace lumora::insightdesk
