#pragma once
// 销售报表按台位 ("销售报表-按台位"): what sold in a window table by table, one row per bill line grouped
// by the bill's table number with a "小计：" row after each table (明细) or one row per table number
// (汇总), and a "合计：" row, on the sales filter panel with its table list. "打印" fills the mode's
// workbook from the grid.
#include "insightdesk/salesbytablerecords.h"
#include "insightdesk/salespanel.h"

namespace lumora::insightdesk {

inline const QString kSalesByTableForm = QStringLiteral("销售报表按台位");

class SalesByTableForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit SalesByTableForm(QWidget *parent = nullptr);
    const SalesPanel &panel() const { return panel_; }

private:
    SalesPanel panel_;
};

SalesPanelShape SalesByTableShape();
// The grid of the mode: 12 columns (明细, column 0 merged over each table) or 7 (汇总).
report::GridLayout SalesByTableLayout(bool detail);

// Builds the form and reads its lists (the menu item "tw").
QWidget *MakeSalesByTableForm();

} // namespace lumora::insightdesk
