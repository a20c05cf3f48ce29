#pragma once
// The bar's prints as workbook fills: a voucher (酒水入库, for both types), the book stocktake's grid
// (酒水盘点) and a saved stocktake sheet (酒水盘点单). The forms fill a copy of the template and open it
// (PrintWorkbook).
#include "report/workbook.h"
#include "stock/barrecords.h"

#include <QStringList>
#include <QWidget>
#include <vector>

namespace lumora::cellarkeeper {

struct BarPrintHead {
    QString company, type, storeroomName, handler, user;
    QDateTime printedAt;
};

report::WorkbookFill VoucherPrint(const BarPrintHead &head, const stock::BarVoucherRow &voucher,
                                  const QVector<stock::BarLineRow> &lines);

// grid: the rows below the captions, columns 0 to 8 as the form shows them; categories: the ticked ones'
// names ("全部" when all are).
report::WorkbookFill BookStocktakePrint(const BarPrintHead &head, const QDateTime &start,
                                        const QDateTime &end, const std::vector<QStringList> &grid,
                                        const QString &categories);

report::WorkbookFill StocktakeSheetPrint(const BarPrintHead &head, const stock::BarVoucherRow &stocktake,
                                         const QVector<stock::BarLineRow> &lines);

// The company's name, filled into head; false (with the failure shown) when it cannot be read.
bool ReadPrintCompany(BarPrintHead *head, QWidget *parent);

// Fills the copy and opens it; a failure is shown.
void PrintWorkbook(const report::WorkbookFill &fill, QWidget *parent);

} // namespace lumora::cellarkeeper
