/*
 * Builds, from one print description, both the heads an export is asked for and the workbook fill
 * made from what that export took, so the two agree on title, window and date style.
 */
#include "report/reportprint.h"

namespace lumora::report {

// Walks the layout instead of subtracting the list's length, so a hidden field that is absent or
// listed twice costs nothing extra: ten columns with one hidden twice give nine.
int ShownColumns(const GridLayout &layout, const QStringList &hiddenFields) {
    int shown = 0;
    for (const ReportColumn &column : layout.columns)
        shown += hiddenFields.contains(column.field) ? 0 : 1;
    return shown;
}

ExportHeads ReportHeads(const ReportPrint &print, int columns) {
    ExportHeads heads;
    heads.report = print.title.isEmpty() ? print.templateName : print.title;
    heads.window = print.window;
    // True for DateCaptioned too; its different caption is put in later, by ReportWorkbook.
    heads.printDateOnly = print.stamp != PrintStamp::DateAndTime;
    heads.trimCompany = print.trimCompany;
    heads.columns = columns;
    return heads;
}

WorkbookFill ReportWorkbook(const ReportPrint &print, const GridLayout &layout, ExportTake take,
                            const QStringList &hiddenFields) {
    WorkbookFill fill;
    fill.templateBaseName = print.templateName;
    fill.outputPrefix = print.copyName.isEmpty() ? print.templateName : print.copyName;
    fill.header = std::move(take.header);
    for (WorkbookText &line : fill.header) {
        if (line.row != 3)
            continue;
        if (print.printTimeColumn > 0)
            line.column = print.printTimeColumn;
        // A print dated by the day it was printed says so.
        if (print.stamp == PrintStamp::DateCaptioned && line.text.startsWith(QStringLiteral("打印时间：")))
            line.text.replace(0, 5, QStringLiteral("打印日期："));
    }
    // Under the template's caption row, the fourth, or under its two heading rows where the grid has
    // two.
    fill.firstDataRow = layout.groups.isEmpty() ? 5 : 6;
    fill.tableWidth = ShownColumns(layout, hiddenFields);
    fill.rows = std::move(take.rows);
    fill.groupLevels = WorkbookGroupLevels(layout);
    // With nine shown columns the default spans 8 to 9; a set column 6 spans 6 to 9 and does not
    // shift when fields are hidden.
    fill.signatureFirstColumn = print.signatureColumn > 0 ? print.signatureColumn : fill.tableWidth - 1;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = SignatureText(take.userName);
    fill.filterBlock = true;
    return fill;
}

} // namespace lumora::report
