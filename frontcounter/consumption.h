#pragma once
// 消费记录, the cash desk's consumption records: the payment rows of the bills checked out in a window,
// narrowed by area groups, payment methods and a member's name, with their total. "打印小票", once a
// query has listed a line, queues the ticket "前台消费记录" for printhub with the filters as the controls
// stand at the click (a list with nothing ticked is refused, as the query refuses it). The window opens
// on the business day the clock stands in and is not remembered; the form has no workbook.
#include "frontcounter/consumptionstatements.h"
#include "report/reportform.h"

class QPushButton;

namespace lumora::frontcounter {

class ConsumptionForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit ConsumptionForm(const QDateTime &clock = QDateTime::currentDateTime(),
                             QWidget *parent = nullptr);

    QPushButton *ticketButton() const { return ticket_; }
    // "打印小票", as the button runs it.
    void queueTicket();
    // Opened as a window of its own: sized to its filters and columns, within available (see
    // DeskReportSize).
    void fitWindow(const QSize &available);

private:
    void load();
    QPushButton *ticket_;
    report::TickList *areaGroups_, *methods_;
};

ConsumptionRun ConsumptionRunOf(const report::ReportFilters &filters);
report::GridLayout ConsumptionLayout();

} // namespace lumora::frontcounter
