#pragma once
// The statements of the cancelled-dish report (取消菜报表), without widgets: the lines of the completed
// bills checked out in a window that carry a cancel reason of the chosen cost flag ("有成本"/"无成本"),
// one row per reason with its sums (汇总) or every line grouped by reason with a "小计：" row after
// each (明细), and the workbooks its "打印" fills.
//
// The detail shows under "取消菜员" the name of the user whose key the line keeps in deczyid (on a
// return at the desk, the user who sent it back), and under "取消菜时间" the bill's open time: no line
// column holds the time of the cancel.
#include "insightdesk/unchargedfilter.h"
#include "report/reportgrid.h"
#include "report/workbook.h"

namespace lumora::insightdesk {

inline const QString kCancelledDetailWorkbook = QStringLiteral("取消菜报表");
inline const QString kCancelledSummaryWorkbook = QStringLiteral("取消菜报表（汇总）");

// The report's description: the cost flag's combo, the mode combo, and in the workbook the cost flag in
// A3 after "取消类型：", the print time in F3 (detail) or B3 (summary).
const UnchargedReportKind &CancelledReport();

// Summary: utrfnbr, utname and the sums dejiajia, demany, dejine, dezhjine (NULL as 0), by reason name
// and key. Detail: every cancelled line (by its key derfnbr): utrfnbr, utname, usname, spname_cn,
// deunit, deprice, dejiajia, demany, dejine, dezhjine, uddcczy, udwaiter, udssy, deczyname, cancelname
// (the name of the user deczyid), udday, udjztime, derfnbr; by reason, waiter, category name, item name
// and line key.
QString CancelledStatement(const UnchargedFilter &filter, QVariantList *values);
report::GridLayout CancelledLayout(bool detail);

} // namespace lumora::insightdesk
