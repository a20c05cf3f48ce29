#include "stock/barstatements.h"

#include "db/connection.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "stock/barrecords.h"
#include "stock/bookstock.h"
#include "stock/readhelpers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <forward_list>
#include <numeric>
#include <span>
#include <vector>

namespace lumora::stock {

using namespace lumora::db;
namespace f = barfield;
using stock::KeyIn;

namespace {

QVector<BarStatementKind> Registered() {
    BarStatementKind inbound;
    inbound.type = BarStatementType::Inbound;
    inbound.voucherType = kBarInbound;
    inbound.itemSubtotals = true;

    BarStatementKind stocktake;
    stocktake.type = BarStatementType::Stocktake;
    stocktake.voucherType = kBarStocktake;

    BarStatementKind returns;
    returns.type = BarStatementType::Return;
    returns.voucherType = kBarReturn;
    return {inbound, stocktake, returns};
}

// The statement filter and the type, state and storeroom of the lines' vouchers.
QString LineConditions(const BarStatementKind &kind, const BarStatementSelection &s, QVariantList *values) {
    QString where = QStringLiteral(" where m.ylmato = ?");
    *values << s.storeroom;
    if (s.itemText != QStringLiteral(" ")) {
        where += QStringLiteral(" and (sp.spname_cn like ?%1 or sp.spyxnum like ?%1 or sp.spzjnum like ?%1)")
                     .arg(kLikeEscape);
        const QString pattern = LikeContains(s.itemText);
        *values << pattern << pattern << pattern;
    }
    where += KeyIn(QStringLiteral("sp.spusnbr"), s.categories, values);
    where += QStringLiteral(" and m.ylmaflag = ? and m.ylmatype = ?");
    *values << kBarValid << kind.voucherType;
    if (kind.type == BarStatementType::Stocktake)
        where += QStringLiteral(" and m.ylmadate1 >= ? and m.ylmadate2 <= ?");
    else
        where += QStringLiteral(" and m.ylmadate >= ? and m.ylmadate <= ?");
    *values << s.from << s.upTo;
    return where;
}

// The read's columns, as the lines' SQL selects them.
enum LineColumn : int {
    kVoucherAt,
    kLineAt,
    kDateAt,
    kCategoryKeyAt,
    kCategoryAt,
    kCategoryOrderAt,
    kItemAt,
    kItemNameAt,
    kItemCodeAt,
    kUnitAt,
    kPriceAt,
    kQuantityAt,
    kItemUnitAt,
    kListPriceAt,
    kWindowStartAt,
    kWindowEndAt,
    kOpeningAt,
    kInboundAt,
    kReturnedAt,
    kSoldAt,
    kClosingAt,
    kLineColumns
};

// The text columns (the item's own unit a stocktake's alone), and a text column's slot among them.
constexpr int kTexts[] = {kVoucherAt,  kLineAt,     kDateAt, kCategoryKeyAt, kCategoryAt,   kItemAt,
                          kItemNameAt, kItemCodeAt, kUnitAt, kItemUnitAt,    kWindowStartAt};
constexpr std::array<int, kLineColumns> kTextSlot = [] {
    std::array<int, kLineColumns> slot{};
    slot.fill(-1);
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        slot[std::size_t(kTexts[i])] = int(i);
    return slot;
}();

// A read's figures as FigureOf reads them, the figures of the reals met before remembered: the bar's
// lines repeat their prices, counts and category orders, and a real read as a figure is the dearest
// field of a line.
template <typename F> class FiguresOfReals {
public:
    std::optional<F> of(const RecordSet &read, int row, int column, const RecordSet::Field &field) {
        if (field.kind != RecordSet::Field::Real)
            return FigureOf<F>(read, row, column, field);
        const auto bits = std::bit_cast<std::uint64_t>(field.real);
        Known &known = known_[std::size_t((bits * 0x9e3779b97f4a7c15u) >> (64 - kBits))];
        if (known.read && known.bits == bits)
            return known.figure;
        const std::optional<F> figure = FigureOf<F>(read, row, column, field);
        if (figure)
            known = {bits, *figure, true};
        return figure;
    }

private:
    static constexpr int kBits = 6;
    struct Known {
        std::uint64_t bits = 0;
        F figure;
        bool read = false;
    };
    std::array<Known, std::size_t(1) << kBits> known_{};
};

// A read of the bar's lines as the statements use it, with no text of it copied: each row's texts
// trimmed where the read holds them (once per place, where the read keeps equal texts mostly), its
// figures as units. Rows are the read's row numbers.
class LineRead {
public:
    LineRead(const RecordSet &read, bool stocktake) : read_(read) {
        const int count = read.recordCount();
        lines_.reserve(std::size_t(count));
        trimmedAt_.assign(std::size_t(read.textPlaces()), nullptr);
        static const std::array<int, kLineColumns> columns = [] {
            std::array<int, kLineColumns> all{};
            std::iota(all.begin(), all.end(), 0);
            return all;
        }();
        // The columns a statement uses, as runs [from, to): the item's own unit and price and the
        // window's figures are a stocktake's alone; the window's start orders every line.
        struct Run {
            int from, to;
        };
        static constexpr Run kMovementRuns[] = {{kVoucherAt, kItemUnitAt}, {kWindowStartAt, kWindowEndAt}};
        static constexpr Run kStocktakeRuns[] = {
            {kVoucherAt, kQuantityAt}, {kItemUnitAt, kWindowEndAt}, {kOpeningAt, kLineColumns}};
        std::array<RecordSet::Field, kLineColumns> field;
        for (int r = 0; r < count; ++r) {
            for (const Run &run :
                 stocktake ? std::span<const Run>(kStocktakeRuns) : std::span<const Run>(kMovementRuns))
                read.fields(r, columns.data() + run.from, run.to - run.from, field.data() + run.from);
            Line l;
            for (const int c : kTexts)
                if (c != kItemUnitAt || stocktake)
                    l.text[kTextSlot[c]] = trimmed(r, c, field[c], &l.shared);
            l.categoryNamed = field[kCategoryAt].kind != RecordSet::Field::Null;
            l.categoryOrder = quantity(r, kCategoryOrderAt, field);
            l.price = money_.of(read, r, kPriceAt, field[kPriceAt]);
            if (!stocktake) {
                l.quantity = quantity(r, kQuantityAt, field);
                lines_.push_back(l);
                continue;
            }
            l.listPrice = money_.of(read, r, kListPriceAt, field[kListPriceAt]);
            l.opening = quantity(r, kOpeningAt, field);
            l.inbound = quantity(r, kInboundAt, field);
            l.returned = quantity(r, kReturnedAt, field);
            l.sold = quantity(r, kSoldAt, field);
            l.closing = quantity(r, kClosingAt, field);
            lines_.push_back(l);
        }
    }

