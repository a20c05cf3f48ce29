#pragma once
// 抹零统计: the completed bills opened in a time window whose amount was rounded off, one a row, with
// the sums of the four amounts in the "合计：" row. "打印" fills the report's workbook from the grid.
#include "insightdesk/reductionform.h"
#include "insightdesk/roundingreportstatements.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "mltj").
inline QWidget *MakeRoundingReportForm() {
    return new ReductionReportForm(RoundingReport());
}

} // namespace lumora::insightdesk
