#pragma once
// 销售出库管理: one business day's sales of a shared storeroom, item by item at the storeroom's average
// cost with a subtotal per category, booked as one 销售出库 voucher.
class QWidget;

namespace lumora::storekeeper {

QWidget *MakeSalesOutboundForm();

} // namespace lumora::storekeeper
