#pragma once
// The bill lines as the reports join them to their bills (report/reportlines.h, which the cash desk's
// reports share).
#include "report/reportlines.h"

namespace lumora::insightdesk {

using report::ReportLines;

} // namespace lumora::insightdesk
