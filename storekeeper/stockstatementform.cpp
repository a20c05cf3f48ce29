/*
 * Builds the storekeeper's statement windows from one form class, which is driven by two
 * descriptions: the kind says which filters exist and how data is selected, and a table of window
 * entries gives names, captions, widths and print texts. The constructor adds the filters,
 * installs the query and, where there is a print title, the workbook export, and then loads the
 * lists. A query checks the ticks, turns the filters into a selection and reads rows for a layout
 * made to match. The export builds its layout with the same function, so grid and print agree on
 * their columns.
 */
#include "storekeeper/stockstatementform.h"

#include "platform/messages.h"
#include "report/reportexport.h"
#include "report/stockstatementprint.h"
#include "session/session.h"
#include "stock/catalogue.h"
#include "stock/payablereports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace lumora::storekeeper {

namespace f = stock::statementfield;
using report::MoneyColumn;
using report::QuantityColumn;
using report::TextColumn;

namespace {

// "全部" with every entry ticked (or none listed), else the ticked names, each in single quotes.
QString QuotedNames(const report::TickSelection &ticks) {
    // The result is text for the remark line. Two ticked names A and B give 'A','B'; no name with
    // all unset gives an empty text.
    if (ticks.all)
        return QStringLiteral("全部");
    QStringList quoted;
    for (const QString &name : ticks.names)
        quoted << QLatin1Char('\'') + name + QLatin1Char('\'');
    return quoted.join(QLatin1Char(','));
}

// The grids' widths in twips where a statement's are not the default grid's.
const QVector<int> kDefaultSummaryTwips = {1600, 3200, 1000, 1500, 1500, 1000, 1400};
// Widths stand in column order as StockStatementLayout adds them: category, item, unit, price,
// quantity, amount, date, second unit, second quantity. A summary has no price and no date, hence
// seven entries against nine.
const QVector<int> kDefaultDetailTwips = {1300, 2550, 800, 1000, 1200, 1200, 1200, 900, 1100};
const QVector<int> kInboundSummaryTwips = {1700, 3600, 800, 1500, 1500, 1000, 1200};
const QVector<int> kInboundDetailTwips = {1420, 2850, 700, 800, 1200, 1200, 1200, 900, 1000};

// Fills in only what every window needs; all other members keep the defaults of
// StockStatementWindow until the caller sets them.
StockStatementWindow Window(stock::StockStatement statement, const QString &name,
                            const QString &dateCaption) {
    StockStatementWindow w;
    w.statement = statement;
    w.name = name;
    w.dateCaption = dateCaption;
    return w;
}

// Order matters inside this function: later entries copy labels from inbound or start as a whole
// copy of outbound, so those two must be complete before they are used.
QVector<StockStatementWindow> Registered() {
    using stock::StockStatement;
    QVector<StockStatementWindow> all;

    StockStatementWindow inbound =
        Window(StockStatement::Inbound, QStringLiteral("入库对帐"), QStringLiteral("入库日期"));
    inbound.summaryTwips = kInboundSummaryTwips;
    inbound.detailTwips = kInboundDetailTwips;
    inbound.printTitle = QStringLiteral("入库对帐");
    inbound.remarkCategoryLabel = QStringLiteral(" 商品类别：");
    inbound.remarkSuppliers = true;
    inbound.remarkRoomLabel = QStringLiteral("；库房：");
    inbound.remarkDetailRoomLabel = QStringLiteral("；库房： ");
    all << inbound;

    StockStatementWindow transfer =
        Window(StockStatement::Transfer, QStringLiteral("调拨对帐"), QStringLiteral("调拨日期"));
    // One entry more than the default lists, as the target storeroom takes a column of its own
    // after the unit. Without it each later width would move to the wrong column.
    transfer.summaryTwips = {1700, 3600, 800, 1000, 1000, 1000, 1000, 1200};
    transfer.detailTwips = {1220, 2050, 700, 1000, 800, 1200, 1200, 1200, 900, 1000};
    transfer.printTitle = QStringLiteral("调拨对帐");
    transfer.summaryPrintTimeColumn = 5;
    transfer.detailSignatureColumn = 8;
    transfer.sourceLine = true;
    all << transfer;

    StockStatementWindow returns =
        Window(StockStatement::Return, QStringLiteral("退货对帐"), QStringLiteral("退货日期"));
    returns.printTitle = QStringLiteral("退货对帐");
    returns.remarkSuppliers = true;
    returns.remarkRoomLabel = inbound.remarkRoomLabel;
    returns.remarkDetailRoomLabel = inbound.remarkDetailRoomLabel;
    all << returns;

    StockStatementWindow loss =
        Window(StockStatement::Loss, QStringLiteral("损耗对帐"), QStringLiteral("损耗日期"));
    loss.printTitle = QStringLiteral("损耗对帐");
    loss.remarkRoomLabel = inbound.remarkRoomLabel;
    loss.remarkDetailRoomLabel = inbound.remarkDetailRoomLabel;
    loss.remarkDetailModeLabel = QStringLiteral("；对帐方式： ");
    all << loss;

    // The outflows: the outbound statement's templates, the mode's label with its blank.
    StockStatementWindow outbound =
        Window(StockStatement::Outbound, QStringLiteral("出库对帐"), QStringLiteral("出库日期"));
    outbound.printTitle = QStringLiteral("出库对帐");
    outbound.remarkRoomLabel = QStringLiteral("；库房： ");
    outbound.remarkDetailRoomLabel = QStringLiteral("；库房：");
    outbound.remarkModeLabel = outbound.remarkDetailModeLabel = QStringLiteral("；对帐方式： ");
    all << outbound;

    StockStatementWindow sales = outbound;
    sales.statement = StockStatement::SalesOutbound;
    sales.name = sales.printTitle = QStringLiteral("销售出库对帐");
    // The print keeps its own title for the copy's name but opens the outbound template, so both
    // must have the same columns.
    sales.templateTitle = outbound.printTitle;
    all << sales;

    StockStatementWindow derived = outbound;
    derived.statement = StockStatement::DerivedOutbound;
    derived.name = derived.printTitle = QStringLiteral("倒推出库对帐");
    derived.templateTitle = outbound.printTitle;
    all << derived;

    // A count's line is its signed gain or loss.
    StockStatementWindow stocktake = outbound;
    stocktake.statement = StockStatement::Stocktake;
    stocktake.name = stocktake.printTitle = QStringLiteral("盘点对帐");
    stocktake.dateCaption = QStringLiteral("盘点日期");
    stocktake.detailTwips = {1300, 2450, 800, 1000, 1200, 1200, 1200, 900, 1200};
    stocktake.quantityCaption = QStringLiteral("赢亏数量");
    stocktake.quantity2Caption = QStringLiteral("辅助赢亏数量");
    stocktake.remarkRoomLabel = QStringLiteral("；库房：");
    all << stocktake;

    // No print; the inbound statement's grid.
    StockStatementWindow vouchers =
        Window(StockStatement::Vouchers, QStringLiteral("单据查询"), QStringLiteral("入库日期"));
    vouchers.summaryTwips = kInboundSummaryTwips;
    vouchers.detailTwips = kInboundDetailTwips;
    all << vouchers;
    return all;
}

const QVector<StockStatementWindow> &StockStatementWindows() {
    // Built once at first use and constant afterwards, so the pointers and references handed out
    // into it stay valid for the rest of the program.
    static const QVector<StockStatementWindow> windows = Registered();
    return windows;
}

// An empty width list stands for the default grid. The result refers to the window's own list or
// to a constant, so the window must outlive it.
const QVector<int> &TwipsOf(const StockStatementWindow &window, bool detail) {
    const QVector<int> &w = detail ? window.detailTwips : window.summaryTwips;
    if (!w.isEmpty())
        return w;
    return detail ? kDefaultDetailTwips : kDefaultSummaryTwips;
}

} // namespace

