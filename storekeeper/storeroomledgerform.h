#pragma once
// 库房台帐: each ticked storeroom's six movements per raw-material item over a window, with a
// subtotal per category and per storeroom and the total, and its print (template "库存查询"). The
// statements are core/stock/stockreports.h.
#include "report/reportform.h"
#include "stock/stockreports.h"
#include "storekeeper/stockreportframe.h"

namespace lumora::storekeeper {

inline const QString kStoreroomLedgerForm = QStringLiteral("库房台帐");

class StoreroomLedgerForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit StoreroomLedgerForm(QWidget *parent = nullptr);

private:
    void load();

    StockReportLists lists_;
};

// The grid's layout: 库房, 商品类别, ... 出库辅助数量, a "小计：" row per category (column 1, under the
// storeroom's name) and per storeroom (column 0), and the "合计：" row.
report::GridLayout StoreroomLedgerLayout();

QWidget *MakeStoreroomLedgerForm();

} // namespace lumora::storekeeper
