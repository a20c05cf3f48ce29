// 盘点查询 and 倒推出库查询: the saved counts.
#include "storekeeper/stocktakequeryform.h"

#include "platform/messages.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "storekeeper/stockfigures.h"
#include "storekeeper/voucherquerywindow.h"

#include <QTableWidget>

namespace lumora::storekeeper {

namespace {

// The captions of the line grid: the stocktake's difference is its gain or loss (written "赢亏" in
// this grid), the derived outbound's what left the storeroom.
QStringList LineCaptions(bool outbound) {
    // The word in d lands in three captions. For the derived outbound they read 出库数量, 出库金额 and
    // 辅助出库数量; for the stocktake 赢亏数量, 赢亏金额 and 辅助赢亏数量.
    const QString d = outbound ? QStringLiteral("出库") : QStringLiteral("赢亏");
    return {QStringLiteral("商品类别"),
            QStringLiteral("商品名称"),
            QStringLiteral("单位"),
            QStringLiteral("库存数量"),
            QStringLiteral("库存金额"),
            QStringLiteral("盘点数量"),
            QStringLiteral("盘点金额"),
            d + QStringLiteral("数量"),
            d + QStringLiteral("金额"),
            QStringLiteral("辅助单位"),
            QStringLiteral("辅助库存数量"),
            QStringLiteral("辅助盘点数量"),
            QStringLiteral("辅助") + d + QStringLiteral("数量")};
}

// One class serves both queries. type_ alone tells them apart: it picks the captions, the window
// title and the workbook, while reading, spanning and printing take the same path. readLines()
// fills lines_, and workbook() prints from it without reading again.
class StocktakeQueryForm final : public VoucherQueryWindow {
public:
    explicit StocktakeQueryForm(const QString &type)
        : VoucherQueryWindow({type,
                              type + QStringLiteral("查询"),
                              stock::VoucherLayout::Storeroom,
                              {{QStringLiteral("单号"), 1500},
                               {QStringLiteral("库房"), 2000},
                               {QStringLiteral("日期"), 2000},
                               {QStringLiteral("经手人"), 1000},
                               {QStringLiteral("备注"), 6550},
                               {QStringLiteral("状态"), 800},
                               {QString(), 0}},
                              QStringLiteral("Label9"),
                              stock::ReadUserStorerooms}),
          type_(type) {
        // Called here and not left to the base constructor: while the base is being built, the
        // overrides below cannot be reached through it and type_ is not yet set.
        finish();
    }

private:
    // Captions and widths pair up by position, thirteen of each, so a column added to
    // LineCaptions() needs a width at the same place here.
    LineGrid lineGrid() const override {
        return {LineCaptions(type_ == stock::kDerivedOutbound),
                {1800, 3000, 600, 1200, 1200, 1200, 1200, 1300, 1300, 900, 1400, 1400, 1500}};
    }

    void forgetLines() override { lines_.clear(); }

    // The rows and the count are set from lines_ whatever the status says, so the caller has to
    // look at the returned status before it relies on them. The count is that of the voucher's
    // lines; the rows may be more, as CountVoucherRows() closes them with a total.
    QString readLines(const QString &key, QVector<QStringList> *rows, int *count) override {
        const QString status = ReadCountVoucherLines(key, session::CurrentUser().key, &lines_);
        *rows = CountVoucherRows(lines_);
        *count = static_cast<int>(lines_.size());
        return status;
    }

    // The lines of one category share one cell of the first column.
    void spanLines(QTableWidget *grid, const QVector<QStringList> &rows, int count) override {
        // Each pass takes one run of equal neighbours. With the categories A, A, B and a count of
        // 3, the first pass ends at 2 and spans rows 0 and 1, the second ends at 3 and spans
        // nothing. Stopping at count and not at rows.size() keeps the total row out of the last
        // run.
        for (int r = 0; r < count;) {
            int end = r + 1;
            while (end < count && rows[end].value(0) == rows[r].value(0))
                ++end;
            // A run of one row needs no span, and Qt warns when asked for a span of a single cell.
            if (end - r > 1)
                grid->setSpan(r, 0, end - r, 1);
            r = end;
        }
    }

    // The print is put together from three sources: the head handed in, the storeroom's name from
    // the current voucher, and the lines kept by the last readLines().
    report::WorkbookFill workbook(const PrintHead &head) const override {
        CountPrint print;
        print.type = type_;
        print.companyName = head.companyName;
        print.key = head.key;
        print.at = head.at;
        print.roomName = current(QStringLiteral("fkname"));
        print.handler = head.handler;
        print.printedAt = head.printedAt;
        print.lines = lines_;
        return CountWorkbook(print);
    }

    const QString type_;
    QVector<stock::CountVoucherLine> lines_; // the current count's, for the print
};

} // namespace

// Works from print alone, with no window or database, so equal input gives an equal fill. The type
// goes into the template name, the output prefix, the title and the time caption; 盘点 gives a title
// ending in "--盘点单".
report::WorkbookFill CountWorkbook(const CountPrint &print) {
    report::WorkbookFill fill;
    fill.templateBaseName = print.type;
    fill.outputPrefix = print.type;
    fill.header.push_back(
        {1, 1, print.companyName + QStringLiteral("--") + print.type + QStringLiteral("单")});
    fill.header.push_back({2, 1,
                           QStringLiteral("单号：") + print.key + QStringLiteral("          ") + print.type +
                               QStringLiteral("时间：") + print.at});
    fill.header.push_back(
        {2, 9, QStringLiteral("打印时间：") + print.printedAt.toString(stock::kStockTimeFormat)});
    fill.header.push_back({3, 1, QStringLiteral("库房：") + print.roomName});
    fill.firstDataRow = 5;
    // The same thirteen columns as the line grid; the signature column below is the last of them.
    fill.tableWidth = 13;
    for (const QStringList &row : CountVoucherRows(print.lines))
        fill.rows.push_back(row);
    // The last row is the total that CountVoucherRows() adds after the lines, and its first cell
    // gets the caption here. back() needs at least one row, so that function must give its closing
    // row for a count without lines too.
    fill.rows.back()[0] = QStringLiteral("合计:");
    fill.signatureFirstColumn = 13;
    fill.signatureLastColumn = 13;
    fill.signatureRowsBelow = 2;
    fill.signature = QStringLiteral("经手人：") + print.handler;
    fill.filterBlock = false;
    return fill;
}

QWidget *MakeStocktakeQueryForm() {
    return new StocktakeQueryForm(stock::kStocktake);
}

QWidget *MakeDerivedOutboundQueryForm() {
    return new StocktakeQueryForm(stock::kDerivedOutbound);
}

} // namespace lumora::storekeeper
