#pragma once
// How memberdesk shows each member report of core/members/memberreports.h, by the report's key: its
// window's name and caption, the grid's captions and widths of the fields the report reads, and its
// workbook (the template, the title, the sheet's columns and its member blocks). The core says what a
// report reads; a report added there without its description here fails a test.
#include "members/memberreports.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace lumora::memberdesk {

// A field of the report's rows as the grid shows it: its caption and width in twips.
struct ShownField {
    QString field, caption;
    int twips = 0;
};

struct MemberReportDesign {
    members::MemberReport report = members::MemberReport::Consumption;
    QString form; // the window's name and caption
    // The grid's columns; a field of the report's rows not named here is carried hidden.
    QVector<ShownField> shown;
    // The workbook: template, the title after the company's name, the copy's name in temp/.
    QString workbook;
    QString title;
    // Sheet columns from 1: the columns written once per member block (1 to groupColumns), the
    // summed column and the last column; the fields of sheet columns 1 to lastColumn, in order.
    int groupColumns = 1;
    int amountColumn = 0;
    int lastColumn = 0;
    QStringList sheetFields;
    // The field that is a date-time or a date, and whether the sheet writes its day alone.
    QString dateField;
    bool sheetDateOnly = false;
};

// The description of a report, or nullptr where it has none.
const MemberReportDesign *FindMemberReportDesign(members::MemberReport report);
// The same, for a report that has one.
const MemberReportDesign &DesignOf(members::MemberReport report);

} // namespace lumora::memberdesk
