#include "stock/stockstatements.h"

#include "stock/readhelpers.h"

#include "db/status.h"

#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <vector>

namespace lumora::stock {

using namespace lumora::db;

namespace {

StockStatementKind Kind(StockStatement statement, const QStringList &types) {
    StockStatementKind k;
    k.statement = statement;
    k.types = types;
    return k;
}

QVector<StockStatementKind> Registered() {
    QVector<StockStatementKind> all;

    StockStatementKind inbound = Kind(StockStatement::Inbound, {kInbound});
    inbound.suppliers = true;
    inbound.itemSubtotals = true;
    all << inbound;

    StockStatementKind transfer = Kind(StockStatement::Transfer, {kTransfer});
    transfer.rooms = StatementRooms::Source;
    transfer.targetRoom = true;
    all << transfer;

    StockStatementKind returns = Kind(StockStatement::Return, {kReturn});
    returns.suppliers = true;
    all << returns;

    all << Kind(StockStatement::Loss, {kLoss});
    all << Kind(StockStatement::Outbound, {kOutbound});

    // Sales draw on the shared storerooms only.
    StockStatementKind sales = Kind(StockStatement::SalesOutbound, {kSalesOutbound});
    sales.rooms = StatementRooms::Shared;
    all << sales;

    all << Kind(StockStatement::DerivedOutbound, {kDerivedOutbound});

    // A count's line is its signed gain or loss; gains and losses add up with their signs.
    all << Kind(StockStatement::Stocktake, {kStocktake});

    // Across types: the type chosen, by voucher number, the inbound statement's subtotals.
    StockStatementKind vouchers = Kind(StockStatement::Vouchers, {});
    vouchers.typeChoices = {kInbound, kStocktake, kReturn, kTransfer, kLoss};
    vouchers.categories = false;
    vouchers.suppliers = true;
    vouchers.itemSubtotals = inbound.itemSubtotals;
    all << vouchers;
    return all;
}

const QStringList &StatementColumns(const StockStatementKind &kind, bool detail) {
    namespace f = statementfield;
    static const std::array<QStringList, 4> kColumns = [] {
        std::array<QStringList, 4> all;
        for (int at = 0; at < 4; ++at) {
            QStringList &columns = all[std::size_t(at)];
            columns = {f::kCategoryKey, f::kCategory, f::kItemKey, f::kItem, f::kUnit};
            if (at & 1)
                columns << f::kTargetRoom;
            if (at & 2)
                columns << f::kPrice << f::kQuantity << f::kAmount << f::kDate << f::kUnit2 << f::kQuantity2;
            else
                columns << f::kQuantity << f::kAmount << f::kUnit2 << f::kQuantity2;
        }
        return all;
    }();
    return kColumns[std::size_t((kind.targetRoom ? 1 : 0) | (detail ? 2 : 0))];
}

// A text field of a read line into a statement's row as the line reads it: trimmed (the read's own
// text shared where it needs no trimming), a NULL of a name as "无".
void AddText(RecordSet::Builder &rows, const RecordSet &read, SetTexts &texts, int r, int column,
             const RecordSet::Field &field, bool named) {
    if (field.kind == RecordSet::Field::Text) {
        const QStringView trimmed = texts.text(texts.id(r, column, field));
        if (trimmed.size() == field.text->size())
            rows.copy(read, r, column);
        else
            rows.add(trimmed.toString());
    } else if (named && field.kind == RecordSet::Field::Null) {
        rows.add(QStringLiteral("无"));
    } else {
        rows.add(read.value(r, column).toString().trimmed());
    }
}

// The texts a statement's row shows before its figures, of read line r: category, item, unit and, for
// a transfer, the target storeroom.
void AddHeadTexts(RecordSet::Builder &rows, const StockStatementKind &kind, const RecordSet &read,
                  SetTexts &texts, int r) {
    namespace c = movementcolumn;
    constexpr std::array<int, 6> columns{c::kCategoryKey, c::kCategory, c::kItem,
                                         c::kItemName,    c::kUnit,     c::kStoreroomName};
    constexpr std::array<bool, 6> named{false, true, false, false, false, true};
    const int count = kind.targetRoom ? 6 : 5;
    std::array<RecordSet::Field, 6> field;
    read.fields(r, columns.data(), count, field.data());
    for (int f = 0; f < count; ++f)
        AddText(rows, read, texts, r, columns[std::size_t(f)], field[std::size_t(f)], named[std::size_t(f)]);
}

// The second unit of read line r, as the head texts are written.
void AddUnit2(RecordSet::Builder &rows, const RecordSet &read, SetTexts &texts, int r) {
    AddText(rows, read, texts, r, movementcolumn::kUnit2, read.field(r, movementcolumn::kUnit2), false);
}

// A read set's lines in the statements' order (category order, category key, item code, item key,
// unit, second unit, storeroom, date, voucher, line; each text by its characters, the same on both
// engines), lines of one order keeping theirs. The fields many lines share (category order, category, item
// code, item, units, storeroom) make a line's group: the groups are ordered by their trimmed texts and the
// lines dealt into them, then each group's lines ordered by date, voucher and line, the dates and vouchers by
// their ranks. A year's detail is tens of thousands of lines in a thousand or so groups.
struct DetailOrder {
    // Where every group is of one line, first alone says the order: order and group stay empty.
    std::vector<int> order; // the read's rows in the statements' order
    std::vector<int> group; // each read row's group, by the groups' order
    std::vector<int> first; // a row of each group, by the groups' order
    std::vector<int> dates; // each read row's date as its text's number
};

DetailOrder OrderDetail(const RecordSet &read, SetTexts &texts) {
    namespace c = movementcolumn;
    const int count = read.recordCount();
    constexpr int kShared = 6;
    // A group is its shared texts' numbers; its category order is its category's (the category key is
    // the category's), read from the first line met.
    using Shared = std::array<int, kShared>;
    struct Group {
        Shared texts;
        std::int64_t categoryOrder;
    };
    struct Line {
        int group, date, voucher, line;
    };
    DetailOrder out;
    std::vector<Line> lines(static_cast<std::size_t>(count));
    std::vector<int> voucherIds;
    voucherIds.reserve(std::size_t(count));
    out.dates.resize(std::size_t(count));
    // The groups met, by their fields' hash: a table of their numbers (-1: none) twice the lines' size
    // at least, a group looked for from its hash's slot on.
    std::vector<int> groupAt(std::bit_ceil(2 * std::size_t(count)), -1);
    const std::size_t mask = groupAt.size() - 1;
    std::vector<Group> groups;
    groups.reserve(std::size_t(count));
    std::vector<int> firstOf;
    firstOf.reserve(std::size_t(count));
    // A line's fields at once: the shared ones, then category order, date, voucher and line.
    constexpr int kRead = kShared + 4;
    constexpr std::array<int, kRead> columns{c::kCategoryKey, c::kItemCode,  c::kItem,          c::kUnit,
                                             c::kUnit2,       c::kStoreroom, c::kCategoryOrder, c::kDate,
                                             c::kVoucher,     c::kLine};
    std::array<RecordSet::Field, kRead> field;
    for (int r = 0; r < count; ++r) {
        read.fields(r, columns.data(), kRead, field.data());
        const auto id = [&](std::size_t f) { return texts.id(r, columns[f], field[f]); };
        Shared shared;
        for (std::size_t f = 0; f < kShared; ++f)
            shared[f] = id(f);
        Line &l = lines[std::size_t(r)];
        std::size_t slot = qHashBits(shared.data(), sizeof shared) & mask;
        while (groupAt[slot] >= 0 && groups[std::size_t(groupAt[slot])].texts != shared)
            slot = (slot + 1) & mask;
        if (groupAt[slot] < 0) {
            groupAt[slot] = static_cast<int>(groups.size());
            groups.push_back({shared, db::FigureOf<Quantity>(read, r, columns[kShared], field[kShared])
                                          .value_or(Quantity())
                                          .units()});
            firstOf.push_back(r);
        }
        l.group = groupAt[slot];
        l.date = out.dates[std::size_t(r)] = id(kShared + 1);
        voucherIds.push_back(l.voucher = id(kShared + 2));
        l.line = id(kShared + 3);
    }
    // The groups in order, by their trimmed texts (those met first first among equals).
    std::vector<std::array<QStringView, kShared>> groupTexts(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (std::size_t f = 0; f < kShared; ++f)
            groupTexts[g][f] = texts.text(groups[g].texts[f]);
    std::vector<int> byGroup(groups.size());
    std::iota(byGroup.begin(), byGroup.end(), 0);
    std::sort(byGroup.begin(), byGroup.end(), [&](int a, int b) {
        if (groups[std::size_t(a)].categoryOrder != groups[std::size_t(b)].categoryOrder)
            return groups[std::size_t(a)].categoryOrder < groups[std::size_t(b)].categoryOrder;
        const auto &l = groupTexts[std::size_t(a)], &r = groupTexts[std::size_t(b)];
        for (std::size_t f = 0; f < kShared; ++f)
            if (const int order = l[f].compare(r[f]); order != 0)
                return order < 0;
        return a < b;
    });
    out.first.resize(groups.size());
    for (std::size_t i = 0; i < byGroup.size(); ++i)
        out.first[i] = firstOf[std::size_t(byGroup[i])];
    if (groups.size() == std::size_t(count))
        return out;
    // Where each group's lines start, in the groups' order.
    std::vector<int> start(groups.size() + 1, 0);
    {
        std::vector<int> place(groups.size());
        for (std::size_t i = 0; i < byGroup.size(); ++i)
            place[std::size_t(byGroup[i])] = static_cast<int>(i);
        out.group.resize(std::size_t(count));
        for (int r = 0; r < count; ++r) {
            Line &l = lines[std::size_t(r)];
            out.group[std::size_t(r)] = l.group = place[std::size_t(l.group)];
            ++start[std::size_t(l.group) + 1];
        }
        std::partial_sum(start.begin(), start.end(), start.begin());
    }
    out.order.resize(static_cast<std::size_t>(count));
    {
        std::vector<int> next(start.begin(), start.end() - 1);
        for (int r = 0; r < count; ++r)
            out.order[std::size_t(next[std::size_t(lines[std::size_t(r)].group)]++)] = r;
    }
    // Each group's lines, lines of one order in the read's (a group of one line is in order).
    const std::vector<int> dateRank = texts.ranks(out.dates), voucherRank = texts.ranks(voucherIds);
    for (Line &l : lines) {
        l.date = dateRank[std::size_t(l.date)];
        l.voucher = voucherRank[std::size_t(l.voucher)];
    }
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (start[g + 1] - start[g] > 1)
            std::sort(out.order.begin() + start[g], out.order.begin() + start[g + 1], [&](int a, int b) {
                const Line &l = lines[std::size_t(a)], &r = lines[std::size_t(b)];
                if (l.date != r.date)
                    return l.date < r.date;
                if (l.voucher != r.voucher)
                    return l.voucher < r.voucher;
                if (l.line != r.line)
                    if (const int order = texts.text(l.line).compare(texts.text(r.line)); order != 0)
                        return order < 0;
                return a < b;
            });
    return out;
}

// A line's figures as the detail shows them: its price (none where it has none), quantity and amount,
// then its day; then (after the second unit, where the row has one) its second quantity.
class LineFigures {
public:
    LineFigures(const RecordSet &read, int r) {
        namespace c = movementcolumn;
        constexpr std::array<int, 3> columns{c::kPrice, c::kQuantity, c::kQuantity2};
        std::array<RecordSet::Field, 3> field;
        read.fields(r, columns.data(), 3, field.data());
        price_ = db::FigureOf<Money>(read, r, columns[0], field[0]);
        quantity_ = db::FigureOf<Quantity>(read, r, columns[1], field[1]).value_or(Quantity());
        quantity2_ = db::FigureOf<Quantity>(read, r, columns[2], field[2]).value_or(Quantity());
    }
    void addFirst(RecordSet::Builder &rows, const QString &day) const {
        AddFigure(rows, price_);
        AddFigure(rows, quantity_);
        AddFigure(rows, Multiply<UnitCost>(price_.value_or(Money()), quantity_));
        rows.addText(day);
    }
    void addLast(RecordSet::Builder &rows) const { AddFigure(rows, quantity2_); }

private:
    std::optional<Money> price_;
    Quantity quantity_, quantity2_;
};

// The detail's rows, one per line of the read set in the statements' order (OrderDetail). The texts a
// group's lines share (category, item, units, the target storeroom) stand once per group, from a line
// of it, each trimmed and a NULL of a name as "无" (a name is its key's, and the keys are the group's),
// with that line's figures and day where every group is of one line: those rows are then the detail
// (a few dozen lines). Else the detail is arranged over them and a set of every line's figures and day
// rather than copied: a year's detail is tens of thousands of lines, and a line made of a score of
// texts first would cost more than the read.
std::shared_ptr<RecordSet> DetailRecords(const StockStatementKind &kind, const RecordSet &read) {
    namespace f = statementfield;
    const int count = read.recordCount();
    SetTexts texts(read);
    const DetailOrder order = OrderDetail(read, texts);

    // The days of the lines' dates ("yyyy-MM-dd"), each made once.
    std::vector<int> dayAt(static_cast<std::size_t>(texts.count()), -1);
    QStringList days;
    for (const int date : order.dates)
        if (int &at = dayAt[std::size_t(date)]; at < 0) {
            at = int(days.size());
            days.append(texts.text(date).left(10).toString());
        }
    const auto dayOf = [&](int r) -> const QString & {
        return days[dayAt[std::size_t(order.dates[std::size_t(r)])]];
    };

    // The groups' rows: where each is of one line, with its figures and day; else those NULL (the
    // lines' stand beside them, and the read's texts stay shared rather than copied for a day's).
    const bool single = order.first.size() == std::size_t(count);
    RecordSet::Builder groups(StatementColumns(kind, true));
    groups.reserve(qsizetype(order.first.size()));
    for (const int r : order.first) {
        AddHeadTexts(groups, kind, read, texts, r);
        if (single) {
            const LineFigures figures(read, r);
            figures.addFirst(groups, dayOf(r));
            AddUnit2(groups, read, texts, r);
            figures.addLast(groups);
        } else {
            for (int figure = 0; figure < 4; ++figure) // price, quantity, amount, date
                groups.addNull();
            AddUnit2(groups, read, texts, r);
            groups.addNull(); // second quantity
        }
    }
    if (single)
        return std::make_shared<RecordSet>(groups.take());

    RecordSet::Builder figures({f::kPrice, f::kQuantity, f::kAmount, f::kDate, f::kQuantity2});
    figures.reserve(count);
    for (int r = 0; r < count; ++r) {
        const LineFigures line(read, r);
        line.addFirst(figures, dayOf(r));
        line.addLast(figures);
    }
    std::vector<RecordSet::Pick> picks;
    picks.reserve(std::size_t(count));
    for (const int r : order.order)
        picks.push_back({order.group[std::size_t(r)], r});
    return std::make_shared<RecordSet>(RecordSet::Arranged(groups.take(), figures.take(), std::move(picks)));
}

// The summary's rows of a read set of lines (summed by item or not, in any order): the lines of one
// category, item, unit and second unit (and target storeroom) folded into one row, the rows in the
// statements' order (DetailOrder's). A line is known by its trimmed texts, read where the set
// keeps them; the rows' texts are the read's own where they need no trimming.
std::shared_ptr<RecordSet> SummaryRecords(const StockStatementKind &kind, const RecordSet &read) {
    namespace c = movementcolumn;
    const int count = read.recordCount();
    SetTexts texts(read);
    // The texts a line is ordered by, in the statements' order; the fold's are all but the item
    // code (and the storeroom unless a row is a target storeroom's).
    enum : std::size_t { kCategoryKey, kItemCode, kItem, kUnit, kUnit2, kStoreroom, kTexts };
    constexpr std::array<int, kTexts> textColumns{c::kCategoryKey, c::kItemCode, c::kItem,
                                                  c::kUnit,        c::kUnit2,    c::kStoreroom};
    struct Line {
        std::int64_t categoryOrder;
        std::array<QStringView, kTexts> texts;
        int row;
    };
    std::vector<Line> lines(static_cast<std::size_t>(count));
    std::array<RecordSet::Field, kTexts> field;
    for (int r = 0; r < count; ++r) {
        Line &l = lines[std::size_t(r)];
        read.fields(r, textColumns.data(), int(kTexts), field.data());
        for (std::size_t f = 0; f < kTexts; ++f)
            l.texts[f] = texts.text(texts.id(r, textColumns[f], field[f]));
        if (!kind.targetRoom)
            l.texts[kStoreroom] = {};
        l.categoryOrder = db::FigureOf<Quantity>(read, r, c::kCategoryOrder, read.field(r, c::kCategoryOrder))
                              .value_or(Quantity())
                              .units();
        l.row = r;
    }
    // Ordered, the lines of one row stand together: they share every text ordered by but the item
    // code, which is the item's.
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        if (a.categoryOrder != b.categoryOrder)
            return a.categoryOrder < b.categoryOrder;
        for (std::size_t f = 0; f < kTexts; ++f)
            if (const int order = a.texts[f].compare(b.texts[f]); order != 0)
                return order < 0;
        return a.row < b.row;
    });
    const auto sameRow = [](const Line &a, const Line &b) {
        return a.texts[kCategoryKey] == b.texts[kCategoryKey] && a.texts[kItem] == b.texts[kItem] &&
               a.texts[kUnit] == b.texts[kUnit] && a.texts[kUnit2] == b.texts[kUnit2] &&
               a.texts[kStoreroom] == b.texts[kStoreroom];
    };

