#include "storekeeper/stockstatementform.h"

#include "platform/messages.h"
#include "report/reportexport.h"
#include "report/statementprint.h"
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
    if (ticks.all)
        return QStringLiteral("全部");
    QStringList quoted;
    for (const QString &name : ticks.names)
        quoted << QLatin1Char('\'') + name + QLatin1Char('\'');
    return quoted.join(QLatin1Char(','));
}

// The grids' widths in twips, summary and detail, by statement; a mode not given here has the
// default grid's.
struct StatementTwips {
    QString name;
    QVector<int> summary, detail;
};
const QVector<int> kDefaultSummaryTwips = {1600, 3200, 1000, 1500, 1500, 1000, 1400};
const QVector<int> kDefaultDetailTwips = {1300, 2550, 800, 1000, 1200, 1200, 1200, 900, 1100};
const QVector<int> kInboundSummaryTwips = {1700, 3600, 800, 1500, 1500, 1000, 1200};
const QVector<int> kInboundDetailTwips = {1420, 2850, 700, 800, 1200, 1200, 1200, 900, 1000};
const StatementTwips kStatementTwips[] = {
    {QStringLiteral("入库对帐"), kInboundSummaryTwips, kInboundDetailTwips},
    {QStringLiteral("调拨对帐"),
     {1700, 3600, 800, 1000, 1000, 1000, 1000, 1200},
     {1220, 2050, 700, 1000, 800, 1200, 1200, 1200, 900, 1000}},
    {QStringLiteral("盘点对帐"), {}, {1300, 2450, 800, 1000, 1200, 1200, 1200, 900, 1200}},
    {QStringLiteral("单据查询"), kInboundSummaryTwips, kInboundDetailTwips},
};

const QVector<int> &TwipsOf(const stock::StockStatementKind &kind, bool detail) {
    for (const StatementTwips &t : kStatementTwips) {
        const QVector<int> &w = detail ? t.detail : t.summary;
        if (t.name == kind.name && !w.isEmpty())
            return w;
    }
    return detail ? kDefaultDetailTwips : kDefaultSummaryTwips;
}

const stock::StockStatementKind &KindOf(const QString &name) {
    const stock::StockStatementKind *kind = stock::FindStockStatementKind(name);
    Q_ASSERT(kind);
    return *kind;
}

} // namespace

report::GridLayout StockStatementLayout(const stock::StockStatementKind &kind, bool detail) {
    const QVector<int> &w = TwipsOf(kind, detail);
    int i = 0;
    const auto next = [&] { return w.value(i++, 1200); };
    // A figure reads "#0.00" in every row, subtotal and total, and shows an empty cell as "0".
    const QString zero = QStringLiteral("0");
    report::GridLayout layout;
    layout.columns << TextColumn(f::kCategory, QStringLiteral("商品类别"), next())
                   << TextColumn(f::kItem, QStringLiteral("商品名称"), next())
                   << TextColumn(f::kUnit, QStringLiteral("单位"), next());
    if (kind.targetRoom)
        layout.columns << TextColumn(f::kTargetRoom, QStringLiteral("目的库房"), next());
    if (detail)
        layout.columns
            << MoneyColumn(f::kPrice, QStringLiteral("单价"), next()).nullAs(zero).fixed(2).totalled(false);
    layout.columns << QuantityColumn(f::kQuantity, kind.quantityCaption, next()).nullAs(zero).fixed(2)
                   << MoneyColumn(f::kAmount, QStringLiteral("金额"), next()).nullAs(zero).fixed(2);
    if (detail)
        layout.columns << TextColumn(f::kDate, kind.dateCaption, next());
    layout.columns << TextColumn(f::kUnit2, QStringLiteral("辅助单位"), next())
                   << QuantityColumn(f::kQuantity2, kind.quantity2Caption, next()).nullAs(zero).fixed(2);
    // Groups by key: a category of two names' worth never splits, two items of one name never fold.
    layout.levels = {{f::kCategoryKey, QStringLiteral("小计："), 0, {0}}};
    if (detail && kind.itemSubtotals)
        layout.levels.append({f::kItemKey, QStringLiteral("小计："), 1, {1}});
    layout.zeroTotalsWhenEmpty = true;
    layout.subtotalsWhenEmpty = true;
    return layout;
}

QString StockStatementTemplate(const stock::StockStatementKind &kind, bool detail) {
    const QString title = kind.templateTitle.isEmpty() ? kind.printTitle : kind.templateTitle;
    return title + (detail ? QStringLiteral("表（商品明细）") : QStringLiteral("表（商品汇总）"));
}

QString StockStatementCopyName(const stock::StockStatementKind &kind, bool detail) {
    return kind.printTitle + (detail ? QStringLiteral("表（商品明细）") : QStringLiteral("表（商品汇总）"));
}

