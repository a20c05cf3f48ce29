#pragma once
// The cashier report by cashier (收银报表收银员, "收银报表-收银员"): the takings of checkout per cashier,
// in summary one line per cashier and in detail one line per payment row, with the cash balance and a
// "合计：" row; "打印" writes the grid into the report's workbook. The statements are in
// cashierbycashierrecords.h.
#include "insightdesk/cashierbycashierrecords.h"
#include "report/reportform.h"

class QComboBox;
class QWidget;

namespace lumora::insightdesk {

// The report's filters from the form's controls: Combo2 type, Combo5 range, Combo1 payment method,
// Text11 bill number, Text2 cashier, ListView1 areas.
CashierByCashierFilter CashierByCashierFilterFrom(const report::ReportFilters &filters);

// The grid of the variant: 8 columns in the summary, 11 in the detail.
report::GridLayout CashierByCashierLayout(bool detail);

class CashierByCashierForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit CashierByCashierForm(QWidget *parent = nullptr);

    // Sets the window from config.ini (the business day of clock when there is none), fills the
    // payment methods, then the areas, and ticks every area. A list whose statement fails shows its
    // status and ends the load there (the later lists stay empty and no area is ticked).
    bool load(const QDateTime &clock);

    report::TickList *areas() const { return areas_; }
    QComboBox *methods() const { return method_; }

private:
    // The workbook of "打印" from the grid and the filters of the run that filled it: "OK" or the
    // refusal to show.
    QString exportWorkbook(const report::ReportFilters &filters, report::WorkbookFill *fill) const;
    report::TickList *areas_;
    QComboBox *method_;
};

// Builds the form and loads it on the workstation's clock (the menu's factory).
QWidget *MakeCashierByCashierForm();

} // namespace lumora::insightdesk
