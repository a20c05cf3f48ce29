/*
 * Builds the storeroom ledger report on top of the general report form: its filters, its query,
 * its columns and its print. The constructor hands the base two callbacks, one that turns the
 * filters into a ledger query and one that fills the workbook, and then loads the filter lists.
 * Both callbacks take their columns from StoreroomLedgerLayout(), so the grid and the print cannot
 * drift apart. Neither callback touches the form's members; what they need comes in through their
 * arguments.
 */
#include "storekeeper/storeroomledgerform.h"

#include "platform/messages.h"
#include "stock/catalogue.h"

namespace lumora::storekeeper {

namespace {

// Names the item box. The constructor creates the box under this name and the query looks its
// content up by it, so both must use the same constant.
const QString kItemText = QStringLiteral("Text1");

// Every quantity and money column is totalled and reads "#0.00", a missing figure "0".
report::ReportColumn Column(const QString &field, const QString &caption, int twips,
                            report::ColumnKind kind = report::ColumnKind::Text) {
    // The last argument asks for a total, which text columns do not get. They also keep the
    // default decimals and null text.
    report::ReportColumn c = StockReportColumn(field, caption, twips, kind, kind != report::ColumnKind::Text);
    if (kind != report::ColumnKind::Text) {
        c.decimals = 2;
        c.nullText = QStringLiteral("0");
    }
    return c;
}

} // namespace

// The columns come in three blocks: four that name the storeroom and item, then a quantity and an
// amount for each movement, then the second unit with one quantity per movement. For six movements
// that makes 4 + 12 + 1 + 6 = 23 columns.
report::GridLayout StoreroomLedgerLayout() {
    using report::ColumnKind;
    report::GridLayout layout;
    layout.columns = {Column(QStringLiteral("kfname"), QStringLiteral("库房"), 1500),
                      Column(QStringLiteral("usname"), QStringLiteral("商品类别"), 1500),
                      Column(QStringLiteral("spname_cn"), QStringLiteral("商品名称"), 2000),
                      Column(QStringLiteral("spunit"), QStringLiteral("单位"), 1000)};
    // Paired by index with the three field lists below, so the order here must follow theirs. The
    // loops run to kLedgerMovementCount, which must not exceed the number of captions.
    const QStringList captions{QStringLiteral("入库"), QStringLiteral("调入"), QStringLiteral("调出"),
                               QStringLiteral("损耗"), QStringLiteral("退货"), QStringLiteral("出库")};
    const QStringList quantities = stock::LedgerQuantityFields(), amounts = stock::LedgerAmountFields(),
                      quantities2 = stock::LedgerQuantity2Fields();
    for (int i = 0; i < stock::kLedgerMovementCount; ++i) {
        // The last movement, 出库, gets wider columns than the others: 1500 against 1000.
        const int twips = i == stock::kLedgerMovementCount - 1 ? 1500 : 1000;
        layout.columns << Column(quantities[i], captions[i] + QStringLiteral("数量"), twips,
                                 ColumnKind::Quantity)
                       << Column(amounts[i], captions[i] + QStringLiteral("金额"), twips, ColumnKind::Money);
    }
    layout.columns << Column(QStringLiteral("spunit2"), QStringLiteral("辅助单位"), 1000);
    for (int i = 0; i < stock::kLedgerMovementCount; ++i)
        layout.columns << Column(quantities2[i], captions[i] + QStringLiteral("辅助数量"), 1500,
                                 ColumnKind::Quantity);
    // The outer level comes first: the storeroom, then the category within it. The 0 and 1 follow
    // the places of kfname and usname in the columns above, so putting a column before them means
    // changing these too.
    layout.levels = {{QStringLiteral("kfname"), QStringLiteral("小计："), 0, {0}},
                     {QStringLiteral("usname"), QStringLiteral("小计："), 1, {1}}};
    layout.zeroTotalsWhenEmpty = true;
    layout.subtotalsWhenEmpty = true;
    return layout;
}

StoreroomLedgerForm::StoreroomLedgerForm(QWidget *parent)
    : report::ReportForm(kStoreroomLedgerForm, QStringLiteral("库房台帐"), parent) {
    lists_ = AddStockReportFilters(this, kItemText, 2000);

    // Everything is copied from the filters into a LedgerFilter first, and the inner function
    // captures that copy. A run therefore works on the choices as they were when the query was
    // built, and reads no widget.
    setQuery([](const report::ReportFilters &f) {
        stock::LedgerFilter filter;
        filter.start = f.window.startText();
        filter.end = f.window.endText();
        filter.items = StockReportItems(f, kItemText);
        const report::TickSelection rooms = f.tick(kStockReportStorerooms);
        // The keys set the length. A name missing at the end of the second list becomes an empty
        // string through value(), where indexing would run past the end.
        for (int i = 0; i < rooms.keys.size(); ++i)
            filter.storerooms.append({rooms.keys[i], rooms.names.value(i)});
        return report::ReportQuery{StoreroomLedgerLayout(), [filter](const report::RunToken &) {
                                       report::RunResult result;
                                       QVector<stock::LedgerRow> rows;
                                       result.status = ReadStoreroomLedger(filter, &rows);
                                       // A failed read hands back its status without rows, so a
                                       // partly filled result is not shown as a ledger.
                                       if (result.ok())
                                           result.rows = LedgerRecords(rows);
                                       return result;
                                   }};
    });
    setWorkbookExport(
        [](const report::ReportForm &form, const report::ReportFilters &f, report::WorkbookFill *fill) {
            report::ExportTake take;
            // Must come first: it fills take, from which the header below is put together. On
            // failure its status is returned at once and the header and filter text are not set
            // here.
            if (const QString status =
                    FillStockWorkbook(form, f, QStringLiteral("库房台帐"), QStringLiteral("库存查询"),
                                      StoreroomLedgerLayout(), 5, &take, fill);
                !db::IsOk(status))
                return status;
            // Replaces the whole header list: the first two entries are taken over as prepared,
            // and the third puts the print date, without a time, in row 3, column 11.
            fill->header = {
                take.header[0],
                take.header[1],
                {3, 11, QStringLiteral("打印日期：") + take.printed.toString(QStringLiteral("yyyy-MM-dd"))}};
            fill->filterText =
                QStringLiteral(" 商品类： ") +
                report::TickListText(f.tick(kStockReportCategories), report::EveryEntry::All, ",") +
                QStringLiteral(" 库房： ") +
                report::TickListText(f.tick(kStockReportStorerooms), report::EveryEntry::All, ",");
            return QString(db::kOk);
        });
    load();
}

// The window is set first, so it has its dates even when a list cannot be read. A failure with the
// categories ends the loading before the storerooms, and the user sees one message.
void StoreroomLedgerForm::load() {
    loadWindow(QDateTime::currentDateTime());
    QString status;
    const auto categories = stock::ReadStoreCategories(&status);
    if (platform::ShownFailure(status, this))
        return;
    // The pointer is followed only after the status check above has let the read pass.
    lists_.categories->setRows(*categories, QStringLiteral("usname"), QStringLiteral("usrfnbr"));
    LoadStockReportStorerooms(this, lists_);
}

QWidget *MakeStoreroomLedgerForm() {
    return new StoreroomLedgerForm;
}

} // namespace lumora::storekeeper