QString StockStatementRemark(const stock::StockStatementKind &kind, const report::ReportFilters &filters,
                             std::optional<bool> layoutDetail) {
    const QString mode = filters.text(kStatementMode);
    const bool detail = layoutDetail.value_or(mode.trimmed() == stock::kStatementDetail);
    QString text = kind.remarkCategoryLabel + QuotedNames(filters.tick(kStatementCategories));
    if (kind.remarkSuppliers)
        text += QStringLiteral("；供应商类别：") + filters.text(kStatementSupplierCategory) +
                QStringLiteral("；供应商：") +
                report::TickListText(filters.tick(kStatementSuppliers), report::EveryEntry::All, ",");
    const QString &roomLabel = detail ? kind.remarkDetailRoomLabel : kind.remarkRoomLabel;
    if (!roomLabel.isEmpty())
        text += roomLabel + report::TickListText(filters.tick(kStatementRooms), report::EveryEntry::All, ",");
    return text + (detail ? kind.remarkDetailModeLabel : kind.remarkModeLabel) + mode;
}

StockStatementForm::StockStatementForm(const stock::StockStatementKind &kind, QWidget *parent)
    : report::ReportForm(kind.name, kind.name, parent), kind_(kind) {
    report::FormFrame frame;
    frame.queryName = QStringLiteral("Command1");
    frame.countName = QStringLiteral("Label3");
    frame.printButton = !kind_.printTitle.isEmpty();
    setFrame(frame);

    if (kind_.rooms == stock::StatementRooms::Source) {
        choice_ = addFilterCombo(kStatementChoice, QStringLiteral("起始库"));
        choice_->clear(); // the user's storerooms only, no entry for all of them
    }
    QComboBox *mode = addTypeCombo(kStatementMode, QStringLiteral("对帐方式"));
    mode->setItemText(0, stock::kStatementSummary);
    mode->setItemText(1, stock::kStatementDetail);
    if (kind_.types.isEmpty()) {
        choice_ = addFilterCombo(kStatementChoice, QStringLiteral("单据类型"));
        choice_->addItems(kind_.typeChoices);
    }
    addTextBox(kStatementText, kind_.categories ? QStringLiteral("商品") : QStringLiteral("单号"));
    addStaffBox(kStatementHandler, QStringLiteral("经手人"));
    if (kind_.categories)
        categories_ = addTickList(QStringLiteral("商品类别"), kStatementCategories, QStringLiteral("Check1"),
                                  QStringLiteral("商品类别"), 2200);
    if (kind_.suppliers) {
        supplierCategory_ = addFilterCombo(kStatementSupplierCategory, QStringLiteral("供应商类别"));
        suppliers_ = addTickList(QStringLiteral("供应商"), kStatementSuppliers, QStringLiteral("Check2"),
                                 QStringLiteral("供应商"), 2200);
        connect(supplierCategory_, &QComboBox::activated, this, &StockStatementForm::chooseSupplierCategory);
    }
    if (kind_.rooms != stock::StatementRooms::Source)
        rooms_ = addTickList(QStringLiteral("库房"), kStatementRooms, QStringLiteral("Check3"),
                             QStringLiteral("库房名称"), 2200);
    // The tick-all boxes say "全选"; the lists' names stay for their refusals.
    for (report::TickList *list : {categories_, suppliers_, rooms_})
        if (list)
            list->tickAllBox()->setText(QStringLiteral("全选"));

    setQuery([this](const report::ReportFilters &filters) -> report::ReportQuery {
        const QString modeText = filters.text(kStatementMode);
        if (modeText != stock::kStatementSummary && modeText != stock::kStatementDetail)
            return {};
        // An empty list is every entry to the component; here it selects nothing.
        if (categories_ && categories_->count() > 0 && filters.tick(kStatementCategories).keys.isEmpty()) {
            platform::ShowMessage(kChooseCategories, QStringLiteral("信息"), this);
            return {};
        }
        if (suppliers_ && !kind_.types.isEmpty() && filters.tick(kStatementSuppliers).keys.isEmpty()) {
            platform::ShowMessage(kChooseSuppliers, QStringLiteral("信息"), this);
            return {};
        }
        if (rooms_ && filters.tick(kStatementRooms).keys.isEmpty()) {
            platform::ShowMessage(kChooseRoom, QStringLiteral("信息"), this);
            return {};
        }
        const bool detail = modeText == stock::kStatementDetail;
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
            // The template, its title and its columns follow the mode of the grid, as the last run
            // filled it; the period and the remark follow the controls at the click.
            const QString mode = form.shownFilters().text(kStatementMode);
            const bool detail = mode.trimmed() == stock::kStatementDetail;
            const report::GridLayout layout = StockStatementLayout(kind_, detail);
            const int width = static_cast<int>(layout.columns.size());
            report::ExportHeads heads;
            heads.report = kind_.printTitle + QStringLiteral("报表(") + mode.trimmed() + QStringLiteral(")");
            heads.columns = width;
            report::ExportTake take = report::TakeExport(form, filters, heads);
            if (!take.ok())
                return take.status;
            fill->templateBaseName = StockStatementTemplate(kind_, detail);
            fill->outputPrefix = StockStatementCopyName(kind_, detail);
            const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
            fill->header = {take.header[0],
                            report::StatementPeriodLine(filters),
                            {3, detail ? kind_.detailPrintTimeColumn : kind_.summaryPrintTimeColumn,
                             QStringLiteral("打印时间：") + take.printed.toString(format)}};
            if (kind_.sourceLine)
                fill->header.push_back(
                    {3, 1, QStringLiteral("调拨起始库房：") + filters.text(kStatementChoice)});
            report::FillStatementTable(layout, take, StockStatementRemark(kind_, filters, detail), fill);
            fill->signatureFirstColumn = detail ? kind_.detailSignatureColumn : kind_.summarySignatureColumn;
            return QString(db::kOk);
        });
    load();
}

