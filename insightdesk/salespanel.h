#pragma once
// The filter panel of the sales reports, built on a report form: the report mode and the range
// combos, the item box, the staff boxes 服务员 (Text2), 收银员 (Text3) and 开单人 (Text1) (or a form's own),
// and the tick lists 商品类别 (ListView3 under Check1), 区域 (ListView1, Check2), 部门 (ListView4, Check3),
// on the by-table form 台位 (ListView2, Check4), and 付款方式 (ListView5 under the next box). A list with
// none ticked refuses "查询" with "请选择<list>！", in that order. Also the grid columns the sales reports
// share (a NULL shows as each layout says; amounts summed in fixed point).
#include "insightdesk/salesfilter.h"
#include "report/reportform.h"
#include "report/reportgrid.h"

namespace lumora::insightdesk {

struct SalesStaffBox {
    QString control, label;
};

struct SalesPanelShape {
    QString typeCombo;                              // the 汇总/明细 combo; empty: none
    QString rangeCombo = QStringLiteral("Combo10"); // the 当前记录/历史记录 combo
    bool itemBox = false;                           // 商品 (Text4)
    bool tableList = false;                         // 台位 (ListView2)
    // The staff boxes in their order; the sales reports by staff show their own two.
    QList<SalesStaffBox> staffBoxes = {{kSalesWaiterBox, QStringLiteral("服务员")},
                                       {kSalesCashierBox, QStringLiteral("收银员")},
                                       {kSalesOrderTakerBox, QStringLiteral("开单人")}};
};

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

// The texts of the sales grids' computed columns: a date-time field as "yyyy-MM-dd HH:mm:ss" (any other
// value as it is), and amount ÷ quantity of the row with two decimals ("7.50"), NULL when either is
// NULL or the quantity is 0 (the column shows "0"; the subtotal and "合计：" rows leave it empty).
std::function<QVariant(const db::RecordSet &)> WindowTimeOf(const QString &field);
std::function<QVariant(const db::RecordSet &)> SalesAverage(const QString &amountField,
                                                            const QString &quantityField);

} // namespace lumora::insightdesk