    RecordSet::Builder rows(StatementColumns(kind, false));
    constexpr std::array<int, 3> figureColumns{c::kQuantity, c::kQuantity2, c::kAmount};
    std::array<RecordSet::Field, 3> figure;
    for (std::size_t at = 0; at < lines.size();) {
        const int first = lines[at].row;
        Quantity quantity, quantity2;
        UnitCost amount;
        for (const Line &head = lines[at]; at < lines.size() && sameRow(lines[at], head); ++at) {
            const int r = lines[at].row;
            read.fields(r, figureColumns.data(), 3, figure.data());
            quantity += db::FigureOf<Quantity>(read, r, c::kQuantity, figure[0]).value_or(Quantity());
            quantity2 += db::FigureOf<Quantity>(read, r, c::kQuantity2, figure[1]).value_or(Quantity());
            amount += db::FigureOf<UnitCost>(read, r, c::kAmount, figure[2]).value_or(UnitCost());
        }
        AddHeadTexts(rows, kind, read, texts, first);
        AddFigure(rows, quantity);
        AddFigure(rows, amount);
        AddUnit2(rows, read, texts, first);
        AddFigure(rows, quantity2);
    }
    return std::make_shared<RecordSet>(rows.take());
}

} // namespace

const QVector<StockStatementKind> &StockStatementKinds() {
    static const QVector<StockStatementKind> kinds = Registered();
    return kinds;
}

