/*
 * Runs the three bar statement windows with one form class and a list of window descriptions
 * looked up by statement type. The constructor creates the filters, registers a query, a result
 * hook and a workbook export, and then loads the period, storerooms and categories. A query turns
 * the filters into a layout and a read job; once its rows are shown, the hook writes the row
 * count. The export takes the shown grid and rebuilds the layout for the same mode. The column
 * order in BarStatementLayout ties together the width lists, the figures rewritten for the print
 * and the templates, so these change together.
 */
#include "cellarkeeper/barstatementform.h"

#include "platform/messages.h"
#include "report/reportexport.h"
#include "report/stockstatementprint.h"
#include "stock/barrecords.h"

#include <QComboBox>
#include <QLabel>

namespace lumora::cellarkeeper {

namespace f = stock::barfield;
using report::MoneyColumn;
using report::QuantityColumn;
using report::TextColumn;
using stock::BarStatementKind;
using stock::BarStatementType;

namespace {

// The width lists are used up in the order BarStatementLayout adds its columns, so each needs one
// entry per column of its type and mode. Inbound has five in the summary (category, item, unit,
// quantity, amount) and seven in the detail, which adds the price after the unit and the date at
// the end.
QVector<BarStatementWindow> Registered() {
    BarStatementWindow inbound;
    inbound.type = BarStatementType::Inbound;
    inbound.name = inbound.caption = QStringLiteral("入库对帐");
    inbound.rooms = QStringLiteral("Combo3");
    inbound.dateCaption = QStringLiteral("入库日期");
    inbound.summaryTwips = {1710, 4700, 1600, 1600, 1700};
    inbound.detailTwips = {1420, 3200, 1100, 1400, 1300, 1300, 1800};
    inbound.detailCountsTotal = false;
    inbound.printTitle = QStringLiteral("酒水入库对帐");
    inbound.summaryPrintSuffix = QStringLiteral("(按货品名称对帐汇总)");
    inbound.detailPrintSuffix = QStringLiteral("(按入库商品对帐明细)");

    BarStatementWindow stocktake;
    stocktake.type = BarStatementType::Stocktake;
    stocktake.name = stocktake.caption = QStringLiteral("盘点对帐");
    stocktake.rooms = QStringLiteral("Combo2");
    stocktake.dateCaption = QStringLiteral("盘点日期");
    // Thirteen columns: category, item, unit, price, four pairs of quantity and amount, and the
    // remark. The detail has fourteen, with the date before the remark.
    stocktake.summaryTwips = {1500, 2500, 600, 800, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    stocktake.detailTwips = {1500, 2500, 600,  800,  1000, 1000, 1000,
                             1000, 1000, 1000, 1100, 1000, 1900, 1100};
    stocktake.printTitle = QStringLiteral("酒水盘点对帐");
    stocktake.summaryPrintSuffix = QStringLiteral("(按商品对帐汇总)");
    stocktake.detailPrintSuffix = QStringLiteral("(按商品对帐明细)");
    // Both modes print the date in column 6; without this the summary would keep the default of 4.
    stocktake.summaryPrintDateColumn = stocktake.detailPrintDateColumn = 6;

    BarStatementWindow returns;
    returns.type = BarStatementType::Return;
    returns.name = QStringLiteral("出库对帐");
    returns.caption = QStringLiteral("退库对帐");
    returns.rooms = QStringLiteral("Combo2");
    returns.dateCaption = QStringLiteral("退库日期");
    returns.summaryTwips = {1870, 3800, 1600, 1600, 1600};
    returns.detailTwips = {1805, 2600, 1100, 1100, 1100, 1200, 1800};
    returns.printTitle = QStringLiteral("酒水退库对帐");
    returns.summaryPrintSuffix = inbound.summaryPrintSuffix;
    returns.detailPrintSuffix = QStringLiteral("(按退库商品对帐明细)");
    return {inbound, stocktake, returns};
}

const QVector<BarStatementWindow> &BarStatementWindows() {
    // Built on the first call and never changed afterwards, so the pointers and references handed
    // out below stay valid until the program ends.
    static const QVector<BarStatementWindow> windows = Registered();
    return windows;
}

const BarStatementWindow &WindowOf(const stock::BarStatementKind &kind) {
    return BarStatementWindowOf(kind.type);
}

// The print writes each figure with all its decimals ("0.666"), where the grid shows it "#0.00".
void TakeFiguresInFull(const report::GridLayout &layout, const report::ReportGrid &grid,
                       report::ExportTake &take) {
    using report::ColumnKind;
    // Row r of the take is row r + 1 of the grid, whose row 0 holds the captions: the take's first
    // row reads grid row 1.
    for (int r = 0; r < static_cast<int>(take.rows.size()); ++r) {
        QStringList &cells = take.rows[r];
        // Both bounds are needed, as a row's cell count and the layout's column count are not
        // checked against each other.
        for (int c = 0; c < cells.size() && c < layout.columns.size(); ++c) {
            const ColumnKind kind = layout.columns[c].kind;
            const report::CellValue v = grid.value(r + 1, c);
            // A cell without a known value keeps the text the take gave it, so an opening left
            // empty in a stocktake detail is not turned into a figure.
            if (!v.known)
                continue;
            if (kind == ColumnKind::Money)
                cells[c] = db::Money::FromUnits(v.units).text();
            else if (kind == ColumnKind::Quantity)
                cells[c] = db::Quantity::FromUnits(v.units).text();
        }
    }
}

} // namespace

const BarStatementWindow *FindBarStatementWindow(stock::BarStatementType type) {
    for (const BarStatementWindow &w : BarStatementWindows())
        if (w.type == type)
            return &w;
    return nullptr;
}

const BarStatementWindow &BarStatementWindowOf(stock::BarStatementType type) {
    // Q_ASSERT stops a debug build on a type without a description. In a release build it does
    // nothing, and the caller gets this default description, with empty names and no widths,
    // instead of a null reference.
    static const BarStatementWindow none;
    const BarStatementWindow *window = FindBarStatementWindow(type);
    Q_ASSERT(window);
    return window ? *window : none;
}

QString BarStatementTemplate(const stock::BarStatementKind &kind, bool detail) {
    return WindowOf(kind).printTitle +
           (detail ? QStringLiteral("表（商品明细）") : QStringLiteral("表（商品汇总）"));
}

report::GridLayout BarStatementLayout(const stock::BarStatementKind &kind, bool detail) {
    const QVector<int> &w = detail ? WindowOf(kind).detailTwips : WindowOf(kind).summaryTwips;
    int i = 0;
    // Each call hands out the next width, so the calls must run in column order; chained <<
    // guarantees that from C++17 on. A list that is too short gives 1000 for the columns past its
    // end.
    const auto next = [&] { return w.value(i++, 1000); };
    // A figure reads "#0.00" in every row, subtotal and total, and shows an empty cell as "0".
    const QString zero = QStringLiteral("0");
    report::GridLayout layout;
    layout.columns << TextColumn(f::kCategory, QStringLiteral("商品类"), next())
                   << TextColumn(f::kItem, QStringLiteral("商品名称"), next());
    // Applies to the item column, so it has to stand before any further column is appended.
    layout.columns.last().merge = true;
    if (kind.type == stock::BarStatementType::Stocktake) {
        // A detail line carries the opening or closing only where it is the item's in the first or
        // last stocktake; elsewhere the cell stays empty, so no figure is read twice.
        const QString carried = detail ? QString() : zero;
        // The unit price is kept out of subtotals and totals, since prices of different items do
        // not add up to anything; the quantities and amounts after it are summed.
        layout.columns
            << TextColumn(f::kItemUnit, QStringLiteral("单位"), next())
            << MoneyColumn(f::kListPrice, QStringLiteral("单价"), next())
                   .nullAs(zero)
                   .fixed(2)
                   .totalled(false)
            << QuantityColumn(f::kOpening, QStringLiteral("期初数量"), next()).nullAs(carried).fixed(2)
            << MoneyColumn(f::kOpeningAmount, QStringLiteral("期初金额"), next()).nullAs(carried).fixed(2)
            << QuantityColumn(f::kInbound, QStringLiteral("入库数量"), next()).nullAs(zero).fixed(2)
            << MoneyColumn(f::kInboundAmount, QStringLiteral("入库金额"), next()).nullAs(zero).fixed(2)
            << QuantityColumn(f::kSales, QStringLiteral("销售数量"), next()).nullAs(zero).fixed(2)
            << MoneyColumn(f::kSalesAmount, QStringLiteral("销售金额"), next()).nullAs(zero).fixed(2)
            << QuantityColumn(f::kClosing, QStringLiteral("期末数量"), next()).nullAs(carried).fixed(2)
            << MoneyColumn(f::kClosingAmount, QStringLiteral("期末金额"), next()).nullAs(carried).fixed(2);
        // Adding this column moves the remark from the 13th place to the 14th, which is why the
        // two modes have separate width lists.
        if (detail)
            layout.columns << TextColumn(f::kDate, WindowOf(kind).dateCaption, next());
        layout.columns << TextColumn(QStringLiteral("ylmadesc"), QStringLiteral("备注"), next());
    } else {
        layout.columns << TextColumn(f::kUnit, QStringLiteral("单位"), next());
        // Only the detail has a price; a summary row goes from the unit straight to quantity and
        // amount.
        if (detail)
            layout.columns << MoneyColumn(f::kPrice, QStringLiteral("单价"), next())
                                  .nullAs(zero)
                                  .fixed(2)
                                  .totalled(false);
        layout.columns << QuantityColumn(f::kQuantity, QStringLiteral("数量"), next()).nullAs(zero).fixed(2)
                       << MoneyColumn(f::kAmount, QStringLiteral("金额"), next()).nullAs(zero).fixed(2);
        if (detail)
            layout.columns << TextColumn(f::kDate, WindowOf(kind).dateCaption, next());
    }
    // Groups by key: a category's rows always stand together, two items of one name never fold.
    layout.levels = {{f::kCategoryKey, QStringLiteral("小计："), 0, {0}}};
    // Appended after the category, which makes the item the inner level: a category of two items
    // shows the first item's lines and "小计：", the second's lines and "小计：", then the category's
    // own "小计：".
    if (detail && kind.itemSubtotals)
        layout.levels.append({f::kItemKey, QStringLiteral("小计："), 1, {1}});
    layout.zeroTotalsWhenEmpty = true;
    layout.subtotalsWhenEmpty = true;
    layout.zeroSubtotalsWhenEmpty = true;
    return layout;
}

QString BarStatementRemark(const stock::BarStatementKind &kind, const report::ReportFilters &filters) {
    const QString mode = filters.text(kBarStatementMode);
    const report::TickSelection ticks = filters.tick(kBarStatementCategories);
    // With every category ticked the remark has the one word for all instead of a list of names.
    QString categories = report::kAllEntries;
    if (!ticks.all) {
        categories.clear();
        // The comma follows each name, the last one too: 啤酒 and 白酒 ticked give "啤酒,白酒,".
        for (const QString &name : ticks.names)
            categories += name + QLatin1Char(',');
    }
    // Only the stocktake summary labels the end of the period "截止日期："; the other statements and
    // modes write "截止时间：".
    const bool summaryOfStocktake =
        kind.type == stock::BarStatementType::Stocktake && mode.trimmed() == kBarStatementSummary;
    return QStringLiteral(" 商品类别： ") + categories + QStringLiteral(" 库房： ") +
           filters.text(WindowOf(kind).rooms) + QStringLiteral(" 对帐方式： ") + mode +
           QStringLiteral(" 开始时间： ") + filters.window.startText() +
           (summaryOfStocktake ? QStringLiteral(" 截止日期： ") : QStringLiteral(" 截止时间： ")) +
           filters.window.endText();
}

// The base class is constructed before kind_ is set, so the name and caption are looked up through
// the parameter. The filters have to exist before load() fills them, which is why that call comes
// last.
BarStatementForm::BarStatementForm(const stock::BarStatementKind &kind, QWidget *parent)
    : report::ReportForm(WindowOf(kind).name, WindowOf(kind).caption, parent), kind_(kind) {
    report::FormFrame frame;
    frame.queryName = QStringLiteral("Command1");
    frame.countName = QStringLiteral("Label3");
    setFrame(frame);
    // Its print stores the period at the click, before its checks, as its query does.
    setPrintStoresWindow(true);

    rooms_ = addFilterCombo(WindowOf(kind_).rooms, QStringLiteral("库房"));
    rooms_->clear(); // the listed storerooms only, no entry for all of them
    QComboBox *mode = addTypeCombo(kBarStatementMode, QStringLiteral("对帐方式"));
    // These texts are both what the user sees and what the query, the result hook and the export
    // compare with, so the items must be set from the same constants.
    mode->setItemText(0, kBarStatementSummary);
    mode->setItemText(1, kBarStatementDetail);
    addTextBox(kBarStatementText, QStringLiteral("商品"));
    categories_ = addTickList(QStringLiteral("商品类别"), kBarStatementCategories, QStringLiteral("Check1"),
                              QStringLiteral("类别名称"), 2300);

    setQuery([this](const report::ReportFilters &filters) -> report::ReportQuery {
        const QString modeText = filters.text(kBarStatementMode);
        // A mode text that is neither of the two ends the query without a message; an empty
        // ReportQuery is the refusal here and below.
        if (modeText != kBarStatementSummary && modeText != kBarStatementDetail)
            return {};
        // An empty list (its load failed) selects nothing either.
        if (filters.tick(kBarStatementCategories).keys.isEmpty()) {
            platform::ShowMessage(kBarChooseCategories, QStringLiteral("信息"), this);
            return {};
        }
        const bool detail = modeText == kBarStatementDetail;
        const stock::BarStatementSelection selection = selectionOf(filters);
        // A local copy lets the job capture the kind by value; naming kind_ in its capture would
        // need the form itself. The job thus holds all it reads with, and later changes to the
        // filters do not reach a run already started.
        const stock::BarStatementKind kind = kind_;
        return {BarStatementLayout(kind_, detail), [kind, selection, detail](const report::RunToken &) {
                    report::RunResult result;
                    // The status carries a failed read to the form, and the rows are written into
                    // the same result.
                    result.status = stock::ReadBarStatement(kind, selection, detail, &result.rows);
                    return result;
                }};
    });
    setResultHook([this](const report::RunResult &, const report::ReportFilters &filters) {
        const bool detail = filters.text(kBarStatementMode) == kBarStatementDetail;
        // The grid's count includes the "合计：" row. The inbound detail takes it off again: 12
        // counted rows read as 11 there, while the other statements and modes would show 12.
        const bool countsTotal = !detail || WindowOf(kind_).detailCountsTotal;
        countLabel()->setText(report::RowCountText(grid()->countedRows() - (countsTotal ? 0 : 1)));
    });
    setWorkbookExport([this](const report::ReportForm &form, const report::ReportFilters &filters,
                             report::WorkbookFill *fill) {
        const bool detail = filters.text(kBarStatementMode).trimmed() == kBarStatementDetail;
        // The layout depends on the kind and the mode alone, so building it again from the query's
        // filters gives the columns the grid is showing.
        const report::GridLayout layout = BarStatementLayout(kind_, detail);
        const int width = static_cast<int>(layout.columns.size());
        report::ExportHeads heads;
        const BarStatementWindow &window = WindowOf(kind_);
        // For the inbound summary this reads "酒水入库对帐报表(按货品名称对帐汇总)".
        heads.report = window.printTitle + QStringLiteral("报表") +
                       (detail ? window.detailPrintSuffix : window.summaryPrintSuffix);
        heads.columns = width;
        report::ExportTake take = report::TakeExport(form, filters, heads);
        // Returns before anything is written to the fill, so a failed take leaves it as it came.
        if (!take.ok())
            return take.status;
        // Has to run before FillStockStatementTable, which builds the table from the cells of this
        // take.
        TakeFiguresInFull(layout, *form.grid(), take);
        fill->templateBaseName = fill->outputPrefix = BarStatementTemplate(kind_, detail);
        // The storeroom and the print date share row 3, so the date's column must stay clear of
        // column 1.
        fill->header = {take.header[0],
                        report::StockStatementPeriodLine(filters),
                        {3, 1, QStringLiteral("库房：") + filters.text(window.rooms)},
                        {3, detail ? window.detailPrintDateColumn : window.summaryPrintDateColumn,
                         QStringLiteral("打印日期：") + take.printed.toString(QStringLiteral("yyyy-MM-dd"))}};
        report::FillStockStatementTable(layout, take, BarStatementRemark(kind_, filters), fill);
        // The signature stands in the table's last column and so moves with the mode: for inbound,
        // column 5 in the summary and 7 in the detail.
        fill->signatureFirstColumn = width;
        fill->signatureRowsBelow = 2;
        fill->filterRowsBelow = 4;
        fill->filterRowHeight = 56;
        return QString(db::kOk);
    });
    load();
}

stock::BarStatementSelection BarStatementForm::selectionOf(const report::ReportFilters &filters) const {
    stock::BarStatementSelection s;
    s.from = filters.window.startText();
    s.upTo = filters.window.endText();
    // The key is found by the position in the list, not by the name, so two storerooms of the same
    // name stay apart. With nothing selected the index is -1 and the key comes out empty.
    s.storeroom = roomKeys_.value(rooms_->currentIndex());
    s.itemText = filters.text(kBarStatementText);
    // Every key, ticked or all: the list is the bar's categories, not every category.
    s.categories = filters.tick(kBarStatementCategories).keys;
    return s;
}

void BarStatementForm::load() {
    // Comes first so that the period is filled in even when one of the reads below fails.
    loadWindow(QDateTime::currentDateTime());
    QVector<stock::BarKeyedName> rooms;
    // A failure here also leaves the categories unread, and the query then refuses because no
    // category is ticked.
    if (platform::ShownFailure(stock::ReadBarStorerooms(&rooms), this))
        return;
    for (const stock::BarKeyedName &room : rooms) {
        // Key and name must be added together, as selectionOf relies on both lists having the same
        // order and length.
        roomKeys_ << room.key;
        rooms_->addItem(room.name);
    }
    if (!roomKeys_.isEmpty())
        rooms_->setCurrentIndex(0);
    QVector<stock::BarKeyedName> categories;
    // After a failure the storerooms stay usable, but the category list is empty.
    if (platform::ShownFailure(stock::ReadBarCategories(&categories), this))
        return;
    for (const stock::BarKeyedName &category : categories)
        categories_->addEntry(category.name, category.key);
    // Ticks only entries already in the list, so it follows the loop; the first query then covers
    // every category without a click.
    categories_->tickAll(true);
}

// The form is created without a parent, so the caller has to take ownership of it; the same holds
// for the two functions below.
QWidget *MakeBarInboundStatement() {
    return new BarStatementForm(stock::BarStatementKindOf(BarStatementType::Inbound));
}

QWidget *MakeBarStocktakeStatement() {
    return new BarStatementForm(stock::BarStatementKindOf(BarStatementType::Stocktake));
}

QWidget *MakeBarReturnStatement() {
    return new BarStatementForm(stock::BarStatementKindOf(BarStatementType::Return));
}

} // namespace lumora::cellarkeeper