// Gives null for a statement without an entry; StockStatementWindowOf is the variant that always
// gives a window.
const StockStatementWindow *FindStockStatementWindow(stock::StockStatement statement) {
    for (const StockStatementWindow &w : StockStatementWindows())
        if (w.statement == statement)
            return &w;
    return nullptr;
}

const StockStatementWindow &StockStatementWindowOf(stock::StockStatement statement) {
    // Static, because a reference to it is returned. An unregistered statement stops a debug build
    // at the assertion; with assertions off the caller gets this blank window.
    static const StockStatementWindow none;
    const StockStatementWindow *window = FindStockStatementWindow(statement);
    Q_ASSERT(window);
    return window ? *window : none;
}

// Columns are added in their shown order, and the optional ones depend on the kind and on detail.
// Any change here must be matched in the width lists and in the print templates, which hold the
// same columns.
report::GridLayout StockStatementLayout(const stock::StockStatementKind &kind, bool detail) {
    const StockStatementWindow &window = StockStatementWindowOf(kind.statement);
    const QVector<int> &w = TwipsOf(window, detail);
    int i = 0;
    // Each call takes the next width, so calls must follow the column order. C++17 evaluates a
    // chain of << from left to right, which keeps this true within one statement. A list that is
    // too short gives 1200 for the remaining columns.
    const auto next = [&] { return w.value(i++, 1200); };
    // A figure reads "#0.00" in every row, subtotal and total, and shows an empty cell as "0".
    const QString zero = QStringLiteral("0");
    report::GridLayout layout;
    layout.columns << TextColumn(f::kCategory, QStringLiteral("商品类别"), next())
                   << TextColumn(f::kItem, QStringLiteral("商品名称"), next())
                   << TextColumn(f::kUnit, QStringLiteral("单位"), next());
    if (kind.targetRoom)
        layout.columns << TextColumn(f::kTargetRoom, QStringLiteral("目的库房"), next());
    // Unit prices are left out of the totals, since adding prices of different goods gives no
    // meaningful figure.
    if (detail)
        layout.columns
            << MoneyColumn(f::kPrice, QStringLiteral("单价"), next()).nullAs(zero).fixed(2).totalled(false);
    layout.columns << QuantityColumn(f::kQuantity, window.quantityCaption, next()).nullAs(zero).fixed(2)
                   << MoneyColumn(f::kAmount, QStringLiteral("金额"), next()).nullAs(zero).fixed(2);
    if (detail)
        layout.columns << TextColumn(f::kDate, window.dateCaption, next());
    layout.columns << TextColumn(f::kUnit2, QStringLiteral("辅助单位"), next())
                   << QuantityColumn(f::kQuantity2, window.quantity2Caption, next()).nullAs(zero).fixed(2);
    // Groups by key: a category of two names' worth never splits, two items of one name never fold.
    layout.levels = {{f::kCategoryKey, QStringLiteral("小计："), 0, {0}}};
    // Item subtotals nest inside the category level, so this level must come second.
    if (detail && kind.itemSubtotals)
        layout.levels.append({f::kItemKey, QStringLiteral("小计："), 1, {1}});
    layout.zeroTotalsWhenEmpty = true;
    layout.subtotalsWhenEmpty = true;
    return layout;
}

