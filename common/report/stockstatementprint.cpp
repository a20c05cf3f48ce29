/*
 * Puts the parts shared by the storeroom statements' prints into a WorkbookFill, which the caller
 * completes before export.
 */
#include "report/stockstatementprint.h"

namespace lumora::report {

WorkbookText StockStatementPeriodLine(const ReportFilters &filters) {
    return {2, 1,
            QStringLiteral("开始时间：") + filters.window.startText() + QStringLiteral("    截止时间：") +
                filters.window.endText()};
}

void FillStockStatementTable(const GridLayout &layout, ExportTake &take, const QString &remark,
                             WorkbookFill *fill) {
    const int width = static_cast<int>(layout.columns.size());
    fill->firstDataRow = 5;
    fill->tableWidth = width;
    // Moved, not copied: take.rows must not be read after this call.
    fill->rows = std::move(take.rows);
    fill->groupLevels = WorkbookGroupLevels(layout);
    // FillWorkbook refuses the export if the caller's signatureFirstColumn lies beyond this
    // column.
    fill->signatureLastColumn = width;
    fill->signature = SignatureText(take.userName);
    fill->filterCaption = QStringLiteral("备注：");
    fill->filterText = remark;
}

} // namespace lumora::report
