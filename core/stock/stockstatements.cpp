#include "stock/stockstatements.h"

#include "db/status.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace lumora::stock {

using namespace lumora::db;

namespace {

StockStatementKind Kind(const QString &name, const QStringList &types, const QString &dateCaption) {
    StockStatementKind k;
    k.name = name;
    k.types = types;
    k.dateCaption = dateCaption;
    k.remarkCategoryLabel = QStringLiteral("商品类别：");
    return k;
}

QVector<StockStatementKind> Registered() {
    QVector<StockStatementKind> all;

    StockStatementKind inbound = Kind(QStringLiteral("入库对帐"), {kInbound}, QStringLiteral("入库日期"));
    inbound.suppliers = true;
    inbound.itemSubtotals = true;
    inbound.printTitle = QStringLiteral("入库对帐");
    inbound.remarkCategoryLabel = QStringLiteral(" 商品类别：");
    inbound.remarkSuppliers = true;
    inbound.remarkRoomLabel = QStringLiteral("；库房：");
    inbound.remarkDetailRoomLabel = QStringLiteral("；库房： ");
    all << inbound;

    StockStatementKind transfer = Kind(QStringLiteral("调拨对帐"), {kTransfer}, QStringLiteral("调拨日期"));
    transfer.rooms = StatementRooms::Source;
    transfer.targetRoom = true;
    transfer.printTitle = QStringLiteral("调拨对帐");
    transfer.summaryPrintTimeColumn = 5;
    transfer.detailSignatureColumn = 8;
    transfer.sourceLine = true;
    all << transfer;

    StockStatementKind returns = Kind(QStringLiteral("退货对帐"), {kReturn}, QStringLiteral("退货日期"));
    returns.suppliers = true;
    returns.printTitle = QStringLiteral("退货对帐");
    returns.remarkSuppliers = true;
    returns.remarkRoomLabel = inbound.remarkRoomLabel;
    returns.remarkDetailRoomLabel = inbound.remarkDetailRoomLabel;
    all << returns;

    StockStatementKind loss = Kind(QStringLiteral("损耗对帐"), {kLoss}, QStringLiteral("损耗日期"));
    loss.printTitle = QStringLiteral("损耗对帐");
    loss.remarkRoomLabel = inbound.remarkRoomLabel;
    loss.remarkDetailRoomLabel = inbound.remarkDetailRoomLabel;
    loss.remarkDetailModeLabel = QStringLiteral("；对帐方式： ");
    all << loss;

    // The outflows: the outbound statement's templates, the mode's label with its blank.
    StockStatementKind outbound = Kind(QStringLiteral("出库对帐"), {kOutbound}, QStringLiteral("出库日期"));
    outbound.printTitle = QStringLiteral("出库对帐");
    outbound.remarkRoomLabel = QStringLiteral("；库房： ");
    outbound.remarkDetailRoomLabel = QStringLiteral("；库房：");
    outbound.remarkModeLabel = outbound.remarkDetailModeLabel = QStringLiteral("；对帐方式： ");
    all << outbound;

    // Sales draw on the shared storerooms only.
    StockStatementKind sales = outbound;
    sales.name = sales.printTitle = QStringLiteral("销售出库对帐");
    sales.types = {kSalesOutbound};
    sales.rooms = StatementRooms::Shared;
    sales.templateTitle = outbound.printTitle;
    all << sales;

    StockStatementKind derived = outbound;
    derived.name = derived.printTitle = QStringLiteral("倒推出库对帐");
    derived.types = {kDerivedOutbound};
    derived.templateTitle = outbound.printTitle;
    all << derived;

    // A count's line is its signed gain or loss; gains and losses add up with their signs.
    StockStatementKind stocktake = outbound;
    stocktake.name = stocktake.printTitle = QStringLiteral("盘点对帐");
    stocktake.types = {kStocktake};
    stocktake.dateCaption = QStringLiteral("盘点日期");
    stocktake.quantityCaption = QStringLiteral("赢亏数量");
    stocktake.quantity2Caption = QStringLiteral("辅助赢亏数量");
    stocktake.remarkRoomLabel = QStringLiteral("；库房：");
    all << stocktake;

    // Across types: the type chosen in the form, the inbound statement's subtotals, no print.
    StockStatementKind vouchers = Kind(QStringLiteral("单据查询"), {}, QStringLiteral("入库日期"));
    vouchers.typeChoices = {kInbound, kStocktake, kReturn, kTransfer, kLoss};
    vouchers.categories = false;
    vouchers.suppliers = true;
    vouchers.itemSubtotals = inbound.itemSubtotals;
    all << vouchers;
    return all;
}

// What a summary row folds: the category, the item, its two units and (for a transfer) the target.
QString summaryKey(const StockStatementKind &kind, const MovementLine &l) {
    const QChar gap(0x1f);
    if (kind.targetRoom)
        return l.categoryKey + gap + l.item + gap + l.unit + gap + l.unit2 + gap + l.storeroom;
    return l.categoryKey + gap + l.item + gap + l.unit + gap + l.unit2;
}

// Each text of a field of the lines as its rank among the field's distinct texts (by characters, as
// QString::compare orders them), so that two lines compare by the ranks as by the texts.
std::vector<int> TextRanks(const QVector<MovementLine> &lines, QString MovementLine::*field) {
    QHash<QString, int> distinct;
    std::vector<int> at(std::size_t(lines.size()));
    QVector<QString> texts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &text = lines[i].*field;
        auto found = distinct.constFind(text);
        if (found == distinct.cend()) {
            found = distinct.insert(text, static_cast<int>(texts.size()));
            texts.append(text);
        }
        at[std::size_t(i)] = found.value();
    }
    std::vector<int> byText(std::size_t(texts.size()));
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&texts](int a, int b) { return texts[a] < texts[b]; });
    std::vector<int> rank(byText.size());
    for (std::size_t r = 0; r < byText.size(); ++r)
        rank[std::size_t(byText[r])] = static_cast<int>(r);
    for (int &a : at)
        a = rank[std::size_t(a)];
    return at;
}

