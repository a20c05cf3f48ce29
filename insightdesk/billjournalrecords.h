#pragma once
// The statements of the bill journal (帐单流水), without widgets: the bills of the filters, one row
// each in bill-key order, the lines of one bill with their cancel and gift reasons, and the workbook
// that prints a bill with its lines.
#include "insightdesk/billfilter.h"
#include "report/reportexport.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumora::insightdesk {

inline const QString kBillJournalWorkbook = QStringLiteral("帐单流水");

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

// The print of one bill: its eighteen fields as the bill list shows them (in the list's column
// order) and the lines grid's rows below its caption row (lines and "合计："), as shown.
struct BillPrint {
    QStringList fields;
    std::vector<QStringList> lines;
};
// take gives the company, the user and the header lines (A1 "…--帐单查询", A2, and the print time,
// which moves to E3 beside the bill number in A3).
report::WorkbookFill BillJournalWorkbook(const BillFilter &filter, report::ExportTake take,
                                         const BillPrint &bill);
report::ExportHeads BillJournalHeads();

} // namespace lumora::insightdesk
