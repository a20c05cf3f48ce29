#pragma once
// 已付款报表: the valid payments ("正常") to the ticked suppliers over the window, one row per payment
// (供应商, 付款单号, 金额, 经手人, 日期) by supplier name and date, and one "合计：" row of the amounts;
// a void payment is neither listed nor counted (a NULL amount shows "0" and adds nothing). 查询
// Command1, 打印 Command4, 退出 Command2, the count in Label5, the handler box Text2.
#include "storekeeper/payablereportform.h"

namespace lumora::storekeeper {

inline const QString kPaymentsReport = QStringLiteral("已付款报表");

PayableReportShape PaymentsReportShape();

// Builds the form and reads its lists (the menu item 已付款报表).
QWidget *MakePaymentsReport();

} // namespace lumora::storekeeper
