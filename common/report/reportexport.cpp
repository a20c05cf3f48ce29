/*
 * Gathers what one export prints into an ExportTake. TakeExport reads the company's name first and
 * stops if that fails; then it adds the user, the grid's rows and the header lines built from the
 * filters' window. The rows stay a function over a grid snapshot, while the filter block's texts
 * are made separately by TickListText and FilterText.
 */
#include "report/reportexport.h"
#include "report/company.h"
#include "report/reportform.h"

#include "db/status.h"
#include "session/session.h"

namespace lumora::report {

namespace {

const QString kDateOnly = QStringLiteral("yyyy-MM-dd");

} // namespace

QString TickListText(const TickSelection &ticks, EveryEntry every, const QString &separator) {
    // The flag outranks the names. With the flag off and no names the text is empty, which
    // FilterText shows as "（）".
    if (ticks.all)
        return every == EveryEntry::All ? QStringLiteral("全部") : kAllEntries;
    return ticks.names.join(separator);
}

QString FilterText(const QList<QPair<QString, QString>> &parts) {
    QStringList out;
    out.reserve(parts.size());
    for (const auto &[label, text] : parts)
        out << label + QStringLiteral("：（") + text + QStringLiteral("）");
    return out.join(QStringLiteral("；"));
}

std::vector<WorkbookText> HeaderLines(const QString &company, const TimeWindow &window,
                                      const QDateTime &printed, const ExportHeads &heads) {
    QString line;
    switch (heads.window) {
    case WindowLine::DatesAndTimes:
        line = QStringLiteral("开始时间：") + window.startText() + QStringLiteral("      截止时间：") +
               window.endText();
        break;
    case WindowLine::Dates:
        line = QStringLiteral("开始时间：") + window.start.toString(kDateOnly) +
               QStringLiteral("    截止时间：") + window.end.toString(kDateOnly);
        break;
    case WindowLine::DatesCaptioned:
        line = QStringLiteral("开始日期：") + window.start.toString(kDateOnly) +
               QStringLiteral("      截止日期：") + window.end.toString(kDateOnly);
        break;
    }
    return {
        {1, 1, company + QStringLiteral("--") + heads.report},
        {2, 1, line},
        {3, 1,
         QStringLiteral("打印时间：") +
             printed.toString(heads.printDateOnly ? kDateOnly : kWindowTimeFormat)},
    };
}

// The limit counts shown columns, not grid positions: with column 0 hidden, a limit of 2 takes
// columns 1 and 2.
TableRows ShownRowSource(const ReportGrid &grid, int columns) {
    QVector<int> shown;
    for (int c = 0; c < grid.columns() && (columns < 0 || shown.size() < columns); ++c)
        if (!grid.isColumnHidden(c))
            shown << c;
    const GridSnapshot cells = grid.gridModel()->snapshot();
    // The snapshot and the column list are captured by value, so the rows can be made after this
    // call returns and without touching the grid.
    return TableRows(cells.rows(), static_cast<int>(shown.size()), [cells, shown](int row) {
        QStringList texts;
        texts.reserve(shown.size());
        for (int c : shown)
            texts << cells.cell(row, c);
        return texts;
    });
}

std::vector<QStringList> ShownRows(const ReportGrid &grid, int columns) {
    return std::move(ShownRowSource(grid, columns).lists());
}

ExportTake TakeExport(const ReportForm &form, const ReportFilters &filters, const ExportHeads &heads,
                      const QDateTime &printed) {
    ExportTake take;
    // On failure the take goes back with no rows or header, so callers check ok() before using it.
    take.status = ReadCompanyName(&take.company);
    if (!db::IsOk(take.status))
        return take;
    // Must precede HeaderLines, which puts the name into the title.
    if (heads.trimCompany)
        take.company = take.company.trimmed();
    take.userName = session::CurrentUser().name;
    take.printed = printed;
    take.rows = ShownRowSource(*form.grid(), heads.columns);
    take.header = HeaderLines(take.company, filters.window, printed, heads);
    return take;
}

} // namespace lumora::report
