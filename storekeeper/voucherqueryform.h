#pragma once
// The voucher query windows that the main window opens as child windows, one per voucher type: the
// listing of the type's vouchers in the user's storerooms, the lines of the current one with their
// totals, its void and its print into the type's workbook. No query window copies a voucher.
#include "report/workbook.h"
#include "stock/voucherqueries.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class QWidget;

namespace lumora::storekeeper {

QWidget *MakeInboundQueryForm();  // 入库查询
QWidget *MakeTransferQueryForm(); // 调拨查询
QWidget *MakeLossQueryForm();     // 损耗查询
QWidget *MakeReturnQueryForm();   // 退货查询
QWidget *MakeOutboundQueryForm(); // 出库查询

// One voucher as its print fills the type's workbook (model/ + the type word + ".xlsx").
struct VoucherPrint {
    QString type, companyName, key, at, handler;
    QString supplierName, roomName; // 入库, 退货: both; 损耗, 出库: the room alone
    QString startName, toName;      // 调拨
    QDateTime printedAt;
    QVector<stock::VoucherLine> lines;
};
// The head in rows 1 to 3, the lines from row 5 with their "合计:" row, and "经手人：" two rows
// below it in F merged with G.
report::WorkbookFill VoucherWorkbook(const VoucherPrint &print);

} // namespace lumora::storekeeper
