#pragma once
// The sales form: one window for every sales report, built from the report's description
// (salesfilter.h). Its filter panel: the report mode and the range combos, the item box, the staff
// boxes 服务员 (Text2), 收银员 (Text3) and 开单人 (Text1) (or a report's own), and the tick lists 商品类别
// (ListView3 under Check1), 区域 (ListView1, Check2), 部门 (ListView4, Check3), on the by-table form 台位
// (ListView2, Check4), and 付款方式 (ListView5 under the next box). A list with none ticked refuses
// "查询" with "请选择<list>！", in that order. "查询" runs the description's query; "打印" fills the print
// of the type the grid was queried in, with the filters as they stand at the click.
#include "insightdesk/salesfilter.h"
#include "report/reportform.h"
#include "report/reportgrid.h"

namespace lumora::insightdesk {

struct SalesPanel {
    SalesPanelShape shape;
    report::TickList *categories = nullptr, *areas = nullptr, *departments = nullptr, *tables = nullptr,
                     *methods = nullptr;
};

// Adds the panel's controls to form, in the panel's order.
SalesPanel AddSalesPanel(report::ReportForm *form, const SalesPanelShape &shape);
// Fills the lists from their statements and then ticks every entry of every list. A failed read is
// shown (titled "信息") and ends the load: the lists read so far stay unticked. Answers the status.
QString LoadSalesPanel(const SalesPanel &panel, QWidget *parent);

// The filters of a run as the panel of shape gave them; tables every one without the table list.
SalesFilter SalesFilterOf(const report::ReportFilters &filters, const SalesPanelShape &shape);

class SalesReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit SalesReportForm(const SalesReportKind &kind, QWidget *parent = nullptr);

    const SalesReportKind &kind() const { return kind_; }
    const SalesPanel &panel() const { return panel_; }

private:
    SalesReportKind kind_;
    SalesPanel panel_;
};

// "打印": the workbook of the grid as shown, in the print of the run that filled it, with the filters
// as they stand at the click. Answers "OK" or the message to show (then nothing is written).
QString SalesExport(const SalesReportKind &kind, const report::ReportForm &form,
                    const report::ReportFilters &filters, report::WorkbookFill *fill);

} // namespace lumora::insightdesk