const StockStatementKind &StockStatementKindOf(StockStatement statement) {
    for (const StockStatementKind &k : StockStatementKinds())
        if (k.statement == statement)
            return k;
    Q_ASSERT(false);
    return StockStatementKinds().front();
}

QStringList SupplierVoucherTypes() {
    static const QStringList types = [] {
        QStringList all;
        for (const StockStatementKind &k : StockStatementKinds())
            if (k.suppliers)
                for (const QString &t : k.types)
                    if (!all.contains(t))
                        all << t;
        return all;
    }();
    return types;
}

MovementSelection StatementLines(const StockStatementKind &kind, MovementSelection selection, bool detail) {
    if (!kind.types.isEmpty())
        selection.types = kind.types;
    selection.supplierTypes = SupplierVoucherTypes();
    // A summary orders its rows, not its lines, and needs no more than one line per item and units; a
    // detail orders its lines itself (OrderDetail).
    selection.byItem = !detail;
    return selection;
}

QString ReadStockStatement(const StockStatementKind &kind, MovementSelection selection, bool detail,
                           std::shared_ptr<RecordSet> *rows) {
    *rows = std::make_shared<RecordSet>();
    const MovementSelection lines = StatementLines(kind, std::move(selection), detail);
    QString status;
    QVariantList values;
    const QString sql = MovementLinesSql(lines, &values);
    const auto read = QueryRows(sql, values, &status);
    if (IsOk(status))
        *rows = detail ? DetailRecords(kind, *read) : SummaryRecords(kind, *read);
    return status;
}

} // namespace lumora::stock