// Names the template to open. For 销售出库对帐 the summary gives 出库对帐表（商品汇总）, as templateTitle takes
// precedence over the window's own title.
QString StockStatementTemplate(const stock::StockStatementKind &kind, bool detail) {
    const StockStatementWindow &window = StockStatementWindowOf(kind.statement);
    const QString title = window.templateTitle.isEmpty() ? window.printTitle : window.templateTitle;
    return title + (detail ? QStringLiteral("表（商品明细）") : QStringLiteral("表（商品汇总）"));
}

// Names the copy that is written and always uses the window's own title, so statements sharing a
// template still give files with different names.
QString StockStatementCopyName(const stock::StockStatementKind &kind, bool detail) {
    return StockStatementWindowOf(kind.statement).printTitle +
           (detail ? QStringLiteral("表（商品明细）") : QStringLiteral("表（商品汇总）"));
}

// Joins the remark in a fixed order: categories, suppliers if the window states them, storerooms
// if it has a label for them, and last the mode. The mode's text is added even where its label is
// empty.
QString StockStatementRemark(const stock::StockStatementKind &kind, const report::ReportFilters &filters,
                             std::optional<bool> layoutDetail) {
    const StockStatementWindow &window = StockStatementWindowOf(kind.statement);
    const QString mode = filters.text(kStatementMode);
    // A caller that has already chosen a layout passes it, so that the labels fit the table;
    // without it the mode text decides.
    const bool detail = layoutDetail.value_or(mode.trimmed() == stock::kStatementDetail);
    QString text = window.remarkCategoryLabel + QuotedNames(filters.tick(kStatementCategories));
    if (window.remarkSuppliers)
        text += QStringLiteral("；供应商类别：") + filters.text(kStatementSupplierCategory) +
                QStringLiteral("；供应商：") +
                report::TickListText(filters.tick(kStatementSuppliers), report::EveryEntry::All, ",");
    const QString &roomLabel = detail ? window.remarkDetailRoomLabel : window.remarkRoomLabel;
    if (!roomLabel.isEmpty())
        text += roomLabel + report::TickListText(filters.tick(kStatementRooms), report::EveryEntry::All, ",");
    return text + (detail ? window.remarkDetailModeLabel : window.remarkModeLabel) + mode;
}

