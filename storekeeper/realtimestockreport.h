#pragma once
// 实时库存: the stock held now in the ticked storerooms, item by item, with the warning filter, and its
// print (template "实时库存"). The statements are core/stock/stockreports.h.
#include "report/reportform.h"
#include "stock/stockreports.h"
#include "storekeeper/stockreportframe.h"

class QRadioButton;

namespace lumora::storekeeper {

inline const QString kRealtimeStockForm = QStringLiteral("实时库存");

class RealtimeStockReport : public report::ReportForm {
    Q_OBJECT
public:
    explicit RealtimeStockReport(QWidget *parent = nullptr);

    QRadioButton *warningOption() const { return warning_; }
    QRadioButton *allOption() const { return all_; }

private:
    void load();

    StockReportLists lists_;
    QRadioButton *warning_; // Option2 "预警商品"
    QRadioButton *all_;     // Option1 "全部商品"
};

// The grid's layout: 商品类别 ... 辅助库存数量, a "小计：" row per category and the "合计：" row.
report::GridLayout RealtimeStockLayout();

QWidget *MakeRealtimeStockReport();

} // namespace lumora::storekeeper
