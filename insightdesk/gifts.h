#pragma once
// 赠送报表: the gift lines of the completed bills checked out in a window, line by line grouped by bill
// (明细) or per gift reason (汇总); "打印" fills the workbook of the variant the grid shows.
#include "insightdesk/giftsstatements.h"
#include "insightdesk/unchargedform.h"

namespace lumora::insightdesk {

// Builds the form and reads its lists (the menu item "zsbb").
inline QWidget *MakeGiftsForm() {
    return new UnchargedReportForm(GiftReport());
}

} // namespace lumora::insightdesk
