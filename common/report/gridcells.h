#pragma once
// How the report grid reads and writes its cells, shared by its fill (reportgridfill.cpp), its model
// (reportgridmodel.cpp) and its stores (gridcells.cpp): the scale of a column's kind, the scale the
// sums are taken at, how a column keeps its cells, a result cell's typed value and text as read from
// the set, and a kept cell's text. Inside the report layer only.
#include "db/decimal.h"
#include "db/recordset.h"
#include "report/reportgrid.h"

#include <QString>
#include <QVariant>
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

// A subtotal's or total's running sum at kSumScale, held to what its column's kind holds (a Money's or a
// Quantity's largest): once past it, it stays kBeyondSum, shown as the refusal of the column's field
// (BeyondSumText), never as a wrapped figure. Both addends are within such a limit, so their int64 sum
// never wraps before it is checked.
inline constexpr std::int64_t kBeyondSum = INT64_MIN + 1;
inline std::int64_t SumLimit(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Money:
        return db::Money::kLimit * db::decimal::Pow10(kSumScale - db::Money::kScale);
    case ColumnKind::Quantity:
        return db::Quantity::kLimit * db::decimal::Pow10(kSumScale - db::Quantity::kScale);
    case ColumnKind::Rate:
        return db::Rate::kLimit * db::decimal::Pow10(kSumScale - db::Rate::kScale);
    default:
        return 0;
    }
}
inline void AddToSum(std::int64_t &sum, std::int64_t exact, std::int64_t limit) {
    if (sum == kBeyondSum || exact == kBeyondSum) {
        sum = kBeyondSum;
        return;
    }
    sum += exact;
    if (sum >= limit || sum <= -limit)
        sum = kBeyondSum;
}
QString BeyondSumText(const ReportColumn &column);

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

// A number kind's value read once: its typed value and, when text is given, its text (with the
// column's decimals), and in *exact (when given) the value at kSumScale, left alone when it is not
// known. NULL and a value that is no number are not known; their text is the column's NULL text or the
// value's own.
CellValue ReadNumber(const ReportColumn &column, const QVariant &value, QString *text, std::int64_t *exact);
CellValue ReadCell(const ReportColumn &column, const QVariant &value, QString &text,
                   std::int64_t *exact = nullptr);

// A real, a decimal or a text of the set as ReadNumber reads it, when its kind shows it as it is (most
// amounts); not known otherwise (and for any other field), and then ReadNumber reads its value. A text
// is read as UnitsOfValue reads a text, by ParseUnits, without a QVariant made for it.
CellValue ReadFigure(ColumnKind kind, const db::RecordSet::Field &field, std::int64_t *exact);

// A result cell of column at row of source, f being source's field there (field its index, -1 for
// none; for a computed column, which reads no field, f is NULL): the value the cell shows (the
// computed column's, else the field's), its typed value (a number kind's; a rank's is its row), and the
// text it shows. Both the fill and the grid's cells read a result cell through these.
QVariant ResultValue(const ReportColumn &column, const db::RecordSet &source, int field, int row,
                     const db::RecordSet::Field &f);
CellValue ResultNumber(const ReportColumn &column, const db::RecordSet &source, int field, int row,
                       const db::RecordSet::Field &f, std::int64_t *exact);
QString ResultText(const ReportColumn &column, const db::RecordSet &source, int field, int row,
                   const db::RecordSet::Field &f);

// A result cell as a merge compares it with the cell above: its field, and the text it shows where the
// field holds it, its value where the field tells it, or else its text written (f as for ResultText).
struct Compared {
    db::RecordSet::Field field;
    const QString *text = nullptr;
    CellValue typed;
    QString written;
};
Compared CompareCell(const ReportColumn &column, const db::RecordSet &source, int field, int row,
                     const db::RecordSet::Field &f);
// Whether the cell shows the empty text, which never merges.
bool IsEmpty(const Compared &cell);
// Whether two cells of column show one text, told without writing it where their cells tell.
bool SameText(const Compared &a, const Compared &b, const ReportColumn &column);

// The merge runs of a column over the rows as they come, one row after another: per row the rows a
// merged cell covers from its top row (the run's length, 1 when not merged), 0 for a row a merge
// above covers (as ReportGridModel::mergedRows). A run is of neighbouring result rows of one equal,
// non-empty text; any other row breaks it.
class MergeRuns {
public:
    void reserve(qsizetype rows) { runs_.reserve(rows); }
    // The next row: a result row with its cell, or another row (a subtotal or total).
    void addResult(Compared cell, const ReportColumn &column);
    void addOther();
    QVector<int> take(); // the runs, the last closed

private:
    void close();
    QVector<int> runs_;
    int top_ = -1; // the current run's first row, -1 before the first row
    bool topIsResult_ = false;
    Compared topCell_;
};

} // namespace lumora::report