// The base class is constructed before kind_, so its arguments must use the parameter kind and not
// the member.
StockStatementForm::StockStatementForm(const stock::StockStatementKind &kind, QWidget *parent)
    : report::ReportForm(StockStatementWindowOf(kind.statement).name,
                         StockStatementWindowOf(kind.statement).name, parent),
      kind_(kind) {
    const StockStatementWindow &window = StockStatementWindowOf(kind_.statement);
    report::FormFrame frame;
    frame.queryName = QStringLiteral("Command1");
    frame.countName = QStringLiteral("Label3");
    frame.printButton = !window.printTitle.isEmpty();
    setFrame(frame);
    // Its print stores the period at the click, before its checks, as its query does.
    setPrintStoresWindow(frame.printButton);

    // choice_ and the filter name kStatementChoice serve either the source storeroom or the
    // voucher type. A kind can therefore have only one of the two, or the second combo would
    // replace the first in choice_.
    if (kind_.rooms == stock::StatementRooms::Source) {
        choice_ = addFilterCombo(kStatementChoice, QStringLiteral("起始库"));
        // Clearing also keeps combo positions equal to positions in sourceKeys_, which selectionOf
        // relies on. A leading extra entry would shift each storeroom to its neighbour's key.
        choice_->clear(); // the user's storerooms only, no entry for all of them
    }
    QComboBox *mode = addTypeCombo(kStatementMode, QStringLiteral("对帐方式"));
    // The query and the export compare the combo's text with these same constants, so the entries
    // must be set from them and not from separate literals.
    mode->setItemText(0, stock::kStatementSummary);
    mode->setItemText(1, stock::kStatementDetail);
    if (kind_.types.isEmpty()) {
        choice_ = addFilterCombo(kStatementChoice, QStringLiteral("单据类型"));
        choice_->addItems(kind_.typeChoices);
    }
    // One text box under one filter name: an item text where the kind has categories, otherwise a
    // voucher number. selectionOf makes the same split.
    addTextBox(kStatementText, kind_.categories ? QStringLiteral("商品") : QStringLiteral("单号"));
    addStaffBox(kStatementHandler, QStringLiteral("经手人"));
    if (kind_.categories)
        categories_ = addTickList(QStringLiteral("商品类别"), kStatementCategories, QStringLiteral("Check1"),
                                  QStringLiteral("商品类别"), 2200);
    if (kind_.suppliers) {
        supplierCategory_ = addFilterCombo(kStatementSupplierCategory, QStringLiteral("供应商类别"));
        suppliers_ = addTickList(QStringLiteral("供应商"), kStatementSuppliers, QStringLiteral("Check2"),
                                 QStringLiteral("供应商"), 2200);
        // QComboBox emits activated only when the user chooses, so filling the combo in load does
        // not start a second read of the suppliers.
        connect(supplierCategory_, &QComboBox::activated, this, &StockStatementForm::chooseSupplierCategory);
    }
    // Source kinds have no storeroom list, so rooms_ is null exactly for them. The null tests on
    // rooms_ further down depend on this.
    if (kind_.rooms != stock::StatementRooms::Source)
        rooms_ = addTickList(QStringLiteral("库房"), kStatementRooms, QStringLiteral("Check3"),
                             QStringLiteral("库房名称"), 2200);
    // The tick-all boxes say "全选"; the lists' names stay for their refusals.
    for (report::TickList *list : {categories_, suppliers_, rooms_})
        if (list)
            list->tickAllBox()->setText(QStringLiteral("全选"));

    // Returning an empty query refuses the run. The checks go from categories to suppliers to
    // storerooms, and the first one that fails shows the only message.
    setQuery([this](const report::ReportFilters &filters) -> report::ReportQuery {
        const QString modeText = filters.text(kStatementMode);
        if (modeText != stock::kStatementSummary && modeText != stock::kStatementDetail)
            return {};
        // An empty list is every entry to the component; here it selects nothing.
        if (categories_ && categories_->count() > 0 && filters.tick(kStatementCategories).keys.isEmpty()) {
            platform::ShowMessage(kChooseCategories, QStringLiteral("信息"), this);
            return {};
        }
        // Kinds whose voucher type is picked by the user have no fixed types, and they may run
        // with no supplier ticked.
        if (suppliers_ && !kind_.types.isEmpty() && filters.tick(kStatementSuppliers).keys.isEmpty()) {
            platform::ShowMessage(kChooseSuppliers, QStringLiteral("信息"), this);
            return {};
        }
        if (rooms_ && filters.tick(kStatementRooms).keys.isEmpty()) {
            platform::ShowMessage(kChooseRoom, QStringLiteral("信息"), this);
            return {};
        }
        const bool detail = modeText == stock::kStatementDetail;
        // All filters and widgets are read here, before the reader is returned. The reader
        // captures copies and not the form, so later changes in the window cannot alter a running
        // query.
        const stock::MovementSelection selection = selectionOf(filters);
        const stock::StockStatementKind kind = kind_;
        return {StockStatementLayout(kind_, detail), [kind, selection, detail](const report::RunToken &) {
                    report::RunResult result;
                    result.status = ReadStockStatement(kind, selection, detail, &result.rows);
                    return result;
                }};
    });
    if (frame.printButton)
        setWorkbookExport([this](const report::ReportForm &form, const report::ReportFilters &filters,
                                 report::WorkbookFill *fill) {
            const StockStatementWindow &window = StockStatementWindowOf(kind_.statement);
            const QString mode = filters.text(kStatementMode);
            const bool detail = mode.trimmed() == stock::kStatementDetail;
            // The layout is built anew from the mode in the filters, not taken from the grid on
            // screen, so template, columns and remark all follow the same detail flag.
            const report::GridLayout layout = StockStatementLayout(kind_, detail);
            const int width = static_cast<int>(layout.columns.size());
            report::ExportHeads heads;
            heads.report = window.printTitle + QStringLiteral("报表(") + mode.trimmed() + QStringLiteral(")");
            heads.columns = width;
            // Taken before anything is written to fill, so a refused export returns its status and
            // leaves fill as it was.
            report::ExportTake take = report::TakeExport(form, filters, heads);
            if (!take.ok())
                return take.status;
            fill->templateBaseName = StockStatementTemplate(kind_, detail);
            fill->outputPrefix = StockStatementCopyName(kind_, detail);
            const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
            fill->header = {take.header[0],
                            report::StockStatementPeriodLine(filters),
                            {3, detail ? window.detailPrintTimeColumn : window.summaryPrintTimeColumn,
                             QStringLiteral("打印时间：") + take.printed.toString(format)}};
            // Added after the assignment above, which replaces the whole header and would drop an
            // earlier entry. The text comes from the source storeroom combo.
            if (window.sourceLine)
                fill->header.push_back(
                    {3, 1, QStringLiteral("调拨起始库房：") + filters.text(kStatementChoice)});
            report::FillStockStatementTable(layout, take, StockStatementRemark(kind_, filters, detail), fill);
            fill->signatureFirstColumn =
                detail ? window.detailSignatureColumn : window.summarySignatureColumn;
            return QString(db::kOk);
        });
    // Has to come last, since it fills the combos and lists made above and tests their pointers to
    // see which of them exist.
    load();
}

