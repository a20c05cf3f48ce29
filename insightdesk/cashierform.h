#pragma once
// The cashier form: one window for 收银报表收银员, 收银报表帐单 and 收银报表付款方式, built from the
// report's description (cashierfilter.h). It carries the period, the mode combo Combo2 (汇总/明细), the
// range combo Combo5, the payment methods Combo1 (typed text too where the description says so), the
// bill box Text11, the cashier box Text2 and the areas ListView1 (Check2), every area ticked, and
// below the grid the closing line Label5 where the description has one. "查询" runs the description's
// run; "打印" fills the print of the mode the grid was queried in, with the filters at the click.
#include "insightdesk/cashierfilter.h"
#include "report/reportform.h"

class QComboBox;
class QLabel;

namespace lumora::insightdesk {

class CashierReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit CashierReportForm(const CashierReportKind &kind, QWidget *parent = nullptr);

    // Sets the window from config.ini (the business day of clock when there is none), fills the
    // payment methods and the areas in the description's order, and ticks every area. A list whose
    // statement fails shows its status and ends the load there (the later list stays empty and no
    // area is ticked).
    bool load(const QDateTime &clock);

    report::TickList *areas() const { return areas_; }
    QComboBox *methods() const { return method_; }
    QLabel *closingLabel() const { return closing_; } // nullptr without a closing line

private:
    // Reads one list into its control; a failed read shows its status and answers false.
    enum List { Areas, Methods };
    bool loadList(List list);

    CashierReportKind kind_;
    QComboBox *method_;
    report::TickList *areas_;
    QLabel *closing_ = nullptr;
};

// "打印": the workbook of the grid as shown, in the print of the mode the grid was queried in, with the
// closing line of that run and the filters as they stand at the click. Answers "OK" or the message to
// show (then nothing is written).
QString CashierExport(const CashierReportKind &kind, const report::ReportForm &form,
                      const report::ReportFilters &filters, report::WorkbookFill *fill);

// Builds the form and loads it on the workstation's clock (the menu's factories).
QWidget *MakeCashierReportForm(const CashierReportKind &kind);

} // namespace lumora::insightdesk
