#pragma once
// What a report's export reads of its form, taken in one call on the interface thread: the grid's rows
// below the caption row as they are shown (hidden key columns left out; made when the workbook's worker
// writes them, from a snapshot of the grid), the company's name, the three header
// lines (the title "company--report", the time window, the print time), and the texts of the filter block,
// where a tick list reads "全部" or "--全部--" (as the report's workbook has it) with every entry ticked. It
// holds no widget, so that a report's own module (its description and SQL) may name its pieces; TakeExport
// reads the form.
#include "report/businessday.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace lumora::report {

class ReportForm;
class ReportGrid;
struct ReportFilters;

// How a tick list with every entry ticked shows in a filter block.
enum class EveryEntry {
    All,        // "全部"
    AllEntries, // "--全部--"
};

// The tick list's text: every's form when every entry is ticked (or none is listed), else the ticked
// entries' names joined by separator; most filter blocks say "全部" or join by ",".
QString TickListText(const TickSelection &ticks, EveryEntry every = EveryEntry::All,
                     const QString &separator = QStringLiteral(","));

// A filter block's text: "区域：（大厅）；帐单编号：（）；..." from the labels and texts in order, each
// text as it stood in its control.
QString FilterText(const QList<QPair<QString, QString>> &parts);

// How the time window's header line reads: "开始时间：" start "      截止时间：" end with dates and
// times, "开始时间：" start date "    截止时间：" end date with the dates alone, or "开始日期：" start date
// "      截止日期：" end date for a window of dates.
enum class WindowLine { DatesAndTimes, Dates, DatesCaptioned };

struct ExportHeads {
    QString report; // the title's report part, e.g. the template's base name
    WindowLine window = WindowLine::DatesAndTimes;
    bool printDateOnly = false; // "打印时间：" with the date alone
    bool trimCompany = false;   // the company's name without its blanks at either end
    int columns = -1;           // shown grid columns taken, from the first; -1: every shown column
};

// One export's reading of its form.
struct ExportTake {
    QString status = QStringLiteral("OK"); // or a failed read's status
    TableRows rows; // the grid's rows below the caption row, as shown: made on demand (ShownRowSource)
    QString company;
    QString userName; // the signed-in user
    QDateTime printed;
    std::vector<WorkbookText> header; // A1, A2 and A3
    bool ok() const { return status == QLatin1String("OK"); }
};

// The grid's rows below the caption row, each cell as shown, of its shown columns from the first
// (columns of them; -1: every shown column). A hidden key column is never exported.
std::vector<QStringList> ShownRows(const ReportGrid &grid, int columns = -1);
// The same rows made on demand from a snapshot of the grid's cells (taken in constant time), each
// when it is read: a later fill of the grid leaves them as they are.
TableRows ShownRowSource(const ReportGrid &grid, int columns = -1);

// Takes the export's reading of form at printed: the grid as the run it prints filled it, the window
// line from filters (that run's, which are the controls' at the click of "打印").
ExportTake TakeExport(const ReportForm &form, const ReportFilters &filters, const ExportHeads &heads,
                      const QDateTime &printed = QDateTime::currentDateTime());

// The three header lines of a window, a company and a report, at printed.
std::vector<WorkbookText> HeaderLines(const QString &company, const TimeWindow &window,
                                      const QDateTime &printed, const ExportHeads &heads);

} // namespace lumora::report
