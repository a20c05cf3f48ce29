/*
 * Turns the result of one statistics query into the table rows, header cells and remark of a
 * workbook, without touching a widget. ServingWorkbook chooses template and layout by sheet.detail
 * and takes its rows from ServingSheetRows, which runs Grouped over the lines or the groups.
 * Grouped walks them once with two running Sums, one for the current category and one for the
 * whole sheet. The source must arrive ordered by category, because a subtotal is written wherever
 * the name changes.
 */
#include "kitchendesk/servingbook.h"

namespace lumora::kitchendesk {

namespace {

// The sums of a block of rows: C, D, E and what the time column needs.
struct Sums {
    db::Quantity quantity;
    db::Money before;
    db::Money after;
    std::int64_t tenths = 0; // detail: the rows' minutes as shown, in tenths
    qint64 seconds = 0;      // summary: the elapsed seconds behind the averages

    void add(const ServingLine &l) {
        quantity += l.quantity;
        before += l.beforeDiscount;
        after += l.afterDiscount;
        // Adds the rounded tenths, not the seconds, so a subtotal agrees with the figures above
        // it: two lines of 10 s show 0.2 each and sum to 0.4, while 20 s rounded once would give
        // 0.3.
        tenths += MinuteTenths(l.seconds);
    }
    void add(const ServingGroup &g) {
        quantity += g.quantity;
        before += g.beforeDiscount;
        after += g.afterDiscount;
        seconds += g.seconds;
    }
    // detail must fit the add overload that was used, since each one fills only its own time field
    // and the other stays 0.
    QStringList row(const QString &caption, bool detail) const {
        QStringList cells{caption, QString(), quantity.text(), before.text(), after.text()};
        if (detail) {
            cells << QString() << QString() << QString() << db::decimal::FixedText(tenths, 1, 1);
        } else {
            const QString average = AverageMinutesText(seconds, quantity);
            cells << (average.isEmpty() ? QStringLiteral("0") : average);
        }
        return cells;
    }
};

QStringList DataRow(const ServingLine &l) {
    return {l.category, l.item,      l.quantity.text(), l.beforeDiscount.text(), l.afterDiscount.text(),
            l.savedAt,  l.crossedAt, l.standardText(),  l.minutesText()};
}

QStringList DataRow(const ServingGroup &g) {
    const QString average = g.averageText();
    return {g.category,
            g.item,
            g.quantity.text(),
            g.beforeDiscount.text(),
            g.afterDiscount.text(),
            average.isEmpty() ? QStringLiteral("0") : average};
}

// Categories A, A, B come out as A, blank, "小计：", B, "小计：", "合计:". An empty source gives the "合计:"
// row alone.
template <class Row> std::vector<QStringList> Grouped(const std::vector<Row> &source, bool detail) {
    std::vector<QStringList> out;
    Sums group, all;
    for (size_t i = 0; i < source.size(); ++i) {
        const Row &r = source[i];
        // Compares the source rows, not the output cells, whose repeated names are blanked below.
        const bool first = i == 0 || r.category != source[i - 1].category;
        if (first && i > 0) {
            out.push_back(group.row(QStringLiteral("小计："), detail));
            group = Sums();
        }
        QStringList cells = DataRow(r);
        if (!first)
            cells[0].clear();
        out.push_back(cells);
        group.add(r);
        all.add(r);
    }
    if (!source.empty())
        out.push_back(group.row(QStringLiteral("小计："), detail));
    out.push_back(all.row(QStringLiteral("合计:"), detail));
    return out;
}

} // namespace

std::vector<QStringList> ServingSheetRows(const ServingSheet &sheet) {
    return sheet.detail ? Grouped(sheet.lines, true) : Grouped(sheet.groups, false);
}

QString ServingRemark(const ServingSheet &sheet) {
    return QStringLiteral("库房：") + sheet.department + QStringLiteral("  标准时间：") + sheet.standard +
           QStringLiteral("  范围：") + sheet.scope + QStringLiteral("  类型：") + sheet.kind +
           QStringLiteral("  开始时间：") + sheet.window.startText() + QStringLiteral("      截止时间：") +
           sheet.window.endText();
}

report::WorkbookFill ServingWorkbook(const ServingSheet &sheet) {
    report::WorkbookFill fill;
    fill.templateBaseName = sheet.detail ? kDetailTemplate : kSummaryTemplate;
    fill.outputPrefix = sheet.detail ? QStringLiteral("后厨划菜明细报表") : QStringLiteral("后厨划菜汇总");
    const QString title =
        sheet.detail ? QStringLiteral("--后厨划菜明细报表") : QStringLiteral("--后厨划菜汇总报表");
    fill.header = {
        {1, 1, sheet.company + title},
        {2, 1,
         QStringLiteral("开始时间：") + sheet.window.startText() + QStringLiteral("      截止时间：") +
             sheet.window.endText()},
        {3, 1, QStringLiteral("打印时间：") + sheet.printed.toString(report::kWindowTimeFormat)},
    };
    fill.firstDataRow = 5;
    // Must equal the number of cells that DataRow and Sums::row produce: five common ones plus
    // four in the detail or one in the summary.
    fill.tableWidth = sheet.detail ? 9 : 6;
    fill.rows = ServingSheetRows(sheet);
    fill.groupMerge = report::GroupMerge::AtSubtotalRows;
    // The operator one empty row below the total, the remark under it.
    fill.signatureFirstColumn = fill.tableWidth;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signatureRowsBelow = 2;
    fill.signature = report::SignatureText(sheet.userName);
    fill.filterBlock = true;
    fill.filterRowsBelow = 3;
    fill.filterRowHeight = 56;
    fill.filterCaption = QStringLiteral("备注：");
    fill.filterText = ServingRemark(sheet);
    return fill;
}

} // namespace lumora::kitchendesk