    struct Line {
        // The texts (trimmed; NULL as the null text) at their columns, none elsewhere; shared: the
        // columns whose text is the read's own, as it needs no trimming.
        std::array<const QString *, std::size(kTexts)> text{}; // at kTextSlot[column]
        std::uint32_t shared = 0;
        bool categoryNamed = false;
        Quantity categoryOrder, quantity, opening, inbound, returned, sold, closing; // NULL as 0
        std::optional<Money> price, listPrice;
    };

    int count() const { return int(lines_.size()); }
    const Line &operator[](int row) const { return lines_[std::size_t(row)]; }
    const QString &text(int row, int column) const {
        return *lines_[std::size_t(row)].text[kTextSlot[column]];
    }

    // Whether rows a and b hold one text at column.
    bool same(int a, int b, int column) const {
        const QString *left = lines_[std::size_t(a)].text[kTextSlot[column]],
                      *right = lines_[std::size_t(b)].text[kTextSlot[column]];
        return left == right || *left == *right;
    }

    // The read's rows in the statements' order (see the head of barstatements.h), rows of one order
    // keeping theirs.
    std::vector<int> inOrder() const {
        std::vector<int> order(lines_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            const Line &x = lines_[std::size_t(a)], &y = lines_[std::size_t(b)];
            if (x.categoryOrder != y.categoryOrder)
                return x.categoryOrder < y.categoryOrder;
            static constexpr int kKeys[] = {kCategoryKeyAt, kItemCodeAt, kItemAt,    kUnitAt,
                                            kWindowStartAt, kDateAt,     kVoucherAt, kLineAt};
            for (const int c : kKeys) {
                // Lines of one item mostly hold their texts at one place of the read.
                const QString *left = x.text[kTextSlot[c]], *right = y.text[kTextSlot[c]];
                if (left == right)
                    continue;
                if (const int d = left->compare(*right); d != 0)
                    return d < 0;
            }
            return false;
        });
        return order;
    }

