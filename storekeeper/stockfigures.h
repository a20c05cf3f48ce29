#pragma once
// The stock core's figures as the storekeeper's grids and workbooks show them, made here from the
// figures the core keeps, which stay whole for the saves: prices and amounts "#0.00", quantities as
// stock::ShownQuantity shows them ("#0.00", or three places where the third is not 0).
#include "db/decimal.h"
#include "stock/settlementrecords.h"
#include "stock/stagingrecords.h"
#include "stock/stocktake.h"
#include "stock/voucherqueries.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

namespace lumora::storekeeper {

// "#0.00" of a price or an amount: 12.50, 0.25, -3.00, 1.24 for 1.235.
template <int Scale, int IntegerDigits> QString ShownNumber(db::Fixed<Scale, IntegerDigits> value) {
    return value.fixedText(2);
}

// A voucher editor's line list row: 商品名称, 单位, 数量, 单价, 金额 (StagedLine::amount), 辅助单位,
// 辅助数量 (empty when the column is NULL).
QStringList StagedLineCells(const stock::StagedLine &line);

// A settlement line's 17 cells: 商品类别, 商品名称, 单位, 辅助单位, the twelve values and 期末单价.
QStringList SettlementCells(const stock::StoredSettlementLine &line);

// The rows of a table of settlement lines, a "小计：" row after each category run and a "合计：" row
// at the end, the sums taken over the lines' values. With quantityTotals the sums cover every
// number column (E to P), otherwise only the four amounts. An empty list gives one subtotal and one
// total row; emptySums leaves their sum cells empty then.
std::vector<QStringList> SettlementRows(const QVector<stock::StoredSettlementLine> &lines,
                                        bool quantityTotals, bool emptySums = false);

// The voucher query's line grid: one row per line (商品名称, 单位, 数量, 单价, 金额, 辅助单位, 辅助数量,
// NULL numbers "0"), then the 合计 row with the sums of 数量, 金额 (of the exact amounts, rounded
// once) and 辅助数量.
QVector<QStringList> VoucherLineRows(const QVector<stock::VoucherLine> &lines);

// The stocktake query's line grid and print, thirteen cells per line (商品类别, 商品名称, 单位, 库存数量,
// 库存金额, 盘点数量, 盘点金额, 赢亏数量 or 出库数量, 赢亏金额 or 出库金额, 辅助单位, 辅助库存数量,
// 辅助盘点数量, 辅助赢亏数量 or 辅助出库数量), then the 合计 row: "合计：" and the sums of the unrounded
// figures, formatted once.
QVector<QStringList> CountVoucherRows(const QVector<stock::CountVoucherLine> &lines);

} // namespace lumora::storekeeper
