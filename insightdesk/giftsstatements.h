#pragma once
// The statements of the gift report (赠送报表), without widgets: the lines of the completed bills checked
// out in a window that carry a gift reason, line by line grouped by bill with a "小计：" row after each
// (明细) or one row per gift reason with its sums (汇总), and the workbooks its "打印" fills.
#include "insightdesk/unchargedfilter.h"
#include "report/reportgrid.h"
#include "report/workbook.h"

namespace lumora::insightdesk {

inline const QString kGiftDetailWorkbook = QStringLiteral("赠送报表");
inline const QString kGiftSummaryWorkbook = QStringLiteral("赠送报表（汇总）");

// The report's description: the mode combo "类型", a print per mode.
const UnchargedReportKind &GiftReport();

// Detail: every gift line (by its key derfnbr): udrfnbr, usname, spname_cn, deunit, deprice, demany,
// dejine, zsname, uddcczy, udwaiter, udssy, udday, udjztime, derfnbr; by bill, waiter, category name,
// item name and line key. Summary: zsrfnbr, zsname and the sums demany, dejine (NULL as 0), by reason
// name and key.
QString GiftStatement(const UnchargedFilter &filter, QVariantList *values);
report::GridLayout GiftLayout(bool detail);

} // namespace lumora::insightdesk
