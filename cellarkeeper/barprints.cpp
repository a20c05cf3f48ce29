/*
 * Turns a voucher, the book stocktake's grid or a saved stocktake sheet into a
 * report::WorkbookFill holding header cells, table rows, signature and remark. The builders share
 * no state and print what their arguments hold, so the head has to be filled before one of them is
 * called; ReadPrintCompany supplies its company name. The voucher and the sheet are totalled while
 * their lines are formatted and end in a "合计:" row, whereas the book stocktake's grid is passed on
 * as it came.
 */
#include "cellarkeeper/barprints.h"

#include "platform/messages.h"
#include "report/company.h"

namespace lumora::cellarkeeper {

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");

} // namespace

report::WorkbookFill VoucherPrint(const BarPrintHead &head, const stock::BarVoucherRow &voucher,
                                  const QVector<stock::BarLineRow> &lines) {
    report::WorkbookFill fill;
    fill.templateBaseName = QStringLiteral("酒水入库");
    fill.outputPrefix = QStringLiteral("酒水入库");
    // Each entry is row, column and text, counted from 1. The type is put in front of every label,
    // so one template serves both voucher types: "入库" gives "入库单", "入库单号：" and "入库日期：". left(10)
    // keeps the day of a date text that also carries a time.
    fill.header = {{1, 1, head.company + QStringLiteral("--") + head.type + QStringLiteral("单")},
                   {2, 1,
                    head.type + QStringLiteral("单号：") + voucher.key + QStringLiteral("      ") +
                        head.type + QStringLiteral("日期：") + voucher.date.left(10)},
                   {2, 4, QStringLiteral("打印日期：") + head.printedAt.toString(kDay)},
                   {3, 1, QStringLiteral("库房：") + voucher.storeroomName}};
    fill.tableWidth = 5;
    db::Quantity quantity;
    db::UnitCost amount;
    for (const stock::BarLineRow &l : lines) {
        // A line without a price or quantity shows an empty cell there, not a zero; the amount is
        // written for every line.
        fill.rows.push_back({l.name, l.unit, l.price ? l.price->text() : QString(),
                             l.quantity ? l.quantity->text() : QString(), l.amount().text()});
        quantity += l.quantity.value_or(db::Quantity());
        amount += l.amount();
    }
    // The two empty cells keep the totals under the quantity and amount columns, the 4th and 5th
    // of the five.
    fill.rows.push_back({QStringLiteral("合计:"), QString(), QString(), quantity.text(), amount.text()});
    fill.signatureFirstColumn = fill.signatureLastColumn = 5;
    fill.signatureRowsBelow = 2;
    fill.signature = QStringLiteral("经手人：") + voucher.handler;
    fill.filterBlock = false;
    return fill;
}

report::WorkbookFill BookStocktakePrint(const BarPrintHead &head, const QDateTime &start,
                                        const QDateTime &end, const std::vector<QStringList> &grid,
                                        const QString &categories) {
    report::WorkbookFill fill;
    fill.templateBaseName = QStringLiteral("酒水盘点");
    fill.outputPrefix = QStringLiteral("酒水盘点");
    fill.header = {{1, 1, head.company + QStringLiteral("--酒水盘点单")},
                   {2, 1,
                    QStringLiteral("开始时间：") + start.toString(stock::kBarTimeFormat) +
                        QStringLiteral("      截止时间：") + end.toString(stock::kBarTimeFormat)},
                   {3, 1, QStringLiteral("打印时间：") + head.printedAt.toString(stock::kBarTimeFormat)}};
    fill.tableWidth = 9;
    // No total is added here, so subtotal and total rows must already be in the grid, and its rows
    // must have the nine columns set above.
    fill.rows = grid;
    fill.groupMerge = report::GroupMerge::AtSubtotalRows;
    fill.signatureFirstColumn = 8;
    fill.signatureLastColumn = 9;
    fill.signature = report::SignatureText(head.user);
    fill.filterCaption = QStringLiteral("查询条件： ");
    // Handler and storeroom come from the head, as no voucher record is passed in.
    fill.filterText = QStringLiteral("商品类别：（") + categories + QStringLiteral("）；经手人：（") +
                      head.handler + QStringLiteral("）；库房：（") + head.storeroomName +
                      QStringLiteral("）");
    return fill;
}

report::WorkbookFill StocktakeSheetPrint(const BarPrintHead &head, const stock::BarVoucherRow &stocktake,
                                         const QVector<stock::BarLineRow> &lines) {
    report::WorkbookFill fill;
    fill.templateBaseName = QStringLiteral("酒水盘点单");
    fill.outputPrefix = QStringLiteral("酒水盘点单");
    const QString six = QStringLiteral("      ");
    fill.header = {{1, 1, head.company + QStringLiteral("--酒水盘点单")},
                   {2, 1,
                    QStringLiteral("单号：") + stocktake.key + six + QStringLiteral("盘点日期：") +
                        stocktake.date.left(10) + six + QStringLiteral("盘点开始时间：") + stocktake.start +
                        six + QStringLiteral("盘点截止时间：") + stocktake.end},
                   {3, 1, QStringLiteral("库房：") + stocktake.storeroomName},
                   {3, 7, QStringLiteral("打印日期：") + head.printedAt.toString(kDay)}};
    // Three columns for name, unit and price, then a quantity and an amount for each of five
    // figures: 3 + 5 * 2 = 13.
    fill.tableWidth = 13;
    // Index i means the same figure in q, figures and amounts: opening, inbound, returned, sold,
    // closing. A change of order has to be made to the template's captions too.
    db::Quantity figures[5];
    db::UnitCost amounts[5];
    for (const stock::BarLineRow &l : lines) {
        // A missing price is printed and multiplied as a default Money, where the voucher print
        // leaves the cell empty.
        const db::Money price = l.price.value_or(db::Money());
        const db::Quantity q[5] = {l.opening, l.inbound, l.returned, l.sold, l.closing};
        QStringList row{l.name, l.unit, price.text()};
        for (int i = 0; i < 5; ++i) {
            // Each amount is worked out per line and then summed, because lines differ in price
            // and a total quantity could not be multiplied by one of them.
            const db::UnitCost a = db::Multiply<db::UnitCost>(q[i], price);
            row << q[i].text() << a.text();
            figures[i] += q[i];
            amounts[i] += a;
        }
        fill.rows.push_back(row);
    }
    QStringList total{QStringLiteral("合计:"), QString(), QString()};
    for (int i = 0; i < 5; ++i)
        total << figures[i].text() << amounts[i].text();
    fill.rows.push_back(total);
    fill.signatureFirstColumn = fill.signatureLastColumn = 13;
    fill.signatureRowsBelow = 2;
    fill.signature = QStringLiteral("经手人：") + stocktake.handler;
    fill.filterBlock = false;
    return fill;
}

bool ReadPrintCompany(BarPrintHead *head, QWidget *parent) {
    // ShownFailure is true for a failure, hence the negation. The name goes straight into the
    // head; its other fields remain the caller's to fill.
    return !platform::ShownFailure(report::ReadCompanyName(&head->company), parent);
}

} // namespace lumora::cellarkeeper
