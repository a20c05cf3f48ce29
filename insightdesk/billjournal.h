#pragma once
// 帐单流水 ("帐单查询"): every bill opened in a time window that meets the filters, one row each in
// bill-key order, and under the list the lines of the bill it stands on (ordinary, cancelled with
// their cancel reason, gifts with their gift reason) closed by a "合计：" row. A new result stands on
// its first bill. "打印" fills the workbook of that bill with its fields and its lines as shown. The
// statements are in billjournalstatements.h.
#include "insightdesk/billjournalstatements.h"
#include "insightdesk/billreportform.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "xsbb").
inline QWidget *MakeBillJournalForm() {
    return MakeBillReportForm(BillJournalReport());
}

} // namespace lumora::insightdesk