// The places of lines in the statements' order (MovementLineBefore), lines of one order keeping
// theirs. The fields many lines share (category, item, units, storeroom) compare by their ranks,
// the date, voucher and line by their characters.
std::vector<qsizetype> StatementOrder(const QVector<MovementLine> &lines) {
    constexpr int kShared = 6;
    const std::array<QString MovementLine::*, kShared> shared{
        &MovementLine::categoryKey, &MovementLine::itemCode, &MovementLine::item,
        &MovementLine::unit,        &MovementLine::unit2,    &MovementLine::storeroom};
    std::array<std::vector<int>, kShared> ranks;
    for (int f = 0; f < kShared; ++f)
        ranks[std::size_t(f)] = TextRanks(lines, shared[std::size_t(f)]);
    struct Key {
        std::int64_t categoryOrder;
        std::array<int, kShared> ranks;
    };
    std::vector<Key> keys(std::size_t(lines.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i].categoryOrder = lines[qsizetype(i)].categoryOrder.units();
        for (std::size_t f = 0; f < kShared; ++f)
            keys[i].ranks[f] = ranks[f][i];
    }
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const Key &l = keys[std::size_t(a)], &r = keys[std::size_t(b)];
        if (l.categoryOrder != r.categoryOrder)
            return l.categoryOrder < r.categoryOrder;
        if (l.ranks != r.ranks)
            return l.ranks < r.ranks;
        const MovementLine &x = lines[a], &y = lines[b];
        for (const QString MovementLine::*field :
             {&MovementLine::date, &MovementLine::voucher, &MovementLine::line})
            if (const int c = (x.*field).compare(y.*field); c != 0)
                return c < 0;
        return false;
    });
    return order;
}

// The detail's rows of the lines in order, field by field into the set: a year's detail is tens of
// thousands of lines.
std::shared_ptr<RecordSet> DetailRecords(const StockStatementKind &kind, const QStringList &columns,
                                         const QVector<MovementLine> &lines,
                                         const std::vector<qsizetype> &order) {
    RecordSet::Builder rows(columns);
    rows.reserve(lines.size());
    for (const qsizetype at : order) {
        const MovementLine &l = lines[at];
        for (const QString *text : {&l.categoryKey, &l.category, &l.item, &l.itemName, &l.unit})
            rows.add(*text);
        if (kind.targetRoom)
            rows.add(l.storeroomName);
        rows.add(l.price ? l.price->shortestBound() : QVariant());
        rows.add(l.quantity.shortestBound());
        rows.add(l.amount.shortestBound());
        rows.add(l.date.left(10));
        rows.add(l.unit2);
        rows.add(l.quantity2.shortestBound());
    }
    return std::make_shared<RecordSet>(rows.take());
}

