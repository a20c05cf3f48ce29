/*
 * Builds and fills the plain text grids of the payment windows and turns a voucher into its row of
 * cells.
 */
#include "storekeeper/paymentgrids.h"

#include "platform/recordsetmodel.h"

#include <QHeaderView>
#include <QTableWidget>

namespace lumora::storekeeper {

QTableWidget *NewPaymentsGrid(QWidget *owner, const QStringList &captions, const QVector<int> &widths) {
    auto *grid = new QTableWidget(0, static_cast<int>(captions.size()), owner);
    grid->setObjectName(QStringLiteral("DataGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(c, widths[c] / platform::kTwipsPerPixel);
    grid->verticalHeader()->hide();
    return grid;
}

void FillGridRows(QTableWidget *grid, const QVector<QStringList> &rows) {
    // Going through zero rows deletes the old items, so a row shorter than the column count leaves
    // its remaining cells without an item and shows nothing old there.
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    platform::WidenColumnsToTexts(grid);
}

// The order must match the column captions the windows set, and callers change cells by index: 0
// is the key, 3 the handler and 4 the time.
QStringList VoucherCells(const stock::PaymentVoucher &voucher) {
    return {voucher.key,     voucher.type, voucher.amount ? voucher.amount->text() : QStringLiteral("0"),
            voucher.handler, voucher.at,   voucher.remark};
}

} // namespace lumora::storekeeper
