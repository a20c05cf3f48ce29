#pragma once
// The statements of the bill journal (帐单流水), without widgets: the bills of the filters, one row
// each in bill-key order, the lines of one bill with their cancel and gift reasons, and the workbook
// that prints a bill with its lines.
#include "insightdesk/billfilter.h"

namespace lumora::insightdesk {

inline const QString kBillJournalWorkbook = QStringLiteral("帐单流水");

// The report's description: the bill list with the lines grid under it, printing the current bill.
const BillReportKind &BillJournalReport();

// The bill list: the eighteen columns of the bill row (udrfnbr, udthtainum, udysjine, udzhjine,
// udssjine, udml, udzkl, udname, udnumber, udwaiter, uddcczy, udssy, udday, udjztime, udflag,
// udxkflag, udfapiao, uddesc) ordered by udrfnbr.
QString BillJournalStatement(const BillFilter &filter, QVariantList *values);
report::RunResult RunBillJournal(const BillFilter &filter);

// The lines of bill from the current or the history line table, in line-key order: despname, deunit,
// deprice, dejiajia, demany, dejine, dekouwei, dezuofa, utname, zsname, derfnbr. A cancelled line
// (deutnbr set) carries its cancel reason and no gift reason; a gift line its gift reason. A reason
// key that no reason row names any more leaves the reason blank, and the line is shown all the same.
QString BillLinesStatement(bool history, QVariantList *values, const QString &bill);
report::RunResult RunBillLines(bool history, const QString &bill);

// The bill list's layout and the lines grid's.
report::GridLayout BillJournalLayout();
report::GridLayout BillLinesLayout();

// The print of one bill as print, its fields and lines as shown; take's header lines are A1
// "…--帐单查询", A2, and the print time, which print moves to E3 beside the bill number in A3.
report::WorkbookFill BillJournalWorkbook(const report::ReportPrint &print, const BillFilter &filter,
                                         report::ExportTake take, const BillOnSheet &bill);

} // namespace lumora::insightdesk
