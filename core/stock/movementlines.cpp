// The movement lines of a selection of vouchers read and put in the statements' order (bookstock.h);
// their statement's text is made in movementlinestext.cpp.
#include "stock/bookstock.h"

#include "db/status.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace lumora::stock {

using namespace lumora::db;

// The category's order is compared as a number, then nine texts one after another until two
// differ. The texts compare character by character, so item code "10" stands before "9". Two lines
// equal in every field give false both ways, which the sort needs from its comparison.
bool MovementLineBefore(const MovementLine &a, const MovementLine &b) {
    if (a.categoryOrder != b.categoryOrder)
        return a.categoryOrder < b.categoryOrder;
    const QString *left[] = {&a.categoryKey, &a.itemCode, &a.item,    &a.unit, &a.unit2,
                             &a.storeroom,   &a.date,     &a.voucher, &a.line};
    const QString *right[] = {&b.categoryKey, &b.itemCode, &b.item,    &b.unit, &b.unit2,
                              &b.storeroom,   &b.date,     &b.voucher, &b.line};
    // The 9 is the length of both arrays. A field added to the order goes into both at the same
    // place, and the count rises with it.
    for (int i = 0; i < 9; ++i)
        if (const int c = left[i]->compare(*right[i]); c != 0)
            return c < 0;
    return false;
}

QString ReadMovementLines(const MovementSelection &s, QVector<MovementLine> *lines) {
    lines->clear();
    QVariantList values;
    const QString statement = MovementLinesStatement(s, &values);
    QString status;
    const auto rs = QueryRows(statement, values, &status);
    if (!IsOk(status))
        return status;
    lines->reserve(rs->recordCount());
    const auto trimmed = [&](int column) { return rs->value(column).toString().trimmed(); };
    // Only a database null becomes "无"; a name stored as empty text stays empty.
    const auto named = [&](int column) {
        return rs->value(column).isNull() ? QStringLiteral("无") : trimmed(column);
    };
    namespace c = movementcolumn;
    for (; !rs->eof(); rs->moveNext()) {
        MovementLine l;
        l.voucher = trimmed(c::kVoucher);
        l.line = trimmed(c::kLine);
        l.type = trimmed(c::kType);
        l.date = trimmed(c::kDate);
        l.storeroom = trimmed(c::kStoreroom);
        l.storeroomName = named(c::kStoreroomName);
        l.categoryKey = trimmed(c::kCategoryKey);
        l.category = named(c::kCategory);
        l.categoryOrder = Quantity::FromValueOrZero(rs->value(c::kCategoryOrder));
        l.item = trimmed(c::kItem);
        l.itemName = trimmed(c::kItemName);
        l.itemCode = trimmed(c::kItemCode);
        l.unit = trimmed(c::kUnit);
        l.unit2 = trimmed(c::kUnit2);
        l.source = trimmed(c::kSource);
        l.quantity = Quantity::FromValueOrZero(rs->value(c::kQuantity));
        l.quantity2 = Quantity::FromValueOrZero(rs->value(c::kQuantity2));
        l.price = Money::FromValue(rs->value(c::kPrice));
        // Grouped rows carry a null price, so their amount has to be the sum the statement made;
        // price times quantity would give zero. For a single line the statement's amount is null
        // and is worked out here: a price of 2.5 and a quantity of 4 give 10, and a missing price
        // counts as 0.
        l.amount = s.byItem ? UnitCost::FromValueOrZero(rs->value(c::kAmount))
                            : Multiply<UnitCost>(l.price.value_or(Money()), l.quantity);
        lines->append(std::move(l));
    }
    // Ordered here rather than by the engines' collations, so both give one order. The lines' places
    // are sorted and each line moved once: a line is a score of texts, dear to move at every step.
    if (s.ordered) {
        // This is a reference to *lines and no copy, so the sort must be finished before the first
        // line is moved out.
        const QVector<MovementLine> &read = *lines;
        std::vector<qsizetype> order(read.size());
        std::iota(order.begin(), order.end(), qsizetype(0));
        // Lines that compare equal keep the order in which they were read.
        std::stable_sort(order.begin(), order.end(),
                         [&read](qsizetype a, qsizetype b) { return MovementLineBefore(read[a], read[b]); });
        QVector<MovementLine> sorted;
        sorted.reserve(read.size());
        // An order of 2, 0, 1 puts the third line read first. Each place occurs once in it, so no
        // line is moved from twice.
        for (const qsizetype at : order)
            sorted.append(std::move((*lines)[at]));
        *lines = std::move(sorted);
    }
    return kOk;
}

} // namespace lumora::stock
