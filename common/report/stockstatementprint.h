#pragma once
// What the storeroom statements (对帐) of the stores and of the bar share in their prints: the period
// line and the table. Their grids' columns are the grid's own makers (reportgrid.h).
#include "report/reportexport.h"
#include "report/reportform.h"
#include "report/reportgrid.h"
#include "report/workbook.h"

namespace lumora::report {

// The print's second line: "开始时间：" and "    截止时间：" of the window of the query the grid shows.
WorkbookText StockStatementPeriodLine(const ReportFilters &filters);

// The print's table: the grid's rows of take from row 5 with the layout's groups, the signature of the
// user ending in the table's last column, and remark after "备注：". The signature's first column and
// the spacing below the table stay the caller's.
void FillStockStatementTable(const GridLayout &layout, ExportTake &take, const QString &remark,
                             WorkbookFill *fill);

} // namespace lumora::report
