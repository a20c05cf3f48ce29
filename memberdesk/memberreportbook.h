#pragma once
// The workbook of a member report ("打印"): the rows of its last query in blocks of consecutive rows
// of one member, each closed by a "小计：" row with the block's sum, then a "合计:" row, filled
// into a copy of the report's template. The columns a block shares (the member, and for the three
// reports over categories the category and card type too) stand on the block's first row only.
// No widgets: the report form hands in what its query read.
#include "db/recordset.h"
#include "members/memberreports.h"
#include "report/businessday.h"
#include "report/workbook.h"

#include <QDateTime>

namespace lumora::memberdesk {

struct MemberReportSheet {
    members::MemberReport report = members::MemberReport::Consumption;
    QString company;  // uqname_cn
    QString userName; // the signed-in user, after "制单人："
    report::TimeWindow window;
    QDateTime printed;
    std::shared_ptr<db::RecordSet> rows; // as ReadMemberReport answered them
};

// The table rows below the captions: data rows, "小计：" rows and the "合计:" row, each of the
// design's lastColumn cells. Sums are db::Money; dates as the design writes them.
std::vector<QStringList> MemberSheetRows(const MemberReportSheet &sheet);

// Everything FillWorkbook needs: the report's template, the three header lines, the rows above, the
// block's columns merged over each block and the operator in the last column, one empty row below
// the total.
report::WorkbookFill MemberWorkbook(const MemberReportSheet &sheet);

} // namespace lumora::memberdesk