QStringList StatementColumns(const StockStatementKind &kind, bool detail) {
    namespace f = statementfield;
    QStringList columns{f::kCategoryKey, f::kCategory, f::kItemKey, f::kItem, f::kUnit};
    if (kind.targetRoom)
        columns << f::kTargetRoom;
    if (detail)
        columns << f::kPrice << f::kQuantity << f::kAmount << f::kDate << f::kUnit2 << f::kQuantity2;
    else
        columns << f::kQuantity << f::kAmount << f::kUnit2 << f::kQuantity2;
    return columns;
}

} // namespace

const QVector<StockStatementKind> &StockStatementKinds() {
    static const QVector<StockStatementKind> kinds = Registered();
    return kinds;
}

const StockStatementKind *FindStockStatementKind(const QString &name) {
    for (const StockStatementKind &k : StockStatementKinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

QStringList SupplierVoucherTypes() {
    QStringList types;
    for (const StockStatementKind &k : StockStatementKinds())
        if (k.suppliers)
            for (const QString &t : k.types)
                if (!types.contains(t))
                    types << t;
    return types;
}

std::shared_ptr<RecordSet> StatementRecords(const StockStatementKind &kind, bool detail,
                                            const QVector<MovementLine> &lines) {
    const QStringList columns = StatementColumns(kind, detail);
    if (detail) {
        std::vector<qsizetype> order(std::size_t(lines.size()));
        std::iota(order.begin(), order.end(), qsizetype(0));
        return DetailRecords(kind, columns, lines, order);
    }
    const auto head = [&](const MovementLine &l) {
        QVariantList row{l.categoryKey, l.category, l.item, l.itemName, l.unit};
        if (kind.targetRoom)
            row << l.storeroomName;
        return row;
    };
    QVector<QVariantList> out;
    struct Sum {
        MovementLine first;
        Quantity quantity, quantity2;
        UnitCost amount;
    };
    QVector<Sum> sums;
    QHash<QString, int> at;
    for (const MovementLine &l : lines) {
        const QString key = summaryKey(kind, l);
        auto found = at.constFind(key);
        if (found == at.cend()) {
            found = at.insert(key, static_cast<int>(sums.size()));
            sums.append({l, {}, {}, {}});
        }
        Sum &s = sums[found.value()];
        s.quantity += l.quantity;
        s.quantity2 += l.quantity2;
        s.amount += l.amount;
    }
    std::sort(sums.begin(), sums.end(),
              [](const Sum &a, const Sum &b) { return MovementLineBefore(a.first, b.first); });
    out.reserve(sums.size());
    for (const Sum &s : sums)
        out.append(head(s.first) << s.quantity.shortestBound() << s.amount.shortestBound() << s.first.unit2
                                 << s.quantity2.shortestBound());
    return std::make_shared<RecordSet>(columns, std::move(out));
}

MovementSelection StatementLines(const StockStatementKind &kind, MovementSelection selection, bool detail) {
    if (!kind.types.isEmpty())
        selection.types = kind.types;
    selection.supplierTypes = SupplierVoucherTypes();
    // A summary orders its rows, not its lines, and needs no more than one line per item and units; a
    // detail orders its lines itself (StatementOrder).
    selection.ordered = false;
    selection.byItem = !detail;
    return selection;
}

QString ReadStockStatement(const StockStatementKind &kind, MovementSelection selection, bool detail,
                           std::shared_ptr<RecordSet> *rows) {
    *rows = std::make_shared<RecordSet>();
    QVector<MovementLine> lines;
    const QString status = ReadMovementLines(StatementLines(kind, std::move(selection), detail), &lines);
    if (!IsOk(status))
        return status;
    *rows = detail ? DetailRecords(kind, StatementColumns(kind, true), lines, StatementOrder(lines))
                   : StatementRecords(kind, false, lines);
    return kOk;
}

} // namespace lumora::stock
