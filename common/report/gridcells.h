#pragma once
// How the report grid keeps its cells and writes a kept cell's text, shared by its fill
// (reportgridfill.cpp) and its model (reportgridmodel.cpp): the scale of a column's kind, the scale
// the sums are taken at, how a column keeps its cells, and a kept cell's text. Inside the report
// layer only.
#include "db/decimal.h"
#include "report/reportgrid.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <cstdint>

namespace lumora::report {

inline bool IsNumber(ColumnKind kind) {
    return kind == ColumnKind::Money || kind == ColumnKind::Quantity || kind == ColumnKind::Rate;
}

inline int ScaleOf(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Money:
        return db::Money::kScale;
    case ColumnKind::Quantity:
        return db::Quantity::kScale;
    case ColumnKind::Rate:
        return db::Rate::kScale;
    default:
        return 0;
    }
}

// The scale the sums are taken at, finer than any column's: a row may carry its figure unrounded
// (price × quantity), shows it rounded to its column's scale, and adds it exactly; each subtotal and
// total is rounded once. Rows that carry figures at their column's scale add up as they show.
constexpr int kSumScale = db::UnitCost::kScale;

inline QString UnitsText(const ReportColumn &column, std::int64_t units) {
    if (column.decimals >= 0)
        return db::decimal::FixedText(units, ScaleOf(column.kind), column.decimals);
    return db::decimal::ShortText(units, ScaleOf(column.kind));
}

// Units at one scale brought to another, rounded half away from zero.
inline std::int64_t Rescale(std::int64_t units, int from, int to) {
    if (to >= from)
        return units * db::decimal::Pow10(to - from);
    return db::decimal::DivideRounded(units, db::decimal::Pow10(from - to), db::RoundMode::HalfAwayFromZero);
}

// How a column keeps its cells: a text as its place in the grid's texts, a number or a rank as its
// value (a rank's text kept beside).
enum class Kept { Text, Number, Rank };

inline Kept KeptOf(ColumnKind kind) {
    if (IsNumber(kind))
        return Kept::Number;
    return kind == ColumnKind::Rank ? Kept::Rank : Kept::Text;
}

// The text of a cell of column (at, its place in the row-major stores), from the grid's stores.
inline QString CellOf(const ReportColumn &column, const QVector<std::int64_t> &stored,
                      const QVector<QString> &texts, const QHash<qsizetype, int> &ownTexts, qsizetype at) {
    const std::int64_t slot = stored[at];
    if (KeptOf(column.kind) == Kept::Text)
        return texts[slot];
    if (!ownTexts.isEmpty())
        if (const auto own = ownTexts.constFind(at); own != ownTexts.constEnd())
            return texts[*own];
    return slot == kUnknown ? column.nullText : UnitsText(column, slot);
}

} // namespace lumora::report
