#pragma once
// 销售出库查询: the sales-driven outbound vouchers of the user's shared storerooms over a period,
// the lines of the current one with their totals, its void (a business day is redone by voiding its
// voucher and booking the day again) and its print into the 销售出库 workbook.
#include "report/workbook.h"
#include "storekeeper/voucherqueryform.h"

class QWidget;

namespace lumora::storekeeper {

QWidget *MakeSalesOutboundQueryForm();

// The voucher's workbook: the head in rows 1 to 3 ("单号：… 销售出库时间：…" in A2, the print time in
// D2, the storeroom in A3), the lines from row 5 with their "合计:" row, the handler two rows below in
// F merged with G; the copy is named 出库 + time stamp.
report::WorkbookFill SalesOutboundWorkbook(const VoucherPrint &print);

} // namespace lumora::storekeeper
