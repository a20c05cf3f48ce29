#pragma once
// The stocktake query "盘点查询": the stocktake vouchers of a period in the user's storerooms ("--全部--"
// is all of the user's), narrowed by storeroom, number and state; the lines of the current one with
// the book stock of its count beside the counted quantity and the gain or loss; its void, and its
// print into the workbook "盘点".
//
// The derived outbound query "倒推出库查询" is this form under the type 倒推出库: its lines show the
// book stock the voucher started from (counted plus issued), the counted stock and what was issued,
// and it prints into the workbook "倒推出库".
#include "report/workbook.h"
#include "stock/bookstock.h"
#include "stock/stocktake.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class QWidget;

namespace lumora::storekeeper {

QWidget *MakeStocktakeQueryForm();       // 盘点查询
QWidget *MakeDerivedOutboundQueryForm(); // 倒推出库查询

struct CountPrint {
    QString type = stock::kStocktake; // the template, the title and the copy's name: 盘点 or 倒推出库
    QString companyName, key, at, roomName, handler;
    QDateTime printedAt;
    QVector<stock::CountVoucherLine> lines;
};
// The head in rows 1 to 3, the thirteen columns of the lines from row 5 with their "合计:" row, and
// "经手人：" two rows below it in M.
report::WorkbookFill CountWorkbook(const CountPrint &print);

} // namespace lumora::storekeeper
