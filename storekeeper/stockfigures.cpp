// The stock core's figures as the storekeeper's grids show them.
#include "storekeeper/stockfigures.h"

namespace lumora::storekeeper {

using db::Money;
using db::UnitCost;

namespace {

bool isAmountColumn(int valueIndex) {
    return valueIndex % 3 == 1;
}

QStringList sumRow(const QString &caption, const Money (&sums)[12], bool quantityTotals, bool empty) {
    QStringList row{caption, QString(), QString(), QString()};
    for (int i = 0; i < 12; ++i)
        row << ((!empty && (quantityTotals || isAmountColumn(i))) ? ShownNumber(sums[i]) : QString());
    row << QString();
    return row;
}

} // namespace

QStringList StagedLineCells(const stock::StagedLine &line) {
    return {line.name,
            line.unit,
            ShownNumber(line.quantity),
            ShownNumber(line.price),
            ShownNumber(line.amount()),
            line.unit2,
            line.hasQuantity2 ? ShownNumber(line.quantity2) : QString()};
}

QStringList SettlementCells(const stock::RoundedSettlementLine &line) {
    QStringList row{line.category, line.name, line.unit, line.unit2};
    for (const Money &v : line.values)
        row << ShownNumber(v);
    row << ShownNumber(line.unitPrice);
    return row;
}

std::vector<QStringList> SettlementRows(const QVector<stock::RoundedSettlementLine> &lines,
                                        bool quantityTotals, bool emptySums) {
    std::vector<QStringList> rows;
    Money run[12], total[12];
    const auto closeRun = [&] {
        rows.push_back(sumRow(QStringLiteral("小计："), run, quantityTotals, emptySums && lines.isEmpty()));
        for (Money &m : run)
            m = {};
    };
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 && lines[i].category != lines[i - 1].category)
            closeRun();
        rows.push_back(SettlementCells(lines[i]));
        for (int v = 0; v < 12; ++v) {
            run[v] += lines[i].values[v];
            total[v] += lines[i].values[v];
        }
    }
    closeRun();
    rows.push_back(sumRow(QStringLiteral("合计："), total, quantityTotals, emptySums && lines.isEmpty()));
    return rows;
}

QVector<QStringList> VoucherLineRows(const QVector<stock::VoucherLine> &lines) {
    QVector<QStringList> rows;
    UnitCost quantity, amount, quantity2;
    const auto number = [](const auto &value) { return value ? ShownNumber(*value) : QStringLiteral("0"); };
    for (const stock::VoucherLine &l : lines) {
        const UnitCost a = l.amount();
        rows.append({l.name, l.unit, number(l.quantity), number(l.price),
                     l.price && l.quantity ? ShownNumber(a) : QStringLiteral("0"), l.unit2,
                     number(l.quantity2)});
        if (l.quantity)
            quantity += l.quantity->as<UnitCost>();
        if (l.quantity2)
            quantity2 += l.quantity2->as<UnitCost>();
        amount += a;
    }
    rows.append({QStringLiteral("合计："), QString(), ShownNumber(quantity), QString(), ShownNumber(amount),
                 QString(), ShownNumber(quantity2)});
    return rows;
}

QVector<QStringList> CountVoucherRows(const QVector<stock::CountVoucherLine> &lines) {
    QVector<QStringList> rows;
    UnitCost sums[9];
    for (const stock::CountVoucherLine &l : lines) {
        const UnitCost values[9] = {l.book(),     db::Multiply<UnitCost>(l.book(), l.price),
                                    l.counted,    db::Multiply<UnitCost>(l.counted, l.price),
                                    l.difference, db::Multiply<UnitCost>(l.difference, l.price),
                                    l.book2(),    l.counted2,
                                    l.difference2};
        QStringList row{l.category, l.name, l.unit};
        for (int i = 0; i < 9; ++i) {
            sums[i] += values[i];
            if (i == 6)
                row << l.unit2;
            row << ShownNumber(values[i]);
        }
        rows << row;
    }
    QStringList total{QStringLiteral("合计："), QString(), QString()};
    for (int i = 0; i < 9; ++i) {
        if (i == 6)
            total << QString();
        total << ShownNumber(sums[i]);
    }
    rows << total;
    return rows;
}

} // namespace lumora::storekeeper
