#include "stock/stockstatements.h"

#include "db/status.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>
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

// The rows of a read set of lines in the statements' order (MovementLineBefore), lines of one order
// keeping theirs, with each line's date as its text's number into *dates. The fields many lines share
// (category order, category, item code, item, units, storeroom) make a line's group: the groups are
// ordered by their fields' ranks and the lines dealt into them, then each group's lines ordered by
// date, voucher and line, the dates and vouchers by their ranks. A year's detail is tens of thousands
// of lines in a thousand or so groups.
std::vector<int> DetailOrder(const RecordSet &read, SetTexts &texts, std::vector<int> *dates) {
    namespace c = movementcolumn;
    const int count = read.recordCount();
    constexpr int kShared = 6;
    const std::array<int, kShared> sharedColumns{c::kCategoryKey, c::kItemCode, c::kItem,
                                                 c::kUnit,        c::kUnit2,    c::kStoreroom};
    struct Shared {
        std::int64_t categoryOrder;
        std::array<int, kShared> texts; // their numbers, then their ranks
        bool operator==(const Shared &) const = default;
    };
    struct SharedHash {
        std::size_t operator()(const Shared &s) const { return qHashBits(&s, sizeof s); }
    };
    struct Line {
        int group, date, voucher, line;
    };
    std::vector<Line> lines(static_cast<std::size_t>(count));
    std::vector<int> sharedIds, voucherIds;
    sharedIds.reserve(std::size_t(count) * kShared);
    voucherIds.reserve(std::size_t(count));
    dates->resize(std::size_t(count));
    std::unordered_map<Shared, int, SharedHash> groupOf;
    std::vector<Shared> groups;
    for (int r = 0; r < count; ++r) {
        Shared shared{Quantity::FromValueOrZero(read.value(r, c::kCategoryOrder)).units(), {}};
        for (std::size_t f = 0; f < kShared; ++f)
            sharedIds.push_back(shared.texts[f] = texts.id(r, sharedColumns[f]));
        Line &l = lines[std::size_t(r)];
        l.group = groupOf.try_emplace(shared, static_cast<int>(groups.size())).first->second;
        if (l.group == static_cast<int>(groups.size()))
            groups.push_back(shared);
        l.date = (*dates)[std::size_t(r)] = texts.id(r, c::kDate);
        voucherIds.push_back(l.voucher = texts.id(r, c::kVoucher));
        l.line = texts.id(r, c::kLine);
    }
    // The groups in order: their texts' numbers as ranks first.
    const std::vector<int> rank = texts.ranks(sharedIds);
    for (Shared &g : groups)
        for (int &id : g.texts)
            id = rank[std::size_t(id)];
    std::vector<int> byGroup(groups.size());
    std::iota(byGroup.begin(), byGroup.end(), 0);
    std::sort(byGroup.begin(), byGroup.end(), [&groups](int a, int b) {
        const Shared &l = groups[std::size_t(a)], &r = groups[std::size_t(b)];
        if (l.categoryOrder != r.categoryOrder)
            return l.categoryOrder < r.categoryOrder;
        return l.texts < r.texts;
    });
    // Where each group's lines start, in the groups' order.
    std::vector<int> start(groups.size() + 1, 0);
    {
        std::vector<int> place(groups.size());
        for (std::size_t i = 0; i < byGroup.size(); ++i)
            place[std::size_t(byGroup[i])] = static_cast<int>(i);
        for (Line &l : lines)
            ++start[std::size_t((l.group = place[std::size_t(l.group)])) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
    }
    std::vector<int> order(static_cast<std::size_t>(count));
    {
        std::vector<int> next(start.begin(), start.end() - 1);
        for (int r = 0; r < count; ++r)
            order[std::size_t(next[std::size_t(lines[std::size_t(r)].group)]++)] = r;
    }
    const std::vector<int> dateRank = texts.ranks(*dates), voucherRank = texts.ranks(voucherIds);
    for (Line &l : lines) {
        l.date = dateRank[std::size_t(l.date)];
        l.voucher = voucherRank[std::size_t(l.voucher)];
    }
    for (std::size_t g = 0; g < groups.size(); ++g)
        std::stable_sort(order.begin() + start[g], order.begin() + start[g + 1], [&](int a, int b) {
            const Line &l = lines[std::size_t(a)], &r = lines[std::size_t(b)];
            if (l.date != r.date)
                return l.date < r.date;
            if (l.voucher != r.voucher)
                return l.voucher < r.voucher;
            return l.line != r.line && texts.text(l.line).compare(texts.text(r.line)) < 0;
        });
    return order;
}

// The detail's rows, one per line of the read set in the statements' order (DetailOrder). The set's
// fields go straight into the rows, a text as the set holds it unless it needs trimming: a year's
// detail is tens of thousands of lines, and a line made of a score of texts first would cost more
// than the read.
std::shared_ptr<RecordSet> DetailRecords(const StockStatementKind &kind, const RecordSet &read) {
    namespace c = movementcolumn;
    const int count = read.recordCount();
    SetTexts texts(read);
    std::vector<int> dates;
    const std::vector<int> order = DetailOrder(read, texts, &dates);

    // The days of the lines' dates ("yyyy-MM-dd"), each once in a set of their own, copied from there.
    std::vector<int> dayAt(static_cast<std::size_t>(texts.count()), -1);
    RecordSet::Builder dayRows({statementfield::kDate});
    int days = 0;
    for (const int date : dates)
        if (int &at = dayAt[std::size_t(date)]; at < 0) {
            at = days++;
            dayRows.add(texts.text(date).left(10).toString());
        }
    const RecordSet dayOf = dayRows.take();

    RecordSet::Builder rows(StatementColumns(kind, true));
    rows.reserve(count);
    const QString none = QStringLiteral("无");
    // A text field as the line reads it: trimmed, a NULL of a name as "无".
    const auto text = [&](int r, int column, bool named) {
        const RecordSet::Field field = read.field(r, column);
        if (field.kind == RecordSet::Field::Text) {
            const QStringView trimmed = texts.text(texts.id(r, column, field));
            if (trimmed.size() == field.text->size())
                rows.copy(read, r, column);
            else
                rows.add(trimmed.toString());
        } else if (named && read.value(r, column).isNull()) {
            rows.add(none);
        } else {
            rows.add(read.value(r, column).toString().trimmed());
        }
    };
    for (const int r : order) {
        text(r, c::kCategoryKey, false);
        text(r, c::kCategory, true);
        text(r, c::kItem, false);
        text(r, c::kItemName, false);
        text(r, c::kUnit, false);
        if (kind.targetRoom)
            text(r, c::kStoreroomName, true);
        const std::optional<Money> price = Money::FromValue(read.value(r, c::kPrice));
        const Quantity quantity = Quantity::FromValueOrZero(read.value(r, c::kQuantity));
        rows.add(price ? price->shortestBound() : QVariant());
        rows.add(quantity.shortestBound());
        rows.add(Multiply<UnitCost>(price.value_or(Money()), quantity).shortestBound());
        rows.copy(dayOf, dayAt[std::size_t(dates[std::size_t(r)])], 0);
        text(r, c::kUnit2, false);
        rows.add(Quantity::FromValueOrZero(read.value(r, c::kQuantity2)).shortestBound());
    }
    return std::make_shared<RecordSet>(rows.take());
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

std::shared_ptr<RecordSet> StatementSummary(const StockStatementKind &kind,
                                            const QVector<MovementLine> &lines) {
    const QStringList columns = StatementColumns(kind, false);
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
    const MovementSelection lines = StatementLines(kind, std::move(selection), detail);
    QString status;
    if (detail) {
        QVariantList values;
        const QString statement = MovementLinesStatement(lines, &values);
        const auto read = QueryRows(statement, values, &status);
        if (IsOk(status))
            *rows = DetailRecords(kind, *read);
        return status;
    }
    QVector<MovementLine> summed;
    status = ReadMovementLines(lines, &summed);
    if (IsOk(status))
        *rows = StatementSummary(kind, summed);
    return status;
}

} // namespace lumora::stock
