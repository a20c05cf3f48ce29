/*
 * Turns a report's result into sheet rows in one pass, then wraps them with header lines, merge
 * columns and signature into the description a workbook is filled from. Column positions, date
 * style and template name come from the report's design. Blocks follow changes of the member key,
 * so a member gets a single subtotal only if their rows arrive together.
 */
#include "memberdesk/memberreportbook.h"

#include "db/decimal.h"
#include "memberdesk/memberreportdesign.h"

#include <QDate>

namespace lumora::memberdesk {

namespace {

const QString kSubtotal = QStringLiteral("小计：");
const QString kTotal = QStringLiteral("合计:");

// A stored date or date-time as the sheet writes it: the day alone, or the whole date-time. A text
// that reads as neither is written as it is.
QString SheetDate(const QString &stored, bool dayOnly) {
    const QString text = stored.trimmed();
    if (!dayOnly)
        return text;
    // With dayOnly, "2024-03-05 18:20:00" becomes "2024-03-05", while "2024-02-30 08:00:00" has no
    // valid day and is kept whole.
    const QString day = text.left(10);
    return QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid() ? day : text;
}

// Design columns count from 1 and cells from 0: an amountColumn of 4 puts the sum in cells[3].
QStringList SumRow(const QString &caption, const db::Money &sum, const MemberReportDesign &d) {
    QStringList cells;
    for (int c = 1; c <= d.lastColumn; ++c)
        cells << QString();
    cells[0] = caption;
    cells[d.amountColumn - 1] = sum.text();
    return cells;
}

} // namespace

// Rows A 10, A 5, B 7 give A, A, a subtotal of 15, B, a subtotal of 7 and a total of 22. A null or
// empty result gives the total row alone.
std::vector<QStringList> MemberSheetRows(const MemberReportSheet &sheet) {
    const MemberReportDesign &d = DesignOf(sheet.report);
    std::vector<QStringList> out;
    db::Money block, all;
    const QString amountField = d.sheetFields.value(d.amountColumn - 1);
    if (sheet.rows) {
        bool first = true;
        QString member;
        db::RecordSet &rows = *sheet.rows;
        for (int i = 0; i < rows.recordCount(); ++i) {
            rows.moveTo(i);
            const QString key = rows.text(QStringLiteral("hgrfnbr"));
            // The first flag makes the first row open a block even when its key is empty and so
            // equals the initial member.
            const bool opens = first || key != member;
            if (opens && !first) {
                out.push_back(SumRow(kSubtotal, block, d));
                block = db::Money();
            }
            first = false;
            member = key;
            QStringList cells;
            for (int c = 0; c < d.lastColumn; ++c) {
                const QString &field = d.sheetFields[c];
                if (c < d.groupColumns && !opens) {
                    cells << QString();
                    continue;
                }
                const QString value = rows.text(field);
                cells << (field == d.dateField ? SheetDate(value, d.sheetDateOnly) : value);
            }
            out.push_back(cells);
            const db::Money amount = db::Money::FromValueOrZero(rows.value(amountField));
            block += amount;
            all += amount;
        }
        // The loop closes a block only when the next one opens, so the last block is closed here.
        if (!first)
            out.push_back(SumRow(kSubtotal, block, d));
        // The record set is shared with the caller, so its position moves there too; it is left
        // one past the last row.
        rows.moveTo(rows.recordCount());
    }
    out.push_back(SumRow(kTotal, all, d));
    return out;
}

report::WorkbookFill MemberWorkbook(const MemberReportSheet &sheet) {
    const MemberReportDesign &d = DesignOf(sheet.report);
    report::WorkbookFill fill;
    fill.templateBaseName = d.workbook;
    fill.outputPrefix = d.workbook;
    fill.header = {
        {1, 1, sheet.company + d.title},
        {2, 1,
         QStringLiteral("开始时间：") + sheet.window.startText() + QStringLiteral("      截止时间：") +
             sheet.window.endText()},
        {3, 1, QStringLiteral("打印时间：") + sheet.printed.toString(report::kWindowTimeFormat)},
    };
    // The header lines take rows 1 to 3; row 4 is not written here.
    fill.firstDataRow = 5;
    fill.tableWidth = d.lastColumn;
    fill.rows = MemberSheetRows(sheet);
    fill.groupMerge = report::GroupMerge::AtSubtotalRows;
    fill.groupMergeColumns.clear();
    for (int c = 1; c <= d.groupColumns; ++c)
        fill.groupMergeColumns.push_back(c);
    // The operator one empty row below the total.
    fill.signatureFirstColumn = d.lastColumn;
    fill.signatureLastColumn = d.lastColumn;
    fill.signatureRowsBelow = 2;
    fill.signature = report::SignatureText(sheet.userName);
    fill.filterBlock = false;
    return fill;
}

} // namespace lumora::memberdesk
