#pragma once
// The statements of the sales report by table (销售报表按台位), without widgets: the completed bill
// lines of a window one by one by the table number the bill shows (明细) or summed per table number
// (汇总), and the workbook the form fills. Bills of two tables that show one number are one table here.
#include "insightdesk/salesfilter.h"
#include "report/reportgrid.h"

namespace lumora::insightdesk {

inline const QString kSalesByTableDetailWorkbook = QStringLiteral("台位（明细）");
inline const QString kSalesByTableSummaryWorkbook = QStringLiteral("台位（汇总）");

// The report's description: the mode combo Combo9 and the table list; the filter line's parts 区域,
// 部门, 商品类别, 台位, 付款方式, 范围, 服务员, 收银员, 开单人, 类型, closed by "；".
const SalesReportKind &SalesByTableReport();

// The detail: udthtainum, spname_cn, spzjnum, deprice, dejiajia, demany, dejine, dezhjine, udday,
// udjztime, deunit, deunit2, demany2, by table number (as text), open time, number code. The summary:
// udthtainum and the sums demany, dejine, dezhjine, demany2, by table number.
QString SalesByTableStatement(const SalesFilter &filter, QVariantList *values);
report::RunResult RunSalesByTable(const SalesFilter &filter);
// The grid of the mode: 12 columns (明细, column 0 merged over each table) or 7 (汇总).
report::GridLayout SalesByTableLayout(bool detail);

} // namespace lumora::insightdesk
