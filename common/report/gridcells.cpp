// A report grid's cells as read from the set it was filled from and from its own rows (GridStores): each
// number read in fixed point once, at the sums' scale when its kind shows it as it is, and a cell's text
// written from its value.
#include "report/gridcells.h"

#include <utility>

namespace lumora::report {

namespace {

// Money's integer digits, the widest; the kind's own limit is checked on the shown value.
constexpr int kSumDigits = 12;

// A value read at kSumScale that its kind shows as it is (most values): its typed value, with the
// value at kSumScale in *exact; not known for any other, which Read reads as the kind reads it.
template <class T> CellValue ReadExact(std::optional<std::int64_t> fine, std::int64_t *exact) {
    constexpr std::int64_t step = db::decimal::Pow10(kSumScale - T::kScale);
    if (!fine || *fine % step != 0)
        return {};
    const T shown = T::FromUnits(*fine / step);
    if (!shown.fits())
        return {};
    *exact = *fine;
    return {shown.units(), true};
}

// A number kind's value read once: its typed value and, when text is given, its text, and in *exact
// the value at kSumScale (left alone when it is not known). A value exact at the kind's scale is read
// once, at kSumScale.
template <class T> CellValue Read(const QVariant &value, QString *text, std::int64_t *exact) {
    constexpr std::int64_t step = db::decimal::Pow10(kSumScale - T::kScale);
    const auto fine = db::decimal::UnitsOfValue(value, kSumScale, kSumDigits);
    if (const CellValue typed = ReadExact<T>(fine, exact); typed.known) {
        if (text)
            *text = T::FromUnits(typed.units).text();
        return typed;
    }
    const auto v = T::FromValue(value);
    if (!v) {
        if (text)
            *text = value.toString();
        return {};
    }
    if (text)
        *text = v->text();
    *exact = fine ? *fine : v->units() * step;
    return {v->units(), true};
}

// A decimal's units of 10^-scale at kSumScale, as UnitsOfValue reads the decimal's text; nullopt
// for a decimal finer than kSumScale or of more integer digits than kSumDigits, which ReadNumber reads.
std::optional<std::int64_t> DecimalUnits(std::int64_t units, int scale) {
    if (scale < 0 || scale > kSumScale)
        return std::nullopt;
    const std::int64_t limit = db::decimal::Pow10(kSumDigits + scale);
    if (units >= limit || units <= -limit)
        return std::nullopt;
    return units * db::decimal::Pow10(kSumScale - scale);
}

} // namespace

QString BeyondSumText(const ReportColumn &column) {
    const QString largest = column.kind == ColumnKind::Quantity ? db::Quantity::Max().fixedText()
                            : column.kind == ColumnKind::Rate   ? db::Rate::Max().fixedText()
                                                                : db::Money::Max().fixedText();
    return db::decimal::RangeRefusal(column.caption, largest, false);
}

CellValue ReadNumber(const ReportColumn &column, const QVariant &value, QString *text, std::int64_t *exact) {
    std::int64_t ignored = 0;
    if (!exact)
        exact = &ignored;
    if (value.isNull()) {
        if (text)
            *text = column.nullText;
        return {};
    }
    switch (column.kind) {
    case ColumnKind::Money:
        return Read<db::Money>(value, text, exact);
    case ColumnKind::Quantity:
        return Read<db::Quantity>(value, text, exact);
    case ColumnKind::Rate:
        return Read<db::Rate>(value, text, exact);
    default:
        if (text)
            *text = value.toString();
        return {};
    }
}

CellValue ReadCell(const ReportColumn &column, const QVariant &value, QString &text, std::int64_t *exact) {
    const CellValue typed = ReadNumber(column, value, &text, exact);
    if (typed.known && column.decimals >= 0 && IsNumber(column.kind))
        text = db::decimal::FixedText(typed.units, ScaleOf(column.kind), column.decimals);
    return typed;
}

CellValue ReadFigure(ColumnKind kind, const db::RecordSet::Field &field, std::int64_t *exact) {
    using Field = db::RecordSet::Field;
    std::optional<std::int64_t> fine;
    if (field.kind == Field::Real)
        fine = db::decimal::UnitsOfReal(field.real, kSumScale, kSumDigits);
    else if (field.kind == Field::Decimal)
        fine = DecimalUnits(field.units, field.scale);
    else if (field.kind == Field::Text)
        fine = db::decimal::ParseUnits(*field.text, kSumScale, kSumDigits);
    else
        return {};
    switch (kind) {
    case ColumnKind::Money:
        return ReadExact<db::Money>(fine, exact);
    case ColumnKind::Quantity:
        return ReadExact<db::Quantity>(fine, exact);
    case ColumnKind::Rate:
        return ReadExact<db::Rate>(fine, exact);
    default:
        return {};
    }
}

QVariant ResultValue(const ReportColumn &column, const db::RecordSet &source, int field, int row,
                     const db::RecordSet::Field &f) {
    if (column.value) {
        // The computed column reads the set standing on the row: a copy is moved there, so that the set
        // shared with the grid's snapshots keeps its place.
        db::RecordSet at = source;
        at.moveTo(row);
        return column.value(at);
    }
    return f.kind == db::RecordSet::Field::Null ? QVariant() : source.value(row, field);
}

CellValue ResultNumber(const ReportColumn &column, const db::RecordSet &source, int field, int row,
                       const db::RecordSet::Field &f, std::int64_t *exact) {
    if (!column.value)
        if (const CellValue typed = ReadFigure(column.kind, f, exact); typed.known)
            return typed;
    return ReadNumber(column, ResultValue(column, source, field, row, f), nullptr, exact);
}

QString ResultText(const ReportColumn &column, const db::RecordSet &source, int field, int row,
                   const db::RecordSet::Field &f) {
    const Kept kept = KeptOf(column.kind);
    if (!column.value && f.kind == db::RecordSet::Field::Text && kept != Kept::Number)
        return *f.text;
    if (kept == Kept::Number) {
        std::int64_t exact = 0;
        if (!column.value)
            if (const CellValue typed = ReadFigure(column.kind, f, &exact); typed.known)
                return UnitsText(column, typed.units);
    }
    const QVariant value = ResultValue(column, source, field, row, f);
    if (kept == Kept::Number)
        if (const CellValue typed = ReadNumber(column, value, nullptr, nullptr); typed.known)
            return UnitsText(column, typed.units);
    return value.isNull() ? column.nullText : value.toString();
}

Compared CompareCell(const ReportColumn &column, const db::RecordSet &source, int field, int row,
                     const db::RecordSet::Field &f) {
    using Field = db::RecordSet::Field;
    Compared m;
    if (!column.value) {
        m.field = f;
        const Kept kept = KeptOf(column.kind);
        if (f.kind == Field::Null) {
            m.text = &column.nullText;
            return m;
        }
        if (f.kind == Field::Text && kept != Kept::Number) {
            m.text = f.text;
            return m;
        }
        std::int64_t exact = 0;
        if (kept == Kept::Number && (m.typed = ReadFigure(column.kind, f, &exact)).known)
            return m;
    }
    m.written = ResultText(column, source, field, row, f);
    return m;
}

bool IsEmpty(const Compared &cell) {
    return cell.text ? cell.text->isEmpty() : !cell.typed.known && cell.written.isEmpty();
}

namespace {

QString TextOf(const Compared &m, const ReportColumn &column) {
    return m.text ? *m.text : m.typed.known ? UnitsText(column, m.typed.units) : m.written;
}

} // namespace

bool SameText(const Compared &a, const Compared &b, const ReportColumn &column) {
    using Field = db::RecordSet::Field;
    if (a.typed.known && b.typed.known) {
        if (a.typed.units == b.typed.units)
            return true;
        // Two values show two texts, unless they are rounded to fewer decimals than their kind keeps.
        if (column.decimals < 0 || column.decimals >= ScaleOf(column.kind))
            return false;
    } else if (a.text && b.text) {
        // One place holds one text, though two places may hold equal texts.
        return (a.field.kind == Field::Text && b.field.kind == Field::Text &&
                a.field.place == b.field.place) ||
               *a.text == *b.text;
    }
    return TextOf(a, column) == TextOf(b, column);
}

void MergeRuns::close() {
    if (top_ >= 0)
        runs_[top_] = static_cast<int>(runs_.size()) - top_;
}

void MergeRuns::addResult(Compared cell, const ReportColumn &column) {
    if (top_ >= 0 && topIsResult_ && !IsEmpty(cell) && SameText(cell, topCell_, column)) {
        runs_ << 0;
        return;
    }
    close();
    top_ = static_cast<int>(runs_.size());
    runs_ << 1;
    topIsResult_ = true;
    topCell_ = std::move(cell);
}

void MergeRuns::addOther() {
    close();
    top_ = static_cast<int>(runs_.size());
    runs_ << 1;
    topIsResult_ = false;
    topCell_ = Compared();
}

QVector<int> MergeRuns::take() {
    close();
    top_ = -1;
    topIsResult_ = false;
    topCell_ = Compared();
    return std::exchange(runs_, {});
}

QString GridStores::cell(int row, int column) const {
    const int width = static_cast<int>(columns.size());
    if (row < 0 || column < 0 || column >= width || row >= rows())
        return {};
    const ReportColumn &c = columns[column];
    if (const int at = rowOf[row]; at >= 0) {
        const int field = fields[column];
        return ResultText(c, source, field, at, source.field(at, field));
    }
    const qsizetype place = qsizetype(-1 - rowOf[row]) * width + column;
    const std::int64_t slot = own[place];
    if (KeptOf(c.kind) == Kept::Text)
        return texts[slot];
    if (!ownTexts.isEmpty())
        if (const auto text = ownTexts.constFind(place); text != ownTexts.constEnd())
            return texts[*text];
    return slot == kUnknown ? c.nullText : UnitsText(c, slot);
}

CellValue GridStores::value(int row, int column) const {
    const int width = static_cast<int>(columns.size());
    if (row < 0 || column < 0 || column >= width || row >= rows())
        return {};
    const ReportColumn &c = columns[column];
    const Kept kept = KeptOf(c.kind);
    if (kept == Kept::Text)
        return {};
    if (const int at = rowOf[row]; at >= 0) {
        if (kept == Kept::Rank)
            return {at, true}; // a rank's value is its place in the result
        const int field = fields[column];
        std::int64_t exact = 0;
        return ResultNumber(c, source, field, at, source.field(at, field), &exact);
    }
    const std::int64_t slot = own[qsizetype(-1 - rowOf[row]) * width + column];
    return slot == kUnknown ? CellValue() : CellValue{slot, true};
}

} // namespace lumora::report
