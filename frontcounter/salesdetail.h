#pragma once
// 销售报表明细, the cash desk's sales detail report: what the floor sold, gave away or cancelled in a
// window by item category and item, one row per line (明细) or per item (汇总), a "小计：" row after
// each category and "合计：" at the end. "打印EXCEL" fills the workbook 商品类别明细 or 商品类别汇总 from
// the grid; "打印小票", once a query has listed a line, queues the summary ticket "销售明细" for printhub
// with the filters as the controls stand at the click (a list with nothing ticked is refused, as the
// query refuses it). The window opens on the business day the clock stands in and is not remembered.
#include "frontcounter/salesdetailstatements.h"
#include "report/reportform.h"

class QComboBox;
class QPushButton;

namespace lumora::frontcounter {

class SalesDetailForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit SalesDetailForm(const QDateTime &clock = QDateTime::currentDateTime(),
                             QWidget *parent = nullptr);

    QPushButton *ticketButton() const { return ticket_; }
    // "打印小票", as the button runs it.
    void queueTicket();
    // Opened as a window of its own: sized to its filters and columns, within available (see
    // DeskReportSize).
    void fitWindow(const QSize &available);

private:
    void load();
    QComboBox *dataSet_, *type_;
    QPushButton *ticket_;
    report::TickList *categories_, *areaGroups_, *departments_, *methods_;
};

// The run's filters from the form's controls as a run took them.
SalesDetailRun SalesDetailRunOf(const report::ReportFilters &filters);
// The grid's layout of the variant.
report::GridLayout SalesDetailLayout(bool detail);
// "打印EXCEL": the workbook of the grid as shown; "OK" or the message to show.
QString SalesDetailExport(const report::ReportForm &form, const report::ReportFilters &filters,
                          report::WorkbookFill *fill);

} // namespace lumora::frontcounter
