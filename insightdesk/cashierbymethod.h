#pragma once
// 收银报表付款方式 ("收银报表-付款方式"): the takings of checkout per payment method over a time
// window, one line per method (汇总) or one per payment row grouped by method with a "小计：" row
// after each (明细), a "合计：" row, and below the grid the closing line Label5 with the totals of the
// same payment rows and the cash balance. "打印" fills the report's workbook from the grid.
#include "insightdesk/cashierbymethodrecords.h"
#include "report/reportform.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumora::insightdesk {

inline const QString kCashierByMethodForm = QStringLiteral("收银报表付款方式");

class CashierByMethodForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit CashierByMethodForm(QWidget *parent = nullptr);

    QLabel *closingLabel() const { return closing_; }
    report::TickList *areas() const { return areas_; }

private:
    void load();
    QComboBox *method_;
    QLineEdit *bill_, *cashier_;
    report::TickList *areas_;
    QLabel *closing_;
};

// The report's filters from the form's controls as a run took them.
ByMethodFilter ByMethodFilterOf(const report::ReportFilters &filters);
// The grid's layout of the variant.
report::GridLayout ByMethodLayout(bool detail);
// "打印": the workbook of the grid as shown and the closing line of the run that filled it, which the
// form fills, writes and opens off the interface thread. Answers "OK" or the message to show (then
// nothing is written).
QString CashierByMethodExport(const report::ReportForm &form, const report::ReportFilters &filters,
                              report::WorkbookFill *fill);

// Builds the form and reads its lists (the menu item "sybbfkfs").
QWidget *MakeCashierByMethodForm();

} // namespace lumora::insightdesk
