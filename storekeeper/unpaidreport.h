#pragma once
// 未付款报表: the valid inbound vouchers of the ticked suppliers over the window that no payment has
// settled yet, one row per voucher (供应商, 入库单号, 金额, 经手人, 日期, 备注) by supplier name and date,
// and one "合计：" row of the amounts (a NULL amount shows "0" and adds nothing). Returns are not part
// of it. 查询 Command4, 打印 Command1, 退出 Command2, the count in Label7, the handler box Text1.
#include "storekeeper/payablereportform.h"

namespace lumora::storekeeper {

inline const QString kUnpaidReport = QStringLiteral("未付款报表");

PayableReportShape UnpaidReportShape();

// Builds the form and reads its lists (the menu item 未付款报表).
QWidget *MakeUnpaidReport();

} // namespace lumora::storekeeper