// Translates the filters into the selection for the reader. It also reads combo positions
// directly, because the keys lie in lists parallel to the combos and the filters give only the
// text.
stock::MovementSelection StockStatementForm::selectionOf(const report::ReportFilters &filters) const {
    stock::MovementSelection s;
    s.from = filters.window.startText();
    s.upTo = filters.window.endText();
    if (kind_.categories) {
        // Every key, ticked or all: the list is the storeroom's categories, not every category.
        s.categories = filters.tick(kStatementCategories).keys;
        s.itemText = filters.text(kStatementText);
    } else {
        // The text box holds a voucher number for these kinds, so categories must be lifted as a
        // condition, not left as an empty list of keys.
        s.anyCategory = true;
        s.voucher = filters.text(kStatementText);
    }
    s.handler = filters.text(kStatementHandler);
    // A type is set only when the user picked one; otherwise types keeps its default.
    if (kind_.types.isEmpty() && filters.picked(kStatementChoice))
        s.types = {filters.text(kStatementChoice)};
    if (suppliers_) {
        const int category = supplierCategory_->currentIndex();
        // Position 0 is the entry for all categories and -1 means no current entry, so only
        // positions from 1 on name a real category.
        const bool chosen = category > 0;
        if (chosen)
            s.supplierCategory = supplierCategoryKeys_.value(category);
        const report::TickSelection ticks = filters.tick(kStatementSuppliers);
        s.suppliers = ticks.keys;
        // Ticking everything means any supplier only while the list holds the suppliers of all
        // categories. With a category chosen, all ticked still means just the listed keys; an
        // empty list never counts as any.
        s.anySupplier = ticks.all && !chosen && !ticks.keys.isEmpty();
    }
    if (rooms_) {
        s.storerooms = filters.tick(kStatementRooms).keys;
    } else if (kind_.rooms == stock::StatementRooms::Source) {
        const int at = choice_->currentIndex();
        // currentIndex is -1 for an empty combo. The range test then leaves bySource false, and
        // value gives an empty key instead of reading outside the list.
        s.bySource = at >= 0 && at < sourceKeys_.size();
        s.source = sourceKeys_.value(at);
        // Without a source storeroom no transfer is stated.
        s.anyStoreroom = s.bySource;
    }
    return s;
}

