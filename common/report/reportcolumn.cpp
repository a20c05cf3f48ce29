// The columns of a report grid: the makers of a ReportColumn and its options, a layout's group
// levels as the workbook merges them, and what a computed total or a cell's colour reads (GroupSums,
// RatioOfSums, RedWhen, RankColour).
#include "report/reportgrid.h"

#include <utility>

namespace lumora::report {

namespace {

// Sets what follows from the kind: Money and Quantity start out right-aligned and totalled, Rate
// right-aligned without a total, and the other kinds keep the default alignment and get no total.
// Options chained afterwards override these.
ReportColumn Made(const QString &field, const QString &caption, int twips, ColumnKind kind) {
    ReportColumn c;
    c.field = field;
    c.caption = caption;
    c.twips = twips;
    c.kind = kind;
    if (kind == ColumnKind::Money || kind == ColumnKind::Quantity || kind == ColumnKind::Rate)
        c.alignment = kRightAligned;
    c.total = kind == ColumnKind::Money || kind == ColumnKind::Quantity;
    return c;
}

} // namespace

// Like the options below, this can be called only on an rvalue, such as the temporary a maker
// returns, and moves the column on to the next option. A named column has to go through std::move
// and is left moved-from.
ReportColumn ReportColumn::merged(bool on) && {
    merge = on;
    return std::move(*this);
}

ReportColumn ReportColumn::nullAs(const QString &text) && {
    nullText = text;
    return std::move(*this);
}

ReportColumn ReportColumn::totalled(bool on) && {
    total = on;
    return std::move(*this);
}

// Changes the text only: typed values and sums keep their kind's scale. A negative number of
// places leaves the figure to ShortText.
ReportColumn ReportColumn::fixed(int places) && {
    decimals = places;
    return std::move(*this);
}

ReportColumn ReportColumn::aligned(Qt::Alignment a) && {
    alignment = a;
    return std::move(*this);
}

ReportColumn ReportColumn::inUnits(const QStringList &fields) && {
    unitFields = fields;
    return std::move(*this);
}

// Switches the total on as well, so a Rate or computed column needs no totalled(true); a
// totalled(false) chained after it turns the total off again.
ReportColumn ReportColumn::totalledAs(std::function<QVariant(const GroupSums &)> v) && {
    total = true;
    totalValue = std::move(v);
    return std::move(*this);
}

// Takes precedence over the column's field: ResultValue calls it with a copy of the set already
// moved to the row, so the function reads the current row and need not restore the position.
ReportColumn ReportColumn::computedBy(std::function<QVariant(const db::RecordSet &)> valueOf) && {
    value = std::move(valueOf);
    return std::move(*this);
}

ReportColumn TextColumn(const QString &field, const QString &caption, int twips) {
    return Made(field, caption, twips, ColumnKind::Text);
}

ReportColumn DateColumn(const QString &field, const QString &caption, int twips) {
    return Made(field, caption, twips, ColumnKind::Date);
}

ReportColumn MoneyColumn(const QString &field, const QString &caption, int twips) {
    return Made(field, caption, twips, ColumnKind::Money);
}

ReportColumn QuantityColumn(const QString &field, const QString &caption, int twips) {
    return Made(field, caption, twips, ColumnKind::Quantity);
}

ReportColumn RateColumn(const QString &field, const QString &caption, int twips) {
    return Made(field, caption, twips, ColumnKind::Rate);
}

ReportColumn RankColumn(const QString &field, const QString &caption, int twips) {
    return Made(field, caption, twips, ColumnKind::Rank);
}

// The kind is Text, so the cell shows the value's own string, and no total appears unless one is
// asked for by totalledAs.
ReportColumn ComputedColumn(const QString &caption, int twips,
                            std::function<QVariant(const db::RecordSet &)> value) {
    return Made(QString(), caption, twips, ColumnKind::Text)
        .aligned(kRightAligned)
        .computedBy(std::move(value));
}

std::vector<WorkbookGroupLevel> WorkbookGroupLevels(const GridLayout &layout) {
    std::vector<WorkbookGroupLevel> out;
    for (const GroupLevel &level : layout.levels) {
        WorkbookGroupLevel w;
        // Grid columns count from 0 and the workbook's from 1: a caption column of 0 becomes 1,
        // and merge columns 0 and 2 become 1 and 3.
        w.captionColumn = level.captionColumn + 1;
        w.caption = level.caption;
        for (int c : level.mergeColumns)
            w.mergeColumns.push_back(c + 1);
        out.push_back(std::move(w));
    }
    return out;
}

// The first column with this field wins when several share it; -1 stands for no such column.
int GroupSums::column(const QString &field) const {
    if (!columns_)
        return -1;
    for (int c = 0; c < columns_->size(); ++c)
        if ((*columns_)[c].field == field)
            return c;
    return -1;
}

namespace {

// A computed total as the column shows it: a figure beyond what a sum holds (of sums past their
// columns' range) says so.
QVariant FigureValue(db::UnitCost figure) {
    return figure.fits() ? figure.bound() : QVariant(QStringLiteral("超出范围！"));
}

} // namespace

// An unknown column reads as 0 rather than failing, so a caller that must tell a missing column
// from a zero sum checks column() first, as RatioOfSums does.
db::UnitCost GroupSums::exact(int c) const {
    return db::UnitCost::FromUnits(columns_ && sums_ && c >= 0 && c < columns_->size() ? sums_[c] : 0);
}

db::Money GroupSums::money(const QString &field) const {
    return exact(column(field)).as<db::Money>();
}

db::Quantity GroupSums::quantity(const QString &field) const {
    return exact(column(field)).as<db::Quantity>();
}

// The names and the factor are captured by value, because the function outlives this call. Sums of
// 1 and 3 with factor 100 give 33.333333; the factor is applied before the division, so rounding
// happens once here.
std::function<QVariant(const GroupSums &)> RatioOfSums(const QString &numerator, const QString &denominator,
                                                       int factor) {
    return [numerator, denominator, factor](const GroupSums &sums) -> QVariant {
        const int n = sums.column(numerator), d = sums.column(denominator);
        if (n < 0 || d < 0)
            return {};
        // To six decimals; the column's kind rounds it to its own scale when it shows it.
        const auto ratio = db::Divide<db::UnitCost>(sums.exact(n) * factor, sums.exact(d));
        // Without a quotient the total is a null QVariant, not a zero.
        return ratio ? FigureValue(*ratio) : QVariant();
    };
}

std::function<QColor(const db::RecordSet &)> RedWhen(const QString &flagField) {
    return [flagField](const db::RecordSet &row) {
        return row.value(flagField).toBool() ? kWarningColour : QColor();
    };
}

std::function<QColor(const db::RecordSet &)> RankColour(const QString &rankField) {
    return [rankField](const db::RecordSet &row) {
        const QString rank = row.value(rankField).toString();
        if (rank.isEmpty())
            return QColor();
        // Only the prefix decides: "倒数第1" takes the bottom colour, and any other non-empty text,
        // such as "第1", the top one.
        return rank.startsWith(QStringLiteral("倒数")) ? kBottomRankColour : kTopRankColour;
    };
}

} // namespace lumora::report
