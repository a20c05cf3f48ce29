#pragma once
// 综合报表一: for the checked-out bills of a time window, the sales of each category group (of one data
// set of bill lines: 销售, 赠送, 取消 or 销售+赠送), the takings of each ticked payment method and the
// bills' 应收, 优惠 and 实收, in a column for all ticked area groups together and one per ticked area
// group. Filters: 统计项目, 范围, the staff boxes 服务员, 收银员 and 开单人, the area groups and the
// payment methods. The lines' amount is before discount when config.ini [设置] 销售报表显示金额 reads
// "折前", after it otherwise. "打印" fills the report's workbook from the grid, its heading row included.
// The statements are in combinedonestatements.h.
#include "insightdesk/combinedform.h"
#include "insightdesk/combinedonestatements.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "zhbby").
inline QWidget *MakeCombinedOneForm() {
    return MakeCombinedReportForm(CombinedOneReport());
}

} // namespace lumora::insightdesk
