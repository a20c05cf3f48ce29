#pragma once
// 帐单流水 ("帐单查询"): every bill opened in a time window that meets the filters, one row each in
// bill-key order, and under the list the lines of the bill it stands on (ordinary, cancelled with
// their cancel reason, gifts with their gift reason) closed by a "合计：" row. A new result stands on
// its first bill. "打印" fills the workbook of that bill with its fields and its lines as shown.
#include "insightdesk/billjournalrecords.h"
#include "insightdesk/billreportform.h"

namespace lumora::insightdesk {

inline const QString kBillJournalForm = QStringLiteral("帐单流水");

class BillJournalForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit BillJournalForm(QWidget *parent = nullptr);
    const BillTickLists &lists() const { return lists_; }

private:
    BillTickLists lists_;
};

// The bill list's layout and the lines grid's.
report::GridLayout BillJournalLayout();
report::GridLayout BillLinesLayout();
// "打印": the bill the list stands on, with the lines grid as shown; "OK" or the message to show.
QString BillJournalExport(const report::ReportForm &form, const report::ReportFilters &filters,
                          report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "xsbb").
QWidget *MakeBillJournalForm();

} // namespace lumora::insightdesk
