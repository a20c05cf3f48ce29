#pragma once
// What the two payment windows (按入库单付款, 按入库单查询) show alike: the read-only payments grid
// "DataGrid1" chosen by rows, the rows they put in a grid and a voucher's cells.
#include "stock/payments.h"

#include <QStringList>
#include <QVector>

class QTableWidget;
class QWidget;

namespace lumora::storekeeper {

// A read-only grid "DataGrid1" chosen by rows, headed by captions with widths (in twips), without
// row numbers.
QTableWidget *NewPaymentsGrid(QWidget *owner, const QStringList &captions, const QVector<int> &widths);

// The grid's rows replaced by rows, one cell per text.
void FillGridRows(QTableWidget *grid, const QVector<QStringList> &rows);

// 单号, 类型, 金额 ("0" without one), 经手人, 时间 and 备注 of a voucher.
QStringList VoucherCells(const stock::PaymentVoucher &voucher);

} // namespace lumora::storekeeper
