#include "stock/barstatements.h"

#include "db/connection.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "stock/barrecords.h"
#include "stock/bookstock.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace lumora::stock {

using namespace lumora::db;
namespace f = barfield;
using stock::KeyIn;

namespace {

QVector<BarStatementKind> Registered() {
    BarStatementKind inbound;
    inbound.type = BarStatementType::Inbound;
    inbound.name = QStringLiteral("入库对帐");
    inbound.voucherType = kBarInbound;
    inbound.dateCaption = QStringLiteral("入库日期");
    inbound.itemSubtotals = true;
    inbound.printTitle = QStringLiteral("酒水入库对帐");
    inbound.summaryPrintSuffix = QStringLiteral("(按货品名称对帐汇总)");
    inbound.detailPrintSuffix = QStringLiteral("(按入库商品对帐明细)");

    BarStatementKind stocktake;
    stocktake.type = BarStatementType::Stocktake;
    stocktake.name = QStringLiteral("盘点对帐");
    stocktake.voucherType = kBarStocktake;
    stocktake.dateCaption = QStringLiteral("盘点日期");
    stocktake.printTitle = QStringLiteral("酒水盘点对帐");
    stocktake.summaryPrintSuffix = QStringLiteral("(按商品对帐汇总)");
    stocktake.detailPrintSuffix = QStringLiteral("(按商品对帐明细)");

    BarStatementKind returns;
    returns.type = BarStatementType::Return;
    returns.name = QStringLiteral("出库对帐");
    returns.voucherType = kBarReturn;
    returns.dateCaption = QStringLiteral("退库日期");
    returns.printTitle = QStringLiteral("酒水退库对帐");
    returns.summaryPrintSuffix = inbound.summaryPrintSuffix;
    returns.detailPrintSuffix = QStringLiteral("(按退库商品对帐明细)");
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

QString ReadLines(const BarStatementKind &kind, const BarStatementSelection &s,
                  QVector<BarStatementLine> *lines) {
    lines->clear();
    QVariantList values;
    const QString statement =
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
    const auto rs = QueryRows(statement, values, &status);
    if (!IsOk(status) || !rs)
        return status;
    const RecordSet &read = *rs;
    const int count = read.recordCount();
    lines->reserve(count);
    const bool stocktake = kind.type == BarStatementType::Stocktake;
    const QString none = QStringLiteral("无");
    // A line's fields at once: a stocktake's every column, a movement's up to the window's start.
    constexpr int kColumns = 21, kMovementColumns = 15;
    static const std::array<int, kColumns> columns = [] {
        std::array<int, kColumns> all{};
        std::iota(all.begin(), all.end(), 0);
        return all;
    }();
    std::array<RecordSet::Field, kColumns> field;
    for (int r = 0; r < count; ++r) {
        read.fields(r, columns.data(), stocktake ? kColumns : kMovementColumns, field.data());
        const auto trimmed = [&](int column) { return BarFieldText(read, r, column, field[column]); };
        const auto quantity = [&](int column) {
            return BarQuantityField(read, r, column, field[column]).value_or(Quantity());
        };
        BarStatementLine l;
        l.voucher = trimmed(0);
        l.line = trimmed(1);
        l.date = trimmed(2);
        l.categoryKey = trimmed(3);
        l.category = field[4].kind == RecordSet::Field::Null ? none : trimmed(4);
        l.categoryOrder = quantity(5);
        l.item = trimmed(6);
        l.itemName = trimmed(7);
        l.itemCode = trimmed(8);
        l.unit = trimmed(9);
        l.price = BarMoneyField(read, r, 10, field[10]);
        l.quantity = quantity(11);
        l.windowStart = trimmed(14);
        // The item's own unit and price and the window's figures are a stocktake's alone.
        if (stocktake) {
            l.itemUnit = trimmed(12);
            l.listPrice = BarMoneyField(read, r, 13, field[13]);
            l.windowEnd = trimmed(15);
            l.opening = quantity(16);
            l.inbound = quantity(17);
            l.returned = quantity(18);
            l.sold = quantity(19);
            l.closing = quantity(20);
        }
        lines->append(std::move(l));
    }
    return kOk;
}

// The places of lines in the statements' order (BarStatementLineBefore), lines of one order keeping
// theirs: a line is a score of texts, dear to move at every step of a sort.
std::vector<qsizetype> InOrder(const QVector<BarStatementLine> &lines) {
    std::vector<qsizetype> order(std::size_t(lines.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&lines](qsizetype a, qsizetype b) {
        return BarStatementLineBefore(lines[a], lines[b]);
    });
    return order;
}

// The rows' figures are kept as their units (shortestBound: their texts read as Fixed::text's), which
// the grid reads without a text made and parsed again for each.
// A figure into a statement's row, at its shortest scale; NULL where there is none.
template <typename F> void AddFigure(RecordSet::Builder &rows, const F &figure) {
    const db::decimal::BoundDecimal d = figure.shortest();
    rows.addDecimal(d.units, d.scale);
}

template <typename F> void AddFigure(RecordSet::Builder &rows, const std::optional<F> &figure) {
    if (figure)
        AddFigure(rows, *figure);
    else
        rows.add(QVariant());
}

// Whether a summary folds line b into the row of line a: the same item (and, unless the item alone
// folds, category and unit). The statements' order puts an item's lines side by side, as they carry the
// item's one category order, category and number code, and within an item its units together.
bool FoldsWith(const BarStatementLine &a, const BarStatementLine &b, bool byUnit) {
    return a.item == b.item && (!byUnit || (a.categoryKey == b.categoryKey && a.unit == b.unit));
}

UnitCost AmountOf(const BarStatementLine &l, Quantity quantity) {
    return Multiply<UnitCost>(l.price.value_or(Money()), quantity);
}

} // namespace

const QVector<BarStatementKind> &BarStatementKinds() {
    static const QVector<BarStatementKind> kinds = Registered();
    return kinds;
}

const BarStatementKind *FindBarStatementKind(const QString &name) {
    for (const BarStatementKind &k : BarStatementKinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

QString BarStatementTemplate(const BarStatementKind &kind, bool detail) {
    return kind.printTitle + (detail ? QStringLiteral("表（商品明细）") : QStringLiteral("表（商品汇总）"));
}

bool BarStatementLineBefore(const BarStatementLine &a, const BarStatementLine &b) {
    if (a.categoryOrder != b.categoryOrder)
        return a.categoryOrder < b.categoryOrder;
    const QString *left[] = {&a.categoryKey, &a.itemCode, &a.item,    &a.unit,
                             &a.windowStart, &a.date,     &a.voucher, &a.line};
    const QString *right[] = {&b.categoryKey, &b.itemCode, &b.item,    &b.unit,
                              &b.windowStart, &b.date,     &b.voucher, &b.line};
    for (int i = 0; i < 8; ++i) {
        // Lines of one item mostly hold their texts shared, as the read kept each text once.
        if (left[i]->constData() == right[i]->constData() && left[i]->size() == right[i]->size())
            continue;
        if (const int c = left[i]->compare(*right[i]); c != 0)
            return c < 0;
    }
    return false;
}

std::shared_ptr<RecordSet> BarMovementRecords(bool detail, QVector<BarStatementLine> lines) {
    const std::vector<qsizetype> order = InOrder(lines);
    QStringList columns{f::kCategoryKey, f::kCategory, f::kItemKey, f::kItem, f::kUnit};
    const auto head = [](RecordSet::Builder &rows, const BarStatementLine &l) {
        for (const QString *text : {&l.categoryKey, &l.category, &l.item, &l.itemName, &l.unit})
            rows.addText(*text);
    };
    if (detail) {
        columns << f::kPrice << f::kQuantity << f::kAmount << f::kDate;
        RecordSet::Builder rows(columns);
        rows.reserve(lines.size());
        for (const qsizetype at : order) {
            const BarStatementLine &l = lines[at];
            head(rows, l);
            AddFigure(rows, l.price);
            AddFigure(rows, l.quantity);
            AddFigure(rows, AmountOf(l, l.quantity));
            rows.addText(l.date.left(10));
        }
        return std::make_shared<RecordSet>(rows.take());
    }
    columns << f::kQuantity << f::kAmount;
    struct Sum {
        const BarStatementLine *first;
        Quantity quantity;
        UnitCost amount;
    };
    // In the statements' order the lines a row folds stand together (see FoldsWith).
    QVector<Sum> sums;
    for (const qsizetype place : order) {
        const BarStatementLine &l = lines[place];
        if (sums.isEmpty() || !FoldsWith(*sums.last().first, l, true))
            sums.append({&l, {}, {}});
        Sum &s = sums.last();
        s.quantity += l.quantity;
        s.amount += AmountOf(l, l.quantity);
    }
    RecordSet::Builder rows(columns);
    rows.reserve(sums.size());
    for (const Sum &s : sums) {
        head(rows, *s.first);
        AddFigure(rows, s.quantity);
        AddFigure(rows, s.amount);
    }
    return std::make_shared<RecordSet>(rows.take());
}

std::shared_ptr<RecordSet> BarStocktakeRecords(bool detail, QVector<BarStatementLine> lines,
                                               const QString &first, const QString &last) {
    const std::vector<qsizetype> order = InOrder(lines);
    QStringList columns{f::kCategoryKey, f::kCategory,      f::kItemKey, f::kItem,
                        f::kItemUnit,    f::kListPrice,     f::kOpening, f::kOpeningAmount,
                        f::kInbound,     f::kInboundAmount, f::kSales,   f::kSalesAmount,
                        f::kClosing,     f::kClosingAmount};
    if (detail)
        columns << f::kDate;
    struct Figures {
        Quantity opening, inbound, sold, closing;
        UnitCost openingAmount, inboundAmount, soldAmount, closingAmount;
        bool opens = false, closes = false;
        void add(const BarStatementLine &l, const QString &first, const QString &last) {
            if (l.voucher == first) {
                opens = true;
                opening += l.opening;
                openingAmount += AmountOf(l, l.opening);
            }
            if (l.voucher == last) {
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
    RecordSet::Builder rows(columns);
    const auto row = [&rows, detail](const BarStatementLine &l, const Figures &s) {
        const auto carried = [](bool carries, const auto &figure) {
            return carries ? std::optional(figure) : std::nullopt;
        };
        // A summary row carries every figure, 0 where the item has no line in that stocktake.
        const bool opens = !detail || s.opens, closes = !detail || s.closes;
        for (const QString *text : {&l.categoryKey, &l.category, &l.item, &l.itemName, &l.itemUnit})
            rows.addText(*text);
        AddFigure(rows, l.listPrice);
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
        rows.reserve(lines.size());
        for (const qsizetype at : order) {
            const BarStatementLine &l = lines[at];
            Figures s;
            s.add(l, first, last);
            row(l, s);
            rows.addText(l.date);
        }
        return std::make_shared<RecordSet>(rows.take());
    }
    QVector<std::pair<const BarStatementLine *, Figures>> items;
    for (const qsizetype place : order) {
        const BarStatementLine &l = lines[place];
        if (items.isEmpty() || !FoldsWith(*items.last().first, l, false))
            items.append({&l, Figures()});
        items.last().second.add(l, first, last);
    }
    rows.reserve(items.size());
    for (const auto &[l, s] : items)
        row(*l, s);
    return std::make_shared<RecordSet>(rows.take());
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
    for (; !rs->eof(); rs->moveNext()) {
        const QString key = rs->text(QStringLiteral("ylmarfnbr")).trimmed();
        const QString start = rs->text(QStringLiteral("ylmadate1")).trimmed();
        const QString end = rs->text(QStringLiteral("ylmadate2")).trimmed();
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
    QVector<BarStatementLine> lines;
    const QString status = ReadLines(kind, selection, &lines);
    if (!IsOk(status))
        return status;
    *rows = kind.type == BarStatementType::Stocktake
                ? BarStocktakeRecords(detail, std::move(lines), first, last)
                : BarMovementRecords(detail, std::move(lines));
    return kOk;
}

} // namespace lumora::stock