// Reads in steps and stops at the first failure, after it has been shown. The ticks are set only
// after the last read that can fail, so a broken load ticks no list.
void StockStatementForm::load() {
    loadWindow(QDateTime::currentDateTime());
    QString status;
    if (supplierCategory_) {
        // The first key belongs to the combo's entry for all categories. The keys of the rows
        // follow in the order the combo got them, so one position serves both; a skipped row would
        // pair names with wrong keys.
        supplierCategoryKeys_ = {report::kAllEntries};
        const auto categories = stock::ReadSupplierCategories(&status);
        // The status is tested before the result is dereferenced; the same order holds for each
        // supplier read.
        if (platform::ShownFailure(status, this))
            return;
        setComboRows(supplierCategory_, *categories, QStringLiteral("ugname"));
        for (const QVariantList &row : categories->rows())
            supplierCategoryKeys_
                << row.value(categories->fieldIndex(QStringLiteral("ugrfnbr"))).toString().trimmed();
        const auto suppliers = stock::ReadCategorySuppliers(report::kAllEntries, &status);
        if (platform::ShownFailure(status, this))
            return;
        suppliers_->setRows(*suppliers, QStringLiteral("hgname"), QStringLiteral("hgrfnbr"));
    }
    QVector<stock::Choice> rooms;
    const QString user = session::CurrentUser().key;
    // Shared kinds list another set of storerooms than the rest; both reads fill the same rooms,
    // so the code below need not tell them apart.
    if (kind_.rooms == stock::StatementRooms::Shared) {
        if (platform::ShownFailure(ReadUserSharedStorerooms(user, &rooms), this))
            return;
    } else if (platform::ShownFailure(ReadUserStorerooms(user, &rooms), this)) {
        return;
    }
    // Name and key are added together to keep positions equal. The first item added to an empty
    // QComboBox becomes current, so a source storeroom is selected from the start.
    if (kind_.rooms == stock::StatementRooms::Source)
        for (const stock::Choice &r : rooms) {
            choice_->addItem(r.name);
            sourceKeys_ << r.key;
        }
    if (categories_) {
        QVector<stock::Choice> categories;
        if (platform::ShownFailure(ReadStockCategories(&categories), this))
            return;
        for (const stock::Choice &c : categories)
            categories_->addEntry(c.name, c.key);
        categories_->tickAll(true);
    }
    if (rooms_) {
        for (const stock::Choice &r : rooms)
            rooms_->addEntry(r.name, r.key);
        rooms_->tickAll(true);
    }
    if (suppliers_)
        suppliers_->tickAll(true);
}