stock::MovementSelection StockStatementForm::selectionOf(const report::ReportFilters &filters) const {
    stock::MovementSelection s;
    s.from = filters.window.startText();
    s.upTo = filters.window.endText();
    if (kind_.categories) {
        // Every key, ticked or all: the list is the storeroom's categories, not every category.
        s.categories = filters.tick(kStatementCategories).keys;
        s.itemText = filters.text(kStatementText);
    } else {
        s.anyCategory = true;
        s.voucher = filters.text(kStatementText);
    }
    s.handler = filters.text(kStatementHandler);
    if (kind_.types.isEmpty() && filters.picked(kStatementChoice))
        s.types = {filters.text(kStatementChoice)};
    if (suppliers_) {
        const int category = supplierCategory_->currentIndex();
        const bool chosen = category > 0;
        if (chosen)
            s.supplierCategory = supplierCategoryKeys_.value(category);
        const report::TickSelection ticks = filters.tick(kStatementSuppliers);
        s.suppliers = ticks.keys;
        s.anySupplier = ticks.all && !chosen && !ticks.keys.isEmpty();
    }
    if (rooms_) {
        s.storerooms = filters.tick(kStatementRooms).keys;
    } else if (kind_.rooms == stock::StatementRooms::Source) {
        const int at = choice_->currentIndex();
        s.bySource = at >= 0 && at < sourceKeys_.size();
        s.source = sourceKeys_.value(at);
        // Without a source storeroom no transfer is stated.
        s.anyStoreroom = s.bySource;
    }
    return s;
}

void StockStatementForm::load() {
    loadWindow(QDateTime::currentDateTime());
    QString status;
    if (supplierCategory_) {
        supplierCategoryKeys_ = {report::kAllEntries};
        const auto categories = stock::ReadSupplierCategories(&status);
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
    if (kind_.rooms == stock::StatementRooms::Shared) {
        if (platform::ShownFailure(ReadUserSharedStorerooms(user, &rooms), this))
            return;
    } else if (platform::ShownFailure(ReadUserStorerooms(user, &rooms), this)) {
        return;
    }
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

void StockStatementForm::chooseSupplierCategory(int index) {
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

QWidget *MakeInboundStatement() {
    return new StockStatementForm(KindOf(QStringLiteral("入库对帐")));
}

QWidget *MakeReturnStatement() {
    return new StockStatementForm(KindOf(QStringLiteral("退货对帐")));
}

QWidget *MakeTransferStatement() {
    return new StockStatementForm(KindOf(QStringLiteral("调拨对帐")));
}

QWidget *MakeLossStatement() {
    return new StockStatementForm(KindOf(QStringLiteral("损耗对帐")));
}

QWidget *MakeOutboundStatement() {
    return new StockStatementForm(KindOf(QStringLiteral("出库对帐")));
}

QWidget *MakeSalesOutboundStatement() {
    return new StockStatementForm(KindOf(QStringLiteral("销售出库对帐")));
}

QWidget *MakeDerivedOutboundStatement() {
    return new StockStatementForm(KindOf(QStringLiteral("倒推出库对帐")));
}

QWidget *MakeStocktakeStatement() {
    return new StockStatementForm(KindOf(QStringLiteral("盘点对帐")));
}

QWidget *MakeVoucherStatement() {
    return new StockStatementForm(KindOf(QStringLiteral("单据查询")));
}

} // namespace lumora::storekeeper
