#pragma once
// The four member reports over all members: the payments booked to members (会员消费记录), the
// top-ups and repayments (充值报表), the points earned at checkout (积分报表) and the point exchanges
// (积分兑换报表). Each lists the valid rows of its table within a period, narrowed by part of the
// member's name and part of a phone or mobile number. No widgets: the report form calls these.
#include "db/recordset.h"
#include "report/businessday.h"

#include <QString>
#include <QVector>

#include <memory>

namespace lumora::memberdesk {

enum class MemberReport { Consumption, TopUps, Points, Exchanges };

// One column of a report's result, in order: the result column's name, the grid caption and its
// width in twips (0: in the result, hidden in the grid).
struct MemberReportColumn {
    QString field;
    QString caption;
    int twips = 0;
};

struct MemberReportDesign {
    QString form;  // the form's name and caption
    QString table; // the row table
    QVector<MemberReportColumn> columns;
    // The workbook: template, the title after the company's name, the copy's name in temp/.
    QString workbook;
    QString title;
    // Sheet columns from 1: the columns written once per member block (1 to groupColumns), the
    // summed column and the last column; the fields of sheet columns 1 to lastColumn, in order.
    int groupColumns = 1;
    int amountColumn = 0;
    int lastColumn = 0;
    QStringList sheetFields;
    // The fields that are date-times or dates, and how the sheet writes them.
    QString dateField;
    bool sheetDateOnly = false;
};

const MemberReportDesign &DesignOf(MemberReport report);

// The filters as the boxes hold them, untrimmed: an empty box sets no condition, a box of blanks
// looks for the empty text (any value that is not NULL).
struct MemberReportFilter {
    QString name;
    QString phone;
    report::TimeWindow window;
};

// The report's rows in the design's column order and names, amounts and points as their decimal
// text (db::Money), the rest as stored. Rows that carry only their day are compared by day: a row
// dated on the first or the last day of the window is listed whatever the window's times of day.
// Answers the rows, or nullptr and the status of the failed read in *status.
std::shared_ptr<db::RecordSet> ReadMemberReport(MemberReport report, const MemberReportFilter &filter,
                                                QString *status);

} // namespace lumora::memberdesk
