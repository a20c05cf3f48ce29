#pragma once
// 取消菜报表: the cancelled lines (a cancel reason of the chosen cost flag) of the completed bills checked
// out in a window, per reason (汇总) or line by line grouped by reason (明细); "打印" fills the workbook
// of the variant the grid shows.
#include "insightdesk/cancelleddishesrecords.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

inline const QString kCancelledForm = QStringLiteral("取消菜报表");

class CancelledDishesForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit CancelledDishesForm(QWidget *parent = nullptr);
};

QString CancelledDishesExport(const report::ReportForm &form, const report::ReportFilters &filters,
                              report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "qxc").
QWidget *MakeCancelledDishesForm();

} // namespace lumora::insightdesk
