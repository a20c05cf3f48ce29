#pragma once
// What a report's mode prints and the workbook skeleton every report form fills the same way: the
// template and the copies' names, the three header lines as the print reads them, the grid's shown rows
// from row 5 merged as the grid's layout merges, the signature on the third row below the table and
// the filter block on the fourth. A report family keeps its own extras (its filter line and caption, a
// closing line, a line of its own in the heads) and sets them on the fill ReportWorkbook gives.
#include "report/reportexport.h"
#include "report/reportgrid.h"
#include "report/workbook.h"

#include <QString>
#include <QStringList>

namespace lumora::report {

// How the third header line dates the print.
enum class PrintStamp {
    DateAndTime,   // "打印时间：" with the date and the time
    Date,          // "打印时间：" with the date alone
    DateCaptioned, // "打印日期：" with the date alone
};

// One mode's print. (The empty braces let a description name only the members it sets.)
struct ReportPrint {
    QString templateName{};  // the workbook's template
    QString copyName{};      // what its copies' names start with; empty: the template's name
    QString title{};         // the title's report part after the company; empty: the template's name
    int signatureColumn = 0; // the signature runs from this column to the table's last; 0: the last two
    int printTimeColumn = 0; // the print time's column on the third row; 0: where the heads put it
    PrintStamp stamp = PrintStamp::DateAndTime;
    WindowLine window = WindowLine::DatesAndTimes; // how the second header line reads the window
    bool trimCompany = false;                      // the company's name without its blanks at either end
};

// The grid's columns less the hidden fields: what a workbook's table is wide.
int ShownColumns(const GridLayout &layout, const QStringList &hiddenFields = {});

// The heads an export of print takes, of the grid's first columns shown columns (-1: every one).
ExportHeads ReportHeads(const ReportPrint &print, int columns = -1);

// The workbook of a run printed as print: take's header lines and rows into the template from row 5
// (row 6 under a heading of two rows, where the layout groups columns),
// as wide as the layout's columns less hiddenFields, the layout's group merges, the signature of
// take's user and the filter block (its caption the fill's default, its text for the family to set).
WorkbookFill ReportWorkbook(const ReportPrint &print, const GridLayout &layout, ExportTake take,
                            const QStringList &hiddenFields = {});

} // namespace lumora::report
