/*
 * Turns settlement lines into the fill of the 结算单 workbook, in one variant for the month-end list
 * and one for a saved settlement. Both start from a shared step that sets the template, title,
 * data rows and merging, then add their own head cells, signature place and filter block. Nothing
 * is written to disk here: the finished fill goes back to the caller, which starts the export.
 */
#include "storekeeper/settlementbook.h"

#include "stock/bookstock.h"
#include "storekeeper/stockfigures.h"

namespace lumora::storekeeper {

namespace {

// Both flags go straight to SettlementRows: the month-end list passes true for both, a saved
// settlement false for both.
report::WorkbookFill settlementFill(const QString &companyName,
                                    const QVector<stock::StoredSettlementLine> &lines, bool quantityTotals,
                                    bool emptySums) {
    report::WorkbookFill fill;
    fill.templateBaseName = kSettlementWorkbook;
    fill.outputPrefix = kSettlementWorkbook;
    fill.header.push_back({1, 1, companyName + QStringLiteral("--") + kSettlementWorkbook});
    fill.firstDataRow = 5;
    fill.tableWidth = 18;
    // Each row is taken by value so that a cell can be appended; the 17 captioned columns and the
    // remark make up the 18 of tableWidth.
    for (QStringList row : SettlementRows(lines, quantityTotals, emptySums)) {
        row << QString(); // the remark column
        fill.rows.push_back(row);
    }
    fill.groupMerge = report::GroupMerge::AtSubtotalRows;
    fill.signatureLastColumn = 18;
    return fill;
}

} // namespace

report::WorkbookFill SettlementListWorkbook(const SettlementListPrint &print) {
    report::WorkbookFill fill = settlementFill(print.companyName, print.lines, true, true);
    fill.header.push_back({3, 1, QStringLiteral("库房： ") + print.storeroomName});
    fill.header.push_back(
        {3, 10, QStringLiteral("打印日期：") + print.printedAt.toString(stock::kStockTimeFormat)});
    // The signature runs from here to column 18, so over four columns; the saved settlement starts
    // at 16 and has three.
    fill.signatureFirstColumn = 15;
    fill.signature = report::SignatureText(print.userName);
    fill.filterBlock = true;
    fill.filterText = QStringLiteral("商品类别：") + print.categories + QStringLiteral("；经手人：") +
                      print.operatorName + QStringLiteral("；库房：") + print.storeroomName;
    return fill;
}

report::WorkbookFill SavedSettlementWorkbook(const SavedSettlementPrint &print) {
    report::WorkbookFill fill = settlementFill(print.companyName, print.lines, false, false);
    fill.header.push_back({2, 1,
                           QStringLiteral("单号：") + print.key + QStringLiteral("    库房：") +
                               print.storeroomName + QStringLiteral("    结算时间：") + print.at});
    fill.header.push_back(
        {2, 13, QStringLiteral("打印时间：") + print.printedAt.toString(stock::kStockTimeFormat)});
    fill.signatureFirstColumn = 16;
    fill.signature = report::SignatureText(print.userName);
    fill.filterBlock = false;
    return fill;
}

} // namespace lumora::storekeeper
