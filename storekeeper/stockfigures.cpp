// The stock core's figures as the storekeeper's grids show them.
#include "storekeeper/stockfigures.h"

namespace lumora::storekeeper {

using db::Money;
using db::UnitCost;

namespace {

using stock::SettlementFigures;
using stock::ShownQuantity;
using Sums = SettlementFigures[stock::kSettlementGroups];

// Adds one line's figures onto running sums in place. Both parameters are references to arrays of
// exactly kSettlementGroups entries, so an array of another length does not compile.
void addGroups(const SettlementFigures (&figures)[stock::kSettlementGroups], Sums &sums) {
    for (int g = 0; g < stock::kSettlementGroups; ++g) {
        sums[g].quantity += figures[g].quantity;
        sums[g].amount += figures[g].amount;
        sums[g].quantity2 += figures[g].quantity2;
    }
}

// Builds a subtotal or total row with the same cell positions as SettlementCells: four leading
// cells, three per group, then one blank under the unit price, which is not summed. With empty set
// every sum cell is blank; with quantityTotals false only the amounts are filled.
QStringList sumRow(const QString &caption, const Sums &sums, bool quantityTotals, bool empty) {
    QStringList row{caption, QString(), QString(), QString()};
    const auto quantity = [&](db::Quantity q) {
        return !empty && quantityTotals ? ShownQuantity(q) : QString();
    };
    for (const SettlementFigures &f : sums)
        row << quantity(f.quantity) << (empty ? QString() : ShownNumber(f.amount)) << quantity(f.quantity2);
    row << QString();
    return row;
}

} // namespace

QStringList StagedLineCells(const stock::StagedLine &line) {
    return {line.name,
            line.unit,
            ShownQuantity(line.quantity),
            ShownNumber(line.price),
            ShownNumber(line.amount()),
            line.unit2,
            line.hasQuantity2 ? ShownQuantity(line.quantity2) : QString()};
}

QStringList SettlementCells(const stock::StoredSettlementLine &line) {
    QStringList row{line.category, line.name, line.unit, line.unit2};
    for (const SettlementFigures &f : line.figures)
        row << ShownQuantity(f.quantity) << ShownNumber(f.amount) << ShownQuantity(f.quantity2);
    row << ShownNumber(line.unitPrice);
    return row;
}

// A run is a stretch of neighbouring lines with one category, so the lines must come in category
// order; a category that returns later gets a second subtotal. Categories A, A, B give A, A,
// subtotal, B, subtotal, total.
std::vector<QStringList> SettlementRows(const QVector<stock::StoredSettlementLine> &lines,
                                        bool quantityTotals, bool emptySums) {
    std::vector<QStringList> rows;
    Sums run{}, total{};
    // Writes the subtotal of the run and then zeroes it, so that the next category starts from
    // nothing. The grand total is kept apart in total and is not touched.
    const auto closeRun = [&] {
        rows.push_back(sumRow(QStringLiteral("小计："), run, quantityTotals, emptySums && lines.isEmpty()));
        for (SettlementFigures &f : run)
            f = {};
    };
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 && lines[i].category != lines[i - 1].category)
            closeRun();
        rows.push_back(SettlementCells(lines[i]));
        addGroups(lines[i].figures, run);
        addGroups(lines[i].figures, total);
    }
    // The loop closes a run only when the next category begins, so the last one is closed here.
    // For an empty list this is the single subtotal row.
    closeRun();
    rows.push_back(sumRow(QStringLiteral("合计："), total, quantityTotals, emptySums && lines.isEmpty()));
    return rows;
}

QVector<QStringList> VoucherLineRows(const QVector<stock::VoucherLine> &lines) {
    QVector<QStringList> rows;
    UnitCost quantity, amount, quantity2;
    const auto shown = [](const std::optional<db::Quantity> &value) {
        return value ? ShownQuantity(*value) : QStringLiteral("0");
    };
    for (const stock::VoucherLine &l : lines) {
        const UnitCost a = l.amount();
        rows.append({l.name, l.unit, shown(l.quantity), l.price ? ShownNumber(*l.price) : QStringLiteral("0"),
                     l.price && l.quantity ? ShownNumber(a) : QStringLiteral("0"), l.unit2,
                     shown(l.quantity2)});
        if (l.quantity)
            quantity += l.quantity->as<UnitCost>();
        if (l.quantity2)
            quantity2 += l.quantity2->as<UnitCost>();
        // Sums the amount itself, not its shown text. Two amounts of 1.235 show as 1.24 each, but
        // the total shows 2.47 and not 2.48.
        amount += a;
    }
    rows.append({QStringLiteral("合计："), QString(), ShownQuantity(quantity), QString(), ShownNumber(amount),
                 QString(), ShownQuantity(quantity2)});
    return rows;
}

QVector<QStringList> CountVoucherRows(const QVector<stock::CountVoucherLine> &lines) {
    QVector<QStringList> rows;
    UnitCost sums[9];
    // Quantities and amounts alternate up to the second unit's three quantities.
    const auto shown = [](int i, UnitCost value) {
        // Indexes 1, 3 and 5 are amounts. Index 7 is odd too but holds the second unit's counted
        // quantity, hence the bound of 6.
        return i < 6 && i % 2 == 1 ? ShownNumber(value) : ShownQuantity(value);
    };
    for (const stock::CountVoucherLine &l : lines) {
        // The order of these nine values fixes the cell order, the sums and the format chosen by
        // shown, so all of them must change together.
        const UnitCost values[9] = {l.book(),     db::Multiply<UnitCost>(l.book(), l.price),
                                    l.counted,    db::Multiply<UnitCost>(l.counted, l.price),
                                    l.difference, db::Multiply<UnitCost>(l.difference, l.price),
                                    l.book2(),    l.counted2,
                                    l.difference2};
        QStringList row{l.category, l.name, l.unit};
        for (int i = 0; i < 9; ++i) {
            sums[i] += values[i];
            // The second unit's name goes in just before its three quantities, which makes 3 + 6 +
            // 1 + 3 = 13 cells. The total row leaves a blank at the same place.
            if (i == 6)
                row << l.unit2;
            row << shown(i, values[i]);
        }
        rows << row;
    }
    QStringList total{QStringLiteral("合计："), QString(), QString()};
    for (int i = 0; i < 9; ++i) {
        if (i == 6)
            total << QString();
        total << shown(i, sums[i]);
    }
    rows << total;
    return rows;
}

} // namespace lumora::storekeeper
