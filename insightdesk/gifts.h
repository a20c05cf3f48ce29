#pragma once
// 赠送报表: the gift lines of the completed bills checked out in a window, line by line grouped by bill
// (明细) or per gift reason (汇总); "打印" fills the workbook of the variant the grid shows.
#include "insightdesk/giftsrecords.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

inline const QString kGiftForm = QStringLiteral("赠送报表");

class GiftsForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit GiftsForm(QWidget *parent = nullptr);
};

QString GiftsExport(const report::ReportForm &form, const report::ReportFilters &filters,
                    report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "zsbb").
QWidget *MakeGiftsForm();

} // namespace lumora::insightdesk