    // The row's text at column as the next field of rows: the read's own shared where it needs no
    // trimming.
    void addText(RecordSet::Builder &rows, int row, int column) const {
        const Line &l = lines_[std::size_t(row)];
        if (l.shared & (1u << column))
            rows.copy(read_, row, column);
        else
            rows.addText(*l.text[kTextSlot[column]]);
    }

    // The head of a statement's row: category key, category ("无" where it has no name), item key,
    // item, and the unit at unitColumn.
    void addHead(RecordSet::Builder &rows, int row, int unitColumn) const {
        static const QString none = QStringLiteral("无");
        addText(rows, row, kCategoryKeyAt);
        if ((*this)[row].categoryNamed)
            addText(rows, row, kCategoryAt);
        else
            rows.addText(none);
        addText(rows, row, kItemAt);
        addText(rows, row, kItemNameAt);
        addText(rows, row, unitColumn);
    }

    // The row's date as its day, "yyyy-MM-dd".
    void addDay(RecordSet::Builder &rows, int row) const {
        const QString &date = text(row, kDateAt);
        constexpr qsizetype kDay = 10;
        if (date.size() <= kDay) {
            addText(rows, row, kDateAt);
            return;
        }
        // A stored date is ASCII: its day goes in as bytes, with no text made for it.
        std::array<char, kDay> day;
        for (qsizetype i = 0; i < kDay; ++i) {
            const char16_t c = date[i].unicode();
            if (c >= 0x80) {
                rows.addText(date.left(kDay));
                return;
            }
            day[std::size_t(i)] = char(c);
        }
        rows.addText(day.data(), kDay);
    }

private:
    Quantity quantity(int row, int column, const std::array<RecordSet::Field, kLineColumns> &field) {
        return quantities_.of(read_, row, column, field[column]).value_or(Quantity());
    }

    // A text field trimmed (as BarFieldText gives it), kept where the read holds it when it needs no
    // trimming (its column then marked in *shared), else once per place of the read.
    const QString *trimmed(int row, int column, const RecordSet::Field &field, std::uint32_t *shared) {
        static const QString null;
        if (field.kind == RecordSet::Field::Null)
            return &null;
        if (field.kind != RecordSet::Field::Text) {
            own_.push_front(read_.value(row, column).toString().trimmed());
            return &own_.front();
        }
        const QString *&at = trimmedAt_[std::size_t(field.place)];
        if (!at) {
            const QString &text = *field.text;
            if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace())) {
                own_.push_front(text.trimmed());
                at = &own_.front();
            } else {
                at = &text;
            }
        }
        if (at == field.text)
            *shared |= 1u << column;
        return at;
    }

    const RecordSet &read_;
    std::vector<Line> lines_;
    std::vector<const QString *> trimmedAt_; // by the read's text place: its text trimmed
    std::forward_list<QString> own_;         // the trimmed texts the read does not hold
    FiguresOfReals<Quantity> quantities_;
    FiguresOfReals<Money> money_;
};

// The lines of the statement's vouchers or stocktakes over the selection, in the columns LineColumn
// names.
QString ReadLines(const BarStatementKind &kind, const BarStatementSelection &s,
                  std::shared_ptr<RecordSet> *read) {
    QVariantList values;
    const QString sql =
        QStringLiteral(
            "select m.ylmarfnbr, d.ylderfnbr, m.ylmadate, lb.usrfnbr, lb.usname, lb.usorder, "
            "sp.sprfnbr, sp.spname_cn, sp.spzjnum, d.yldeunit, d.yldeprice, d.yldemany, sp.spunit, "
            "sp.spprice, m.ylmadate1, m.ylmadate2, d.ylqcmany, d.ylrkmany, d.yltkmany, d.ylxsmany, "
            "d.ylqmmany from js_master m join js_detail d on m.ylmarfnbr = d.yldemanbr "
            "join kovarin_sp sp on sp.sprfnbr = d.yldespnbr "
            "join kovarin_splb lb on lb.usrfnbr = sp.spusnbr "
            "join kovarin_fkf fk on fk.fkrfnbr = m.ylmato") +
        LineConditions(kind, s, &values);
    QString status;
    *read = QueryRows(sql, values, &status);
    return status;
}

