#pragma once
// 销售报表按商品 ("销售报表-按商品"): what sold in a window item by item, one row per bill line (明细)
// or per item (汇总), a "小计：" row after each category and a "合计：" row, on the sales filter panel
// (salespanel.h) with its item box. "打印" fills the mode's workbook from the grid.
#include "insightdesk/salesbyitemrecords.h"
#include "insightdesk/salespanel.h"

namespace lumora::insightdesk {

inline const QString kSalesByItemForm = QStringLiteral("销售报表按商品");

class SalesByItemForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit SalesByItemForm(QWidget *parent = nullptr);
    const SalesPanel &panel() const { return panel_; }

private:
    SalesPanel panel_;
};

SalesPanelShape SalesByItemShape();
// The grid of the mode: 13 columns (明细) or 8 (汇总), column 0 merged over each category.
report::GridLayout SalesByItemLayout(bool detail);

// Builds the form and reads its lists (the menu item "splbmx").
QWidget *MakeSalesByItemForm();

} // namespace lumora::insightdesk
