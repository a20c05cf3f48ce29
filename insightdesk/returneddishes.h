#pragma once
// 退菜报表: the returned lines (negative quantities) of the completed bills checked out in a window, bill
// by bill with a "小计：" row after each bill and a "合计：" row; "打印" fills the report's workbook.
#include "insightdesk/returneddishesrecords.h"
#include "report/reportform.h"

namespace lumora::insightdesk {

inline const QString kReturnedForm = QStringLiteral("退菜报表");

class ReturnedDishesForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit ReturnedDishesForm(QWidget *parent = nullptr);
};

// "打印": the workbook of the grid as shown, with the filters of the run that filled it.
QString ReturnedDishesExport(const report::ReportForm &form, const report::ReportFilters &filters,
                             report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "tcbb").
QWidget *MakeReturnedDishesForm();

} // namespace lumora::insightdesk