// Whether a summary folds row b into the row of row a: the same item (and, unless the item alone
// folds, category and unit). The statements' order puts an item's lines side by side, as they carry the
// item's one category order, category and number code, and within an item its units together.
bool FoldsWith(const LineRead &lines, int a, int b, bool byUnit) {
    return lines.same(a, b, kItemAt) &&
           (!byUnit || (lines.same(a, b, kCategoryKeyAt) && lines.same(a, b, kUnitAt)));
}

UnitCost AmountOf(const LineRead::Line &l, Quantity quantity) {
    return Multiply<UnitCost>(l.price.value_or(Money()), quantity);
}

std::shared_ptr<RecordSet> MovementRecords(bool detail, const LineRead &lines) {
    const std::vector<int> order = lines.inOrder();
    static const QStringList head{f::kCategoryKey, f::kCategory, f::kItemKey, f::kItem, f::kUnit};
    static const QStringList summaryColumns = head + QStringList{f::kQuantity, f::kAmount};
    static const QStringList detailColumns =
        head + QStringList{f::kPrice, f::kQuantity, f::kAmount, f::kDate};
    if (detail) {
        RecordSet::Builder rows(detailColumns);
        rows.reserve(qsizetype(order.size()));
        for (const int r : order) {
            const LineRead::Line &l = lines[r];
            lines.addHead(rows, r, kUnitAt);
            AddFigure(rows, l.price);
            AddFigure(rows, l.quantity);
            AddFigure(rows, AmountOf(l, l.quantity));
            lines.addDay(rows, r);
        }
        return std::make_shared<RecordSet>(rows.take());
    }
    struct Sum {
        int first;
        Quantity quantity;
        UnitCost amount;
    };
    // In the statements' order the rows a summary row folds stand together (see FoldsWith).
    std::vector<Sum> sums;
    for (const int r : order) {
        if (sums.empty() || !FoldsWith(lines, sums.back().first, r, true))
            sums.push_back({r, {}, {}});
        const LineRead::Line &l = lines[r];
        Sum &s = sums.back();
        s.quantity += l.quantity;
        s.amount += AmountOf(l, l.quantity);
    }
    RecordSet::Builder rows(summaryColumns);
    rows.reserve(qsizetype(sums.size()));
    for (const Sum &s : sums) {
        lines.addHead(rows, s.first, kUnitAt);
        AddFigure(rows, s.quantity);
        AddFigure(rows, s.amount);
    }
    return std::make_shared<RecordSet>(rows.take());
}

std::shared_ptr<RecordSet> StocktakeRecords(bool detail, const LineRead &lines, const QString &first,
                                            const QString &last) {
    const std::vector<int> order = lines.inOrder();
    static const QStringList summaryColumns{
        f::kCategoryKey, f::kCategory,    f::kItemKey,       f::kItem,         f::kItemUnit,
        f::kListPrice,   f::kOpening,     f::kOpeningAmount, f::kInbound,      f::kInboundAmount,
        f::kSales,       f::kSalesAmount, f::kClosing,       f::kClosingAmount};
    static const QStringList detailColumns = summaryColumns + QStringList{f::kDate};
    struct Figures {
        Quantity opening, inbound, sold, closing;
        UnitCost openingAmount, inboundAmount, soldAmount, closingAmount;
        bool opens = false, closes = false;
        void add(const LineRead::Line &l, bool inFirst, bool inLast) {
            if (inFirst) {
                opens = true;
                opening += l.opening;
                openingAmount += AmountOf(l, l.opening);
            }
            if (inLast) {
                closes = true;
                closing += l.closing;
                closingAmount += AmountOf(l, l.closing);
            }
            inbound += l.inbound - l.returned;
            inboundAmount += AmountOf(l, l.inbound) - AmountOf(l, l.returned);
            sold += l.sold;
            soldAmount += AmountOf(l, l.sold);
        }
    };
    const auto add = [&lines, &first, &last](Figures &s, int r) {
        const QString &voucher = lines.text(r, kVoucherAt);
        s.add(lines[r], voucher == first, voucher == last);
    };
    RecordSet::Builder rows(detail ? detailColumns : summaryColumns);
    const auto row = [&rows, &lines, detail](int r, const Figures &s) {
        const auto carried = [](bool carries, const auto &figure) {
            return carries ? std::optional(figure) : std::nullopt;
        };
        // A summary row carries every figure, 0 where the item has no line in that stocktake.
        const bool opens = !detail || s.opens, closes = !detail || s.closes;
        lines.addHead(rows, r, kItemUnitAt);
        AddFigure(rows, lines[r].listPrice);
        AddFigure(rows, carried(opens, s.opening));
        AddFigure(rows, carried(opens, s.openingAmount));
        AddFigure(rows, s.inbound);
        AddFigure(rows, s.inboundAmount);
        AddFigure(rows, s.sold);
        AddFigure(rows, s.soldAmount);
        AddFigure(rows, carried(closes, s.closing));
        AddFigure(rows, carried(closes, s.closingAmount));
    };
    if (detail) {
        rows.reserve(qsizetype(order.size()));
        for (const int r : order) {
            Figures s;
            add(s, r);
            row(r, s);
            lines.addText(rows, r, kDateAt);
        }
        return std::make_shared<RecordSet>(rows.take());
    }
    std::vector<std::pair<int, Figures>> items;
    for (const int r : order) {
        if (items.empty() || !FoldsWith(lines, items.back().first, r, false))
            items.push_back({r, Figures()});
        add(items.back().second, r);
    }
    rows.reserve(qsizetype(items.size()));
    for (const auto &[r, s] : items)
        row(r, s);
    return std::make_shared<RecordSet>(rows.take());
}

} // namespace