// Replaces the supplier list with that of the category at the given combo position; position 0
// brings back all suppliers.
void StockStatementForm::chooseSupplierCategory(int index) {
    // Cleared before the read, so after a failure the list is empty and does not offer suppliers
    // of the category chosen before.
    suppliers_->clearEntries();
    QString status;
    const auto suppliers =
        stock::ReadCategorySuppliers(supplierCategoryKeys_.value(index, report::kAllEntries), &status);
    if (platform::ShownFailure(status, this))
        return;
    suppliers_->setRows(*suppliers, QStringLiteral("hgname"), QStringLiteral("hgrfnbr"));
    // Every supplier of the category ticked; 全选 keeps its state.
    for (int i = 0; i < suppliers_->count(); ++i)
        suppliers_->setTicked(i, true);
}

// This and the functions below create a form without a parent, so the caller must give it one or
// delete it. The constructor has already read the lists, and may have shown a failure, by the time
// they return.
QWidget *MakeInboundStatement() {
    return new StockStatementForm(stock::StockStatementKindOf(stock::StockStatement::Inbound));
}

QWidget *MakeReturnStatement() {
    return new StockStatementForm(stock::StockStatementKindOf(stock::StockStatement::Return));
}

QWidget *MakeTransferStatement() {
    return new StockStatementForm(stock::StockStatementKindOf(stock::StockStatement::Transfer));
}

QWidget *MakeLossStatement() {
    return new StockStatementForm(stock::StockStatementKindOf(stock::StockStatement::Loss));
}

QWidget *MakeOutboundStatement() {
    return new StockStatementForm(stock::StockStatementKindOf(stock::StockStatement::Outbound));
}

QWidget *MakeSalesOutboundStatement() {
    return new StockStatementForm(stock::StockStatementKindOf(stock::StockStatement::SalesOutbound));
}

QWidget *MakeDerivedOutboundStatement() {
    return new StockStatementForm(stock::StockStatementKindOf(stock::StockStatement::DerivedOutbound));
}

QWidget *MakeStocktakeStatement() {
    return new StockStatementForm(stock::StockStatementKindOf(stock::StockStatement::Stocktake));
}

QWidget *MakeVoucherStatement() {
    return new StockStatementForm(stock::StockStatementKindOf(stock::StockStatement::Vouchers));
}

} // namespace lumora::storekeeper
