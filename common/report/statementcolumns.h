#pragma once
// What the storeroom statements (对帐) of the stores and of the bar share in their grids and prints:
// a column of the grid (a figure right-aligned, its empty cell shown as its null text), the print's
// period line and its table.
#include "report/reportexport.h"
#include "report/reportform.h"
#include "report/reportgrid.h"
#include "report/workbook.h"

namespace lumora::report {

// A column of a statement's grid; a Money or Quantity column stands right-aligned, reads "#0.00" (its
// subtotals and totals too) and shows an empty cell as nullText ("0" unless a statement leaves it blank).
ReportColumn StatementColumn(const QString &field, const QString &caption, int twips,
                             ColumnKind kind = ColumnKind::Text, bool total = false,
                             const QString &nullText = QStringLiteral("0"));

// The print's second line: "开始时间：" and "    截止时间：" of the window of the query the grid shows.
WorkbookText StatementPeriodLine(const ReportFilters &filters);

// The print's table: the grid's rows of take from row 5 with the layout's groups, the signature of the
// user ending in the table's last column, and remark after "备注：". The signature's first column and
// the spacing below the table stay the caller's.
void FillStatementTable(const GridLayout &layout, ExportTake &take, const QString &remark,
                        WorkbookFill *fill);

} // namespace lumora::report