const QVector<BarStatementKind> &BarStatementKinds() {
    static const QVector<BarStatementKind> kinds = Registered();
    return kinds;
}

const BarStatementKind &BarStatementKindOf(BarStatementType type) {
    for (const BarStatementKind &k : BarStatementKinds())
        if (k.type == type)
            return k;
    Q_ASSERT(false);
    return BarStatementKinds().front();
}

std::shared_ptr<RecordSet> BarStatementRecords(const BarStatementKind &kind, bool detail,
                                               const RecordSet &read, const QString &first,
                                               const QString &last) {
    const bool stocktake = kind.type == BarStatementType::Stocktake;
    const LineRead lines(read, stocktake);
    return stocktake ? StocktakeRecords(detail, lines, first, last) : MovementRecords(detail, lines);
}

QString ReadBarStocktakeBounds(const BarStatementSelection &s, QString *first, QString *last) {
    first->clear();
    last->clear();
    QString status;
    const auto rs = QueryRows(QStringLiteral("select ylmarfnbr, ylmadate1, ylmadate2 from js_master "
                                             "where ylmaflag = ? and ylmatype = ? and ylmadate1 >= ? "
                                             "and ylmadate2 <= ? and ylmato = ?"),
                              {kBarValid, kBarStocktake, s.from, s.upTo, s.storeroom}, &status);
    if (!IsOk(status) || !rs)
        return status;
    QString firstStart, lastEnd;
    static constexpr int kColumns[] = {0, 1, 2};
    std::array<RecordSet::Field, std::size(kColumns)> field;
    for (int r = 0; r < rs->recordCount(); ++r) {
        rs->fields(r, kColumns, int(std::size(kColumns)), field.data());
        const QString key = BarFieldText(*rs, r, 0, field[0]);
        const QString start = BarFieldText(*rs, r, 1, field[1]);
        const QString end = BarFieldText(*rs, r, 2, field[2]);
        if (first->isEmpty() || start < firstStart || (start == firstStart && key < *first)) {
            *first = key;
            firstStart = start;
        }
        if (last->isEmpty() || end > lastEnd || (end == lastEnd && key > *last)) {
            *last = key;
            lastEnd = end;
        }
    }
    return kOk;
}

QString ReadBarStatement(const BarStatementKind &kind, const BarStatementSelection &selection, bool detail,
                         std::shared_ptr<RecordSet> *rows) {
    *rows = std::make_shared<RecordSet>();
    QString first, last;
    if (kind.type == BarStatementType::Stocktake) {
        const QString status = ReadBarStocktakeBounds(selection, &first, &last);
        if (!IsOk(status))
            return status;
    }
    std::shared_ptr<RecordSet> read;
    const QString status = ReadLines(kind, selection, &read);
    if (!IsOk(status))
        return status;
    *rows = BarStatementRecords(kind, detail, read ? *read : RecordSet(), first, last);
    return kOk;
}

} // namespace lumora::stock
