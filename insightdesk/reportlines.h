#pragma once
// The tables the reports read and the bill lines as they join them to their bills
// (report/reportlines.h, which the cash desk's reports share).
#include "report/reportlines.h"

namespace lumora::insightdesk {

using report::ReportBillTable;
using report::ReportLines;
using report::ReportPaymentTable;

} // namespace lumora::insightdesk
