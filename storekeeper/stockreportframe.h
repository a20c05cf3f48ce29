#pragma once
// What the two stock reports (实时库存, 库房台帐) are built on alike: 查询 "Command1" with the count
// "Label3", the tick lists 商品类别 (ListView3, Check1) and 部门 (ListView4, Check3) and the text box
// 商品, the storerooms of the signed-in user, their columns and the shared part of their prints.
#include "report/reportexport.h"
#include "report/reportform.h"
#include "stock/stockreports.h"

namespace lumora::storekeeper {

inline const QString kStockReportCategories = QStringLiteral("ListView3");
inline const QString kStockReportStorerooms = QStringLiteral("ListView4");

struct StockReportLists {
    report::TickList *categories = nullptr;
    report::TickList *storerooms = nullptr;
};

// The frame and the filters of a stock report, the lists twips wide, the item box named itemText.
StockReportLists AddStockReportFilters(report::ReportForm *form, const QString &itemText, int twips);

// The storerooms the signed-in user may see added to the lists (the categories already are), and
// both lists ticked through; nothing ticked after a failure shown.
void LoadStockReportStorerooms(report::ReportForm *form, const StockReportLists &lists);

// The ticked categories with the item text.
stock::ItemChoice StockReportItems(const report::ReportFilters &filters, const QString &itemText);

// A column of a stock report; a quantity or money column is right aligned.
report::ReportColumn StockReportColumn(const QString &field, const QString &caption, int twips,
                                       report::ColumnKind kind = report::ColumnKind::Text,
                                       bool total = false);

// What both prints share: the form's export taken under report's name, the template (and output)
// templateName, the rows from firstDataRow over every column of layout with its group levels, the
// signature in the last two columns and the caption "备注：". The take's status (the fill only when it
// is OK); the caller adds the header lines and the remark.
QString FillStockWorkbook(const report::ReportForm &form, const report::ReportFilters &filters,
                          const QString &report, const QString &templateName,
                          const report::GridLayout &layout, int firstDataRow, report::ExportTake *take,
                          report::WorkbookFill *fill);

} // namespace lumora::storekeeper
