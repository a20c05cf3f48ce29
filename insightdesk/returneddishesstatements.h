#pragma once
// The statements of the returned-dish report (退菜报表), without widgets: the lines of negative quantity
// of the completed bills checked out in a window, bill by bill with a "小计：" row after each bill, and
// the workbook its "打印" fills.
//
// It lists the negative lines that older data holds; a dish sent back at the desk is a line carrying a
// return reason and shows in the cancelled-dish report (取消菜报表).
#include "insightdesk/unchargedfilter.h"
#include "report/reportgrid.h"
#include "report/workbook.h"

namespace lumora::insightdesk {

inline const QString kReturnedWorkbook = QStringLiteral("退菜报表");

// The report's description: no mode combo, one print.
const UnchargedReportKind &ReturnedReport();

// Every returned line (by its key derfnbr, never folded with an equal one): udrfnbr, usname, spname_cn,
// deunit, deprice, dejiajia, demany, dejine, dezhjine, uddcczy, udwaiter, udssy, udday, udjztime,
// derfnbr; by bill, waiter, category name, item name and line key.
QString ReturnedStatement(const UnchargedFilter &filter, QVariantList *values);
report::GridLayout ReturnedLayout();

} // namespace lumora::insightdesk
